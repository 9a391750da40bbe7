#pragma once
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

class GameObject;
class Transform;
class MeshRenderer;

/// The pitch: the playing rectangle, the two goal triggers, the camera points and the court
/// surface, which wears the court the player bought and chose.
class PlayField : public Component {
public:
    Rect FieldBorder;  ///< x min, z min, length, width; the rect's "y" axis is world z
    GameObject* GoalTrigger1 = nullptr;  ///< the goal team 1 defends (+x)
    GameObject* GoalTrigger2 = nullptr;  ///< the goal team 2 defends (-x)
    std::vector<Transform*>
        CameraPoints;  ///< 0 intro start, 1 intro end, 2/3 after a goal in goal 1/2, 4 end
    Vector3 FieldSize{32, 0, 20};  ///< m, half-length (x) and half-width (z); y unused
    MeshRenderer* CourtRenderer = nullptr;

    void Start() override;
};
