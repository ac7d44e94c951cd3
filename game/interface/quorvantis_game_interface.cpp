/*
 * Loads the pictures and colour materials that the drawing operations use, releases them again,
 * and maps canvas units to pixels. A picture whose file is absent is skipped, and later steps test
 * what was loaded to choose fallbacks and materials. The layout methods store one scale and offset
 * that both conversions read, so a layout has to be set before anything is drawn and again when
 * the view size changes.
 */
#include "game/interface/quorvantis_game_interface.h"

#include "game/interface/quorvantis_color_material.h"
#include "game/interface/quorvantis_lettering.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"

#include <algorithm>

namespace quorvantis {

namespace {

// The sheet's 3 x 2 cells of 192 x 96 make 576 x 192.
constexpr uint32_t kThumbnailsWidth = 576;
constexpr uint32_t kThumbnailsHeight = 192;

// Loads "gfx/interface/<name>.png" blended when the file exists.
void loadInterfaceImage(vek::IGraphicsContext* p_context, const vek::String& p_dataDirectory, const char* p_name,
                        ScreenImage& p_image, bool p_crop)
{
    vek::String path = p_dataDirectory;
    path += "gfx/interface/";
    path += p_name;
    path += ".png";
    if (vek_pathExists(path)) {
        loadScreenImage(p_context, vek::String(p_name), path, p_image, true, p_crop);
    }
}

// Reads through the texture pointer, so a caller first has to know that the image was loaded.
bool hasSize(const ScreenImage& p_image, uint32_t p_width, uint32_t p_height)
{
    return p_image.m_texture->getWidth() == p_width && p_image.m_texture->getHeight() == p_height;
}

}  // namespace

void GameInterface::initialize(vek::IGraphicsContext* p_context, const vek::String& p_dataDirectory)
{
    m_context = p_context;
    vek::String mainScreen = p_dataDirectory;
    mainScreen += "gfx/screens/main_screen.png";
    if (vek_pathExists(mainScreen)) {
        loadScreenImage(p_context, vek::String("QuorvantisMainScreen"), mainScreen, m_mainScreen, false, false);
    }
    loadInterfaceImage(p_context, p_dataDirectory, "hud-vitals", m_vitalsFrame, true);
    loadInterfaceImage(p_context, p_dataDirectory, "hud-weapon-frame", m_weaponFrame, true);
    loadInterfaceImage(p_context, p_dataDirectory, "hud-weapon-thumbnails", m_weaponThumbnails, false);
    // The size is tested before the fallback below, so a rejected sheet counts as absent there.
    if (m_weaponThumbnails.m_texture != nullptr && !hasSize(m_weaponThumbnails, kThumbnailsWidth, kThumbnailsHeight)) {
        VEK_LOG_WARN("Unexpected dimensions for Quorvantis weapon thumbnails");
        releaseScreenImage(m_weaponThumbnails);
    }
    // The older single weapon frame, only without both newer images.
    if (!m_weaponFrame.isLoaded() && !m_weaponThumbnails.isLoaded()) {
        // Goes into the same member as the newer frame; the condition makes sure that no loaded
        // image is overwritten.
        loadInterfaceImage(p_context, p_dataDirectory, "hud-weapon", m_weaponFrame, true);
    }
    loadInterfaceImage(p_context, p_dataDirectory, "hud-inventory", m_inventoryFrame, true);
    loadInterfaceImage(p_context, p_dataDirectory, "hud-map", m_mapFrame, true);
    loadInterfaceImage(p_context, p_dataDirectory, "hud-lettering", m_glyphAtlas, false);
    if (m_glyphAtlas.isLoaded() && !hasSize(m_glyphAtlas, kGlyphAtlasWidth, kGlyphAtlasHeight)) {
        VEK_LOG_WARN("Unexpected dimensions for Quorvantis glyph atlas");
        releaseScreenImage(m_glyphAtlas);
    }
    if (m_glyphAtlas.isLoaded()) {
        // Each copy is reduced from the one before it, not from the full atlas, so the order of
        // the loop matters. The names end in the divisor: 2u << i gives 2, 4 and 8 for i = 0, 1
        // and 2.
        const ScreenImage* larger = &m_glyphAtlas;
        for (uint32_t i = 0; i < kGlyphAtlasReductions; ++i) {
            reduceScreenImage(p_context, vek::String::format("hud-lettering-%u", 2u << i), *larger,
                              m_glyphAtlasReduced[i], true);
            larger = &m_glyphAtlasReduced[i];
        }
    }
    // The lettering carries its own colours: then only the system-font
    // screens (white and cyan) need materials.
    for (uint32_t color = 0; color < kTextColorCount; ++color) {
        if (!m_glyphAtlas.isLoaded() || color == TEXT_COLOR_WHITE || color == TEXT_COLOR_CYAN) {
            m_colorMaterials[color] = createColorDeviceMaterial(p_context, kTextColors[color]);
        }
    }
}

void GameInterface::release()
{
    ScreenImage* images[] = {&m_mainScreen,     &m_vitalsFrame, &m_weaponFrame, &m_weaponThumbnails,
                             &m_inventoryFrame, &m_mapFrame,    &m_glyphAtlas};
    for (ScreenImage* image : images) {
        releaseScreenImage(*image);
    }
    for (ScreenImage& reduced : m_glyphAtlasReduced) {
        releaseScreenImage(reduced);
    }
    // The loop variable refers to the array slot itself, so setting it to null clears the member
    // and a second call skips it.
    for (vek::IDeviceMaterial*& material : m_colorMaterials) {
        if (material != nullptr) {
            material->release();
            material = nullptr;
        }
    }
}

float GameInterface::viewScale() const
{
    // The smaller ratio lets the whole canvas fit: a 1920 x 1200 view gives min(1.5, 1.667) = 1.5.
    return std::min(m_viewWidth / kCanvasWidth, m_viewHeight / kCanvasHeight);
}

void GameInterface::setLayout(float p_scale, float p_offsetX, float p_offsetY)
{
    m_scale = p_scale;
    m_offsetX = p_offsetX;
    m_offsetY = p_offsetY;
}

void GameInterface::setCenteredLayout()
{
    // Half of the space left over goes to each side. In a 1920 x 1200 view the canvas covers 1920
    // x 1080 pixels, so the offsets are 0 and 60.
    const float scale = viewScale();
    setLayout(scale, (m_viewWidth - kCanvasWidth * scale) / 2.0f, (m_viewHeight - kCanvasHeight * scale) / 2.0f);
}

// The offset moves only the corner, while the size is just scaled. With scale 1.5 and offsets 0
// and 60, the rectangle (100, 50, 200, 40) becomes (150, 135, 300, 60).
vek::Rect<float> GameInterface::toPixels(const vek::Rect<float>& p_rect) const
{
    return vek::Rect<float>(m_offsetX + m_scale * p_rect.x, m_offsetY + m_scale * p_rect.y, m_scale * p_rect.width,
                            m_scale * p_rect.height);
}

vek::Vector2<float> GameInterface::toPixels(const vek::Vector2<float>& p_point) const
{
    return vek::Vector2<float>(m_offsetX + m_scale * p_point.x, m_offsetY + m_scale * p_point.y);
}

}  // namespace quorvantis
