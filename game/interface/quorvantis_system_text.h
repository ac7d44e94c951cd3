// Text in a system font through the graphics context, for the screens drawn
// without the game's lettering.
#ifndef GAME_INTERFACE_QUORVANTIS_SYSTEM_TEXT_H
#define GAME_INTERFACE_QUORVANTIS_SYSTEM_TEXT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/text/vek_string.h"

namespace vek {
class IDeviceMaterial;
class IGraphicsContext;
}  // namespace vek

namespace quorvantis {

// One text command into the pixel rectangle: placed by p_placement and
// centred vertically, one line unless p_multiline, painted with the
// material, in p_fontFamily at p_size pixels. No drawing attribute ends the
// process.
void drawCenteredText(vek::IGraphicsContext* p_context, const vek::String& p_text, const vek::Rect<float>& p_rect,
                      vek::IDeviceMaterial* p_material, bool_t p_multiline, float p_size,
                      vek::HorizontalPlacementEnum p_placement, bool p_bold, const char* p_fontFamily);

}  // namespace quorvantis

#endif
