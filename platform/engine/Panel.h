// A rectangular container: an optional ground of plain colour (with its own opacity) and an optional picture
// (stretched or nine-slice) under its children, which it may clip. A touch-enabled panel takes the taps that fall
// on it, so a blocking panel keeps them from whatever lies beneath; without touch it lets them through.
#pragma once

#include "engine/Widget.h"
#include "engine/detail/WidgetPicture.h"

#include <string>

namespace engine {

class Panel : public Widget {
public:
    static std::shared_ptr<Panel> create();
    Panel();

    // A plain ground of this colour; its opacity is separate from the node's (which still cascades over it).
    void setBackgroundColor(Color3B color);
    void setBackgroundOpacity(std::uint8_t value) { groundOpacity = value; }
    void clearBackgroundColor() { hasGround = false; }
    bool hasBackgroundColor() const { return hasGround; }
    Color3B getBackgroundColor() const { return groundColor; }
    std::uint8_t getBackgroundOpacity() const { return groundOpacity; }

    // A picture filling the panel (an empty path removes it); a missing file fails with its name.
    void setBackgroundImage(const std::string& path);
    const std::string& getBackgroundImage() const { return picture.path(); }
    void setBackgroundImageNineSlice(bool on) { picture.setNineSlice(on); }
    bool isBackgroundImageNineSlice() const { return picture.isNineSlice(); }
    void setBackgroundImageInsets(Insets insets) { picture.setInsets(insets); }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

protected:
    Panel(const Panel&) = default;
    NodePtr cloneSelf() const override;

private:
    bool hasGround = false;
    Color3B groundColor = Color3B::White;
    std::uint8_t groundOpacity = 255;
    detail::WidgetPicture picture;
};

using PanelPtr = std::shared_ptr<Panel>;

} // namespace engine
