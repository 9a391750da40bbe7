#pragma once
#include <string>

#include "core/Component.h"
#include "core/Coroutine.h"
#include "core/Math.h"

class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class Player;
class Prefab;
class Rigidbody;

/// The match ball: who owns it and touched it last, following a dribbling or holding player,
/// landing prediction with its marker, the small pop off players during play, launch velocities
/// for lofted passes, and the kick, goal and power-up effects.
class Ball : public Component {
public:
    GameObject* LastPlayer = nullptr;      ///< last player to own, kick or touch it during play
    GameObject* Owner = nullptr;           ///< the owning player's object; null when free
    Player* OwnerPlayer = nullptr;         ///< the owning player; null when free
    Transform* Shadow = nullptr;           ///< child drawing the shadow; never rolls with the ball
    Quaternion ShadowInitQ{1, 0, 0, 0};    ///< the shadow's world rotation at start
    const Prefab* KickParticle = nullptr;  ///< shot and pass effect
    const Prefab* GoalParticle = nullptr;  ///< goal effect
    AudioClip* BounceSound1 = nullptr;     ///< contact with anything but a post
    AudioClip* PostSound1 = nullptr;       ///< contact with a post or crossbar
    float LastSoundTime = 0.0f;            ///< s, engine time of the last contact-sound update
    float LandVelocity = 0.0f;      ///< m/s, predicted vertical velocity at landing (< 0 falling)
    Vector3 LandPosition{0, 0, 0};  ///< predicted landing point, y = 0
    bool AttachEnable = false;      ///< the ball follows AttachPlayer
    bool AttachByPhysics = false;   ///< steer by velocity (dribble) instead of pinning (hold)
    bool AttachVertical = false;    ///< the velocity steering also acts on height
    Player* AttachPlayer = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    void Attach(Player* player, bool physic, bool vertical);
    void Dettach();
    /// Landing point of the current flight on the plane y = 0; also sets LandVelocity.
    Vector3 CalculateLandingPosition();
    /// Launch velocity that rises at |V0| and lands on `Target`.
    Vector3 CalculateVelocityToLandOnPoint(const Vector3& Target, float V0);
    /// Fixed-speed form: 20 m/s horizontally.
    Vector3 CalculateVelocityToLandOnPoint(const Vector3& Target);
    void CreatParticle();
    void CreateGoalParticle();
    void AddLightning();
    void AddPowerFallenleaves();
    void AddPowersnow();
    void AddPowerTornado();
    /// Shows the effect child `name` until 5 s after the most recent power-up shot.
    void CreateFx(const std::string& name);

    Rigidbody* body() const { return rigidbody; }
    Collider* ballCollider() const { return collider; }
    AudioSource* sound() const { return audioSource; }

private:
    void FollowAttachedPlayer();
    void UpdateLandingMarker();
    void UpdateContactSound(const Collision& collision);
    Coroutine SwitchOffFx(std::string name);

    Rigidbody* rigidbody = nullptr;
    Collider* collider = nullptr;
    AudioSource* audioSource = nullptr;
    CoroutineHandle pendingSwitchOff;  ///< switch-off of the last power-up effect, while pending
};
