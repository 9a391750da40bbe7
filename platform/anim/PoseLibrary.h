#pragma once
// Procedural poses of the standard figure, by name. The library starts with its motions under
// their own names ("Idle", "Run", "PowerKick", ...); content defines further names over them with
// its own timing (the game's visual state names), which is how state graphs refer to poses.
#include <deque>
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
    /// The standing idle ("Idle" unless SetIdle chose another), which also stands in for unknown
    /// names.
    static const PoseDef& Idle();
    /// Every pose: the motions, then the defined names, in definition order. Stable addresses.
    static const std::deque<PoseDef>& All();
    /// Names pose `name` as motion `motion` with its own timing; defining a name again replaces
    /// its pose in place (state graphs that use it see the change). False, with a warning, when
    /// `motion` is not a motion of the library or `name` is one.
    static bool Define(const std::string& name, std::string_view motion, float length, bool loop,
                       float contactTime = -1.0f);
    /// Makes pose `name` the idle: shown first on figures and for unknown names. False, with a
    /// warning, for a name the library does not have.
    static bool SetIdle(std::string_view name);
    /// Counts definitions, so graphs built from the whole library know when to rebuild.
    static int Version();

    /// The pose at time `time` (s since it started): wraps loops, holds one-shots at their end.
    static void Evaluate(const PoseDef& def, float time, const RigInfo& rig, Pose& out);
    /// The same, converted for blending and writing.
    static void Evaluate(const PoseDef& def, float time, const RigInfo& rig, PoseSample& out);
};
