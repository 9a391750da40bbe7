// Vector and rotation edge cases the game relies on.
#include <gtest/gtest.h>

#include "core/Math.h"

namespace {
// Checks vector and rotation helpers with zero or tiny input, through Euler round trips and in a
// turn limited to 30 degrees.
TEST(MathTest, EdgeCasesTheGameRelieson) {
    EXPECT_EQ(Vec::Normalize({0, 0, 5e-6f}), Vector3(0));
    EXPECT_EQ(Vec::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_NEAR(Vec::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4);
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(0, 270, 0), Vector3(350, 45, 5)}) {
        Vector3 back = Quat::EulerAngles(Quat::Euler(e));
        // Compares the rotations, not the angles, because different Euler angles can mean the same
        // turn: 270 and -90 degrees about y, for instance.
        EXPECT_NEAR(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0.0f, 0.05f);
    }
    Quaternion q = Quat::LookRotation({1, 0, 0});
    EXPECT_NEAR((q * Vec::forward).x, 1.0f, 1e-5);
    EXPECT_NEAR(Quat::EulerAngles(q).y, 90.0f, 1e-3);
    Quaternion r = Quat::RotateTowards(Quat::identity, q, 30.0f);
    EXPECT_NEAR(Quat::Angle(Quat::identity, r), 30.0f, 0.05f);
}
}  // namespace
