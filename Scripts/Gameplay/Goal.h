#pragma once
#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "physics/Bounds.h"

/// One goal: reports every frame whether the ball is inside the goal's box, and sets the crowd off
/// when the ball enters its trigger volume.
class Goal : public Component {
public:
    Goal();

    bool BallInGoal =
        false;  ///< ball inside `bound` this frame; cleared by GameControl after every frame
    std::string
        goalType;  ///< "boy" (the goal the human team defends) or "girl" (the one it attacks)
    Bounds bound;  ///< extents authored; the centre becomes the goal's position at start (faces
                   ///< count as inside)
    bool isOne = false;  ///< a crowd reaction played; 2 s lockout running

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void TimerOne();
};
