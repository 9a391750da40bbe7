// Team emblems, round badges (logos) and flags. Each catalogue team's logo and flag are painted in
// its kit colour; the emblem, trim and detail colours are this family's own recipe, chosen by the
// number of the file the team names ("logo3" shows the frog).
#include "Art.h"

namespace art {
namespace {

constexpr Color kInk = {0.13f, 0.11f, 0.16f, 1};  // cartoon outline colour

// Shorthand for outlined primitives in emblem space.
void OCircle(Canvas& cv, Vec2 c, float r, Color fill, float ow) {
    FillOutlined(
        cv, Around(c, r), [&](Vec2 p) { return SdCircle(p, c, r); }, Solid{fill}, kInk, ow);
}
void OEllipse(Canvas& cv, Vec2 c, float rx, float ry, float deg, Color fill, float ow) {
    // The larger radius makes a square box that holds the ellipse at whatever angle it is turned.
    FillOutlined(
        cv, Around(c, std::max(rx, ry)), [&](Vec2 p) { return SdEllipseRot(p, c, rx, ry, deg); },
        Solid{fill}, kInk, ow);
}
void OPolygon(Canvas& cv, const std::vector<Vec2>& pts, Color fill, float ow) {
    FillOutlined(
        cv, BoundsOf(pts), [&](Vec2 p) { return SdPolygon(p, pts); }, Solid{fill}, kInk, ow);
}
void Eye(Canvas& cv, Vec2 c, float r) {
    FillCircle(cv, c, r, kInk);
    // The highlight sits up and to the left. Its far edge is about 0.5r + 0.35r = 0.85r from the
    // centre, so it stays inside the ink disc.
    FillCircle(cv, c + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.35f, Hex(0xFFFFFF));
}
void Smile(Canvas& cv, Vec2 c, float r, float w) {
    std::vector<Vec2> pts;
    // Thirteen points from 30 to 150 degrees, even on both sides of 90. c is the centre of the
    // circle the arc is cut from, so the mouth itself lies r away from it.
    for (int i = 0; i <= 12; ++i) pts.push_back(Polar(c, r, 30 + i * 10.0f));
    StrokePolyline(cv, pts, w, Solid{kInk});
}

void Flower(Canvas& cv, Vec2 c, float r) {
    // Sizes here and in the other emblems are fractions of r, so the same drawing works in the
    // large badge and on the small flag. Later shapes cover earlier ones, which makes the drawing
    // order part of the picture.
    float ow = r * 0.05f;
    // Two leaves and a stem under the bloom.
    StrokePolyline(cv, {c + Vec2{0, r * 0.2f}, c + Vec2{0, r * 0.95f}}, r * 0.12f + 2 * ow,
                   Solid{kInk});
    // The same line again, narrower by ow on each side, leaves the ink below showing as an
    // outline. At r = 62 that is 7.4 px of green over 13.6 px of ink.
    StrokePolyline(cv, {c + Vec2{0, r * 0.2f}, c + Vec2{0, r * 0.95f}}, r * 0.12f,
                   Solid{Hex(0x43A047)});
    for (float s : {-1.0f, 1.0f}) {
        Vec2 base = c + Vec2{0, r * 0.75f}, tip = c + Vec2{s * r * 0.62f, r * 0.5f};
        FillOutlined(
            cv, Around(c, r), [&](Vec2 p) { return SdLeaf(p, base, tip, r * 0.3f); },
            Solid{Hex(0x66BB6A)}, kInk, ow);
    }
    // Raised by 0.12r to leave room for the stem. Drawn after the stem and leaves, so the bloom
    // hides the stem's upper end.
    Vec2 bloom = c + Vec2{0, -r * 0.12f};
    float pr = r * 0.66f;
    FillOutlined(
        cv, Around(bloom, pr), [&](Vec2 p) { return SdFlower(p, bloom, pr, 5, pr * 0.68f); },
        Radial{bloom, pr, {{0, Hex(0xFF8A80)}, {0.5f, Hex(0xF44336)}, {1, Hex(0xC62828)}}}, kInk,
        ow);
    OCircle(cv, bloom, pr * 0.28f, Hex(0xFFD54F), ow);
    FillCircle(cv, bloom + Vec2{-pr * 0.08f, -pr * 0.08f}, pr * 0.1f, Hex(0xFFF3B0));
}

void Sunflower(Canvas& cv, Vec2 c, float r) {
    float ow = r * 0.04f;
    FillOutlined(
        cv, Around(c, r), [&](Vec2 p) { return SdFlower(p, c, r * 0.95f, 16, r * 0.26f); },
        Solid{Hex(0xFFB300)}, kInk, ow);
    // A lighter layer without ink. Sixteen petals are 22.5 degrees apart, and 11.25 is half that
    // step. It must come before the dark centre disc, which covers the middle of both layers.
    Fill(
        cv, Around(c, r),
        [&](Vec2 p) { return SdFlower(p, c, r * 0.78f, 16, r * 0.22f, -90 + 11.25f); },
        Solid{Hex(0xFFD54F)});
    OCircle(cv, c, r * 0.38f, Hex(0x5D3A1A), ow);
    // Rings of 6, 12 and 18 seeds at 0.1r, 0.2r and 0.3r, each ring turned 15 degrees more than
    // the last. The outermost seeds reach 0.335r and so stay on the 0.38r disc.
    for (int ring = 1; ring <= 3; ++ring)
        for (int k = 0; k < ring * 6; ++k)
            FillCircle(cv, Polar(c, r * 0.1f * ring, k * 360.0f / (ring * 6) + ring * 15),
                       r * 0.035f, Hex(0x8D6E63));
}

void Star(Canvas& cv, Vec2 c, float r) {
    // The shape and its box both come from these points, so the downward shift of 0.06r moves them
    // together, while the gradient stays tied to c.
    auto pts = StarPoints(c + Vec2{0, r * 0.06f}, r * 0.95f, r * 0.42f, 5);
    FillOutlined(
        cv, BoundsOf(pts), [&](Vec2 p) { return SdPolygon(p, pts) + r * 0.0f; },
        Linear{{c.x, c.y - r}, {c.x, c.y + r}, {{0, Hex(0xFFF59D)}, {1, Hex(0xFFB300)}}}, kInk,
        r * 0.06f);
    Eye(cv, c + Vec2{-r * 0.16f, 0}, r * 0.07f);
    Eye(cv, c + Vec2{r * 0.16f, 0}, r * 0.07f);
    Smile(cv, c + Vec2{0, r * 0.06f}, r * 0.14f, r * 0.04f);
    // These sparkles sit about 1.1r from c, outside the nominal radius, so a caller must leave
    // some spare room. In Logo the farthest one reaches 68 + 8.7 = 76.7 px, just inside the 80 px
    // inner disc.
    for (Vec2 o : {Vec2{-0.8f, -0.75f}, Vec2{0.82f, -0.7f}})
        FillPolygon(cv, StarPoints(c + o * r, r * 0.14f, r * 0.05f, 4, 0), Hex(0xFFFFFF));
}

void Frog(Canvas& cv, Vec2 c, float r) {
    float ow = r * 0.05f;
    Color g = Hex(0x66BB6A), dark = Hex(0x2E7D32);
    // The eye bumps come before the head so that the head covers their lower parts; the whites and
    // pupils go on last.
    OCircle(cv, c + Vec2{-r * 0.42f, -r * 0.42f}, r * 0.3f, g, ow);
    OCircle(cv, c + Vec2{r * 0.42f, -r * 0.42f}, r * 0.3f, g, ow);
    OEllipse(cv, c + Vec2{0, r * 0.12f}, r * 0.86f, r * 0.62f, 0, g, ow);
    for (float s : {-1.0f, 1.0f}) {
        FillCircle(cv, c + Vec2{s * r * 0.42f, -r * 0.42f}, r * 0.2f, Hex(0xFFFFFF));
        Eye(cv, c + Vec2{s * r * 0.40f, -r * 0.40f}, r * 0.11f);
        FillEllipse(cv, c + Vec2{s * r * 0.55f, r * 0.28f}, r * 0.13f, r * 0.08f, 0,
                    Hex(0xFF8A80, 0.8f));
    }
    std::vector<Vec2> mouth;
    // Runs from 35 to 145.4 degrees, close to even around 90, on a circle centred 0.12r above c.
    for (int i = 0; i <= 16; ++i)
        mouth.push_back(Polar(c + Vec2{0, -r * 0.12f}, r * 0.5f, 35 + i * 6.9f));
    StrokePolyline(cv, mouth, r * 0.06f, Solid{dark});
    FillCircle(cv, c + Vec2{-r * 0.08f, 0}, r * 0.03f, dark);
    FillCircle(cv, c + Vec2{r * 0.08f, 0}, r * 0.03f, dark);
}

void Butterfly(Canvas& cv, Vec2 c, float r) {
    float ow = r * 0.05f;
    Color up = Hex(0xAB47BC), low = Hex(0xF48FB1);
    // s mirrors each part across the vertical axis. Tilts are multiplied by s as well, otherwise
    // both wings would lean the same way.
    for (float s : {-1.0f, 1.0f}) {
        OEllipse(cv, c + Vec2{s * r * 0.45f, -r * 0.28f}, r * 0.48f, r * 0.36f, s * -30, up, ow);
        OEllipse(cv, c + Vec2{s * r * 0.36f, r * 0.38f}, r * 0.32f, r * 0.26f, s * 30, low, ow);
        FillCircle(cv, c + Vec2{s * r * 0.52f, -r * 0.32f}, r * 0.14f, Hex(0xFFF59D));
        FillCircle(cv, c + Vec2{s * r * 0.36f, r * 0.40f}, r * 0.09f, Hex(0xFFFFFF));
        StrokePolyline(cv,
                       {c + Vec2{s * r * 0.03f, -r * 0.45f}, c + Vec2{s * r * 0.25f, -r * 0.88f}},
                       r * 0.04f, Solid{kInk});
        FillCircle(cv, c + Vec2{s * r * 0.25f, -r * 0.88f}, r * 0.06f, kInk);
    }
    // Last, so that the body covers the line where the left and right wings meet.
    OEllipse(cv, c + Vec2{0, r * 0.05f}, r * 0.09f, r * 0.55f, 0, Hex(0x4A2C5E), ow * 0.6f);
}

void Tiger(Canvas& cv, Vec2 c, float r) {
    float ow = r * 0.05f;
    Color o = Hex(0xFB8C00);
    for (float s : {-1.0f, 1.0f}) {
        OCircle(cv, c + Vec2{s * r * 0.6f, -r * 0.6f}, r * 0.24f, o, ow);
        FillCircle(cv, c + Vec2{s * r * 0.6f, -r * 0.6f}, r * 0.12f, Hex(0xFFE0B2));
    }
    OEllipse(cv, c, r * 0.85f, r * 0.75f, 0, o, ow);
    // Stripes on the forehead and cheeks.
    for (float s : {-1.0f, 1.0f}) {
        for (int k = 0; k < 2; ++k) {
            // Two stripes a side, starting at -0.05r and 0.17r. The tip offset uses -s, so the
            // stripes point inwards on both cheeks.
            Vec2 a = c + Vec2{s * r * 0.86f, -r * 0.05f + k * r * 0.22f};
            FillPolygon(cv, {a, a + Vec2{-s * r * 0.28f, r * 0.05f}, a + Vec2{0, r * 0.1f}}, kInk);
        }
    }
    // The middle stripe is longer, ending at -0.38r against -0.48r for the outer two. Comparing a
    // float with 0 is exact here because the list holds the literal 0.0f.
    for (float x : {-0.18f, 0.0f, 0.18f})
        FillPolygon(
            cv,
            {c + Vec2{x * r - r * 0.05f, -r * 0.74f}, c + Vec2{x * r + r * 0.05f, -r * 0.74f},
             c + Vec2{x * r, -r * (x == 0 ? 0.38f : 0.48f)}},
            kInk);
    OEllipse(cv, c + Vec2{0, r * 0.3f}, r * 0.42f, r * 0.3f, 0, Hex(0xFFFFFF), ow * 0.6f);
    for (float s : {-1.0f, 1.0f}) {
        FillEllipse(cv, c + Vec2{s * r * 0.32f, -r * 0.12f}, r * 0.13f, r * 0.15f, 0,
                    Hex(0xFFFFFF));
        Eye(cv, c + Vec2{s * r * 0.3f, -r * 0.1f}, r * 0.09f);
    }
    FillPolygon(
        cv, {c + Vec2{-r * 0.1f, r * 0.12f}, c + Vec2{r * 0.1f, r * 0.12f}, c + Vec2{0, r * 0.24f}},
        Hex(0xE91E63), 2);
    // Two small arcs side by side make the muzzle. Each ends about 0.012r from the middle line,
    // and the stroke's half width of 0.0175r closes the gap between them.
    Smile(cv, c + Vec2{-r * 0.09f, r * 0.22f}, r * 0.09f, r * 0.035f);
    Smile(cv, c + Vec2{r * 0.09f, r * 0.22f}, r * 0.09f, r * 0.035f);
}

void Whale(Canvas& cv, Vec2 c, float r) {
    float ow = r * 0.05f;
    Color b = Hex(0x29B6F6);
    // Spout.
    for (int k = -1; k <= 1; ++k) {
        // Three leaves share one base and fan out, with tips at x -0.37r, -0.15r and 0.07r; abs(k)
        // lowers the outer two by 0.1r. The base lies at the top edge of the body, which is
        // painted over it later.
        Vec2 tip = c + Vec2{-r * 0.15f + k * r * 0.22f, -r * 0.9f + std::abs(k) * r * 0.1f};
        FillOutlined(
            cv, Around(c, r),
            [&](Vec2 p) {
                return SdLeaf(p, c + Vec2{-r * 0.15f, -r * 0.35f}, tip, r * 0.16f);
            },
            Solid{Hex(0xB3E5FC)}, kInk, ow * 0.7f);
    }
    // Tail fluke.
    Vec2 t = c + Vec2{r * 0.72f, -r * 0.28f};
    // The lobes are drawn before the body, whose tail end then covers their roots.
    OEllipse(cv, t + Vec2{r * 0.06f, -r * 0.14f}, r * 0.2f, r * 0.1f, -60, b, ow);
    OEllipse(cv, t + Vec2{r * 0.2f, r * 0.02f}, r * 0.2f, r * 0.1f, 10, b, ow);
    // Body.
    FillOutlined(
        cv, Around(c, r),
        [&](Vec2 p) {
            // Body and tail are merged into one distance before painting, so the ink runs round
            // the joined outline and no line crosses the joint; 0.12r sets how softly they blend.
            float body = SdEllipse(p, c + Vec2{-r * 0.1f, r * 0.15f}, r * 0.78f, r * 0.5f);
            float tail = SdSegment(p, c + Vec2{r * 0.3f, r * 0.2f}, t, r * 0.12f);
            return SmoothUnion(body, tail, r * 0.12f);
        },
        Solid{b}, kInk, ow);
    Fill(
        cv, Around(c, r),
        [&](Vec2 p) {
            // The second term is negative below c.y + 0.3r, so only the lower part of the ellipse
            // is kept as the belly. With c.y = 124 and r = 62 the cut is at y = 142.6.
            return Intersect(SdEllipse(p, c + Vec2{-r * 0.12f, r * 0.2f}, r * 0.7f, r * 0.42f),
                             -(p.y - (c.y + r * 0.3f)));
        },
        Solid{Hex(0xE1F5FE)});
    Eye(cv, c + Vec2{-r * 0.45f, r * 0.06f}, r * 0.08f);
    FillEllipse(cv, c + Vec2{-r * 0.3f, r * 0.24f}, r * 0.1f, r * 0.05f, 0, Hex(0xFF8A80, 0.8f));
    Smile(cv, c + Vec2{-r * 0.62f, r * 0.1f}, r * 0.12f, r * 0.035f);
}

void Rabbit(Canvas& cv, Vec2 c, float r) {
    float ow = r * 0.05f;
    for (float s : {-1.0f, 1.0f}) {
        // The ears end near -0.06r while the head starts at -0.27r, so the head drawn next hides
        // their lower ends.
        OEllipse(cv, c + Vec2{s * r * 0.28f, -r * 0.5f}, r * 0.16f, r * 0.44f, s * 12,
                 Hex(0xFFFFFF), ow);
        FillEllipse(cv, c + Vec2{s * r * 0.28f, -r * 0.48f}, r * 0.08f, r * 0.32f, s * 12,
                    Hex(0xF8BBD0));
    }
    OEllipse(cv, c + Vec2{0, r * 0.25f}, r * 0.62f, r * 0.52f, 0, Hex(0xFFFFFF), ow);
    for (float s : {-1.0f, 1.0f}) {
        Eye(cv, c + Vec2{s * r * 0.24f, r * 0.14f}, r * 0.08f);
        FillEllipse(cv, c + Vec2{s * r * 0.38f, r * 0.36f}, r * 0.1f, r * 0.06f, 0,
                    Hex(0xF48FB1, 0.9f));
        // Stepping by 2 skips 0 and gives two whiskers a side, which start together at 0.36r and
        // end at 0.30r and 0.42r.
        for (int k = -1; k <= 1; k += 2)
            Line(cv, c + Vec2{s * r * 0.14f, r * 0.36f},
                 c + Vec2{s * r * 0.5f, r * (0.36f + k * 0.06f)}, r * 0.02f, Hex(0x9E9E9E));
    }
    FillEllipse(cv, c + Vec2{0, r * 0.32f}, r * 0.06f, r * 0.045f, 0, Hex(0xEC407A));
    Smile(cv, c + Vec2{-r * 0.05f, r * 0.36f}, r * 0.05f, r * 0.025f);
    Smile(cv, c + Vec2{r * 0.05f, r * 0.36f}, r * 0.05f, r * 0.025f);
}

void Panda(Canvas& cv, Vec2 c, float r) {
    float ow = r * 0.05f;
    for (float s : {-1.0f, 1.0f})
        OCircle(cv, c + Vec2{s * r * 0.58f, -r * 0.55f}, r * 0.24f, Hex(0x263238), ow);
    OEllipse(cv, c + Vec2{0, r * 0.05f}, r * 0.82f, r * 0.72f, 0, Hex(0xFFFFFF), ow);
    for (float s : {-1.0f, 1.0f}) {
        FillEllipse(cv, c + Vec2{s * r * 0.3f, -r * 0.04f}, r * 0.17f, r * 0.23f, s * -35,
                    Hex(0x263238));
        FillCircle(cv, c + Vec2{s * r * 0.28f, -r * 0.06f}, r * 0.08f, Hex(0xFFFFFF));
        // The pupil is set 0.01r closer to the middle than the white and a little lower, so both
        // eyes look slightly inwards.
        FillCircle(cv, c + Vec2{s * r * 0.27f, -r * 0.05f}, r * 0.045f, kInk);
        FillEllipse(cv, c + Vec2{s * r * 0.52f, r * 0.26f}, r * 0.1f, r * 0.06f, 0, Hex(0xF8BBD0));
    }
    FillEllipse(cv, c + Vec2{0, r * 0.2f}, r * 0.1f, r * 0.07f, 0, Hex(0x263238));
    Smile(cv, c + Vec2{-r * 0.07f, r * 0.26f}, r * 0.07f, r * 0.03f);
    Smile(cv, c + Vec2{r * 0.07f, r * 0.26f}, r * 0.07f, r * 0.03f);
    // A bamboo leaf for the accent colour.
    FillOutlined(
        cv, Around(c, r),
        [&](Vec2 p) {
            return SdLeaf(p, c + Vec2{r * 0.45f, r * 0.7f}, c + Vec2{r * 0.95f, r * 0.35f},
                          r * 0.2f);
        },
        Solid{Hex(0x66BB6A)}, kInk, ow * 0.7f);
}

void Owl(Canvas& cv, Vec2 c, float r) {
    float ow = r * 0.05f;
    Color b = Hex(0x8D6E63);
    FillOutlined(
        cv, Around(c, r),
        [&](Vec2 p) {
            // The body and both ear tufts form one field, so a single outline runs round the whole
            // silhouette.
            float body = SdEllipse(p, c + Vec2{0, r * 0.1f}, r * 0.66f, r * 0.8f);
            float ears = Union(
                SdPolygon(p, {c + Vec2{-r * 0.62f, -r * 0.25f}, c + Vec2{-r * 0.58f, -r * 0.92f},
                              c + Vec2{-r * 0.15f, -r * 0.55f}}),
                SdPolygon(p, {c + Vec2{r * 0.62f, -r * 0.25f}, c + Vec2{r * 0.58f, -r * 0.92f},
                              c + Vec2{r * 0.15f, -r * 0.55f}}));
            return SmoothUnion(body, ears, r * 0.06f);
        },
        Solid{b}, kInk, ow);
    Fill(
        cv, Around(c, r),
        [&](Vec2 p) {
            return SdEllipse(p, c + Vec2{0, r * 0.42f}, r * 0.42f, r * 0.42f);
        },
        Solid{Hex(0xFFE0B2)});
    for (int k = 0; k < 3; ++k)
        for (int j = -1; j <= 1; ++j) {
            // Three rows of three feather marks, with the middle row shifted by 0.1r. Taking off
            // 0.05r shares the stagger evenly: rows 0 and 2 start at -0.25r and row 1 ends at
            // 0.25r.
            Vec2 m =
                c + Vec2{j * r * 0.2f + (k % 2) * r * 0.1f - r * 0.05f, r * (0.28f + k * 0.15f)};
            std::vector<Vec2> v;
            for (int i = 0; i <= 8; ++i) v.push_back(Polar(m, r * 0.07f, 20 + i * 17.5f));
            StrokePolyline(cv, v, r * 0.025f, Solid{Hex(0xA1887F)});
        }
    for (float s : {-1.0f, 1.0f}) {
        OCircle(cv, c + Vec2{s * r * 0.3f, -r * 0.2f}, r * 0.26f, Hex(0xFFB300), ow * 0.7f);
        FillCircle(cv, c + Vec2{s * r * 0.3f, -r * 0.2f}, r * 0.19f, Hex(0xFFFFFF));
        Eye(cv, c + Vec2{s * r * 0.28f, -r * 0.18f}, r * 0.11f);
    }
    // Drawn after the eyes, because the beak overlaps the inner edges of both eye discs.
    OPolygon(
        cv,
        {c + Vec2{-r * 0.09f, -r * 0.02f}, c + Vec2{r * 0.09f, -r * 0.02f}, c + Vec2{0, r * 0.18f}},
        Hex(0xFF8F00), ow * 0.6f);
}

}  // namespace

// The number is also the row in kBadges, so the case order and the table order must agree. Any
// number without a case, 9 included, shows the owl; a new emblem needs both a row and a case, or
// it would appear as an owl.
void DrawEmblem(Canvas& cv, int team, Vec2 c, float r) {
    switch (team) {
        case 0:
            Flower(cv, c, r);
            break;
        case 1:
            Sunflower(cv, c, r);
            break;
        case 2:
            Star(cv, c, r);
            break;
        case 3:
            Frog(cv, c, r);
            break;
        case 4:
            Butterfly(cv, c, r);
            break;
        case 5:
            Tiger(cv, c, r);
            break;
        case 6:
            Whale(cv, c, r);
            break;
        case 7:
            Rabbit(cv, c, r);
            break;
        case 8:
            Panda(cv, c, r);
            break;
        default:
            Owl(cv, c, r);
            break;
    }
}

namespace {

// Emblem drawn by DrawEmblem, trim and detail colours, by file number.
struct BadgeStyle {
    const char* emblem;  ///< what the badge shows
    uint32_t trim;       ///< 0xRRGGBB
    uint32_t accent;     ///< 0xRRGGBB
};
// Indexed by the file number after wrapping. Logo takes only the accent from a row, while Flag
// takes the trim and the accent.
constexpr BadgeStyle kBadges[] = {
    {"a little red flower", 0xFFFFFF, 0xFFD54F},
    {"a sunflower", 0x6D4C41, 0x43A047},
    {"a five-pointed star", 0xFFFFFF, 0xFFD54F},
    {"a frog face", 0xFFFFFF, 0xC6E85A},
    {"a butterfly", 0xFFFFFF, 0xF48FB1},
    {"a tiger face", 0x212121, 0xFFFFFF},
    {"a whale", 0xFFFFFF, 0x0D47A1},
    {"a rabbit face", 0xFFFFFF, 0xFFF59D},
    {"a panda face", 0xFFFFFF, 0x66BB6A},
    {"an owl", 0xFFE0B2, 0xFFB300},
};
// Follows the table by itself and is the modulus AddTeams wraps file numbers with; the switch in
// DrawEmblem does not follow it.
constexpr int kBadgeCount = int(sizeof(kBadges) / sizeof(kBadges[0]));

// A round badge: white rim, a ring in the team colour with little stars, a pale inner disc
// and the emblem; a soft shadow below. The corners stay fully transparent.
Canvas Logo(int team, uint32_t kit) {
    // team indexes the table without a check, so it must be within 0 to kBadgeCount - 1. AddTeams
    // sees to that before calling.
    Color primary = Hex(kit), accent = Hex(kBadges[team].accent);
    const int S = 256;
    // Four pixels above the middle: the 116 px disc leaves 8 px free above and 16 px below, where
    // the shadow falls.
    Vec2 c{128, 124};
    Canvas badge(S, S);
    FillCircle(badge, c, 116, Hex(0xFFFFFF));
    // Stopping at 108 leaves 8 px of the white disc showing as the rim.
    FillCircle(
        badge, c, 108,
        Radial{c + Vec2{-30, -40}, 160, {{0, Shade(primary, 0.25f)}, {1, Shade(primary, -0.2f)}}});
    FillRing(badge, c, 84, 3, Hex(0xFFFFFF, 0.9f));
    // Twelve stars, 30 degrees apart, each turned by its own position angle. They cover radii 89
    // to 103, between the thin ring at 84 and the rim at 108. Every third one, starting at -90
    // degrees, takes the accent colour.
    for (int k = 0; k < 12; ++k) {
        Vec2 p = Polar(c, 96, -90 + k * 30.0f);
        FillPolygon(badge, StarPoints(p, 7, 3, 5, -90 + k * 30.0f),
                    k % 3 == 0 ? accent : Hex(0xFFFFFF, 0.9f));
    }
    FillCircle(badge, c, 80,
               Radial{c + Vec2{-20, -30},
                      120,
                      {{0, Hex(0xFFFFFF)}, {1, Mix(Hex(0xFFFFFF), primary, 0.25f)}}});
    DrawEmblem(badge, team, c, 62);
    // Gloss on the upper half of the rim.
    Fill(
        badge, Around(c, 116),
        [&](Vec2 p) { return Intersect(SdRing(p, c, 112, 3), p.y - (c.y - 40)); },
        Solid{Hex(0xFFFFFF, 0.35f)});
    // The shadow is made from the finished badge and needs its own canvas, so that it can be laid
    // down first with the badge on top.
    Canvas out(S, S);
    out.Composite(ShadowOf(badge, Hex(0x000000, 0.35f), 4, 0, 4), 0, 0);
    out.Composite(badge, 0, 0);
    // Keep a clean transparent frame whatever the shadow did.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (Length(Vec2{x + 0.5f, y + 0.5f} - c) > 126) out.At(x, y) = {0, 0, 0, 0};
    // The corner pixels lie at least 177 px from c, past the 126 px limit, so their alpha is 0 as
    // Expect::ClearCorners in AddTeams requires.
    return out;
}

// Flags: three layouts in turn (bands, diagonal, cross-stripe) with the emblem in a disc at the
// hoist, and a light cloth wave.
Canvas Flag(int team, uint32_t kit) {
    // As in Logo, team must already be a valid row of kBadges.
    Color primary = Hex(kit), secondary = Hex(kBadges[team].trim),
          accent = Hex(kBadges[team].accent);
    const int W = 256, H = 128;
    Canvas cv(W, H, primary);
    // Numbers 0, 3, 6 and 9 get bands, 1, 4 and 7 the diagonal, and 2, 5 and 8 the cross. In each
    // fill a negative value means inside, so fabs(d) - w paints a stripe 2w wide.
    switch (team % 3) {
        case 0:
            Fill(
                cv, {0, 0, float(W), float(H)},
                [&](Vec2 p) { return std::fabs(p.y - H * 0.5f) - H * 0.17f; }, Solid{secondary});
            Fill(
                cv, {0, 0, float(W), float(H)},
                [&](Vec2 p) { return std::fabs(p.y - H * 0.5f) - H * 0.06f; }, Solid{accent});
            break;
        case 1:
            // Darkens the hoist side of a slanted edge that runs from x = 140.8 at the bottom to
            // the top right corner (140.8 + 128 * 0.9 = 256).
            Fill(
                cv, {0, 0, float(W), float(H)},
                [&](Vec2 p) { return (p.x - W * 0.55f) + (p.y - H) * 0.9f; },
                Solid{Shade(primary, -0.18f)});
            // Dividing by 1.35, about the length of the gradient (1, 0.9), turns the value into
            // pixels, so the stripe is 18 px wide measured across it.
            Fill(
                cv, {0, 0, float(W), float(H)},
                [&](Vec2 p) { return std::fabs((p.x - W * 0.55f) + (p.y - H) * 0.9f) / 1.35f - 9; },
                Solid{secondary});
            break;
        default:
            Fill(
                cv, {0, 0, float(W), float(H)},
                [&](Vec2 p) { return std::fabs(p.x - W * 0.3f) - 18; }, Solid{secondary});
            Fill(
                cv, {0, 0, float(W), float(H)},
                [&](Vec2 p) { return std::fabs(p.y - H * 0.5f) - 12; }, Solid{secondary});
            Fill(
                cv, {0, 0, float(W), float(H)},
                [&](Vec2 p) { return std::fabs(p.y - H * 0.5f) - 4; }, Solid{accent});
            break;
    }
    // At (76.8, 64), the same 0.3 W the upright of the cross uses, so the disc sits on the
    // crossing. Painted after the layout so the stripes pass behind it.
    Vec2 c{W * 0.3f, H * 0.5f};
    FillCircle(cv, c, 46, Hex(0xFFFFFF));
    FillRing(cv, c, 42, 3, accent);
    DrawEmblem(cv, team, c, 34);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // One and a half waves across the width; y adds up to 1.27 radians of phase from top
            // to bottom, which slants the folds. The shading runs over the emblem too, so it has
            // to come last.
            float wave = std::sin(x / float(W) * 2 * kPi * 1.5f + y * 0.01f);
            Color& p = cv.At(x, y);
            p = Shade(p, wave * 0.09f);
            // A flag fills its whole rectangle, so every pixel ends fully opaque.
            p.a = 1;
        }
    return cv;
}

std::vector<CatalogueTeam>& Teams() {
    // The one list shared by SetCatalogueTeams and AddTeams. It starts empty and has no lock.
    static std::vector<CatalogueTeam> teams;
    return teams;
}

/// The number at the end of a resource path ("Textures/Logos/logo3" -> 3), or -1.
int FileNumber(const std::string& path) {
    // Walks back over the trailing digits. "logo07" gives 7; "logo", "logo3.png" and "logo1234"
    // give -1. The limit of three digits also keeps stoi within range.
    size_t i = path.size();
    while (i > 0 && path[i - 1] >= '0' && path[i - 1] <= '9') --i;
    if (i == path.size() || path.size() - i > 3) return -1;
    return std::stoi(path.substr(i));
}
}  // namespace

void SetCatalogueTeams(std::vector<CatalogueTeam> teams) {
    // Replaces the whole list. AddTeams reads it when called, so this has to happen first or no
    // logos and flags are added.
    Teams() = std::move(teams);
}

void AddTeams(std::vector<Asset>& out) {
    for (const CatalogueTeam& team : Teams()) {
        // The two numbers are independent, so a team's logo and flag may show different emblems.
        const int logo = FileNumber(team.logo), flag = FileNumber(team.flag);
        // Copied out because the painters run later, when the loop variable is gone; the lambdas
        // capture plain values.
        const uint32_t kit = team.kit;
        // A file number past the recipes still gets a badge: the emblems repeat.
        out.push_back({team.logo, 256, 256, Expect::ClearCorners,
                       [logo, kit] { return Logo(std::max(logo, 0) % kBadgeCount, kit); }});
        // A path without a usable number becomes 0, the red flower; number 12 wraps to 2, the
        // star.
        out.push_back({team.flag, 256, 128, Expect::Varied,
                       [flag, kit] { return Flag(std::max(flag, 0) % kBadgeCount, kit); }});
    }
}

}  // namespace art
