#include "AIParams.h"

#include "SavedState.h"

const char* ToString(Difficulty d) {
    switch (d) {
        case Difficulty::Easy:
            return "easy";
        case Difficulty::Hard:
            return "hard";
        case Difficulty::Normal:
            break;
    }
    return "normal";
}

namespace {
// Chosen from seeded bot matches (scripts/difficulty-table): the computer team is most sensitive
// to how quickly it reacts to a kick and how far out it shoots.
AIParams MakeEasy() {
    AIParams p;
    p.kickReaction = 0.3f;  // slower to react to every kick
    p.keeperReaction = 0.3f;
    p.shootRange = 15.0f;  // carries the ball closer in, where it is easier to tackle
    p.keeperDive = 2.5f;
    p.tackleRange = 2.5f;
    return p;
}
AIParams MakeHard() {
    AIParams p;
    p.kickReaction = 0.12f;
    p.keeperReaction = 0.1f;
    p.shootRange = 20.0f;  // shoots before the defence closes in ...
    p.aimHeight = 1.5f;    // ... low and inside the posts
    p.aimWidth = 7.0f;
    return p;
}
}  // namespace

const AIParams& AIParams::For(Difficulty d) {
    static const AIParams normal;
    static const AIParams easy = MakeEasy();
    static const AIParams hard = MakeHard();
    switch (d) {
        case Difficulty::Easy:
            return easy;
        case Difficulty::Hard:
            return hard;
        case Difficulty::Normal:
            break;
    }
    return normal;
}

Difficulty StoredDifficulty() {
    return Difficulty(SavedState::GetOneOf(SavedState::MatchDifficulty, {0, 1, 2}, 1));
}
