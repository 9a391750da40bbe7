// The human's commands for the controlled player, from the sampled keyboard or touch input, and
// the player's GUI pass: charge and stamina bars above the human-controlled player.
#include <algorithm>
#include <string>

#include "Gameplay/Ball.h"
#include "Gameplay/GameControl.h"
#include "Gameplay/GeneralGUIControl.h"
#include "Gameplay/Player.h"
#include "Gameplay/TeamControl.h"
#include "core/GameObject.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "gui/GUI.h"

namespace {
constexpr float kChargeRate = 2.0f;      // charge per second: full in 0.5 s
constexpr float kChargeCooldown = 1.0f;  // s after a release before a charge grows again
constexpr float kLandingReach = 1.0f;    // m: closer to the landing point, the stick steers
constexpr float kDefendLeash = 2.0f;     // m from the defend position before it pulls back
constexpr int kBarDepth = 25;
constexpr float kHeadTop = 0.3f;  // m above the head bone: the top of the hair, a bun included
constexpr float kBarGap = 3.0f;   // px between the head and the stamina bar's lower edge
}  // namespace

// ---- Commands ----------------------------------------------------------------------------------

void Player::HumanFreeKickControl() {
    // Restarts are plain passes, without a charge.
    if (PlayerTeam && PlayerTeam->Attack && OwnBall && inputControl &&
        inputControl->ButtonPressed[0])
        Raise(PlayerCommandes::Pass);
}

void Player::HumanControl() {
    GameControl* game = GameControl::GeneralGameControl;
    if (!game || !game->BallClass || !inputControl || !PlayerTeam) return;
    switch (game->GameState) {
        case GameStates::ReadyToStart:
        case GameStates::OutKick:
        case GameStates::GoalKick:
        case GameStates::CornerKick:
            HumanFreeKickControl();
            return;
        case GameStates::Play:
            break;
        default:
            return;
    }
    const InputControl& in = *inputControl;
    const Ball& ball = *game->BallClass;
    const Vector3 p = transform->position();
    const float now = Time::time;

    // 1-2. The stick's direction, unless the player runs by itself: to a loose ball's landing
    // point, or back toward its defend position while an opposing field player has the ball.
    MoveDirection = in.MoveDirection;
    if (!ball.OwnerPlayer) {
        if (Vec::Distance(ball.LandPosition, p) > kLandingReach) {
            MoveTarget = ball.LandPosition;
            MoveTowardTarget();
        } else {
            RotateTowardPosition(ball.transform->position());
        }
    } else if (ball.OwnerPlayer->PlayerTeam != PlayerTeam &&
               ball.OwnerPlayer->PlayerRole != PlayerRoles::GoalKeeper) {
        if (Vec::Distance(p, DefendPosition) > kDefendLeash) {
            MoveTarget = DefendPosition;
            MoveTowardTarget();
        }
    }

    // 3-4. Movement; a keeper holding the ball only turns (BallInHand does not walk).
    if (Vec::SqrMagnitude(MoveDirection) > 0.0f) {
        Raise(PlayerCommandes::Move);
        if (PlayerRole == PlayerRoles::GoalKeeper && PlayerState == PlayerStates::BallInHand)
            RotateTowardPosition(p + MoveDirection);
    }
    if (in.ButtonDown[3]) Raise(PlayerCommandes::Sprint);

    // 5. Charged kicks. A charge is released when the button is let go or the charge is full
    // (the player caps it at 1 after this step, so a full charge fires in the next frame).
    if (OwnBall) {
        if (PassChargePower < 1.0f && in.ButtonDown[0]) {
            if (now > PowerBarUseTime + kChargeCooldown)
                PassChargePower += kChargeRate * Time::deltaTime;
        } else if (PassChargePower > 0.0f) {
            // Up to half a charge passes, harder with the charge; beyond it the ball is crossed.
            if (PassChargePower > 0.5f) {
                Raise(PlayerCommandes::Cross);
                ShotPower = (PassChargePower - 0.5f) * 2.0f;
            } else {
                Raise(PlayerCommandes::Pass);
                ShotPower = 2.0f * PassChargePower;
            }
            PassChargePower = 0.0f;
            PowerBarUseTime = now;
        }
        if (in.ButtonDown[2] && ShotChargePower < 1.0f) {
            if (now > PowerBarUseTime + kChargeCooldown)
                ShotChargePower += kChargeRate * Time::deltaTime;
        } else if (ShotChargePower > 0.0f) {
            Raise(PlayerCommandes::Shoot);
            ShotPower = ShotChargePower;
            ShotChargePower = 0.0f;
            PowerBarUseTime = now;
        }
        if (in.ButtonDown[1]) Raise(PlayerCommandes::Dribble);
    } else if (in.ButtonDown[0]) {
        Raise(PlayerCommandes::Pass);  // a header when the ball arrives at head height
    }

    // 6. Tackling is the pass button's press while the own team defends.
    if (!PlayerTeam->Attack && in.ButtonPressed[0]) Raise(PlayerCommandes::Tackle);
}

// ---- GUI pass ----------------------------------------------------------------------------------

void Player::OnGUI() {
    if (ControlType == ControlTypes::None) return;
    GUI::depth = kBarDepth;
    if (GeneralGUIControl* shared = GeneralGUIControl::GeneralGUI; shared && shared->skin)
        GUI::skin = shared->skin;
    const float W = float(Screen::width), H = float(Screen::height);

    // The bars ride just above the head: our figures are about 1.8 m tall, so a fixed 4 m above
    // the feet floated two heads higher. The stamina bar's lower edge sits a few pixels over the
    // projected top of the head, so near or far it neither covers the head nor drifts off.
    const Vector3 top = HeadBone ? HeadBone->position() + Vector3(0, kHeadTop, 0)
                                 : transform->position() + Vector3(0, 4, 0);
    Vector3 anchor;
    if (!GeneralGUIControl::MainCameraScreenPoint(top, anchor)) return;
    const float sx = anchor.x;
    const float sy = H - anchor.y - (HeadBone ? 0.005f * H + 2.0f + kBarGap : 0.0f);

    if (ShowJobDebug) {
        GUIStyle style = GUI::CurrentSkin().label;
        style.fontSize = int(W * 0.015f);
        style.alignment = TextAnchor::MiddleCenter;
        const char* job = AIControl ? ToString(AIControl->Job) : ToString(Jobs::None);
        GUI::Label(Rect(sx - 10, H - (sy + 40), 130, 30), std::string("Job : ") + job, style);
        GUI::Label(Rect(sx - 10, H - (sy + 70), 130, 30),
                   std::string("State : ") + ToString(PlayerState), style);
    }

    if (ControlType != ControlTypes::Player) return;
    const GameControl* game = GameControl::GeneralGameControl;
    if (!game ||
        (game->GameState != GameStates::ReadyToStart && game->GameState != GameStates::Play))
        return;

    // Charge bar: the shot's (yellow to red) if one is building, else the pass's (green to red);
    // the fill grows from the middle outward.
    const bool shot = ShotChargePower > 0.0f;
    const float c = shot ? ShotChargePower : PassChargePower;
    if (c > 0.0f) {
        const float t = Mathf::Clamp01(c);
        GUI::color = Color::black();
        GUI::DrawTexture(
            Rect(sx - 0.04f * W - 2, sy - 0.025f * H - 2, 0.08f * W + 4, 0.015f * H + 4), PowerBar);
        GUI::color = shot ? Color(1, 235.0f / 255.0f * (1 - t), 4.0f / 255.0f * (1 - t), 1)
                          : Color(t, 1 - t, 0, 1);
        GUI::DrawTexture(Rect(sx - 0.04f * W * c, sy - 0.025f * H, 0.08f * W * c, 0.015f * H),
                         PowerBar);
        GUI::color = Color::white();
    }

    // Stamina bar, red to green, empty at the sprint threshold of half the stamina.
    const float t = Mathf::Clamp01((SprintPower - kSprintThreshold) * 2.0f);
    GUI::color = Color::black();
    GUI::DrawTexture(Rect(sx - 0.03f * W - 2, sy - 0.005f * H - 2, 0.06f * W + 4, 0.01f * H + 4),
                     PowerBar);
    GUI::color = Color(1 - t, t, 0, 1);
    GUI::DrawTexture(Rect(sx - 0.03f * W * t, sy - 0.005f * H, 0.06f * W * t, 0.01f * H), PowerBar);
    GUI::color = Color::white();
}
