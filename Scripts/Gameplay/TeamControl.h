#pragma once
#include <array>
#include <memory>

#include "Gameplay/AIParams.h"
#include "Gameplay/MatchEnums.h"
#include "core/Component.h"
#include "core/Math.h"

class GameObject;
class InputControl;
class Player;

/// One team of three: creates and places its players for the kick-off and goal kicks, tracks the
/// outfield player closest to where the ball will land and, for the human team, decides which of
/// its players the human drives.
class TeamControl : public Component {
public:
    TeamControl();
    ~TeamControl() override;

    ControlTypes ControlType =
        ControlTypes::AI;  ///< Player for team 1, AI for team 2 (set by GameControl)
    ControlInputTypes InputType = ControlInputTypes::None;
    std::unique_ptr<InputControl> inputControl;  ///< the team's own sampler, created at start
    std::array<GameObject*, 3> Players{};        ///< index = role: 0 keeper, 1 attacker, 2 defender
    std::array<Player*, 3> PlayersClass{};
    int Score = 0;
    bool Attack = false;               ///< has the ball or takes the next restart
    Vector3 AttackDirection{1, 0, 0};  ///< (-dir, 0, 0) once set up
    TeamControl* OtherTeam = nullptr;
    Vector3 KeeperCenterPos{0, 0, 0};       ///< the keeper's post, (28 dir, 0, 0)
    Vector3 GoalCenter{0, 0, 0};            ///< centre of the own goal, (32 dir, 0, 0)
    int TeamNumber = 0;                     ///< index of the team record
    Player* ClosestPlayerToBall = nullptr;  ///< outfield player nearest the predicted landing point
    AIParams AI;  ///< what its computer-driven players play by (the match sets team 2's level)

    void Start() override;
    void Update() override;

    /// Creates and places the three players; dir = 1 defends +x, dir = -1 defends -x.
    void SetupPlayers(int dir);
    void SetupForMatchStart(bool starter);
    void SetupForGoalKick(bool starter);
    void SetPlayerForKick(const Vector3& offset, Player* player);
    void SetControlForPlayer(Player* p);
    void SetControlForClosestPlayer();
    void SetGoalCelebrate();
    void SetPlayersSad();
    bool OwnPlayer(const GameObject* player) const;

private:
    void FindClosestPlayer();
    void UpdateHumanControl();
    void PlaceInFormation();
    void React(PlayerStates state, const char* clip);
};
