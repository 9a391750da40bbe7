#pragma once
// Procedural poses of the standard figure, by name. The names the game plays are its visual
// state names ("待机01", "跑1", "胜利1", ...); a few extra English names cover motions the
// game's states do not name (sprint, walk, fall, keeper ready, catches, left-hand saves, throw).
#include <string>
#include <string_view>
#include <vector>

#include "Pose.h"

/// Writes a pose at local time `t` into `out`, which starts at rest. `t` is in seconds, wrapped
/// into one cycle for loops; one-shots get the time since they started and hold their own end.
using PoseFn = void (*)(float t, const RigInfo& rig, Pose& out);

/// One named pose.
struct PoseDef {
    std::string name;
    float length = 1.0f;  ///< s; one cycle of a loop, or the duration of a one-shot
    bool loop = true;     ///< false: plays once and holds its last frame
    float contactTime =
        -1.0f;  ///< s; for kicks and headers, when foot or head meets the ball (-1: none)
    PoseFn fn = nullptr;
    bool mirrored = false;  ///< evaluates `fn` and mirrors it left to right
};

class PoseLibrary {
public:
    /// The pose of that name, or null (no warning).
    static const PoseDef* Find(std::string_view name);
    /// The pose of that name; for an unknown name, logs one warning and returns the idle pose.
    static const PoseDef& Get(std::string_view name);
    /// The standing idle ("待机01"), which also stands in for unknown names.
    static const PoseDef& Idle();
    /// Every pose, in a fixed order.
    static const std::vector<PoseDef>& All();
    /// Every visual state name the game plays on its figures (players, crowd, lobby character).
    static const std::vector<std::string>& GameStateNames();

    /// The pose at time `time` (s since it started): wraps loops, holds one-shots at their end.
    static void Evaluate(const PoseDef& def, float time, const RigInfo& rig, Pose& out);
    /// The same, converted for blending and writing.
    static void Evaluate(const PoseDef& def, float time, const RigInfo& rig, PoseSample& out);
};
