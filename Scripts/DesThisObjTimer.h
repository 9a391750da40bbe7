// DesThisObjTimer: removes its object a while after it first runs (effects, floating labels).
#pragma once
#include "core/Component.h"

class DesThisObjTimer : public Component {
public:
    float timerDes = 4.0f;  ///< s of scaled time, scene-authored

    void Start() override { Destroy(gameObject, timerDes); }
};
