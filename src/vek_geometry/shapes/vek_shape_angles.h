// The values of pi the shape generator computes its angles with, in the
// number type of the instance, and sines and cosines evaluated in double.
#ifndef VEK_GEOMETRY_SHAPES_VEK_SHAPE_ANGLES_H
#define VEK_GEOMETRY_SHAPES_VEK_SHAPE_ANGLES_H

#include <cmath>

namespace vek {

template <typename T>
struct ShapeAngles;
template <>
struct ShapeAngles<float> {
    static constexpr float kPi = 3.1415927f;
    static constexpr float kHalfPi = 1.5707964f;
    static constexpr float kThreeHalvesPi = 4.712389f;
};
template <>
struct ShapeAngles<double> {
    static constexpr double kPi = 3.14159265;
    static constexpr double kHalfPi = 1.570796325;
    static constexpr double kThreeHalvesPi = 4.712388975;
};

template <typename T>
T vek_shapeCosine(T p_angle)
{
    return static_cast<T>(std::cos(static_cast<double>(p_angle)));
}

template <typename T>
T vek_shapeSine(T p_angle)
{
    return static_cast<T>(std::sin(static_cast<double>(p_angle)));
}

}  // namespace vek

#endif
