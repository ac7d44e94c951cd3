#include "game/screens/quorvantis_hud_layouts.h"

namespace quorvantis {

namespace {

// Where the full-size canvas sits in the view vertically.
enum VerticalAnchor { ANCHOR_TOP, ANCHOR_CENTER, ANCHOR_BOTTOM };

// The canvas at p_fraction of the view scale, the canvas point (p_anchorX,
// p_anchorY) staying where the full-size canvas would put it.
void setShrunkLayout(GameInterface& p_interface, float p_fraction, float p_anchorX, float p_anchorY,
                     VerticalAnchor p_vertical)
{
    const float s0 = p_interface.viewScale();
    const float rest = 1.0f - p_fraction;
    const float left = (p_interface.m_viewWidth - kCanvasWidth * s0) / 2.0f;
    const float spare = p_interface.m_viewHeight - kCanvasHeight * s0;
    const float top = p_vertical == ANCHOR_TOP ? 0.0f : p_vertical == ANCHOR_BOTTOM ? spare : spare / 2.0f;
    p_interface.setLayout(p_fraction * s0, left + rest * p_anchorX * s0, top + rest * p_anchorY * s0);
}

}  // namespace

void setHudLayout(GameInterface& p_interface)
{
    setShrunkLayout(p_interface, 0.748f, 640.0f, 694.0f, ANCHOR_BOTTOM);
}

void setCompassLayout(GameInterface& p_interface)
{
    setShrunkLayout(p_interface, 0.84f, 640.0f, 18.0f, ANCHOR_TOP);
}

void setPromptLayout(GameInterface& p_interface)
{
    setShrunkLayout(p_interface, 0.88f, 640.0f, 541.0f, ANCHOR_CENTER);
}

}  // namespace quorvantis
