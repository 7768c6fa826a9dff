/*
 * Draws a push button from up to three pictures and a title, choosing the look afresh at each draw
 * from the enabled and highlighted state. The title is a label the button owns but does not add as
 * a child, so draw places and paints it by hand. Its box follows the button's size: loading the
 * normal picture or setting a size recomputes it through fitTitle.
 */
#include "engine/Button.h"

namespace engine {

namespace {

// Room kept between the title and the button's edges.
constexpr float kTitlePadding = 12.f;

} // namespace

std::shared_ptr<Button> Button::create() {
    return std::make_shared<Button>();
}

std::shared_ptr<Button> Button::create(const std::string& normalPath, const std::string& pressedPath,
                                       const std::string& disabledPath) {
    auto button = create();
    button->loadTextures(normalPath, pressedPath, disabledPath);
    return button;
}

Button::Button() : title(Label::create()) {
    setTouchEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    title->setAlignment(HAlign::Center, VAlign::Center);
    title->setAnchorPoint({0.f, 0.f});
}

// The title is cloned rather than shared, so changing the copy's text or font leaves the original
// alone.
Button::Button(const Button& other)
    : Widget(other), normal(other.normal), pressed(other.pressed), disabled(other.disabled),
      title(std::static_pointer_cast<Label>(other.title->clone())) {}

// Uses new because the copy constructor is protected, out of reach of make_shared.
NodePtr Button::cloneSelf() const {
    return std::shared_ptr<Button>(new Button(*this));
}

void Button::loadTextures(const std::string& normalPath, const std::string& pressedPath,
                          const std::string& disabledPath) {
    loadTextureNormal(normalPath);
    loadTexturePressed(pressedPath);
    loadTextureDisabled(disabledPath);
}

void Button::loadTextureNormal(const std::string& path) {
    normal.load(path);
    fitToPicture(normal.naturalSize());
    fitTitle();
}

void Button::loadTexturePressed(const std::string& path) {
    pressed.load(path);
}
void Button::loadTextureDisabled(const std::string& path) {
    disabled.load(path);
}

// All three pictures switch together, which lets isNineSliceEnabled answer from the normal one
// alone.
void Button::setNineSliceEnabled(bool on) {
    for (auto* picture : {&normal, &pressed, &disabled})
        picture->setNineSlice(on);
}

void Button::setCapInsets(Insets insets) {
    for (auto* picture : {&normal, &pressed, &disabled})
        picture->setInsets(insets);
}

void Button::setContentSize(Size size) {
    Widget::setContentSize(size);
    fitTitle();
}

// The padding is taken from each side but only half of it from top and bottom: a 200 by 60 button
// gives a 176 by 48 title box, which draw then places at (12, 6).
void Button::fitTitle() {
    Size size = getContentSize();
    title->setDimensions({std::max(0.f, size.width - 2 * kTitlePadding), std::max(0.f, size.height - kTitlePadding)});
}

Rect Button::drawBounds() const {
    return {Vec2{}, getContentSize()};
}

void Button::draw(Renderer& renderer, const DrawContext& context) const {
    Size size = getContentSize();
    Rect box{Vec2{}, size};
    DrawContext look = context;
    const detail::WidgetPicture* picture = &normal;
    Color3B tint = Color3B::White;
    // Disabled is tested first, so a disabled button never takes the pressed look.
    if (!isEnabled()) {
        if (!disabled.empty())
            picture = &disabled;
        else
            tint = kDisabledTint;
    } else if (isHighlighted()) {
        if (!pressed.empty()) {
            picture = &pressed;
        } else {
            // Pressed without a picture of its own: a little smaller about the centre, and darker.
            tint = kPressedTint;
            // Scaling between the two translations keeps the centre fixed: at 0.95, a 200 wide
            // button spans 5 to 195.
            float cx = size.width / 2, cy = size.height / 2;
            look.transform = context.transform * AffineTransform::translation(cx, cy) *
                             AffineTransform::scaling(kPressedScale, kPressedScale) *
                             AffineTransform::translation(-cx, -cy);
        }
    }
    picture->draw(renderer, look, box, tint);
    if (title->getString().empty())
        return;
    Size titleSize = title->getContentSize(); // its box, within which it aligns itself
    // Starting from look makes the title shrink and darken with the picture; a state with its own
    // picture leaves the tint white, which keeps the title's colour.
    DrawContext text = look;
    text.color = multiply(look.color, tint);
    text.transform = look.transform * AffineTransform::translation((size.width - titleSize.width) / 2,
                                                                   (size.height - titleSize.height) / 2);
    title->draw(renderer, text);
}

} // namespace engine
