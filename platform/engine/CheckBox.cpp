/*
 * Draws a background with a tick over it in the same box, and flips the tick on each tap. The
 * background sets the size; the tick does so only while no background is loaded.
 */
#include "engine/CheckBox.h"

namespace engine {

std::shared_ptr<CheckBox> CheckBox::create() {
    return std::make_shared<CheckBox>();
}

std::shared_ptr<CheckBox> CheckBox::create(const std::string& backgroundPath, const std::string& tickPath) {
    auto box = create();
    box->loadTextureBackground(backgroundPath);
    box->loadTextureTick(tickPath);
    return box;
}

CheckBox::CheckBox() {
    setTouchEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
}

// The copy takes the select callback too, so tapping a clone calls the same function with the
// clone as sender.
NodePtr CheckBox::cloneSelf() const {
    return std::shared_ptr<CheckBox>(new CheckBox(*this));
}

void CheckBox::loadTextureBackground(const std::string& path) {
    background.load(path);
    fitToPicture(background.naturalSize());
}

void CheckBox::loadTextureTick(const std::string& path) {
    tick.load(path);
    if (background.empty())
        fitToPicture(tick.naturalSize());
}

// The state flips before the callback runs, so isSelected already gives the new value inside it.
void CheckBox::onTapped() {
    selected = !selected;
    if (onSelect)
        onSelect(*this, selected);
}

Rect CheckBox::drawBounds() const {
    return {Vec2{}, getContentSize()};
}

void CheckBox::draw(Renderer& renderer, const DrawContext& context) const {
    Rect box{Vec2{}, getContentSize()};
    bool off = !isEnabled();
    const auto& ground = off && !backgroundDisabled.empty() ? backgroundDisabled : background;
    const auto& mark = off && !tickDisabled.empty() ? tickDisabled : tick;
    Color3B tint = Color3B::White;
    if (off && backgroundDisabled.empty())
        tint = kDisabledTint;
    else if (isHighlighted())
        tint = kPressedTint;
    ground.draw(renderer, context, box, tint);
    // The tick picks its grey apart from the background, so a missing disabled variant greys only
    // its own picture; pressing leaves the tick untinted.
    if (selected)
        mark.draw(renderer, context, box, off && tickDisabled.empty() ? kDisabledTint : Color3B::White);
}

} // namespace engine
