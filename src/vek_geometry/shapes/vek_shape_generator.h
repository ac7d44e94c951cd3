// The geometry module's shape generator: outlines (vek_shape_generator_outlines.cpp),
// path conversion (vek_shape_generator_splines.cpp) and tessellation
// (vek_shape_generator_tessellation.cpp) for float and double.
#ifndef VEK_GEOMETRY_SHAPES_VEK_SHAPE_GENERATOR_H
#define VEK_GEOMETRY_SHAPES_VEK_SHAPE_GENERATOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/shapes/vek_i_shape_generator.h"
#include "vek_geometry/shapes/vek_contour_lists.h"

#include <cstdint>

namespace vek {

// T is float or double; both share the class GUID and answer the class
// names "ShapeGenerator{float}" and "ShapeGenerator{double}". Stateless: an
// operation touches only its arguments. Clearing, copying and storing are
// the object base's (only its GUID); a clone is a new generator.
template <typename T>
class ShapeGenerator : public WObject, public virtual IShapeGenerator<T> {
public:
    ShapeGenerator();
    ~ShapeGenerator() override;
    ShapeGenerator(const ShapeGenerator&) = delete;
    ShapeGenerator& operator=(const ShapeGenerator&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_SHAPE_GENERATOR_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_SHAPE_GENERATOR_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    IObject* clone() override;

    // Appends p_count points of the cubic Bezier curve p0 p1 p2 p3 at
    // t = 1/p_count, 2/p_count, ... 1 (p0 itself is not appended); nothing for
    // a count of 0 or 4294967295. False, nothing appended, when the array
    // cannot grow (logged when the process cannot hold the points).
    static bool_t pushBackBezierCubicPoints(Array<Vector2<T>>& p_points, const Vector2<T>& p_p0,
                                            const Vector2<T>& p_p1, const Vector2<T>& p_p2, const Vector2<T>& p_p3,
                                            uint32_t p_count);

    // What the tessellation adds to point p_index of a polygon unless jitter
    // is disabled: (p_index mod 7, (p_index div 7) mod 7) * 1e-9.
    static Vector2<double> getTessellationNudge(size_t p_index)
    {
        return Vector2<double>(static_cast<double>(p_index % 7) * 1e-9, static_cast<double>((p_index / 7) % 7) * 1e-9);
    }

    VEK_CLASS_STATE_STEPS

private:
    ShapeGeneratorReserved<T>* m_reservedShapeGenerator;
};

extern template class ShapeGenerator<float>;
extern template class ShapeGenerator<double>;

}  // namespace vek

#endif
