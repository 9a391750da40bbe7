/*
 * Places a team's three players and chooses which of them the human drives. SetupPlayers creates
 * them and fixes the side-dependent positions that the two restart set-ups reuse. Each frame
 * Update finds the outfield player nearest the ball's landing point and then, for a human team,
 * lets the button, ball possession or a loose ball move control. Each hand-over here goes through
 * SetControlForPlayer, which leaves at most one player of the team driven by the human.
 */
#include "TeamControl.h"

#include "Gameplay/AIPlayerControl.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/InputControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/PlayerCreator.h"
#include "anim/Animation.h"
#include "core/GameObject.h"
#include "render/Renderer.h"

namespace {
constexpr float kKeeperPost = 28.0f;  // m from the centre, in front of the own goal line
constexpr float kGoalLine = 32.0f;
Vector3 BallPos() {
    GameControl* g = GameControl::GeneralGameControl;
    return g && g->GameBall ? g->GameBall->transform->position() : Vector3(0);
}
// Drops the vertical part so the player stays upright; a direction with no horizontal part leaves
// the facing as it was.
void FaceHorizontally(Player* p, const Vector3& dir) {
    Vector3 d(dir.x, 0, dir.z);
    if (Vec::SqrMagnitude(d) > 0.0f) p->transform->SetForward(d);
}
}  // namespace

// Defined here because unique_ptr needs the complete InputControl type to delete it, and the
// header has just a forward declaration.
TeamControl::TeamControl() = default;
TeamControl::~TeamControl() = default;

void TeamControl::Start() {
    inputControl = std::make_unique<InputControl>();
}

void TeamControl::Update() {
    // Runs first because the loose-ball rule in UpdateHumanControl reads this frame's
    // ClosestPlayerToBall.
    FindClosestPlayer();
    if (ControlType == ControlTypes::Player) UpdateHumanControl();
}

// Without a match or ball the previous result stays. Otherwise a player must be less than 1000 m
// from the landing point to count, and the result is null if none is.
void TeamControl::FindClosestPlayer() {
    GameControl* game = GameControl::GeneralGameControl;
    if (!game || !game->BallClass) return;
    Vector3 land = game->BallClass->LandPosition;
    float best = 1000.0f;
    Player* closest = nullptr;
    for (Player* p : PlayersClass) {
        if (!p || p->PlayerRole == PlayerRoles::GoalKeeper) continue;
        float d = Vec::Distance(p->transform->position(), land);
        if (d < best) {  // strictly nearer: on a tie the lower index keeps it
            best = d;
            closest = p;
        }
    }
    ClosestPlayerToBall = closest;
}

// The three rules run in order and a later one can override an earlier one: while nobody owns the
// ball, the nearest outfield player gets control even if the button has just moved it elsewhere.
void TeamControl::UpdateHumanControl() {
    if (inputControl) inputControl->UpdateControl(InputType);

    if (!Attack && inputControl && inputControl->ButtonPressed[1]) {
        // Takes the first outfield player the human does not drive: with index 1 driven this picks
        // 2, with 2 or the keeper driven it picks 1.
        for (Player* p : PlayersClass)
            if (p && p->ControlType != ControlTypes::Player &&
                p->PlayerRole != PlayerRoles::GoalKeeper) {
                SetControlForPlayer(p);
                break;
            }
    }
    if (Attack) {
        // The keeper is not excluded here, so it gets control when it holds the ball.
        for (Player* p : PlayersClass)
            if (p && p->OwnBall && p->ControlType == ControlTypes::AI) {
                SetControlForPlayer(p);
                break;
            }
    }
    GameControl* game = GameControl::GeneralGameControl;
    if (game && game->BallClass && !game->BallClass->OwnerPlayer && ClosestPlayerToBall &&
        ClosestPlayerToBall->ControlType == ControlTypes::AI)
        SetControlForPlayer(ClosestPlayerToBall);
}

// Goal centre and attack direction are set even without a creator; the method then stops with no
// players and KeeperCenterPos unchanged.
void TeamControl::SetupPlayers(int dir) {
    GoalCenter = Vector3(kGoalLine * float(dir), 0, 0);
    AttackDirection = Vector3(-float(dir), 0, 0);

    PlayerCreator* creator = PlayerCreator::GeneralCreator;
    if (!creator) return;
    for (int i = 0; i < 3; ++i) {
        Player* p = creator->CreatePlayer(TeamNumber, i);
        if (!p) continue;
        p->PlayerTeam = this;
        Players[i] = p->gameObject;
        PlayersClass[i] = p;
        p->PlayerNumber = i;
        if (TeamNumber >= 0 && TeamNumber < int(creator->Teams.size()) &&
            i < int(creator->Teams[TeamNumber].Players.size()))
            p->PlayerName = creator->Teams[TeamNumber].Players[i].PlayerName;
        FaceHorizontally(p, AttackDirection);
        size_t mark = dir == 1 ? 0 : 1;
        if (p->PlayerMarkRenderer && mark < creator->PlayerMarkMats.size() &&
            creator->PlayerMarkMats[mark])
            if (Material* m = p->PlayerMarkRenderer->material())
                m->CopyPropertiesFromMaterial(*creator->PlayerMarkMats[mark]);
    }
    if (PlayersClass[0]) PlayersClass[0]->PlayerRole = PlayerRoles::GoalKeeper;
    if (PlayersClass[1]) PlayersClass[1]->PlayerRole = PlayerRoles::Attacker;
    if (PlayersClass[2]) PlayersClass[2]->PlayerRole = PlayerRoles::Defender;

    // Must precede PlaceInFormation, which uses it as the keeper's starting slot.
    KeeperCenterPos = Vector3(kKeeperPost * float(dir), 0, 0);
    PlaceInFormation();
}

// Multiplying x and z by a turns the layout half a circle for the other side, which needs a to be
// 1 or -1. For dir = 1, a is -1, so the attacker starts at (3, 0, 4), with (8, 0, -5) as its
// attack and (14, 0, -4) as its defend position.
void TeamControl::PlaceInFormation() {
    const float a = AttackDirection.x;
    struct Slot {
        Vector3 start, attack, defend;
    };
    const Slot slots[3] = {
        {KeeperCenterPos, {-18 * a, 0, 0}, {-22 * a, 0, 0}},
        {{-3 * a, 0, -4 * a}, {-8 * a, 0, 5 * a}, {-14 * a, 0, 4 * a}},
        {{-4 * a, 0, 3 * a}, {-8 * a, 0, -5 * a}, {-13 * a, 0, -5 * a}},
    };
    for (int i = 0; i < 3; ++i) {
        Player* p = PlayersClass[i];
        if (!p) continue;
        p->transform->SetPosition(slots[i].start);
        p->AttackPosition = slots[i].attack;
        p->DefendPosition = slots[i].defend;
    }
}

void TeamControl::SetupForMatchStart(bool starter) {
    Player* keeper = PlayersClass[0];
    Player* attacker = PlayersClass[1];
    Player* defender = PlayersClass[2];
    if (!keeper || !attacker || !defender) return;
    keeper->transform->SetPosition(KeeperCenterPos);
    attacker->transform->SetPosition(attacker->DefendPosition);
    defender->transform->SetPosition(defender->DefendPosition);
    for (Player* p : PlayersClass) p->PlayerState = PlayerStates::Idle;
    if (keeper->AIControl) keeper->AIControl->StartJob(Jobs::GoalKeep, 0.0f);
    if (attacker->AIControl) attacker->AIControl->StartJob(Jobs::WaitForBall, 2.0f);
    if (defender->AIControl) defender->AIControl->StartJob(Jobs::WaitForBall, 2.0f);
    // Comes after the general set-up because it overrides it: the defender's WaitForBall becomes
    // WaitToFreeKick and both outfield players move again.
    if (starter) {
        // The defender takes the kick-off 1 m beside the ball on the +z side.
        SetPlayerForKick(Vector3(0, 0, 1), defender);
        attacker->transform->SetPosition(Vector3(-2.0f * AttackDirection.x, 0, -4));
    }
}

void TeamControl::SetupForGoalKick(bool starter) {
    Player* keeper = PlayersClass[0];
    Player* attacker = PlayersClass[1];
    Player* defender = PlayersClass[2];
    if (!keeper || !attacker || !defender) return;
    keeper->transform->SetPosition(KeeperCenterPos);
    attacker->transform->SetPosition(attacker->DefendPosition);
    defender->transform->SetPosition(defender->DefendPosition);
    for (Player* p : PlayersClass) p->PlayerState = PlayerStates::Idle;
    // The keeper keeps the job None it got when the ball was reset: the AI picks a fresh one.
    if (attacker->AIControl) attacker->AIControl->StartJob(Jobs::WaitForBall, 0.0f);
    if (defender->AIControl) defender->AIControl->StartJob(Jobs::WaitForBall, 0.0f);
    if (starter) {
        SetPlayerForKick(-AttackDirection, keeper);  // 1 m behind the ball, toward the own goal
        attacker->transform->SetPosition(attacker->AttackPosition);
        defender->transform->SetPosition(defender->AttackPosition);
    }
}

// The position comes first, as the facing is worked out from it: offset (0, 0, 1) makes the player
// look along (0, 0, -1), at the ball.
void TeamControl::SetPlayerForKick(const Vector3& offset, Player* player) {
    if (!player) return;
    Vector3 ball = BallPos();
    player->transform->SetPosition(ball + offset);
    Vector3 p = player->transform->position();
    FaceHorizontally(player, Vector3(ball.x - p.x, 0, ball.z - p.z));
    player->PlayerState = PlayerStates::Idle;
    if (GameControl* game = GameControl::GeneralGameControl) game->GiveBallToPlayer(player);
    if (player->AIControl) player->AIControl->StartJob(Jobs::WaitToFreeKick, 2.0f);
    SetControlForPlayer(player);
}

// Clearing everyone first leaves one driven player at most. The chosen one gets the team's own
// ControlType, so on an AI team all stay AI; null just clears.
void TeamControl::SetControlForPlayer(Player* p) {
    for (Player* q : PlayersClass)
        if (q) q->ControlType = ControlTypes::AI;
    if (p) p->ControlType = ControlType;
}

// Measures from the ball itself, not its landing point, and leaves the keeper out; on equal
// distances the defender is chosen.
void TeamControl::SetControlForClosestPlayer() {
    Player* attacker = PlayersClass[1];
    Player* defender = PlayersClass[2];
    if (!attacker || !defender) return;
    Vector3 ball = BallPos();
    float da = Vec::Distance(ball, attacker->transform->position());
    float dd = Vec::Distance(ball, defender->transform->position());
    SetControlForPlayer(da < dd ? attacker : defender);
}

void TeamControl::React(PlayerStates state, const char* clip) {
    for (Player* p : PlayersClass) {
        if (!p) continue;
        if (p->AIControl) p->AIControl->StartJob(Jobs::Idle, 0.0f);
        // Written after StartJob, so it replaces whatever state the job start may have set.
        p->PlayerState = state;
        if (p->Anim) p->Anim->CrossFade(clip, 0.1f);
    }
}

void TeamControl::SetGoalCelebrate() {
    React(PlayerStates::Celebrate, "Celebrate1");
}

void TeamControl::SetPlayersSad() {
    React(PlayerStates::Sad, "Sad1");
}

bool TeamControl::OwnPlayer(const GameObject* player) const {
    for (GameObject* go : Players)
        if (go && go == player) return true;
    return false;
}
