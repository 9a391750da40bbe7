/*
 * Switches the classroom character's parts and a canvas button on and off: labels at start, the
 * figure on request, the button on touching the object named "door".
 */
#include "MyPlayerMoveController.h"

#include "core/GameObject.h"
#include "physics/Collider.h"

void MyPlayerMoveController::Start() {
    if (GameObject* b = playboyName.get()) b->SetActive(false);
    if (GameObject* g = playgiryName.get()) g->SetActive(false);
}

// The match is exact, so "Boy" gives the girl. The name is returned even when that child is
// absent.
std::string MyPlayerMoveController::SetMycharacter(const std::string& type) {
    const bool boy = type == "boy";
    Transform* b = transform->Find("boy");
    Transform* g = transform->Find("girl");
    if (b) b->gameObject->SetActive(boy);
    if (g) g->gameObject->SetActive(!boy);
    return boy ? "boy" : "girl";
}

void MyPlayerMoveController::OnTriggerEnter(Collider& other) {
    if (other.gameObject->name != "door") return;
    if (GameObject* canvas = GameObject::Find("Canvas"))
        if (Transform* start = canvas->transform->Find("开始比赛按钮"))
            start->gameObject->SetActive(true);
}
