/*
 * Looks up nodes in the driver's tree and reads numbers out of their names and texts. Lookups by
 * name walk the scene and then the overlay, depth first, and skip a hidden node with all that lies
 * below it. The node pointers they return point into the Screen's own tree, so they must not
 * outlive it. The number readers at the end stand alone and answer -1 or an empty list when a text
 * holds no number.
 */
#include "Screen.h"

#include <cctype>
#include <cmath>

namespace {

// The running scene first, then the overlay above it.
constexpr const char* kParts[] = {"scene", "overlay"};

bool isShown(const json98::Json& node) {
    return node["shown"].bool_value(false);
}

} // namespace

bool Screen::visit(const json98::Json& node, const Visitor& take) const {
    if (!isShown(node))
        return false;
    // True ends the whole walk, through every level of the recursion and the remaining parts.
    if (take(node))
        return true;
    for (const json98::Json& child : node["children"].array_items())
        if (visit(child, take))
            return true;
    return false;
}

void Screen::visitAll(const Visitor& take) const {
    for (const char* part : kParts) {
        if (visit(root[part], take))
            return;
    }
}

const json98::Json* Screen::find(const std::string& name) const {
    const json98::Json* found = nullptr;
    // The scene is walked first, so a name present in both parts gives the scene's node.
    visitAll([&](const json98::Json& node) {
        if (nameOf(node) == name)
            found = &node;
        return found != nullptr;
    });
    return found;
}

std::vector<const json98::Json*> Screen::startingWith(const std::string& prefix) const {
    std::vector<const json98::Json*> found;
    visitAll([&](const json98::Json& node) {
        if (nameOf(node).rfind(prefix, 0) == 0)
            found.push_back(&node);
        return false;
    });
    return found;
}

bool Screen::enabled(const std::string& name) const {
    const json98::Json* node = find(name);
    return node != nullptr && isEnabled(*node);
}

std::string Screen::textIn(const std::string& within, const std::string& name) const {
    const json98::Json* parent = find(within);
    const json98::Json* node = parent == nullptr ? nullptr : below(*parent, name);
    return node == nullptr ? std::string() : (*node)["text"].string_value();
}

// Unlike visit, this tests neither the name nor the shown flag of the node it starts from, only
// those of its descendants.
const json98::Json* Screen::below(const json98::Json& node, const std::string& name) {
    for (const json98::Json& child : node["children"].array_items()) {
        if (!isShown(child))
            continue;
        if (nameOf(child) == name)
            return &child;
        if (const json98::Json* found = below(child, name))
            return found;
    }
    return nullptr;
}

int numberAfterPrefix(const std::string& name, const std::string& prefix) {
    // A bare prefix has no digits to read and would otherwise pass as 0.
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size())
        return -1;
    int number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

std::vector<long long> numbersIn(const std::string& text) {
    std::vector<long long> numbers;
    // -1 means no number is open, which keeps a real 0 apart from none. Signs and separators only
    // split: "1,234" gives 1 and 234.
    long long current = -1;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            current = (current < 0 ? 0 : current * 10) + (c - '0');
        } else if (current >= 0) {
            numbers.push_back(current);
            current = -1;
        }
    }
    // A number that ends the text has no later character to close it.
    if (current >= 0)
        numbers.push_back(current);
    return numbers;
}

double goldValue(const std::string& text) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        // std::stod throws on an empty or non-numeric text.
        return -1.0;
    }
    // stod leaves `used` at the unit letter: "2.00B" gives 2 times 1000 squared, 2 000 000.
    if (used < text.size() && std::isupper(static_cast<unsigned char>(text[used])))
        value *= std::pow(1000.0, text[used] - 'A' + 1);
    return value;
}
