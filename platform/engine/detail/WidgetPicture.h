// One picture that a widget draws itself (a button's state, a panel's ground, a bar's fill): stretched over a
// rectangle, or cut in nine so the corners keep their size. A plain value, so cloning a widget copies it. Private
// to the engine's widgets.
#pragma once

#include "engine/NineSlice.h"
#include "engine/Node.h"
#include "engine/Texture.h"

#include <optional>
#include <string>

namespace engine::detail {

class WidgetPicture {
public:
    // Loads the picture now (an empty path clears it); a missing file fails with its name.
    void load(const std::string& path);
    const std::string& path() const { return file; }
    bool empty() const { return texture == nullptr; }
    Size naturalSize() const;

    void setNineSlice(bool on) { nineSlice = on; }
    bool isNineSlice() const { return nineSlice; }
    // Borders of the nine-slice cut in texture pixels; without them the picture is cut in thirds.
    void setInsets(Insets value) { insets = value; }
    Insets getInsets() const;

    // Draws over `local` (node space) with the node's cascaded opacity and colour times `tint`.
    void draw(Renderer& renderer, const DrawContext& context, const Rect& local, Color3B tint = Color3B::White) const;
    // Draws the part `fraction` (0..1) of the picture's width, from the left or from the right edge of `local`.
    void drawFill(Renderer& renderer, const DrawContext& context, const Rect& local, float fraction,
                  bool fromLeft) const;

private:
    void drawNine(Renderer& renderer, const DrawContext& context, const Rect& local, Color4B color) const;

    std::string file;
    TexturePtr texture;
    bool nineSlice = false;
    std::optional<Insets> insets;
};

// The node's cascaded colour and opacity times a tint, as the widgets draw with.
Color4B drawColor(const DrawContext& context, Color3B tint = Color3B::White);

} // namespace engine::detail
