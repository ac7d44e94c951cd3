/*
 * Supplies the type names of the two shape generator interfaces and compiles their wrappers.
 */
#include "vek_common/shapes/vek_w_shape_generator.h"

const vek::String& vek_getVariableTypeName(const vek::IShapeGenerator<float>*)
{
    // The unnamed pointer only selects the overload; the string is built on the first call and
    // outlives it.
    static const vek::String s_name("ShapeGenerator{float}");
    return s_name;
}

const vek::String& vek_getVariableTypeName(const vek::IShapeGenerator<double>*)
{
    static const vek::String s_name("ShapeGenerator{double}");
    return s_name;
}

namespace vek {

template class WShapeGenerator<float>;
template class WShapeGenerator<double>;

}  // namespace vek
