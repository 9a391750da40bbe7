// What a button draws: layer 10, the rectangles shrunk towards the pivot, the label's place and
// size, the darkened look of an inactive button, and which skin carries the text size.
#include "GUI/MainMenuControl.h"
#include "MenusFixture.h"
#include "gui/GUI.h"
#include "render/Texture2D.h"

namespace {

/// Draws one texture at a fixed layer, to show where the button's layer falls.
struct LayerProbe : Component {
    int layer;
    const Texture2D* texture;
    LayerProbe(int l, const Texture2D* t) : layer(l), texture(t) {}
    void OnGUI() override {
        GUI::depth = layer;
        GUI::DrawTexture(Rect(0, 0, 1, 1), texture);
    }
};

void ExpectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

class ButtonDrawingTest : public MenusTest {
protected:
    /// One button at the screen centre, 256 x 72 px at rest, drawn at OverallSize `size`.
    ButtonNew* Draw(float size, std::function<void(ButtonNew&)> setup) {
        LoadScene("Draw", [&] {
            button = MenuWithButton("Menu", {0.5f, 0.5f}, {0.2f, 0.1f})->Buttons[0];
            button->Skin = &skin;
            button->OverallSize = size;  // at rest in Normal, so it stays
            setup(*button);
        });
        Frames(1);
        return button;
    }
    /// The quads drawn with `texture`, in draw order.
    std::vector<OverlayQuad> QuadsOf(const Texture2D* texture) const {
        std::vector<OverlayQuad> out;
        for (const OverlayQuad& q : Overlay::Quads())
            if (q.texture == texture) out.push_back(q);
        return out;
    }
    Texture2D back{2, 2}, image{2, 2}, image2{2, 2}, above{1, 1}, below{1, 1};
    GUISkin skin;
    ButtonNew* button = nullptr;
};

TEST_F(ButtonDrawingTest, DrawsAtLayerTenShrunkTowardsItsPivot) {
    Draw(0.85f, [&](ButtonNew& b) {
        GameObject::Create("Under")->AddComponent<LayerProbe>(11, &below);
        GameObject::Create("Over")->AddComponent<LayerProbe>(9, &above);
        b.Origin = {0.25f, 1.0f};
        b.Backs = {&back};
        b.Image = &image;
        b.ImageSize = {0.5f, 2.0f};
        b.Text = "Go";
    });
    std::vector<const Texture2D*> order;
    for (const OverlayQuad& q : Overlay::Quads())
        if (q.texture == &back || q.texture == &image || q.texture == &above || q.texture == &below)
            order.push_back(q.texture);
    EXPECT_EQ(order, (std::vector<const Texture2D*>{&below, &back, &image, &above}));

    const float w = 0.85f * 256, h = 0.85f * 72;
    const Rect backRect(640 - w * 0.25f, 360 - h, w, h);
    const Rect imageRect(640 - w * 0.25f * 0.5f, 360 - h * 2.0f, w * 0.5f, h * 2.0f);
    ASSERT_EQ(QuadsOf(&back).size(), 1u);
    ExpectNear(QuadsOf(&back)[0].rect, backRect);
    ExpectNear(QuadsOf(&image)[0].rect, imageRect);
    ASSERT_EQ(gui.labels().size(), 1u);
    // Over an image the label takes the image's corner and the button's size.
    ExpectNear(gui.labels()[0].rect, Rect(imageRect.x, imageRect.y, w, h));
}

TEST_F(ButtonDrawingTest, DrawsOnlyWhatIsSetAndAnInactiveButtonDarkened) {
    struct Case {
        const char* name;
        bool backs, images, text, inActive;
    };
    for (Case c :
         {Case{"everything", true, true, true, false}, Case{"no back", false, true, true, false},
          Case{"empty text", true, false, false, false},
          Case{"inactive", true, true, true, true}}) {
        SCOPED_TRACE(c.name);
        Draw(1.0f, [&](ButtonNew& b) {
            b.Backs = {c.backs ? &back : nullptr};
            if (c.images) {
                b.Image = &image;
                b.Image2 = &image2;
            }
            b.Text = c.text ? "Go" : "";
            b.InActive = c.inActive;
        });
        EXPECT_EQ(QuadsOf(&back).size(), c.backs ? 1u : 0u);
        EXPECT_EQ(QuadsOf(&image).size(), c.images ? 1u : 0u);
        ASSERT_EQ(QuadsOf(&image2).size(), c.images ? 1u : 0u);
        if (c.images) {
            EXPECT_EQ(QuadsOf(&image2)[0].rect, QuadsOf(&image)[0].rect);
        }
        EXPECT_EQ(gui.labels().size(), c.text ? 1u : 0u);
        if (c.text && !c.images) {
            EXPECT_EQ(gui.labels()[0].rect, QuadsOf(&back)[0].rect);
        }
        for (const Texture2D* t : {&back, &image, &image2})
            for (const OverlayQuad& q : QuadsOf(t)) {
                if (!c.inActive) {
                    EXPECT_EQ(q.color, Color::white());
                    continue;
                }
                // Tinted towards black, opaque, yet not blacked out: the art still shows.
                EXPECT_EQ(q.color.a, 1.0f);
                for (float channel : {q.color.r, q.color.g, q.color.b}) {
                    EXPECT_GT(channel, 0.2f);
                    EXPECT_LT(channel, 0.5f);
                }
            }
        if (c.inActive) {
            // The label's glyphs are lighter than the darkened art, so it can still be read.
            int glyphs = 0;
            for (const OverlayQuad& q : Overlay::Quads()) {
                if (q.texture == &back || q.texture == &image || q.texture == &image2) continue;
                ++glyphs;
                EXPECT_GT(q.color.r, QuadsOf(&back)[0].color.r + 0.3f);
            }
            EXPECT_GT(glyphs, 0);
        }
    }
}

TEST_F(ButtonDrawingTest, TheTextSizeGoesOnTheSwitchersSkinWhenThereIsOne) {
    struct Case {
        bool switcher;
        int buttonSkinSize;  // px on the button's own skin after a pass at OverallSize 0.85
    };
    // FontSize 0.05 of 1280 px: 64 px; shrunk: int(0.85 x 0.05 x 1280) = 54.
    for (Case c : {Case{false, 64}, Case{true, 54}}) {
        SCOPED_TRACE(c.switcher ? "front end" : "match");
        GUISkin shared;
        skin = GUISkin();
        Draw(0.85f, [&](ButtonNew& b) {
            if (c.switcher)
                GameObject::Create("MainMenuControl")->AddComponent<MainMenuControl>()->skin =
                    &shared;
            b.FontSize = 0.05f;
            b.Text = "Go";
        });
        EXPECT_EQ(skin.label.fontSize, c.buttonSkinSize);
        EXPECT_EQ(skin.label.alignment, TextAnchor::MiddleCenter);
        EXPECT_EQ(skin.button.normal.textColor, Color::black());
        if (c.switcher) {
            EXPECT_EQ(shared.label.fontSize, 64) << "the label is drawn at the full size";
        }
    }
}

}  // namespace
