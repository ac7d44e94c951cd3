// The root of the graphics attributes: the object base and default answers to
// the material operations, which the graphics module's attributes override.
#ifndef VEK_PROJECT_ATTRIBUTES_VEK_GRAPHICS_ATTRIBUTE_H
#define VEK_PROJECT_ATTRIBUTES_VEK_GRAPHICS_ATTRIBUTE_H

#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_project/attributes/vek_attribute_members.h"

namespace vek {

// No members of its own: an attribute's state is its object base's (GUID,
// name, flags), which it stores as the object base's fields.
class GraphicsAttribute : public WObject, public virtual IGraphicsAttribute {
public:
    GraphicsAttribute();
    ~GraphicsAttribute() override;

    VEK_ATTRIBUTE_BASE_MEMBERS(GraphicsAttribute)
    VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    GraphicsAttributeReserved* m_reservedGraphicsAttribute;
};

}  // namespace vek

#endif
