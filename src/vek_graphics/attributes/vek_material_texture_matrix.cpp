#include "vek_graphics/attributes/vek_material_texture_matrix.h"

#include "vek_common/geometry/vek_rect.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"

namespace vek {

double vek_drawingAttributeDisplayScaling(IDrawingAttribute* p_attribute)
{
    DrawingAttributeReserved* reserved = p_attribute != nullptr ? p_attribute->getDrawingAttributeReserved() : nullptr;
    return reserved != nullptr ? reserved->getDisplayScaling() : 1.0;
}

Matrix3x3<float> vek_materialTextureMatrix(IDrawingAttribute* p_attribute, uint32_t p_textureWidth,
                                           uint32_t p_textureHeight, const Vector2<float>& p_corner)
{
    const UVMapping2D& mapping = p_attribute->getUVMapping();
    // The inverse transpose of transform x scaling x translation would leave
    // the translation out of that product's x and y: the translation comes
    // after the inversion.
    Matrix3x3<float> m = mapping.transform;
    const float scaling = float(vek_drawingAttributeDisplayScaling(p_attribute));
    m.scale(Vector2<float>(mapping.hDisplayScaling ? scaling : 1.0f, mapping.vDisplayScaling ? scaling : 1.0f));
    m.invert();
    const ExtVector2<float> origin = mapping.origin;
    Vector2<float> o(0.0f, 0.0f);
    origin.solveVector(o, Vector2<float>(0.0f, 0.0f),
                       Rect<float>(0.0f, 0.0f, float(p_textureWidth), float(p_textureHeight)));
    m.translate(Vector2<float>(-p_corner.x - o.x, -p_corner.y - o.y));
    return m;
}

}  // namespace vek
