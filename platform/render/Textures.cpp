/*
 * Builds small textures in code and hooks PNG files into the resource loader. Built textures go
 * through Keep(), which stores them in one list that nothing here empties, so the raw pointers
 * handed out stay valid; loaded ones are returned as owning pointers instead.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/Log.h"
#include "core/Resources.h"

namespace {
std::vector<std::unique_ptr<Texture2D>>& Kept() {
    static std::vector<std::unique_ptr<Texture2D>> k;
    return k;
}
}  // namespace

Texture2D* Textures::Keep(std::unique_ptr<Texture2D> t) {
    if (!t) return nullptr;
    Kept().push_back(std::move(t));
    return Kept().back().get();
}

Texture2D* Textures::Checker(int size, int cells, const Color& a, const Color& b,
                             const std::string& name) {
    size = std::max(size, 1);
    // Needs size to be at least 1 already, as clamp requires its low bound not to exceed the high
    // one. With size 8 and 2 cells, pixel (5, 1) falls in square (1, 0), an odd sum, and gets b.
    cells = std::clamp(cells, 1, size);
    auto t = std::make_unique<Texture2D>(size, size);
    t->name = name;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, ((x * cells / size + y * cells / size) & 1) ? b : a);
    return Keep(std::move(t));
}

Texture2D* Textures::White() {
    static Texture2D* white = [] {
        auto t = std::make_unique<Texture2D>(1, 1);
        t->name = "White";
        return Keep(std::move(t));
    }();
    return white;
}

Texture2D* Textures::SoftDot() {
    static Texture2D* dot = [] {
        const int n = 64;
        auto t = std::make_unique<Texture2D>(n, n);
        t->name = "SoftDot";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                float a = Mathf::Clamp01(1.0f - r);
                // Smooths the linear fade at both ends: 0.25 becomes about 0.156, while 0.5 stays
                // 0.5.
                t->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
            }
        return Keep(std::move(t));
    }();
    return dot;
}

void Textures::RegisterLoader() {
    Resources::RegisterLoader<Texture2D>([](const std::string& path) -> std::unique_ptr<Texture2D> {
        std::string file = Resources::FindFile(path, {".png", ".PNG"});
        if (file.empty()) return nullptr;
        std::string error;
        // Only the header is checked here, so damage in the pixel data shows up at decode time.
        auto t = Texture2D::OpenPNG(file, &error);
        if (!t) {
            Log::Warning("Texture '", path, "': ", error);
            return nullptr;
        }
        t->name = std::filesystem::path(path).filename().string();
        return t;
    });
}
