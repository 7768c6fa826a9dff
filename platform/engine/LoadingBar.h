// A progress bar: a picture shown for `percent` (0..100) of its width, growing from the left edge or from the
// right one. A plain picture is cropped; a nine-slice one keeps its rounded ends at every length. It takes its
// picture's size until a size is set. The anchor starts at the centre.
#pragma once

#include "engine/Widget.h"
#include "engine/detail/WidgetPicture.h"

#include <string>

namespace engine {

enum class BarDirection { Left, Right };

class LoadingBar : public Widget {
public:
    static std::shared_ptr<LoadingBar> create();
    static std::shared_ptr<LoadingBar> create(const std::string& path, float percent = 0.f);
    LoadingBar();

    void loadTexture(const std::string& path);
    const std::string& getTexture() const { return picture.path(); }
    void setNineSliceEnabled(bool on) { picture.setNineSlice(on); }
    bool isNineSliceEnabled() const { return picture.isNineSlice(); }
    void setCapInsets(Insets insets) { picture.setInsets(insets); }

    // Kept within 0..100; anything else (NaN included) is taken as the nearest end.
    void setPercent(float value);
    float getPercent() const { return percent; }
    // Left: the bar grows from the left edge.
    void setDirection(BarDirection value) { direction = value; }
    BarDirection getDirection() const { return direction; }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

protected:
    LoadingBar(const LoadingBar&) = default;
    NodePtr cloneSelf() const override;

private:
    detail::WidgetPicture picture;
    float percent = 0.f;
    BarDirection direction = BarDirection::Left;
};

using LoadingBarPtr = std::shared_ptr<LoadingBar>;

} // namespace engine
