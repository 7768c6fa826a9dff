// A picture on a node: a whole texture or a part of it, flipped if asked, drawn with normal or additive blending
// (which may change at any time). Its content size is the picture's size; the anchor starts at the centre.
#pragma once

#include "engine/Node.h"
#include "engine/Texture.h"

#include <string>

namespace engine {

class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();
    // Throws ResourceError naming the file when the picture is missing or unreadable.
    static std::shared_ptr<Sprite> create(const std::string& path);
    static std::shared_ptr<Sprite> create(TexturePtr texture);
    static std::shared_ptr<Sprite> create(TexturePtr texture, const Rect& source);

    Sprite();

    // Shows another picture; the content size becomes its size.
    void setTexture(const std::string& path);
    void setTexture(TexturePtr texture);
    // The part of the picture shown, in texture pixels with the origin top left.
    void setTextureRect(const Rect& source);
    const TexturePtr& getTexture() const { return texture_; }
    const Rect& getTextureRect() const { return source_; }

    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

protected:
    Sprite(const Sprite&) = default;
    NodePtr cloneSelf() const override;

private:
    TexturePtr texture_;
    Rect source_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
