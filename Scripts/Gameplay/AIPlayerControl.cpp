/*
 * Steers one computer-controlled player through a state machine of jobs. Each Update first lets
 * ChangeJobControl pick a job if none is held, from ball possession, role and who is closest, and
 * then runs the current job for that frame. Jobs set a MoveTarget, raise commands on Owner, or
 * start another job; starting None asks for a fresh choice on the next Update. Distances and
 * delays mostly come from the team's AIParams, so difficulty changes numbers and not the logic.
 */
#include "AIPlayerControl.h"

#include <cmath>

#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/TeamControl.h"
#include "core/GameObject.h"
#include "core/Random.h"

namespace {
GameControl* Game() {
    return GameControl::GeneralGameControl;
}
bool Playing() {
    return Game() && Game()->GameState == GameStates::Play;
}
Ball* TheBall() {
    return Game() ? Game()->BallClass : nullptr;
}
// Without a ball this gives the origin. Update returns before running a job in that case, so the
// job methods called from it work with a real ball.
Vector3 BallPosition() {
    Ball* b = TheBall();
    return b ? b->transform->position() : Vector3(0);
}
Player* BallOwner() {
    Ball* b = TheBall();
    return b ? b->OwnerPlayer : nullptr;
}
bool IsKeeper(const Player* p) {
    return p && p->PlayerRole == PlayerRoles::GoalKeeper;
}
/// A real number in [0, max): 24 random bits, so the upper end is never reached.
float HalfOpen(float max) {
    // Dropping 8 bits leaves 0 to 16777215, which a float holds exactly. A full 32-bit value could
    // round up and give max itself.
    return float(Random::NextU32() >> 8) * (1.0f / 16777216.0f) * max;
}
}  // namespace

bool AIPlayerControl::JobEndTime() const {
    // Strictly greater, so at exactly start plus delay the job still counts as running.
    return Time::time > JobStartTime + JobDelay;
}

const AIParams& AIPlayerControl::Params() const {
    // Falls back to the normal numbers, so a player without a team can still be asked.
    return Owner && Owner->PlayerTeam ? Owner->PlayerTeam->AI : AIParams::For(Difficulty::Normal);
}

float AIPlayerControl::Reaction() const {
    return IsKeeper(Owner) ? Params().keeperReaction : Params().kickReaction;
}

void AIPlayerControl::ChangeJobControl() {
    // A running job is not interrupted here; the choice below is made when the job is None.
    if (Job != Jobs::None) return;
    // Waiting is started before anything is checked, so the early return and the cases below that
    // match nothing leave the player watching the ball for 2 s.
    StartJob(Jobs::WaitForBall, 2.0f);
    if (!Playing() || !Owner || !Owner->PlayerTeam) return;

    const Player& o = *Owner;
    const TeamControl& team = *o.PlayerTeam;
    const bool keeper = IsKeeper(&o);
    const Player* owner = BallOwner();
    const bool closest = team.ClosestPlayerToBall == &o;
    Jobs next = Jobs::WaitForBall;

    // The owner's own flag decides the two ball-carrier rows, whatever the team flag says.
    if (o.OwnBall) {
        next = keeper ? Jobs::BallInHand : Jobs::Attack;
    } else if (team.Attack) {
        // On a loose ball the closest player chases and the other field players keep waiting.
        if (keeper)
            next = Jobs::GoalKeep;
        else if (owner && IsKeeper(owner))
            next = Jobs::PushForward;
        else if (owner)
            next = Jobs::HelpAttacker;
        else if (closest)
            next = Jobs::ChaseBall;
    } else if (keeper) {
        next = Jobs::GoalKeepDefence;
    } else if (o.PlayerRole == PlayerRoles::Defender) {
        // A keeper on the ball sends defenders back. Against a field player the closest one
        // presses while the others hold position, and a loose ball draws the closest alone.
        if (owner && IsKeeper(owner))
            next = Jobs::FallBack;
        else if (owner)
            next = closest ? Jobs::ChaseBallOwner : Jobs::DefendPosition;
        else if (closest)
            next = Jobs::ChaseBall;
    } else {  // attacker
        // Attackers differ from defenders in two ways: they press a keeper who owns the ball but
        // does not have it in hand, and they fall back from a loose ball instead of waiting.
        if (owner && !IsKeeper(owner))
            next = closest ? Jobs::ChaseBallOwner : Jobs::DefendPosition;
        else if (owner)
            next = owner->PlayerState != PlayerStates::BallInHand ? Jobs::ChaseBallOwner
                                                                  : Jobs::FallBack;
        else
            next = closest ? Jobs::ChaseBall : Jobs::FallBack;
    }
    // The wait started above is kept when nothing else was chosen. For Attack the delay is the
    // dribbling time before the first look for a pass.
    if (next != Jobs::WaitForBall)
        StartJob(next, next == Jobs::Attack ? team.AI.firstPassLook : 2.0f);
}

void AIPlayerControl::Update() {
    // Runs before the switch, so a player whose job was None gets a new one and acts on it in the
    // same frame.
    ChangeJobControl();
    if (!Owner || !Owner->PlayerTeam || !TheBall()) return;
    Player& o = *Owner;
    switch (Job) {
        case Jobs::WaitForPass:
        case Jobs::WaitForBall:
            o.RotateTowardPosition(BallPosition());
            // Outside Play the wait does not end; the player goes on facing the ball.
            if (JobEndTime() && Playing()) StartJob(Jobs::None, 1.0f);
            break;
        case Jobs::HelpAttacker:
            HelpAttacker();
            break;
        case Jobs::PushForward:
            PushForward();
            break;
        case Jobs::Attack:
            Attack();
            break;
        case Jobs::Pass:
            Kick(Jobs::Pass);
            break;
        case Jobs::Cross:
            Kick(Jobs::Cross);
            break;
        case Jobs::Shoot:
            Shoot();
            break;
        case Jobs::GoalKeep:
            GoalKeep();
            break;
        case Jobs::GoalKeepDefence:
            GoalKeepDefence();
            break;
        case Jobs::BallInHand:
            o.RotateTowardPosition(Vector3(0, 0, 0));
            // The 0.6 s is waited out in Kick, which does nothing until JobEndTime is true.
            if (JobEndTime()) StartJob(Jobs::Cross, 0.6f);  // the keeper's release is a cross
            break;
        case Jobs::WaitToFreeKick:
            if (JobEndTime()) StartJob(Jobs::FreeKick, 1.0f);
            break;
        case Jobs::FreeKick:
            o.Raise(PlayerCommandes::Pass);
            // Play has to resume here: while the state is anything else, waiting players stay in
            // their waits and ChangeJobControl hands out nothing but waiting.
            if (GameControl* game = Game()) game->GameState = GameStates::Play;
            StartJob(Jobs::None, 2.0f);
            break;
        case Jobs::FallBack:
            FallBack();
            break;
        case Jobs::DefendPosition:
            DefendPosition();
            break;
        case Jobs::ChaseBall:
            ChaseBall();
            break;
        case Jobs::ChaseBallOwner:
            ChaseBallOwner();
            break;
        case Jobs::None:
        case Jobs::Idle:
        case Jobs::DistanceFromAttacker:
        case Jobs::MoveToPosition:
        case Jobs::WaitToPass:
        case Jobs::Save:
        case Jobs::Rush:
        case Jobs::Tackle:
            break;  // no behaviour; replaced from outside
    }
}

void AIPlayerControl::MoveWithin(const Vector3& p, float r) {
    // The target is set in either case, but within r no move is requested, so the player does not
    // shuffle around the point.
    Owner->MoveTarget = p;
    if (Vec::Distance(Owner->transform->position(), p) > r) Owner->MoveTowardTarget();
}

void AIPlayerControl::HelpAttacker() {
    Player& o = *Owner;
    const TeamControl& team = *o.PlayerTeam;
    const Vector3 ball = BallPosition();
    const float half = ball.x >= 0.0f ? 1.0f : -1.0f;  // the centre line counts as the +x half
    // An exact float comparison, which relies on AttackDirection.x being exactly 1 or -1. Equality
    // means the ball is in the half this team attacks.
    if (half == team.AttackDirection.x) {
        Ball* b = TheBall();
        if (b->Owner) {
            // Support 3 m ahead of the carrier and 12 m across, toward the other touchline.
            Vector3 carrier = b->Owner->transform->position();
            // With the carrier at (10, 0, 5) and the attack toward +x, the spot is (13, 0, -7).
            float across = carrier.z >= 0.0f ? -12.0f : 12.0f;
            MoveWithin(carrier + 3.0f * team.AttackDirection + Vector3(0, 0, across), 2.0f);
        } else {
            // No carrier to support, so the choice is made afresh on the next Update.
            StartJob(Jobs::None, 0.0f);
        }
        return;
    }
    // While the ball is in the other half, the player waits within 4 m of the origin, facing it.
    o.MoveTarget = Vector3(0, 0, 0);
    o.LookTarget = ball;
    if (Vec::Distance(o.transform->position(), o.MoveTarget) > 4.0f)
        o.MoveTowardTarget();
    else
        o.RotateTowardPosition(o.LookTarget);
}

void AIPlayerControl::PushForward() {
    Player& o = *Owner;
    // This job has no exit of its own; it lasts until other code changes Job.
    o.MoveTarget = o.AttackPosition;
    if (Vec::Distance(o.transform->position(), o.MoveTarget) > 1.0f)
        o.MoveTowardTarget();
    else
        o.RotateTowardPosition(BallPosition());
}

void AIPlayerControl::Attack() {
    Player& o = *Owner;
    const TeamControl& team = *o.PlayerTeam;
    if (!o.OwnBall) {
        StartJob(Jobs::None, 0.0f);
        return;
    }
    const AIParams& ai = team.AI;
    o.MoveTarget = team.OtherTeam ? team.OtherTeam->GoalCenter : Vector3(0);
    // Tested before the pass timer, so a carrier in range shoots even when a look for a pass is
    // due.
    if (Vec::Distance(o.transform->position(), o.MoveTarget) <= ai.shootRange) {
        StartJob(Jobs::Shoot, ai.shootDelay);
        return;
    }
    o.MoveTowardTarget();
    if (!JobEndTime()) return;
    const float ox = o.transform->position().x;
    // The loop settles whether to pass, not to whom: the first team-mate that qualifies is enough.
    // Multiplying by AttackDirection.x makes "behind" positive for both directions. With a carrier
    // at x = 10 attacking toward +x and passBehind 3, a mate at x = 8 gives 2 and qualifies, while
    // one at x = 6 gives 4 and does not.
    for (Player* mate : team.PlayersClass) {
        if (!mate || mate == &o) continue;
        // Level with the carrier, ahead of it, or a little behind along the attack.
        if (team.AttackDirection.x * (ox - mate->transform->position().x) <= ai.passBehind) {
            StartJob(Jobs::Pass, 0.05f);
            return;
        }
    }
    // Restarting the same job resets its timer, so the carrier dribbles on for passLookAgain
    // before looking again.
    StartJob(Jobs::Attack, ai.passLookAgain);
}

void AIPlayerControl::Kick(Jobs job) {
    if (!JobEndTime()) return;
    // The upper bound is exclusive: 5 steps give powers from 0.2 to 0.6.
    Owner->ShotPower = 0.2f + 0.1f * float(Random::Range(0, Params().passPowerSteps));
    Owner->Raise(job == Jobs::Cross ? PlayerCommandes::Cross : PlayerCommandes::Pass);
    StartJob(Jobs::None, 1.0f);
}

void AIPlayerControl::Shoot() {
    if (!JobEndTime()) return;
    Player& o = *Owner;
    const Vector3 goal = o.PlayerTeam->OtherTeam ? o.PlayerTeam->OtherTeam->GoalCenter : Vector3(0);
    const AIParams& ai = Params();
    // Normally anywhere up to 3 m high and 4 m either side of the goal centre.
    float up = HalfOpen(ai.aimHeight);
    // Subtracting half the width centres the spread: a width of 8 gives -4 up to just under 4.
    float side = HalfOpen(ai.aimWidth) - 0.5f * ai.aimWidth;
    // Runs from the ball to the aim point and is not normalised, so its length is the distance
    // between them.
    o.ShotDirection = goal + Vector3(0, up, side) - BallPosition();
    // With first 0 and 6 steps the power lies between 0.2 and 0.7.
    o.ShotPower = 0.2f + 0.1f * float(Random::Range(ai.shotPowerFirst,
                                                    ai.shotPowerFirst + ai.shotPowerSteps));
    o.Raise(PlayerCommandes::Shoot);
    StartJob(Jobs::None, 1.0f);
}

void AIPlayerControl::GoalKeep() {
    Player& o = *Owner;
    const TeamControl& team = *o.PlayerTeam;
    const Vector3 ball = BallPosition();
    // The keeper leaves its spot for a loose ball alone; once someone owns the ball it returns to
    // KeeperCenterPos.
    if (Vec::Distance(ball, team.GoalCenter) <= team.AI.keeperZone && !BallOwner()) {
        MoveWithin(ball, 0.5f);
        return;
    }
    o.MoveTarget = team.KeeperCenterPos;
    if (Vec::Distance(o.transform->position(), o.MoveTarget) > 1.0f)
        o.MoveTowardTarget();
    else if (o.PlayerState == PlayerStates::Idle)
        o.RotateTowardPosition(ball);
}

void AIPlayerControl::GoalKeepDefence() {
    Player& o = *Owner;
    const TeamControl& team = *o.PlayerTeam;
    const Vector3 ball = BallPosition();
    const Vector3 p = o.transform->position();
    // Unlike GoalKeep, this ignores who owns the ball. With the normal numbers, a ball 8 m from
    // the goal and 2.5 m from the keeper triggers the dive; at 5 m from the keeper it runs to the
    // ball first.
    if (Vec::Distance(ball, team.GoalCenter) <= team.AI.keeperZone) {
        if (Vec::Distance(ball, p) <= team.AI.keeperDive) {
            o.Raise(PlayerCommandes::Tackle);  // a keeper's tackle is the dive
        } else {
            o.MoveTarget = ball;
            o.MoveTowardTarget();
        }
        return;
    }
    // On an oval in front of the goal, along the ball's bearing: at most 4 m out, 5 m aside.
    Vector3 u = Vec::Normalize(Vector3(ball.x - team.GoalCenter.x, 0, ball.z - team.GoalCenter.z));
    // The absolute value times AttackDirection.x keeps the spot on the pitch side of the goal
    // whatever the sign of u.x. A ball straight ahead gives 4 m out and 0 aside; one at 45 degrees
    // gives about 2.8 m out and 3.5 m aside.
    o.MoveTarget = team.GoalCenter +
                   Vector3(std::fabs(5.0f * u.x) * 0.8f * team.AttackDirection.x, 0, 5.0f * u.z);
    if (Vec::Distance(p, o.MoveTarget) > 1.0f)
        o.MoveTowardTarget();
    else if (o.PlayerState == PlayerStates::Idle)
        o.RotateTowardPosition(ball);
}

void AIPlayerControl::FallBack() {
    Player& o = *Owner;
    o.MoveTarget = o.DefendPosition;
    if (Vec::Distance(o.transform->position(), o.MoveTarget) > 2.0f)
        o.MoveTowardTarget();
    else
        o.RotateTowardPosition(BallPosition());
    const Player* owner = BallOwner();
    // The counterpart of the check at the end of ChaseBallOwner: the two jobs hand over to each
    // other as an owning keeper releases the ball from hand or takes it up. IsKeeper is false for
    // null, so owner is not dereferenced without an owner.
    if (IsKeeper(owner) && owner->PlayerState != PlayerStates::BallInHand)
        StartJob(Jobs::ChaseBallOwner, 2.0f);
}

void AIPlayerControl::DefendPosition() {
    Player& o = *Owner;
    const TeamControl& team = *o.PlayerTeam;
    const Vector3 ball = BallPosition();
    const float toOwner = Vec::Distance(ball, o.transform->position());
    // Both limits must hold, so a defender far from the ball keeps its place even when the ball is
    // near the goal. With the normal numbers, a ball 12 m from the goal and 8 m from the defender
    // draws it out, and the tackle follows at 3 m.
    if (Vec::Distance(ball, team.GoalCenter) <= team.AI.defendZone &&
        toOwner <= team.AI.defendReach) {
        if (toOwner <= team.AI.tackleRange) {
            o.Raise(PlayerCommandes::Tackle);
        } else {
            o.MoveTarget = ball;
            o.MoveTowardTarget();
        }
        return;
    }
    // 7 m in front of the keeper's spot.
    o.MoveTarget = team.KeeperCenterPos + 7.0f * team.AttackDirection;
    if (Vec::Distance(o.transform->position(), o.MoveTarget) > 3.0f)
        o.MoveTowardTarget();
    else
        o.RotateTowardPosition(ball);
}

void AIPlayerControl::ChaseBall() {
    Player& o = *Owner;
    // Aims at the landing point, not the ball's present position, so a ball in flight is met where
    // it falls. For a landing at (10, 0, 0) and a player at (4, 0, 0) the target is (9, 0, 0).
    const Vector3 land = TheBall()->LandPosition;
    // 1 m short of where the ball comes down, on this player's side.
    o.MoveTarget = land + Vec::Normalize(o.transform->position() - land);
    if (o.HDistanceToPosition(o.MoveTarget) > 0.3f)
        o.MoveTowardTarget();
    else
        o.RotateTowardPosition(land);
}

void AIPlayerControl::ChaseBallOwner() {
    Player& o = *Owner;
    const Vector3 ball = BallPosition();
    o.MoveTarget = ball;
    // Within tackle range the player stops moving and tackles if the ball is at most 0.5 m high;
    // under a higher ball it does neither and tests again next frame.
    if (o.HDistanceToPosition(o.MoveTarget) > Params().tackleRange)
        o.MoveTowardTarget();
    else if (ball.y <= 0.5f)
        o.Raise(PlayerCommandes::Tackle);
    const Player* owner = BallOwner();
    if (IsKeeper(owner) && owner->PlayerState == PlayerStates::BallInHand)
        StartJob(Jobs::FallBack, 2.0f);
}
