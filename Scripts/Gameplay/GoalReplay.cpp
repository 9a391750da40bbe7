#include "GoalReplay.h"

#include <algorithm>

#include "ControlBindings.h"
#include "anim/Animator.h"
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

namespace {
Transform* FigureOf(GameObject* player) {
    return player ? player->transform->Find("Figure") : nullptr;
}
}  // namespace

GoalReplay::GoalReplay() : ring_(kCapacity), view_(std::make_unique<View>()) {
    view_->replay = this;
    Engine::Get().AddSystem(view_.get());
}

GoalReplay::~GoalReplay() {
    RestoreLive();
    Engine::Get().RemoveSystem(view_.get());  // the stand-in ball goes with the scene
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

const ReplayPose& GoalReplay::Shown(int body) const {
    // The playback runs from playLength_ frames before the goal up to the goal frame.
    return Recorded(playLength_ - 1 - std::min(playFrame_, playLength_ - 1), body);
}

void GoalReplay::Record() {
    if (!enabled || pending_ || playing_) return;
    head_ = (head_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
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
        if (Transform* fig = FigureOf(go))
            if (Animator* a = fig->gameObject->GetComponent<Animator>()) {
                p.state = Intern(a->GetCurrentStateName());
                p.stateTime = a->GetCurrentStateTime();
            }
    }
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
    head_ = -1;
    count_ = 0;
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
    // The footballers: only their figures move, so the bodies keep their transforms.
    for (int i = 1; i < kBodies; ++i) {
        Transform* fig = FigureOf(bodies[size_t(i)]);
        if (!fig) continue;
        livePos_[size_t(i)] = fig->localPosition();
        liveRot_[size_t(i)] = fig->localRotation();
        const ReplayPose& p = Shown(i);
        fig->SetPositionAndRotation(p.position + p.rotation * fig->localPosition(),
                                    p.rotation * fig->localRotation());
    }
    // The camera, behind the goal the ball went into, following the ball in.
    if (camera) {
        livePos_[0] = camera->localPosition();
        liveRot_[0] = camera->localRotation();
        const Vector3 b = Shown(0).position;
        const Vector3 eye = goalCenter + Vector3(6.0f * goalSide, 3.5f, 0.3f * b.z);
        camera->SetPosition(eye);
        camera->SetForward(Vec::Normalize(b - eye));
    }
}

void GoalReplay::RestoreLive() {
    if (!shown_) return;
    shown_ = false;
    if (ghostBall_) ghostBall_->SetActive(false);
    if (liveBallRenderer_) liveBallRenderer_->enabled = true;
    for (int i = 1; i < kBodies; ++i)
        if (Transform* fig = FigureOf(bodies[size_t(i)])) {
            fig->SetLocalPosition(livePos_[size_t(i)]);
            fig->SetLocalRotation(liveRot_[size_t(i)]);
        }
    if (camera) {
        camera->SetLocalPosition(livePos_[0]);
        camera->SetLocalRotation(liveRot_[0]);
    }
}
