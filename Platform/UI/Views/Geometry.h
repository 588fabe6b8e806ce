/*
 * Plain value types for layout: points, sizes, insets, rectangles and a scale-and-rotate
 * transform, all compared member by member. Rect's edge queries order each edge pair with min and
 * max, so a rectangle with a negative width or height still reports its true edges.
 */
#pragma once
// Points, sizes and rectangles in points, as the screens lay them out.

#include <algorithm>
#include <cmath>

namespace ui {

struct Point {
    double x { 0 };
    double y { 0 };
    bool operator==(const Point&) const = default;
};

struct Size {
    double width { 0 };
    double height { 0 };
    bool operator==(const Size&) const = default;
};

struct EdgeInsets {
    double top { 0 };
    double left { 0 };
    double bottom { 0 };
    double right { 0 };
    bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double w, double h) : origin { x, y }, size { w, h } {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    // Rect(10, 0, -4, 5) gives minX 6 and maxX 10, because min and max order the two edges.
    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return { midX(), midY() }; }
    // Also true for negative sizes, including an inset that went past the rectangle's own size.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    // Half-open: a point on the max edge is outside, so two rectangles that share an edge never
    // both contain a point on it.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& r) const
    {
        // Strict comparisons mean rectangles that only touch along an edge do not intersect.
        return minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() && r.minY() < maxY();
    }
    Rect intersection(const Rect& r) const
    {
        const double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        const double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
        // No overlap, or touching edges only, gives the default Rect at the origin with zero size,
        // not a rectangle at the contact point.
        if (x1 <= x0 || y1 <= y0)
            return {};
        return { x0, y0, x1 - x0, y1 - y0 };
    }
    Rect inset(const EdgeInsets& e) const
    {
        // Insets are subtracted without a floor: a 10-wide rect inset 8 on each side gets width
        // -6.
        return { origin.x + e.left, origin.y + e.top, size.width - e.left - e.right, size.height - e.top - e.bottom };
    }
    bool operator==(const Rect&) const = default;
};

// Views only ever scale (the app uses scale transforms for its bounce and shake).
struct Transform {
    double sx { 1 };
    double sy { 1 };
    double rotation { 0 }; // radians; painted, ignored by geometry
    static Transform identity() { return {}; }
    static Transform scale(double s) { return { s, s, 0 }; }
    static Transform scale(double x, double y) { return { x, y, 0 }; }
    static Transform rotate(double r) { return { 1, 1, r }; }
    // Exact comparison: a scale computed to almost 1 is not treated as identity.
    bool isIdentity() const { return sx == 1 && sy == 1 && rotation == 0; }
    bool operator==(const Transform&) const = default;
};

} // namespace ui
