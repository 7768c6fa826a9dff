#include "engine/detail/Overdraw.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

PixelRect PixelRect::intersection(const PixelRect& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

namespace {

// The whole pixels a cover fills: those whose centres lie strictly inside it.
PixelRect wholePixels(const PixelRect& cover) {
    return {std::ceil(cover.x0), std::ceil(cover.y0), std::floor(cover.x1), std::floor(cover.y1)};
}

// Up to four parts of `part` around `hole`, which lies across it: the bands above and below, then the pieces left and
// right between them.
void cutAround(const PixelRect& part, const PixelRect& hole, std::vector<PixelRect>& out) {
    const PixelRect pieces[] = {{part.x0, part.y0, part.x1, hole.y0},
                                {part.x0, hole.y1, part.x1, part.y1},
                                {part.x0, hole.y0, hole.x0, hole.y1},
                                {hole.x1, hole.y0, part.x1, hole.y1}};
    for (const PixelRect& piece : pieces)
        if (!piece.empty())
            out.push_back(piece);
}

} // namespace

std::vector<PixelRect> partsInSight(const PixelRect& drawn, std::span<const PixelRect> covers, std::size_t mostParts) {
    std::vector<PixelRect> parts{drawn}, next;
    bool cut = false;
    for (const PixelRect& cover : covers) {
        const PixelRect filled = wholePixels(cover);
        if (filled.empty())
            continue;
        next.clear();
        for (const PixelRect& part : parts) {
            const PixelRect hole = part.intersection(filled);
            if (hole.empty()) {
                next.push_back(part);
                continue;
            }
            cut = true;
            cutAround(part, hole, next);
        }
        if (next.size() > mostParts)
            return {drawn};
        std::swap(parts, next);
    }
    return cut ? parts : std::vector<PixelRect>{drawn};
}

} // namespace engine::detail
