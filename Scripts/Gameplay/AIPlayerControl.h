// AIPlayerControl: the job system of one computer-driven player.
#pragma once
#include "Gameplay/AIParams.h"
#include "Gameplay/MatchEnums.h"
#include "core/Math.h"
#include "core/Time.h"

class Player;

/// The job controller of one computer-driven player: keeps one job with a start time and a delay,
/// picks a new one from the situation when the job is None, and carries the job out by steering,
/// turning or raising the player's commands. A plain object owned by its player, stepped from the
/// player's per-frame update; it has no engine callbacks.
class AIPlayerControl {
public:
    explicit AIPlayerControl(Player* owner) : Owner(owner) {}

    Player* Owner = nullptr;
    Jobs Job = Jobs::None;
    float JobStartTime = 0.0f;  ///< s, game time the current job started
    float JobDelay = 0.0f;      ///< s after JobStartTime at which the job's timer runs out

    void StartJob(Jobs j, float d) {
        Job = j;
        JobStartTime = Time::time;
        JobDelay = d;
    }

    /// One step: ChangeJobControl, then the current job's behaviour.
    void Update();
    /// Chooses a job when the current one is None.
    void ChangeJobControl();
    /// True once the job's timer has run out (now > JobStartTime + JobDelay).
    bool JobEndTime() const;
    /// The owner's team's parameters (normal without a team).
    const AIParams& Params() const;
    /// How long this player watches the ball after a kick or pick-up.
    float Reaction() const;

private:
    void MoveWithin(const Vector3& p, float r);
    void HelpAttacker();
    void PushForward();
    void Attack();
    void Kick(Jobs job);
    void Shoot();
    void GoalKeep();
    void GoalKeepDefence();
    void FallBack();
    void DefendPosition();
    void ChaseBall();
    void ChaseBallOwner();
};
