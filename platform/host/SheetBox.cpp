/*
 * Draws a rounded box as two triangle fans: the edge colour over the whole box, then the fill
 * colour over a smaller box inside it. The outline is worked out in the box's own coordinates, and
 * each point is put through the node's transform before the renderer gets it. Nothing is kept
 * between frames, so a new size or a press shows at the next draw.
 */
#include "host/SheetBox.h"

#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace host {
namespace {

constexpr int kSegmentsPerCorner = 8;
// How much a pressed box darkens, of 255.
constexpr std::uint8_t kPressedShade = 200;

// Gives nine points for each of the four corners, 36 in all, going round from the right end of the
// top right arc. Corner 1 at step 4, for example, lies at 90 * 1.5 = 135 degrees. The radius is
// held between 0 and half the shorter side. The box must not have a negative size, which
// std::clamp could not take; fill() returns before that.
std::vector<engine::Vec2> roundedOutline(const engine::Rect& box, float radius) {
    radius = std::clamp(radius, 0.f, std::min(box.size.width, box.size.height) / 2);
    const engine::Vec2 centres[4] = {{box.maxX() - radius, box.maxY() - radius},
                                     {box.minX() + radius, box.maxY() - radius},
                                     {box.minX() + radius, box.minY() + radius},
                                     {box.maxX() - radius, box.minY() + radius}};
    std::vector<engine::Vec2> outline;
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= kSegmentsPerCorner; ++step) {
            const double angle = std::numbers::pi / 2 * (corner + static_cast<double>(step) / kSegmentsPerCorner);
            outline.push_back(centres[corner] + engine::Vec2(static_cast<float>(std::cos(angle)) * radius,
                                                             static_cast<float>(std::sin(angle)) * radius));
        }
    return outline;
}

engine::Color4B shaded(engine::Color4B colour, const engine::DrawContext& context, bool pressed) {
    engine::Color3B rgb = engine::multiply(colour.rgb(), context.color);
    if (pressed)
        rgb = engine::multiply(rgb, {kPressedShade, kPressedShade, kPressedShade});
    return {rgb, engine::multiply8(colour.a, context.opacity)};
}

void fill(engine::Renderer& renderer, const engine::Rect& box, float radius, engine::Color4B colour,
          const engine::AffineTransform& transform) {
    if (colour.a == 0 || box.size.width <= 0 || box.size.height <= 0)
        return;
    const std::vector<engine::Vec2> outline = roundedOutline(box, radius);
    const engine::Vec2 centre = transform.apply(box.center());
    std::vector<engine::Vertex> triangles;
    triangles.reserve(outline.size() * 3);
    // A fan from the centre covers the box because its outline is convex. The remainder joins the
    // last point to the first.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        triangles.push_back({centre, colour, {}});
        triangles.push_back({transform.apply(outline[i]), colour, {}});
        triangles.push_back({transform.apply(outline[(i + 1) % outline.size()]), colour, {}});
    }
    renderer.drawTriangles(nullptr, triangles);
}

} // namespace

std::shared_ptr<SheetBox> SheetBox::create(const Look& look) {
    return std::make_shared<SheetBox>(look);
}

SheetBox::SheetBox(const Look& boxLook) : look(boxLook) {}

engine::NodePtr SheetBox::cloneSelf() const {
    // The copy constructor is protected, so std::make_shared could not reach it.
    return std::shared_ptr<SheetBox>(new SheetBox(*this));
}

void SheetBox::draw(engine::Renderer& renderer, const engine::DrawContext& context) const {
    const bool pressed = isHighlighted();
    const engine::Rect whole{{}, getContentSize()};
    fill(renderer, whole, look.cornerRadius, shaded(look.edge, context, pressed), context.transform);
    const float inset = look.edge.a == 0 ? 0.f : look.edgeWidth;
    const engine::Rect inner{inset, inset, whole.size.width - 2 * inset, whole.size.height - 2 * inset};
    // Taking the inset off the radius keeps both arcs round the same centre: an edge of 4 and a
    // radius of 36 give an inner radius of 32.
    fill(renderer, inner, look.cornerRadius - inset, shaded(look.fill, context, pressed), context.transform);
}

} // namespace host
