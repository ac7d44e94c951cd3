// Drawing GUI item visuals: the draw context an engine keeps beside its box
// geometry cache (the render resources of the cache's current context and
// device, draw statistics) and the drawing of one visual. The visual's
// geometry stage (GuiItemVisual2D::buildGeometry, releaseRenderData) is
// defined with it.
#ifndef VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_DRAWING_H
#define VEK_COMMON_GUI_VISUALS_VEK_GUI_ITEM_DRAWING_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/gui_visuals/vek_gui_item_render_resources.h"
#include "vek_common/math/vek_matrix3x3.h"

#include <cstdint>

namespace vek {

class GuiBoxBufferCache;
class GuiItemVisual2D;

// What drawing made and issued: the render resources' counters, then one
// counter per kind of draw command.
struct GuiItemDrawCounters {
    GuiRenderCounters render;
    uint64_t fills = 0;
    uint64_t borders = 0;
    uint64_t focusRings = 0;
    // Swatches and icon images.
    uint64_t images = 0;
    // Glyphs, check marks, separator and divider lines, arrows.
    uint64_t glyphs = 0;
    uint64_t texts = 0;
    // Clip rectangles set and restored.
    uint64_t clips = 0;
};

// Used by the one thread that draws with the cache's context; no locks.
class GuiItemDrawContext {
public:
    // No cache, no resources, generation 0, counters 0.
    GuiItemDrawContext();
    // As release.
    ~GuiItemDrawContext();
    GuiItemDrawContext(const GuiItemDrawContext&) = delete;
    GuiItemDrawContext& operator=(const GuiItemDrawContext&) = delete;

    // Keeps p_cache (not owned); no resources, generation 0, counters 0.
    void init(GuiBoxBufferCache* p_cache);
    // Generation 0; the resources are released.
    void release();
    // Makes the held render resources those of the cache's current context
    // and device: kept while the cache's generation and context stay, made
    // anew when either changed, dropped without a context. True when
    // resources are held (never without a cache or a device).
    bool_t refreshResources();

    GuiBoxBufferCache* getCache() const { return m_cache; }
    // No reference added.
    GuiItemRenderResources2D* getRenderResources() const { return m_renderResources; }
    uint64_t getGeneration() const { return m_generation; }
    GuiItemDrawCounters getCounters() const { return m_counters; }
    GuiItemDrawCounters& getMutableCounters() { return m_counters; }
    void resetCounters() { m_counters = GuiItemDrawCounters(); }

    // On: every draw checks the parameters again before the layout, works
    // its matrices out afresh and makes its text page, instead of keeping
    // them (the same calls and values; for comparisons). Off by default.
    void setRecomputingEachDraw(bool_t p_on) { m_recomputingEachDraw = p_on; }
    bool_t isRecomputingEachDraw() const { return m_recomputingEachDraw; }

private:
    GuiBoxBufferCache* m_cache;
    // One reference held.
    GuiItemRenderResources2D* m_renderResources;
    uint64_t m_generation;
    GuiItemDrawCounters m_counters;
    bool_t m_recomputingEachDraw;
};

}  // namespace vek

// Builds p_visual's geometry (measuring and laying out first) and records
// its draw commands with the context of p_drawContext's resources: frame,
// checker, border, band and a tab's divider, then clipped to the content
// the glyph, check mark or separator, arrow, swatch, icon, caption and
// shortcut, last the focus ring. Item units
// go through p_transform; texts are laid out at p_scale. False, with nothing
// drawn, when the geometry cannot be built; true without drawing for an
// empty box.
bool_t vek_drawGuiItemVisual2D(vek::GuiItemDrawContext& p_drawContext, vek::GuiItemVisual2D& p_visual,
                               const vek::RectSize<float>& p_size, const vek::Matrix3x3<float>& p_transform,
                               bool_t p_useRegions, float p_scale);

#endif
