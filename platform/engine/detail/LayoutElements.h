// The elements a layout may hold, each with the attributes of its own kind; the loader applies the attributes that
// every node shares. Private to the engine; docs/layouts.md is the list that layout writers read.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/detail/Xml.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine::detail {

// What a kind's builder works with: the element's attributes (its own, then its styles') and the size of the
// area it is placed in, which percentages are of.
struct ElementContext {
    AttributeReader& attributes;
    Size parentSize;

    // A picture's resource path, loaded now so that a missing or unreadable one fails here.
    std::optional<std::string> picture(std::string_view name);
    // A font's resource path, checked to exist.
    std::optional<std::string> font(std::string_view name);
    // "w h", each a number or a percentage of the parent's.
    std::optional<Size> size(std::string_view name);
    // "x y" the same way; "100%-40" is 40 below the parent's top or left of its right edge.
    std::optional<Vec2> point(std::string_view name);
    // "left top right bottom", or one number for all four.
    std::optional<std::array<float, 4>> fourNumbers(std::string_view name);
};

// "#1a1238 3": an outline's colour and width (0 takes the outline away).
std::optional<std::pair<Color4B, int>> outlineOf(ElementContext& context, std::string_view name);

struct ElementKind {
    const char* name;
    NodePtr (*create)(ElementContext&);
    // Whether "size" sets the content size (Sprite takes its picture's size and refuses it).
    bool takesSize = true;
    // The size its children's percentages are of, when it is not the content size (a scroll view's inner area).
    Size (*childArea)(const Node&) = nullptr;
    // How a child is added, when not as to any node (a scroll view hands it to its inner container).
    void (*adopt)(Node& parent, const NodePtr& child) = nullptr;
    // Attributes that must wait for the shared ones (a scroll view's inner size waits for its own size).
    void (*finish)(ElementContext&, Node&) = nullptr;
};

const ElementKind* findElementKind(std::string_view name);

// name, tag, size, position, anchor, scale, rotation, visibility, opacity, colour, z-order, clipping.
void applyNodeAttributes(ElementContext& context, Node& node, const ElementKind& kind);

// The widget kinds, built in LayoutWidgets.cpp.
// font, fontSize, text, textColor, outline, lineHeight, align, valign.
void applyTextAttributes(ElementContext& context, Label& label);
void applyTextAttributes(ElementContext& context, Text& text);

NodePtr createButton(ElementContext&);
NodePtr createCheckBox(ElementContext&);
NodePtr createImageView(ElementContext&);
NodePtr createText(ElementContext&);
NodePtr createLoadingBar(ElementContext&);
NodePtr createPanel(ElementContext&);
NodePtr createScrollView(ElementContext&);
NodePtr createTextField(ElementContext&);
Size scrollViewInnerArea(const Node&);
void scrollViewAdopt(Node& parent, const NodePtr& child);
void finishScrollView(ElementContext& context, Node& node);

} // namespace engine::detail
