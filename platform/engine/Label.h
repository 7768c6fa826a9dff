// Text on a node: a font by resource path and size, colour, outline, wrapping at a width, line height and alignment
// within its box. Characters that the font lacks are drawn with the fallback font, and bytes that are not UTF-8 are
// shown as a replacement character, so any bytes of any length are safe to show. Text that does not fit its box
// wraps and then shrinks (or, told not to wrap, shrinks keeping its lines); it never spills over or is cut. The text
// is laid out and rendered again only when the text, font, size, outline width, line height, box or wrapping
// changes; colours are applied when drawing, and a node's colour multiplies the text colour.
#pragma once

#include "engine/Node.h"
#include "engine/Texture.h"

#include <memory>
#include <string>

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
public:
    static constexpr const char* kDefaultFont = "6.Font/NanumSquareRegular.ttf";
    static constexpr const char* kFallbackFont = "6.Font/Fallback.ttf";

    static std::shared_ptr<Label> create(const std::string& text = {}, const std::string& font = kDefaultFont,
                                         float size = 26.f);
    Label();
    ~Label() override;

    // Setting the text it has already costs nothing.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // A resource path ("6.Font/NanumSquareBold.ttf"). A font that cannot be loaded fails when the label is laid
    // out, with a ResourceError naming the file.
    void setFont(const std::string& path);
    const std::string& getFont() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setTextColor(Color4B c) { textColor_ = c; }
    Color4B getTextColor() const { return textColor_; }
    // An outline of `width` design units around each character.
    void enableOutline(Color4B c, int width);
    void disableOutline();
    Color4B getOutlineColor() const { return outlineColor_; }
    int getOutlineWidth() const { return outlineWidth_; }

    // The box the text lives in: 0 width means one line per line break; 0 height means as tall as the text.
    void setDimensions(Size box);
    Size getDimensions() const { return dimensions_; }
    // Wraps at a width with the height following the text (setDimensions with 0 height).
    void setMaxLineWidth(float width) { setDimensions({width, 0.f}); }
    // Whether text wider than the box wraps (the default) or keeps its lines and shrinks until they fit.
    void setWrapping(bool wraps);
    bool getWrapping() const { return wrapping_; }
    // Distance between baselines in design units; 0 is the font's own.
    void setLineHeight(float height);
    float getLineHeight() const { return lineHeight_; }
    void setAlignment(HAlign h, VAlign v = VAlign::Top);
    void setHorizontalAlignment(HAlign h);
    void setVerticalAlignment(VAlign v) { vAlign_ = v; }
    HAlign getHorizontalAlignment() const { return hAlign_; }
    VAlign getVerticalAlignment() const { return vAlign_; }

    // The content size follows the box, or the text when there is no box; laying out happens here if needed.
    const Size& getContentSize() const override;
    // The size of the laid-out text itself.
    Size getTextSize() const;
    // How many lines the text takes, and the font size it was shrunk to (the font size when it fits).
    int getLineCount() const;
    float getShownFontSize() const;
    // How many times the text has been laid out; it grows only when what is shown must change.
    unsigned getLayoutCount() const { return layoutCount_; }

    void setContentSize(Size s) override;
    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

protected:
    Label(const Label& other);
    NodePtr cloneSelf() const override;

private:
    struct Rendered;
    void invalidate();
    const Rendered& layout() const;

    std::string text_;
    std::string font_ = kDefaultFont;
    float fontSize_ = 26.f;
    Color4B textColor_ = Color4B::White;
    Color4B outlineColor_ = Color4B::Black;
    int outlineWidth_ = 0;
    Size dimensions_;
    float lineHeight_ = 0.f;
    bool wrapping_ = true;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;

    mutable std::shared_ptr<const Rendered> rendered_;
    mutable Size shownSize_;
    mutable unsigned layoutCount_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace engine
