// What is left in sight of an upright rectangle once opaque upright rectangles are drawn over it, so that a window
// need not fill pixels that are painted over again in the same frame.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine::detail {

// In pixels, x rightwards and y downwards; empty when x1 <= x0 or y1 <= y0.
struct PixelRect {
    float x0 = 0.f;
    float y0 = 0.f;
    float x1 = 0.f;
    float y1 = 0.f;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    float area() const { return empty() ? 0.f : (x1 - x0) * (y1 - y0); }
    PixelRect intersection(const PixelRect& other) const;
    bool operator==(const PixelRect&) const = default;
};

// The parts of `drawn` that stay in sight when each of `covers` is drawn over it. A cover takes away only the whole
// pixels it fills, so every pixel left to `drawn` is filled by one of its parts just as by `drawn` itself, and the cut
// edges lie between pixels. Gives `drawn` alone when nothing is taken away, and nothing when all of it is; when the
// parts would come to more than `mostParts`, gives `drawn` alone, not worth cutting.
std::vector<PixelRect> partsInSight(const PixelRect& drawn, std::span<const PixelRect> covers, std::size_t mostParts);

} // namespace engine::detail
