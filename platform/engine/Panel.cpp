/*
 * Paints a plain ground, then a picture over it, in one content rectangle; drawBounds must cover
 * whatever draw can paint, or the panel may be skipped.
 */
#include "engine/Panel.h"

#include "engine/Renderer.h"

namespace engine {

std::shared_ptr<Panel> Panel::create() {
    return std::make_shared<Panel>();
}

Panel::Panel() = default;

NodePtr Panel::cloneSelf() const {
    // The copy constructor is protected, so std::make_shared could not call it.
    return std::shared_ptr<Panel>(new Panel(*this));
}

void Panel::setBackgroundColor(Color3B color) {
    groundColor = color;
    hasGround = true;
}

void Panel::setBackgroundImage(const std::string& path) {
    picture.load(path);
}

Rect Panel::drawBounds() const {
    if (!hasGround && picture.empty())
        return {};
    return {Vec2{}, getContentSize()};
}

void Panel::draw(Renderer& renderer, const DrawContext& context) const {
    Rect box{Vec2{}, getContentSize()};
    if (hasGround) {
        Color4B color = detail::drawColor(context, groundColor);
        // The ground's own opacity scales the alpha already there: half of each leaves about a
        // quarter.
        color.a = multiply8(color.a, groundOpacity);
        renderer.fillRect(box, context.transform, color);
    }
    picture.draw(renderer, context, box);
}

} // namespace engine
