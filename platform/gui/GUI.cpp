/*
 * Turns immediate-mode calls into records on the current GUISystem, and measures content for
 * layout. Each drawing call first asks Recorder for a system that is recording and does nothing
 * without one; it then records a background, an image or text, tinted with GUI::color as it is at
 * that moment. Measuring needs no recording pass, but fonts and sizes that a style leaves unset
 * come from the current skin, so the same style can measure differently after GUI::skin changes.
 */
#include "GUI.h"

#include <memory>

#include "Font.h"
#include "GUISystem.h"
#include "TextLayout.h"
#include "render/Texture2D.h"

namespace {

// The null result is how every drawing call outside a pass becomes a no-op, so callers must test
// it before recording.
GUISystem* Recorder() {
    GUISystem* s = GUISystem::Current();
    return s && s->recording() ? s : nullptr;
}

std::unique_ptr<Texture2D> SolidTexture(const Color& c, const char* name) {
    auto t = std::make_unique<Texture2D>(1, 1);
    t->name = name;
    t->SetPixel(0, 0, c);
    t->Apply();
    return t;
}

/// The rectangle and texture coordinates that show a texture of aspect `aspect` in `r`.
void Fit(const Rect& r, float aspect, ScaleMode mode, Rect& outRect, Rect& outUv) {
    // These defaults, the full rectangle and the whole texture, are the stretched result. They
    // also serve when a zero or negative size would break the divisions below. Each later branch
    // replaces just one of the two outputs.
    outRect = r;
    outUv = Rect(0, 0, 1, 1);
    if (mode == ScaleMode::StretchToFill || aspect <= 0 || r.width <= 0 || r.height <= 0) return;
    float rectAspect = r.width / r.height;
    // Shrinks the rectangle and centres it. A square image (aspect 1) in a 200x100 rectangle
    // (aspect 2) gets w = 100 and moves right by 50.
    if (mode == ScaleMode::ScaleToFit) {
        if (aspect > rectAspect) {
            float h = r.width / aspect;
            outRect = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
        } else {
            float w = r.height * aspect;
            outRect = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
        }
    } else {  // ScaleAndCrop
        // Keeps the rectangle and narrows the texture coordinates instead. A square image in a
        // 200x100 rectangle gives v = 0.5, so the middle half of its height, from 0.25 to 0.75, is
        // shown.
        if (aspect > rectAspect) {
            float u = rectAspect / aspect;
            outUv = Rect((1 - u) * 0.5f, 0, u, 1);
        } else {
            float v = aspect / rectAspect;
            outUv = Rect(0, (1 - v) * 0.5f, 1, v);
        }
    }
}

void DrawBackground(GUISystem& sys, const Rect& rect, const GUIStyle& style) {
    if (style.normal.background)
        sys.RecordTexture(rect, style.normal.background, Rect(0, 0, 1, 1), GUI::color);
}

void DrawContent(GUISystem& sys, const Rect& rect, const GUIContent& content,
                 const GUIStyle& style) {
    // The image is recorded before the text so that the text comes out on top, and it is fitted
    // into the space left inside the padding.
    if (content.image) {
        Rect r, uv;
        float aspect = content.image->height() > 0
                           ? float(content.image->width()) / float(content.image->height())
                           : 1;
        Fit(style.padding.Remove(rect), aspect, ScaleMode::ScaleToFit, r, uv);
        sys.RecordTexture(r, content.image, uv, GUI::color);
    }
    if (!content.text.empty())
        sys.RecordText(rect, content.text, style, MulColor(style.normal.textColor, GUI::color));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Styles and skins

Font& FontOf(const GUIStyle& s) {
    // The style's own font wins, then the skin's. Font::Default() is reached last because its
    // first call may search the system's fonts.
    if (s.font) return *s.font;
    if (Font* f = GUI::CurrentSkin().font) return *f;
    return Font::Default();
}

int GUIStyle::EffectiveFontSize() const {
    return fontSize > 0 ? fontSize : GUI::CurrentSkin().fontSize;
}

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    Vector2 size{0, 0};
    // Content with neither text nor image is still measured as text, while content with just an
    // image skips the font altogether.
    if (!content.text.empty() || !content.image)
        size = MeasureText(content.text, FontOf(*this), EffectiveFontSize(), 0);
    if (content.image) {
        size.x += float(content.image->width());
        size.y = std::max(size.y, float(content.image->height()));
    }
    return size + Vector2(float(padding.left + padding.right), float(padding.top + padding.bottom));
}

int GUIStyle::FitFontSize(const GUIContent& content, Vector2 size) const {
    // A copy lets the size vary without touching this style; font, padding and skin fallback stay
    // the same.
    GUIStyle probe = *this;
    const int largest = EffectiveFontSize();
    auto fits = [&](int px) {
        probe.fontSize = px;
        const Vector2 m = probe.CalcSize(content);
        return m.x <= size.x && m.y <= size.y;
    };
    if (fits(largest)) return largest;
    // Text scales almost linearly with its size: start from the scaled guess, then step to the
    // largest size that fits, since rounding of line heights and advances can go either way.
    probe.fontSize = largest;
    const Vector2 at = probe.CalcSize(content);
    // The tighter direction sets the scale. Padding does not shrink with the text, so the guess
    // can be too large: at 20 px, 92 px of text plus 8 of padding in a 50 px wide box gives 10,
    // where about 46 + 8 is still too wide, and the first loop steps down to 9.
    const float scale = std::min(at.x > 0 ? size.x / at.x : 1.0f, at.y > 0 ? size.y / at.y : 1.0f);
    int px = std::clamp(int(float(largest) * scale), 1, largest - 1);
    while (px > 1 && !fits(px)) --px;
    while (px + 1 < largest && fits(px + 1)) ++px;
    return px;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    float inner = wordWrap ? width - float(padding.left + padding.right) : 0.0f;
    // A width of 0 stands for no wrapping in this call, so padding that uses up the whole width
    // must not produce it; 1 keeps wrapping on.
    if (wordWrap && inner <= 0) inner = 1;
    return MeasureText(content.text, FontOf(*this), EffectiveFontSize(), inner).y +
           float(padding.top + padding.bottom);
}

GUISkin& GUISkin::Default() {
    // The textures are declared before the skin because its styles keep raw pointers to them.
    // Being static, they last as long as the skin does.
    static std::unique_ptr<Texture2D> boxBack =
        SolidTexture({0.0f, 0.0f, 0.0f, 0.5f}, "GUISkin box");
    static std::unique_ptr<Texture2D> buttonBack =
        SolidTexture({0.25f, 0.25f, 0.25f, 0.9f}, "GUISkin button");
    static GUISkin skin = [] {
        GUISkin s;
        s.label.wordWrap = true;
        s.button.alignment = TextAnchor::MiddleCenter;
        s.button.normal.background = buttonBack.get();
        s.button.padding = {4, 4, 2, 2};
        s.box.alignment = TextAnchor::UpperCenter;
        s.box.normal.background = boxBack.get();
        s.box.padding = {4, 4, 4, 4};
        return s;
    }();
    return skin;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void GUI::DrawTexture(const Rect& rect, const Texture2D* texture, ScaleMode mode, bool,
                      float imageAspect) {
    GUISystem* sys = Recorder();
    if (!sys || !texture) return;
    // A positive imageAspect overrides the texture's own shape: 2 makes a 100x100 texture be
    // fitted as if it were twice as wide as high. A texture without height counts as square.
    float aspect = imageAspect > 0         ? imageAspect
                   : texture->height() > 0 ? float(texture->width()) / float(texture->height())
                                           : 1.0f;
    Rect r, uv;
    Fit(rect, aspect, mode, r, uv);
    sys->RecordTexture(r, texture, uv, color);
}

const Texture2D* GUI::WhiteTexture() {
    // Created on the first call and shared afterwards; the function keeps ownership, so callers
    // must not delete the pointer.
    static std::unique_ptr<Texture2D> white = SolidTexture(Color::white(), "GUI white");
    return white.get();
}

void GUI::DrawTextureWithTexCoords(const Rect& rect, const Texture2D* texture, const Rect& uv) {
    GUISystem* sys = Recorder();
    if (!sys || !texture) return;
    sys->RecordTexture(rect, texture, uv, color);
}

void GUI::Label(const Rect& rect, const std::string& text) {
    Label(rect, GUIContent(text), CurrentSkin().label);
}
void GUI::Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
    GUISystem* sys = Recorder();
    if (!sys) return;
    DrawBackground(*sys, rect, style);
    DrawContent(*sys, rect, content, style);
}

void GUI::Box(const Rect& rect, const std::string& text) {
    Box(rect, text, CurrentSkin().box);
}
void GUI::Box(const Rect& rect, const std::string& text, const GUIStyle& style) {
    GUISystem* sys = Recorder();
    if (!sys) return;
    DrawBackground(*sys, rect, style);
    DrawContent(*sys, rect, GUIContent(text), style);
}

bool GUI::Button(const Rect& rect, const std::string& text) {
    return Button(rect, text, CurrentSkin().button);
}
bool GUI::Button(const Rect& rect, const std::string& text, const GUIStyle& style) {
    GUISystem* sys = Recorder();
    // Without a recording pass the click is not even looked up, so button code cannot run its
    // action then.
    if (!sys) return false;
    DrawBackground(*sys, rect, style);
    DrawContent(*sys, rect, GUIContent(text), style);
    // The click is tested against the full rectangle, padding included, the same area the
    // background covers.
    return sys->ClickedIn(rect);
}
