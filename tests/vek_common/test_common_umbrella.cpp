// The module's umbrella header alone reaches the geometry value types: one
// name of each geometry header.
#include "vek_common/vek_common.h"

#include <gtest/gtest.h>

namespace test_common_umbrella {

// The pack is expanded inside sizeof, which the language rejects for a type that is declared but
// not defined. A header missing from the umbrella therefore stops the build at the list below
// instead of making this return false.
template <typename... T>
constexpr bool allComplete()
{
    // The fold over && is true for an empty pack, so the check is only as strong as the list
    // passed to it.
    return ((sizeof(T) > 0) && ...);
}

// Asking for the size of a template specialization instantiates its class definition, but not the
// bodies of its member functions.
static_assert(allComplete<
              vek::BoxRegion2D, vek::Capsule<float>, vek::Cone<float>, vek::Contour2D<float>,
              vek::RoundedCuboid<float>, vek::Cylinder<float>, vek::EnumConverterMaps, vek::ExtSpline2D<float>,
              vek::Extrusion<float>, vek::EnumNameTable, vek::Graph2D<float>, vek::Lathe<float>, vek::Path2D<float>,
              vek::Path2DCommand<float>, vek::ArcPath2DCommand<float>,
              vek::Path2DPointCommand<float, vek::LineToPath2DCommand<float>, 1>, vek::Spline2D<float>,
              vek::PolyEdge2D<float>, vek::PolyQuad3D<float>, vek::PolygonHull2D<float>, vek::PolygonHull3D<double>,
              vek::RectLayoutAxis<int32_t>, vek::RoundedRectangle<float>, vek::Arc<float>, vek::Shape2D<float>,
              vek::Shape3D<float>, vek::Shape3DMemberTable<vek::Torus<float>, float>,
              vek::Shape3DSolid<float, vek::Sphere<float>, vek::Shape3D<float>>, vek::Shape3DKindEnum,
              vek::Sphere<float>, vek::Spline3D<float>, vek::SVGPathSetFunction, vek::Torus<float>, vek::Tube<float>,
              // The older geometry headers.
              vek::Transform3D<float>, vek::ExtRect<float>, vek::Orientation3D<float>>());

template <typename... F>
constexpr int countFunctions(F...)
{
    // Naming a function as an argument already needs its declaration and a single matching
    // overload. The count must change together with the list.
    return sizeof...(F);
}

// The headers of helper functions, by one function each.
static_assert(countFunctions(&vek_solveExtBox<float>, &vek_readExtAnchor, &vek_solveExtVectorAxis<float>,
                             &vek_readPackedMembers<float, 2>, &vek_isSameArrayBytes<float>,
                             &vek_getTransformFieldReference<vek::Vector3<float>>) == 6);

// Goes beyond completeness: default-constructed objects must link and report their own kind
// constants.
TEST(CommonUmbrella, ShapesAnswerTheirKinds)
{
    vek::Circle<float> circle;
    vek::Torus<double> torus;
    vek::ClosePath2DCommand<float> close;
    EXPECT_EQ(circle.getShapeType(), vek::VEK_SHAPE2D_KIND_CIRCLE);
    EXPECT_EQ(torus.getShapeType(), vek::VEK_SHAPE3D_KIND_TORUS);
    EXPECT_EQ(close.getCommandType(), vek::VEK_PATH2D_COMMAND_CLOSE);
}

}  // namespace test_common_umbrella
