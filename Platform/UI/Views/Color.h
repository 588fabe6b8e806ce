/*
 * Holds a colour as four doubles, with constexpr factories for common shades. A default-built
 * Color has every channel at 0, so it equals clear(). Only withAlpha keeps a channel inside 0 to
 * 1.
 */
#pragma once
// RGBA colour with channels from 0 to 1.

#include <algorithm>

namespace ui {

struct Color {
    double r { 0 };
    double g { 0 };
    double b { 0 };
    double a { 0 };

    // Stores the channels as given, without clamping, so values outside 0 to 1 pass through
    // unchanged.
    static constexpr Color rgba(double r, double g, double b, double a = 1.0) { return { r, g, b, a }; }
    // Channels from 0 to 255.
    static constexpr Color rgb255(double r, double g, double b, double a = 1.0) { return { r / 255.0, g / 255.0, b / 255.0, a }; }
    static constexpr Color white(double w = 1.0, double a = 1.0) { return { w, w, w, a }; }
    static constexpr Color black() { return { 0, 0, 0, 1 }; }
    static constexpr Color clear() { return { 0, 0, 0, 0 }; }
    static constexpr Color gray() { return { 0.5, 0.5, 0.5, 1 }; }
    static constexpr Color lightGray() { return { 2.0 / 3, 2.0 / 3, 2.0 / 3, 1 }; }
    static constexpr Color darkGray() { return { 1.0 / 3, 1.0 / 3, 1.0 / 3, 1 }; }
    static constexpr Color red() { return { 1, 0, 0, 1 }; }
    static constexpr Color green() { return { 0, 1, 0, 1 }; }
    static constexpr Color blue() { return { 0, 0, 1, 1 }; }
    static constexpr Color orange() { return { 1, 0.5, 0, 1 }; }

    // withAlpha(1.5) gives a = 1 and withAlpha(-0.2) gives a = 0, with r, g and b unchanged.
    Color withAlpha(double alpha) const { return { r, g, b, std::clamp(alpha, 0.0, 1.0) }; }
    // Any alpha at or below zero counts as clear, whatever r, g and b hold.
    bool isClear() const { return a <= 0.0; }
    bool operator==(const Color&) const = default;
};

} // namespace ui
