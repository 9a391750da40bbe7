#include "Ball.h"

#include <cmath>

#include "Gameplay/GameControl.h"
#include "Gameplay/Player.h"
#include "audio/AudioSource.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/ParticleSystem.h"

namespace {
constexpr float kDribbleGain = 5.8f;      // spring toward the carry point, per frame
constexpr float kDribbleDamping = 0.3f;   // share of the velocity removed per frame
constexpr float kHighBallSpeed = -10.0f;  // m/s at landing: the marker shows only for high balls
constexpr float kSoundWindow = 0.3f;      // s between contact-sound updates
constexpr float kFxSeconds = 5.0f;
}  // namespace

void Ball::Awake() {
    rigidbody = GetComponent<Rigidbody>();
    collider = GetComponent<Collider>();
    audioSource = GetComponent<AudioSource>();
}

void Ball::Start() {
    if (Shadow) ShadowInitQ = Shadow->rotation();
}

void Ball::Update() {
    if (Shadow) Shadow->SetRotation(ShadowInitQ);
    if (AttachEnable) FollowAttachedPlayer();
    UpdateLandingMarker();
}

void Ball::FollowAttachedPlayer() {
    if (!AttachPlayer || !AttachPlayer->BallBone || !rigidbody) return;
    Vector3 bone = AttachPlayer->BallBone->position();
    if (!AttachByPhysics) {
        transform->SetPosition(bone);
        return;
    }
    // Aim where the carry point will be a tenth of a second from now, then damp hard: the ball
    // rolls just ahead of the foot while keeping its physical contacts.
    Vector3 playerVelocity =
        AttachPlayer->myrigidbody ? AttachPlayer->myrigidbody->velocity : Vector3(0);
    Vector3 d = bone + 0.1f * playerVelocity - transform->position();
    rigidbody->isKinematic = false;
    Vector3 v = rigidbody->velocity;
    v.x += kDribbleGain * d.x;
    v.z += kDribbleGain * d.z;
    if (AttachVertical) v.y += kDribbleGain * d.y;
    v.x -= kDribbleDamping * v.x;
    v.z -= kDribbleDamping * v.z;
    if (AttachVertical) v.y -= kDribbleDamping * v.y;
    rigidbody->velocity = v;
}

void Ball::UpdateLandingMarker() {
    bool show = false;
    if (rigidbody && !rigidbody->isKinematic) {
        LandPosition = CalculateLandingPosition();
        LandPosition.y = 0.0f;
        show = LandVelocity <= kHighBallSpeed && Owner == nullptr;
    }
    GameControl* game = GameControl::GeneralGameControl;
    if (!game || !game->LandPoint) return;
    game->LandPoint->SetPosition(show ? Vector3(LandPosition.x, 0.05f, LandPosition.z)
                                      : Vector3(0, -20, 0));
}

Vector3 Ball::CalculateLandingPosition() {
    Vector3 p = transform->position();
    Vector3 v = rigidbody ? Vector3(rigidbody->velocity) : Vector3(0);
    float g = Physics::gravity.y;
    // Below the landing plane the radicand could turn negative; count such a ball as landing now
    // rather than letting a NaN reach the marker and the closest-player choice.
    float radicand = std::max(0.0f, v.y * v.y + 2.0f * g * (0.0f - p.y));
    LandVelocity = -std::sqrt(radicand);
    if (g >= 0.0f) return {p.x, 0.0f, p.z};
    float t = (LandVelocity - v.y) / g;
    return {p.x + t * v.x, 0.0f, p.z + t * v.z};
}

Vector3 Ball::CalculateVelocityToLandOnPoint(const Vector3& Target, float V0) {
    Vector3 d = Target - transform->position();
    Vector3 h = Vec::Normalize(Vector3(d.x, 0, d.z));
    float g = Physics::gravity.y;
    float T = -2.0f * V0 / g;  // time to come back to the launch height
    float s = T != 0.0f && std::isfinite(T) ? Vec::Magnitude(d) / T : 0.0f;
    return s * h + Vector3(0, std::fabs(V0), 0);
}

Vector3 Ball::CalculateVelocityToLandOnPoint(const Vector3& Target) {
    Vector3 d = Target - transform->position();
    Vector3 h = Vec::Normalize(Vector3(d.x, 0, d.z));
    float g = Physics::gravity.y;
    return 20.0f * h + Vector3(0, std::fabs((Vec::Magnitude(d) / 20.0f) * g * -0.5f), 0);
}

void Ball::OnCollisionEnter(const Collision& collision) {
    GameControl* game = GameControl::GeneralGameControl;
    GameObject* other = collision.gameObject;
    if (game && game->GameState == GameStates::Play && other && other->CompareTag("Player")) {
        LastPlayer = other;
        // A ball that runs into a player pops up slightly instead of dying at its feet.
        if (rigidbody && !rigidbody->isKinematic) {
            Vector3 v = rigidbody->velocity * 1.01f;
            v.y += 1.0f;
            rigidbody->velocity = v;
        }
    }
    UpdateContactSound(collision);
}

void Ball::UpdateContactSound(const Collision& collision) {
    if (!(Time::time > LastSoundTime + kSoundWindow)) return;
    LastSoundTime = Time::time;
    float speed = Vec::Magnitude(collision.relativeVelocity);
    if (speed < 3.0f || !audioSource) return;
    audioSource->volume = 0.02f * speed;
    bool post = collision.gameObject && collision.gameObject->CompareTag("Post");
    if (AudioClip* clip = post ? PostSound1 : BounceSound1) audioSource->PlayOneShot(clip);
}

void Ball::Attach(Player* player, bool physic, bool vertical) {
    AttachPlayer = player;
    AttachByPhysics = physic;
    AttachEnable = true;
    AttachVertical = vertical;
    if (rigidbody) rigidbody->isKinematic = !physic;
}

void Ball::Dettach() {
    AttachEnable = false;
    if (rigidbody) rigidbody->isKinematic = false;
}

void Ball::CreatParticle() {
    if (KickParticle) Instantiate(KickParticle, transform->position(), Quat::identity);
}

void Ball::CreateGoalParticle() {
    if (GoalParticle) Instantiate(GoalParticle, transform->position(), Quat::identity);
}

void Ball::AddLightning() {
    CreateFx("lightning");
}
void Ball::AddPowerFallenleaves() {
    CreateFx("sand");
}
void Ball::AddPowersnow() {
    CreateFx("snow");
}
void Ball::AddPowerTornado() {
    CreateFx("tornado");
}

void Ball::CreateFx(const std::string& name) {
    Transform* child = transform->Find(name);
    if (!child) return;
    child->gameObject->SetActive(true);
    if (auto* ps = child->gameObject->GetComponent<ParticleSystem>()) ps->Play();
    pendingSwitchOff = StartCoroutine(SwitchOffFx(name));
}

Coroutine Ball::SwitchOffFx(std::string name) {
    // Runs up to the wait inside StartCoroutine, so the handle seen here is the previous shot's.
    if (pendingSwitchOff.running()) StopCoroutine(pendingSwitchOff);
    co_await WaitForSeconds(kFxSeconds);
    if (Transform* child = transform->Find(name)) {
        child->gameObject->SetActive(false);
        if (auto* ps = child->gameObject->GetComponent<ParticleSystem>()) ps->Stop();
    }
    pendingSwitchOff = CoroutineHandle();
}
