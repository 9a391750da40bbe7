// The score bar, the clock and the team names of the match's heads-up display.
#include "Gameplay/MatchGUI.h"
#include "HudFixture.h"
#include "gui/GUI.h"

namespace {

// Sets the match's state, scores and time by hand, runs a frame and compares what MatchGUI drew.
// Labels returns the texts in drawing order and LabelRect the rectangle of one of them, while
// Overlay holds the textured quads, both backgrounds and single letters. Build has to come first,
// as it creates the display and gives it the skin and the background picture that the checks look
// for.
class MatchGuiTest : public HudTest {
protected:
    void Build(GameStates state) {
        BuildMatch(state, [this] {
            hud = GameObject::Create("MatchGUI")->AddComponent<MatchGUI>();
            hud->skin = &skin;
            hud->ScoreBack1 = &scoreBack;
        });
        // Set once the match exists. Tests that leave it alone expect the clock to read 3:00.
        game->MatchTime = 180.0f;
    }
    MatchGUI* hud = nullptr;
    GUISkin skin;
    Texture2D scoreBack{8, 4};
};

TEST(MatchGuiClockTest, MinutesWithoutAndSecondsWithALeadingZero) {
    // Fractions are cut off, not rounded: 9.99 still shows 0:09 and 179.5 shows 2:59. 65 splits
    // into 1 minute and 5 seconds, and the 5 gets its zero.
    const struct {
        float matchTime;
        const char* shown;
    } cases[] = {{9.0f, "0:09"},  {9.99f, "0:09"}, {10.0f, "0:10"},  {60.0f, "1:00"},
                 {65.0f, "1:05"}, {0.0f, "0:00"},  {179.5f, "2:59"}, {600.0f, "10:00"}};
    for (const auto& c : cases) EXPECT_EQ(MatchGUI::ClockText(c.matchTime), c.shown) << c.matchTime;
}

TEST_F(MatchGuiTest, ScoreBarShowsTeamTwoFirstAndTheClock) {
    Build(GameStates::Play);
    team1->Score = 2;
    team2->Score = 0;
    // The half second keeps the text at 1:05 even if the frame shifts the time slightly.
    game->MatchTime = 65.5f;
    Frames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0-2", "花", "葵", "1:05"}));
    ExpectRect(LabelRect("0-2"), Rect(76.8f, 7.2f, 128.0f, 57.6f));
    ExpectRect(LabelRect("花"), Rect(38.4f, 7.2f, 51.2f, 43.2f));
    ExpectRect(LabelRect("葵"), Rect(192.0f, 7.2f, 51.2f, 43.2f));
    ExpectRect(LabelRect("1:05"), Rect(1024.0f, 7.2f, 153.6f, 57.6f));
    auto backs = QuadsOf(&scoreBack);
    ASSERT_EQ(backs.size(), 2u);
    // The picture starts 36 px above the screen, so only its lower 72 px show. It spans x 12.8 to
    // 268.8, which takes in both team marks and the score.
    ExpectRect(backs[0].rect, Rect(12.8f, -36.0f, 256.0f, 108.0f));
    ExpectRect(backs[1].rect, Rect(1024.0f, -36.0f, 153.6f, 108.0f));
    EXPECT_EQ(skin.label.fontSize, 44) << "the font size stays on the shared skin";
}

// Every letter of the score bar stays inside its own label's rectangle at every screen size: the
// marks' fixed 50 px ran into the score at 640 x 480.
TEST_F(MatchGuiTest, ScoreBarTextStaysInsideItsRectanglesAtEverySize) {
    Build(GameStates::Play);
    team2->Score = 12;  // two digits on both sides: the widest score a match shows
    team1->Score = 10;
    bool sawGlyph = false;
    for (Vector2 screen : {Vector2(640, 480), Vector2(1280, 720), Vector2(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        Screen::width = int(screen.x);
        Screen::height = int(screen.y);
        Frames(1);
        // Looked up again for each size, because the rectangles scale with the screen.
        const std::vector<Rect> labels = {LabelRect("12-10"), LabelRect("花"), LabelRect("葵"),
                                          LabelRect("3:00")};
        for (const OverlayQuad& q : Overlay::Quads()) {
            // What remains after skipping plain quads and the background are the letters.
            if (!q.texture || q.texture == &scoreBack) continue;
            sawGlyph = true;
            bool inside = false;
            // Only the horizontal extent is compared, with half a pixel of tolerance, and lying
            // within one of the four labels is enough.
            for (const Rect& r : labels)
                inside = inside || (q.rect.x >= r.x - 0.5f && q.rect.xMax() <= r.xMax() + 0.5f);
            EXPECT_TRUE(inside) << "a letter at x " << q.rect.x << "-" << q.rect.xMax();
        }
    }
    EXPECT_TRUE(sawGlyph) << "no font to draw with (scripts/setup installs one)";
}

TEST_F(MatchGuiTest, WhatEachStateShows) {
    const std::vector<std::string> bar = {"0-0", "花", "葵", "3:00"};
    const std::vector<std::string> names = {"小红花队", "向日葵队"};
    const std::vector<std::string> none;
    // The rows hold references to the three lists above, so those must outlive the table. Pausing
    // hides the team names but leaves the score bar in place.
    const struct {
        GameStates state;
        bool paused;
        const std::vector<std::string>& shown;
    } cases[] = {
        {GameStates::ReadyToStart, false, bar}, {GameStates::Play, false, bar},
        {GameStates::GoalKick, false, bar},     {GameStates::Play, true, bar},
        {GameStates::Showoff, false, names},    {GameStates::EnterField, false, names},
        {GameStates::EnterField, true, none},   {GameStates::Showoff, true, none},
        {GameStates::Goal, false, none},        {GameStates::Out, false, none},
        {GameStates::End, false, none},         {GameStates::OutKick, false, none},
        {GameStates::CornerKick, false, none},  {GameStates::FreeKick, false, none},
    };
    Build(GameStates::Play);
    for (const auto& c : cases) {
        // One display goes through all rows, so a label left over from the previous state would
        // also fail.
        game->GameState = c.state;
        game->Pause = c.paused;
        Frames(1);
        EXPECT_EQ(Labels(), c.shown) << ToString(c.state) << (c.paused ? " paused" : "");
    }
}

TEST_F(MatchGuiTest, TeamNamesAreWhiteWhateverTheSkin) {
    Build(GameStates::EnterField);
    // Red on the skin would tint the letters if the names took their colour from it.
    skin.label.normal.textColor = Color(1, 0, 0, 1);
    Frames(1);
    ASSERT_EQ(Labels().size(), 2u);
    // The two names share a row and meet at the screen's middle: 256 + 384 = 640.
    ExpectRect(LabelRect("小红花队"), Rect(256.0f, 288.0f, 384.0f, 576.0f));
    ExpectRect(LabelRect("向日葵队"), Rect(640.0f, 288.0f, 384.0f, 576.0f));
    bool sawGlyph = false;
    for (const OverlayQuad& q : Overlay::Quads()) {
        if (!q.texture) continue;
        sawGlyph = true;
        EXPECT_EQ(q.color, Color::white());
    }
    EXPECT_TRUE(sawGlyph) << "no glyph drawn: the game's font (fonts-wqy-microhei) is missing; "
                             "scripts/setup installs it";
}

}  // namespace
