#include "engine/Sprite.h"

#include "engine/Renderer.h"

namespace engine {

namespace {

Rect wholeOf(const Texture& texture) {
    return {0.f, 0.f, static_cast<float>(texture.getWidth()), static_cast<float>(texture.getHeight())};
}

} // namespace

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& path) {
    auto sprite = create();
    sprite->setTexture(path);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture) {
    auto sprite = create();
    sprite->setTexture(std::move(texture));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture, const Rect& source) {
    auto sprite = create(std::move(texture));
    sprite->setTextureRect(source);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

NodePtr Sprite::cloneSelf() const {
    return std::shared_ptr<Sprite>(new Sprite(*this));
}

void Sprite::setTexture(const std::string& path) {
    setTexture(TextureCache::get(path));
}

void Sprite::setTexture(TexturePtr texture) {
    texture_ = std::move(texture);
    if (!texture_) {
        source_ = {};
        setContentSize({});
        return;
    }
    setTextureRect(wholeOf(*texture_));
}

void Sprite::setTextureRect(const Rect& source) {
    source_ = source;
    setContentSize(source.size);
}

Rect Sprite::drawBounds() const {
    if (!texture_)
        return {};
    const Size& size = getContentSize();
    return {0.f, 0.f, size.width, size.height};
}

void Sprite::draw(Renderer& renderer, const DrawContext& context) const {
    if (!texture_ || context.opacity == 0)
        return;
    renderer.drawTexture(*texture_, source_, drawBounds(), context.transform, Color4B(context.color, context.opacity),
                         blend_, flipX_, flipY_);
}

} // namespace engine
