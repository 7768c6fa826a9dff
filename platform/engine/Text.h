// A label as a widget: everything a Label shows (font, size, colour, outline, box, alignment, wrapping and
// shrinking), plus taps when touch is enabled. Its size is the label's: the box when one is set, else the text's.
// Setting the text it already has costs nothing. The anchor starts at the centre.
#pragma once

#include "engine/Label.h"
#include "engine/Widget.h"

#include <string>

namespace engine {

class Text : public Widget {
public:
    static std::shared_ptr<Text> create(const std::string& text = {}, const std::string& font = Label::kDefaultFont,
                                        float size = 26.f);
    Text();

    void setString(const std::string& text) { label->setString(text); }
    const std::string& getString() const { return label->getString(); }
    void setFont(const std::string& path) { label->setFont(path); }
    const std::string& getFont() const { return label->getFont(); }
    void setFontSize(float size) { label->setFontSize(size); }
    float getFontSize() const { return label->getFontSize(); }
    void setTextColor(Color4B color) { label->setTextColor(color); }
    Color4B getTextColor() const { return label->getTextColor(); }
    void enableOutline(Color4B color, int width) { label->enableOutline(color, width); }
    void disableOutline() { label->disableOutline(); }
    int getOutlineWidth() const { return label->getOutlineWidth(); }
    void setAlignment(HAlign h, VAlign v) { label->setAlignment(h, v); }
    HAlign getHorizontalAlignment() const { return label->getHorizontalAlignment(); }
    VAlign getVerticalAlignment() const { return label->getVerticalAlignment(); }
    void setLineHeight(float height) { label->setLineHeight(height); }
    void setWrapping(bool wraps) { label->setWrapping(wraps); }
    bool getWrapping() const { return label->getWrapping(); }
    // The box the text lives in (0 width: no wrapping; 0 height: as tall as the text).
    void setDimensions(Size box) { label->setDimensions(box); }
    Size getDimensions() const { return label->getDimensions(); }
    int getLineCount() const { return label->getLineCount(); }
    // The font size the text was shrunk to, to fit its box; the font size when it fits.
    float getShownFontSize() const { return label->getShownFontSize(); }

    // The size is the label's box.
    const Size& getContentSize() const override;
    void setContentSize(Size size) override { label->setDimensions(size); }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

protected:
    Text(const Text& other);
    NodePtr cloneSelf() const override;

private:
    LabelPtr label;
    mutable Size boxSize; // the label's, kept so that it can be handed out by reference
};

using TextPtr = std::shared_ptr<Text>;

} // namespace engine
