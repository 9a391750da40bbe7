#include "GoalReplay.h"

#include <algorithm>
#include <cmath>

#include "ControlBindings.h"
#include "Gameplay/MatchText.h"
#include "Gameplay/Player.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "anim/Rig.h"
#include "core/Engine.h"
#include "core/GameObject.h"
#include "input/Input.h"
#include "render/MeshRenderer.h"

/// Puts the replay's frame in place around the draw: after LateUpdate and the animation, before
/// the GUI pass, and back straight after the render (this system is added after the renderer).
struct GoalReplay::View : EngineSystem {
    GoalReplay* replay = nullptr;
    void BeginGUI() override {
        if (replay->playing_ && Engine::Get().renderThisFrame) replay->ShowFrame();
    }
    void Render() override { replay->RestoreLive(); }
    void EndFrame() override { replay->RestoreLive(); }
};

const char* ToString(ReplayView v) {
    return v == ReplayView::Side ? "side" : "behindGoal";
}

namespace {
/// The player's state player: the character model's, else the template's own figure's.
Animator* AnimatorOf(GameObject* player) {
    if (!player) return nullptr;
    if (Player* p = player->GetComponent<Player>(); p && p->playerAnimator)
        return p->playerAnimator;
    Transform* figure = player->transform->Find("Figure");
    return figure ? figure->gameObject->GetComponent<Animator>() : nullptr;
}

/// The child of the player's root that carries what the player is drawn as.
Transform* VisualOf(GameObject* player, Animator* animator) {
    if (!player || !animator) return nullptr;
    Transform* t = animator->transform;
    while (t && t->parent() != player->transform) t = t->parent();
    return t;
}

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}
}  // namespace

GoalReplay::GoalReplay() : ring_(kCapacity), system_(std::make_unique<View>()) {
    system_->replay = this;
    Engine::Get().AddSystem(system_.get());
}

GoalReplay::~GoalReplay() {
    RestoreLive();
    Engine::Get().RemoveSystem(system_.get());  // the stand-in ball goes with the scene
}

int GoalReplay::Intern(const std::string& name) {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return int(i);
    names_.push_back(name);
    return int(names_.size()) - 1;
}

const std::string& GoalReplay::StateName(int index) const {
    static const std::string none;
    return index >= 0 && index < int(names_.size()) ? names_[size_t(index)] : none;
}

int GoalReplay::Slot(int framesAgo) const {
    return ((head_ - framesAgo) % kCapacity + kCapacity) % kCapacity;
}

const ReplayPose& GoalReplay::Recorded(int framesAgo, int body) const {
    return ring_[size_t(Slot(std::clamp(framesAgo, 0, std::max(0, count_ - 1))))][size_t(body)];
}

int GoalReplay::ShownFramesAgo() const {
    // The playback runs from playLength_ frames before the goal up to the goal frame.
    return playLength_ - 1 - std::min(playFrame_, playLength_ - 1);
}

const ReplayPose& GoalReplay::Shown(int body) const {
    return Recorded(ShownFramesAgo(), body);
}

void GoalReplay::Record() {
    if (!enabled || pending_ || playing_) return;
    head_ = (head_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
    ++serial_;
    auto& frame = ring_[size_t(head_)];
    for (int i = 0; i < kBodies; ++i) {
        ReplayPose& p = frame[size_t(i)];
        GameObject* go = bodies[size_t(i)];
        if (!go) {
            p = ReplayPose{};
            continue;
        }
        p.position = go->transform->position();
        p.rotation = go->transform->rotation();
        p.state = -1;
        p.stateTime = 0;
        if (i == 0) continue;  // the ball has no figure
        if (Animator* a = AnimatorOf(go)) {
            p.state = Intern(a->GetCurrentStateName());
            p.stateTime = a->GetCurrentStateTime();
        }
    }
}

void GoalReplay::Kicked(const Vector3& at) {
    if (!enabled || pending_ || playing_) return;
    kicked_ = true;
    kickSerial_ = serial_;
    kickAt_ = at;
}

ReplayView GoalReplay::ViewFor(const Vector3& from, const Vector3& center) {
    const float along = std::fabs(center.x - from.x), across = std::fabs(center.z - from.z);
    const float angle = std::atan2(across, along) * 57.29578f;
    const float distance = std::hypot(along, across);
    return angle >= kWideAngle || distance < kCloseShot ? ReplayView::BehindGoal : ReplayView::Side;
}

void GoalReplay::GoalScored(float now, const Vector3& center) {
    if (!enabled || count_ == 0) return;
    goalCenter = center;
    goalSide = center.x >= 0.0f ? 1.0f : -1.0f;
    pending_ = true;
    playing_ = false;
    startAt_ = now + kStartDelay;
    playFrame_ = 0;
    playLength_ = std::min(count_, kPlayFrames);
    // The shot: the latest kick if the replay shows it, else where the ball was when the replay
    // begins (a ball dribbled or deflected in).
    const bool kickShown = kicked_ && serial_ - kickSerial_ < long(playLength_);
    shotFrom_ = kickShown ? kickAt_ : Recorded(playLength_ - 1, 0).position;
    view_ = ViewFor(shotFrom_, center);
    // From the side: square to the shot's line at its middle, on the main camera's side of the
    // pitch (-z), far enough back to hold the shot and the goal in one picture.
    const Vector3 from = Flat(shotFrom_), to = Flat(center);
    const float distance = Vec::Distance(from, to);
    Vector3 square = distance > 1e-3f ? Vec::Normalize(Vector3(to.z - from.z, 0.0f, from.x - to.x))
                                      : Vector3(0, 0, -1);
    if (square.z > 0.0f) square = -square;
    sideEye_ = 0.5f * (from + to) + std::clamp(0.8f * distance, 10.0f, 22.0f) * square +
               Vector3(0, 3.0f, 0);
}

Vector3 GoalReplay::CameraEye(const Vector3& ball) const {
    if (view_ == ReplayView::Side) {
        // Drifts a little with the ball along the pitch so the flight stays near the middle.
        const Vector3 mid = 0.5f * (Flat(shotFrom_) + Flat(goalCenter));
        return sideEye_ + Vector3(0.4f * (ball.x - mid.x), 0.0f, 0.0f);
    }
    return goalCenter + Vector3(6.0f * goalSide, 3.5f, 0.3f * ball.z);
}

void GoalReplay::Step(float now) {
    if (pending_ && now >= startAt_) {
        pending_ = false;
        playing_ = true;
        playFrame_ = 0;
        return;
    }
    if (!playing_) return;
    const bool skip = ControlBindings::ContinuePressed() || Input::GetMouseButtonDown(0) ||
                      std::any_of(Input::touches().begin(), Input::touches().end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Began; });
    if (skip || ++playFrame_ >= playLength_) Clear();
}

void GoalReplay::Clear() {
    RestoreLive();
    pending_ = playing_ = false;
    playFrame_ = playLength_ = 0;
    ForgetRecording();
}

void GoalReplay::ForgetRecording() {
    head_ = -1;
    count_ = 0;
    serial_ = 0;
    kicked_ = false;
}

bool GoalReplay::ShownPose(int body, Animator& animator, PoseSample& out) const {
    return count_ > 0 && PoseAt(body, ShownFramesAgo(), animator, out, 0);
}

bool GoalReplay::PoseAt(int body, int framesAgo, Animator& animator, PoseSample& out,
                        int depth) const {
    const ReplayPose& p = Recorded(framesAgo, body);
    const std::string& name = StateName(p.state);
    if (p.state < 0 || !animator.SamplePose(name, p.stateTime, out)) return false;
    const float blend = animator.defaultBlend;
    const AnimatorStateDef* def =
        animator.controller ? animator.controller->FindState(name) : nullptr;
    const float sinceSwitch = def && def->speed > 0.0f ? p.stateTime / def->speed : p.stateTime;
    constexpr int kMaxDepth = 8;  // blends begun inside blends, back to a settled pose
    if (depth >= kMaxDepth || blend <= 0.0f || sinceSwitch >= blend) return true;
    // The frame before the state began: what the animator blended from.
    const int lookBack = int(blend * 60.0f) + 2;
    for (int j = 1; j <= lookBack && framesAgo + j < count_; ++j) {
        if (Recorded(framesAgo + j, body).state == p.state) continue;
        PoseSample from, to = out;
        if (PoseAt(body, framesAgo + j, animator, from, depth + 1)) {
            const float w = sinceSwitch / blend;
            BlendSamples(from, to, w * w * (3.0f - 2.0f * w), out);
        }
        break;
    }
    return true;
}

void GoalReplay::ShowFrame() {
    if (shown_) return;
    shown_ = true;
    // The ball: a stand-in with the live ball's look, which is hidden meanwhile (the live one
    // carries the physics body, whose transform must not be touched).
    if (GameObject* ball = bodies[0]) {
        auto* live = ball->GetComponent<MeshRenderer>();
        if (!ghostBall_ && live) {
            ghostBall_ = GameObject::Create("ReplayBall");
            auto* r = ghostBall_->AddComponent<MeshRenderer>(live->mesh);
            std::vector<std::shared_ptr<Material>> mats = live->sharedMaterials();
            r->SetSharedMaterials(mats);
        }
        if (ghostBall_) {
            ghostBall_->SetActive(true);
            ghostBall_->transform->SetPositionAndRotation(Shown(0).position, Shown(0).rotation);
            ghostBall_->transform->SetLocalScale(ball->transform->localScale());
        }
        if (live) {
            liveBallRenderer_ = live;
            live->enabled = false;
        }
    }
    // The footballers: only what they are drawn as moves (figure, shadow), so the bodies keep
    // their transforms; the figures take their recorded poses.
    for (int i = 1; i < kBodies; ++i) {
        Live& l = live_[size_t(i)];
        l = Live{};
        GameObject* go = bodies[size_t(i)];
        Animator* animator = AnimatorOf(go);
        l.visual = VisualOf(go, animator);
        if (!l.visual) continue;
        const ReplayPose& p = Shown(i);
        auto place = [&p](Transform* t, Vector3& pos, Quaternion& rot) {
            pos = t->localPosition();
            rot = t->localRotation();
            t->SetPositionAndRotation(p.position + p.rotation * pos, p.rotation * rot);
        };
        place(l.visual, l.visualPos, l.visualRot);
        Player* player = go->GetComponent<Player>();
        if (player && player->PlayerShadow &&
            player->PlayerShadow->transform->parent() == go->transform) {
            l.shadow = player->PlayerShadow->transform;
            place(l.shadow, l.shadowPos, l.shadowRot);
        }
        if (player && player->PlayerMark && player->PlayerMark->activeSelf()) {
            l.mark = player->PlayerMark;
            l.mark->SetActive(false);
        }
        PoseSample pose;
        Rig* rig = animator->FigureRig();
        if (!rig || !ShownPose(i, *animator, pose)) continue;
        l.rig = rig;
        for (int b = 0; b < kRigBoneCount; ++b)
            if (Transform* bone = rig->Bone(RigBone(b))) {
                l.boneRot[size_t(b)] = bone->localRotation();
                l.bonePos[size_t(b)] = bone->localPosition();
            }
        rig->Write(pose.rotation.data(), pose.offset.data());
    }
    // The goal's texts belong to the live picture.
    hiddenOverlays_.clear();
    auto hide = [this](GameObject* go) {
        if (!go || !go->activeSelf()) return;
        go->SetActive(false);
        hiddenOverlays_.emplace_back(go);
    };
    for (const Ref<GameObject>& go : overlays) hide(go.get());
    for (MatchText* text : FindObjectsOfType<MatchText>()) hide(text->gameObject);
    // The camera, placed for the shot, following the ball in.
    if (camera) {
        liveCamPos_ = camera->localPosition();
        liveCamRot_ = camera->localRotation();
        const Vector3 b = Shown(0).position;
        const Vector3 eye = CameraEye(b);
        camera->SetPosition(eye);
        camera->SetForward(Vec::Normalize(b - eye));
    }
}

void GoalReplay::RestoreLive() {
    if (!shown_) return;
    shown_ = false;
    if (ghostBall_) ghostBall_->SetActive(false);
    if (liveBallRenderer_) liveBallRenderer_->enabled = true;
    for (Live& l : live_) {
        if (l.rig)
            for (int b = 0; b < kRigBoneCount; ++b)
                if (Transform* bone = l.rig->Bone(RigBone(b))) {
                    bone->SetLocalRotation(l.boneRot[size_t(b)]);
                    bone->SetLocalPosition(l.bonePos[size_t(b)]);
                }
        if (l.visual) {
            l.visual->SetLocalPosition(l.visualPos);
            l.visual->SetLocalRotation(l.visualRot);
        }
        if (l.shadow) {
            l.shadow->SetLocalPosition(l.shadowPos);
            l.shadow->SetLocalRotation(l.shadowRot);
        }
        if (l.mark) l.mark->SetActive(true);
        l = Live{};
    }
    for (const Ref<GameObject>& go : hiddenOverlays_)
        if (go) go->SetActive(true);
    hiddenOverlays_.clear();
    if (camera) {
        camera->SetLocalPosition(liveCamPos_);
        camera->SetLocalRotation(liveCamRot_);
    }
}
