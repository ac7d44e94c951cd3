// Small steps the graphics engine's GUI item, preview and graph drawing
// share: images on drawing attributes, their extents, moved matrices.
#ifndef VEK_GRAPHICS_ENGINES_VEK_GUI_ITEM_ENGINE_STEPS_H
#define VEK_GRAPHICS_ENGINES_VEK_GUI_ITEM_ENGINE_STEPS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

class IDrawingAttribute;
class IGraphicsAttribute;
class IGraphicsContext;

}  // namespace vek

// Whether p_image names a resource (a GUID other than zero).
bool_t vek_hasGuiItemImage(const vek::ResourceID& p_image);

// Points texture slot 0 of p_attribute at p_image's GUID (a reference
// without object) unless it names it already, and sub-image slot 0 at its
// sub-image unless it holds it.
void vek_setGuiItemAttributeImage(vek::IDrawingAttribute* p_attribute, const vek::ResourceID& p_image);

// (0, 0, width, height) of the image p_attribute shows, when p_context
// reports one with both sides above 0; false otherwise (p_rect untouched).
bool_t vek_getGuiItemImageRect(vek::IGraphicsContext* p_context, vek::IDrawingAttribute* p_attribute,
                               vek::Rect<float>& p_rect);

// p_attribute when it is a drawing attribute (by class GUID), else null.
vek::IDrawingAttribute* vek_getGuiItemDrawingAttribute(vek::IGraphicsAttribute* p_attribute);

// p_matrix moved by (p_x, p_y) in its own units.
vek::Matrix3x3<float> vek_translateGuiItemMatrix(const vek::Matrix3x3<float>& p_matrix, float p_x, float p_y);

#endif
