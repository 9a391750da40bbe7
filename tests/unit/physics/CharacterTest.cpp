// The character controller: sliding along walls, steps, and entering trigger volumes.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

// Drives a character controller with fixed displacements and checks where it ends up, which
// surfaces it reports and which triggers it enters. Each test assigns its raw pointers while
// LoadScene builds the scene, then calls Move directly; tests that involve triggers or rigid
// bodies also run a frame after each move, so that the physics step and the callbacks keep pace
// with the walk.
class CharacterTest : public PhysicsTest {
protected:
    /// A 1 m wide, 2 m tall capsule standing with its feet at `feet`.
    static CharacterController* Character(Vector3 feet) {
        GameObject* go = GameObject::Create("Hero");
        go->transform->SetPosition(feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->center = {0, 1, 0};
        go->AddComponent<Recorder>();
        return cc;
    }
};

TEST_F(CharacterTest, SlidesAlongAWallAndStopsAgainstIt) {
    CharacterController* cc = nullptr;
    LoadScene("S", [&] {
        Ground();
        Box("Wall", {0, 1.5f, 2.25f}, {40, 3, 0.5f});  // its face at z = 2
        cc = Character({0, 0, 0});
    });
    Frames(1);
    CollisionFlags flags = CollisionFlags::None;
    // Each diagonal step loses its z part at the wall but keeps its x part, so 60 steps of 0.1 m
    // add up to about 6 m along x. The wall reaches x = 20, so the character cannot run past its
    // end.
    for (int f = 0; f < 60; ++f) flags = cc->Move({0.1f, 0, 0.1f});
    Vector3 p = cc->transform->position();
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_NEAR(p.z, 2 - 0.5f - cc->skinWidth, 0.01f) << "stopped by the wall";
    EXPECT_GT(p.x, 5.5f) << "kept going along the wall";
    EXPECT_NEAR(p.y, 0, cc->skinWidth + 1e-4f) << "no climbing, no sinking";

    Vector3 before = cc->transform->position();
    cc->Move({0, 0, 0.3f});
    EXPECT_NEAR(Vec::Distance(cc->transform->position(), before), 0, 1e-3f)
        << "straight into the wall: no move";
    EXPECT_LT(Vec::Magnitude(cc->velocity()), 0.1f);
    cc->Move({0, 0, -1});
    EXPECT_NEAR(cc->transform->position().z, before.z - 1, 1e-4f) << "free to walk away";
}

TEST_F(CharacterTest, StepsOntoLowLedgesOnly) {
    struct Case {
        float ledge;  // m
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
        CharacterController* cc = nullptr;
        LoadScene("S", [&] {
            Ground();
            Box("Ledge", {0, c.ledge / 2, 3}, {10, c.ledge, 2});  // from z = 2 to 4
            cc = Character({0, 0, 0});
        });
        Frames(1);
        // Thirty steps of 0.1 m would end at z = 3, in the middle of the ledge. The small downward
        // part keeps the feet pressed to the surface, which the height and isGrounded checks
        // depend on. Against the 0.6 m ledge the capsule stops near 2 - 0.5 = 1.5 m, hence the 1.6
        // bound.
        for (int f = 0; f < 30; ++f) cc->Move({0, -0.05f, 0.1f});
        Vector3 p = cc->transform->position();
        if (c.climbs) {
            EXPECT_GT(p.z, 2.5f) << c.ledge;
            EXPECT_NEAR(p.y, c.ledge, 0.03f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(p.z, 1.6f) << c.ledge;
            EXPECT_NEAR(p.y, 0, 0.03f);
        }
    }
}

TEST_F(CharacterTest, EntersTheDoorTriggerOncePerEntry) {
    CharacterController* cc = nullptr;
    GameObject* door = nullptr;
    LoadScene("S", [&] {
        Ground();
        door = Box("door", {0, 1, 5}, {2, 2, 1}, true);
        door->AddComponent<Recorder>();
        // This trigger spans x = 7 to 9, well clear of the path along x = 0, so an entry reported
        // for it would upset the hero's count.
        Box("window", {8, 1, 0}, {2, 2, 2}, true);
        cc = Character({0, 0, 0});
    });
    auto walk = [&](Vector3 step, int frames) {
        for (int f = 0; f < frames; ++f) {
            cc->Move(step);
            Frames(1);
        }
    };
    // Eighty steps of 0.1 m reach z = 8. The door ends at z = 5.5, so the capsule is fully out
    // before it turns round and the way back counts as a new entry.
    walk({0, 0, 0.1f}, 80);   // through the door
    walk({0, 0, -0.1f}, 80);  // and back
    Recorder* hero = Rec(cc);
    ASSERT_EQ(hero->triggers.size(), 2u) << "in when going and again when coming back";
    EXPECT_EQ(hero->triggers[0].other, "door");
    ASSERT_EQ(Rec(door)->triggers.size(), 2u);
    EXPECT_EQ(Rec(door)->triggers[0].other, "Hero");
    EXPECT_NEAR(cc->transform->position().z, 0, 1e-3f) << "a trigger does not stop the walk";
}

TEST_F(CharacterTest, PushesDynamicBodiesInsteadOfStopping) {
    CharacterController* cc = nullptr;
    Rigidbody* ball = nullptr;
    LoadScene("S", [&] {
        Ground();
        cc = Character({0, 0, 0});
        ball = Ball({0, 0.25f, 1.5f});
    });
    for (int f = 0; f < 30; ++f) {
        cc->Move({0, 0, 0.1f});
        Frames(1);
    }
    // The full 30 x 0.1 m is covered although the ball started at z = 1.5 in the way, so the ball
    // must have been pushed ahead.
    EXPECT_NEAR(cc->transform->position().z, 3, 1e-3f);
    EXPECT_GT(ball->transform->position().z, 3.2f);
}

}  // namespace
