// A picture cut into nine parts that stretches to any content size: the corners keep their size, the edges
// stretch along their length and the middle in both directions. When the content is smaller than two corners, the
// corners shrink together so that nothing overlaps.
#pragma once

#include "engine/Node.h"
#include "engine/Texture.h"

#include <string>

namespace engine {

// Widths of the fixed borders, in texture pixels.
struct Insets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    constexpr bool operator==(const Insets&) const = default;
};

class NineSlice : public Node {
public:
    // Cut in thirds unless insets are given. Throws ResourceError naming the file when the picture is unusable.
    static std::shared_ptr<NineSlice> create(const std::string& path);
    static std::shared_ptr<NineSlice> create(const std::string& path, Insets insets);
    static std::shared_ptr<NineSlice> create(TexturePtr texture, Insets insets);

    NineSlice();

    // The content size starts as the picture's size; setContentSize stretches it.
    void setTexture(const std::string& path);
    void setTexture(TexturePtr texture);
    const TexturePtr& getTexture() const { return texture_; }
    void setInsets(Insets value) { insets_ = value; }
    const Insets& getInsets() const { return insets_; }
    // The borders of a picture cut in thirds.
    static Insets thirds(const Texture& texture);

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    Rect drawBounds() const override;

protected:
    NineSlice(const NineSlice&) = default;
    NodePtr cloneSelf() const override;

private:
    TexturePtr texture_;
    Insets insets_;
    BlendMode blend_ = BlendMode::Normal;
};

using NineSlicePtr = std::shared_ptr<NineSlice>;

} // namespace engine
