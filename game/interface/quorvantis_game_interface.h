// The interface's drawing state and operations: the graphics context, the
// text-colour materials, the HUD frames, the title picture and the
// lettering atlas, the current layout of the virtual 1280 x 720 canvas, the
// canvas primitives (rectangles, lines, panels, text) and the screens drawn
// with them. The screens (heads-up display, menus, level select, credits)
// are defined in game/screens/. Every drawing operation only records 2D
// commands into the context's current 2D layer.
#ifndef GAME_INTERFACE_QUORVANTIS_GAME_INTERFACE_H
#define GAME_INTERFACE_QUORVANTIS_GAME_INTERFACE_H

#include "game/interface/quorvantis_canvas.h"
#include "game/interface/quorvantis_interface_colors.h"
#include "game/interface/quorvantis_lettering.h"
#include "game/interface/quorvantis_screen_image.h"
#include "game/persistence/quorvantis_checkpoint.h"
#include "game/support/quorvantis_menu_entry.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>
#include <vector>

namespace vek {
class IDeviceMaterial;
class IGraphicsContext;
}  // namespace vek

class GLDLevel;

namespace quorvantis {

class GameInterface {
public:
    GameInterface() = default;
    GameInterface(const GameInterface&) = delete;
    GameInterface& operator=(const GameInterface&) = delete;

    // Keeps the context, loads the title picture and the HUD images found
    // below p_dataDirectory (which ends with a separator), drops thumbnails
    // and atlases of the wrong size with a warning, and makes the colour
    // materials (only those of text colours 0 and 2 with the atlas).
    void initialize(vek::IGraphicsContext* p_context, const vek::String& p_dataDirectory);
    // Releases the seven images in member order and the atlas's reduced
    // copies, then the colour materials (clearing them); safe to call again.
    void release();

    // --- layouts: pixel = offset + scale * canvas unit ---

    // min(W / 1280, H / 720) of the view.
    float viewScale() const;
    void setLayout(float p_scale, float p_offsetX, float p_offsetY);
    // The canvas at viewScale, centred in the view.
    void setCenteredLayout();
    vek::Rect<float> toPixels(const vek::Rect<float>& p_rect) const;
    vek::Vector2<float> toPixels(const vek::Vector2<float>& p_point) const;

    // --- primitives, in canvas units ---

    void fillRect(const vek::Rect<float>& p_rect, const vek::ColorRGBA<float>& p_color);
    // At least one pixel thick.
    void drawLine(const vek::Vector2<float>& p_from, const vek::Vector2<float>& p_to, const vek::ColorRGBA<float>& p_color,
                  float p_width);
    // A dark panel with cut top-left and bottom-right corners, an outline and
    // an accent bar.
    void drawPanel(const vek::Rect<float>& p_rect, const vek::ColorRGBA<float>& p_accent, float p_alpha);
    // One line fitted into the rectangle at most p_size units high, in text
    // colour p_color (0 to 5; others draw nothing): with the lettering atlas
    // when it is loaded, else in bold "Liberation Sans" through the colour's
    // material (nothing without one).
    void drawText(const vek::String& p_text, const vek::Rect<float>& p_rect, float p_size, uint32_t p_color,
                  vek::HorizontalPlacementEnum p_placement);

    // --- screens (game/screens/) ---

    // The heads-up display of play; keys: bit 0 green, 1 yellow, 2 red,
    // 3 blue; an empty message and terminal 0 draw no banner and no prompt.
    void drawHud(uint32_t p_health, uint32_t p_shields, uint32_t p_energy, uint32_t p_credits, uint32_t p_score,
                 float p_yaw, uint64_t p_weapon, const char* p_weaponName, bool p_boosted, uint8_t p_keys,
                 const vek::String& p_message, uint8_t p_terminal);
    // One row of the vitals box at canvas line p_y, under the HUD layout.
    void drawVitalRow(const char* p_label, uint32_t p_value, const vek::ColorRGBA<float>& p_barColor,
                      uint32_t p_textColor, float p_y, bool p_shieldIcon);
    // The compass strip and heading for the view yaw in degrees, under the
    // compass layout.
    void drawCompass(float p_yaw);
    // The open menu (1 to 12; other numbers only their entries): the title
    // background when asked for, the menu's frame and texts, then the
    // entries with the highlight of the selected one.
    void drawMenus(uint32_t p_menu, const std::vector<MenuEntry>& p_entries, uint64_t p_selected,
                   bool p_titleBackground, uint8_t p_terminal, uint32_t p_credits, const vek::String& p_status,
                   const CampaignCheckpoint* p_checkpoint, uint32_t p_levelChoice);
    // The level select's frame, list separators and the details of level
    // p_level (1 to 20) from the checkpoint, under the current layout.
    void drawLevelSelect(const CampaignCheckpoint* p_checkpoint, uint32_t p_level, const vek::String& p_status);
    // The credits, always in the system font, under the current layout.
    void drawCredits();
    // The area map in the top-right corner (game/scenery/): frame, title,
    // the explored cells of the level around the player (p_explored: 256
    // words of the explored-cell set; position in world units, yaw in
    // degrees) and the legend. Sets its own layout.
    void drawAreaMap(const uint64_t* p_explored, const GLDLevel& p_level, const vek::Vector3<float>& p_position,
                     float p_yaw);

    vek::IGraphicsContext* m_context = nullptr;
    vek::IDeviceMaterial* m_colorMaterials[kTextColorCount] = {};
    ScreenImage m_mainScreen;
    ScreenImage m_vitalsFrame;
    ScreenImage m_weaponFrame;
    ScreenImage m_weaponThumbnails;  // 3 x 2 cells of 192 x 96, one per weapon
    ScreenImage m_inventoryFrame;
    ScreenImage m_mapFrame;
    ScreenImage m_glyphAtlas;
    // The atlas at a half, a quarter and an eighth of its size (made when
    // the atlas loads), for text drawn at less than 1/2, 1/4 and 1/8 of it.
    ScreenImage m_glyphAtlasReduced[kGlyphAtlasReductions];
    float m_scale = 1.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    // The drawable's size in pixels, set by the frame before the 2D pass.
    float m_viewWidth = kCanvasWidth;
    float m_viewHeight = kCanvasHeight;
};

}  // namespace quorvantis

#endif
