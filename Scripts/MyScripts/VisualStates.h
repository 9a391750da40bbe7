#pragma once
// The game's visual states: the names its footballers, crowd and lobby character are told to show,
// each a motion of the engine's pose library with the game's own timing.
#include <memory>
#include <string>
#include <vector>

class AnimatorController;

struct FigureStateDef {
    const char* name;    ///< the state name the game plays ("待机01", "胜利1", ...)
    const char* motion;  ///< the engine motion it shows
    float length;        ///< s; one cycle of a loop, or the duration of a one-shot
    bool loop;
    float contactTime;  ///< s into a kick or header when foot or head meets the ball; -1: none
};

/// Every visual state, the standing idle "待机01" first.
const std::vector<FigureStateDef>& VisualStates();
/// Defines the states in the pose library and makes "待机01" the idle. Called at start-up and by
/// anything that builds figures without the program (tests, benchmarks); calling again is harmless.
void DefineVisualStates();
/// The classroom character's graph: "待机01" standing and "跑1" shown as a brisk walk.
std::shared_ptr<const AnimatorController> ClassroomGraph();
