// The crowd's reactions to goals and the goal triggers' lockout.
#include <set>
#include <string>

#include "MatchFixture.h"
#include "anim/Animator.h"
#include "core/Log.h"
#include "physics/SphereCollider.h"
#include "render/ParticleSystem.h"

namespace {
// Puts bare Animator figures into a match and reads their state names to see who reacts. Reactions
// are started directly through SelectWin and SelectLose, through a goal's OnTriggerEnter, or by a
// simulated ball. A figure's index in WinAnimators decides its group, and the state name noted
// after the build is what "no reaction" is compared with.
class CrowdTest : public MatchTest {
protected:
    // The figures are created before the controller and listed after the first frame. Use at least
    // 12 when a test looks at the second group, since that starts at index 11.
    void BuildWithCrowd(int figures) {
        BuildBareMatch(GameStates::Play, [figures] {
            for (int i = 0; i < figures; ++i)
                GameObject::Create("Fan" + std::to_string(i))->AddComponent<Animator>();
        });
        for (Animator* a : FindObjectsOfType<Animator>()) game->WinAnimators.push_back(a);
        // Guards the indices used by the tests: another Animator in the scene would shift the
        // groups.
        ASSERT_EQ(int(game->WinAnimators.size()), figures);
        rest = game->WinAnimators[0]->GetCurrentStateName();
    }
    std::string State(int i) const { return game->WinAnimators[i]->GetCurrentStateName(); }
    std::string rest;
};

TEST_F(CrowdTest, ReactionsSplitTheCrowdAndLeaveFigureTenAlone) {
    struct Case {
        bool win;
        std::set<std::string> first;   // figures 0-9
        std::set<std::string> second;  // figures 11 onward
    };
    // The two groups react in opposite ways: on a win figures 0-9 take a dejected state (沮丧) and
    // those from 11 on a victory state (胜利); on a loss it is the reverse.
    for (const Case& c : {Case{true, {"沮丧1", "沮丧2", "沮丧3"}, {"胜利1", "胜利2"}},
                          Case{false, {"胜利1", "胜利2", "胜利3"}, {"沮丧1", "沮丧2"}}}) {
        SCOPED_TRACE(c.win ? "SelectWin" : "SelectLose");
        BuildWithCrowd(16);
        std::set<std::string> seen;
        // No frame runs between rounds, so no figure returns to rest in between. Twenty rounds
        // give 200 picks in the first group and 100 in the second, enough for each variant to show
        // up.
        for (int round = 0; round < 20; ++round) {
            if (c.win)
                game->SelectWin();
            else
                game->SelectLose();
            for (int i = 0; i < 10; ++i)
                EXPECT_TRUE(c.first.count(State(i))) << i << " " << State(i);
            EXPECT_EQ(State(10), rest);
            for (int i = 11; i < 16; ++i)
                EXPECT_TRUE(c.second.count(State(i))) << i << " " << State(i);
            for (int i = 0; i < 16; ++i) seen.insert(State(i));
        }
        // 3 + 2 variants plus the resting state of figure 10 make 6.
        EXPECT_EQ(seen.size(), c.first.size() + c.second.size() + 1);  // every variant turns up
        // Two frames of margin beyond the 8 s.
        Frames(8 * 60 + 2);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(State(i), rest) << i;  // back at rest 8 s later
    }
}

TEST_F(CrowdTest, BallEntriesWithinTwoSecondsReactOnce) {
    BuildWithCrowd(12);
    LogCapture log;
    Goal* goal = game->Goal2;  // "girl": the goal the human team attacks
    ASSERT_EQ(goal->goalType, "girl");
    Collider& ballCollider = *ball->ballCollider();
    goal->OnTriggerEnter(ballCollider);
    EXPECT_TRUE(goal->isOne);
    // Entries fall at 0, 0.5 and 1 s, all inside the lockout that the first one starts.
    Frames(30);
    goal->OnTriggerEnter(ballCollider);
    Frames(30);
    goal->OnTriggerEnter(ballCollider);
    // The goal's log line serves as the counter: one occurrence per accepted entry.
    size_t cheers = 0;
    for (size_t at = log.all.find("我进球了"); at != std::string::npos;
         at = log.all.find("我进球了", at + 1))
        ++cheers;
    EXPECT_EQ(cheers, 1u);
    Frames(61);  // 2 s after the first entry the earliest release ends the lockout
    EXPECT_FALSE(goal->isOne);
    goal->OnTriggerEnter(ballCollider);
    EXPECT_TRUE(goal->isOne);
}

TEST_F(CrowdTest, OnlyTheBallSetsTheCrowdOffAndAnyGoalTypePlaysTheFireworks) {
    BuildWithCrowd(12);
    ParticleSystem* fx = IdleEffect();
    // The only effect in the list, and one that does not play by itself, so isPlaying shows that
    // the trigger started it.
    game->ParticleSystems = {fx};
    GameObject* other = GameObject::Create("NotABall");
    auto* c = other->AddComponent<SphereCollider>();
    game->Goal1->OnTriggerEnter(*c);
    EXPECT_FALSE(game->Goal1->isOne);
    EXPECT_FALSE(fx->isPlaying());
    game->Goal1->goalType = "teacher";
    game->Goal1->OnTriggerEnter(*ball->ballCollider());
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_TRUE(game->Goal1->isOne);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(State(i), rest);  // no crowd reaction for an unknown type
}

TEST_F(CrowdTest, GoalTriggerFiresWhenThePhysicalBallEnters) {
    // Has to come before the build, or the ball would stay where it is placed.
    UsePhysics();
    BuildWithCrowd(12);
    LogCapture log;
    // 4 m short of the goal line at 20 m/s: the ball crosses in about 12 frames, well under the
    // limit of 60.
    PlaceBall({-28, 0.3f, 0}, {-20, 0, 0});
    FramesUntil([&] { return game->GameState == GameStates::Goal; }, 60);
    EXPECT_EQ(game->GameState, GameStates::Goal);
    EXPECT_EQ(game->Team1->Score, 1);
    EXPECT_NE(log.all.find("我进球了"), std::string::npos);
    EXPECT_NE(State(11), rest);
}
}  // namespace
