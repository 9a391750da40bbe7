// Player: possession (keeping, winning and picking up the ball), movement toward targets, the
// choice of pass target and aim, and kicks.
#include <cmath>

#include "Gameplay/AIPlayerControl.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/PlayerRules.h"
#include "Gameplay/TeamControl.h"
#include "GeneralWorldControl.h"
#include "MyAds/GlobalDatas.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

using namespace player_rules;

// ---- Possession --------------------------------------------------------------------------------

float Player::DistanceToOwnGoal() const {
    // Without a team the distance is 0, which counts as inside the keeper's box.
    return PlayerTeam ? Vec::Distance(transform->position(), PlayerTeam->GoalCenter) : 0.0f;
}

// The ball must agree with OwnBall: a player whose flag is set while ball->Owner is someone else
// challenges for the ball like any other. Challenging needs running play, whereas the owner is
// served during restarts too, or those kicks could not be taken.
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
    // Stamped on every update with the ball, so after a loss it holds the last moment of
    // possession and CatchBallDelay counts from there.
    LoseBallTime = Time::time;
    if (Vec::Distance(ball->transform->position(), transform->position()) >= kReleaseDistance)
        game->ReleaseBall();
    if (game->GameState == GameStates::Play && !game->Pause && IsGoalkeeper() &&
        PlayerState == PlayerStates::BallInHand) {
        // A kinematic body is not moved by gravity or collisions, which would otherwise pull the
        // ball off the bone between updates.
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
    // The order is the priority when several commands are raised together. Only the first raised
    // one is considered: if the current state refuses it, the others are not tried. With Pass and
    // Shoot both raised, Shoot is ignored.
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
            // Pass and Cross also start from BallInHand, so a keeper can play the ball out of its
            // hands; Shoot and Dribble cannot.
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
            // The dribble's cost of 0.3 must be covered by the stamina above kSprintThreshold, so
            // paying it never takes SprintPower below that threshold.
            if (s == PlayerStates::Run && SprintPower - kSprintThreshold >= 0.3f) {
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

// Runs three steps in order: start a tackle, let a running tackle win the ball, pick up a free
// ball. They share the distance d measured at the top, but the last step reads ball->Owner afresh,
// so a ball freed by the second step is open to it. The caller has checked that game and ball
// exist.
void Player::ChallengeForBall() {
    GameControl* game = Game();
    Ball* ball = TheBall();
    const Vector3 ballPos = ball->transform->position();
    const Vector3 carry = BallBone ? BallBone->position() : transform->position();
    const float d = Vec::Distance(carry, ballPos);
    const float now = Time::time;

    // The comparison with zero is exact, so even a tiny remainder of TackleEnergy blocks the next
    // tackle.
    if (IdleOrRun(PlayerState) && Raised(PlayerCommandes::Tackle) && TackleEnergy == 0.0f &&
        now > LoseBallTime + CatchBallDelay) {
        if (!IsGoalkeeper()) {
            StartState(PlayerStates::Tackle);
            TackleEnergy = 2.0f;
            // Aims where the ball will be in 0.1 s: at 5 m/s that is 0.5 m ahead of it. Farther
            // than kTackleReach the player keeps its facing and tackles straight on.
            if (d <= kTackleReach) LookAtTarget(ballPos + 0.1f * BallVelocity());
        } else {
            StartState(PlayerStates::GKTackle);
            TackleEnergy = 0.5f;
            if (d <= kTackleReach) LookAtTarget(ballPos);
            // The keeper faces the ball where it is now but moves toward where it will be, so the
            // two directions can differ. This one is set at any distance.
            AltMoveDirection =
                Vec::Normalize(ballPos + 0.1f * BallVelocity() - transform->position());
        }
    }

    if ((PlayerState == PlayerStates::Tackle || PlayerState == PlayerStates::GKTackle) &&
        d <= kStealReach) {
        // The owner is fetched before ReleaseBall, as the state change and the team comparison
        // need it.
        if (Player* owner = ball->OwnerPlayer) {
            owner->StartState(PlayerStates::Tackled);
            if (owner->PlayerTeam != PlayerTeam) game->Stats.TackleWon(game->TeamSlot(PlayerTeam));
            game->ReleaseBall();
            if (ControlType == ControlTypes::Player) AwardCoins(kSkillCoins);
        }
    }

    // The delay keeps a player who has just kicked or lost the ball from catching it again while
    // it is still within reach.
    if (!ball->Owner && now > LoseBallTime + CatchBallDelay) {
        int zone = BallToPlayerPosition();
        if (zone != 0) PickUp(zone);
    }
}

void Player::PickUp(int zone) {
    GameControl* game = Game();
    Ball* ball = TheBall();
    // Ownership comes first, then the general job reset, then the choice of the controlled player
    // on both sides.
    game->GiveBallToPlayer(this);
    ResetPlayersJob();
    if (PlayerTeam && PlayerTeam->OtherTeam) PlayerTeam->OtherTeam->SetControlForClosestPlayer();
    if (PlayerTeam) PlayerTeam->SetControlForPlayer(this);

    // Evaluated once before any state change below, so both zones judge the keeper by the state in
    // which it reached the ball.
    const bool keeperHands =
        IsGoalkeeper() && IdleOrRun(PlayerState) && DistanceToOwnGoal() <= kKeeperBox;
    if (zone == 1) {
        // A keeper caught in another state, such as its own tackle, takes a low ball as a field
        // player does.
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
    // The state is read again here: a keeper that has just caught the ball is in BallInHand, so a
    // raised Pass does not turn the catch into a header.
    if (Raised(PlayerCommandes::Pass) && IdleOrRun(PlayerState)) {
        StartState(PlayerStates::Header);
        ball->Attach(this, false, false);
    }
}

void Player::AwardCoins(int coins) {
    GeneralWorldControl* world = GeneralWorldControl::GeneralWorld;
    if (!world) return;
    if (GameControl* game = Game(); game && game->TwoPlayers) return;  // a 2P match pays nothing
    world->CreateScorePoint(transform->position(), coins);
    world->PlayerAllCoin = GeneralWorldControl::AddCoins(world->PlayerAllCoin, coins);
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
            // Tests a point about 1 m ahead, not the player's own position. An opponent 2 m
            // straight ahead is 1 m from that point and is avoided; one at 2.5 m is not. The first
            // match in list order decides.
            if (Vec::Distance(op, p + MoveDirection) <= 1.2f) {
                // Step around the opponent, always to the same side of the field's centre line.
                Vector3 d = (op - p) + 2.0f * MoveDirection;
                // The swap of x and z is a quarter turn, and s reverses it on the other half.
                // Running toward +x with an opponent 1.5 m ahead, d is (3.5, 0, 0): the player
                // turns to (0, 0, 1) at z >= 0 and to (0, 0, -1) at z < 0.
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
    // The dot is unnormalised, so the needed precision loosens with distance. A point nearer than
    // that dot could ever reach counts as faced: otherwise a team-mate standing close is never
    // faced, the pass never leaves and the carrier turns on the spot until the final whistle.
    if (Vec::Dot(d, d) < kFacedDot * kFacedDot) return true;
    // With a level facing the dot is distance times cosine: a point 1 m away must lie within about
    // 14 degrees, one 10 m away within about 84.
    return Vec::Dot(d, f) >= kFacedDot;
}

// Turns in one go, without the rate limit of RotateTowardPosition, and ignores the height
// difference.
void Player::LookAtTarget(const Vector3& pos) {
    const Vector3 p = transform->position();
    SetFacing(Vector3(pos.x - p.x, 0.0f, pos.z - p.z));
}

float Player::HDistanceToPosition(const Vector3& pos) const {
    const Vector3 p = transform->position();
    float dx = p.x - pos.x, dz = p.z - pos.z;
    return std::sqrt(dx * dx + p.y * p.y + dz * dz);
}

// Returns 2 for a ball at head height, 1 for one lower down and 0 for out of reach. The upper zone
// is wider: 1.3 m to the side, a ball 2.5 m up gives 2, but one 1.5 m up gives 0. At exactly 2 m
// up the lower zone applies.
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
    // Cleared first, so a search that finds nobody leaves no target from an earlier one.
    TargetPlayer = nullptr;
    if (!PlayerTeam) return;
    const Vector3 p = transform->position();
    const Vector3 f = Facing();
    Player* best = nullptr;
    float bestAngle = 0.0f;
    for (Player* mate : PlayerTeam->PlayersClass) {
        if (!mate || mate == this) continue;
        // Only the angle to the facing counts, not the distance: a far team-mate straight ahead
        // beats a near one slightly to the side.
        float a = Vec::Angle(f, mate->transform->position() - p);
        if (!best || a < bestAngle) {  // on equal angles the earlier team-mate stays
            best = mate;
            bestAngle = a;
        }
    }
    // With the best team-mate at 95 degrees, a computer player gets a target, while a human's kick
    // goes out without a receiver.
    const float limit = ControlType == ControlTypes::AI ? kComputerPassAngle : kHumanPassAngle;
    if (best && bestAngle <= limit + kAngleSlack) TargetPlayer = best;
}

void Player::UpdateShotAim() {
    if (!PlayerTeam || !PlayerTeam->OtherTeam) return;
    const Vector3 f = Facing();
    const Vector3 p = transform->position();
    const Vector3 G = PlayerTeam->OtherTeam->GoalCenter;
    const float s = f.x >= 0.0f ? 1.0f : -1.0f;
    // Holds only while facing the attacked goal, and expects AttackDirection.x to be exactly 1 or
    // -1. The zero test protects the division below, since s is 1 for f.x == 0 as well.
    if (s == PlayerTeam->AttackDirection.x && f.x != 0.0f) {
        // Where the facing line meets the goal line, pulled toward the centre line.
        float t = std::fabs((G.x - p.x) / f.x);
        // From (30, 0, 10) facing (0.8, 0, 0.6) with the goal at x = 50, t is 25 and the line
        // meets z = 25, which is pulled in to 7.5.
        ShotTarget = Vector3(p.x + t * f.x, p.y + t * f.y, 0.3f * (p.z + t * f.z));
    } else {
        ShotTarget = G;
    }
    // Left unnormalised; KickBall normalises it. The lift raises the aim by up to 3 m at a
    // ShotPower of 1.
    ShotDirection = ShotTarget + Vector3(0, 3.0f * ShotPower, 0) - BallPosition();
}

// ---- Kicks -------------------------------------------------------------------------------------

void Player::ResetPlayersJob() {
    GameControl* game = Game();
    if (!game) return;
    for (GameObject* go : game->AllPlayers)
        if (go)
            if (Player* p = go->GetComponent<Player>(); p && p->AIControl)
                p->AIControl->StartJob(Jobs::WaitForPass, p->AIControl->Reaction());
}

// KickType 2 is a shot at ShotTarget, 1 a high ball and 0 a flat pass; the last two go to
// TargetPlayer, or along the facing if there is none. Each branch only works out velocity and
// direction, which are applied together at the end.
void Player::KickBall(int KickType) {
    if (!OwnBall) return;
    GameControl* game = Game();
    Ball* ball = TheBall();
    if (!game || !ball) return;
    // Must come before the jobs given to receiver and kicker below, which it would otherwise
    // overwrite.
    ResetPlayersJob();
    game->Stats.Kick(game->TeamSlot(PlayerTeam), KickType, KickType != 2 && TargetPlayer);

    game->BallKickedBy(*this);
    if (Collider* c = ball->ballCollider()) c->enabled = true;
    Rigidbody* rb = ball->body();
    // A kinematic body does not take a velocity, so this has to precede the assignment at the end.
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
        // The added 1 gives an uncharged shot some force. At full charge a human shot gets (1 + 1)
        // * 9 = 18, or 30 with a power active; a computer player's gets 48.
        ShotPower += 1.0f;
        if (!human) {
            ShotPower *= 24.0f;
        } else if (GlobalDatas::AddPowerLightning || GlobalDatas::AddPowerFallenleaves ||
                   GlobalDatas::AddPowersnow || GlobalDatas::AddPowerTornado) {
            ShotPower *= 15.0f;
            // If several powers are set, only the first in this order shows its effect.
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
            Log::Debug("我踢球力量", ShotPower);
        else
            Log::Debug("敌人踢球力量", ShotPower);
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
            // Strength grows in steps with distance: 12 m gives n = 2 and a base of 16, which a
            // charge of 0.5 raises to 24.
            ShotPower = (4.0f * float(n) + 8.0f) * (ShotPower + 1.0f);
            ShotDirection = Vec::Normalize(target - ballPos);
            velocity = ShotDirection * ShotPower + Vector3(0, 3, 0);
        }
        ShotDirection = Vec::Normalize(ShotDirection);
        // Control moves to the receiver as the keeper's pass leaves, without waiting for the ball
        // to arrive.
        if (IsGoalkeeper() && PlayerTeam) PlayerTeam->SetControlForPlayer(TargetPlayer);
        if (TargetPlayer->AIControl) TargetPlayer->AIControl->StartJob(Jobs::WaitForPass, 1.0f);
        if (AIControl) AIControl->StartJob(Jobs::WaitForBall, 1.0f);
        ball->CreatParticle();
    } else {
        ShotDirection = facing;
        ShotPower += 1.0f;
        if (KickType == 1) {
            // A high ball without a receiver takes a random speed; the charge has no influence on
            // it.
            shotPowerValue = Random::Range(15, 20);
            velocity = ShotDirection * float(shotPowerValue) + Vector3(0, 16, 0);
        } else {
            ShotPower *= 15.0f;
            velocity = ShotDirection * ShotPower + Vector3(0, 3, 0);
        }
    }
    if (spun) spin = Vec::Cross(facing, Vec::up) * kSpin;  // a ball rolling forward

    // Flattened so that a rising kick does not tilt the player.
    LookTarget = Vector3(ShotDirection.x, 0, ShotDirection.z);
    TargetPlayer = nullptr;
    SetFacing(LookTarget);
    // Comes on top of the 3 already added in the pass branches, so a flat pass gets 6 m/s of lift
    // in all.
    if (KickType == 0) velocity.y += 3.0f;
    // Uses the scaled ShotPower: 18 adds 4.6 m/s upward. The reset of ShotPower therefore has to
    // stay below this line.
    if (KickType == 2) velocity.y += 0.2f * ShotPower + 1.0f;
    if (rb) {
        rb->velocity = velocity;
        if (spun) rb->angularVelocity = spin;
    }
    game->GameState = GameStates::Play;  // every kick ends a restart
    // The branches above build on the value they find, so a leftover would strengthen the next
    // kick.
    ShotPower = 0.0f;
    ShotChargePower = 0.0f;
}
