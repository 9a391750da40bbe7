/*
 * Watches the ball in two independent ways: a box test in each update sets BallInGoal, while a
 * trigger entry sets off crowd, sounds and effects, with isOne holding back repeats.
 */
#include "Goal.h"

#include "AudioManager.h"
#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "physics/Collider.h"

Goal::Goal() {
    RegisterInvoke("TimerOne", [this] { TimerOne(); });
}

void Goal::Start() {
    // Taken once, so a goal moved later leaves its box behind.
    bound.center = transform->position();
}

void Goal::Update() {
    GameControl* game = GameControl::GeneralGameControl;
    // Returning here leaves BallInGoal at its previous value.
    if (!game || !game->GameBall) return;
    BallInGoal = bound.Contains(game->GameBall->transform->position());
}

void Goal::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Ball")) return;
    if (!isOne) {
        GameControl* game = GameControl::Instace;
        bool sound = false;
        if (goalType == "boy") {
            if (game) game->SelectLose();
            Log::Info("对方进球了");
            sound = true;
        } else if (goalType == "girl") {
            if (game) game->SelectWin();
            Log::Info("我进球了");
            sound = true;
        }
        if (sound && AudioManager::Instance) {
            AudioManager::Instance->PlaySFX(2);
            AudioManager::Instance->PlaySFX(4);
        }
        // Runs for any goalType, even one that matched neither branch and so played no sound.
        if (game) game->PlayWinFx();
        isOne = true;
    }
    // Every entry schedules its own release; the earliest one ends the lockout.
    Invoke("TimerOne", 2.0f);
}

void Goal::TimerOne() {
    isOne = false;
}
