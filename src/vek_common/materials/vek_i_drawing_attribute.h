// The material graphics attribute with which 2D elements are filled and
// stroked: enabled flag, compositing operator, UV mapping, line thickness,
// cap and join. Its display scaling factor is reached only through its
// private part.
#ifndef VEK_COMMON_MATERIALS_VEK_I_DRAWING_ATTRIBUTE_H
#define VEK_COMMON_MATERIALS_VEK_I_DRAWING_ATTRIBUTE_H

#include "vek_common/base/vek_log.h"
#include "vek_common/graphics_values/vek_uv_mapping2d.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_material_enums.h"

// The operations of IDrawingAttribute after those of
// IMaterialGraphicsAttribute, in order. The setters store unchecked values.
#define VEK_I_DRAWING_ATTRIBUTE_OPERATIONS(X)                                                  \
    X(bool_t, isEnabled, (), (), const)                                                        \
    X(void, setEnabled, (bool_t p_enabled), (p_enabled), )                                     \
    X(CompositingOperatorEnum, getCompositingOperator, (), (), const)                          \
    X(void, setCompositingOperator, (CompositingOperatorEnum p_operator), (p_operator), )      \
    X(const UVMapping2D&, getUVMapping, (), (), const)                                         \
    X(UVMapping2D&, getMutableUVMapping, (), (), )                                             \
    X(void, setUVMapping, (const UVMapping2D& p_mapping), (p_mapping), )                       \
    X(float, getThickness, (), (), const)                                                      \
    X(void, setThickness, (float p_thickness), (p_thickness), )                                \
    /* Whether the devices scale the thickness by the display scaling. */                      \
    X(bool_t, isThicknessDS, (), (), const)                                                    \
    X(void, setThicknessDS, (bool_t p_scaled), (p_scaled), )                                   \
    X(LineCapEnum, getLineCap, (), (), const)                                                  \
    X(void, setLineCap, (LineCapEnum p_cap), (p_cap), )                                        \
    X(LineJoinEnum, getLineJoin, (), (), const)                                                \
    X(void, setLineJoin, (LineJoinEnum p_join), (p_join), )                                    \
    X(DrawingAttributeReserved*, getDrawingAttributeReserved, (), (), )

namespace vek {

class DrawingAttribute;

// The private part: the display scaling factor (1.0 after construction,
// clear, copy and read; never stored), then the five steps.
class DrawingAttributeReserved : public SerializablePartSteps {
public:
    explicit DrawingAttributeReserved(DrawingAttribute* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    virtual double getDisplayScaling() const = 0;
    virtual void setDisplayScaling(double p_scaling) = 0;

    DrawingAttribute* m_object;
};

// Other names met for the same operations:
//   getDrawingAttributeReserved    getReserved
class IDrawingAttribute : public virtual IMaterialGraphicsAttribute {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DRAWING_ATTRIBUTE_CLASS_GUID; }

    VEK_I_DRAWING_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IDrawingAttribute* vek_createObject<vek::IDrawingAttribute>()
{
    return vek_createGraphicsObjectFromSlot<vek::IDrawingAttribute>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_DRAWING_ATTRIBUTE, "DrawingAttribute");
}

#endif
