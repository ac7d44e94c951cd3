// The names of the level textures: each world's own set, the wall switch,
// the liquids and the skies. Every name is at most 8 bytes.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_TEXTURES_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LEVEL_TEXTURES_H

#include <cstdint>
#include <string>

namespace quorvantis::demo {

enum WorldTextureRole : uint32_t {
    WORLD_WALL,
    WORLD_FLOOR,
    WORLD_CEILING,
    WORLD_TRIM,
    WORLD_DOOR,
    WORLD_PLATE,
    WORLD_HAZARD,
    WORLD_SCREEN,  // the face of a supply terminal
    WORLD_ROLE_COUNT,
};

inline constexpr const char* kSwitchTexture = "Swtc03_1";
inline constexpr uint32_t kLiquidCount = 3;
inline constexpr uint32_t kSkyCount = 4;

// "W1Wall", "W1Floor", ... for worlds 1 to 4.
std::string worldTexture(uint32_t p_world, WorldTextureRole p_role);
// "Sky01" to "Sky04".
std::string skyTexture(uint32_t p_world);
// "Blob01_1" to "Blob03_1", one per level in turn.
std::string liquidTexture(uint32_t p_level);
// The side of a square world texture (64 or 128).
uint32_t worldTextureSide(WorldTextureRole p_role);

}  // namespace quorvantis::demo

#endif
