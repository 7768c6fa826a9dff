#include "engine/Label.h"

#include "engine/Error.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/detail/TextureImpl.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <utility>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Wrapping text is never shrunk below this size; past it, long words are broken between characters instead.
constexpr int kSmallestFontSize = 8;
// Larger pictures than this may not be uploadable; text beyond it is not drawn.
constexpr int kLargestCanvas = 8192;

// Fonts by file and outline width, opened once; a font is set to the size wanted each time it is handed out, so that
// shrinking text through many sizes opens no more files.
class FontCache {
public:
    ~FontCache() {
        for (auto& [key, font] : fonts)
            TTF_CloseFont(font);
    }

    TTF_Font* get(const std::string& path, int size, int outline) {
        auto key = std::make_pair(path, outline);
        auto it = fonts.find(key);
        if (it == fonts.end()) {
            detail::startFontLibrary();
            std::string file = Resources::resolve(path);
            TTF_Font* font = TTF_OpenFont(file.c_str(), size);
            if (!font)
                throw ResourceError(path, std::string("is not a font that can be read: ") + TTF_GetError());
            // Without kerning a line is exactly as wide as the sum of its advances, which is what wrapping measures.
            TTF_SetFontKerning(font, 0);
            TTF_SetFontOutline(font, outline);
            it = fonts.emplace(key, font).first;
            sizes[font] = size;
        }
        TTF_Font* font = it->second;
        if (sizes[font] != size) {
            TTF_SetFontSize(font, size);
            sizes[font] = size;
        }
        return font;
    }

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<TTF_Font*, int> sizes;
};

TTF_Font* openFont(const std::string& path, int size, int outline) {
    static FontCache cache;
    return cache.get(path, size, outline);
}

// The text as characters: bytes that are not UTF-8 become the replacement character, tabs become spaces and
// other control characters (but line breaks) are dropped.
std::u32string decode(const std::string& bytes) {
    std::string valid;
    valid.reserve(bytes.size());
    utf8::replace_invalid(bytes.begin(), bytes.end(), std::back_inserter(valid), kReplacement);
    std::u32string chars;
    chars.reserve(valid.size());
    for (char32_t c : utf8::utf8to32(valid)) {
        if (c == U'\t')
            chars.push_back(U' ');
        else if (c == U'\n' || c >= 0x20)
            chars.push_back(c);
    }
    return chars;
}

bool isWide(char32_t c) {
    // Scripts written without spaces may break between any two characters. Korean puts spaces between words and
    // wraps at them, like English.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0x31F0 && c <= 0x31FF);
}

// Characters that may not begin a line: closing brackets and quotes, stops and commas, middle dots, question and
// exclamation marks, the long vowel mark, iteration marks, small kana, dashes that join, and signs that follow a
// number.
bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"）」』】〕〉》〙〗〟｝］｠｣’”»)]}"
        U"、。，．｡､,."
        U"・：；･:;"
        U"？！‼⁇⁈⁉?!"
        U"ーｰゝゞヽヾ々〻"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ"
        U"‐゠–〜～…‥"
        U"％℃°′″‰";
    return kClosing.find(c) != std::u32string_view::npos;
}

struct Fonts {
    TTF_Font* primary;
    TTF_Font* fallback;
    TTF_Font* primaryOutline;
    TTF_Font* fallbackOutline;
};

struct Glyph {
    char32_t c;
    bool fallback;
    int advance;
};

using Line = std::vector<Glyph>;

// Characters that may not end a line: opening brackets and quotes.
bool mayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《〘〖〝｛［｟｢‘“«([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Letters and digits, half or full width: a run of them is one word.
bool isLetterOrDigit(char32_t c) {
    const auto within = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return within(U'0', U'9') || within(U'A', U'Z') || within(U'a', U'z') || within(0xFF10, 0xFF19) ||
           within(0xFF21, 0xFF3A) || within(0xFF41, 0xFF5A);
}

// Whether a line may break between two characters that are not spaces (a line breaks after a space, never before
// one). Breaks fall beside wide characters only, so text without them breaks at spaces alone; a run of letters or
// digits stays whole, and the marks that hold on to their neighbour stay with it.
bool mayBreakBetween(char32_t before, char32_t after) {
    if (after == U' ' || after == 0x3000)
        return false;
    if (!isWide(before) && !isWide(after))
        return false;
    if (isLetterOrDigit(before) && isLetterOrDigit(after))
        return false;
    return !mayNotStartLine(after) && !mayNotEndLine(before);
}

// Whether a line may break just before the character at `i`.
bool breakBefore(const Line& line, std::size_t i) {
    return i > 0 && mayBreakBetween(line[i - 1].c, line[i].c);
}

int lineWidth(const Line& line) {
    int w = 0;
    for (const Glyph& g : line)
        w += g.advance;
    return w;
}

void trimTrailingSpaces(Line& line) {
    while (!line.empty() && line.back().c == U' ')
        line.pop_back();
}

bool isBlank(char32_t c) {
    return c == U' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B);
}

// Some fonts map characters they cannot draw to an empty glyph; only a glyph with ink (or a space) counts.
bool hasGlyph(TTF_Font* font, char32_t c) {
    if (TTF_GlyphIsProvided32(font, c) == 0)
        return false;
    if (isBlank(c))
        return true;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, nullptr);
    return maxX > minX && maxY > minY;
}

bool isJapanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::vector<Glyph> shape(const std::u32string& chars, const Fonts& fonts) {
    // Kana from one font beside kanji from another look uneven, so once the primary font lacks a character of
    // Japanese text, all of it comes from the fallback font.
    bool japaneseFromFallback = std::any_of(chars.begin(), chars.end(), [&](char32_t c) {
        return isJapanese(c) && !hasGlyph(fonts.primary, c) && hasGlyph(fonts.fallback, c);
    });
    std::vector<Glyph> glyphs;
    glyphs.reserve(chars.size());
    for (char32_t c : chars) {
        if (c == U'\n') {
            glyphs.push_back({c, false, 0});
            continue;
        }
        bool useFallback = (japaneseFromFallback && isJapanese(c) && hasGlyph(fonts.fallback, c)) ||
                           (!hasGlyph(fonts.primary, c) && hasGlyph(fonts.fallback, c));
        int advance = 0;
        TTF_GlyphMetrics32(useFallback ? fonts.fallback : fonts.primary, c, nullptr, nullptr, nullptr, nullptr,
                           &advance);
        glyphs.push_back({c, useFallback, advance});
    }
    return glyphs;
}

// Breaks at line breaks and, within `width` (0: no wrapping), after spaces and around wide characters. With
// `breakWords`, a word wider than the line is broken between characters. Returns false when some line is still
// wider than `width`.
bool wrap(const std::vector<Glyph>& glyphs, int width, bool breakWords, std::vector<Line>& lines) {
    lines.assign(1, {});
    bool fits = true;
    std::size_t lastBreak = 0; // in the current line: glyphs before this index may end the line
    for (const Glyph& g : glyphs) {
        Line* line = &lines.back();
        if (g.c == U'\n') {
            trimTrailingSpaces(*line);
            lines.emplace_back();
            lastBreak = 0;
            continue;
        }
        line->push_back(g);
        if (breakBefore(*line, line->size() - 1))
            lastBreak = line->size() - 1;
        if (g.c == U' ') {
            lastBreak = line->size();
            continue;
        }
        if (width <= 0 || lineWidth(*line) <= width)
            continue;
        if (lastBreak > 0) {
            Line rest(line->begin() + static_cast<std::ptrdiff_t>(lastBreak), line->end());
            line->resize(lastBreak);
            trimTrailingSpaces(*line);
            lines.push_back(std::move(rest));
        } else if (breakWords && line->size() > 1) {
            Glyph last = line->back();
            line->pop_back();
            lines.push_back(Line{last});
        } else {
            continue;
        }
        line = &lines.back();
        lastBreak = 0;
        for (std::size_t i = 0; i < line->size(); ++i) {
            if ((*line)[i].c == U' ')
                lastBreak = i + 1;
            else if (breakBefore(*line, i))
                lastBreak = i;
        }
    }
    trimTrailingSpaces(lines.back());
    for (const Line& line : lines)
        if (width > 0 && lineWidth(line) > width)
            fits = false;
    return fits;
}

std::string encode(const std::u32string& chars) {
    std::string out;
    utf8::utf32to8(chars.begin(), chars.end(), std::back_inserter(out));
    return out;
}

SDL_Surface* makeCanvas(int w, int h) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas)
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    return canvas;
}

// Only the coverage matters: colours come from the label when drawing.
void whiten(SDL_Surface* canvas) {
    SDL_LockSurface(canvas);
    for (int y = 0; y < canvas->h; ++y) {
        auto* row = static_cast<std::uint8_t*>(canvas->pixels) + y * canvas->pitch;
        for (int x = 0; x < canvas->w; ++x)
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(canvas);
}

// Draws runs of one font at a time onto the canvas, each lined up on the primary font's baseline. The drawing
// fonts may be outlined ones, whose glyphs are `shift` larger on every side; `metrics` are the plain fonts.
void drawLine(SDL_Surface* canvas, const Line& line, int x, int top, int baseline, const Fonts& metrics,
              TTF_Font* primary, TTF_Font* fallback, int shift) {
    std::size_t i = 0;
    while (i < line.size()) {
        bool fb = line[i].fallback;
        std::u32string run;
        int advance = 0;
        for (; i < line.size() && line[i].fallback == fb; ++i) {
            run.push_back(line[i].c);
            advance += line[i].advance;
        }
        TTF_Font* font = fb ? fallback : primary;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, encode(run).c_str(), SDL_Color{255, 255, 255, 255});
        if (glyphs) {
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            int ascent = TTF_FontAscent(fb ? metrics.fallback : metrics.primary);
            SDL_Rect at{x - shift, top + baseline - ascent - shift, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            SDL_FreeSurface(glyphs);
        }
        x += advance;
    }
}

Fonts fontsAt(const std::string& font, int size, int outline) {
    return Fonts{openFont(font, size, 0), openFont(Label::kFallbackFont, size, 0),
                 outline ? openFont(font, size, outline) : nullptr,
                 outline ? openFont(Label::kFallbackFont, size, outline) : nullptr};
}

// What a label's pictures are painted from: laid-out lines in a font at a size. The pictures are painted when the
// label is first drawn (a hidden label holds none), and painted again should they be needed after a window has let
// their pixels go.
struct Painting {
    std::string font;
    int size = 0;
    int outline = 0;
    std::vector<Line> lines;
    int skip = 0;
    int blockWidth = 0;
    HAlign hAlign = HAlign::Left;
    // The pictures span the widest line only: how far in from the block's left edge they start.
    int trimmed = 0;
    int width = 0;
    int height = 0;
};

// Where a line of that width starts within a block, by the alignment.
int alignedX(HAlign align, int blockWidth, int width) {
    const int free = blockWidth - width;
    return align == HAlign::Left ? 0 : align == HAlign::Center ? free / 2 : free;
}

// The coverage of the text's fill, or of its outline ring.
SDL_Surface* paint(const Painting& painting, bool ring) {
    SDL_Surface* canvas = makeCanvas(painting.width, painting.height);
    if (!canvas)
        return nullptr;
    // The fonts are shared between sizes, so they are set to this one again.
    const Fonts fonts = fontsAt(painting.font, painting.size, painting.outline);
    const int ascent = TTF_FontAscent(fonts.primary);
    for (std::size_t i = 0; i < painting.lines.size(); ++i) {
        const int top = painting.outline + static_cast<int>(i) * painting.skip;
        if (top >= painting.height)
            break;
        const int x = painting.outline + alignedX(painting.hAlign, painting.blockWidth, lineWidth(painting.lines[i])) -
                      painting.trimmed;
        if (ring)
            drawLine(canvas, painting.lines[i], x, top, ascent, fonts, fonts.primaryOutline, fonts.fallbackOutline,
                     painting.outline);
        else
            drawLine(canvas, painting.lines[i], x, top, ascent, fonts, fonts.primary, fonts.fallback, 0);
    }
    whiten(canvas);
    return canvas;
}

TexturePtr paintedTexture(const std::shared_ptr<const Painting>& painting, bool ring) {
    SDL_Surface* canvas = paint(*painting, ring);
    if (!canvas)
        return nullptr;
    return detail::textureFromSurface(canvas, (ring ? "outline " : "text ") + painting->font,
                                      [painting, ring] { return paint(*painting, ring); });
}

} // namespace

struct Label::Rendered {
    std::shared_ptr<const Painting> painting; // none when there is nothing to draw
    // Painted on first drawing.
    mutable TexturePtr fill;
    mutable TexturePtr outline;
    Size content; // the label's content size
    Size text;    // the laid-out block without the outline's margin
    Vec2 origin;  // the pictures' bottom-left corner in content space
    Size picture; // the pictures' size in design units
    int lines = 0;
    float shownSize = 0.f;
};

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    auto label = std::make_shared<Label>();
    label->setFont(font);
    label->setFontSize(size);
    label->setString(text);
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

Label::Label(const Label& other) = default;

NodePtr Label::cloneSelf() const {
    return std::shared_ptr<Label>(new Label(*this));
}

void Label::invalidate() {
    rendered_.reset();
}

void Label::setString(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    invalidate();
}

void Label::setFont(const std::string& path) {
    if (path == font_)
        return;
    font_ = path;
    invalidate();
}

void Label::setFontSize(float size) {
    if (size == fontSize_)
        return;
    fontSize_ = size;
    invalidate();
}

void Label::enableOutline(Color4B c, int width) {
    outlineColor_ = c;
    width = std::max(0, width);
    if (width == outlineWidth_)
        return;
    outlineWidth_ = width;
    invalidate();
}

void Label::disableOutline() {
    if (outlineWidth_ == 0)
        return;
    outlineWidth_ = 0;
    invalidate();
}

void Label::setDimensions(Size box) {
    box = {std::max(0.f, box.width), std::max(0.f, box.height)};
    if (box == dimensions_)
        return;
    dimensions_ = box;
    invalidate();
}

void Label::setContentSize(Size s) {
    setDimensions(s);
}

void Label::setWrapping(bool wraps) {
    if (wraps == wrapping_)
        return;
    wrapping_ = wraps;
    invalidate();
}

void Label::setLineHeight(float height) {
    if (height == lineHeight_)
        return;
    lineHeight_ = height;
    invalidate();
}

void Label::setAlignment(HAlign h, VAlign v) {
    setHorizontalAlignment(h);
    vAlign_ = v;
}

void Label::setHorizontalAlignment(HAlign h) {
    if (h == hAlign_)
        return;
    hAlign_ = h;
    invalidate();
}

const Size& Label::getContentSize() const {
    shownSize_ = layout().content;
    return shownSize_;
}

Size Label::getTextSize() const {
    return layout().text;
}

int Label::getLineCount() const {
    return layout().lines;
}

float Label::getShownFontSize() const {
    return layout().shownSize;
}

const Label::Rendered& Label::layout() const {
    if (rendered_)
        return *rendered_;
    ++layoutCount_;
    auto result = std::make_shared<Rendered>();
    const int requested = std::max(1, static_cast<int>(std::lround(fontSize_)));
    const int boxWidth = static_cast<int>(std::floor(dimensions_.width));
    const int boxHeight = static_cast<int>(std::floor(dimensions_.height));
    std::u32string chars = decode(text_);

    // The outline scales with the text, so a shrunk label keeps its look.
    auto outlineAt = [&](int size) { return outlineWidth_ > 0 ? std::max(1, outlineWidth_ * size / requested) : 0; };
    auto skipAt = [&](TTF_Font* primary, int size) {
        return lineHeight_ > 0.f ? static_cast<int>(std::lround(lineHeight_ * size / requested))
                                 : TTF_FontLineSkip(primary);
    };
    auto blockHeight = [&](TTF_Font* primary, int size, std::size_t lineCount) {
        return static_cast<int>(lineCount - 1) * skipAt(primary, size) + TTF_FontHeight(primary);
    };
    // Whether the text fits its box at a size, and its lines there. A label that keeps its lines fits only when
    // each line is as narrow as the box.
    auto fitAt = [&](int size, bool breakWords, std::vector<Line>& lines) {
        Fonts fonts = fontsAt(font_, size, outlineAt(size));
        bool fits = wrap(shape(chars, fonts), wrapping_ ? boxWidth : 0, breakWords, lines);
        if (!wrapping_ && boxWidth > 0)
            fits =
                std::all_of(lines.begin(), lines.end(), [&](const Line& line) { return lineWidth(line) <= boxWidth; });
        if (boxHeight > 0 && blockHeight(fonts.primary, size, lines.size()) > boxHeight)
            fits = false;
        return fits;
    };

    std::vector<Line> lines;
    int size = requested;
    if (!fitAt(size, false, lines) && (boxWidth > 0 || boxHeight > 0)) {
        // The largest size at which it fits; fitting only gets easier as the size falls. Lines kept whole may
        // get as small as they must.
        const int smallest = wrapping_ ? kSmallestFontSize : 1;
        int lo = smallest, hi = requested - 1;
        size = 0;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            std::vector<Line> trial;
            if (fitAt(mid, false, trial))
                size = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
        if (size == 0) {
            size = std::min(requested, smallest);
            fitAt(size, true, lines);
        } else {
            fitAt(size, false, lines);
        }
    }

    const int outline = outlineAt(size);
    const Fonts fonts = fontsAt(font_, size, outline);
    const int skip = skipAt(fonts.primary, size);
    int textWidth = 0;
    for (const Line& line : lines)
        textWidth = std::max(textWidth, lineWidth(line));
    const int textHeight = chars.empty() ? 0 : blockHeight(fonts.primary, size, lines.size());
    const int blockWidth = boxWidth > 0 ? boxWidth : textWidth;

    result->lines = chars.empty() ? 0 : static_cast<int>(lines.size());
    result->shownSize = static_cast<float>(size);
    result->text = {static_cast<float>(textWidth), static_cast<float>(textHeight)};
    result->content = {boxWidth > 0 ? dimensions_.width : static_cast<float>(textWidth),
                       boxHeight > 0 ? dimensions_.height : static_cast<float>(textHeight)};

    // The pictures leave out the block's empty sides, which would only be filled with nothing.
    const int trimmed = alignedX(hAlign_, blockWidth, textWidth);
    const int canvasW = std::min(kLargestCanvas, textWidth + 2 * outline);
    const int canvasH = std::min(kLargestCanvas, textHeight + 2 * outline);
    if (textWidth > 0 && textHeight > 0 && canvasW > 0 && canvasH > 0) {
        result->painting = std::make_shared<const Painting>(
            Painting{font_, size, outline, std::move(lines), skip, blockWidth, hAlign_, trimmed, canvasW, canvasH});
        result->picture = {static_cast<float>(canvasW), static_cast<float>(canvasH)};
        float y = 0.f;
        float spare = result->content.height - static_cast<float>(textHeight);
        if (vAlign_ == VAlign::Top)
            y = spare;
        else if (vAlign_ == VAlign::Center)
            y = spare / 2.f;
        float x = boxWidth > 0 ? 0.f : (result->content.width - static_cast<float>(blockWidth)) / 2.f;
        result->origin = {x + static_cast<float>(trimmed - outline), y - static_cast<float>(outline)};
    }
    rendered_ = result;
    return *rendered_;
}

Rect Label::drawBounds() const {
    const Rendered& r = layout();
    if (!r.painting)
        return {};
    return {r.origin, r.picture};
}

void Label::draw(Renderer& renderer, const DrawContext& context) const {
    const Rendered& r = layout();
    if (!r.painting)
        return;
    if (!r.fill) {
        r.fill = paintedTexture(r.painting, false);
        if (r.painting->outline)
            r.outline = paintedTexture(r.painting, true);
    }
    if (!r.fill)
        return;
    Rect local(r.origin, r.picture);
    Rect source(0.f, 0.f, r.picture.width, r.picture.height);
    auto tinted = [&](Color4B c) { return Color4B(multiply(c.rgb(), context.color), multiply8(c.a, context.opacity)); };
    if (r.outline)
        renderer.drawTexture(*r.outline, source, local, context.transform, tinted(outlineColor_));
    renderer.drawTexture(*r.fill, source, local, context.transform, tinted(textColor_));
}

} // namespace engine
