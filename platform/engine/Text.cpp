#include "engine/Text.h"

namespace engine {

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    auto widget = std::make_shared<Text>();
    widget->setFont(font);
    widget->setFontSize(size);
    widget->setString(text);
    return widget;
}

Text::Text() : label(Label::create()) {
    setAnchorPoint({0.5f, 0.5f});
    label->setAnchorPoint({0.f, 0.f});
}

Text::Text(const Text& other) : Widget(other), label(std::static_pointer_cast<Label>(other.label->clone())) {}

NodePtr Text::cloneSelf() const {
    return std::shared_ptr<Text>(new Text(*this));
}

const Size& Text::getContentSize() const {
    boxSize = label->getContentSize();
    return boxSize;
}

Rect Text::drawBounds() const {
    return label->getString().empty() ? Rect{} : Rect{Vec2{}, getContentSize()};
}

void Text::draw(Renderer& renderer, const DrawContext& context) const {
    label->draw(renderer, context);
}

} // namespace engine
