/*
 * Keeps the table of named poses and turns a name plus a time into a figure pose. The built-in
 * motions seed one growing list, and Define adds further names that borrow a motion's function
 * with their own timing. Lookups hand out pointers into that list, so entries are overwritten or
 * appended but never removed. Evaluate brings time into range, runs the pose function on a cleared
 * pose and mirrors the result if asked.
 */
#include "PoseLibrary.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "PoseAuthoring.h"
#include "core/Log.h"

namespace {

// name, default length (s), loop, contact time (s), function, mirrored
const PoseDef kMotions[] = {
    {"Idle", 2.4f, true, -1, Poses::Idle, false},
    {"Run", 0.64f, true, -1, Poses::Run, false},
    {"TakeOn", 0.6f, false, -1, Poses::TakeOn, false},
    {"Pass", 0.55f, false, 0.32f, Poses::Pass, false},
    {"PowerKick", 0.8f, false, 0.45f, Poses::PowerKick, false},
    {"Header", 0.85f, false, 0.42f, Poses::Header, false},
    {"SlideTackle", 0.55f, false, -1, Poses::SlideTackle, false},
    {"KeeperHold", 2.0f, true, -1, Poses::KeeperHold, false},
    {"KeeperSmother", 0.5f, false, -1, Poses::KeeperSmother, false},
    {"SaveHighR", 0.6f, false, -1, Poses::SaveHighR, false},
    {"SaveLowR", 0.5f, false, -1, Poses::SaveLowR, false},
    {"SaveHighL", 0.6f, false, -1, Poses::SaveHighR, true},
    {"SaveLowL", 0.5f, false, -1, Poses::SaveLowR, true},
    {"VictoryJump", 0.9f, true, -1, Poses::VictoryJump, false},
    {"VictoryFistPump", 0.7f, true, -1, Poses::VictoryFistPump, false},
    {"VictorySpin", 1.6f, true, -1, Poses::VictorySpin, false},
    {"DejectedHandsOnHead", 3.0f, true, -1, Poses::DejectedHandsOnHead, false},
    {"DejectedKneel", 1.2f, false, -1, Poses::DejectedKneel, false},
    {"DejectedSlump", 3.0f, true, -1, Poses::DejectedSlump, false},
    {"DejectedSit", 0.8f, false, -1, Poses::DejectedSit, false},
    {"Walk", 1.0f, true, -1, Poses::Walk, false},
    {"Sprint", 0.5f, true, -1, Poses::Sprint, false},
    {"Fall", 0.8f, false, -1, Poses::Fall, false},
    {"KeeperReady", 0.8f, true, -1, Poses::KeeperReady, false},
    {"CatchHigh", 0.6f, false, -1, Poses::CatchHigh, false},
    {"CatchLow", 0.5f, false, -1, Poses::CatchLow, false},
    {"Throw", 0.7f, false, -1, Poses::Throw, false},
    {"Figure1", 3.0f, true, -1, Poses::FigureHandsOnHips, false},
    {"Figure2", 1.0f, true, -1, Poses::FigureWave, false},
};
constexpr size_t kMotionCount = sizeof(kMotions) / sizeof(kMotions[0]);

// Built on first use from the motion table. A deque keeps the addresses of existing elements when
// push_back grows it, which the pointers held outside rely on.
std::deque<PoseDef>& Library() {
    static std::deque<PoseDef> lib(std::begin(kMotions), std::end(kMotions));
    return lib;
}

// Starts at the first row of the motion table, so "Idle" has to stay first there.
const PoseDef*& IdlePose() {
    static const PoseDef* idle = &Library().front();
    return idle;
}

int& VersionCounter() {
    static int version = 0;
    return version;
}

// Searches only the leading kMotionCount entries. They stay the built-in motions because Define
// refuses their names and appends behind them.
const PoseDef* FindMotion(std::string_view name) {
    for (size_t i = 0; i < kMotionCount; ++i)
        if (Library()[i].name == name) return &Library()[i];
    return nullptr;
}

}  // namespace

const std::deque<PoseDef>& PoseLibrary::All() {
    return Library();
}

int PoseLibrary::Version() {
    return VersionCounter();
}

bool PoseLibrary::Define(const std::string& name, std::string_view motion, float length, bool loop,
                         float contactTime) {
    const PoseDef* m = FindMotion(motion);
    if (!m) {
        Log::Warning("Pose '", name, "' names the unknown motion '", motion, "'; not defined");
        return false;
    }
    if (FindMotion(name)) {
        Log::Warning("Pose '", name, "' would hide the motion of that name; not defined");
        return false;
    }
    // Only length falls back to the motion's value. Loop and contactTime come from the caller, so
    // a name put over "PowerKick" without a contact time gets -1, not 0.45.
    PoseDef def{name, length > 0.0f ? length : m->length, loop, contactTime, m->fn, m->mirrored};
    std::deque<PoseDef>& lib = Library();
    auto it =
        std::find_if(lib.begin(), lib.end(), [&](const PoseDef& d) { return d.name == name; });
    if (it != lib.end())
        *it = def;  // in place: graphs hold pointers to it
    else
        lib.push_back(def);
    // SetIdle raises the counter too; a refused call leaves it unchanged.
    ++VersionCounter();
    return true;
}

const PoseDef* PoseLibrary::Find(std::string_view name) {
    for (const PoseDef& d : All())
        if (d.name == name) return &d;
    return nullptr;
}

const PoseDef& PoseLibrary::Idle() {
    return *IdlePose();
}

bool PoseLibrary::SetIdle(std::string_view name) {
    const PoseDef* d = Find(name);
    if (!d) {
        Log::Warning("No pose '", name, "' to make the idle");
        return false;
    }
    IdlePose() = d;
    ++VersionCounter();
    return true;
}

const PoseDef& PoseLibrary::Get(std::string_view name) {
    if (const PoseDef* d = Find(name)) return *d;
    static std::set<std::string, std::less<>> warned;
    // insert reports true only the first time a name is added, which limits the warning to one per
    // name.
    if (warned.insert(std::string(name)).second)
        Log::Warning("Pose library has no pose '", name, "'; showing the idle pose");
    return Idle();
}

void PoseLibrary::Evaluate(const PoseDef& def, float time, const RigInfo& rig, Pose& out) {
    out.Clear();
    if (!def.fn) return;
    // NaN or infinity would spread through the sines into the bone angles.
    float t = std::isfinite(time) ? time : 0.0f;
    if (def.loop && def.length > 0.0f) {
        t = std::fmod(t, def.length);
        // fmod keeps the sign of its input: -0.1 s in a 0.6 s loop becomes 0.5 s.
        if (t < 0.0f) t += def.length;
    } else if (t < 0.0f) {
        t = 0.0f;  // one-shots get the time since they started and hold their own end
    }
    // Time is passed unscaled: a loop's length decides where it wraps, not how fast it plays.
    def.fn(t, rig, out);
    if (def.mirrored) MirrorPose(out);
}

void PoseLibrary::Evaluate(const PoseDef& def, float time, const RigInfo& rig, PoseSample& out) {
    Pose p;
    Evaluate(def, time, rig, p);
    ToSample(p, out);
}
