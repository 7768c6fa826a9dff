/*
 * Draws one texture as a grid of up to nine rectangles, with borders of fixed size around a
 * stretched middle. Setting a texture resets both the borders and the content size, so other
 * insets or sizes must be set after it. Drawing pairs four cut positions per axis in the box with
 * four in the texture.
 */
#include "engine/NineSlice.h"

#include "engine/Renderer.h"

#include <algorithm>

namespace engine {

std::shared_ptr<NineSlice> NineSlice::create(const std::string& path) {
    auto box = std::make_shared<NineSlice>();
    box->setTexture(path);
    return box;
}

std::shared_ptr<NineSlice> NineSlice::create(const std::string& path, Insets insets) {
    return create(TextureCache::get(path), insets);
}

std::shared_ptr<NineSlice> NineSlice::create(TexturePtr texture, Insets insets) {
    auto box = std::make_shared<NineSlice>();
    box->setTexture(std::move(texture));
    box->setInsets(insets);
    return box;
}

NineSlice::NineSlice() {
    setAnchorPoint({0.5f, 0.5f});
}

NodePtr NineSlice::cloneSelf() const {
    return std::shared_ptr<NineSlice>(new NineSlice(*this));
}

Insets NineSlice::thirds(const Texture& texture) {
    float w = static_cast<float>(texture.getWidth()) / 3.f, h = static_cast<float>(texture.getHeight()) / 3.f;
    return {w, h, w, h};
}

void NineSlice::setTexture(const std::string& path) {
    setTexture(TextureCache::get(path));
}

void NineSlice::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    // A null texture leaves the insets and content size as they were, and nothing is drawn.
    if (!texture_)
        return;
    insets_ = thirds(*texture_);
    setContentSize({static_cast<float>(texture_->getWidth()), static_cast<float>(texture_->getHeight())});
}

Rect NineSlice::drawBounds() const {
    if (!texture_)
        return {};
    const Size& size = getContentSize();
    return {0.f, 0.f, size.width, size.height};
}

void NineSlice::draw(Renderer& renderer, const DrawContext& context) const {
    if (!texture_ || context.opacity == 0)
        return;
    const Size& size = getContentSize();
    float tw = static_cast<float>(texture_->getWidth()), th = static_cast<float>(texture_->getHeight());
    // Borders in design units: the texture's, shrunk together when the box is too small for two of them.
    float left = insets_.left, right = insets_.right, top = insets_.top, bottom = insets_.bottom;
    // With borders of 20 and 20 in a box 30 wide, the factor is 0.75 and the cuts fall at 0, 15,
    // 15 and 30. The sum is tested against 0 so that it is not divided by.
    float fitX = left + right > size.width && left + right > 0.f ? size.width / (left + right) : 1.f;
    float fitY = top + bottom > size.height && top + bottom > 0.f ? size.height / (top + bottom) : 1.f;
    float xs[4] = {0.f, left * fitX, size.width - right * fitX, size.width};
    float ys[4] = {0.f, bottom * fitY, size.height - top * fitY, size.height};
    // Texture columns left to right and rows top to bottom.
    float us[4] = {0.f, insets_.left, tw - insets_.right, tw};
    // The box counts y upwards but the texture counts rows downwards, so row 0 is the bottom
    // strip: with a height of 60 and a bottom inset of 20, it reads rows 40 to 60.
    float vs[4] = {th, th - insets_.bottom, insets_.top, 0.f};
    Color4B color(context.color, context.opacity);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect local(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            Rect source(us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]);
            // Parts without area are passed over, such as the middle column when the borders meet.
            if (local.size.width <= 0.f || local.size.height <= 0.f || source.size.width <= 0.f ||
                source.size.height <= 0.f)
                continue;
            renderer.drawTexture(*texture_, source, local, context.transform, color, blend_);
        }
    }
}

} // namespace engine
