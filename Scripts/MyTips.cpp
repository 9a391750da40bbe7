/*
 * Finds its message label, writes text into it, and switches the object "TeamMenu" off whenever
 * the panel is enabled.
 */
#include "MyTips.h"

#include "core/GameObject.h"
#include "gui/Text.h"

void MyTips::Awake() {
    if (Transform* t = transform->Find("Text")) strText = t->gameObject->GetComponent<Text>();
}

void MyTips::OnEnable() {
    if (GameObject* team = GameObject::Find("TeamMenu")) team->SetActive(false);
}

void MyTips::Show(const std::string& str) {
    if (Text* t = strText.get()) t->text = str;
}
