#include "engine/TextField.h"

#include "engine/InputDispatcher.h"
#include "engine/Renderer.h"
#include "engine/detail/Ime.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kUnderline = 2.f;
constexpr float kBlinkPeriod = 1.f; // seconds: shown for the first half

// Valid UTF-8 on one line: invalid bytes become U+FFFD, control characters a space.
std::string cleanText(const std::string& raw) {
    std::string valid = utf8::replace_invalid(raw);
    std::string out;
    out.reserve(valid.size());
    for (char c : valid) {
        auto byte = static_cast<unsigned char>(c);
        if (byte == '\r')
            continue;
        out.push_back(byte < 0x20 || byte == 0x7f ? ' ' : c);
    }
    return out;
}

std::size_t lengthIn(const std::string& s, LengthUnit unit) {
    return unit == LengthUnit::Bytes ? s.size() : static_cast<std::size_t>(utf8::distance(s.begin(), s.end()));
}

// The longest start of `s` of at most `count` units that ends at a character boundary.
std::string prefixOf(const std::string& s, std::size_t count, LengthUnit unit) {
    auto it = s.begin();
    std::size_t used = 0;
    while (it != s.end()) {
        auto next = it;
        utf8::next(next, s.end());
        std::size_t step = unit == LengthUnit::Bytes ? static_cast<std::size_t>(next - it) : 1;
        if (used + step > count)
            break;
        used += step;
        it = next;
    }
    return std::string(s.begin(), it);
}

} // namespace

std::shared_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size) {
    auto field = std::make_shared<TextField>();
    field->setPlaceholder(placeholder);
    field->setFont(font);
    field->setFontSize(size);
    return field;
}

TextField::TextField() : shown(Label::create()), committed(Label::create()), caret(Label::create()) {
    setTouchEnabled(true);
    refreshLabels();
}

TextField::TextField(const TextField& other)
    : Widget(other), text(other.text), placeholder(other.placeholder), font(other.font), fontSize(other.fontSize),
      textColor(other.textColor), placeholderColor(other.placeholderColor), hAlign(other.hAlign), vAlign(other.vAlign),
      maxLength(other.maxLength), lengthUnit(other.lengthUnit), maxLineWidth(other.maxLineWidth),
      shrinkToFit(other.shrinkToFit), cursorEnabled(other.cursorEnabled), cursorChar(other.cursorChar),
      delegate(other.delegate), shown(Label::create()), committed(Label::create()), caret(Label::create()) {
    refreshLabels();
}

TextField::~TextField() {
    if (attached)
        detail::stopTextInput();
}

NodePtr TextField::cloneSelf() const {
    return std::shared_ptr<TextField>(new TextField(*this));
}

// --- properties

void TextField::setText(const std::string& value) {
    text = cleanText(value);
    refreshLabels();
}

void TextField::setPlaceholder(const std::string& value) {
    placeholder = cleanText(value);
    refreshLabels();
}

void TextField::setTextColor(Color4B value) {
    textColor = value;
    refreshLabels();
}

void TextField::setPlaceholderColor(Color4B value) {
    placeholderColor = value;
    refreshLabels();
}

void TextField::setFont(const std::string& path) {
    font = path;
    refreshLabels();
}

void TextField::setFontSize(float size) {
    fontSize = size;
    refreshLabels();
}

void TextField::setAlignment(HAlign h, VAlign v) {
    hAlign = h;
    vAlign = v;
}

void TextField::setMaxLength(std::size_t count, LengthUnit unit) {
    maxLength = count;
    lengthUnit = unit;
}

void TextField::setCursorEnabled(bool on) {
    cursorEnabled = on;
    refreshLabels();
}

void TextField::setCursorChar(const std::string& character) {
    cursorChar = cleanText(character);
    refreshLabels();
}

// --- the keyboard

void TextField::openKeyboard() {
    if (!InputDispatcher::instance().giveKeyboard(*this))
        return;
    attached = true;
    detail::startTextInput(getWorldBoundingBox());
    refreshLabels();
    auto keep = shared_from_this();
    if (delegate)
        delegate->onTextFieldAttach(*this);
}

void TextField::closeKeyboard() {
    if (!InputDispatcher::instance().takeKeyboard(*this))
        return;
    attached = false;
    composing.clear();
    detail::stopTextInput();
    refreshLabels();
    auto keep = shared_from_this();
    if (delegate)
        delegate->onTextFieldDetach(*this);
}

void TextField::onTapped() {
    openKeyboard();
}

void TextField::onExit() {
    // A field that leaves the screen cannot be typed into, so the keyboard goes away with it.
    closeKeyboard();
    Widget::onExit();
}

void TextField::insertText(const std::string& typed) {
    std::string clean = cleanText(typed);
    composing.clear();
    if (clean.empty()) {
        refreshLabels();
        return;
    }
    auto keep = shared_from_this();
    if (delegate && !delegate->onTextFieldInsert(*this, clean)) {
        refreshLabels();
        return;
    }
    if (maxLength > 0) {
        std::size_t used = lengthIn(text, lengthUnit);
        clean = used >= maxLength ? std::string() : prefixOf(clean, maxLength - used, lengthUnit);
    }
    text += clean;
    refreshLabels();
}

void TextField::deleteBackward() {
    if (text.empty())
        return;
    auto last = text.end();
    utf8::prior(last, text.begin());
    std::string character(last, text.end());
    auto keep = shared_from_this();
    if (delegate && !delegate->onTextFieldDeleteBackward(*this, character))
        return;
    // The delegate may have changed the text; delete the last character of what is there now.
    if (text.empty())
        return;
    last = text.end();
    utf8::prior(last, text.begin());
    text.erase(last, text.end());
    refreshLabels();
}

void TextField::setComposition(const std::string& composition, int /*cursor*/) {
    composing = cleanText(composition);
    refreshLabels();
}

// --- drawing

void TextField::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void TextField::update(float dt) {
    blinkClock += dt;
}

bool TextField::isCursorShown() const {
    return attached && cursorEnabled && std::fmod(blinkClock, kBlinkPeriod) < kBlinkPeriod / 2;
}

void TextField::refreshLabels() {
    showingPlaceholder = text.empty() && composing.empty();
    for (const LabelPtr& label : {shown, committed, caret}) {
        label->setFont(font);
        label->setFontSize(fontSize);
    }
    shown->setString(showingPlaceholder ? placeholder : text + composing);
    shown->setTextColor(showingPlaceholder ? placeholderColor : textColor);
    committed->setString(text);
    caret->setString(cursorChar);
    caret->setTextColor(textColor);
    fullCaretWidth.reset();
    blinkClock = 0.f; // the cursor shows at once after every change
}

Rect TextField::textArea() const {
    Size box = getContentSize();
    float width = box.width;
    if (maxLineWidth > 0.f && (width <= 0.f || maxLineWidth < width))
        width = maxLineWidth;
    float x = 0.f;
    if (hAlign == HAlign::Center)
        x = (box.width - width) / 2;
    else if (hAlign == HAlign::Right)
        x = box.width - width;
    return {x, 0.f, width, box.height};
}

void TextField::fitToArea() const {
    if (!shrinkToFit)
        return;
    // Measured once after each change, while the cursor still has the field's own size: measuring it at every
    // draw would lay it out at two sizes each time.
    if (!fullCaretWidth)
        fullCaretWidth = caret->getTextSize().width;
    const float room = textArea().size.width - (cursorEnabled ? *fullCaretWidth : 0.f);
    shown->setFontSize(fontSize);
    shown->setWrapping(false);
    shown->setDimensions({std::max(1.f, room), 0.f});
    const float size = shown->getShownFontSize();
    committed->setFontSize(size);
    caret->setFontSize(size);
}

Rect TextField::drawBounds() const {
    fitToArea();
    Size textSize = shown->getTextSize();
    Size box = getContentSize();
    float caretWidth = attached && cursorEnabled ? caret->getTextSize().width : 0.f;
    return {0.f, 0.f, std::max(box.width, textSize.width + caretWidth), std::max(box.height, textSize.height)};
}

void TextField::draw(Renderer& renderer, const DrawContext& context) const {
    fitToArea();
    bool withCaret = attached && cursorEnabled;
    Size textSize = shown->getTextSize();
    Size caretSize = withCaret ? caret->getTextSize() : Size{};
    if (textSize.width <= 0.f && caretSize.width <= 0.f)
        return;
    // The placeholder sits after the cursor; typed text before it. Room for the cursor is kept while it blinks.
    float total = textSize.width + caretSize.width;
    float height = std::max(textSize.height, caretSize.height);
    Rect area = textArea();
    float x = area.minX();
    if (total > area.size.width)
        x = area.maxX() - total; // the end, where typing happens, stays in view
    else if (hAlign == HAlign::Center)
        x += (area.size.width - total) / 2;
    else if (hAlign == HAlign::Right)
        x += area.size.width - total;
    float y = 0.f;
    if (vAlign == VAlign::Center)
        y = (area.size.height - height) / 2;
    else if (vAlign == VAlign::Top)
        y = area.size.height - height;

    bool clip = total > area.size.width;
    if (clip)
        renderer.pushClip(context.transform.applyToRect({area.minX(), y, area.size.width, height}));
    auto at = [&](float left) {
        return DrawContext{context.transform * AffineTransform::translation(left, y), context.opacity, context.color};
    };
    float textLeft = showingPlaceholder ? x + caretSize.width : x;
    shown->draw(renderer, at(textLeft));
    if (!composing.empty()) {
        float from = text.empty() ? 0.f : committed->getTextSize().width;
        Color4B color = textColor;
        color.a = multiply8(color.a, context.opacity);
        renderer.fillRect({from, 0.f, textSize.width - from, kUnderline}, at(textLeft).transform, color);
    }
    if (withCaret && isCursorShown())
        caret->draw(renderer, at(showingPlaceholder ? x : x + textSize.width));
    if (clip)
        renderer.popClip();
}

} // namespace engine
