#pragma once
// Textures made in code, and the loader that finds PNG textures by resource path.
#include <memory>
#include <string>

#include "core/Math.h"
#include "render/Texture2D.h"

class Textures {
public:
    /// Keeps a texture made in code alive for the rest of the program; returns it.
    static Texture2D* Keep(std::unique_ptr<Texture2D> texture);
    /// A `size` x `size` checkerboard of `cells` x `cells` squares, kept alive like Keep.
    static Texture2D* Checker(int size, int cells, const Color& a, const Color& b,
                              const std::string& name = "Checker");
    /// 1 x 1 white.
    static Texture2D* White();
    /// A round spot fading from opaque white at the centre to clear at the edge (particles).
    static Texture2D* SoftDot();

    /// Registers Resources::Load<Texture2D>("Textures/x") to read "<content>/Textures/x.png".
    /// A missing file gives null and Resources' single warning; a damaged one logs why.
    static void RegisterLoader();
};
