/*
 * Turns a material's shader name into drawing choices (blending, lighting, queue) and routes
 * property names to their storage: a few well-known names reach dedicated fields, the rest go into
 * one map per value type. The shader string is compared on each call instead of being cached, and
 * a name outside the known set falls through to opaque and lit.
 */
#include "Material.h"

#include <set>

#include "core/Log.h"

namespace {
bool IsKnownShader(const std::string& s) {
    static const std::set<std::string> known{"Lit",
                                             "Standard",
                                             "Unlit",
                                             "Transparent",
                                             "Unlit/Transparent",
                                             "Particles/Additive",
                                             "Particles/Alpha"};
    return known.count(s) > 0;
}
}  // namespace

Material::Material(std::string s) : shader(std::move(s)) {
    if (!IsKnownShader(shader)) {
        static std::set<std::string> warned;
        // insert reports true only for a name not seen before, so an unknown shader is logged once
        // however many materials use it.
        if (warned.insert(shader).second)
            Log::Warning("Material: unknown shader '", shader, "', drawing it as Lit");
    }
}

std::shared_ptr<Material> Material::Create(const std::string& shader, const Color& color,
                                           Texture2D* mainTexture) {
    auto m = std::make_shared<Material>(shader);
    m->color = color;
    m->mainTexture = mainTexture;
    return m;
}

BlendMode Material::Blend() const {
    if (shader == "Particles/Additive") return BlendMode::Additive;
    if (shader == "Transparent" || shader == "Unlit/Transparent" || shader == "Particles/Alpha")
        return BlendMode::AlphaBlend;
    return BlendMode::Opaque;
}

// Works by exclusion: "Transparent" is blended yet still lit, and an unknown name counts as lit,
// as the constructor's warning says.
bool Material::IsLit() const {
    return shader != "Unlit" && shader != "Unlit/Transparent" && shader != "Particles/Additive" &&
           shader != "Particles/Alpha";
}

int Material::EffectiveRenderQueue() const {
    // Zero is a valid explicit queue; only a negative value lets transparency choose.
    if (renderQueue >= 0) return renderQueue;
    return IsTransparent() ? RenderQueue::kTransparent : RenderQueue::kGeometry;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    // The assignment below would replace the name as well, so this material's own is set aside and
    // put back afterwards.
    std::string keep = std::move(name);
    *this = other;
    name = std::move(keep);
}

void Material::SetColor(const std::string& p, const Color& c) {
    if (p == "_Color")
        color = c;
    else if (p == "_EmissionColor")
        emissionColor = c;
    else
        colors_[p] = c;
}

Color Material::GetColor(const std::string& p) const {
    if (p == "_Color") return color;
    if (p == "_EmissionColor") return emissionColor;
    auto it = colors_.find(p);
    // An unset colour reads as black, the same as one set to black; HasProperty tells the two
    // apart.
    return it != colors_.end() ? it->second : Color::black();
}

void Material::SetTexture(const std::string& p, Texture2D* t) {
    if (p == "_MainTex")
        mainTexture = t;
    else
        textures_[p] = t;
}

Texture2D* Material::GetTexture(const std::string& p) const {
    if (p == "_MainTex") return mainTexture;
    auto it = textures_.find(p);
    return it != textures_.end() ? it->second : nullptr;
}

void Material::SetFloat(const std::string& p, float v) {
    // Both names share one clamped field: setting "_Glossiness" to 1.5 makes "_Smoothness" read 1.
    // Other floats are stored unclamped.
    if (p == "_Glossiness" || p == "_Smoothness")
        smoothness = Mathf::Clamp01(v);
    else
        floats_[p] = v;
}

float Material::GetFloat(const std::string& p) const {
    if (p == "_Glossiness" || p == "_Smoothness") return smoothness;
    auto it = floats_.find(p);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetTextureScale(const std::string& p, const Vector2& s) {
    // Only the main texture has a scale and offset; other names are ignored here, and the getters
    // answer (1, 1) and (0, 0) for them.
    if (p == "_MainTex") mainTextureScale = s;
}
void Material::SetTextureOffset(const std::string& p, const Vector2& o) {
    if (p == "_MainTex") mainTextureOffset = o;
}
Vector2 Material::GetTextureScale(const std::string& p) const {
    return p == "_MainTex" ? mainTextureScale : Vector2(1, 1);
}
Vector2 Material::GetTextureOffset(const std::string& p) const {
    return p == "_MainTex" ? mainTextureOffset : Vector2(0, 0);
}

bool Material::HasProperty(const std::string& p) const {
    // The built-in names are present whatever the shader; others only once a setter has stored
    // them.
    return p == "_Color" || p == "_EmissionColor" || p == "_MainTex" || p == "_Glossiness" ||
           p == "_Smoothness" || colors_.count(p) || textures_.count(p) || floats_.count(p);
}
