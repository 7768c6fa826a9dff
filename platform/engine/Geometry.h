// Points, sizes, rectangles and 2D affine transforms in design units.
// The origin is bottom left and y grows upwards; a rotation in degrees turns clockwise on screen.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr Vec2 center() const { return {midX(), midY()}; }
    constexpr bool operator==(const Rect&) const = default;

    // Edges count as inside, so a tap on the border of a button reaches it.
    constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    constexpr bool intersects(const Rect& o) const {
        return !(o.minX() > maxX() || o.maxX() < minX() || o.minY() > maxY() || o.maxY() < minY());
    }
    // The overlap of both, empty (zero size at this origin) when they do not meet.
    Rect intersection(const Rect& o) const {
        float x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        float x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
        if (x1 < x0 || y1 < y0)
            return {origin, Size{}};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect unionWith(const Rect& o) const {
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr AffineTransform operator*(const AffineTransform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // The inverse; a transform that flattens everything (a scale of 0) maps every point to the origin.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0.f)
            return {0.f, 0.f, 0.f, 0.f, 0.f, 0.f};
        float inv = 1.f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    // The smallest upright rectangle around the transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Where an area of `design` units shows whole in a surface of `pixels`: at its own proportions, as large as the
// surface allows and centred, with plain bands where their shapes differ. Counted in pixels from the top left, its
// edges on whole pixels. An empty area takes the whole surface.
inline Rect fitWhole(Size design, Size pixels) {
    if (design.width <= 0.f || design.height <= 0.f)
        return {{}, pixels};
    const float scale = std::min(pixels.width / design.width, pixels.height / design.height);
    const float width = std::round(design.width * scale);
    const float height = std::round(design.height * scale);
    return {std::round((pixels.width - width) / 2), std::round((pixels.height - height) / 2), width, height};
}

} // namespace engine
