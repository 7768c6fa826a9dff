/*
 * An image widget that leaves loading and drawing to its picture member and passes its own content
 * size as the rectangle to fill.
 */
#include "engine/ImageView.h"

namespace engine {

std::shared_ptr<ImageView> ImageView::create() {
    return std::make_shared<ImageView>();
}

std::shared_ptr<ImageView> ImageView::create(const std::string& path) {
    auto view = create();
    view->loadTexture(path);
    return view;
}

ImageView::ImageView() {
    setAnchorPoint({0.5f, 0.5f});
}

NodePtr ImageView::cloneSelf() const {
    // The copy constructor is protected, which std::make_shared could not call, so the copy is
    // made with new.
    return std::shared_ptr<ImageView>(new ImageView(*this));
}

void ImageView::loadTexture(const std::string& path) {
    picture.load(path);
    fitToPicture(picture.naturalSize());
}

Rect ImageView::drawBounds() const {
    return picture.empty() ? Rect{} : Rect{Vec2{}, getContentSize()};
}

void ImageView::draw(Renderer& renderer, const DrawContext& context) const {
    picture.draw(renderer, context, {Vec2{}, getContentSize()});
}

} // namespace engine
