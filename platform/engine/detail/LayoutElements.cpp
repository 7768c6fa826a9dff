/*
 * Turns a layout element's name and text attributes into a configured node. findElementKind picks
 * a row of the kind table, the row's create function builds the node and applies what is special
 * to that kind, and applyNodeAttributes then sets what all kinds share. The ElementContext methods
 * parse the values for both steps: an absent attribute comes back as nullopt, so its setter is not
 * called and the node keeps its default, while a malformed one is reported through the attribute
 * reader. Percentages are measured against the context's parentSize.
 */
#include "engine/detail/LayoutElements.h"

#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/ParticleSystem.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <fmt/format.h>

#include <cmath>

namespace engine::detail {
namespace {

// "120", "50%", "100%-40" or "50%+12": a length along a parent's side.
std::optional<float> parseLength(std::string_view text, float whole) {
    // With a whole of 300, "100%-40" splits into a share of 100, giving 300, and a rest of "-40",
    // giving 260. Without a percent sign the text is a plain number and whole is not used.
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos)
        return parseNumber(text);
    const auto share = parseNumber(text.substr(0, percent));
    if (!share)
        return std::nullopt;
    float value = *share / 100.f * whole;
    const std::string_view rest = text.substr(percent + 1);
    if (rest.empty())
        return value;
    // A sign needs at least one character after it, so "50%+" is refused, as is "50%12", which has
    // no sign.
    if (rest.size() < 2 || (rest[0] != '+' && rest[0] != '-'))
        return std::nullopt;
    const auto offset = parseNumber(rest.substr(1));
    if (!offset)
        return std::nullopt;
    return rest[0] == '+' ? value + *offset : value - *offset;
}

std::optional<Vec2> parseLengths(ElementContext& context, std::string_view name) {
    const auto raw = context.attributes.text(name);
    if (!raw)
        return std::nullopt;
    const auto words = splitWords(*raw);
    std::optional<float> x, y;
    if (words.size() == 2) {
        x = parseLength(words[0], context.parentSize.width);
        y = parseLength(words[1], context.parentSize.height);
    }
    // A wrong word count leaves both lengths empty, so this one test covers it together with
    // unreadable numbers. The code relies on failAttribute not returning: the next line
    // dereferences both without a check.
    if (!x || !y)
        context.attributes.failAttribute(name, "needs two lengths, \"x y\", each a number, \"50%\" or \"100%-40\"");
    return Vec2(*x, *y);
}

BlendMode blendOf(int choice) {
    return choice == 1 ? BlendMode::Additive : BlendMode::Normal;
}

std::optional<BlendMode> blend(ElementContext& context) {
    // The reader's choice gives the position in this list, so blendOf's 1 stands for "additive";
    // reordering the words would change the meaning.
    const auto choice = context.attributes.choice("blend", {"normal", "additive"});
    return choice ? std::optional(blendOf(*choice)) : std::nullopt;
}

std::string required(ElementContext& context, std::optional<std::string> value, const char* name) {
    // The message is made from the element's name and the given noun, such as "<Sprite> needs an
    // image". As with failAttribute, fail must not return, or an empty optional would be
    // dereferenced.
    if (!value)
        context.attributes.fail(fmt::format("<{}> needs {}", context.attributes.element().name(), name));
    return *value;
}

NodePtr createNode(ElementContext&) {
    return Node::create();
}

NodePtr createSprite(ElementContext& context) {
    auto sprite = Sprite::create(required(context, context.picture("image"), "an image"));
    if (auto on = context.attributes.flag("flipX"))
        sprite->setFlippedX(*on);
    if (auto on = context.attributes.flag("flipY"))
        sprite->setFlippedY(*on);
    if (auto mode = blend(context))
        sprite->setBlendMode(*mode);
    return sprite;
}

NodePtr createNineSlice(ElementContext& context) {
    auto box = NineSlice::create(required(context, context.picture("image"), "an image"));
    if (auto insets = context.fourNumbers("insets"))
        box->setInsets({(*insets)[0], (*insets)[1], (*insets)[2], (*insets)[3]});
    if (auto mode = blend(context))
        box->setBlendMode(*mode);
    return box;
}

NodePtr createLabel(ElementContext& context) {
    auto label = Label::create();
    applyTextAttributes(context, *label);
    return label;
}

NodePtr createParticle(ElementContext& context) {
    const std::string file = required(context, context.attributes.text("file"), "a file");
    if (!Resources::exists(file))
        context.attributes.failAttribute("file", "no such particle file");
    auto system = ParticleSystem::create(file);
    if (auto on = context.attributes.flag("autoRemove"))
        system->setAutoRemoveOnFinish(*on);
    if (auto mode = blend(context))
        system->setBlendMode(*mode);
    return system;
}

// Fields left out of a row take ElementKind's defaults: "size" is accepted and the three hooks are
// null. Sprite and Particle turn "size" off. The hooks of ScrollView cast the node they are given
// to ScrollView, so they belong only in a row whose create function makes one.
constexpr ElementKind kKinds[] = {
    {"Node", createNode},
    {"Sprite", createSprite, false},
    {"NineSlice", createNineSlice},
    {"Label", createLabel},
    {"Particle", createParticle, false},
    {"Button", createButton},
    {"CheckBox", createCheckBox},
    {"ImageView", createImageView},
    {"Text", createText},
    {"LoadingBar", createLoadingBar},
    {"Panel", createPanel},
    {"ScrollView", createScrollView, true, scrollViewInnerArea, scrollViewAdopt, finishScrollView},
    {"TextField", createTextField},
};

} // namespace

std::optional<std::string> ElementContext::picture(std::string_view name) {
    auto path = attributes.text(name);
    if (!path)
        return std::nullopt;
    // Checked before loading so that a missing file gets the plain message, while a file that
    // exists but cannot be loaded is reported with the ResourceError's own text.
    if (!Resources::exists(*path))
        attributes.failAttribute(name, "no such picture");
    try {
        // The returned texture is not used; the call is made for the error it may throw. The
        // caller gets the path and loads by it.
        TextureCache::get(*path);
    } catch (const ResourceError& error) {
        attributes.failAttribute(name, error.what());
    }
    return path;
}

std::optional<std::string> ElementContext::font(std::string_view name) {
    auto path = attributes.text(name);
    if (path && !Resources::exists(*path))
        attributes.failAttribute(name, "no such font");
    return path;
}

std::optional<Size> ElementContext::size(std::string_view name) {
    const auto lengths = parseLengths(*this, name);
    if (!lengths)
        return std::nullopt;
    // An offset can take a length below zero: "10%-40" of a parent 200 wide is -20. point() leaves
    // out this check because a position may be negative.
    if (lengths->x < 0.f || lengths->y < 0.f)
        attributes.failAttribute(name, "a size cannot be negative");
    return Size(lengths->x, lengths->y);
}

std::optional<Vec2> ElementContext::point(std::string_view name) {
    return parseLengths(*this, name);
}

std::optional<std::array<float, 4>> ElementContext::fourNumbers(std::string_view name) {
    const auto raw = attributes.text(name);
    if (!raw)
        return std::nullopt;
    const auto words = splitWords(*raw);
    std::array<float, 4> values{};
    // Must come before the loop, which indexes up to words[3] when there is more than one word. A
    // single "12" is read four times and gives 12 on every side.
    if (words.size() != 1 && words.size() != 4)
        attributes.failAttribute(name, "needs four numbers, \"left top right bottom\", or one for all");
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = parseNumber(words[words.size() == 1 ? 0 : i]);
        if (!value || *value < 0.f)
            attributes.failAttribute(name, "needs numbers of zero or more");
        values[i] = *value;
    }
    return values;
}

// Names match exactly, case included. The result points into a constant table, so it stays valid
// and is not to be freed; an unknown name gives null, which the caller has to handle.
const ElementKind* findElementKind(std::string_view name) {
    for (const ElementKind& kind : kKinds)
        if (name == kind.name)
            return &kind;
    return nullptr;
}

void applyNodeAttributes(ElementContext& context, Node& node, const ElementKind& kind) {
    AttributeReader& a = context.attributes;
    if (auto name = a.text("name"))
        node.setName(*name);
    if (auto tag = a.integer("tag"))
        node.setTag(*tag);
    // For a kind that takes no size the attribute is not even read here, so the node's own size
    // stands.
    if (kind.takesSize)
        if (auto size = context.size("size"))
            node.setContentSize(*size);
    if (auto position = context.point("position"))
        node.setPosition(*position);
    if (auto anchor = a.pair("anchor"))
        node.setAnchorPoint(*anchor);
    if (auto scale = a.pair("scale"))
        node.setScale(scale->x, scale->y);
    if (auto rotation = a.number("rotation"))
        node.setRotation(*rotation);
    if (auto visible = a.flag("visible"))
        node.setVisible(*visible);
    if (auto opacity = a.integer("opacity")) {
        // The range is tested on the integer, before the cast to eight bits, which would turn 256
        // into 0 and make the node vanish.
        if (*opacity < 0 || *opacity > 255)
            a.failAttribute("opacity", "must be from 0 to 255");
        node.setOpacity(static_cast<std::uint8_t>(*opacity));
    }
    if (auto color = a.color("color")) {
        // Only the rgb part is passed on, so an alpha written here would be lost without notice;
        // it is refused instead.
        if (color->a != 255)
            a.failAttribute("color", "a node's colour has no alpha; use opacity");
        node.setColor(color->rgb());
    }
    if (auto z = a.integer("z"))
        node.setLocalZOrder(*z);
    if (auto clip = a.flag("clip"))
        node.setClippingEnabled(*clip);
}

std::optional<std::pair<Color4B, int>> outlineOf(ElementContext& context, std::string_view name) {
    const auto raw = context.attributes.text(name);
    if (!raw)
        return std::nullopt;
    const auto words = splitWords(*raw);
    // With any count but two both values stay empty, so the test below catches it without indexing
    // past the words. A width of 0 passes and is left to the callers, which take it as "no
    // outline".
    const auto color = words.size() == 2 ? parseColor(words[0]) : std::nullopt;
    const auto width = words.size() == 2 ? parseInteger(words[1]) : std::nullopt;
    if (!color || !width || *width < 0)
        context.attributes.failAttribute(name, "needs a colour and a width, \"#1a1238 3\"");
    return std::pair(*color, *width);
}

// Label and Text offer the same setters.
template <class T>
void applyTextAttributesTo(ElementContext& context, T& target) {
    AttributeReader& a = context.attributes;
    if (auto font = context.font("font"))
        target.setFont(*font);
    if (auto size = a.number("fontSize")) {
        if (*size <= 0.f)
            a.failAttribute("fontSize", "must be more than 0");
        target.setFontSize(*size);
    }
    if (auto text = a.text("text"))
        target.setString(*text);
    if (auto color = a.color("textColor"))
        target.setTextColor(*color);
    if (auto outline = outlineOf(context, "outline")) {
        // An explicit width of 0 differs from no attribute at all: it switches the outline off,
        // where an absent one leaves the target as it is.
        if (outline->second == 0)
            target.disableOutline();
        else
            target.enableOutline(outline->first, outline->second);
    }
    if (auto height = a.number("lineHeight"))
        target.setLineHeight(*height);
    if (auto wraps = a.flag("wrap"))
        target.setWrapping(*wraps);
    // The positions in these lists are cast straight to HAlign and VAlign, so the words must stay
    // in the order of the enumerators.
    const auto align = a.choice("align", {"left", "center", "right"});
    const auto valign = a.choice("valign", {"top", "center", "bottom"});
    // One setter takes both directions, so when only one is given the other is read back from the
    // target and kept.
    if (align || valign)
        target.setAlignment(align ? static_cast<HAlign>(*align) : target.getHorizontalAlignment(),
                            valign ? static_cast<VAlign>(*valign) : target.getVerticalAlignment());
}

void applyTextAttributes(ElementContext& context, Label& label) {
    applyTextAttributesTo(context, label);
}

void applyTextAttributes(ElementContext& context, Text& text) {
    applyTextAttributesTo(context, text);
}

} // namespace engine::detail
