#include "Gradient.h"

#include <algorithm>

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    t = Mathf::Clamp01(t);
    // Content lists are short (2-8 keys): a linear scan for the bracketing pair is fine.
    const Key* lo = nullptr;
    const Key* hi = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t && (!lo || k.time >= lo->time)) lo = &k;
        if (k.time >= t && (!hi || k.time < hi->time)) hi = &k;
    }
    if (!lo) return hi->color;
    if (!hi || hi->time <= lo->time) return lo->color;
    float f = (t - lo->time) / (hi->time - lo->time);
    const Color &a = lo->color, &b = hi->color;
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}
