// The immediate-mode GUI: depth order, per-component state, tint, text layout and the gui dump.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/GUI.h"
#include "render/Texture2D.h"

namespace {
// Exercises the immediate-mode GUI by giving scene objects a probe whose OnGUI runs a lambda,
// stepping a frame, and reading back what that pass left behind. Results come from two places, the
// quads in Overlay and the label records in the GUI system, and a later frame replaces both, so
// they are read before the next one. The lambdas hold references to test locals, so those must
// outlive the frames that run them. Tests of real glyphs assert that a CJK font exists, while some
// measuring tests load a font from a path that does not exist to get fixed metrics.
Rect Bounds(const std::vector<OverlayQuad>& quads) {
    // The inverted start values let the first quad set all four edges. With no quads they stay as
    // they are and the result has a negative size.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& q : quads) {
        x0 = std::min(x0, q.rect.x), y0 = std::min(y0, q.rect.y);
        x1 = std::max(x1, q.rect.xMax()), y1 = std::max(y1, q.rect.yMax());
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<std::string> LabelTexts(const GUISystem& gui) {
    std::vector<std::string> out;
    for (auto& l : gui.labels()) out.push_back(l.text);
    return out;
}

class ImmediateGuiTest : public GuiTest {
protected:
    /// One component whose OnGUI runs `fn`; one frame.
    void DrawOnce(std::function<void()> fn) {
        // Loading the scene again drops the previous probe, so a loop can call DrawOnce repeatedly
        // and find only its latest quads.
        LoadScene("S", [&] { GameObject::Create("probe")->AddComponent<OnGUIProbe>(fn); });
        Frames(1);
    }
    // Square and 2:1, so the scale modes have an aspect ratio to keep. Tests recognise a quad by
    // the address of its texture.
    Texture2D texA{2, 2}, texB{4, 2};
};

TEST_F(ImmediateGuiTest, HigherDepthDrawsFirstAndCallOrderHoldsWithinADepth) {
    LoadScene("S", [&] {
        GameObject::Create("a")->AddComponent<OnGUIProbe>([&] {
            GUI::depth = 5;
            GUI::Label(Rect(0, 0, 100, 20), "a5");
            GUI::DrawTexture(Rect(0, 0, 10, 10), &texA);
            // Depth applies to the calls that follow it, so one OnGUI can contribute to two
            // layers.
            GUI::depth = -1;
            GUI::Label(Rect(0, 0, 100, 20), "a-1");
        });
        // Sets no depth and so draws at 0, between the layers at 5 and -1.
        GameObject::Create("b")->AddComponent<OnGUIProbe>(
            [&] { GUI::Label(Rect(0, 0, 100, 20), "b0"); });
        GameObject::Create("c")->AddComponent<OnGUIProbe>([&] {
            GUI::depth = 5;
            GUI::DrawTexture(Rect(0, 0, 10, 10), &texB);
            GUI::Label(Rect(0, 0, 100, 20), "c5");
        });
    });
    Frames(1);
    // The order is 5, 5, 0, -1. The two entries at depth 5 keep the order in which their
    // components ran.
    EXPECT_EQ(LabelTexts(gui), (std::vector<std::string>{"a5", "c5", "b0", "a-1"}));
    std::vector<const Texture2D*> textures;
    // Label glyphs are quads too, so anything not showing one of the two test textures is skipped.
    for (auto& q : Overlay::Quads())
        if (q.texture == &texA || q.texture == &texB) textures.push_back(q.texture);
    EXPECT_EQ(textures, (std::vector<const Texture2D*>{&texA, &texB}))
        << "a's texture was called first at depth 5";
}

TEST_F(ImmediateGuiTest, EachComponentStartsWithWhiteTintDepthZeroAndDefaultSkin) {
    GUISkin custom;
    // These start values differ from the expected ones, so the test also fails if the second probe
    // never runs.
    Color seenColor = Color::clear();
    int seenDepth = -99;
    GUISkin* seenSkin = &custom;
    LoadScene("S", [&] {
        GameObject::Create("red")->AddComponent<OnGUIProbe>([&] {
            GUI::color = Color::red();
            GUI::depth = 3;
            GUI::skin = &custom;
            GUI::DrawTexture(Rect(0, 0, 10, 10), &texA);
        });
        GameObject::Create("next")->AddComponent<OnGUIProbe>([&] {
            seenColor = GUI::color, seenDepth = GUI::depth, seenSkin = GUI::skin;
            GUI::DrawTexture(Rect(0, 0, 10, 10), &texB);
            GUI::Label(Rect(0, 0, 200, 40), "Hi");
        });
    });
    Frames(1);
    EXPECT_EQ(seenColor, Color::white());
    EXPECT_EQ(seenDepth, 0);
    EXPECT_EQ(seenSkin, &GUISkin::Default()) << "the custom skin leaked into the next component";
    // Glyph quads of "Hi" fall under the white case as well, so a leaked tint would show in text
    // and in textures.
    for (auto& q : Overlay::Quads()) {
        Color want = q.texture == &texA ? Color::red() : Color::white();
        EXPECT_EQ(q.color, want) << "the red tint must not leak into the next component";
    }
}

TEST_F(ImmediateGuiTest, TintMultipliesTextureAndTextColours) {
    DrawOnce([&] {
        // A copy, so that changing the text colour leaves the skin itself alone.
        GUIStyle s = GUI::CurrentSkin().label;
        s.normal.textColor = Color(0.5f, 1, 1, 1);
        GUI::color = Color(1, 0, 0.5f, 0.5f);
        GUI::DrawTexture(Rect(0, 0, 10, 10), &texA);
        GUI::Label(Rect(0, 20, 200, 40), "X", s);
    });
    // Only the texture's quad is required. Without a usable font the label adds none and the loop
    // below has nothing to check.
    ASSERT_GE(Overlay::Quads().size(), 1u);
    EXPECT_EQ(Overlay::Quads()[0].color, Color(1, 0, 0.5f, 0.5f));
    // Text multiplies the style's colour by the tint, channel by channel: (0.5, 1, 1, 1) x (1, 0,
    // 0.5, 0.5) = (0.5, 0, 0.5, 0.5). The texture has no style colour and shows the tint alone.
    for (size_t i = 1; i < Overlay::Quads().size(); ++i)
        EXPECT_EQ(Overlay::Quads()[i].color, Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(ImmediateGuiTest, NullTextureDrawsNothingAndScaleModesKeepTheAspect) {
    DrawOnce([&] { GUI::DrawTexture(Rect(0, 0, 10, 10), nullptr); });
    EXPECT_TRUE(Overlay::Quads().empty());

    // Expected results for the 4 x 2 texture in a 100 x 100 box. ScaleToFit enlarges it 25 times
    // to 100 x 50 and splits the spare 50 px, hence y = 25. ScaleAndCrop enlarges it 50 times to
    // 200 x 100, of which the middle half shows, hence u from 0.25 with width 0.5.
    struct Case {
        ScaleMode mode;
        Rect rect, uv;
    } cases[] = {
        {ScaleMode::StretchToFill, {0, 0, 100, 100}, {0, 0, 1, 1}},
        {ScaleMode::ScaleToFit, {0, 25, 100, 50}, {0, 0, 1, 1}},
        {ScaleMode::ScaleAndCrop, {0, 0, 100, 100}, {0.25f, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        DrawOnce([&] { GUI::DrawTexture(Rect(0, 0, 100, 100), &texB, c.mode); });  // texB is 2:1
        ASSERT_EQ(Overlay::Quads().size(), 1u);
        EXPECT_EQ(Overlay::Quads()[0].rect, c.rect) << int(c.mode);
        EXPECT_EQ(Overlay::Quads()[0].uv, c.uv) << int(c.mode);
    }
}

TEST_F(ImmediateGuiTest, ChineseLabelHasAGlyphForEveryCharacter) {
    ASSERT_TRUE(HaveCJKFont()) << "no CJK font: scripts/setup installs fonts-wqy-microhei";
    const std::string text = "小红花队 2 : 1 向日葵队";
    DrawOnce([&] { GUI::Label(Rect(10, 10, 900, 80), text); });
    Font& font = Font::Default();
    size_t visible = 0;
    // The loop has no increment because DecodeUtf8 moves i past the bytes of each character.
    for (size_t i = 0; i < text.size();) {
        char32_t c = DecodeUtf8(text, i);
        // Spaces produce no quad and must not be counted: the text has four of them and eleven
        // visible characters.
        if (c == U' ') continue;
        ++visible;
        EXPECT_TRUE(font.HasGlyph(c)) << "U+" << std::hex << uint32_t(c);
    }
    const auto& quads = Overlay::Quads();
    ASSERT_EQ(quads.size(), visible);
    for (auto& q : quads) {
        EXPECT_GT(q.rect.width, 0);
        EXPECT_GT(q.rect.height, 0);
        ASSERT_NE(q.texture, nullptr);
        // The atlas holds ink where the quad samples it.
        const Texture2D& page = *q.texture;
        // The uv values are fractions of the atlas page, so multiplying by the page size gives
        // texels. The loops then use the quad's pixel size as the texel size, which relies on
        // glyphs being drawn at one texel per pixel.
        int x0 = int(q.uv.x * page.width()), y0 = int(q.uv.y * page.height());
        int ink = 0;
        for (int y = y0; y < y0 + int(q.rect.height); ++y)
            for (int x = x0; x < x0 + int(q.rect.width); ++x) ink += page.GetPixel(x, y).a > 0.5f;
        EXPECT_GT(ink, 0);
    }
    // Holds only while the text stays on one line, which the 900 px width is there to ensure.
    for (size_t i = 1; i < quads.size(); ++i)
        EXPECT_GT(quads[i].rect.x, quads[i - 1].rect.x) << "left to right";
}

TEST_F(ImmediateGuiTest, AlignmentPlacesTextInsideTheRectangle) {
    ASSERT_TRUE(HaveCJKFont()) << "no CJK font: scripts/setup installs fonts-wqy-microhei";
    const Rect r(100, 100, 400, 200);
    struct Case {
        TextAnchor anchor;
        int col, row;  // 0 start, 1 centre, 2 end
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::MiddleCenter, 1, 1},
        {TextAnchor::LowerRight, 2, 2},  {TextAnchor::MiddleLeft, 0, 1},
        {TextAnchor::UpperCenter, 1, 0},
    };
    const int size = 40;
    const float lineH = float(Font::Default().LineHeight(size));
    for (const Case& c : cases) {
        DrawOnce([&] {
            GUIStyle s;
            s.fontSize = size;
            s.alignment = c.anchor;
            GUI::Label(r, "HHHH", s);
        });
        // This bounds the visible glyphs, not the line box, so the checks below allow for the gaps
        // around the letters.
        Rect ink = Bounds(Overlay::Quads());
        SCOPED_TRACE(int(c.anchor));
        if (c.col == 0) {
            EXPECT_NEAR(ink.x, r.x, 4);
        }
        if (c.col == 1) {
            EXPECT_NEAR(ink.center().x, r.center().x, 2);
        }
        if (c.col == 2) {
            EXPECT_NEAR(ink.xMax(), r.xMax(), 4);
        }
        // The line box (one line height) sits at the top, the middle or the bottom.
        if (c.row == 0) {
            EXPECT_TRUE(ink.y >= r.y && ink.yMax() <= r.y + lineH);
        }
        if (c.row == 1) {
            // Capitals need not sit in the exact middle of their line box, so a quarter of a line
            // is allowed either way.
            EXPECT_NEAR(ink.center().y, r.center().y, lineH * 0.25f);
        }
        if (c.row == 2) {
            EXPECT_TRUE(ink.yMax() <= r.yMax() && ink.y >= r.yMax() - lineH);
        }
    }
}

TEST_F(ImmediateGuiTest, FontSizeIsPixelsAndZeroMeansTheSkinSize) {
    ASSERT_TRUE(HaveCJKFont()) << "no CJK font: scripts/setup installs fonts-wqy-microhei";
    float heights[2];
    const int sizes[2] = {20, 60};
    for (int i = 0; i < 2; ++i) {
        DrawOnce([&] {
            GUIStyle s;
            s.fontSize = sizes[i];
            GUI::Label(Rect(0, 0, 600, 200), "花", s);
        });
        ASSERT_EQ(Overlay::Quads().size(), 1u);
        heights[i] = Overlay::Quads()[0].rect.height;
        // At size 20 this accepts 15 to 21 px, and at 60 it accepts 45 to 63 px.
        EXPECT_NEAR(heights[i], sizes[i] * 0.9f, sizes[i] * 0.15f)
            << "a CJK ideograph fills most of the em";
    }
    EXPECT_NEAR(heights[1] / heights[0], 3.0f, 0.3f);

    // A default style has size 0, so measuring it must give the same result as a style that names
    // the skin's size outright.
    GUIStyle zero, explicitSize;
    explicitSize.fontSize = GUISkin::Default().fontSize;
    EXPECT_EQ(zero.EffectiveFontSize(), GUISkin::Default().fontSize);
    EXPECT_EQ(zero.CalcSize("Flower Cup"), explicitSize.CalcSize("Flower Cup"));
    EXPECT_EQ(zero.CalcSize("Flower Cup").y,
              float(Font::Default().LineHeight(explicitSize.fontSize)));
}

TEST_F(ImmediateGuiTest, WordWrapBreaksAtSpacesAndBetweenChineseCharacters) {
    ASSERT_TRUE(HaveCJKFont()) << "no CJK font: scripts/setup installs fonts-wqy-microhei";
    GUIStyle s;
    s.fontSize = 20;
    s.wordWrap = true;
    const float line = float(Font::Default().LineHeight(20));
    float wordW = s.CalcSize("Flower").x;
    // At wordW + 4 only "Flower" fits on the first line. At 20 * 4.5 = 90 px four ideographs of 20
    // px fit and a fifth would need 100, so eight take two lines. A count of 0 marks the case
    // whose exact number of lines depends on the font's widths.
    struct Case {
        std::string text;
        float width;
        int lines;
    } cases[] = {
        {"Flower Cup", 1000, 1},       {"Flower Cup", wordW + 4, 2},
        {"Flower\nCup", 1000, 2},      {"小红花队向日葵队", 20 * 4.5f, 2},
        {"Flowercupflowercup", 30, 0},  // one long word is cut rather than lost
    };
    for (const Case& c : cases) {
        float h = s.CalcHeight(c.text, c.width);
        if (c.lines > 0) {
            EXPECT_EQ(h, line * c.lines) << c.text << " in " << c.width;
        } else {
            EXPECT_GT(h, line * 2) << c.text;
        }
    }
}

TEST_F(ImmediateGuiTest, ButtonClicksOnPressAndReleaseInside) {
    const Rect r(100, 100, 200, 50);
    // Button's result is added on every OnGUI pass, so a click reported in more than one pass
    // would be counted more than once.
    int clicks = 0;
    LoadScene("S", [&] {
        GameObject::Create("b")->AddComponent<OnGUIProbe>([&] { clicks += GUI::Button(r, "OK"); });
    });
    MouseClick({150, 120}, {160, 130});
    EXPECT_EQ(clicks, 1);
    // Each of these has one end inside the button and the other outside.
    MouseClick({50, 50}, {160, 130});
    MouseClick({150, 120}, {500, 500});
    EXPECT_EQ(clicks, 1) << "a press or release outside does not click";
    Input::QueueTouch(3, 150, 120, TouchPhase::Began);
    Frames(1);
    Input::QueueTouch(3, 152, 121, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(clicks, 2) << "a touch clicks too";
}

TEST_F(ImmediateGuiTest, WithoutAUsableFontTextIsMeasuredAndListedButNotDrawn) {
    Font missing("/nonexistent/font.ttf");
    GUIStyle s;
    s.font = &missing;
    s.fontSize = 20;
    EXPECT_FALSE(missing.valid());
    // Two letters at 0.6 x 20 = 12 px each make the width of 24, and 1.2 x 20 makes the height of
    // 24.
    EXPECT_EQ(s.CalcSize("ab"), Vector2(24, 24)) << "fixed advance 0.6 x size, line 1.2 x size";
    EXPECT_EQ(s.CalcSize("花").x, 20.0f) << "wide characters take a full size";
    DrawOnce([&] { GUI::Label(Rect(0, 0, 100, 30), "1:05", s); });
    EXPECT_TRUE(Overlay::Quads().empty());
    // The label is recorded even though no glyph was drawn, so the dump still works on a machine
    // without fonts.
    ASSERT_EQ(gui.labels().size(), 1u);
    EXPECT_EQ(gui.labels()[0].text, "1:05");
}

// The fitted size is the largest, up to the style's own, at which the text fits the box.
TEST_F(ImmediateGuiTest, FitFontSizeShrinksOnlyWhatWouldNotFit) {
    Font missing("/nonexistent/font.ttf");  // the fallback measure: the same on every machine
    GUIStyle s;
    s.font = &missing;
    s.fontSize = 50;
    // Measures a copy of the style at the given size, which checks the fitted size through
    // CalcSize rather than by trusting FitFontSize.
    auto fits = [&](int size, const char* text, Vector2 box) {
        GUIStyle t = s;
        t.fontSize = size;
        const Vector2 m = t.CalcSize(text);
        return m.x <= box.x && m.y <= box.y;
    };
    // In the fallback measure the ideograph is as wide as its size, so the box of 25.6 x 100
    // admits 25 and not 26.
    struct Case {
        const char* text;
        Vector2 box;
    } cases[] = {
        {"花", {25.6f, 28.8f}},  // 640 x 480's mark rectangle
        {"花", {51.2f, 43.2f}},  // 1280 x 720's
        {"花", {25.6f, 100}},    // too narrow only
        {"花", {100, 29}},       // too low only
        {"0-0", {40, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.box.x << " x " << c.box.y);
        const int size = s.FitFontSize(c.text, c.box);
        EXPECT_LT(size, 50);
        EXPECT_TRUE(fits(size, c.text, c.box));
        // Failing at one size more is what proves the result is the largest, as text only grows
        // with its size.
        EXPECT_FALSE(fits(size + 1, c.text, c.box)) << "not the largest that fits: " << size;
    }
    EXPECT_EQ(s.FitFontSize("花", {100, 100}), 50) << "fits: kept, never raised";
    // Nothing fits an empty box, so the result here is the lower limit and not a size that fits.
    EXPECT_EQ(s.FitFontSize("花", {0, 0}), 1) << "never below 1";
}

TEST_F(ImmediateGuiTest, DumpListsLabelsInDrawOrderWithPixelRects) {
    LoadScene("S", [&] {
        GameObject::Create("clock")->AddComponent<OnGUIProbe>([&] {
            GUI::Label(Rect(1024, 7.2f, 153.6f, 57.6f), "1:05");
            // The box is called after the clock label but its greater depth draws it first, so it
            // leads the dump.
            GUI::depth = 10;
            GUI::Box(Rect(0, 0, 50, 50), "back");
            // Zero alpha keeps the next label out of the list, leaving two entries rather than
            // three.
            GUI::color = Color::clear();
            GUI::Label(Rect(0, 0, 50, 50), "invisible");
        });
    });
    Frames(1);
    nlohmann::json dump = gui.Dump();
    ASSERT_EQ(dump.size(), 2u) << dump.dump();
    EXPECT_EQ(dump[0]["text"], "back");
    EXPECT_EQ(dump[1]["text"], "1:05");
    // Widened to double, 7.2f is not exactly 7.2, so this equality holds only because the dump
    // rounds its numbers.
    EXPECT_EQ(dump[1]["rect"], nlohmann::json({1024, 7.2, 153.6, 57.6}));
    Frames(1);
    EXPECT_EQ(gui.Dump().size(), 2u) << "each pass replaces the list";
}
}  // namespace
