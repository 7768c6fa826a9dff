// A box that a tap ticks and unticks: a background picture, drawn darker while pressed, and a tick picture shown
// over it while selected, each with a disabled variant. The select callback runs on every change a tap makes,
// before the click callback; setSelected changes the state silently. The anchor starts at the centre.
#pragma once

#include "engine/Widget.h"
#include "engine/detail/WidgetPicture.h"

#include <functional>
#include <string>

namespace engine {

class CheckBox : public Widget {
public:
    using SelectCallback = std::function<void(CheckBox& sender, bool selected)>;

    static std::shared_ptr<CheckBox> create();
    static std::shared_ptr<CheckBox> create(const std::string& background, const std::string& tick);
    CheckBox();

    void loadTextureBackground(const std::string& path);
    void loadTextureTick(const std::string& path);
    void loadTextureBackgroundDisabled(const std::string& path) { backgroundDisabled.load(path); }
    void loadTextureTickDisabled(const std::string& path) { tickDisabled.load(path); }
    const std::string& getTextureBackground() const { return background.path(); }
    const std::string& getTextureTick() const { return tick.path(); }

    void setSelected(bool on) { selected = on; }
    bool isSelected() const { return selected; }
    void setSelectCallback(SelectCallback callback) { onSelect = std::move(callback); }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

    static constexpr Color3B kPressedTint{200, 200, 200};
    static constexpr Color3B kDisabledTint{140, 140, 140};

protected:
    CheckBox(const CheckBox&) = default;
    NodePtr cloneSelf() const override;
    void onTapped() override;

private:
    detail::WidgetPicture background, tick, backgroundDisabled, tickDisabled;
    bool selected = false;
    SelectCallback onSelect;
};

using CheckBoxPtr = std::shared_ptr<CheckBox>;

} // namespace engine
