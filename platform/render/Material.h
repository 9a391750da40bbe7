#pragma once
// Surface description shared by renderers: a shader name, a colour, a main texture with tiling,
// and named properties. Renderers share materials through std::shared_ptr; Renderer::material()
// gives a renderer its own copy so a change there leaves the other users alone.
#include <map>
#include <memory>
#include <string>

#include "core/Math.h"

class Texture2D;

/// How a material's fragments combine with the frame.
enum class BlendMode { Opaque, AlphaBlend, Additive };

/// Render queues, lowest drawn first. Queues from kTransparentQueue on are sorted back to front.
namespace RenderQueue {
inline constexpr int kGeometry = 2000;
inline constexpr int kAlphaTest = 2450;
inline constexpr int kTransparent = 3000;
}  // namespace RenderQueue

class Material {
public:
    /// Shaders: "Lit" (default; "Standard" is the same), "Unlit", "Transparent" (lit, alpha
    /// blended), "Unlit/Transparent", "Particles/Additive", "Particles/Alpha". Unknown names
    /// draw as "Lit" and log one warning.
    explicit Material(std::string shader = "Lit");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    /// A new shared material.
    static std::shared_ptr<Material> Create(const std::string& shader = "Lit",
                                            const Color& color = Color::white(),
                                            Texture2D* mainTexture = nullptr);

    std::string name;
    std::string shader;
    Color color = Color::white();  ///< "_Color"; alpha is opacity for blended shaders
    Texture2D* mainTexture =
        nullptr;  ///< "_MainTex", not owned (Resources or Textures keep it alive)
    Vector2 mainTextureScale{1, 1};        ///< UV tiling of the main texture
    Vector2 mainTextureOffset{0, 0};       ///< UV offset of the main texture
    Color emissionColor = Color::black();  ///< "_EmissionColor": light the surface gives off itself
    float smoothness = 0.0f;   ///< "_Glossiness": 0 = matt (cheapest), 1 = sharp bright highlight
    bool doubleSided = false;  ///< draw back faces too (nets, flags, leaves)
    int renderQueue = -1;      ///< -1 = the shader's queue (2000 opaque, 3000 blended)

    /// The queue actually used.
    int EffectiveRenderQueue() const;
    BlendMode Blend() const;
    bool IsTransparent() const { return Blend() != BlendMode::Opaque; }
    bool IsLit() const;

    /// Copies every property of `other` (shader, colours, textures, tiling, floats, queue);
    /// keeps this material's name.
    void CopyPropertiesFromMaterial(const Material& other);

    // Properties by name: "_Color", "_EmissionColor", "_MainTex", "_Glossiness" ("_Smoothness")
    // map onto the fields above; other names are kept so game code can read them back.
    void SetColor(const std::string& property, const Color& c);
    Color GetColor(const std::string& property) const;  ///< black for an unknown name
    void SetTexture(const std::string& property, Texture2D* texture);
    Texture2D* GetTexture(const std::string& property) const;
    void SetFloat(const std::string& property, float v);
    float GetFloat(const std::string& property) const;  ///< 0 for an unknown name
    void SetTextureScale(const std::string& property, const Vector2& s);
    void SetTextureOffset(const std::string& property, const Vector2& o);
    Vector2 GetTextureScale(const std::string& property) const;
    Vector2 GetTextureOffset(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, Texture2D*> textures_;
    std::map<std::string, float> floats_;
};
