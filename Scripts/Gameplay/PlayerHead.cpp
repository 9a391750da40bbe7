/*
 * Looks up the main camera at start and, given an animation set, plays the head's loop at
 * one-fifth speed.
 */
#include "PlayerHead.h"

#include "anim/Animation.h"
#include "core/GameObject.h"

void PlayerHead::Start() {
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) cameraT = camera->transform;
    if (!Anim) return;
    if (AnimationState* loop = Anim->GetState("HeadLoop1")) {
        loop->speed = 0.2f;
        Anim->CrossFade("HeadLoop1", 0.0f);
    }
}
