#pragma once
// The schoolyard around the match pitch: sky and fog, the running track, fences, school
// buildings, trees, benches, flower beds, a flag pole and far hills. Everything is decoration:
// no colliders, no components beyond the renderers, and nothing on the pitch or in the camera's
// flights. Numbers come from content/schoolyard.json; a missing or damaged file logs one warning
// and the built-in yard stands.
//
// The pieces are merged into a handful of meshes, one per region of the yard and per material,
// so the whole yard costs about a dozen draw calls and regions behind the camera are culled.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/Math.h"

namespace schoolyard {

struct TrackDef {
    Vector2 innerHalfSize{35.6f, 20.8f};  ///< m, half-size of the inner edge (x, z)
    float width = 3.2f;                   ///< m
    float cornerRadius = 4.0f;            ///< m, of the inner edge
    int lanes = 3;
    Color color{0.80f, 0.33f, 0.24f, 1};
    Color lineColor{0.97f, 0.97f, 0.95f, 1};
    float lineWidth = 0.07f;  ///< m
};

struct FenceDef {
    float height = 2.2f;       ///< m
    float postSpacing = 3.0f;  ///< m, at most
    Color postColor{0.16f, 0.56f, 0.34f, 1};
    Color railColor{0.20f, 0.64f, 0.40f, 1};
    Color meshColor{0.55f, 0.85f, 0.60f, 0.22f};        ///< alpha = how see-through the wire is
    std::vector<std::pair<Vector2, Vector2>> segments;  ///< (x, z) ends of each straight run
};

struct BuildingDef {
    std::string name;
    Vector2 center{0, 0};    ///< m, (x, z) on the ground
    Vector3 size{20, 6, 8};  ///< m: facade length, height to the roof, depth
    Vector2 front{0, -1};    ///< the facade faces this way (x, z)
    int storeys = 2;
    bool pitchedRoof = false;
    float roofHeight = 2.0f;  ///< m, ridge above the eaves (pitched roofs)
    Color wall{0.99f, 0.90f, 0.68f, 1}, trim{0.93f, 0.44f, 0.29f, 1},
        roofColor{0.76f, 0.32f, 0.24f, 1};
    float windowSpacing = 3.2f;      ///< m between window centres
    Vector2 windowSize{1.7f, 1.5f};  ///< m
    float windowSill = 1.0f;         ///< m above each storey's floor
    bool door = true;
    bool clock = false;
};

struct TreeDef {
    Vector2 position{0, 0};
    float height = 7.0f;  ///< m
    bool conifer = false;
};

struct BenchDef {
    Vector2 position{0, 0};
    Vector2 front{0, 1};  ///< a sitter looks this way
    float length = 2.2f;  ///< m
};

struct PatchDef {
    Vector2 center{0, 0};
    Vector2 size{1, 1};  ///< m along x and z
    Color color{0.86f, 0.83f, 0.76f, 1};
};

struct Config {
    Color skyZenith{0.27f, 0.56f, 0.96f, 1}, skyHorizon{0.80f, 0.90f, 0.99f, 1},
        skyBelow{0.47f, 0.63f, 0.36f, 1};
    bool fog = true;
    Color fogColor{0.80f, 0.89f, 0.98f, 1};
    float fogStart = 90.0f, fogEnd = 420.0f;  ///< m from the camera, linear
    float outerGroundSize = 900.0f;           ///< m, the grass beyond the match ground
    Color outerGroundColor{0.43f, 0.62f, 0.31f, 1};
    Vector2 outerGroundHole{0, 0};  ///< m, the middle left to the pitch's own grass (0: none)
    std::vector<PatchDef> plazas;
    TrackDef track;
    FenceDef fence;
    std::vector<BuildingDef> buildings;
    std::vector<TreeDef> trees;
    std::vector<Color> leaves{{0.30f, 0.66f, 0.24f, 1}}, needles{{0.14f, 0.46f, 0.28f, 1}};
    Color trunk{0.52f, 0.34f, 0.20f, 1}, treeShadow{0.24f, 0.42f, 0.19f, 1};
    std::vector<BenchDef> benches;
    Color benchWood{0.88f, 0.56f, 0.26f, 1}, benchFrame{0.30f, 0.32f, 0.36f, 1};
    std::vector<PatchDef> flowerBeds;
    std::vector<Color> flowers{{0.95f, 0.25f, 0.30f, 1}, {1.0f, 0.82f, 0.15f, 1}};
    bool flagPole = true;
    Vector2 flagPolePosition{-39, 33.4f};
    float flagPoleHeight = 9.0f;
    Color flagColor{0.90f, 0.16f, 0.20f, 1};
    Vector2 flagSize{2.0f, 1.3f};
    int hillCount = 16;
    Vector2 hillDistance{190, 260}, hillRadius{50, 90}, hillHeight{14, 30};  ///< m, ranges
    std::vector<Color> hillColors{{0.36f, 0.60f, 0.32f, 1}};
};

/// The built-in yard, changed by whatever `j` gives; wrong fields keep their built-in value.
Config ReadConfig(const nlohmann::json& j);
/// Reads content/schoolyard.json from the resource root.
Config LoadConfig();
}  // namespace schoolyard
