// Where the demo pictures carry features that a viewer (or a test of the
// game's screens) can find: the colour keys of the intro screens, the fill
// colours of the interface frames and the main tone of each world's loading
// screen. Colours are 0xRRGGBB.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LAYOUT_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_LAYOUT_H

#include <cstdint>

namespace quorvantis::demo {

// The full-screen pictures (intro, title, loading and ending screens).
inline constexpr uint32_t kScreenWidth = 1280;
inline constexpr uint32_t kScreenHeight = 720;

// An opaque rectangle of one colour, in picture pixels.
struct ColorKey {
    uint32_t m_x;
    uint32_t m_y;
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_color;
};

inline constexpr uint32_t kIntroKeyCount = 3;
// Areas of one colour in each intro screen's design, in the order of the
// game's intro screens ("intro_veldmorrick", "intro_amiga"): the top of the
// framework mark's outer ring, its hexagon between the arms of the V and the
// V's left arm; three tiles of the chequered floor.
inline constexpr ColorKey kIntroKeys[2][kIntroKeyCount] = {
    {{620, 123, 40, 14, 0x4F7FBF}, {626, 190, 28, 60, 0x18305C}, {587, 221, 18, 18, 0xE8F0FF}},
    {{460, 658, 68, 60, 0x2A3FA0}, {642, 658, 88, 60, 0x2A3FA0}, {862, 658, 50, 60, 0x2A3FA0}},
};

// The interface frames: a transparent margin around the frame, whose
// panel is filled with its own colour at kFramePanelAlpha and outlined in
// its accent.
inline constexpr uint32_t kFrameMargin = 10;
inline constexpr float kFramePanelAlpha = 0.86f;
struct FrameLook {
    const char* m_name;  // below "gfx/interface/", without ".png"
    uint32_t m_width;    // the frame without the margin
    uint32_t m_height;
    uint32_t m_panel;
    uint32_t m_accent;
};
inline constexpr uint32_t kFrameCount = 4;
inline constexpr FrameLook kFrames[kFrameCount] = {
    {"hud-vitals", 455, 110, 0x0B3346, 0x61D4FF},
    {"hud-weapon-frame", 432, 84, 0x3D2608, 0xFFB040},
    {"hud-inventory", 318, 110, 0x2E1A40, 0xC58CFF},
    {"hud-map", 341, 244, 0x0A3322, 0x64FF9C},
};

// The weapon thumbnails: 3 x 2 cells, one per weapon, each on a background
// of its own.
inline constexpr uint32_t kThumbnailColumns = 3;
inline constexpr uint32_t kThumbnailRows = 2;
inline constexpr uint32_t kThumbnailCellWidth = 192;
inline constexpr uint32_t kThumbnailCellHeight = 96;
inline constexpr uint32_t kThumbnailBackgrounds[kThumbnailColumns * kThumbnailRows] = {
    0x1B2A33, 0x2B1F14, 0x14301C, 0x301418, 0x1C1C3A, 0x33300F,
};

// The main tone of "load_screen1" to "load_screen4" (its sky at the top).
inline constexpr uint32_t kWorldCount = 4;
inline constexpr uint32_t kWorldSkyColors[kWorldCount] = {0x7A4A26, 0x3C6A78, 0x8A2F3E, 0x2E5C2A};

// The title background's sky at its top row.
inline constexpr uint32_t kMainScreenSkyTop = 0x140A2E;

// The window icon.
inline constexpr uint32_t kIconSize = 128;

}  // namespace quorvantis::demo

#endif
