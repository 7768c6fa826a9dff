/*
 * Shows a fraction of a picture as a bar, leaving loading, sizing and the partial drawing to the
 * WidgetPicture it holds.
 */
#include "engine/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<LoadingBar> LoadingBar::create() {
    return std::make_shared<LoadingBar>();
}

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& path, float percent) {
    auto bar = create();
    bar->loadTexture(path);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() {
    setAnchorPoint({0.5f, 0.5f});
}

NodePtr LoadingBar::cloneSelf() const {
    return std::shared_ptr<LoadingBar>(new LoadingBar(*this));
}

void LoadingBar::loadTexture(const std::string& path) {
    picture.load(path);
    fitToPicture(picture.naturalSize());
}

void LoadingBar::setPercent(float value) {
    // NaN is caught first because std::clamp would hand it back unchanged; 150 becomes 100 and -5
    // becomes 0.
    percent = std::isnan(value) ? 0.f : std::clamp(value, 0.f, 100.f);
}

Rect LoadingBar::drawBounds() const {
    // Without a picture the empty rectangle makes Node::visit skip draw.
    return picture.empty() ? Rect{} : Rect{Vec2{}, getContentSize()};
}

void LoadingBar::draw(Renderer& renderer, const DrawContext& context) const {
    picture.drawFill(renderer, context, {Vec2{}, getContentSize()}, percent / 100.f, direction == BarDirection::Left);
}

} // namespace engine
