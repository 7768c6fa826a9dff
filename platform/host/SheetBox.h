// A rounded box drawn from plain triangles, with an edge, that may take taps: the host's own sheets are built from
// it, so they need no picture of the game's. It shows a press by darkening.
#pragma once

#include "engine/Color.h"
#include "engine/Widget.h"

#include <memory>

namespace host {

class SheetBox : public engine::Widget {
public:
    struct Look {
        engine::Color4B fill;
        engine::Color4B edge = engine::Color4B::Transparent;
        float edgeWidth = 0.f;
        float cornerRadius = 0.f;
    };

    static std::shared_ptr<SheetBox> create(const Look& look);
    explicit SheetBox(const Look& look);

    void draw(engine::Renderer& renderer, const engine::DrawContext& context) const override;
    engine::Rect drawBounds() const override { return {{}, getContentSize()}; }

protected:
    SheetBox(const SheetBox& other) = default;
    engine::NodePtr cloneSelf() const override;

private:
    Look look;
};

} // namespace host
