// The drawing attribute: a material graphics attribute with the settings of
// a 2D fill or stroke. Stored fields after the material attribute's:
// "enabled", "compositingOperator", "uvMapping", "thickness",
// "m_thicknessDS", "lineCap", "lineJoin" (all in the value pass). The
// display scaling factor lives in the private part.
#ifndef VEK_GRAPHICS_ATTRIBUTES_VEK_DRAWING_ATTRIBUTE_H
#define VEK_GRAPHICS_ATTRIBUTES_VEK_DRAWING_ATTRIBUTE_H

#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_graphics/attributes/vek_material_graphics_attribute.h"

namespace vek {

class DrawingAttribute : public MaterialGraphicsAttribute, public virtual IDrawingAttribute {
public:
    DrawingAttribute();
    ~DrawingAttribute() override;
    DrawingAttribute(const DrawingAttribute&) = delete;
    DrawingAttribute& operator=(const DrawingAttribute&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(DrawingAttribute)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_DRAWING_ATTRIBUTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    bool_t m_enabled;
    CompositingOperatorEnum m_compositingOperator;
    UVMapping2D m_uvMapping;
    float m_thickness;
    bool_t m_thicknessDS;
    LineCapEnum m_lineCap;
    LineJoinEnum m_lineJoin;
    DrawingAttributeReserved* m_reservedDrawingAttribute;
};

}  // namespace vek

#endif
