#pragma once
// The numbers of the match scene: the pitch, the goals, the camera points, the ball, the crowd and
// the effects, read from content/field.json and content/gameplay.json; a missing or damaged file
// logs one warning and the built-in values stand.
#include <string>
#include <vector>

#include "core/Math.h"

namespace gameplay {

struct GoalDef {
    std::string name;
    Vector3 position{0, 0, 0};  ///< m, centre of the goal's box
    Vector3 extents{1, 1, 3};   ///< m, half-size of the goal's box
    std::string goalType;       ///< "boy" or "girl"
};

struct CameraPointDef {
    std::string name;
    Vector3 position{0, 0, 0};
    Vector3 lookAt{0, 0, 0};
};

struct FieldConfig {
    Vector3 fieldSize{32, 0, 20};  ///< m, half-length and half-width of the playing area
    Vector2 groundSize{120, 90};   ///< m, the grass around the pitch
    Color groundColor{0.36f, 0.55f, 0.27f, 1};
    std::vector<GoalDef> goals;
    float mouthHalfWidth = 4.0f;  ///< m, post to the middle of the goal
    float goalHeight = 4.0f;      ///< m, to the crossbar
    float goalDepth = 2.0f;       ///< m, goal line to the back of the net
    float postRadius = 0.08f;     ///< m
    float netThickness = 1.0f;    ///< m; thick enough that a hard shot cannot pass in one step
    Color postColor{0.97f, 0.97f, 0.97f, 1};
    Color netColor{1, 1, 1, 0.35f};
    std::vector<CameraPointDef> cameraPoints;
};

struct BallConfig {
    float radius = 0.22f;       ///< m
    float mass = 0.45f;         ///< kg
    float drag = 0.1f;          ///< 1/s
    float angularDrag = 0.6f;   ///< 1/s
    float bounciness = 0.55f;   ///< 0-1
    float friction = 0.5f;      ///< 0-1
    float shadowRadius = 0.3f;  ///< m
};

struct FigureDef {
    Vector3 position{0, 0, 0};
    Color shirt = Color::white();
    bool girl = false;
    float height = 1.45f;  ///< m
};

struct ParticleDef {
    Vector3 position{0, 0, 0};
    std::vector<Color> colors;
    float rate = 60.0f;     ///< particles per second
    float lifetime = 1.0f;  ///< s
    float speed = 2.0f;     ///< m/s
    float size = 0.3f;      ///< m
    float radius = 1.0f;    ///< m, emitter size
    int count = 20;         ///< particles of a one-shot burst
    bool additive = false;
    std::string texture{};  ///< sprite in the content folder; empty: a soft round dot
};

struct GameplayConfig {
    BallConfig ball;
    float markerRadius = 0.7f;  ///< m
    Color markerColor{1, 1, 1, 0.85f};
    std::string goalNotice = "进球啦！";
    // Crowd stand
    float standFrontZ = 24.4f, standLength = 40.0f, stepDepth = 1.2f, stepHeight = 0.4f;
    int standSteps = 3;
    Color standColor{0.62f, 0.58f, 0.55f, 1};
    Color skin{0.98f, 0.82f, 0.68f, 1};
    Color trousers{0.2f, 0.22f, 0.3f, 1};
    std::vector<FigureDef> figures;
    std::vector<ParticleDef> celebration;
    ParticleDef celebrateParticle;
    ParticleDef kickParticle;
    ParticleDef goalParticle;
    std::vector<std::pair<std::string, ParticleDef>> powerUps;  ///< effect child name and look
};

/// Reads the two content files (once per call).
FieldConfig LoadFieldConfig();
GameplayConfig LoadGameplayConfig();

}  // namespace gameplay
