// Player: lifecycle, the state machine and its animation, and the character model.
#include "Player.h"

#include <cmath>
#include <string>

#include "AudioManager.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/PlayerRules.h"
#include "Gameplay/TeamControl.h"
#include "GeneralWorldControl.h"
#include "MyAds/GlobalDatas.h"
#include "MyScripts/Myconstant.h"
#include "anim/Animation.h"
#include "anim/Animator.h"
#include "anim/Rig.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/MeshRenderer.h"

using namespace player_rules;

Player::Player() = default;
Player::~Player() = default;

// ---- Lifecycle ---------------------------------------------------------------------------------

void Player::Awake() {
    myrigidbody = GetComponent<Rigidbody>();
}

// The controllers exist only from here on, which is why Update checks them before use. The mark
// starts hidden and Update shows it once a human or the computer controls the player.
void Player::Start() {
    AIControl = std::make_unique<AIPlayerControl>(this);
    inputControl = std::make_unique<InputControl>();
    if (PlayerMark) PlayerMark->SetActive(false);
}

void Player::Update() {
    if (ControlType == ControlTypes::None) return;  // a posed figure of the menus

    FindTargetPlayer();
    if (PlayerMark) {
        Vector3 f =
            TargetPlayer ? TargetPlayer->transform->position() - transform->position() : Facing();
        // When the target stands on the same spot there is no direction to point in, so the mark
        // keeps its last one.
        if (Vec::SqrMagnitude(f) > 1e-10f) PlayerMark->transform->SetForward(f);
    }

    if (ControlType == ControlTypes::Player) {
        if (PlayerMark && !PlayerMark->activeSelf()) PlayerMark->SetActive(true);
        if (inputControl && PlayerTeam) inputControl->UpdateControl(PlayerTeam->InputType);
        HumanControl();
        UpdateShotAim();
    } else if (ControlType == ControlTypes::AI) {
        if (PlayerMark && !PlayerMark->activeSelf()) PlayerMark->SetActive(true);
        if (AIControl) AIControl->Update();
    }

    ShotChargePower = std::min(ShotChargePower, 1.0f);
    PassChargePower = std::min(PassChargePower, 1.0f);
    // Stamina returns in every state, sprinting included. The Sprint row spends 0.4 a second
    // against this 0.2, so a full bar falls from 1 to the 0.5 threshold in about 2.5 s. Sprint
    // then empties it, and it takes another 2.5 s to climb back to 0.5.
    SprintPower = std::min(SprintPower + 0.2f * Time::deltaTime, 1.0f);

    // The two tests run in this order so that a standing player can go from Idle through Run to
    // Sprint in one frame. Any other state, such as a kick or a tackle, is left alone, so moving
    // cannot cut it short.
    if (Raised(PlayerCommandes::Move)) {
        if (PlayerState == PlayerStates::Idle) PlayerState = PlayerStates::Run;
        if (Raised(PlayerCommandes::Sprint) && SprintPower > kSprintThreshold &&
            PlayerState == PlayerStates::Run)
            PlayerState = PlayerStates::Sprint;
    }

    // Motion model: the cool-down runs down and the ground takes 40 % of the horizontal speed.
    TackleEnergy = std::max(0.0f, TackleEnergy - Time::deltaTime);
    // The loss is taken once per Update, not per second, and balances the push the state rows add
    // each frame. With Speed 4 a runner settles where 0.6 v + 4 = v, at 10 m/s after the push; a
    // sprinter, pushed by 5, settles at 12.5. Changing the damping or the push therefore changes
    // the top speed.
    if (myrigidbody) {
        Vector3 v = myrigidbody->velocity;
        v.x -= kDamping * v.x;
        v.z -= kDamping * v.z;
        myrigidbody->velocity = v;
    }

    Vector3 p = transform->position();
    // The height is fixed, so mark and shadow stay on the ground while the body leaves it.
    if (PlayerMark) PlayerMark->transform->SetPosition(Vector3(p.x, 0.1f, p.z));
    if (PlayerShadow)
        PlayerShadow->transform->SetPositionAndRotation(Vector3(p.x, 0.1f, p.z),
                                                        Quat::Euler(90, 0, 0));

    // Possession goes first, so a state it enters gets its first row in this same frame. The
    // commands are cleared last because the Run and Sprint rows still read them; cleared earlier,
    // Move would look released and the player would stop.
    UpdatePossession();
    UpdateStates();
    Commandes.fill(false);
}

void Player::LateUpdate() {
    if (ControlType == ControlTypes::None || OwnBall) return;
    if (PlayerState == PlayerStates::Header || PlayerState == PlayerStates::Sad ||
        PlayerState == PlayerStates::Dribble1)
        return;
    if (!HeadBone || !TheBall()) return;
    Vector3 d = BallPosition() - HeadBone->position();
    if (Vec::Angle(Facing(), d) > 80.0f) return;  // no looking over the shoulder
    if (Vec::SqrMagnitude(d) < 1e-10f) return;
    // The look rotation is applied on top of the rotation the bone had at creation, so the bone's
    // own axes need not point forward. Without that factor the head would sit twisted on any
    // skeleton whose head bone is not aligned with the world axes.
    HeadBone->SetRotation(Quat::LookRotation(d, Vec::up) * HeadInitRotation);
}

// ---- States ------------------------------------------------------------------------------------

void Player::StartState(PlayerStates state) {
    // Rows that end through After measure from this stamp, so their states have to be entered
    // here. Assigning PlayerState directly keeps the old time, and a timed state could then end on
    // its first frame.
    PlayerState = state;
    AnimStartTime = Time::time;
}

void Player::StartState(PlayerStates state, PlayerStates next) {
    StartState(state);
    PlayerNextState = next;
}

void Player::PlayAnimationRnado(std::string_view name) {
    if (playerAnimator) playerAnimator->Play(name);
}

int Player::GetRandomAnimationIndex(int number) {
    // The upper bound of Range is left out of the draw, so one is added to make `number` itself
    // possible.
    return Random::Range(1, number + 1);
}

const std::string& Player::VisualState() const {
    // The function returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    return playerAnimator ? playerAnimator->GetCurrentStateName() : none;
}

void Player::UpdateStates() {
    if (!playerAnimator) return;
    RunStateRow();
}

void Player::ClipAt(const char* clip, float speed, float fade) {
    if (!Anim) return;
    // The state rows call this on every frame of a state, not just on entry. The kicking rows wait
    // for the clip's time to reach its end, so the clip has to keep advancing through these
    // repeated calls.
    if (AnimationState* s = Anim->GetState(clip)) {
        s->speed = speed;
        Anim->CrossFade(clip, fade);
    }
}

bool Player::ClipPlayedThrough(const char* clip) const {
    // Without its timing clip a kicking state would never end; let it kick at once instead.
    if (!Anim) return true;
    const AnimationState* s = Anim->GetState(clip);
    return !s || s->time >= s->length;
}

bool Player::After(float seconds) const {
    return Time::time > AnimStartTime + seconds;
}

Vector3 Player::Facing() const {
    return transform->forward();
}

void Player::SetFacing(const Vector3& f) {
    // A vector of almost no length has no direction to look in, so the present facing is kept.
    if (Vec::SqrMagnitude(f) > 1e-10f) transform->SetRotation(Quat::LookRotation(f, Vec::up));
}

void Player::Push(const Vector3& v, bool sink) {
    if (!myrigidbody) return;
    // The push is added to the velocity rather than replacing it, so speed builds up over several
    // frames until the damping in Update balances it.
    Vector3 vel = myrigidbody->velocity + v;
    if (sink) vel.y -= kSink;
    myrigidbody->velocity = vel;
}

void Player::TurnTowardVelocity() {
    if (!myrigidbody) return;
    Vector3 v = myrigidbody->velocity;
    // Only horizontal travel counts; otherwise the downward pull of a sinking push would tip the
    // player toward the ground. A player without horizontal speed keeps the facing.
    Vector3 h = Vec::Normalize(Vector3(v.x, 0, v.z));
    if (Vec::SqrMagnitude(h) == 0.0f) return;
    SetFacing(RotateTowards(Facing(), h, kTurnRate * Time::deltaTime));
}

// Runs one row per call, the one for the state at entry. A row that changes PlayerState finishes
// its remaining lines first, and the new state's row runs at the next call.
void Player::RunStateRow() {
    const bool move = Raised(PlayerCommandes::Move);
    // Ordinary rows reset both flags so that the next Celebrate or Sad draws a fresh animation.
    auto latches = [this] { isJusang = isKaixin = false; };
    switch (PlayerState) {
        case PlayerStates::Idle:
            PlayAnimationRnado(Myconstant::IDLE01);
            ClipAt("Stand", 0.07f, BlendLenght);
            latches();
            if (move) {
                // BlendLenght is the fade of the Idle row's clip, so each row that leads back to
                // Idle sets the fade it wants before leaving.
                BlendLenght = 0.1f;
                PlayerState = PlayerStates::Run;
            }
            break;
        case PlayerStates::PostTackle:
            PlayAnimationRnado(Myconstant::IDLE01);
            ClipAt("Stand", 0.07f, 0.2f);
            latches();
            if (After(0.1f)) PlayerState = PlayerStates::Idle;
            break;
        case PlayerStates::Run:
            PlayAnimationRnado(Myconstant::Run01);
            ClipAt("Run", 0.2f, 0.2f);
            latches();
            Push(MoveDirection * Speed, true);
            TurnTowardVelocity();
            if (!move) {
                BlendLenght = 0.2f;
                PlayerState = PlayerStates::Idle;
            }
            break;
        case PlayerStates::Sprint:
            PlayAnimationRnado(Myconstant::Run01);
            ClipAt("Run", 0.3f, 0.2f);
            latches();
            Push(MoveDirection * (Speed + 1.0f), true);
            SprintPower -= 0.4f * Time::deltaTime;
            if (SprintPower < kSprintThreshold) {
                // Emptying the bar forces a real pause. Left just under the threshold, it would
                // refill within a few frames and the sprint would flicker on and off.
                SprintPower = 0.0f;
                StartState(PlayerStates::Run);
            }
            TurnTowardVelocity();
            // Tested last: letting go of either button stops the player even as stamina runs out.
            if (!move || !Raised(PlayerCommandes::Sprint)) {
                BlendLenght = 0.2f;
                PlayerState = PlayerStates::Idle;
            }
            break;
        case PlayerStates::Tackle:
            PlayAnimationRnado(Myconstant::SlidingTackle);
            ClipAt("SlidingTackle", 0.1f, 0.2f);
            // The slide follows the facing and ignores MoveDirection, so it cannot be steered once
            // begun.
            Push(Facing() * 4.0f, false);
            if (After(0.45f)) {
                PlaySound(3);
                StartState(PlayerStates::PostTackle);
            }
            break;
        case PlayerStates::Tackled:
            PlayAnimationRnado("沮丧2");
            ClipAt("Stand", 0.07f, 0.2f);
            latches();
            if (After(1.0f)) PlayerState = PlayerStates::Idle;
            break;
        case PlayerStates::PreKick:
            if (TargetPlayer) {
                // With a target, only a pass has to face it first. For any other kick the test
                // stops before the turning call and the state follows at once; Cross then turns in
                // its own row.
                if (PlayerNextState != PlayerStates::Pass ||
                    RotateTowardPosition(TargetPlayer->transform->position())) {
                    PlayerState = PlayerNextState;
                }
            } else if (PlayerTeam && PlayerTeam->OtherTeam) {
                // Without a target every kick, a pass included, first turns toward the opponents'
                // goal.
                if (RotateTowardPosition(PlayerTeam->OtherTeam->GoalCenter))
                    PlayerState = PlayerNextState;
            }
            break;
        case PlayerStates::Pass:
            PlayAnimationRnado(Myconstant::Kick01);
            ClipAt("Kick", 0.2f, 0.01f);
            // The turn goes on during the clip because the target may move, or Update may choose
            // another one, before the ball leaves.
            if (TargetPlayer) RotateTowardPosition(TargetPlayer->transform->position());
            // The ball leaves at the end of the timing clip, not at the start of the state.
            // KickBall acts only for the owner, so a ball lost during the swing is not kicked.
            if (ClipPlayedThrough("Kick")) {
                PlaySound(1);
                KickBall(0);
                BlendLenght = 0.2f;
                PlayerState = PlayerStates::Idle;
            }
            break;
        case PlayerStates::Cross:
            PlayAnimationRnado(Myconstant::HardKick01);
            ClipAt("HardKick", 0.4f, 0.01f);
            if (TargetPlayer) RotateTowardPosition(TargetPlayer->transform->position());
            if (ClipPlayedThrough("HardKick")) {
                PlaySound(0);
                KickBall(1);
                BlendLenght = 0.2f;
                PlayerState = PlayerStates::Idle;
            }
            break;
        case PlayerStates::Shoot:
            PlayAnimationRnado(Myconstant::HardKick01);
            ClipAt("HardKick", 0.4f, 0.01f);
            if (ClipPlayedThrough("HardKick")) {
                PlaySound(0);
                KickBall(2);
                BlendLenght = 0.2f;
                PlayerState = PlayerStates::Idle;
            }
            // The shooter can still drift at half the running push while the clip plays, but the
            // facing is not turned to follow.
            if (move) Push(MoveDirection * Speed * 0.5f, true);
            break;
        case PlayerStates::Header: {
            PlayAnimationRnado(Myconstant::Header);
            ClipAt("Header", 0.4f, 0.01f);
            // The head meets the ball halfway through the clip, and the state lasts until the
            // clip's end. With no clip both tests pass at once, so the kick and the return to Idle
            // happen in one frame.
            const AnimationState* clip = Anim ? Anim->GetState("Header") : nullptr;
            // KickBall acts only while the ball is owned, so the header kicks once.
            if (!clip || clip->time >= 0.5f * clip->length) KickBall(2);
            if (move) Push(MoveDirection * Speed * 0.5f, true);
            if (ClipPlayedThrough("Header")) {
                BlendLenght = 0.2f;
                PlayerState = PlayerStates::Idle;
            }
            break;
        }
        case PlayerStates::BallInHand:
            PlayAnimationRnado(Myconstant::GKInHand);
            ClipAt("GKInHand", 0.001f, 0.1f);
            // This state has no time limit: the keeper holds the ball until ownership ends
            // elsewhere.
            if (!OwnBall) {
                PlayAnimationRnado(Myconstant::IDLE01);
                StartState(PlayerStates::Idle);
            }
            break;
        case PlayerStates::GKTackle:
            PlayAnimationRnado(Myconstant::GKTackleCenter);
            ClipAt("GKTackleCenter", 0.1f, 0.2f);
            // The dive is kept level, so a direction aimed at a high ball does not lift the
            // keeper.
            AltMoveDirection.y = 0.0f;
            Push(AltMoveDirection * 4.0f, false);
            if (After(0.35f)) {
                // Only a keeper who owns the ball close enough to the own goal may take it in
                // hand. In all other cases the dive ends like an outfield tackle, with the short
                // recovery of PostTackle.
                if (OwnBall && IsGoalkeeper() && DistanceToOwnGoal() <= kKeeperBox)
                    StartState(PlayerStates::BallInHand);
                else
                    StartState(PlayerStates::PostTackle);
            }
            break;
        case PlayerStates::Save:
            PlayAnimationRnado(Myconstant::SaveHighR);
            ClipAt("SaveHighR", 0.1f, 0.2f);
            Push(Facing() * 7.0f, true);
            // StartState stamps the time anew, so the 0.5 s of SaveLow count from here and the
            // whole save lasts about 0.7 s.
            if (After(0.2f)) StartState(PlayerStates::SaveLow);
            break;
        case PlayerStates::SaveLow:
            PlayAnimationRnado(Myconstant::SaveLowR);
            ClipAt("SaveLowR", 0.1f, 0.1f);
            if (After(0.5f)) PlayerState = PlayerStates::Idle;
            break;
        case PlayerStates::Celebrate:
            // The flag limits the draw to once per celebration; without it a new animation would
            // be picked every frame. The row never leaves the state by itself, and neither does
            // Sad, so other code has to end both.
            if (!isKaixin) {
                PlayAnimationRnado("胜利" + std::to_string(GetRandomAnimationIndex(3)));
                isKaixin = true;
            }
            ClipAt("Celebrate1", 0.1f, 0.1f);
            break;
        case PlayerStates::Sad:
            if (!isJusang) {
                PlayAnimationRnado("沮丧" + std::to_string(GetRandomAnimationIndex(4)));
                isJusang = true;
            }
            ClipAt("Sad1", 0.001f, 1.0f);
            break;
        case PlayerStates::Dribble1:
            PlayAnimationRnado(Myconstant::DribbleTurn01);
            ClipAt("DribbleTurn", 0.2f, 0.01f);
            // The push follows the facing and there is no turning here, so the dribble runs
            // straight until its clip is through.
            Push(Facing() * Speed * 0.8f, false);
            if (ClipPlayedThrough("DribbleTurn")) {
                BlendLenght = 0.2f;
                PlayerState = PlayerStates::Run;
                // Only the owner takes the ball back to its feet; a ball lost meanwhile stays free.
                if (Ball* ball = TheBall(); ball && OwnBall) ball->Attach(this, true, false);
            }
            break;
        case PlayerStates::IdleReady:
        case PlayerStates::Walk:
        case PlayerStates::PostKick:
        case PlayerStates::Flip:
        case PlayerStates::JumpShot:
        case PlayerStates::Wave:
        case PlayerStates::GoalKeep:
        case PlayerStates::Dribble2:
            break;  // no behaviour: only changed from outside
    }
}

// ---- Character model ---------------------------------------------------------------------------

void Player::CreateMyPlayerModel(int playerNum, const std::string& charType) {
    const Prefab* prefab =
        Resources::Load<Prefab>("Prefabs/Players/" + charType + "/" + std::to_string(playerNum));
    // When the prefab cannot be loaded the player keeps the figure, bones and animator it already
    // has.
    if (!prefab) return;
    GameObject* model = Instantiate(prefab, transform->position(), Quat::identity);
    if (!model) return;
    model->transform->SetParent(transform, true);

    // The old animator is remembered before the member is overwritten, since its figure has to be
    // hidden afterwards. It stays active if it sits on the player's own object, because that would
    // switch off the whole player, or if it lies inside the new model.
    Animator* own = playerAnimator;
    playerAnimator = model->GetComponentInChildren<Animator>(true);
    // The model replaces the template's own figure: its skeleton carries the head and the ball,
    // and its kit parts wear the body's four material slots.
    if (own && playerAnimator && own->gameObject != gameObject &&
        !own->transform->IsChildOf(model->transform))
        own->gameObject->SetActive(false);
    if (Rig* rig = model->GetComponentInChildren<Rig>(true)) {
        // Each bone is replaced only if the new rig has it, so a missing one leaves the earlier
        // bone in use.
        if (Transform* head = rig->Bone(RigBone::HeadBone)) HeadBone = head;
        if (Transform* carry = rig->Bone(RigBone::BallBone)) BallBone = carry;
    }
    if (BodyMeshObject)
        if (auto* body = BodyMeshObject->GetComponent<MeshRenderer>())
            WearBodyMaterials(model->transform, body);
}

int Player::BodySlotOf(const std::string& partName) {
    // The names must match exactly, including case. Anything else gets -1, which makes
    // WearBodyMaterials leave that part's material as it is.
    if (partName == "Kit") return 0;
    if (partName == "Hands") return 1;
    if (partName == "Skin") return 2;
    if (partName == "Shoes") return 3;
    return -1;
}

void Player::WearBodyMaterials(Transform* root, Renderer* body) {
    if (!root || !body) return;
    for (MeshRenderer* part : root->gameObject->GetComponentsInChildren<MeshRenderer>(true)) {
        int slot = BodySlotOf(part->gameObject->name);
        // A body with fewer materials than slots is allowed: with two materials, "Skin" (2) and
        // "Shoes" (3) are passed over. The body itself may lie under `root` and needs no copy of
        // its own material.
        if (slot < 0 || slot >= body->materialCount() || part == body) continue;
        body->GetMaterial(slot);  // the body's own instance, so dressing reaches the part too
        part->SetSharedMaterial(body->sharedMaterials()[size_t(slot)]);
    }
}
