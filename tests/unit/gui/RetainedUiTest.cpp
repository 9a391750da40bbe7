// The retained UI: placement, click listeners, canvas groups, sliders and paths.
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/Image.h"
#include "gui/RectTransform.h"
#include "gui/Slider.h"
#include "gui/Text.h"
#include "render/Texture2D.h"

namespace {
// Exercises the retained UI on a canvas that Build creates, with elements placed under it as
// fractions of their parent. Tests keep pointers to the components made in the build callback,
// then queue input or change fields, step a frame, and check listener calls, overlay quads or the
// dump. These pointers belong to the loaded scene and are good only while it is. Siblings made
// later lie on top of earlier ones, so the order of Element calls decides which of them takes a
// press.
class RetainedUiTest : public GuiTest {
protected:
    GameObject* canvas = nullptr;

    // The fractions are x, y, width and height of the parent, measured from its top left corner.
    static GameObject* Element(const std::string& name, GameObject* parent, const Rect& fractions) {
        GameObject* go = GameObject::Create(name, parent->transform);
        go->AddComponent<RectTransform>()->SetFractions(fractions);
        return go;
    }
    /// A canvas plus whatever `build` adds under it.
    void Build(std::function<void()> build) {
        LoadScene("UI", [&] {
            // The canvas must exist before `build` runs, because the callbacks use it as the
            // parent of their elements.
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            build();
        });
    }
    // Returns the first match, or null when nothing drew the texture. The pointer leads into the
    // overlay's own list, so look it up again after each frame.
    const OverlayQuad* QuadOf(const Texture2D* t) const {
        for (auto& q : Overlay::Quads())
            if (q.texture == t) return &q;
        return nullptr;
    }
};

TEST_F(RetainedUiTest, RectTransformAnchorsAreFractionsOfTheParentPlusPixelOffsets) {
    RectTransform *panel = nullptr, *child = nullptr, *fixed = nullptr;
    Build([&] {
        panel =
            Element("Panel", canvas, Rect(0.25f, 0.5f, 0.5f, 0.25f))->GetComponent<RectTransform>();
        GameObject* c = Element("Child", panel->gameObject, Rect(0, 0, 0.5f, 1));
        child = c->GetComponent<RectTransform>();
        child->offsetMin = {10, 5};
        child->offsetMax = {-10, -5};
        fixed = Element("Fixed", panel->gameObject, Rect())->GetComponent<RectTransform>();
        fixed->SetPixels(Rect(4, 6, 30, 20));
    });
    // On 1280 x 720 the panel starts at 0.25 x 1280 = 320 and 0.5 x 720 = 360. The child takes
    // half its width, 320, and loses 10 px on each side, giving x = 330 and width 300. The fixed
    // element adds its pixels to the panel's corner: 320 + 4 and 360 + 6.
    EXPECT_EQ(panel->PixelRect(), Rect(320, 360, 640, 180));
    EXPECT_EQ(child->PixelRect(), Rect(330, 365, 300, 170));
    EXPECT_EQ(fixed->PixelRect(), Rect(324, 366, 30, 20));
    canvas->GetComponent<Canvas>()->referenceHeight = 360;  // canvas units are 2 px here
    // Pixel offsets double while the panel's fractions stay put: 320 + 4 x 2 = 328, 360 + 6 x 2 =
    // 372, and 30 x 20 becomes 60 x 40.
    EXPECT_EQ(fixed->PixelRect(), Rect(328, 372, 60, 40));
}

TEST_F(RetainedUiTest, ButtonListenersRunInOrderOnPressAndReleaseInside) {
    std::vector<int> calls;
    Button* button = nullptr;
    Build([&] {
        GameObject* b =
            Element("开始比赛按钮", canvas, Rect(0.1f, 0.1f, 0.2f, 0.1f));  // 128,72 256x72
        b->AddComponent<Image>();
        button = b->AddComponent<Button>();
        for (int i = 1; i <= 3; ++i)
            button->onClick.AddListener([&calls, i] { calls.push_back(i); });
    });
    MouseClick({200, 100}, {210, 110});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    MouseClick({200, 100}, {600, 600});  // dragged off before release
    MouseClick({20, 20}, {200, 100});    // pressed elsewhere
    EXPECT_EQ(calls.size(), 3u);

    Input::QueueTouch(1, 200, 100, TouchPhase::Began);
    Frames(1);
    Input::QueueTouch(1, 205, 102, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(calls.size(), 6u) << "a touch that begins and ends inside clicks";

    // A disabled button refuses both the pointer and a direct Click call.
    button->interactable = false;
    MouseClick({200, 100}, {200, 100});
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(calls.size(), 6u);

    button->interactable = true;
    button->onClick.RemoveAllListeners();
    // Click reports that the button accepted the click, not that a listener ran, so it is true
    // even with none left.
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls.size(), 6u);
}

TEST_F(RetainedUiTest, TopmostElementTakesThePressAndTextBubblesToItsButton) {
    std::vector<std::string> calls;
    Build([&] {
        // Both buttons fill the same rectangle, so only their order can decide which one gets the
        // press.
        for (const char* name : {"under", "over"}) {
            GameObject* b = Element(name, canvas, Rect(0.1f, 0.1f, 0.2f, 0.1f));
            b->AddComponent<Image>();
            b->AddComponent<Button>()->onClick.AddListener(
                [&calls, name] { calls.push_back(name); });
            // The text covers its whole button and is hit first, so the click has to travel up to
            // the parent's Button.
            Element("Text", b, Rect(0, 0, 1, 1))->AddComponent<Text>()->text = name;
        }
    });
    MouseClick({200, 100}, {200, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"over"}));

    // Once inactive, the upper button no longer covers the lower one.
    canvas->transform->Find("over")->gameObject->SetActive(false);
    MouseClick({200, 100}, {200, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"over", "under"}));
}

TEST_F(RetainedUiTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    Texture2D outerTex(1, 1), innerTex(1, 1), freeTex(1, 1);
    CanvasGroup *outer = nullptr, *inner = nullptr;
    Text* text = nullptr;
    Build([&] {
        GameObject* a = Element("Outer", canvas, Rect(0, 0, 1, 1));
        outer = a->AddComponent<CanvasGroup>();
        outer->alpha = 0.5f;
        a->AddComponent<Image>()->sprite = &outerTex;
        GameObject* b = Element("Inner", a, Rect(0, 0, 0.5f, 0.5f));
        inner = b->AddComponent<CanvasGroup>();
        inner->alpha = 0.5f;
        Image* im = b->AddComponent<Image>();
        im->sprite = &innerTex;
        im->color = Color(1, 1, 1, 0.8f);
        text = Element("Text", b, Rect(0, 0, 1, 1))->AddComponent<Text>();
        text->text = "半透明";
        text->color = Color::white();
        GameObject* c = Element("Free", b, Rect(0, 0, 1, 1));
        // Cuts this element off from both groups above it, so it should draw at full alpha.
        c->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
        c->AddComponent<Image>()->sprite = &freeTex;
    });
    Frames(1);
    ASSERT_TRUE(QuadOf(&outerTex) && QuadOf(&innerTex) && QuadOf(&freeTex));
    EXPECT_FLOAT_EQ(QuadOf(&outerTex)->color.a, 0.5f);
    // Both group alphas and the image's own alpha multiply: 0.5 x 0.5 x 0.8 = 0.2.
    EXPECT_FLOAT_EQ(QuadOf(&innerTex)->color.a, 0.5f * 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(QuadOf(&freeTex)->color.a, 1.0f);
    // Whatever shows none of the three textures is a glyph. The text is opaque white, so just the
    // two groups count: 0.5 x 0.5 = 0.25.
    for (auto& q : Overlay::Quads())
        if (q.texture && q.texture != &outerTex && q.texture != &innerTex &&
            q.texture != &freeTex) {
            EXPECT_FLOAT_EQ(q.color.a, 0.25f) << "text glyphs fade with their groups";
        }

    outer->alpha = 0;
    Frames(1);
    // At zero alpha no quad is emitted at all, rather than a transparent one.
    EXPECT_EQ(QuadOf(&outerTex), nullptr);
    EXPECT_EQ(QuadOf(&innerTex), nullptr);
    EXPECT_NE(QuadOf(&freeTex), nullptr);
    for (auto& l : gui.labels())
        EXPECT_NE(l.text, "半透明") << "a faded-out text is not listed as drawn";
}

TEST_F(RetainedUiTest, CanvasGroupsLockOrPassThroughPresses) {
    std::vector<std::string> calls;
    CanvasGroup* group = nullptr;
    Build([&] {
        GameObject* below = Element("below", canvas, Rect(0, 0, 0.5f, 0.5f));
        // This button has no Image and can still be pressed, as the last expectation shows.
        below->AddComponent<Button>()->onClick.AddListener([&] { calls.push_back("below"); });
        GameObject* panel = Element("panel", canvas, Rect(0, 0, 0.5f, 0.5f));
        group = panel->AddComponent<CanvasGroup>();
        GameObject* b = Element("button", panel, Rect(0, 0, 1, 1));
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([&] { calls.push_back("panel"); });
    });
    group->interactable = false;
    MouseClick({100, 100}, {100, 100});
    EXPECT_TRUE(calls.empty()) << "a locked group still covers what is below";
    // The group is still locked, but it no longer stops the press, which lands on the sibling
    // beneath.
    group->blocksRaycasts = false;
    MouseClick({100, 100}, {100, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"below"}));
}

TEST_F(RetainedUiTest, SliderFollowsTheDragAndNotifiesChanges) {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> seen;
    Build([&] {
        GameObject* s = Element("Slider", canvas, Rect(0.25f, 0.5f, 0.5f, 0.05f));  // x 320..960
        slider = s->AddComponent<Slider>();
        slider->maxValue = 10;
        fill = Element("Fill", s, Rect(0, 0, 1, 1))->GetComponent<RectTransform>();
        fill->gameObject->AddComponent<Image>();
        slider->fillRect = fill;
        slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    });
    // (480 - 320) / 640 is a quarter of the track, and a quarter of 10 is 2.5.
    Input::QueueMouseMove(480, 370);
    Input::QueueMouseButton(0, true);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // The pointer also leaves the slider vertically, so a drag goes on outside once it has begun
    // inside.
    Input::QueueMouseMove(2000, 500);  // past the end: clamped
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    Input::QueueMouseButton(0, false);
    Frames(1);
    slider->SetValue(5);
    // Setting the same value again must not notify, so 5 appears once in `seen`.
    slider->SetValue(5);
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10.0f, 5.0f}));
    // The silent change to 7 still moves the fill, to 7 / 10 of the 640 px track.
    EXPECT_FLOAT_EQ(fill->PixelRect().width, 640 * 0.7f);
}

TEST_F(RetainedUiTest, ElementsAreReachedByPathAndTextsJoinTheDumpAfterImmediateLabels) {
    Build([&] {
        GameObject* panel = Element("快速比赛菜单", canvas, Rect(0, 0, 1, 1));
        GameObject* goals = Element("我的进球数", panel, Rect(0.1f, 0.1f, 0.2f, 0.1f));
        Element("Text", goals, Rect(0, 0, 1, 1))->AddComponent<Text>();
        GameObject::Create("hud")->AddComponent<OnGUIProbe>(
            [] { GUI::Label(Rect(0, 0, 100, 30), "1:05"); });
    });
    // Find takes names separated by slashes, starting from the canvas's children.
    Text* t =
        canvas->transform->Find("快速比赛菜单/我的进球数/Text")->gameObject->GetComponent<Text>();
    ASSERT_NE(t, nullptr);
    t->text = "12";
    Frames(1);
    nlohmann::json dump = gui.Dump();
    ASSERT_EQ(dump.size(), 2u) << dump.dump();
    // The dump puts immediate labels first although the retained UI is drawn beneath them, so its
    // order is not the drawing order across the two kinds.
    EXPECT_EQ(dump[0]["text"], "1:05");
    EXPECT_EQ(dump[1]["text"], "12");
    // The text fills its parent, whose fractions give 0.1 x 1280 = 128, 0.1 x 720 = 72 and 0.2 x
    // 1280 = 256.
    EXPECT_EQ(dump[1]["rect"], nlohmann::json({128, 72, 256, 72}));
    EXPECT_EQ(dump[1]["retained"], true);
}

TEST_F(RetainedUiTest, RetainedUiDrawsBelowTheImmediateGui) {
    Texture2D uiTex(1, 1), imTex(1, 1);
    Build([&] {
        Element("Image", canvas, Rect(0, 0, 1, 1))->AddComponent<Image>()->sprite = &uiTex;
        GameObject::Create("hud")->AddComponent<OnGUIProbe>(
            [&] { GUI::DrawTexture(Rect(0, 0, 10, 10), &imTex); });
    });
    Frames(1);
    // Quads are listed in drawing order, so the first one lies underneath.
    ASSERT_EQ(Overlay::Quads().size(), 2u);
    EXPECT_EQ(Overlay::Quads()[0].texture, &uiTex);
    EXPECT_EQ(Overlay::Quads()[1].texture, &imTex);
}
}  // namespace
