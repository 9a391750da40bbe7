#include "Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "FontLocator.h"
#include "core/Log.h"
#include "render/Texture2D.h"

namespace {
bool IsWide(char32_t c) {
    return c >= 0x2E80;
}

struct GlyphEntry {
    GlyphInfo info;
    bool rasterized = false;
};

/// Everything one pixel size needs: the opened face, its metrics, cached glyphs and atlas pages.
struct SizedFace {
    TTF_Font* ttf = nullptr;  // the font's one face (set to this size before use); null if none
    int size = 0;
    int lineHeight = 0;
    int ascent = 0;
    std::array<GlyphEntry, 128> ascii{};
    std::array<bool, 128> asciiKnown{};
    std::unordered_map<char32_t, GlyphEntry> others;
    std::vector<std::unique_ptr<Texture2D>> pages;
    int pageSide = 0;
    int penX = 0, penY = 0, rowHeight = 0;
};

constexpr int kMaxSize =
    512;  // px; larger sizes draw at this size rather than allocate huge glyphs

int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
}  // namespace

struct Font::Impl {
    std::string file;
    int face = 0;
    bool tried = false;
    bool ok = false;
    bool ttfInit = false;
    std::unordered_map<int, std::unique_ptr<SizedFace>> sizes;
    SizedFace* last = nullptr;  // the size asked for last: labels come in runs of one size
    // One opened face for every size, set to the size in use: each opened face holds its own
    // tables (hundreds of KB for a CJK font).
    TTF_Font* face_ = nullptr;
    int faceSize = 0;

    ~Impl() {
        sizes.clear();
        if (face_) TTF_CloseFont(face_);
        if (ttfInit) TTF_Quit();
    }

    /// Sets the shared face to `size` px before a call that depends on it.
    void Use(const SizedFace& f) {
        if (f.ttf && faceSize != f.size) {
            TTF_SetFontSize(f.ttf, f.size);
            faceSize = f.size;
        }
    }

    bool Open() {
        if (tried) return ok;
        tried = true;
        if (file.empty()) return false;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Log::Warning("Font '", file, "' cannot be read; text is measured but not drawn");
            return false;
        }
        in.close();
        if (TTF_Init() != 0) {
            Log::Warning("SDL_ttf does not start (", TTF_GetError(),
                         "); text is measured but not drawn");
            return false;
        }
        ttfInit = true;
        face_ = OpenSize(16);
        if (!face_) {
            Log::Warning("Font '", file, "' is not a usable font (", TTF_GetError(),
                         "); text is not drawn");
            return false;
        }
        faceSize = 16;
        ok = true;
        return true;
    }

    TTF_Font* OpenSize(int size) {
        // Read from the file as glyphs are needed: a CJK font is megabytes that need not sit in
        // memory (one handle per size in use).
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        return rw ? TTF_OpenFontIndexRW(rw, 1, size, face) : nullptr;
    }

    SizedFace& Size(int size) {
        size = std::clamp(size, 1, kMaxSize);
        if (last && last->size == size) return *last;
        auto& slot = sizes[size];
        if (!slot) {
            slot = std::make_unique<SizedFace>();
            SizedFace& f = *slot;
            f.size = size;
            if (Open()) f.ttf = face_;
            if (f.ttf) {
                Use(f);
                f.lineHeight = TTF_FontLineSkip(f.ttf);
                f.ascent = TTF_FontAscent(f.ttf);
            } else {
                f.lineHeight = int(std::ceil(size * 1.2f));
                f.ascent = int(std::ceil(size * 0.95f));
            }
            // A page of about six rows: a size holds a few dozen glyphs on screen at a time,
            // and a page is four bytes a pixel on the CPU and again in the driver.
            f.pageSide = std::min(2048, std::max(128, NextPow2(f.lineHeight * 6)));
        }
        last = slot.get();
        return *slot;
    }

    GlyphEntry& Entry(SizedFace& f, char32_t c) {
        GlyphEntry* e;
        if (c < 128) {
            e = &f.ascii[c];
            if (f.asciiKnown[c]) return *e;
            f.asciiKnown[c] = true;
        } else {
            auto [it, inserted] = f.others.try_emplace(c);
            e = &it->second;
            if (!inserted) return *e;
        }
        Use(f);
        Measure(f, c, e->info);
        return *e;
    }

    static void Measure(SizedFace& f, char32_t c, GlyphInfo& g) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (f.ttf && TTF_GlyphMetrics32(f.ttf, Uint32(c), &minx, &maxx, &miny, &maxy, &adv) == 0) {
            g.advance = adv;
            g.box =
                Rect(float(minx), float(f.ascent - maxy), float(maxx - minx), float(maxy - miny));
        } else {
            g.advance = IsWide(c) ? f.size : int(std::lround(f.size * 0.6f));
            g.box = Rect();
        }
    }

    void Rasterize(SizedFace& f, char32_t c, GlyphEntry& e) {
        e.rasterized = true;
        e.info.page = nullptr;
        if (!f.ttf || c == U' ' || c == U'\t') {
            e.info.box = Rect();
            return;
        }
        Use(f);
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f.ttf, Uint32(c), SDL_Color{255, 255, 255, 255});
        if (!s) return;
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (!(s = conv)) return;
        }
        SDL_LockSurface(s);
        auto alphaAt = [&](int x, int y) {
            return uint8_t(
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  ptrdiff_t(y) * s->pitch)[x] >>
                24);
        };
        int l = s->w, r = -1, t = s->h, b = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alphaAt(x, y)) {
                    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
                }
        if (r < 0) {
            e.info.box = Rect();
        } else {
            // The surface starts at the pen (or left of it for a negative bearing) and at the
            // top of the line; keep only the ink.
            int minx = 0;
            TTF_GlyphMetrics32(f.ttf, Uint32(c), &minx, nullptr, nullptr, nullptr, nullptr);
            int w = r - l + 1, h = b - t + 1;
            e.info.box = Rect(float(std::min(0, minx) + l), float(t), float(w), float(h));
            if (Texture2D* page = Place(f, w, h, e.info.uv)) {
                int side = f.pageSide;
                int ox = int(std::lround(e.info.uv.x * side)),
                    oy = int(std::lround(e.info.uv.y * side));
                auto& px = page->mutableCoverage();
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        px[size_t(oy + y) * size_t(side) + size_t(ox + x)] = alphaAt(l + x, t + y);
                page->Apply();
                e.info.page = page;
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }

    /// Finds room for a w x h image (plus a transparent border) on the size's pages.
    Texture2D* Place(SizedFace& f, int w, int h, Rect& uv) {
        int side = f.pageSide, pw = w + 2, ph = h + 2;
        if (pw > side || ph > side) return nullptr;
        if (f.pages.empty() || f.penX + pw > side) {
            f.penX = 0;
            f.penY += f.rowHeight;
            f.rowHeight = 0;
        }
        if (f.pages.empty() || f.penY + ph > side) {
            auto page = Texture2D::Coverage(side, side);  // white ink, coverage in alpha
            page->name =
                "glyphs " + std::to_string(f.size) + "px #" + std::to_string(f.pages.size());
            page->filterMode = FilterMode::Bilinear;
            page->wrapMode = TextureWrapMode::Clamp;
            f.pages.push_back(std::move(page));
            f.penX = f.penY = f.rowHeight = 0;
        }
        uv = Rect(float(f.penX + 1) / side, float(f.penY + 1) / side, float(w) / side,
                  float(h) / side);
        f.penX += pw;
        f.rowHeight = std::max(f.rowHeight, ph);
        return f.pages.back().get();
    }
};

Font::Font(std::string file, int faceIndex) : impl_(std::make_unique<Impl>()) {
    static uint64_t next = 0;
    serial_ = ++next;
    impl_->file = std::move(file);
    impl_->face = faceIndex;
}
Font::~Font() = default;

const std::string& Font::file() const {
    return impl_->file;
}
int Font::faceIndex() const {
    return impl_->face;
}
bool Font::valid() const {
    return impl_->Open();
}

bool Font::HasGlyph(char32_t c) const {
    SizedFace& f = impl_->Size(16);
    return f.ttf && TTF_GlyphIsProvided32(f.ttf, Uint32(c)) != 0;
}

int Font::LineHeight(int size) const {
    return impl_->Size(size).lineHeight;
}
int Font::Ascent(int size) const {
    return impl_->Size(size).ascent;
}

const GlyphInfo& Font::Glyph(char32_t c, int size, bool rasterize) const {
    SizedFace& f = impl_->Size(size);
    GlyphEntry& e = impl_->Entry(f, c);
    if (rasterize && !e.rasterized) impl_->Rasterize(f, c, e);
    return e.info;
}

int Font::atlasPageCount() const {
    int n = 0;
    for (auto& [s, f] : impl_->sizes) n += int(f->pages.size());
    return n;
}

namespace {
std::unique_ptr<Font>& DefaultSlot() {
    static std::unique_ptr<Font> font;
    return font;
}
}  // namespace

Font& Font::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        FontMatch m;
        if (FindSystemFont(GameCharacters(), m)) {
            Log::Info("GUI font: ", m.family, " (", m.file, ")");
        } else if (FindSystemFont(U"", m)) {
            Log::Warning("No installed font has the game's Chinese characters; using ", m.file,
                         ". Install fonts-wqy-microhei or pass --font FILE.");
        } else {
            Log::Warning(
                "No font found through fontconfig; text is measured but not drawn. "
                "Install fonts-wqy-microhei or pass --font FILE.");
        }
        slot = std::make_unique<Font>(m.file, m.faceIndex);
    }
    return *slot;
}

void Font::SetDefault(const std::string& file, int faceIndex) {
    DefaultSlot() = std::make_unique<Font>(file, faceIndex);
}

char32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}
