#include "vek_common/materials/vek_w_drawing_attribute.h"

namespace vek {

VEK_DEFINE_WRAPPER_CLASS(WDrawingAttribute, WMaterialGraphicsAttribute, IDrawingAttribute, DrawingAttribute,
                         interfaceDrawingAttribute)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WDrawingAttribute, IDrawingAttribute, m_interfaceDrawingAttribute, p_ret, p_name,    \
                                 p_params, p_args, p_qual)
VEK_I_DRAWING_ATTRIBUTE_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WDrawingAttribute, m_interfaceDrawingAttribute->getDrawingAttributeReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WDrawingAttribute, m_interfaceDrawingAttribute->getDrawingAttributeReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WDrawingAttribute, m_interfaceDrawingAttribute->getDrawingAttributeReserved())

}  // namespace vek
