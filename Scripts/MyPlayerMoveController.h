#pragma once
#include <string>

#include "core/Component.h"
#include "core/Object.h"

class GameObject;

/// The classroom character's root: picks the "boy" or "girl" child and, at the door, reveals
/// the start-match button.
class MyPlayerMoveController : public Component {
public:
    Ref<GameObject> playboyName;   ///< name label of the boy; hidden when this first runs
    Ref<GameObject> playgiryName;  ///< name label of the girl; hidden when this first runs

    void Start() override;
    /// "boy" activates the child "boy" (and deactivates "girl"); anything else the girl.
    /// Returns the name of the activated child.
    std::string SetMycharacter(const std::string& type);
    void OnTriggerEnter(Collider& other) override;
};
