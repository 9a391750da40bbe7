/*
 * Draws frames with OpenGL 3.3. BeginFrame picks and binds the scene's target, DrawView draws one
 * camera into it, EndScene brings the result to the window with or without post-processing, and
 * DrawOverlay puts the GUI quads on top; ComposePart instead repaints a part of the window from a
 * kept scene. Meshes and textures are uploaded when first drawn and again when their version
 * changes, and their GPU ids are stored in the Mesh and Texture2D objects. The frame and view
 * descriptions are held by address, so they must outlive the calls that draw them. The GL context
 * must be current throughout, including in the destructor.
 */
#include "GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "GlShaders.h"
#include "GpuHooks.h"
#include "Material.h"
#include "Mesh.h"
#include "ParticleSystem.h"
#include "Textures.h"
#include "core/Log.h"
#include "core/Transform.h"

// ---- Programs and render targets -------------------------------------------------------------

namespace {

// Returns 0 on failure, which GL never gives to a real shader, with the driver's log in `error`. A
// shader that failed is deleted here; one that compiled belongs to the caller.
GLuint Compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error = std::string("shader compile error: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A linked program with its uniform locations remembered. It has no destructor, so a copy shares
// the GL object and the owner must call Release while the context still exists.
struct Program {
    GLuint id = 0;
    uint64_t viewStamp = 0;  // the view whose uniforms were last set
    // Keyed by the literal's address: every call site passes a string literal.
    std::unordered_map<const char*, GLint> locations;
    // A uniform the variant does not use has location -1, which is remembered too. GL ignores
    // writes to -1, so callers set uniforms without asking whether this variant has them.
    GLint operator[](const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint l = glGetUniformLocation(id, name);
        locations[name] = l;
        return l;
    }
    bool Build(const char* vs, const char* fs, const std::string& defines, std::string& error) {
        // The version line has to come before anything else in the source, so the defines follow
        // it. Both stages get the same defines and so agree on what passes between them.
        std::string head = "#version 330 core\n" + defines;
        GLuint v = Compile(GL_VERTEX_SHADER, head + vs, error);
        if (!v) return false;
        GLuint f = Compile(GL_FRAGMENT_SHADER, head + fs, error);
        if (!f) {
            glDeleteShader(v);
            return false;
        }
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        // Deleting an attached shader only marks it: it lives on in the program and goes when the
        // program is deleted.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof log - 1, nullptr, log);
            error = std::string("shader link error: ") + log;
            return false;
        }
        return true;
    }
    void Release() {
        if (id) glDeleteProgram(id);
        id = 0;
    }
};

/// A framebuffer with one colour attachment (texture, or multisampled renderbuffer) and optional
/// depth.
struct Target {
    // The size, format, sample count and depth flag are those of the last Make, which compares
    // them with the new request to decide whether the framebuffer can stay.
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0, samples = 0;
    GLenum format = 0;
    bool withDepth = false;
    bool colorIsTexture = true;

    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) colorIsTexture ? glDeleteTextures(1, &color) : glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        w = h = 0;
    }
    // Called each frame, it does GL work only when the request differs from what exists. A new
    // framebuffer is left bound while a kept one is not bound at all, so callers bind the target
    // they want afterwards. The result says whether the framebuffer is complete, which is how
    // BeginFrame finds out that a float format is refused.
    bool Make(int w_, int h_, GLenum f, int s, bool d) {
        if (fbo && w == w_ && h == h_ && format == f && samples == s && withDepth == d) return true;
        Release();
        w = std::max(w_, 1);
        h = std::max(h_, 1);
        format = f;
        samples = s;
        withDepth = d;
        // Zero samples give a texture that shaders can read. A multisampled target is a
        // renderbuffer, which they cannot, so it has to be resolved by a blit first.
        colorIsTexture = s == 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (colorIsTexture) {
            glGenTextures(1, &color);
            glBindTexture(GL_TEXTURE_2D, color);
            GLenum type = f == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_HALF_FLOAT;
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(f), w, h, 0, GL_RGBA, type, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // The blur reads past the border of the image; with the default repeat, a bright spot
            // at the left edge would glow at the right one.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        } else {
            glGenRenderbuffers(1, &color);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, f, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        }
        if (d) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            // Colour and depth must have the same sample count, or the framebuffer is incomplete.
            if (s > 0)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth);
        }
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

// The GPU side of one mesh, held in a slot of Impl::meshes. The mesh stores the slot plus one as
// its id, so that 0 can mean no slot yet.
struct MeshGpu {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<std::pair<size_t, GLsizei>> ranges;  // byte offset, index count per submesh
    GLenum indexType = GL_UNSIGNED_INT;  // 16-bit for meshes of fewer than 65,536 vertices
    // Tells a slot in use from a freed one, so the destructor skips slots that the release hook
    // has already emptied.
    bool used = false;
    // Large meshes: the local bounds of each run of kChunkTriangles triangles, per submesh, so
    // runs the camera cannot see are left out of a draw. Made when first drawn.
    uint32_t chunkVersion = 0;
    // Pairs of lowest and highest corner, in the mesh's own space. Entry k covers the indices from
    // 384 k on, 384 being three times kChunkTriangles.
    std::vector<std::vector<std::pair<Vector3, Vector3>>> chunks;
};

// The attributes set up in Create assume this order of floats without gaps: 3 for position, 2 for
// texture coordinates, 4 for colour, 36 bytes in all. A change here needs the same change there.
struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
};
// Laid out as Create declares it for the overlay: 2, 2 and 4 floats, 32 bytes.
struct OverlayVertex {
    float x, y, u, v, r, g, b, a;
};

/// Feature set of a mesh program variant.
struct MeshKey {
    bool lit;
    int shine;  // 0 none, 1 per pixel, 2 per vertex
    bool tex;
    int fog;    // 0-3
    int blend;  // 0 opaque, 1 alpha, 2 additive
    // Packs the key into one number, two bits each for shine, fog and blend. Lit with shine 2, a
    // texture, fog 1 and no blending gives 1 + 4 + 8 + 16 = 29. A value above 3 would spill into
    // the next field and make two variants share a program.
    uint32_t Bits() const {
        return uint32_t(lit) | uint32_t(shine) << 1 | uint32_t(tex) << 3 | uint32_t(fog) << 4 |
               uint32_t(blend) << 6;
    }
    std::string Defines() const {
        return "#define LIT " + std::to_string(int(lit)) + "\n#define SHINE " +
               std::to_string(int(shine)) + "\n#define TEX " + std::to_string(int(tex)) +
               "\n#define FOG " + std::to_string(fog) + "\n#define BLEND " + std::to_string(blend) +
               "\n";
    }
};

/// Fog uniforms: linear (scale, offset) on eye depth, or the density scaled for exp2.
Vector2 FogParams(const FrameDesc& f) {
    switch (f.fogMode) {
        case 1: {
            // The lower bound keeps an end at or before the start from dividing by zero; the fog
            // then becomes a hard step.
            float span = std::max(f.fogEnd - f.fogStart, 1e-4f);
            // Depth times scale plus offset falls from 1 at the start to 0 at the end. With fog
            // from 10 to 60 m the pair is (-0.02, 1.2): 1 at 10 m, 0 at 60 m.
            return {-1.0f / span, f.fogEnd / span};
        }
        case 2:
            // The factor is log2 e, which turns a power of e into a power of 2: exp(-d z) equals
            // exp2(-1.4427 d z). The squared mode below needs its root, since the factor is
            // squared along with the density.
            return {f.fogDensity * 1.4426950f, 0};
        case 3:
            return {f.fogDensity * 1.2011224f, 0};  // sqrt(log2 e)
        default:
            return {0, 1};
    }
}

void SetBlend(BlendMode m) {
    // Colour blends; the destination alpha stays opaque so screenshots never turn see-through.
    if (m == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

// The release hooks capture nothing and reach the device through this pointer. It holds one
// device, so a second one created alongside would take over the first one's hooks.
GlDevice::Impl* g_impl = nullptr;

// Meshes of at least this many triangles are drawn in runs of kChunkTriangles, each left out
// when the camera cannot see it.
constexpr size_t kChunkTriangles = 128;
// A submesh that reaches this has at least 16 runs to test; smaller ones are drawn whole, without
// a bounds test.
constexpr size_t kChunkMinTriangles = 2048;
}  // namespace

// ---- Device state ----------------------------------------------------------------------------

struct GlDevice::Impl {
    // Keyed by MeshKey::Bits. An unordered_map does not move its elements when it grows, so the
    // pointers MeshProgram hands out stay good while new variants are added.
    std::unordered_map<uint32_t, Program> meshPrograms;
    // Variants that failed to build. They are looked up before building, so a failure is logged
    // once and not tried again at each draw.
    std::unordered_map<uint32_t, bool> brokenPrograms;
    Program sprite, shadow, sky, overlay, bright, down, blur, merge;
    Program composite[8];  // by bloom | grade << 1 | software << 2
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes; this one stands in for such draws.
    GLuint emptyVao = 0;
    GLuint spriteVao = 0, spriteVbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    GLuint skyVao = 0, skyVbo = 0, skyEbo = 0;
    GLuint batchVao = 0, batchVbo = 0, batchEbo = 0;
    // Groups of draws with the same look. The outer vector keeps its length between views to reuse
    // the memory, so some groups at the end may be empty; the pointers lead into `sorted` and hold
    // for one DrawOpaque call.
    std::vector<std::vector<const DrawItem*>> batches;
    std::vector<GLsizei> runCounts;
    std::vector<const void*> runOffsets;
    std::vector<float> batchData;
    std::vector<uint32_t> batchIndices;
    GLsizei skyIndices = 0;
    std::vector<float> skyPoints;              // the grid's corners in NDC
    std::vector<uint16_t> skyCells, skyDrawn;  // every cell's triangles; the ones drawn this frame
    std::vector<MeshGpu> meshes;
    std::vector<uint32_t> freeMeshes;
    Target scene, resolve;
    Target kept;  // the retained scene without post-processing
    Target bloomA[3], bloomB[3];
    Target bloomMerged;  // a software renderer's three glow levels in one image
    // The framebuffer the cameras draw into this frame; 0 is the window.
    GLuint sceneTarget = 0;
    int maxSamples = 0;
    // A software rasteriser pays for every sample and every float texel it reads: the high
    // level there draws one sample instead of four, smooths edges in the final pass, and makes
    // the glow at a quarter of the size in 8-bit targets (see QuarterBloom).
    bool software = false;
    bool warnedFloat = false;
    bool drewFrame = false;
    // Whether the target has been cleared since BeginFrame. The first camera that draws sets it,
    // and EndScene clears the target itself if none did.
    bool cleared = false;
    int width = 0, height = 0;
    // Counts the views drawn. The first view has stamp 1, so a new program, whose stamp is 0, gets
    // its view uniforms at first use.
    uint64_t viewStamp = 0;
    std::vector<SpriteVertex> spriteVerts;
    std::vector<OverlayVertex> overlayVerts;
    std::vector<uint32_t> order;
    std::vector<Vector3> world;
    std::vector<DrawItem> sorted;
    const CameraView* view = nullptr;
    const FrameDesc* frame = nullptr;
    // Bound state, to skip redundant calls between mesh draws; reset where other passes intervene.
    GLuint boundProgram = 0, boundVao = 0, boundTex = 0;
    int cullState = -1;  // 0 off, 1 clockwise fronts, 2 counter-clockwise fronts
    // GL gives no object the name 0 and no cull mode is -1, so after this the next mesh draw binds
    // its program, vertex array, texture and culling anew. Any code that binds these directly has
    // to call it before meshes are drawn again.
    void ForgetState() {
        boundProgram = boundVao = boundTex = 0;
        cullState = -1;
    }

    GLuint TextureOf(const Texture2D* t);
    MeshGpu* MeshOf(const Mesh* m);
    Program* MeshProgram(const MeshKey& key);
    void SetViewUniforms(Program& p);
    MeshKey KeyOf(const Material& m) const;
    bool UseMaterial(const Material& m, const Matrix4x4& model, const Color& color, int cull);
    void DrawMeshItem(const DrawItem& d);
    void DrawSeenRuns(const DrawItem& d, MeshGpu& g);
    void DrawOpaque(const std::vector<DrawItem>& items);
    void DrawBatch(const std::vector<const DrawItem*>& items);
    void DrawParticles(const ParticleSystem& ps);
    void DrawShadows();
    void DrawSky();
    void DrawSprites(GLuint tex, int blend);
    void DrawQuads(const std::vector<OverlayQuad>& quads, const FrameDesc& f);
    float QuarterBloom(const FrameDesc& f, GLuint src);
    /// Black with cleared depth where no camera draws: the whole target, or the part to redraw
    /// of a retained scene. Leaves the scissor test off.
    void ClearOutside(const FrameDesc& f) {
        if (f.retained) {
            if (f.redraw.width <= 0 || f.redraw.height <= 0) return;
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(f.redraw.x), GLint(f.redraw.y), GLsizei(f.redraw.width),
                      GLsizei(f.redraw.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // Draws three vertices without any vertex data, so the vertex shader has to place them itself.
    // The caller sets the target, viewport, program and textures first.
    void Fullscreen() {
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    /// The post-processing programs, built when a frame first needs them: a quality without
    /// post-processing never holds them (each linked program costs the driver about a MB).
    Program& Composite(bool bloom, bool grade) {
        // Bloom and grading on a software renderer give 1 + 2 + 4 = 7, the last entry.
        return composite[(bloom ? 1 : 0) | (grade ? 2 : 0) | (software ? 4 : 0)];
    }
    // Builds what this combination of effects still lacks and stops at the first failure. On false
    // EndScene copies the scene to the window as it is. The error is logged only the first time,
    // since a failing build may be tried again each frame.
    bool PostReady(bool bloom, bool grade) {
        using namespace GlShaders;
        std::string error;
        Program& c = Composite(bloom, grade);
        bool ok = true;
        if (bloom && !bright.id)
            ok = bright.Build(kFullscreenVertex, kBrightFragment, "", error) &&
                 down.Build(kFullscreenVertex, kDownFragment, "", error) &&
                 blur.Build(kFullscreenVertex, kBlurFragment, "", error);
        if (ok && bloom && software && !merge.id)
            ok = merge.Build(kFullscreenVertex, kBloomMergeFragment, "", error);
        if (ok && !c.id) {
            // Mode 1 is for the three separate glow levels, mode 2 for the single image that
            // QuarterBloom has already summed up.
            int bloomMode = bloom ? (software ? 2 : 1) : 0;
            std::string defs = "#define BLOOM " + std::to_string(bloomMode) + "\n#define GRADE " +
                               std::to_string(int(grade)) + "\n#define EDGE_AA " +
                               std::to_string(int(software)) + "\n";
            ok = c.Build(kFullscreenVertex, kCompositeFragment, defs, error);
        }
        if (!ok && !postFailed) Log::Error("Renderer: post-processing is off: ", error);
        postFailed = postFailed || !ok;
        return ok;
    }
    bool postFailed = false;
};

// ---- Uploads ---------------------------------------------------------------------------------

namespace {
/// Uploads levels 1.. of the bound texture, each a 2 x 2 box average of the one above; `level0`
/// holds `channels` bytes a pixel (4: RGBA, 1: red only).
void UploadMipChain(const uint8_t* level0, int w, int h, int channels) {
    const size_t px = size_t(channels);
    const GLenum internal = channels == 1 ? GL_R8 : GL_RGBA8,
                 format = channels == 1 ? GL_RED : GL_RGBA;
    // Level 1 is read straight from level 0: no copy of the largest level.
    const uint8_t* src = level0;
    std::vector<uint8_t> prev, next;
    // Goes down to 1 x 1, because a texture with a mipmap filter and a missing level counts as
    // incomplete. Sizes halve rounding down as GL expects: 300 x 200 gives 150 x 100, 75 x 50, 37
    // x 25, 18 x 12, 9 x 6, 4 x 3, 2 x 1 and 1 x 1.
    for (int level = 1; w > 1 || h > 1; ++level) {
        int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        next.resize(size_t(nw) * size_t(nh) * px);
        for (int y = 0; y < nh; ++y) {
            // The limits matter once a side has shrunk to 1: its only row is then read twice. With
            // an odd size the last row or column is left out: a width of 5 gives 2 pixels, made
            // from columns 0 to 3.
            int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const uint8_t* a = &src[(size_t(y0) * size_t(w) + size_t(x0)) * px];
                const uint8_t* b = &src[(size_t(y0) * size_t(w) + size_t(x1)) * px];
                const uint8_t* c = &src[(size_t(y1) * size_t(w) + size_t(x0)) * px];
                const uint8_t* d = &src[(size_t(y1) * size_t(w) + size_t(x1)) * px];
                uint8_t* o = &next[(size_t(y) * size_t(nw) + size_t(x)) * px];
                // The 2 rounds to nearest instead of down: 10, 10, 11 and 11 sum to 42 and give
                // 11, not 10. Without it each level would come out a little darker than the one
                // above. The sum is an int, so four bytes cannot overflow it.
                for (size_t k = 0; k < px; ++k) o[k] = uint8_t((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, GLint(internal), nw, nh, 0, format, GL_UNSIGNED_BYTE,
                     next.data());
        // The level just made becomes the source of the next one. After the swap `next` holds the
        // older buffer, which nothing reads any more and which can be overwritten.
        prev.swap(next);
        src = prev.data();
        w = nw;
        h = nh;
    }
}
}  // namespace

// Returns the GL texture of `t`, uploading it when it is new or its version has changed. A null or
// empty texture is replaced by the white one, so callers always have something to bind.
GLuint GlDevice::Impl::TextureOf(const Texture2D* t) {
    if (!t || t->width() == 0 || t->height() == 0) t = Textures::White();
    if (t->gpuId && t->gpuVersion == t->version()) return t->gpuId;
    if (!t->gpuId) glGenTextures(1, &t->gpuId);
    glBindTexture(GL_TEXTURE_2D, t->gpuId);
    // The upload replaces whatever was bound, so the remembered texture is no longer true and
    // UseMaterial must bind again.
    boundTex = 0;
    // Rows are stored without padding. With GL's default alignment of 4, a one-channel image 5
    // pixels wide would be read as 8 bytes a row and come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t* pixels = t->coverageOnly() ? t->coverage().data() : t->rgba().data();
    std::vector<uint8_t> alpha;
    int channels = 4;
    if (t->whiteWithAlpha || t->coverageOnly()) {  // one byte a pixel: white with that alpha
        if (!t->coverageOnly()) {
            alpha.resize(size_t(t->width()) * size_t(t->height()));
            // Pixel i has its alpha at byte 4 i + 3; the three colour bytes are dropped, which
            // makes the upload a quarter of the size.
            for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = pixels[i * 4 + 3];
            pixels = alpha.data();
        }
        channels = 1;
        // The shader reads such a texture as white with the stored byte as its alpha, so it needs
        // no variant for one-channel textures.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t->width(), t->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     pixels);
    } else {
        // Set back explicitly, because the same GL texture may have held a one-channel image
        // before this version.
        const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels);
    }
    bool point = t->filterMode == FilterMode::Point;
    GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    if (point) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    } else {
        // Mipmaps against shimmer on the distant pitch; one level per pixel keeps it cheap.
        // Built here rather than by glGenerateMipmap, which software drivers run so slowly that
        // it dominated the time to the first frame.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        UploadMipChain(pixels, t->width(), t->height(), channels);
    }
    t->gpuVersion = t->version();
    // This has to follow the mipmap upload: `pixels` may point straight into the storage that is
    // given up here.
    t->ReleasePixels();  // the driver has its copy; a file's image can be decoded again
    return t->gpuId;
}

// Returns the GPU copy of `m`, making or refreshing it as needed. The pointer leads into a vector,
// so it is good only until a call for another new mesh lets that vector grow.
MeshGpu* GlDevice::Impl::MeshOf(const Mesh* m) {
    if (m->gpuId == 0) {
        uint32_t slot;
        if (!freeMeshes.empty()) {
            slot = freeMeshes.back();
            freeMeshes.pop_back();
        } else {
            slot = uint32_t(meshes.size());
            meshes.emplace_back();
        }
        MeshGpu& g = meshes[slot];
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        g.used = true;
        // Also the number the release hook gets back, from which it finds the slot.
        m->gpuId = slot + 1;
        m->gpuVersion = 0;
    }
    MeshGpu& g = meshes[m->gpuId - 1];
    if (m->gpuVersion == m->version()) return &g;
    std::vector<float> data;
    size_t n = m->vertices.size();
    // Twelve floats a vertex: position 3, normal 3, texture coordinates 2, colour 4.
    data.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = m->vertices[i];
        // Attribute arrays may be shorter than the vertex list or empty: the rest get an upward
        // normal, zero texture coordinates and white, which leaves the material's colour
        // unchanged.
        Vector3 nn = i < m->normals.size() ? m->normals[i] : Vector3(0, 1, 0);
        Vector2 uv = i < m->uv.size() ? m->uv[i] : Vector2(0);
        Color c = i < m->colors.size() ? m->colors[i] : Color::white();
        data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    // Half the index memory for nearly every mesh (the driver keeps a copy of each buffer).
    const bool narrow = n <= 65536;
    // A mesh of exactly 65,536 vertices still counts as narrow, since its highest index is 65,535.
    const size_t indexBytes = narrow ? sizeof(uint16_t) : sizeof(uint32_t);
    std::vector<uint32_t> idx;
    std::vector<uint16_t> idx16;
    g.ranges.clear();
    for (int s = 0; s < m->subMeshCount(); ++s) {
        const auto& sub = m->GetIndices(s);
        // The submeshes follow one another in a single index buffer. After a first one of 300
        // narrow indices, the second starts at byte 600.
        size_t at = narrow ? idx16.size() : idx.size();
        g.ranges.push_back({at * indexBytes, GLsizei(sub.size())});
        if (narrow)
            for (auto i : sub) idx16.push_back(uint16_t(i));
        else
            idx.insert(idx.end(), sub.begin(), sub.end());
    }
    g.indexType = narrow ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // The vertex array records the index buffer and attribute pointers set while it is bound, so
    // it has to be bound before them.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    if (narrow)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx16.size() * indexBytes), idx16.data(),
                     GL_STATIC_DRAW);
    else
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * indexBytes), idx.data(),
                     GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(GLuint(a));
        glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += size_t(sizes[a]) * sizeof(float);
    }
    // Unbound so that a later index buffer binding does not end up in this mesh's vertex array;
    // the remembered state is corrected with it.
    glBindVertexArray(0);
    boundVao = 0;
    m->gpuVersion = m->version();
    return &g;
}

// ---- Meshes ----------------------------------------------------------------------------------

Program* GlDevice::Impl::MeshProgram(const MeshKey& key) {
    uint32_t bits = key.Bits();
    auto it = meshPrograms.find(bits);
    if (it != meshPrograms.end()) return &it->second;
    // A null result makes UseMaterial refuse, and the draws that need this variant are left out.
    if (brokenPrograms.count(bits)) return nullptr;
    Program p;
    std::string error;
    if (!p.Build(GlShaders::kMeshVertex, GlShaders::kMeshFragment, key.Defines(), error)) {
        Log::Error("Renderer: ", error);
        p.Release();
        brokenPrograms[bits] = true;
        return nullptr;
    }
    return &meshPrograms.emplace(bits, std::move(p)).first->second;
}

// Per-view uniforms, set once per program and view.
void GlDevice::Impl::SetViewUniforms(Program& p) {
    // Uniform values stay with the program when another one is used, so a program that has this
    // view's stamp needs nothing. Otherwise they go to the program in use, which must therefore be
    // `p`.
    if (p.viewStamp == viewStamp) return;
    p.viewStamp = viewStamp;
    const CameraView& v = *view;
    const FrameDesc& f = *frame;
    Matrix4x4 vp = v.proj * v.view;
    glUniformMatrix4fv(p["uViewProj"], 1, GL_FALSE, glm::value_ptr(vp));
    glUniformMatrix4fv(p["uView"], 1, GL_FALSE, glm::value_ptr(v.view));
    glUniform3f(p["uCamPos"], v.position.x, v.position.y, v.position.z);
    glUniform3f(p["uFogColor"], f.fogColor.r, f.fogColor.g, f.fogColor.b);
    Vector2 fog = FogParams(f);
    glUniform2f(p["uFogParams"], fog.x, fog.y);
    glUniform1i(p["uFogMode"], f.fogMode);
    // Without a light the colour is black and adds nothing; the direction is still given a valid
    // unit length.
    Vector3 toLight = f.hasLight ? f.toLight : Vector3(0, 1, 0);
    Color lc = f.hasLight ? f.lightColor : Color::black();
    glUniform3f(p["uToLight"], toLight.x, toLight.y, toLight.z);
    glUniform3f(p["uLightColor"], lc.r, lc.g, lc.b);
    glUniform3f(p["uAmbient"], f.ambient.r, f.ambient.g, f.ambient.b);
    glUniform1i(p["uTex"], 0);
}

// Reads the quality, light and fog from `frame`, so the same material can need another program in
// another frame. A highlight needs a lit, smooth material and a light in the frame.
MeshKey GlDevice::Impl::KeyOf(const Material& m) const {
    BlendMode blend = m.Blend();
    bool lit = m.IsLit();
    // Highlights per pixel at the high level, per vertex at the normal one, none at the low one.
    int shine = lit && m.smoothness > 0.0f && frame->hasLight && frame->quality > 0
                    ? (frame->quality >= 2 ? 1 : 2)
                    : 0;
    return {lit, shine, m.mainTexture != nullptr, frame->fogMode,
            blend == BlendMode::Opaque       ? 0
            : blend == BlendMode::AlphaBlend ? 1
                                             : 2};
}

// Program, material uniforms, texture and culling for drawing with `m`; false if unusable.
bool GlDevice::Impl::UseMaterial(const Material& m, const Matrix4x4& model, const Color& color,
                                 int cull) {
    MeshKey key = KeyOf(m);
    Program* p = MeshProgram(key);
    if (!p) return false;
    if (boundProgram != p->id) {
        glUseProgram(p->id);
        boundProgram = p->id;
    }
    // Must come after glUseProgram above, since glUniform writes to the program in use.
    SetViewUniforms(*p);
    Program& P = *p;
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly.
    // Stretched to twice its x, a surface along (1, -1, 0) runs along (2, -1, 0); its normal (1,
    // 1, 0) becomes (0.5, 1, 0), still perpendicular. The model matrix itself would give (2, 1,
    // 0).
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(P["uModel"], 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(P["uNormalMat"], 1, GL_FALSE, glm::value_ptr(nm));
    glUniform4f(P["uTexST"], m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
    glUniform4f(P["uColor"], color.r, color.g, color.b, color.a);
    glUniform3f(P["uEmission"], m.emissionColor.r, m.emissionColor.g, m.emissionColor.b);
    if (key.shine) {
        float s = Mathf::Clamp01(m.smoothness);
        // Smoothness moves the pair from (8, 0) to (160, 1.6); at 0.5 it is (84, 0.8). Variants
        // without a highlight skip it.
        glUniform2f(P["uSpec"], 8.0f + 152.0f * s, 1.6f * s);
    }
    if (key.tex) {
        // Asked for before the comparison, because an upload in here clears `boundTex` and so
        // forces the binding below.
        GLuint tex = TextureOf(m.mainTexture);
        if (tex != boundTex) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTex = tex;
        }
    }
    // Modes 1 and 2 both drop back faces and differ only in which winding counts as the front.
    if (cull != cullState) {
        if (cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(cull == 2 ? GL_CCW : GL_CW);
        }
        cullState = cull;
    }
    return true;
}

void GlDevice::Impl::DrawMeshItem(const DrawItem& d) {
    const Material& m = *d.material;
    MeshGpu* g = MeshOf(d.mesh);
    // A submesh number past the end, or one without indices, draws nothing. The mesh has to be
    // uploaded first, as this list is filled by MeshOf.
    if (size_t(d.submesh) >= g->ranges.size() || g->ranges[size_t(d.submesh)].second == 0) return;
    // A mirrored model matrix turns the winding around.
    int cull = m.doubleSided ? 0 : glm::determinant(glm::mat3(d.model)) < 0.0f ? 2 : 1;
    if (!UseMaterial(m, d.model, m.color, cull)) return;
    if (boundVao != g->vao) {
        glBindVertexArray(g->vao);
        boundVao = g->vao;
    }
    // The stored count is of indices, three to a triangle, so the limit is 6,144.
    if (g->ranges[size_t(d.submesh)].second >= GLsizei(3 * kChunkMinTriangles)) {
        DrawSeenRuns(d, *g);
        return;
    }
    glDrawElements(GL_TRIANGLES, g->ranges[size_t(d.submesh)].second, g->indexType,
                   reinterpret_cast<void*>(g->ranges[size_t(d.submesh)].first));
}

// A large mesh (a region of the schoolyard) mostly reaches past the screen: its triangles go to
// the driver in runs, and the runs whose bounds lie wholly outside the view are left out. A
// triangle outside the view leaves no pixel, so the picture is the same; the driver is spared
// transforming and setting up what it would only clip away.
void GlDevice::Impl::DrawSeenRuns(const DrawItem& d, MeshGpu& g) {
    const Mesh& mesh = *d.mesh;
    // The bounds are made for the whole mesh at once and kept until its version or number of
    // submeshes changes. They come from the CPU copy of the vertices and indices, which must still
    // be there at the first draw.
    if (g.chunkVersion != mesh.version() || g.chunks.size() != g.ranges.size()) {
        g.chunks.assign(g.ranges.size(), {});
        for (size_t s = 0; s < g.ranges.size(); ++s) {
            const auto& idx = mesh.GetIndices(int(s));
            // Steps 384 indices at a time, and the last run takes what is left: 2,500 triangles
            // make 20 runs, the last one of 68.
            for (size_t t = 0; t + 2 < idx.size(); t += 3 * kChunkTriangles) {
                // Starts inside out, so that the first vertex sets both corners.
                Vector3 lo(1e30f), hi(-1e30f);
                for (size_t i = t; i < std::min(t + 3 * kChunkTriangles, idx.size()); ++i) {
                    const Vector3& p = mesh.vertices[idx[i]];
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                g.chunks[s].push_back({lo, hi});
            }
        }
        g.chunkVersion = mesh.version();
    }
    const auto& range = g.ranges[size_t(d.submesh)];
    const auto& chunks = g.chunks[size_t(d.submesh)];
    // Includes the model matrix, so the bounds can stay in the mesh's own space and serve wherever
    // the mesh is placed.
    const Matrix4x4 toClip = view->proj * view->view * d.model;
    const size_t indexBytes = g.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    runCounts.clear();
    runOffsets.clear();
    bool open = false;  // the last run reaches the chunk before this one
    for (size_t k = 0; k < chunks.size(); ++k) {
        const auto& [lo, hi] = chunks[k];
        // Outside when all eight corners lie beyond one clip plane (a little slack for rounding).
        int below[6] = {};
        for (int c = 0; c < 8; ++c) {
            Vector4 q = toClip * Vector4(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y,
                                         c & 4 ? hi.z : lo.z, 1.0f);
            // Moves each plane outwards by a thousandth of w, also where w is negative behind the
            // camera, so a run that just touches the edge is kept.
            float w = q.w + 1e-3f * std::fabs(q.w);
            below[0] += q.x < -w;
            below[1] += q.x > w;
            below[2] += q.y < -w;
            below[3] += q.y > w;
            below[4] += q.z < -w;
            below[5] += q.z > w;
        }
        // One count must reach 8 by itself. A box around the whole view has corners beyond several
        // planes but not all eight beyond one, and is kept. Some unseen boxes near the view's
        // corners are kept as well, which costs time but leaves the picture unchanged.
        bool seen = std::find(std::begin(below), std::end(below), 8) == std::end(below);
        if (!seen) {
            open = false;
            continue;
        }
        const size_t first = k * 3 * kChunkTriangles;
        const GLsizei count = GLsizei(std::min(3 * kChunkTriangles, size_t(range.second) - first));
        // Neighbouring seen chunks become one run. If chunks 0, 1 and 3 are seen, the runs are 768
        // indices from 0 and 384 from index 1,152.
        if (open) {
            runCounts.back() += count;
        } else {
            runCounts.push_back(count);
            runOffsets.push_back(reinterpret_cast<const void*>(range.first + first * indexBytes));
        }
        open = true;
    }
    if (runCounts.size() == 1)
        glDrawElements(GL_TRIANGLES, runCounts[0], g.indexType, runOffsets[0]);
    else if (!runCounts.empty())
        glMultiDrawElements(GL_TRIANGLES, runCounts.data(), g.indexType, runOffsets.data(),
                            GLsizei(runCounts.size()));
}

// ---- Dynamic batching -------------------------------------------------------------------------
// A software rasteriser pays a lot per draw call. Small opaque meshes whose materials differ at
// most in colour are moved into world space on the CPU, with the colour in the vertices, and
// drawn in one call per kind of material.

namespace {
// Meshes with more vertices than this are drawn from their own buffers, since a batch moves each
// vertex on the CPU in each view.
constexpr size_t kBatchMaxVertices = 900;

// The colour is left out on purpose, as DrawBatch writes it into the vertices. Anything else that
// KeyOf or UseMaterial reads from a material must be compared here, or a whole batch would be
// drawn with its first item's value.
bool SameLook(const Material& a, const Material& b) {
    if (&a == &b) return true;
    return a.shader == b.shader && a.mainTexture == b.mainTexture &&
           a.mainTextureScale == b.mainTextureScale && a.mainTextureOffset == b.mainTextureOffset &&
           a.emissionColor == b.emissionColor && a.smoothness == b.smoothness &&
           a.doubleSided == b.doubleSided;
}
}  // namespace

// Groups the sorted items by look and draws each group at the place of its first member, which
// roughly keeps the order from near to far. For a small red ball, a large ground and a small blue
// ball of the same look, the slots are 0 and -2: both balls in one batch, then the ground. Moving
// a later item forward is harmless to the picture because opaque draws are settled by the depth
// test.
void GlDevice::Impl::DrawOpaque(const std::vector<DrawItem>& items) {
    for (auto& b : batches) b.clear();
    size_t open = 0;
    std::vector<int> slots;  // >= 0: batch index; < 0: -1 - item index drawn alone
    slots.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        if (d.mesh->vertices.size() > kBatchMaxVertices) {
            // The extra -1 keeps item 0 apart from batch 0.
            slots.push_back(-1 - int(i));
            continue;
        }
        // Looks through the batches opened so far and compares with the first item of each; an
        // open batch has at least one, as it is opened for the item added below.
        size_t b = 0;
        while (b < open && !SameLook(*batches[b].front()->material, *d.material)) ++b;
        if (b == open) {
            if (open == batches.size()) batches.emplace_back();
            ++open;
            slots.push_back(int(b));
        }
        batches[b].push_back(&d);
    }
    for (int slot : slots) {
        if (slot < 0) {
            DrawMeshItem(items[size_t(-1 - slot)]);
        } else if (batches[size_t(slot)].size() == 1) {
            // A batch of one gains nothing from being moved on the CPU, so it uses the mesh's own
            // buffers.
            DrawMeshItem(*batches[size_t(slot)].front());
        } else {
            DrawBatch(batches[size_t(slot)]);
        }
    }
}

// Joins the items into one mesh in world space and draws it with the first item's material. It
// relies on DrawOpaque having grouped the items by SameLook.
void GlDevice::Impl::DrawBatch(const std::vector<const DrawItem*>& items) {
    batchData.clear();
    batchIndices.clear();
    for (const DrawItem* d : items) {
        const Mesh& mesh = *d->mesh;
        const Color& mc = d->material->color;
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(d->model)));
        bool mirrored = glm::determinant(glm::mat3(d->model)) < 0.0f;
        // The number of vertices already in the batch, added to this mesh's indices: after a first
        // mesh of 24 vertices, index 3 of the second becomes 27.
        uint32_t base = uint32_t(batchData.size() / 12);
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            Vector3 p = Vector3(d->model * Vector4(mesh.vertices[i], 1.0f));
            Vector3 n =
                Vec::Normalize(nm * (i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0)));
            Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
            Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
            batchData.insert(batchData.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r * mc.r,
                                               c.g * mc.g, c.b * mc.b, c.a * mc.a});
        }
        const auto& idx = mesh.GetIndices(d->submesh);
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            batchIndices.push_back(base + idx[i]);
            // A mirrored matrix turns the winding around. Swapping two corners turns it back,
            // since the batch has a single culling mode for its triangles.
            batchIndices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
            batchIndices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
        }
    }
    if (batchIndices.empty()) return;
    const Material& m = *items.front()->material;
    // The vertices already hold the world position and the material's colour, so the model matrix
    // is the identity and the colour white; passing either again would apply it twice.
    if (!UseMaterial(m, Matrix4x4(1.0f), Color::white(), m.doubleSided ? 0 : 1)) return;
    glBindVertexArray(batchVao);
    // Noted so that a mesh drawn next sees that its own vertex array is not the bound one.
    boundVao = batchVao;
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    // Giving the buffer new contents as a whole lets the driver hand out fresh memory instead of
    // waiting for a draw that still reads the old.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchData.size() * sizeof(float)), batchData.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batchIndices.size() * sizeof(uint32_t)),
                 batchIndices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(batchIndices.size()), GL_UNSIGNED_INT, nullptr);
}

// ---- Particles, blob shadows and sky ---------------------------------------------------------

void GlDevice::Impl::DrawSprites(GLuint tex, int blend) {
    if (spriteVerts.empty()) return;
    glUseProgram(sprite.id);
    SetViewUniforms(sprite);
    glUniform1i(sprite["uBlend"], blend);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteVerts.size() * sizeof(SpriteVertex)),
                 spriteVerts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(spriteVerts.size()));
    // The program, texture and vertex array were bound here without updating the remembered state.
    ForgetState();
}

void GlDevice::Impl::DrawParticles(const ParticleSystem& ps) {
    const CameraView& v = *view;
    const auto& parts = ps.particles();
    bool additive = ps.blend == ParticleBlend::Additive;
    Matrix4x4 m = ps.simulationSpace == ParticleSimulationSpace::Local && ps.transform
                      ? ps.transform->localToWorldMatrix()
                      : Matrix4x4(1.0f);
    // Both arrays belong to the device and keep their memory from one particle system to the next.
    // Sorting `order` moves small indices rather than particles.
    order.resize(parts.size());
    world.resize(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        order[i] = uint32_t(i);
        // Particles simulated in local space move with their object; for world space the matrix is
        // the identity. World positions are needed before sorting, as the distance to the camera
        // is measured there.
        world[i] = Vector3(m * Vector4(parts[i].position, 1.0f));
    }
    if (!additive)  // alpha-blended particles need back-to-front order; added light does not
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return Vec::SqrMagnitude(world[a] - v.position) >
                   Vec::SqrMagnitude(world[b] - v.position);
        });
    spriteVerts.clear();
    spriteVerts.reserve(parts.size() * 6);
    for (uint32_t i : order) {
        const auto& p = parts[i];
        Color c = ps.CurrentColor(p);
        float h = ps.CurrentSize(p) * 0.5f;
        float a = p.rotation * Mathf::Deg2Rad, ca = std::cos(a), sa = std::sin(a);
        // The half edges of a square that faces the camera, turned by the particle's rotation. At
        // 0 degrees r points right and u up; at 90 degrees r points up and u left.
        Vector3 r = (v.right * ca + v.up * sa) * h, u = (v.up * ca - v.right * sa) * h;
        Vector3 q[4] = {world[i] - r - u, world[i] + r - u, world[i] + r + u, world[i] - r + u};
        // v is 1 at the two lower corners, so the image's first row, which is uploaded to v 0,
        // comes out at the top.
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k : {0, 1, 2, 0, 2, 3})
            spriteVerts.push_back({q[k].x, q[k].y, q[k].z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a});
    }
    SetBlend(additive ? BlendMode::Additive : BlendMode::AlphaBlend);
    // Without a texture of its own the system uses a soft dot. The numbers 1 and 2 mean the same
    // as `blend` in MeshKey.
    DrawSprites(TextureOf(ps.texture ? ps.texture : Textures::SoftDot()), additive ? 2 : 1);
}

void GlDevice::Impl::DrawShadows() {
    const CameraView& v = *view;
    if (v.shadows.empty()) return;
    // Each shadow is a fan: opaque centre, a half-strength ring, a clear rim. The blend of the
    // corner alphas makes the soft edge; no texture and no quad corners to fill.
    constexpr int kSides = 12;
    // The twelve directions are worked out once, at the first call, and shared by all later
    // shadows.
    static const auto ring = [] {
        std::array<Vector2, kSides> r{};
        for (int i = 0; i < kSides; ++i) {
            float a = 2.0f * Mathf::PI * float(i) / float(kSides);
            r[size_t(i)] = {std::cos(a), std::sin(a)};
        }
        return r;
    }();
    spriteVerts.clear();
    const Color& sc = frame->shadowColor;
    for (const ShadowItem& s : v.shadows) {
        // Lifted 1 cm above the given centre so the disc does not fight with a ground at the same
        // height.
        float y = s.center.y + 0.01f, a = sc.a * s.alpha;
        auto at = [&](float k, int i, float alpha) {
            // The remainder closes the circle: the last side asks for direction 12 and gets 0.
            const Vector2& d = ring[size_t(i % kSides)];
            return SpriteVertex{s.center.x + d.x * s.radius * k,
                                y,
                                s.center.z + d.y * s.radius * k,
                                0,
                                0,
                                sc.r,
                                sc.g,
                                sc.b,
                                alpha};
        };
        SpriteVertex c{s.center.x, y, s.center.z, 0, 0, sc.r, sc.g, sc.b, a};
        for (int i = 0; i < kSides; ++i) {
            // The inner ring lies at half the radius with 0.7 of the alpha. A shadow of alpha 0.5
            // goes from 0.5 in the middle to 0.35 there and 0 at the rim.
            SpriteVertex in0 = at(0.5f, i, a * 0.7f), in1 = at(0.5f, i + 1, a * 0.7f);
            SpriteVertex out0 = at(1.0f, i, 0.0f), out1 = at(1.0f, i + 1, 0.0f);
            // One triangle inside the ring and two outside it for each side, 108 vertices for a
            // shadow.
            spriteVerts.insert(spriteVerts.end(), {c, in0, in1, in0, out0, out1, in0, out1, in1});
        }
    }
    SetBlend(BlendMode::AlphaBlend);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the disc's depth towards the camera, which helps at a distance, where 1
    // cm is less than the depth buffer can tell apart.
    glPolygonOffset(-1.0f, -2.0f);
    glUseProgram(shadow.id);
    SetViewUniforms(shadow);
    // Shadows have the sprite vertex layout, with unused texture coordinates, so they share the
    // sprites' buffer.
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteVerts.size() * sizeof(SpriteVertex)),
                 spriteVerts.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(spriteVerts.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ForgetState();
}

void GlDevice::Impl::DrawSky() {
    const CameraView& v = *view;
    const FrameDesc& f = *frame;
    // The sky must not write depth, or blended objects drawn after it would be tested against the
    // sky's grid. Writing is turned on again at the end.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky.id);
    // Leads from screen positions back into the world, which gives the direction of view at each
    // point of the grid.
    Matrix4x4 inv = glm::inverse(v.proj * v.view);
    glUniformMatrix4fv(sky["uInvViewProj"], 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(sky["uSky"], f.sky.r, f.sky.g, f.sky.b);
    glUniform3f(sky["uHorizon"], f.horizon.r, f.horizon.g, f.horizon.b);
    glUniform3f(sky["uGround"], f.ground.r, f.ground.g, f.ground.b);
    glUniform3f(sky["uFogColor"], f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform1f(sky["uFog"], f.fogMode ? 1.0f : 0.0f);
    glBindVertexArray(skyVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyEbo);
    if (f.fogMode) {
        // With fog everything below the horizon is the fog colour, which the frame was cleared
        // to, so only cells reaching above the horizon are drawn: a software rasteriser pays
        // for every pixel a draw covers, even those the depth test then rejects.
        const size_t cols = 8, corners = skyPoints.size() / 2;
        std::vector<uint8_t> above(corners);
        for (size_t i = 0; i < corners; ++i) {
            Vector4 a = inv * Vector4(skyPoints[2 * i], skyPoints[2 * i + 1], -1.0f, 1.0f);
            Vector4 b = inv * Vector4(skyPoints[2 * i], skyPoints[2 * i + 1], 1.0f, 1.0f);
            // The same screen point on the far plane minus that on the near plane is the direction
            // of view there. Each has to be divided by its own w first.
            Vector3 ray = Vector3(b) / b.w - Vector3(a) / a.w;
            // The small margin, in proportion to the ray's length, counts a corner level with the
            // horizon as above it despite rounding.
            above[i] = ray.y > -1e-4f * Vec::Magnitude(ray);
        }
        skyDrawn.clear();
        for (size_t cell = 0; cell * 6 < skyCells.size(); ++cell) {
            // The number of the cell's lower left corner, where `v` hides the camera view of the
            // same name. Cell 10 is row 1, column 2, and starts at corner 11; the others are 12,
            // 20 and 21.
            size_t r = cell / cols, c = cell % cols, v = r * (cols + 1) + c;
            // One corner above is enough, so the cells that the horizon cuts through are drawn
            // too.
            if (above[v] || above[v + 1] || above[v + cols + 1] || above[v + cols + 2])
                skyDrawn.insert(skyDrawn.end(), skyCells.begin() + long(cell * 6),
                                skyCells.begin() + long(cell * 6 + 6));
        }
        if (!skyDrawn.empty()) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(skyDrawn.size() * sizeof(uint16_t)),
                         skyDrawn.data(), GL_STREAM_DRAW);
            glDrawElements(GL_TRIANGLES, GLsizei(skyDrawn.size()), GL_UNSIGNED_SHORT, nullptr);
        }
    } else {
        // Uploaded again each time, because a view with fog may have left only some of the cells
        // in this buffer.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(skyCells.size() * sizeof(uint16_t)),
                     skyCells.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, skyIndices, GL_UNSIGNED_SHORT, nullptr);
    }
    glDepthMask(GL_TRUE);
    ForgetState();
}

// ---- Creation --------------------------------------------------------------------------------

GlDevice::GlDevice() : impl_(std::make_unique<Impl>()) {}

// Returns null with `error` filled when the driver is too old or a shader fails. The half-made
// device is then destroyed, which works because GL ignores the deletion of name 0.
std::unique_ptr<GlDevice> GlDevice::Create(std::string& error) {
    std::unique_ptr<GlDevice> dev(new GlDevice());
    Impl& d = *dev->impl_;
    // The version comes as ten times the major number plus the minor one, so 33 is 3.3.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " +
                std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    using namespace GlShaders;
    if (!d.sprite.Build(kSpriteVertex, kSpriteFragment, "", error) ||
        !d.shadow.Build(kSpriteVertex, kShadowFragment, "", error) ||
        !d.sky.Build(kSkyVertex, kSkyFragment, "", error) ||
        !d.overlay.Build(kOverlayVertex, kOverlayFragment, "", error))
        return nullptr;
    // The most used variant of the normal quality, built now so a driver that cannot compile
    // it fails at start. The high quality's per-pixel highlight waits for a frame that uses it:
    // every linked program stays in the driver's memory for good.
    if (!d.MeshProgram({true, 2, true, 1, 0})) {
        // The driver's message has already been logged by MeshProgram, so this only points there.
        error = "the mesh shader does not compile (see the log)";
        return nullptr;
    }

    glGenVertexArrays(1, &d.emptyVao);
    glGenVertexArrays(1, &d.spriteVao);
    glGenBuffers(1, &d.spriteVbo);
    glBindVertexArray(d.spriteVao);
    // glVertexAttribPointer remembers the buffer bound at that moment, so it is bound first. Later
    // draws refill the same buffer and need no new pointers.
    glBindBuffer(GL_ARRAY_BUFFER, d.spriteVbo);
    const int spriteSizes[3] = {3, 2, 4};
    size_t off = 0;
    for (int a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(GLuint(a));
        glVertexAttribPointer(GLuint(a), spriteSizes[a], GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                              reinterpret_cast<void*>(off));
        off += size_t(spriteSizes[a]) * sizeof(float);
    }
    glGenVertexArrays(1, &d.overlayVao);
    glGenBuffers(1, &d.overlayVbo);
    glBindVertexArray(d.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.overlayVbo);
    const int overlaySizes[3] = {2, 2, 4};
    off = 0;
    for (int a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(GLuint(a));
        glVertexAttribPointer(GLuint(a), overlaySizes[a], GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                              reinterpret_cast<void*>(off));
        off += size_t(overlaySizes[a]) * sizeof(float);
    }
    // Dynamic batches: the mesh vertex layout, refilled every draw.
    glGenVertexArrays(1, &d.batchVao);
    glGenBuffers(1, &d.batchVbo);
    glGenBuffers(1, &d.batchEbo);
    glBindVertexArray(d.batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.batchVbo);
    // Bound while the batch's vertex array is, which makes it part of that array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.batchEbo);
    {
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        for (int a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(GLuint(a));
            glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                                  reinterpret_cast<void*>(offset));
            offset += size_t(sizes[a]) * sizeof(float);
        }
    }
    // Sky grid: 8 x 48 cells over the screen, finer rows for the horizon's quick change of colour.
    {
        const int cols = 8, rows = 48;
        std::vector<float> pts;
        std::vector<uint16_t> idx;
        // Corners run from -1 to 1 in both directions, row by row from the bottom: column 0 is at
        // -1, column 4 at 0 and column 8 at 1.
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c)
                pts.insert(pts.end(), {c * 2.0f / cols - 1.0f, r * 2.0f / rows - 1.0f});
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // `b` lies to the right of `a` and `e` above it. The first cell has a 0, b 1 and e
                // 9, and its triangles are 0, 1, 10 and 0, 10, 9.
                uint16_t a = uint16_t(r * (cols + 1) + c), b = uint16_t(a + 1),
                         e = uint16_t(a + cols + 1);
                idx.insert(idx.end(), {a, b, uint16_t(e + 1), a, uint16_t(e + 1), e});
            }
        glGenVertexArrays(1, &d.skyVao);
        glGenBuffers(1, &d.skyVbo);
        glGenBuffers(1, &d.skyEbo);
        glBindVertexArray(d.skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, d.skyVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pts.size() * sizeof(float)), pts.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.skyEbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        d.skyIndices = GLsizei(idx.size());
        // Kept on the CPU as well, for DrawSky to pick the cells above the horizon.
        d.skyPoints = pts;
        d.skyCells = idx;
    }
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &d.maxSamples);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A driver that gives no name counts as hardware, since an empty name matches none of the
    // words below.
    const std::string name = renderer ? renderer : "";
    for (const char* soft : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"})
        d.software = d.software || name.find(soft) != std::string::npos;

    // Set only now that nothing can fail any more, and before the hooks that use it.
    g_impl = &d;
    GpuHooks::releaseTexture = [](uint32_t id) {
        GLuint t = id;
        glDeleteTextures(1, &t);
    };
    // Takes the id a mesh holds, one more than its slot. Ids of 0 or past the end are ignored.
    GpuHooks::releaseMesh = [](uint32_t id) {
        if (!g_impl || id == 0 || id > g_impl->meshes.size()) return;
        MeshGpu& g = g_impl->meshes[id - 1];
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
        // Clears the names, the bounds and the `used` flag, so the next mesh to get this slot
        // starts afresh.
        g = MeshGpu{};
        g_impl->freeMeshes.push_back(id - 1);
    };
    return dev;
}

GlDevice::~GlDevice() {
    Impl& d = *impl_;
    // Textures made by the renderer outlive the context: forget their GPU copies.
    for (const Texture2D* t : {Textures::White(), Textures::SoftDot()})
        if (t) t->gpuId = t->gpuVersion = 0;
    // The hooks go first: meshes and textures destroyed after the device must not make GL calls
    // once the context is gone.
    GpuHooks::releaseTexture = nullptr;
    GpuHooks::releaseMesh = nullptr;
    g_impl = nullptr;
    for (auto& g : d.meshes)
        if (g.used) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ebo);
        }
    // Targets and programs do not free themselves, so a new one added to Impl needs its own
    // Release here.
    d.scene.Release();
    d.resolve.Release();
    d.kept.Release();
    d.bloomMerged.Release();
    for (int i = 0; i < 3; ++i) {
        d.bloomA[i].Release();
        d.bloomB[i].Release();
    }
    for (auto& [bits, p] : d.meshPrograms) p.Release();
    for (Program* p :
         {&d.sprite, &d.shadow, &d.sky, &d.overlay, &d.bright, &d.down, &d.blur, &d.merge})
        p->Release();
    for (Program& p : d.composite) p.Release();
    glDeleteVertexArrays(1, &d.emptyVao);
    glDeleteVertexArrays(1, &d.spriteVao);
    glDeleteVertexArrays(1, &d.overlayVao);
    glDeleteVertexArrays(1, &d.skyVao);
    glDeleteVertexArrays(1, &d.batchVao);
    glDeleteBuffers(1, &d.batchVbo);
    glDeleteBuffers(1, &d.batchEbo);
    glDeleteBuffers(1, &d.skyVbo);
    glDeleteBuffers(1, &d.skyEbo);
    glDeleteBuffers(1, &d.spriteVbo);
    glDeleteBuffers(1, &d.overlayVbo);
}

// ---- Frame -----------------------------------------------------------------------------------

void GlDevice::BeginFrame(const FrameDesc& f) {
    Impl& d = *impl_;
    d.width = f.width;
    d.height = f.height;
    // Kept by address, not copied: the description must stay alive as long as the frame is being
    // drawn.
    d.frame = &f;
    // Without post-processing the scene goes straight into the window: no extra full-screen copy.
    d.sceneTarget = 0;
    if (f.post && d.software) {
        // One sample, still in float: highlights above white are what the glow comes from.
        if (!d.scene.Make(f.width, f.height, GL_RGBA16F, 0, true))
            d.scene.Make(f.width, f.height, GL_RGBA8, 0, true);
        // With one sample the scene is already a texture, so a resolved copy left from another
        // setting would only hold memory.
        d.resolve.Release();
        d.sceneTarget = d.scene.fbo;
    } else if (f.post) {
        // Asking for more samples than the driver offers is an error, so the wish is capped.
        int samples = std::min(f.msaa, d.maxSamples);
        if (!d.scene.Make(f.width, f.height, GL_RGBA16F, samples, true)) {
            // Some drivers refuse multisampled float targets; highlights then clip at white.
            if (!d.warnedFloat)
                Log::Warning("Renderer: no HDR multisample target; bloom works on clipped colours");
            d.warnedFloat = true;
            d.scene.Make(f.width, f.height, GL_RGBA8, samples, true);
        }
        // A multisampled image can only be resolved into one of the same size, and the format is
        // taken over with it. No depth is needed, as nothing is drawn into the copy.
        if (d.scene.samples > 0) d.resolve.Make(f.width, f.height, d.scene.format, 0, false);
        d.sceneTarget = d.scene.fbo;
    } else if (f.retained) {
        // Holds the scene from frame to frame, so that only the changed part has to be drawn
        // again. It has depth because cameras draw straight into it.
        d.kept.Make(f.width, f.height, GL_RGBA8, 0, true);
        d.sceneTarget = d.kept.fbo;
    } else {
        d.kept.Release();  // a moving picture: no copy kept
    }
    // Bound here in any case: Make may have bound a target of its own, or nothing when it kept the
    // old one.
    glBindFramebuffer(GL_FRAMEBUFFER, d.sceneTarget);
    glViewport(0, 0, f.width, f.height);
    d.cleared = false;  // the first camera clears, or the whole target is cleared before it
}

void GlDevice::DrawView(const CameraView& v, const FrameDesc& f) {
    Impl& d = *impl_;
    d.view = &v;
    d.frame = &f;
    // Makes each program's view uniforms out of date, so they are set again for this camera.
    ++d.viewStamp;
    d.ForgetState();
    glBindFramebuffer(GL_FRAMEBUFFER, d.sceneTarget);
    GLint x = GLint(v.viewport.x), y = GLint(v.viewport.y);
    GLsizei w = GLsizei(v.viewport.width), h = GLsizei(v.viewport.height);
    bool full = x == 0 && y == 0 && w == f.width && h == f.height;
    // A retained scene draws only inside the part to redraw; the rest keeps its pixels.
    GLint sx = x, sy = y, sx1 = x + w, sy1 = y + h;
    if (f.retained) {
        // Cuts the viewport to the part to redraw: a viewport from 0 to 800 and a part from 600 to
        // 900 leave 600 to 800.
        sx = std::max(sx, GLint(f.redraw.x));
        sy = std::max(sy, GLint(f.redraw.y));
        sx1 = std::min(sx1, GLint(f.redraw.xMax()));
        sy1 = std::min(sy1, GLint(f.redraw.yMax()));
        // Leaves before `cleared` is set, so a camera outside the part does not stop the next one,
        // or EndScene, from clearing it.
        if (sx1 <= sx || sy1 <= sy) return;
    }
    const bool scissor = !full || f.retained;
    // The viewport stays whole even when less is redrawn, or the picture would be squeezed into
    // the part. The scissor is what limits the pixels, and unlike the viewport it limits glClear
    // too.
    glViewport(x, y, w, h);
    glScissor(sx, sy, sx1 - sx, sy1 - sy);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    // glClear leaves the depth buffer alone while depth writes are off, so they are turned on
    // before the clears below.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    bool coversAll =
        full && v.clear != CameraClearFlags::Depth && v.clear != CameraClearFlags::Nothing;
    // A first camera that covers only part of the target, or does not clear colour, would leave
    // old pixels showing; the area is made black beforehand.
    if (!d.cleared && !coversAll) {
        d.ClearOutside(f);
        if (scissor) {
            // ClearOutside turned the scissor off and may have changed its box.
            glEnable(GL_SCISSOR_TEST);
            glScissor(sx, sy, sx1 - sx, sy1 - sy);
        }
    }
    d.cleared = true;
    switch (v.clear) {
        case CameraClearFlags::Skybox:
            if (f.fogMode) {  // the sky leaves what lies below the horizon to this clear
                glClearColor(f.fogColor.r, f.fogColor.g, f.fogColor.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                // Without fog the sky's grid covers the whole viewport, so it fills what the
                // meshes leave open and clearing colour would be wasted.
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Nearest first, so hidden pixels fail the depth test before shading; sorting by the far
    // edge of the bounds keeps big things like the ground at the end.
    d.sorted.assign(v.opaque.begin(), v.opaque.end());
    std::stable_sort(d.sorted.begin(), d.sorted.end(), [](const DrawItem& a, const DrawItem& b) {
        // The queue comes before distance. Within one queue, a ball 5 m away with radius 0.1
        // counts as 5.1 and a ground 2 m away with radius 50 as 52, so the ball goes first. The
        // stable sort keeps equal items in the order given.
        int qa = a.queue, qb = b.queue;
        return qa != qb ? qa < qb : a.distance + a.radius < b.distance + b.radius;
    });
    d.DrawOpaque(d.sorted);
    // After the opaque meshes, so the depth test rejects what they hide, and before blended
    // things, which need the sky behind them to mix with.
    if (v.clear == CameraClearFlags::Skybox) d.DrawSky();

    glEnable(GL_BLEND);
    // Blended things are still hidden by opaque ones, but do not write depth, so one does not cut
    // out another drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    d.DrawShadows();
    for (const BlendedRef& r : v.blendedOrder) {
        if (r.particles) {
            // The mesh before may have turned culling on, which could drop sprites by their
            // winding. DrawParticles forgets the state afterwards, so the next mesh sets its own.
            glDisable(GL_CULL_FACE);
            d.DrawParticles(*v.particles[r.index].system);
            continue;
        }
        // Set for each mesh, since particles or a mesh before it may have left another mode.
        SetBlend(v.blended[r.index].material->Blend());
        d.DrawMeshItem(v.blended[r.index]);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// ---- Post-processing -------------------------------------------------------------------------

void GlDevice::EndScene(const FrameDesc& f) {
    Impl& d = *impl_;
    d.drewFrame = true;
    if (!d.cleared) {  // no camera: a black frame
        glBindFramebuffer(GL_FRAMEBUFFER, d.sceneTarget);
        d.ClearOutside(f);
        d.cleared = true;
    }
    if (!f.post) {
        if (f.retained) {  // the kept scene into the window
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, d.kept.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    GLuint src = d.scene.color;
    // Averages the samples into a texture, which the post-processing shaders can read.
    if (d.scene.samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.resolve.fbo);
        glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        src = d.resolve.color;
    }
    if (!d.PostReady(f.bloom, f.lgg)) {  // the scene as it is, rather than nothing
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.scene.samples > 0 ? d.resolve.fbo : d.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    Vector3 tint = Vector3(f.bloomColor.r, f.bloomColor.g, f.bloomColor.b) * f.bloomIntensity;
    // Starts as the scene itself so that units without a glow level still have a valid texture
    // bound.
    GLuint glow[3] = {src, src, src};
    if (f.bloom && d.software) {
        float scale = d.QuarterBloom(f, src);
        // QuarterBloom stored the glow at half strength, so the tint is doubled to make up for it.
        tint /= scale;
        glow[0] = d.bloomMerged.color;
    } else if (f.bloom) {
        // Three levels at 1/2, 1/4 and 1/8 size, each blurred: a wide soft glow for little work.
        GLuint from = src;
        int fw = f.width, fh = f.height;
        for (int i = 0; i < 3; ++i) {
            // For 1280 x 720 the levels are 640 x 360, 320 x 180 and 160 x 90. The lower bound
            // keeps tiny windows from reaching size 0.
            int lw = std::max(f.width >> (i + 1), 1), lh = std::max(f.height >> (i + 1), 1);
            d.bloomA[i].Make(lw, lh, GL_RGBA16F, 0, false);
            d.bloomB[i].Make(lw, lh, GL_RGBA16F, 0, false);
            glBindFramebuffer(GL_FRAMEBUFFER, d.bloomA[i].fbo);
            glViewport(0, 0, lw, lh);
            // Only the first level picks out the bright parts; the others shrink what it found.
            Program& p = i == 0 ? d.bright : d.down;
            glUseProgram(p.id);
            glUniform1i(p["uSrc"], 0);
            // The texel is that of the image being read, so `fw` and `fh` trail one level behind
            // the target's size.
            glUniform2f(p["uTexel"], 1.0f / float(fw), 1.0f / float(fh));
            if (i == 0) {
                glUniform1f(p["uThreshold"], f.bloomThreshold);
                glUniform1f(p["uKnee"], f.bloomKnee);
                glUniform1f(p["uScale"], 1.0f);
            }
            glBindTexture(GL_TEXTURE_2D, from);
            d.Fullscreen();
            glUseProgram(d.blur.id);
            glUniform1i(d.blur["uSrc"], 0);
            glBindFramebuffer(GL_FRAMEBUFFER, d.bloomB[i].fbo);
            glBindTexture(GL_TEXTURE_2D, d.bloomA[i].color);
            // Blurs across into the second image, then down back into the first. Two images are
            // needed because a texture cannot be read while it is being drawn into.
            glUniform2f(d.blur["uDir"], f.bloomDiffusion / float(lw), 0.0f);
            d.Fullscreen();
            glBindFramebuffer(GL_FRAMEBUFFER, d.bloomA[i].fbo);
            glBindTexture(GL_TEXTURE_2D, d.bloomB[i].color);
            glUniform2f(d.blur["uDir"], 0.0f, f.bloomDiffusion / float(lh));
            d.Fullscreen();
            // The next level starts from this blurred one, so the blurs add up and the glow widens
            // from level to level.
            from = d.bloomA[i].color;
            glow[i] = from;
            fw = lw;
            fh = lh;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.width, f.height);
    Program& c = d.Composite(f.bloom, f.lgg);
    glUseProgram(c.id);
    glUniform1i(c["uScene"], 0);
    // Unit 0 has the scene and units 1 to 3 the glow levels. On a software renderer only the first
    // of these holds a glow, the sum of the three.
    glUniform1i(c["uBloom0"], 1);
    glUniform1i(c["uBloom1"], 2);
    glUniform1i(c["uBloom2"], 3);
    glUniform3f(c["uBloomTint"], tint.x, tint.y, tint.z);
    glUniform3f(c["uLift"], f.lift.x, f.lift.y, f.lift.z);
    glUniform3f(c["uGamma"], f.gamma.x, f.gamma.y, f.gamma.z);
    glUniform3f(c["uGain"], f.gain.x, f.gain.y, f.gain.z);
    glBindTexture(GL_TEXTURE_2D, src);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GLenum(GL_TEXTURE1 + i));
        glBindTexture(GL_TEXTURE_2D, glow[i]);
    }
    // Unit 0 is made active again because other code here, such as TextureOf, binds on whichever
    // unit is active.
    glActiveTexture(GL_TEXTURE0);
    d.Fullscreen();
}

// A software renderer's glow. The bright pass reads the scene straight into a quarter-size image
// (four bilinear taps, a 4 x 4 box) and the first level is blurred there with half steps: the
// spread of a half-size level for a quarter of its pixels. The second level blurs that image
// again, the third one at an eighth; the three are summed into one quarter-size image. All in
// 8-bit targets, which a software renderer reads far faster than float ones; the bright pass
// scales the glow by the returned factor so that a glow up to twice white fits them.
float GlDevice::Impl::QuarterBloom(const FrameDesc& f, GLuint src) {
    // For 1280 x 720 the working images are 320 x 180 and the smallest 160 x 90.
    const int qw = std::max(f.width >> 2, 1), qh = std::max(f.height >> 2, 1);
    const int ew = std::max(f.width >> 3, 1), eh = std::max(f.height >> 3, 1);
    const float scale = 0.5f;
    for (Target* q : {&bloomA[0], &bloomB[0], &bloomA[1], &bloomB[1], &bloomMerged})
        q->Make(qw, qh, GL_RGBA8, 0, false);
    bloomA[2].Make(ew, eh, GL_RGBA8, 0, false);
    bloomB[2].Make(ew, eh, GL_RGBA8, 0, false);
    // Draws one whole image from another on unit 0. The program and its uniforms must be set
    // before, and `to` must not be the image read.
    auto draw = [this](Target& to, GLuint from) {
        glBindFramebuffer(GL_FRAMEBUFFER, to.fbo);
        glViewport(0, 0, to.w, to.h);
        glBindTexture(GL_TEXTURE_2D, from);
        Fullscreen();
    };
    glUseProgram(bright.id);
    glUniform1i(bright["uSrc"], 0);
    glUniform2f(bright["uTexel"], 2.0f / float(std::max(f.width, 1)),
                2.0f / float(std::max(f.height, 1)));
    glUniform1f(bright["uThreshold"], f.bloomThreshold);
    glUniform1f(bright["uKnee"], f.bloomKnee);
    glUniform1f(bright["uScale"], scale);
    draw(bloomA[0], src);
    // Across into b, then down back into a.
    auto blurInto = [&](Target& a, Target& b, GLuint from, float step) {
        glUseProgram(blur.id);
        glUniform1i(blur["uSrc"], 0);
        // The step is in fractions of the image, so a given diffusion reaches equally many pixels
        // at any size.
        glUniform2f(blur["uDir"], step * f.bloomDiffusion / float(a.w), 0.0f);
        draw(b, from);
        glUniform2f(blur["uDir"], 0.0f, step * f.bloomDiffusion / float(a.h));
        draw(a, b.color);
    };
    // Half a step at quarter size is two scene pixels, the same as a whole step at half size.
    // Reading and ending in the same image works because the first pass writes to the other one.
    blurInto(bloomA[0], bloomB[0], bloomA[0].color, 0.5f);
    // Starts from the finished first level and leaves it as it is, since the merge below still
    // needs it.
    blurInto(bloomA[1], bloomB[1], bloomA[0].color, 1.0f);
    glUseProgram(down.id);
    glUniform1i(down["uSrc"], 0);
    glUniform2f(down["uTexel"], 1.0f / float(qw), 1.0f / float(qh));
    draw(bloomA[2], bloomA[1].color);
    blurInto(bloomA[2], bloomB[2], bloomA[2].color, 1.0f);
    glUseProgram(merge.id);
    glUniform1i(merge["uBloom0"], 0);
    glUniform1i(merge["uBloom1"], 1);
    glUniform1i(merge["uBloom2"], 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomA[1].color);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, bloomA[2].color);
    // Back to unit 0 before `draw`, which binds the first level on the active unit.
    glActiveTexture(GL_TEXTURE0);
    draw(bloomMerged, bloomA[0].color);
    return scale;
}

// ---- Overlay and read-back -------------------------------------------------------------------

void GlDevice::DrawOverlay(const std::vector<OverlayQuad>& quads, const FrameDesc& f) {
    // The GUI goes to the window over the finished picture, so it is called after EndScene and
    // stays out of the glow and grading.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.width, f.height);
    glDisable(GL_SCISSOR_TEST);
    impl_->DrawQuads(quads, f);
}

// Repaints one part of the window without drawing any camera: the kept scene is copied there and
// the GUI drawn over it. It needs the scene kept by an earlier retained frame and draws nothing
// when there is none or the part is empty.
void GlDevice::ComposePart(const std::vector<OverlayQuad>& quads, const FrameDesc& f) {
    Impl& d = *impl_;
    d.drewFrame = true;
    const GLint x0 = GLint(f.redraw.x), y0 = GLint(f.redraw.y);
    const GLint x1 = GLint(f.redraw.xMax()), y1 = GLint(f.redraw.yMax());
    if (x1 <= x0 || y1 <= y0 || !d.kept.fbo) return;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.kept.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The same box on both sides, so pixels are copied one to one without scaling.
    glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.width, f.height);
    // Quads may reach beyond the part. Outside it the old GUI is still in place, and a see-through
    // quad blended over itself would turn denser.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    d.DrawQuads(quads, f);
    glDisable(GL_SCISSOR_TEST);
}

// GUI quads into the bound target, in order, within the scissor the caller set.
void GlDevice::Impl::DrawQuads(const std::vector<OverlayQuad>& quads, const FrameDesc& f) {
    Impl& d = *this;
    if (quads.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    SetBlend(BlendMode::AlphaBlend);
    glUseProgram(d.overlay.id);
    glUniform1i(d.overlay["uTex"], 0);
    // The size that quad positions in pixels are measured against, at least 1 so that it can be
    // divided by.
    glUniform2f(d.overlay["uScreen"], float(std::max(f.width, 1)), float(std::max(f.height, 1)));
    glBindVertexArray(d.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.overlayVbo);
    // Runs of quads with the same texture go in one draw call, keeping submission order.
    size_t i = 0;
    // Textures A, A, B, A take three draw calls. The last quad is not joined to the first two, as
    // it may lie on top of B.
    while (i < quads.size()) {
        const Texture2D* tex = quads[i].texture;
        d.overlayVerts.clear();
        for (; i < quads.size() && quads[i].texture == tex; ++i) {
            const OverlayQuad& q = quads[i];
            float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.xMax(), y1 = q.rect.yMax();
            float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.xMax(), v1 = q.uv.yMax();
            const Color& c = q.color;
            OverlayVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a},
                b{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
            OverlayVertex e{x1, y1, u1, v1, c.r, c.g, c.b, c.a},
                g{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
            // Two triangles that share the diagonal from `a` to `e`.
            d.overlayVerts.insert(d.overlayVerts.end(), {a, b, e, a, e, g});
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, d.TextureOf(tex));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.overlayVerts.size() * sizeof(OverlayVertex)),
                     d.overlayVerts.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(d.overlayVerts.size()));
    }
    glDisable(GL_BLEND);
    // The remembered mesh state is not updated for what was bound here; DrawView forgets it before
    // it draws.
    glBindVertexArray(0);
}

// Copies the window as rows of RGBA from the top down, in the size of the last BeginFrame. On
// false, before any frame was finished or with an empty size, the outputs are left untouched.
bool GlDevice::ReadWindow(bool front, std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& d = *impl_;
    if (!d.drewFrame || d.width <= 0 || d.height <= 0) return false;
    width = d.width;
    height = d.height;
    std::vector<uint8_t> raw(size_t(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The front buffer holds the picture on display, the back one the picture being made.
    glReadBuffer(front ? GL_FRONT : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glReadBuffer(GL_BACK);
    rgba.resize(raw.size());
    // GL delivers the bottom row first, so the rows are turned over: with a height of 720, row 0
    // comes from raw row 719.
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
    // The window's alpha may be missing or hold anything, so the picture is made opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}
