// GoalReplay: the instant replay of the seconds before a goal, from a ring buffer of what was on
// the pitch (not a second simulation).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "anim/Pose.h"
#include "core/Math.h"
#include "core/Object.h"

class Animator;
class GameObject;
class MeshRenderer;
class Rig;
class Transform;

/// One recorded body: root transform and, for a footballer, its visual state.
struct ReplayPose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{};
    int state = -1;       ///< index into GoalReplay's state names; -1 = no animator
    float stateTime = 0;  ///< s into that state
};

/// Where the replay's camera stands: behind the goal for a shot from a wide angle or from close
/// in (the ball comes across the picture into the net), beside the shot's line for a shot from
/// in front of the goal (the ball's whole flight is seen).
enum class ReplayView { BehindGoal, Side };
const char* ToString(ReplayView v);

/// Records the ball and the six footballers after every frame of play and, after a goal, plays
/// the last seconds back inside the goal pause. Playback only changes what is drawn: before a
/// frame is drawn the recorded transforms and poses are put in place (and the camera placed for
/// the shot), and straight after drawing the live ones come back, so the match's logic, clock
/// and coins never see it. What the live match writes over the picture (the goal's banner and
/// notice) steps aside for those frames too. Headless nothing is drawn but the playback clock
/// runs all the same.
class GoalReplay {
public:
    static constexpr int kBodies = 7;           ///< the ball, then AllPlayers' order
    static constexpr int kCapacity = 240;       ///< frames kept: 4 s
    static constexpr int kPlayFrames = 210;     ///< at most 3.5 s shown
    static constexpr float kStartDelay = 1.0f;  ///< s after the goal: the net shakes first
    /// A shot at least this far off the goal's axis (degrees), or from closer than kCloseShot m,
    /// is seen from behind the goal; any other from the side.
    static constexpr float kWideAngle = 30.0f;
    static constexpr float kCloseShot = 6.0f;

    GoalReplay();
    ~GoalReplay();
    GoalReplay(const GoalReplay&) = delete;
    GoalReplay& operator=(const GoalReplay&) = delete;

    bool enabled = true;  ///< "ReplayEnable"
    /// The bodies to record: the ball first, then the players (null entries are skipped).
    std::array<GameObject*, kBodies> bodies{};
    Transform* camera = nullptr;
    /// Texts of the live match hidden while a replay frame is drawn (the goal notice), as are
    /// the picture texts (MatchText, the "GOAL!" banner): they belong to the goal as it is now,
    /// not to the seconds before it, and come back with the live picture.
    std::vector<Ref<GameObject>> overlays;
    Vector3 goalCenter{0, 0, 0};  ///< the goal the ball went into (camera placement)
    float goalSide = 1.0f;        ///< +1 when that goal is at positive x

    /// After a frame of play: keeps where everything is and what each figure shows.
    void Record();
    /// The ball was kicked from `at`: the latest kick before a goal is the shot.
    void Kicked(const Vector3& at);
    /// A goal was scored at engine time `now` into the goal at `center`: the replay waits
    /// kStartDelay and then plays what was recorded, from a camera chosen for the shot.
    void GoalScored(float now, const Vector3& center);
    /// Once a frame during the goal pause: starts, advances or ends the playback; a confirm key,
    /// a click or a touch skips it.
    void Step(float now);
    /// Stops any playback and forgets the recording (a new kick-off).
    void Clear();
    /// Forgets the recording, not a playback: at every stoppage (the ball out of play), so a
    /// replay only ever shows the play since the last restart.
    void ForgetRecording();

    /// The camera for a shot from `from` into the goal at `center`.
    static ReplayView ViewFor(const Vector3& from, const Vector3& center);
    /// The replay camera's eye while the ball is at `ball`.
    Vector3 CameraEye(const Vector3& ball) const;

    bool playing() const { return playing_; }
    bool pending() const { return pending_; }
    float t() const { return float(playFrame_) / 60.0f; }  ///< s into the playback
    float length() const { return float(playLength_) / 60.0f; }
    int recordedFrames() const { return count_; }
    long recordedSerial() const { return serial_; }  ///< frames recorded since the last Clear
    ReplayView view() const { return view_; }
    const Vector3& shotFrom() const { return shotFrom_; }
    /// Recorded pose `body` of the frame `framesAgo` frames before the newest.
    const ReplayPose& Recorded(int framesAgo, int body) const;
    /// The frame on show: `body`'s pose at the playhead.
    const ReplayPose& Shown(int body) const;
    const std::string& StateName(int index) const;
    /// The figure pose of `body` at the playhead as `animator` drew it: the recorded state at its
    /// recorded time and, while that state had only just begun, eased in over the animator's
    /// blend from the pose of the frame before (itself worked out the same way), as the animator
    /// does. False when nothing was recorded for it.
    bool ShownPose(int body, Animator& animator, PoseSample& out) const;

    /// Puts the shown frame in place for drawing (called just before the GUI pass and render).
    void ShowFrame();
    /// Brings the live transforms back (called straight after the render).
    void RestoreLive();

private:
    int Intern(const std::string& name);
    bool PoseAt(int body, int framesAgo, Animator& animator, PoseSample& out, int depth) const;
    int Slot(int framesAgo) const;
    int ShownFramesAgo() const;

    std::vector<std::array<ReplayPose, kBodies>> ring_;
    int head_ = -1;  ///< newest frame
    int count_ = 0;
    long serial_ = 0;  ///< frames recorded since the last Clear
    std::vector<std::string> names_;

    bool kicked_ = false;
    long kickSerial_ = 0;
    Vector3 kickAt_{0, 0, 0};

    bool pending_ = false;
    bool playing_ = false;
    float startAt_ = 0.0f;
    int playFrame_ = 0;
    int playLength_ = 0;
    ReplayView view_ = ReplayView::BehindGoal;
    Vector3 shotFrom_{0, 0, 0};
    Vector3 sideEye_{0, 0, 0};

    /// What ShowFrame changed on a footballer, to be put back.
    struct Live {
        Transform* visual = nullptr;  ///< the figure the player is drawn as
        Vector3 visualPos{0, 0, 0};
        Quaternion visualRot{};
        Transform* shadow = nullptr;
        Vector3 shadowPos{0, 0, 0};
        Quaternion shadowRot{};
        GameObject* mark = nullptr;  ///< the controlled player's ring, hidden meanwhile
        Rig* rig = nullptr;
        std::array<Quaternion, kRigBoneCount> boneRot{};
        std::array<Vector3, kRigBoneCount> bonePos{};
    };

    bool shown_ = false;
    GameObject* ghostBall_ = nullptr;
    MeshRenderer* liveBallRenderer_ = nullptr;
    std::array<Live, kBodies> live_{};
    std::vector<Ref<GameObject>> hiddenOverlays_;  ///< hidden by ShowFrame, shown again after
    Vector3 liveCamPos_{0, 0, 0};
    Quaternion liveCamRot_{};

    struct View;
    std::unique_ptr<View> system_;
};
