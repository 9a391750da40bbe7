/*
 * Builds a line-up of seven posed players and shows it only while menu 1 is visible; it also
 * reports which front-end screens are up. BuildPreview runs once and fills the slots through
 * Place, which records the team, index and clip of each figure. ChangePlayer later re-dresses
 * three slots and updates that record. Update does nothing until the line-up has been built.
 */
#include "MainMenuControl.h"

#include <algorithm>

#include "GUI/Menu.h"
#include "Gameplay/Player.h"
#include "Gameplay/PlayerCreator.h"
#include "GeneralWorldControl.h"
#include "anim/Animation.h"
#include "anim/Animator.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "physics/Rigidbody.h"

namespace {
constexpr float kStillSpeed = 0.001f;  // keeps a figure almost still at the start of its clip
}

Coroutine MainMenuControl::Init(std::function<void()> done) {
    BuildPreview();
    co_await NextFrame{};
    if (done) done();
}

void MainMenuControl::BuildPreview() {
    if (previewBuilt_) return;
    // Set before the figures are made and not reset here, so a slot that could not be filled stays
    // null on later calls.
    previewBuilt_ = true;
    MainCamera = GameObject::Find("Main Camera");
    if (GeneralWorldControl* world = GeneralWorldControl::GeneralWorld)
        world->MainCamera = MainCamera;

    const int team = Random::Range(0, 2);
    const int player = Random::Range(0, 3);
    // With no point given, Place leaves the figure where the creator put it.
    Players[6] =
        Place(6, team, player, PlayerPoints.empty() ? nullptr : PlayerPoints[0], false, "Figure1");
    for (int i = 0; i < 3; ++i) {
        const char* clip = i == 0 ? "Figure1" : "Figure2";
        Transform* p1 = i < int(Team1PlayerPoints.size()) ? Team1PlayerPoints[i] : nullptr;
        Players[i] = Place(i, 0, i, p1, true, clip);
    }
    for (int i = 0; i < 3; ++i) {
        const char* clip = i == 0 ? "Figure1" : "Figure2";
        Transform* p2 = i < int(Team2PlayerPoints.size()) ? Team2PlayerPoints[i] : nullptr;
        // Slots 3 to 5 hold the second team, so its player 2 lands in slot 5.
        Players[3 + i] = Place(3 + i, 1, i, p2, true, clip);
    }
}

Player* MainMenuControl::Place(int slot, int teamNum, int playerNum, Transform* point,
                               bool showName, const char* clip) {
    PlayerCreator* creator = PlayerCreator::GeneralCreator;
    Player* player = creator ? creator->CreatePlayer(teamNum, playerNum) : nullptr;
    // The slot's preview entries keep -1, and the loops over Players skip the null.
    if (!player) return nullptr;
    if (point) player->transform->SetPositionAndRotation(point->position(), point->rotation());
    // Not a "Player": entering the classroom destroys those, and the line-up is built once per
    // visit of the scene.
    player->gameObject->tag = "Untagged";
    player->ControlType = ControlTypes::None;
    player->ShowName = showName;
    // A figure on a stand: nothing pushes it and it does not fall.
    if (Rigidbody* body = player->GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    if (player->Anim) {
        // At a thousandth of normal speed, ten minutes in the menu move the clip by only 0.6 s. A
        // clip the figure lacks has no state to slow down.
        if (AnimationState* state = player->Anim->GetState(clip)) state->speed = kStillSpeed;
        player->Anim->CrossFade(clip, 0.0f);
    }
    // The figure's body shows the same pose, held as still as its clip.
    if (Animator* body = player->playerAnimator) {
        body->Play(clip);
        body->speed = kStillSpeed;
    }
    PreviewTeam[size_t(slot)] = teamNum;
    PreviewIndex[size_t(slot)] = playerNum;
    PreviewClip[size_t(slot)] = clip;
    return player;
}

void MainMenuControl::ChangePlayer(int team, int num) {
    PlayerCreator* creator = PlayerCreator::GeneralCreator;
    if (!creator) return;
    // ChangePlayer(2, 7) starts at slot 3 and dresses slots 3, 4 and 5 as players 0, 1 and 2 of
    // team 7. The figures keep their places and clips; just their looks and the record change.
    const int first = team == 1 ? 0 : 3;
    for (int i = 0; i < 3; ++i) {
        Player* player = Players[size_t(first) + size_t(i)];
        if (!player) continue;
        creator->ChangePlayer(player, num, i);
        PreviewTeam[size_t(first) + size_t(i)] = num;
        PreviewIndex[size_t(first) + size_t(i)] = i;
    }
}

void MainMenuControl::Update() {
    if (!previewBuilt_) return;
    const std::vector<int> visible = VisibleMenus();
    const bool shown = std::find(visible.begin(), visible.end(), 1) != visible.end();
    for (Player* p : Players)
        if (p && p->gameObject->activeSelf() != shown) p->gameObject->SetActive(shown);
}

std::vector<int> MainMenuControl::VisibleMenus() const {
    std::vector<int> visible;
    for (size_t i = 0; i < Menus.size(); ++i)
        if (Menus[i] && Menus[i]->alive() && Menus[i]->isActiveAndEnabled())
            visible.push_back(int(i));
    return visible;
}

bool MainMenuControl::AnyScreenUp(const Menu* except) const {
    // Looks at the object alone, while VisibleMenus also wants the component enabled: a disabled
    // menu on an active object counts here but not there. The alive test must come before
    // gameObject is used.
    for (const Menu* m : Menus)
        if (m && m != except && m->alive() && m->gameObject->activeInHierarchy()) return true;
    for (const Ref<Menu>& m : SubScreens)
        if (m && m.get() != except && m->gameObject->activeInHierarchy()) return true;
    return false;
}
