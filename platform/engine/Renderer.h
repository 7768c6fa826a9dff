// Draws textured, coloured triangles for a window or into an offscreen picture. Coordinates are design units with
// the origin bottom left; the renderer shows the design area (which the view fit has chosen) whole, at its own
// proportions and centred, and where the pixels have another shape the frame's clear colour stays in the bands
// beside it, where nothing is drawn. Triangles that share a texture, a blend mode and a clip go out in one batch; in a
// window small pictures share texture pages, and the frame is held until its end so that what opaque pictures paint
// over is not filled first.
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <memory>
#include <span>
#include <string>

namespace engine {

class Texture;

struct Vertex {
    Vec2 position; // design units
    Color4B color;
    Vec2 uv; // 0..1 across the texture, v downwards
};

class Renderer {
public:
    // Draws into the host's window; `sdlWindow` is its SDL_Window. Throws std::runtime_error when SDL refuses.
    static std::unique_ptr<Renderer> forWindow(void* sdlWindow);
    // Draws into a picture of that many pixels, for screenshots; needs no display.
    static std::unique_ptr<Renderer> offscreen(int widthPixels, int heightPixels);
    ~Renderer();

    int getPixelWidth() const;
    int getPixelHeight() const;
    // The design area to show (the Director's visible size).
    void setDesignSize(Size design);
    Size getDesignSize() const;

    void beginFrame(Color4B clear = Color4B::Black);
    // Sends what is batched; shows it in the window.
    void endFrame();
    // Between them, after a frame's end, drawing shows nothing: it only paints and uploads what showing would need,
    // so that a later frame finds it ready.
    void beginReadying();
    void endReadying();
    // Writes what was drawn to a PNG file; throws ResourceError naming the file when it cannot be written.
    void savePng(const std::string& file);

    // Triangles, three vertices each; texture may be null for plain colour.
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, BlendMode blend = BlendMode::Normal);
    // The part `source` (in texture pixels, origin top left) of a texture over the rectangle `local`, carried to
    // the world by `transform`.
    void drawTexture(const Texture& texture, const Rect& source, const Rect& local, const AffineTransform& transform,
                     Color4B color, BlendMode blend = BlendMode::Normal, bool flipX = false, bool flipY = false);
    void fillRect(const Rect& local, const AffineTransform& transform, Color4B color,
                  BlendMode blend = BlendMode::Normal);

    // Restricts drawing to a world rectangle, within the current clip; pops restore the previous one.
    void pushClip(const Rect& world);
    void popClip();
    // The world rectangle that can be seen now (the screen within the current clip).
    Rect visibleWorldRect() const;
    // Whether anything of a rectangle in node space can be seen.
    bool isOnScreen(const Rect& local, const AffineTransform& transform) const;

    struct Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> data;
};

} // namespace engine
