// The what-to-press line: when it shows, what it says on each platform, and that it is gone
// once the match moves on.
#include <algorithm>

#include "Gameplay/MatchHints.h"
#include "HudFixture.h"

namespace {

// A match is built in its entry state with one MatchHints object in the scene. The test then
// writes the game's fields directly and runs a frame, so no kick or intro has to be played out.
class MatchHintsTest : public HudTest {
protected:
    void Build() {
        BuildMatch(GameStates::EnterField,
                   [] { GameObject::Create("MatchHints")->AddComponent<MatchHints>(); });
        Frames(1);
    }
};

TEST_F(MatchHintsTest, ShowsHowToSkipTheIntroAndWhoTakesTheRestart) {
    Build();
    const struct {
        GameStates state;
        bool humanRestart;
        bool paused;
        bool android;
        const char* shown;  ///< "" = no hint
    } cases[] = {
        {GameStates::Showoff, false, false, false, "按 回车 跳过 (手柄 Back)"},
        {GameStates::EnterField, false, false, true, "点击屏幕跳过"},
        {GameStates::EnterField, false, true, false, ""},
        {GameStates::ReadyToStart, true, false, false, "按 Z (手柄 A) 开球"},
        {GameStates::ReadyToStart, true, false, true, "点 传球 开球"},
        {GameStates::GoalKick, true, false, false, "按 Z (手柄 A) 发球门球"},
        {GameStates::ReadyToStart, false, false, false, ""},  // the computer kicks off
        {GameStates::GoalKick, false, false, false, ""},
        {GameStates::Play, true, false, false, ""},  // the kick was taken
        {GameStates::Goal, true, false, false, ""},
        {GameStates::End, true, false, false, ""},
    };
    // The same match serves all rows, so each row writes every field the hint depends on; a value
    // left from the row before would decide the next result.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << ToString(c.state) << (c.humanRestart ? " human" : "")
                     << (c.paused ? " paused" : "") << (c.android ? " android" : ""));
        game->GameState = c.state;
        // The side taking the restart is chosen through OwnerTeam: team1 stands for the human
        // side, team2 for the computer.
        game->OwnerTeam = c.humanRestart ? team1 : team2;
        game->Pause = c.paused;
        Application::SetPlatform(c.android ? RuntimePlatform::Android
                                           : RuntimePlatform::LinuxPlayer);
        Frames(1);
        // The text is asked for directly first, then looked for among the labels drawn in the same
        // frame.
        EXPECT_EQ(MatchHints::HintFor(*game), c.shown);
        const std::vector<std::string> labels = Labels();
        const int drawn = int(std::count(labels.begin(), labels.end(), std::string(c.shown)));
        EXPECT_EQ(drawn, *c.shown ? 2 : 0) << "the line and its shadow";
        if (*c.shown) {
            const Rect r = LabelRect(c.shown);
            // Label rectangles count y downward from the top, so the limit is 0.8 * 720 = 576 px
            // or lower on the screen.
            EXPECT_GE(r.y, 0.8f * 720.0f) << "below the play, above the bottom edge";
        }
    }
}

}  // namespace
