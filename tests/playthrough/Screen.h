// What the game shows at one moment, as the driver's `tree` describes it: the nodes on screen, found by name, with
// their boxes, texts and whether they take taps. A hidden node lists no children, so everything found here is on
// screen unless its own `shown` says otherwise.
#pragma once

#include "Json/Json.h"

#include <functional>
#include <string>
#include <vector>

class Screen {
public:
    explicit Screen(json98::Json tree) : root(std::move(tree)) {}

    // The first shown node of that name, in drawing order, or null.
    const json98::Json* find(const std::string& name) const;
    // Every shown node whose name begins with the prefix, in drawing order.
    std::vector<const json98::Json*> startingWith(const std::string& prefix) const;

    bool shown(const std::string& name) const { return find(name) != nullptr; }
    bool enabled(const std::string& name) const;
    // The text of the first shown node of that name inside the first shown node named `within`.
    std::string textIn(const std::string& within, const std::string& name) const;

    static const std::string& nameOf(const json98::Json& node) { return node["name"].string_value(); }
    static bool isEnabled(const json98::Json& node) { return node["enabled"].bool_value(false); }
    // The first shown descendant of that name below node, or null.
    static const json98::Json* below(const json98::Json& node, const std::string& name);

private:
    using Visitor = std::function<bool(const json98::Json&)>;
    // Calls take on every shown node, parents before children, until it answers true.
    bool visit(const json98::Json& node, const Visitor& take) const;
    void visitAll(const Visitor& take) const;

    json98::Json root;
};

// The number at the end of a node name such as "Button_Open_12", or -1.
int numberAfterPrefix(const std::string& name, const std::string& prefix);

// The whole numbers in a text, in order: "( 3 / 5 )" gives 3 and 5.
std::vector<long long> numbersIn(const std::string& text);

// A gold amount as the game writes it: plain digits below a thousand, else two decimals and a unit letter, each
// letter a thousand times the one before ("12.50A" is 12 500).
double goldValue(const std::string& text);
