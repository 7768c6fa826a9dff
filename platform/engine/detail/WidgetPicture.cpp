/*
 * Loads one picture and draws it over a rectangle, stretched whole or cut in nine. draw and
 * drawFill settle the colour and the target rectangle, then hand over to drawNine when the
 * nine-slice flag is on, or else make a single drawTexture call. Both return early without a
 * texture, which is why drawNine can dereference it unchecked.
 */
#include "engine/detail/WidgetPicture.h"

#include "engine/Renderer.h"

#include <algorithm>

namespace engine::detail {

Color4B drawColor(const DrawContext& context, Color3B tint) {
    return Color4B(multiply(context.color, tint), context.opacity);
}

void WidgetPicture::load(const std::string& path) {
    if (path.empty()) {
        file.clear();
        texture.reset();
        return;
    }
    // The path is stored only once the texture has been fetched, so if the fetch throws, the old
    // picture and its path still belong together.
    texture = TextureCache::get(path);
    file = path;
}

Size WidgetPicture::naturalSize() const {
    if (!texture)
        return {};
    return {static_cast<float>(texture->getWidth()), static_cast<float>(texture->getHeight())};
}

Insets WidgetPicture::getInsets() const {
    // Insets that were set win even when they are all zero.
    if (insets)
        return *insets;
    return texture ? NineSlice::thirds(*texture) : Insets{};
}

void WidgetPicture::draw(Renderer& renderer, const DrawContext& context, const Rect& local, Color3B tint) const {
    if (!texture || local.size.width <= 0.f || local.size.height <= 0.f)
        return;
    Color4B color = drawColor(context, tint);
    if (nineSlice) {
        drawNine(renderer, context, local, color);
        return;
    }
    Size natural = naturalSize();
    renderer.drawTexture(*texture, {0.f, 0.f, natural.width, natural.height}, local, context.transform, color);
}

void WidgetPicture::drawFill(Renderer& renderer, const DrawContext& context, const Rect& local, float fraction,
                             bool fromLeft) const {
    fraction = std::clamp(fraction, 0.f, 1.f);
    if (!texture || fraction <= 0.f)
        return;
    float width = local.size.width * fraction;
    float x = fromLeft ? local.minX() : local.maxX() - width;
    Rect part{x, local.minY(), width, local.size.height};
    if (nineSlice) {
        // A nine-slice fill keeps its rounded ends at every length; the corners shrink when it is very short.
        drawNine(renderer, context, part, drawColor(context));
        return;
    }
    Size natural = naturalSize();
    // A plain fill is cropped, not squeezed: at fraction 0.25 from the right, the last quarter of
    // the picture lands on the last quarter of the rectangle.
    float sourceWidth = natural.width * fraction;
    float sourceX = fromLeft ? 0.f : natural.width - sourceWidth;
    renderer.drawTexture(*texture, {sourceX, 0.f, sourceWidth, natural.height}, part, context.transform,
                         drawColor(context));
}

void WidgetPicture::drawNine(Renderer& renderer, const DrawContext& context, const Rect& local, Color4B color) const {
    Size natural = naturalSize();
    Insets in = getInsets();
    // Corners keep their size unless two of them do not fit; then both shrink by the same factor.
    float sx = std::min(1.f, local.size.width / std::max(in.left + in.right, 1e-3f));
    // With borders of 20 and 20 and a height of 10, sy is 0.25 and each border shrinks to 5. The
    // 1e-3 floor avoids dividing by zero when there are no borders.
    float sy = std::min(1.f, local.size.height / std::max(in.top + in.bottom, 1e-3f));
    float left = in.left * sx, right = in.right * sx, top = in.top * sy, bottom = in.bottom * sy;

    // Columns and rows of the destination (y up) and of the source (y down).
    const float dx[4] = {local.minX(), local.minX() + left, local.maxX() - right, local.maxX()};
    const float dy[4] = {local.minY(), local.minY() + bottom, local.maxY() - top, local.maxY()};
    // The source is cut at the unshrunk insets, so a shrunk corner still shows all of its artwork.
    const float sxs[4] = {0.f, in.left, natural.width - in.right, natural.width};
    // Runs downwards in value to match dy: a picture 30 high with borders of 10 gives 30, 20, 10,
    // 0, so row 0 draws source y 20 to 30 at the bottom.
    const float sys[4] = {natural.height, natural.height - in.bottom, in.top, 0.f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect dest{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            Rect source{sxs[col], sys[row + 1], sxs[col + 1] - sxs[col], sys[row] - sys[row + 1]};
            // Shrunk corners meet and leave no middle, and a zero border has no strip of its own.
            if (dest.size.width <= 0.f || dest.size.height <= 0.f || source.size.width <= 0.f ||
                source.size.height <= 0.f)
                continue;
            renderer.drawTexture(*texture, source, dest, context.transform, color);
        }
    }
}

} // namespace engine::detail
