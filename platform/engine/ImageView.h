// A picture as a widget: stretched over its size or cut in nine, taking the picture's size until a size is set.
// It takes taps only when touch is enabled. The anchor starts at the centre.
#pragma once

#include "engine/Widget.h"
#include "engine/detail/WidgetPicture.h"

#include <string>

namespace engine {

class ImageView : public Widget {
public:
    static std::shared_ptr<ImageView> create();
    static std::shared_ptr<ImageView> create(const std::string& path);
    ImageView();

    // A missing file fails with its name; an empty path shows nothing.
    void loadTexture(const std::string& path);
    const std::string& getTexture() const { return picture.path(); }
    void setNineSliceEnabled(bool on) { picture.setNineSlice(on); }
    bool isNineSliceEnabled() const { return picture.isNineSlice(); }
    void setCapInsets(Insets insets) { picture.setInsets(insets); }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

protected:
    ImageView(const ImageView&) = default;
    NodePtr cloneSelf() const override;

private:
    detail::WidgetPicture picture;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

} // namespace engine
