// A one-line text field. A tap (or openKeyboard) gives it the keyboard, which only one field holds at a time; then
// the system's typed and pasted text goes into it, and an input method's composition shows after the text until it
// is committed. Enter, the back key or closeKeyboard give the keyboard back. The delegate hears of every step,
// synchronously: an insertion before it happens (it may change the field's text, or refuse), a deletion likewise,
// and the keyboard coming and going; closing the keyboard of a field that does not hold it tells nobody anything.
// Text is always valid UTF-8: invalid bytes become U+FFFD and line breaks and other control characters spaces.
#pragma once

#include "engine/Label.h"
#include "engine/Widget.h"

#include <optional>
#include <string>

namespace engine {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    virtual void onTextFieldAttach(TextField& /*field*/) {}
    virtual void onTextFieldDetach(TextField& /*field*/) {}
    // Before `text` is added at the end. The delegate may change the field's text first; false refuses the text.
    virtual bool onTextFieldInsert(TextField& /*field*/, const std::string& /*text*/) { return true; }
    // Before the last character (`character`) is deleted; false keeps it.
    virtual bool onTextFieldDeleteBackward(TextField& /*field*/, const std::string& /*character*/) { return true; }
};

enum class LengthUnit { Characters, Bytes };

class TextField : public Widget {
public:
    static std::shared_ptr<TextField> create(const std::string& placeholder = {},
                                             const std::string& font = Label::kDefaultFont, float size = 26.f);
    TextField();
    ~TextField() override;

    // Sets the text as it is (made valid UTF-8); no delegate is asked and no length limit applies.
    void setText(const std::string& value);
    const std::string& getText() const { return text; }
    void setPlaceholder(const std::string& value);
    const std::string& getPlaceholder() const { return placeholder; }
    void setTextColor(Color4B value);
    Color4B getTextColor() const { return textColor; }
    void setPlaceholderColor(Color4B value);
    Color4B getPlaceholderColor() const { return placeholderColor; }
    void setFont(const std::string& path);
    const std::string& getFont() const { return font; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize; }
    void setAlignment(HAlign h, VAlign v);
    HAlign getHorizontalAlignment() const { return hAlign; }
    VAlign getVerticalAlignment() const { return vAlign; }

    // Typed text beyond this many characters (or bytes) is cut at a character boundary; 0 is no limit.
    void setMaxLength(std::size_t count, LengthUnit unit = LengthUnit::Characters);
    std::size_t getMaxLength() const { return maxLength; }
    LengthUnit getMaxLengthUnit() const { return lengthUnit; }
    // The width the text is shown in (0: the field's width); longer text slides left so its end stays in view.
    void setMaxLineWidth(float width) { maxLineWidth = width; }
    float getMaxLineWidth() const { return maxLineWidth; }
    // Whether longer text gets smaller until it fits that width with room for the cursor, instead of sliding.
    void setShrinkToFit(bool on) { shrinkToFit = on; }
    bool isShrinkToFit() const { return shrinkToFit; }
    // A blinking character shown after the text while the field holds the keyboard.
    void setCursorEnabled(bool on);
    bool isCursorEnabled() const { return cursorEnabled; }
    void setCursorChar(const std::string& character);
    const std::string& getCursorChar() const { return cursorChar; }

    // The delegate must outlive the field or be cleared first.
    void setDelegate(TextFieldDelegate* value) { delegate = value; }
    TextFieldDelegate* getDelegate() const { return delegate; }

    void openKeyboard();
    void closeKeyboard();
    bool hasKeyboard() const { return attached; }

    // What the keyboard delivers (the input dispatch calls these while the field holds it).
    void insertText(const std::string& typed);
    void deleteBackward();
    void setComposition(const std::string& composition, int cursor);
    bool hasComposition() const { return !composing.empty(); }
    const std::string& getComposition() const { return composing; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Whether the cursor is in the shown half of its blink (and the field holds the keyboard with a cursor on).
    bool isCursorShown() const;
    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

protected:
    TextField(const TextField& other);
    NodePtr cloneSelf() const override;
    void onTapped() override;

private:
    void refreshLabels();
    // The rectangle (node space) the text is shown in.
    Rect textArea() const;
    // Sets the size of the text and the cursor of a field that shrinks its text to fit.
    void fitToArea() const;

    std::string text;
    std::string placeholder;
    std::string composing;
    std::string font = Label::kDefaultFont;
    float fontSize = 26.f;
    Color4B textColor = Color4B::White;
    Color4B placeholderColor{166, 166, 166, 255};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    std::size_t maxLength = 0;
    LengthUnit lengthUnit = LengthUnit::Characters;
    float maxLineWidth = 0.f;
    bool shrinkToFit = false;
    mutable std::optional<float> fullCaretWidth; // the cursor's width at the field's font size
    bool cursorEnabled = false;
    std::string cursorChar = "|";
    TextFieldDelegate* delegate = nullptr;
    bool attached = false;

    // What is drawn: the text with the composition, or the placeholder; the text alone, whose width tells where
    // the composition's underline starts; and the cursor.
    LabelPtr shown;
    LabelPtr committed;
    LabelPtr caret;
    float blinkClock = 0.f;
    bool showingPlaceholder = true;
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace engine
