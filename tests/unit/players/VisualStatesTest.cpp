// The game's visual states: every name the players, crowd and classroom show is a pose of the
// library with the game's timing, and the standing idle is the game's own.
#include <gtest/gtest.h>

#include "MyScripts/Myconstant.h"
#include "MyScripts/VisualStates.h"
#include "anim/AnimatorController.h"
#include "anim/PoseLibrary.h"

TEST(VisualStatesTest, EveryStateTheGameShowsHasAPoseAFigureStateAndItsTiming) {
    DefineVisualStates();
    auto figure = AnimatorController::Figure();
    for (const FigureStateDef& s : VisualStates()) {
        const PoseDef* pose = PoseLibrary::Find(s.name);
        ASSERT_NE(pose, nullptr) << s.name;
        EXPECT_EQ(pose->fn, PoseLibrary::Find(s.motion)->fn) << s.name;
        EXPECT_FLOAT_EQ(pose->length, s.length) << s.name;
        EXPECT_FLOAT_EQ(pose->contactTime, s.contactTime) << s.name;
        EXPECT_TRUE(figure->FindState(s.name)) << s.name;
    }
    for (const char* name :
         {Myconstant::IDLE01, Myconstant::Run01, Myconstant::DribbleTurn01, Myconstant::Kick01,
          Myconstant::HardKick01, Myconstant::Header, Myconstant::SlidingTackle,
          Myconstant::GKInHand, Myconstant::GKTackleCenter, Myconstant::SaveHighR,
          Myconstant::SaveLowR})
        EXPECT_TRUE(figure->FindState(name)) << name;
    EXPECT_EQ(PoseLibrary::Idle().name, "待机01");
    EXPECT_EQ(figure->defaultState, "待机01");
}

TEST(VisualStatesTest, ClassroomCharacterStandsAndWalks) {
    auto classroom = ClassroomGraph();
    ASSERT_TRUE(classroom->FindState("待机01"));
    ASSERT_TRUE(classroom->FindState("跑1"));
    EXPECT_EQ(classroom->FindState("跑1")->pose, PoseLibrary::Find("Walk"));
    EXPECT_EQ(classroom->defaultState, "待机01");
}
