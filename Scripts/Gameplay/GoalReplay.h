// GoalReplay: the instant replay of the seconds before a goal, from a ring buffer of what was on
// the pitch (not a second simulation).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"

class GameObject;
class MeshRenderer;
class Transform;

/// One recorded body: root transform and, for a footballer, its visual state.
struct ReplayPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{};
    int state = -1;       ///< index into GoalReplay's state names; -1 = no animator
    float stateTime = 0;  ///< s into that state
};

/// Records the ball and the six footballers after every frame of play and, after a goal, plays
/// the last seconds back inside the goal pause. Playback only changes what is drawn: before a
/// frame is drawn the recorded transforms are put in place (and the camera placed for the shot),
/// and straight after drawing the live ones come back, so the match's logic, clock and coins
/// never see it. Headless nothing is drawn but the playback clock runs all the same.
class GoalReplay {
public:
    static constexpr int kBodies = 7;           ///< the ball, then AllPlayers' order
    static constexpr int kCapacity = 240;       ///< frames kept: 4 s
    static constexpr int kPlayFrames = 210;     ///< at most 3.5 s shown
    static constexpr float kStartDelay = 1.0f;  ///< s after the goal: the net shakes first

    GoalReplay();
    ~GoalReplay();
    GoalReplay(const GoalReplay&) = delete;
    GoalReplay& operator=(const GoalReplay&) = delete;

    bool enabled = true;  ///< "ReplayEnable"
    /// The bodies to record: the ball first, then the players (null entries are skipped).
    std::array<GameObject*, kBodies> bodies{};
    Transform* camera = nullptr;
    Vector3 goalCenter{0, 0, 0};  ///< the goal the ball went into (camera placement)
    float goalSide = 1.0f;        ///< +1 when that goal is at positive x

    /// After a frame of play: keeps where everything is.
    void Record();
    /// A goal was scored at engine time `now` into the goal at `center`: the replay waits
    /// kStartDelay and then plays what was recorded.
    void GoalScored(float now, const Vector3& center);
    /// Once a frame during the goal pause: starts, advances or ends the playback; a confirm key,
    /// a click or a touch skips it.
    void Step(float now);
    /// Stops any playback and forgets the recording (a new kick-off).
    void Clear();

    bool playing() const { return playing_; }
    bool pending() const { return pending_; }
    float t() const { return float(playFrame_) / 60.0f; }  ///< s into the playback
    float length() const { return float(playLength_) / 60.0f; }
    int recordedFrames() const { return count_; }
    /// Recorded pose `body` of the frame `framesAgo` frames before the newest.
    const ReplayPose& Recorded(int framesAgo, int body) const;
    /// The frame on show: `body`'s pose at the playhead.
    const ReplayPose& Shown(int body) const;
    const std::string& StateName(int index) const;

    /// Puts the shown frame in place for drawing (called just before the GUI pass and render).
    void ShowFrame();
    /// Brings the live transforms back (called straight after the render).
    void RestoreLive();

private:
    int Intern(const std::string& name);
    int Slot(int framesAgo) const;

    std::vector<std::array<ReplayPose, kBodies>> ring_;
    int head_ = -1;  ///< newest frame
    int count_ = 0;
    std::vector<std::string> names_;

    bool pending_ = false;
    bool playing_ = false;
    float startAt_ = 0.0f;
    int playFrame_ = 0;
    int playLength_ = 0;

    bool shown_ = false;
    GameObject* ghostBall_ = nullptr;
    MeshRenderer* liveBallRenderer_ = nullptr;
    std::array<Vector3, kBodies + 1> livePos_{};
    std::array<Quaternion, kBodies + 1> liveRot_{};

    struct View;
    std::unique_ptr<View> view_;
};
