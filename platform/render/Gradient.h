#pragma once
#include <vector>

#include "core/Math.h"

/// Colour (with alpha) along 0-1, blended linearly between keys.
class Gradient {
public:
    struct Key {
        float time = 0.0f;  ///< 0-1
        Color color;
    };
    Gradient() = default;
    Gradient(std::vector<Key> keys) : keys(std::move(keys)) {}
    /// From `a` at 0 to `b` at 1.
    static Gradient TwoColors(const Color& a, const Color& b) {
        return Gradient({{0.0f, a}, {1.0f, b}});
    }

    /// Keys in any order; none = white everywhere.
    std::vector<Key> keys;

    Color Evaluate(float t) const;
};
