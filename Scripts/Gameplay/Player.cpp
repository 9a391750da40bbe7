#include "Player.h"

#include <cmath>
#include <string>

#include "AudioManager.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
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

namespace {
constexpr float kTurnRate = 10.0f;        // rad/s, the most a player turns
constexpr float kDamping = 0.4f;          // share of the horizontal velocity lost per frame
constexpr float kSink = 0.2f;             // m/s pressed into the ground per frame while running
constexpr float kFacedDot = 0.97f;        // unnormalised dot that counts as facing a point
constexpr float kHumanPassAngle = 80.0f;  // degrees
constexpr float kComputerPassAngle = 120.0f;
// A team-mate placed at exactly the limit angle stays a target despite float rounding.
constexpr float kAngleSlack = 1e-3f;
constexpr float kKeeperBox = 10.0f;       // m from the own goal centre where keepers use hands
constexpr float kReleaseDistance = 4.0f;  // m: an owner this far from the ball loses it
constexpr float kTackleReach = 4.0f;      // m: a tackle aims at the ball only this close
constexpr float kStealReach = 0.8f;       // m from the carry point
constexpr float kSpin = -186.0f;          // rad/s per unit of facing x up
constexpr int kSkillCoins = 5;

GameControl* Game() {
    return GameControl::GeneralGameControl;
}
Ball* TheBall() {
    GameControl* g = Game();
    return g ? g->BallClass : nullptr;
}
Vector3 BallPosition() {
    Ball* b = TheBall();
    return b ? b->transform->position() : Vector3(0);
}
Vector3 BallVelocity() {
    Ball* b = TheBall();
    return b && b->body() ? Vector3(b->body()->velocity) : Vector3(0);
}
void PlaySound(int index) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX(index);
}

/// Turns `current` toward `target` by at most `maxRadians`, keeping its length. A zero target
/// leaves it unchanged.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians) {
    float cm = Vec::Magnitude(current), tm = Vec::Magnitude(target);
    if (tm < 1e-5f) return current;
    Vector3 b = target / tm;
    if (cm < 1e-5f) return b;
    Vector3 a = current / cm;
    float angle = std::acos(Mathf::Clamp(Vec::Dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * cm;
    Vector3 axis = Vec::Cross(a, b);
    if (Vec::SqrMagnitude(axis) < 1e-12f) {
        // Exactly opposite: turn about the vertical, as a runner would.
        axis = std::fabs(a.y) < 0.99f ? Vec::up : Vec::right;
        axis = Vec::Normalize(Vec::Cross(Vec::Cross(a, axis), a));
        if (Vec::SqrMagnitude(axis) < 1e-12f) axis = Vec::up;
    }
    Vector3 r = Quat::AngleAxis(maxRadians * Mathf::Rad2Deg, Vec::Normalize(axis)) * a;
    return r * cm;
}

bool IdleOrRun(PlayerStates s) {
    return s == PlayerStates::Idle || s == PlayerStates::Run;
}
}  // namespace

Player::Player() = default;
Player::~Player() = default;

// ---- Lifecycle ---------------------------------------------------------------------------------

void Player::Awake() {
    myrigidbody = GetComponent<Rigidbody>();
}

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
    SprintPower = std::min(SprintPower + 0.2f * Time::deltaTime, 1.0f);

    if (Raised(PlayerCommandes::Move)) {
        if (PlayerState == PlayerStates::Idle) PlayerState = PlayerStates::Run;
        if (Raised(PlayerCommandes::Sprint) && SprintPower > 0.5f &&
            PlayerState == PlayerStates::Run)
            PlayerState = PlayerStates::Sprint;
    }

    // Motion model: the cool-down runs down and the ground takes 40 % of the horizontal speed.
    TackleEnergy = std::max(0.0f, TackleEnergy - Time::deltaTime);
    if (myrigidbody) {
        Vector3 v = myrigidbody->velocity;
        v.x -= kDamping * v.x;
        v.z -= kDamping * v.z;
        myrigidbody->velocity = v;
    }

    Vector3 p = transform->position();
    if (PlayerMark) PlayerMark->transform->SetPosition(Vector3(p.x, 0.1f, p.z));
    if (PlayerShadow)
        PlayerShadow->transform->SetPositionAndRotation(Vector3(p.x, 0.1f, p.z),
                                                        Quat::Euler(90, 0, 0));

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
    HeadBone->SetRotation(Quat::LookRotation(d, Vec::up) * HeadInitRotation);
}

// ---- States ------------------------------------------------------------------------------------

void Player::StartState(PlayerStates state) {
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
    return Random::Range(1, number + 1);
}

const std::string& Player::VisualState() const {
    static const std::string none;
    return playerAnimator ? playerAnimator->GetCurrentStateName() : none;
}

void Player::UpdateStates() {
    if (!playerAnimator) return;
    RunStateRow();
}

void Player::ClipAt(const char* clip, float speed, float fade) {
    if (!Anim) return;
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
    if (Vec::SqrMagnitude(f) > 1e-10f) transform->SetRotation(Quat::LookRotation(f, Vec::up));
}

void Player::Push(const Vector3& v, bool sink) {
    if (!myrigidbody) return;
    Vector3 vel = myrigidbody->velocity + v;
    if (sink) vel.y -= kSink;
    myrigidbody->velocity = vel;
}

void Player::TurnTowardVelocity() {
    if (!myrigidbody) return;
    Vector3 v = myrigidbody->velocity;
    Vector3 h = Vec::Normalize(Vector3(v.x, 0, v.z));
    if (Vec::SqrMagnitude(h) == 0.0f) return;
    SetFacing(RotateTowards(Facing(), h, kTurnRate * Time::deltaTime));
}

void Player::RunStateRow() {
    const bool move = Raised(PlayerCommandes::Move);
    auto latches = [this] { isJusang = isKaixin = false; };
    switch (PlayerState) {
        case PlayerStates::Idle:
            PlayAnimationRnado(Myconstant::IDLE01);
            ClipAt("Stand", 0.07f, BlendLenght);
            latches();
            if (move) {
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
            if (SprintPower < 0.5f) {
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
                if (PlayerNextState != PlayerStates::Pass ||
                    RotateTowardPosition(TargetPlayer->transform->position())) {
                    PlayerState = PlayerNextState;
                }
            } else if (PlayerTeam && PlayerTeam->OtherTeam) {
                if (RotateTowardPosition(PlayerTeam->OtherTeam->GoalCenter))
                    PlayerState = PlayerNextState;
            }
            break;
        case PlayerStates::Pass:
            PlayAnimationRnado(Myconstant::Kick01);
            ClipAt("Kick", 0.2f, 0.01f);
            if (TargetPlayer) RotateTowardPosition(TargetPlayer->transform->position());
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
            if (move) Push(MoveDirection * Speed * 0.5f, true);
            break;
        case PlayerStates::Header: {
            PlayAnimationRnado(Myconstant::Header);
            ClipAt("Header", 0.4f, 0.01f);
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
            if (!OwnBall) {
                PlayAnimationRnado(Myconstant::IDLE01);
                StartState(PlayerStates::Idle);
            }
            break;
        case PlayerStates::GKTackle:
            PlayAnimationRnado(Myconstant::GKTackleCenter);
            ClipAt("GKTackleCenter", 0.1f, 0.2f);
            AltMoveDirection.y = 0.0f;
            Push(AltMoveDirection * 4.0f, false);
            if (After(0.35f)) {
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
            if (After(0.2f)) StartState(PlayerStates::SaveLow);
            break;
        case PlayerStates::SaveLow:
            PlayAnimationRnado(Myconstant::SaveLowR);
            ClipAt("SaveLowR", 0.1f, 0.1f);
            if (After(0.5f)) PlayerState = PlayerStates::Idle;
            break;
        case PlayerStates::Celebrate:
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

// ---- Possession --------------------------------------------------------------------------------

float Player::DistanceToOwnGoal() const {
    return PlayerTeam ? Vec::Distance(transform->position(), PlayerTeam->GoalCenter) : 0.0f;
}

void Player::UpdatePossession() {
    GameControl* game = Game();
    Ball* ball = TheBall();
    if (!game || !ball) return;
    if (OwnBall && ball->Owner == gameObject)
        KeepBall();
    else if (game->GameState == GameStates::Play)
        ChallengeForBall();
}

void Player::KeepBall() {
    GameControl* game = Game();
    Ball* ball = TheBall();
    LoseBallTime = Time::time;
    if (Vec::Distance(ball->transform->position(), transform->position()) >= kReleaseDistance)
        game->ReleaseBall();
    if (game->GameState == GameStates::Play && !game->Pause && IsGoalkeeper() &&
        PlayerState == PlayerStates::BallInHand) {
        if (Rigidbody* rb = ball->body()) rb->isKinematic = true;
        if (BallBone) ball->transform->SetPosition(BallBone->position());
        if (DistanceToOwnGoal() > kKeeperBox) {
            // Hands only in the own box: farther out the keeper puts the ball down and runs with
            // it.
            PlayerState = PlayerStates::Idle;
            ball->Attach(this, true, false);
        }
    }
    KickCommands();
}

void Player::KickCommands() {
    static constexpr PlayerCommandes kOrder[] = {PlayerCommandes::Pass, PlayerCommandes::Cross,
                                                 PlayerCommandes::Shoot, PlayerCommandes::Dribble};
    PlayerCommandes first = PlayerCommandes::None;
    for (PlayerCommandes c : kOrder)
        if (Raised(c)) {
            first = c;
            break;
        }
    const PlayerStates s = PlayerState;
    switch (first) {
        case PlayerCommandes::Pass:
            if (IdleOrRun(s) || s == PlayerStates::BallInHand)
                StartState(PlayerStates::PreKick, PlayerStates::Pass);
            break;
        case PlayerCommandes::Cross:
            if (IdleOrRun(s) || s == PlayerStates::BallInHand)
                StartState(PlayerStates::PreKick, PlayerStates::Cross);
            break;
        case PlayerCommandes::Shoot:
            if (IdleOrRun(s)) StartState(PlayerStates::PreKick, PlayerStates::Shoot);
            break;
        case PlayerCommandes::Dribble:
            if (s == PlayerStates::Run && SprintPower - 0.5f >= 0.3f) {
                StartState(PlayerStates::Dribble1);
                if (Ball* ball = TheBall()) ball->Attach(this, false, false);
                SprintPower -= 0.3f;
                if (ControlType == ControlTypes::Player) AwardCoins(kSkillCoins);
            }
            break;
        default:
            break;
    }
}

void Player::ChallengeForBall() {
    GameControl* game = Game();
    Ball* ball = TheBall();
    const Vector3 ballPos = ball->transform->position();
    const Vector3 carry = BallBone ? BallBone->position() : transform->position();
    const float d = Vec::Distance(carry, ballPos);
    const float now = Time::time;

    if (IdleOrRun(PlayerState) && Raised(PlayerCommandes::Tackle) && TackleEnergy == 0.0f &&
        now > LoseBallTime + CatchBallDelay) {
        if (!IsGoalkeeper()) {
            StartState(PlayerStates::Tackle);
            TackleEnergy = 2.0f;
            if (d <= kTackleReach) LookAtTarget(ballPos + 0.1f * BallVelocity());
        } else {
            StartState(PlayerStates::GKTackle);
            TackleEnergy = 0.5f;
            if (d <= kTackleReach) LookAtTarget(ballPos);
            AltMoveDirection =
                Vec::Normalize(ballPos + 0.1f * BallVelocity() - transform->position());
        }
    }

    if ((PlayerState == PlayerStates::Tackle || PlayerState == PlayerStates::GKTackle) &&
        d <= kStealReach) {
        if (Player* owner = ball->OwnerPlayer) {
            owner->StartState(PlayerStates::Tackled);
            game->ReleaseBall();
            if (ControlType == ControlTypes::Player) AwardCoins(kSkillCoins);
        }
    }

    if (!ball->Owner && now > LoseBallTime + CatchBallDelay) {
        int zone = BallToPlayerPosition();
        if (zone != 0) PickUp(zone);
    }
}

void Player::PickUp(int zone) {
    GameControl* game = Game();
    Ball* ball = TheBall();
    game->GiveBallToPlayer(this);
    ResetPlayersJob();
    if (PlayerTeam && PlayerTeam->OtherTeam) PlayerTeam->OtherTeam->SetControlForClosestPlayer();
    if (PlayerTeam) PlayerTeam->SetControlForPlayer(this);

    const bool keeperHands =
        IsGoalkeeper() && IdleOrRun(PlayerState) && DistanceToOwnGoal() <= kKeeperBox;
    if (zone == 1) {
        if (!IsGoalkeeper() || !IdleOrRun(PlayerState)) {
            ball->Attach(this, true, false);
        } else if (keeperHands) {
            PlayerState = PlayerStates::BallInHand;
            ball->Attach(this, false, false);
        }
        // A keeper far from its goal owns the ball without carrying it.
        return;
    }
    if (keeperHands) {
        PlayerState = PlayerStates::BallInHand;
        ball->Attach(this, false, false);
    }
    if (Raised(PlayerCommandes::Pass) && IdleOrRun(PlayerState)) {
        StartState(PlayerStates::Header);
        ball->Attach(this, false, false);
    }
}

void Player::AwardCoins(int coins) {
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!world) return;
    world->CreateScorePoint(transform->position(), coins);
    world->PlayerAllCoin += coins;
    world->SaveStoreData();
}

// ---- Movement ----------------------------------------------------------------------------------

void Player::MoveTowardTarget() {
    const Vector3 p = transform->position();
    MoveDirection = Vec::Normalize(MoveTarget - p);
    MoveDirection.y = 0.0f;
    if (PlayerTeam && PlayerTeam->OtherTeam) {
        for (Player* o : PlayerTeam->OtherTeam->PlayersClass) {
            if (!o) continue;
            Vector3 op = o->transform->position();
            if (Vec::Distance(op, p + MoveDirection) <= 1.2f) {
                // Step around the opponent, always to the same side of the field's centre line.
                Vector3 d = (op - p) + 2.0f * MoveDirection;
                float s = p.z >= 0.0f ? 1.0f : -1.0f;
                MoveDirection = Vec::Normalize(s * Vector3(-d.z, 0.0f, d.x));
                break;
            }
        }
    }
    if (Vec::SqrMagnitude(MoveDirection) >= 1e-10f) Raise(PlayerCommandes::Move);
}

bool Player::RotateTowardPosition(const Vector3& pos) {
    const Vector3 p = transform->position();
    const Vector3 d(pos.x - p.x, 0.0f, pos.z - p.z);
    Vector3 f = Vec::Normalize(RotateTowards(Facing(), d, kTurnRate * Time::deltaTime));
    SetFacing(f);
    // Unnormalised on purpose: a point closer than 0.97 m never counts as faced.
    return Vec::Dot(d, f) >= kFacedDot;
}

void Player::LookAtTarget(const Vector3& pos) {
    const Vector3 p = transform->position();
    SetFacing(Vector3(pos.x - p.x, 0.0f, pos.z - p.z));
}

float Player::HDistanceToPosition(const Vector3& pos) const {
    const Vector3 p = transform->position();
    float dx = p.x - pos.x, dz = p.z - pos.z;
    return std::sqrt(dx * dx + p.y * p.y + dz * dz);
}

int Player::BallToPlayerPosition() const {
    const Vector3 b = BallPosition();
    const Vector3 p = transform->position();
    const float h = std::sqrt((b.x - p.x) * (b.x - p.x) + (b.z - p.z) * (b.z - p.z));
    if (b.y > p.y + 2.0f && b.y <= p.y + 3.0f) return h <= 1.5f ? 2 : 0;
    if (b.y >= p.y - 1.0f && h <= 1.2f && b.y <= p.y + 2.0f) return 1;
    return 0;
}

// ---- Targets and aim ---------------------------------------------------------------------------

void Player::FindTargetPlayer() {
    TargetPlayer = nullptr;
    if (!PlayerTeam) return;
    const Vector3 p = transform->position();
    const Vector3 f = Facing();
    Player* best = nullptr;
    float bestAngle = 0.0f;
    for (Player* mate : PlayerTeam->PlayersClass) {
        if (!mate || mate == this) continue;
        float a = Vec::Angle(f, mate->transform->position() - p);
        if (!best || a < bestAngle) {  // on equal angles the earlier team-mate stays
            best = mate;
            bestAngle = a;
        }
    }
    const float limit = ControlType == ControlTypes::AI ? kComputerPassAngle : kHumanPassAngle;
    if (best && bestAngle <= limit + kAngleSlack) TargetPlayer = best;
}

void Player::UpdateShotAim() {
    if (!PlayerTeam || !PlayerTeam->OtherTeam) return;
    const Vector3 f = Facing();
    const Vector3 p = transform->position();
    const Vector3 G = PlayerTeam->OtherTeam->GoalCenter;
    const float s = f.x >= 0.0f ? 1.0f : -1.0f;
    if (s == PlayerTeam->AttackDirection.x && f.x != 0.0f) {
        // Where the facing line meets the goal line, pulled toward the centre line.
        float t = std::fabs((G.x - p.x) / f.x);
        ShotTarget = Vector3(p.x + t * f.x, p.y + t * f.y, 0.3f * (p.z + t * f.z));
    } else {
        ShotTarget = G;
    }
    ShotDirection = ShotTarget + Vector3(0, 3.0f * ShotPower, 0) - BallPosition();
}

// ---- Kicks -------------------------------------------------------------------------------------

void Player::ResetPlayersJob() {
    GameControl* game = Game();
    if (!game) return;
    for (GameObject* go : game->AllPlayers)
        if (go)
            if (Player* p = go->GetComponent<Player>(); p && p->AIControl)
                p->AIControl->StartJob(Jobs::WaitForPass, 0.2f);
}

void Player::KickBall(int KickType) {
    if (!OwnBall) return;
    GameControl* game = Game();
    Ball* ball = TheBall();
    if (!game || !ball) return;
    ResetPlayersJob();

    OwnBall = false;
    ball->Owner = nullptr;
    ball->LastPlayer = gameObject;
    ball->OwnerPlayer = nullptr;
    if (Collider* c = ball->ballCollider()) c->enabled = true;
    Rigidbody* rb = ball->body();
    if (rb) rb->isKinematic = false;
    ball->Dettach();

    const bool human = ControlType == ControlTypes::Player;
    const Vector3 facing = Facing();  // before the kick turns the player
    const Vector3 ballPos = ball->transform->position();
    Vector3 velocity(0);
    Vector3 spin(0);
    bool spun = true;

    if (KickType == 2) {
        if (human) {
            ShotDirection = ShotTarget - ballPos;  // the aim without the height lift
            AwardCoins(kSkillCoins);
        }
        ShotDirection = Vec::Normalize(ShotDirection);
        ShotPower += 1.0f;
        if (!human) {
            ShotPower *= 24.0f;
        } else if (GlobalDatas::AddPowerLightning || GlobalDatas::AddPowerFallenleaves ||
                   GlobalDatas::AddPowersnow || GlobalDatas::AddPowerTornado) {
            ShotPower *= 15.0f;
            if (GlobalDatas::AddPowerLightning)
                ball->AddLightning();
            else if (GlobalDatas::AddPowerFallenleaves)
                ball->AddPowerFallenleaves();
            else if (GlobalDatas::AddPowersnow)
                ball->AddPowersnow();
            else
                ball->AddPowerTornado();
        } else {
            ShotPower *= 9.0f;
        }
        if (human)
            Log::Info("我踢球力量", ShotPower);
        else
            Log::Info("敌人踢球力量", ShotPower);
        ball->CreatParticle();
        velocity = ShotDirection * ShotPower;
    } else if (TargetPlayer) {
        const Vector3 target = TargetPlayer->transform->position();
        if (KickType == 1) {
            velocity =
                ball->CalculateVelocityToLandOnPoint(target, 20.0f);  // a lob onto the receiver
            spun = false;
        } else {
            int n = int(Vec::Distance(transform->position(), target) / 5.0f);  // whole 5 m steps
            ShotPower = (4.0f * float(n) + 8.0f) * (ShotPower + 1.0f);
            ShotDirection = Vec::Normalize(target - ballPos);
            velocity = ShotDirection * ShotPower + Vector3(0, 3, 0);
        }
        ShotDirection = Vec::Normalize(ShotDirection);
        if (IsGoalkeeper() && PlayerTeam) PlayerTeam->SetControlForPlayer(TargetPlayer);
        if (TargetPlayer->AIControl) TargetPlayer->AIControl->StartJob(Jobs::WaitForPass, 1.0f);
        if (AIControl) AIControl->StartJob(Jobs::WaitForBall, 1.0f);
        ball->CreatParticle();
    } else {
        ShotDirection = facing;
        ShotPower += 1.0f;
        if (KickType == 1) {
            shotPowerValue = Random::Range(15, 20);
            velocity = ShotDirection * float(shotPowerValue) + Vector3(0, 16, 0);
        } else {
            ShotPower *= 15.0f;
            velocity = ShotDirection * ShotPower + Vector3(0, 3, 0);
        }
    }
    if (spun) spin = Vec::Cross(facing, Vec::up) * kSpin;  // a ball rolling forward

    LookTarget = Vector3(ShotDirection.x, 0, ShotDirection.z);
    TargetPlayer = nullptr;
    SetFacing(LookTarget);
    if (KickType == 0) velocity.y += 3.0f;
    if (KickType == 2) velocity.y += 0.2f * ShotPower + 1.0f;
    if (rb) {
        rb->velocity = velocity;
        if (spun) rb->angularVelocity = spin;
    }
    game->GameState = GameStates::Play;  // every kick ends a restart
    ShotPower = 0.0f;
    ShotChargePower = 0.0f;
}

// ---- Character model ---------------------------------------------------------------------------

void Player::CreateMyPlayerModel(int playerNum, const std::string& charType) {
    const Prefab* prefab =
        Resources::Load<Prefab>("Prefabs/Players/" + charType + "/" + std::to_string(playerNum));
    if (!prefab) return;
    GameObject* model = Instantiate(prefab, transform->position(), Quat::identity);
    if (!model) return;
    model->transform->SetParent(transform, true);

    Animator* own = playerAnimator;
    playerAnimator = model->GetComponentInChildren<Animator>(true);
    // The model replaces the template's own figure: its skeleton carries the head and the ball,
    // and its kit parts wear the body's four material slots.
    if (own && playerAnimator && own->gameObject != gameObject &&
        !own->transform->IsChildOf(model->transform))
        own->gameObject->SetActive(false);
    if (Rig* rig = model->GetComponentInChildren<Rig>(true)) {
        if (Transform* head = rig->Bone(RigBone::HeadBone)) HeadBone = head;
        if (Transform* carry = rig->Bone(RigBone::BallBone)) BallBone = carry;
    }
    if (BodyMeshObject)
        if (auto* body = BodyMeshObject->GetComponent<MeshRenderer>())
            WearBodyMaterials(model->transform, body);
}

int Player::BodySlotOf(const std::string& partName) {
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
        if (slot < 0 || slot >= body->materialCount() || part == body) continue;
        body->GetMaterial(slot);  // the body's own instance, so dressing reaches the part too
        part->SetSharedMaterial(body->sharedMaterials()[size_t(slot)]);
    }
}
