// Contact and trigger callbacks, collision exemptions and changes made inside callbacks.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

// Fires balls at obstacles and triggers, then compares what the Recorder on each side collected
// with the motion that followed. The scenes come from the fixture's builders. A Recorder's lists
// grow for as long as its scene lives, so counts later in a test include the earlier phases. Other
// tests flip colliders, kinematic state and pair exemptions between shots, or change the world
// from within a callback.
class EventTest : public PhysicsTest {};

TEST_F(EventTest, ContactReportsRelativeSpeedAndTheOthersTag) {
    struct Case {
        const char* tag;
        bool dynamic;  // the obstacle is a rigid body running at the ball
        float obstacleSpeed;
        float expectedSpeed;
    };
    // The expected speed is the difference of the two velocities along x: 10 - 0 = 10 against the
    // still post, and 10 - (-3) = 13 against the player running at the ball.
    const Case cases[] = {{"Post", false, 0, 10}, {"Player", true, -3, 13}};
    for (const Case& c : cases) {
        Rigidbody* ball = nullptr;
        CapsuleCollider* other = nullptr;
        LoadScene("S", [&] {
            // Without gravity the velocities stay purely horizontal until impact, so the relative
            // speed can be compared to within 1e-3.
            Physics::gravity = Vector3(0);
            ball = Ball({0, 1, 0});
            ball->velocity = {10, 0, 0};
            other = Capsule(c.tag, {3, 0, 0}, c.tag);
            if (c.dynamic) {
                auto* rb = other->gameObject->AddComponent<Rigidbody>();
                // Keeps the capsule upright; a tumbling body would change the contact normal.
                rb->freezeRotation = true;
                rb->velocity = {c.obstacleSpeed, 0, 0};
            }
        });
        Frames(30);
        Recorder* rb = Rec(ball);
        ASSERT_EQ(rb->collisions.size(), 1u) << c.tag;
        EXPECT_EQ(rb->collisions[0].tag, c.tag);
        EXPECT_NEAR(Vec::Magnitude(rb->collisions[0].relativeVelocity), c.expectedSpeed, 1e-3f)
            << c.tag;
        EXPECT_LT(rb->collisions[0].normal.x, -0.9f) << "points from the obstacle back at the ball";
        Recorder* ro = Rec(other);
        ASSERT_EQ(ro->collisions.size(), 1u) << "both sides hear of the contact";
        EXPECT_EQ(ro->collisions[0].tag, "Ball");
        // One contact is delivered to both objects within the same frame.
        EXPECT_EQ(ro->collisions[0].frame, rb->collisions[0].frame);
        EXPECT_LT(ball->velocity.x, 10) << "the ball was stopped or turned back";
    }
}

TEST_F(EventTest, TriggerFiresOncePerEntryOnBothSides) {
    Rigidbody* ball = nullptr;
    GameObject* goal = nullptr;
    LoadScene("S", [&] {
        goal = Box("GoalTrigger1", {10, 1, 0}, {2, 2, 2}, true);
        goal->AddComponent<Recorder>();
        ball = Ball({0, 1, 0});
        // A kinematic ball stays where SetPosition puts it, so the test alone decides when it is
        // inside.
        ball->isKinematic = true;
    });
    const Vector3 inside{10, 1, 0}, outside{0, 1, 0};
    // The ball crosses from outside to inside twice in this list: at the first element and at the
    // fifth. The repeated positions check that staying inside adds no further entry, and staying
    // outside adds none either.
    for (Vector3 p : {inside, inside, outside, outside, inside, inside, inside}) {
        ball->transform->SetPosition(p);
        Frames(3);
    }
    ASSERT_EQ(Rec(goal)->triggers.size(), 2u) << "one entry, out, and a second entry";
    EXPECT_EQ(Rec(goal)->triggers[0].tag, "Ball");
    EXPECT_EQ(Rec(ball)->triggers.size(), 2u);
    EXPECT_EQ(Rec(ball)->triggers[0].other, "GoalTrigger1");
    EXPECT_TRUE(Rec(ball)->collisions.empty()) << "a trigger is no obstacle";

    // A flying ball passes through once and keeps going.
    ball->isKinematic = false;
    // Without gravity the ball keeps y = 1, the middle of the trigger's height, for the whole
    // flight.
    ball->useGravity = false;
    ball->transform->SetPosition(outside);
    ball->velocity = {20, 0, 0};
    Frames(60);
    EXPECT_EQ(Rec(goal)->triggers.size(), 3u);
    EXPECT_GT(ball->transform->position().x, 15);
}

TEST_F(EventTest, StaticCollidersDoNotEnterStaticTriggers) {
    GameObject* goal = nullptr;
    GameObject* post = nullptr;
    LoadScene("S", [&] {
        goal = Box("Goal", {0, 0, 0}, {2, 2, 2}, true);
        goal->AddComponent<Recorder>();
        post = Box("Post", {10, 0, 0}, {0.2f, 2, 0.2f});
    });
    Frames(2);
    // Neither object has a Rigidbody, so moving one into the other through its transform must not
    // count as an entry.
    post->transform->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_TRUE(Rec(goal)->triggers.empty());
}

TEST_F(EventTest, ExemptionHoldsUntilAColliderIsSwitchedOffAndOn) {
    Rigidbody* ball = nullptr;
    CapsuleCollider* player = nullptr;
    LoadScene("S", [&] {
        Physics::gravity = Vector3(0);
        ball = Ball({0, 1, 0});
        player = Capsule("Player1", {3, 0, 0}, "Player");
    });
    Collider* ballCol = ball->GetComponent<Collider>();
    // Resets both position and velocity, so each shot starts alike, 3 m short of the player.
    // Ending beyond x = 6 means the ball passed through; ending below x = 3 means it was stopped.
    auto shoot = [&] {
        ball->transform->SetPosition({0, 1, 0});
        ball->velocity = {10, 0, 0};
        Frames(60);
    };

    // The owner's exemption, as when the ball is given to a player: off, on, then ignore.
    ballCol->enabled = false;
    ballCol->enabled = true;
    Physics::IgnoreCollision(ballCol, player);
    // The arguments are swapped compared with the call above, because an exemption belongs to the
    // pair and not to an order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(player, ballCol));
    shoot();
    EXPECT_GT(ball->transform->position().x, 6) << "passes through its owner";
    EXPECT_TRUE(Rec(ball)->collisions.empty());

    // Switching kinematic on and off changes the body but leaves the collider enabled, and only
    // the collider's switch may end the exemption.
    ball->isKinematic = true;  // holding and dropping the ball keeps the exemption
    Frames(1);
    ball->isKinematic = false;
    shoot();
    EXPECT_GT(ball->transform->position().x, 6);
    EXPECT_TRUE(Physics::GetIgnoreCollision(ballCol, player));

    ballCol->enabled = false;  // released: the exemption ends here
    ballCol->enabled = true;
    EXPECT_FALSE(Physics::GetIgnoreCollision(ballCol, player));
    shoot();
    EXPECT_LT(ball->transform->position().x, 3);
    // The list was never cleared, so a count of one also shows that the two exempted shots
    // recorded nothing.
    EXPECT_EQ(Rec(ball)->collisions.size(), 1u);

    // Lifting an exemption by hand works as well.
    Physics::IgnoreCollision(ballCol, player);
    shoot();
    EXPECT_GT(ball->transform->position().x, 6);
    Physics::IgnoreCollision(ballCol, player, false);
    shoot();
    EXPECT_LT(ball->transform->position().x, 3);
}

TEST_F(EventTest, DisabledColliderLeavesContactsAndTouchesAfreshWhenEnabled) {
    Rigidbody* ball = nullptr;
    LoadScene("S", [&] {
        Ground();
        // The centre is one radius above the floor's top at y = 0, so the ball starts out touching
        // it.
        ball = Ball({0, 0.25f, 0});
    });
    Frames(30);
    ASSERT_EQ(Rec(ball)->collisions.size(), 1u);
    Collider* col = ball->GetComponent<Collider>();
    // No frame runs between off and on. The contact must therefore end at the switch itself, not
    // at the next physics step that finds the collider disabled.
    col->enabled = false;
    col->enabled = true;
    Frames(2);
    EXPECT_EQ(Rec(ball)->collisions.size(), 2u)
        << "switching off ends the contact; the touch is new";

    col->enabled = false;
    Frames(30);
    EXPECT_LT(ball->transform->position().y, -1) << "without a collider the ball falls through";
}

// A component that reacts to its first contact by changing the world around it.
struct Rude : Component {
    int calls = 0;
    std::string destroyed;
    void OnCollisionEnter(const Collision& c) override {
        ++calls;
        // The name is copied before Destroy is called, so the test can still tell which capsule
        // was hit.
        destroyed = c.gameObject->name;
        // Switching off its own collider has to suppress a second contact waiting in the same
        // step; otherwise calls would reach 2 when both capsules are touched together.
        GetComponent<Collider>()->enabled = false;
        Object::Destroy(c.gameObject);
        GameObject* spawned = GameObject::Create("Spawned");
        spawned->AddComponent<SphereCollider>();
        spawned->AddComponent<Rigidbody>();
    }
};

TEST_F(EventTest, CallbacksMaySwitchCollidersOffDestroyAndCreate) {
    Rigidbody* ball = nullptr;
    Rude* rude = nullptr;
    LoadScene("S", [&] {
        Physics::gravity = Vector3(0);
        ball = Ball({0, 1, 0});
        ball->velocity = {10, 0, 0};
        rude = ball->gameObject->AddComponent<Rude>();
        // The capsules have radius 0.4 and the ball 0.25, so offsets of 0.3 to either side put
        // both in the ball's path. Which one reports first is left open, and the checks below
        // accept either.
        Capsule("A", {3, 0, 0.3f}, "Player");
        Capsule("B", {3, 0, -0.3f}, "Player");  // touched in the same step as A, or nearly
    });
    Frames(60);
    EXPECT_EQ(rude->calls, 1) << "the ball's collider is off after the first callback";
    ASSERT_TRUE(rude->destroyed == "A" || rude->destroyed == "B") << rude->destroyed;
    EXPECT_EQ(GameObject::Find(rude->destroyed), nullptr);
    EXPECT_NE(GameObject::Find(rude->destroyed == "A" ? "B" : "A"), nullptr);
    EXPECT_NE(GameObject::Find("Spawned"), nullptr);
    EXPECT_EQ(system->objectCount(), 3) << "the ball's body, B and the spawned body";
}

}  // namespace
