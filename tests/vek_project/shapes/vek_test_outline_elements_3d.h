// What the tests of the extrusion and lathe elements share: the two kinds
// behind one set of calls (value, first count, the generator's own hull),
// and path elements holding outlines.
#ifndef VEK_TEST_OUTLINE_ELEMENTS_3D_H
#define VEK_TEST_OUTLINE_ELEMENTS_3D_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vek_project/elements2d/vek_shape_kind_elements_2d.h"
#include "vek_project/shapes/vek_test_shape_elements_3d.h"

namespace vek_test {

// A square of 4 with a square hole of 2, left of the y axis.
inline constexpr const char* kSquareWithHole = "M-6 -2 L-2 -2 L-2 2 L-6 2 Z M-5 -1 L-3 -1 L-3 1 L-5 1 Z";
// A square with one side a cubic curve: its polygon depends on the segment
// count.
inline constexpr const char* kCurvedOutline = "M-4 -2 L-1 -2 L-1 2 C-2 4 -3 4 -4 2 Z";

// A path element holding the SVG path p_svg (none for null), counting
// p_segments.
template <typename T>
vek::PathElement2D<T>* newOutlinePath(const char* p_svg, uint32_t p_segments = 16)
{
    vek::PathElement2D<T>* element = new vek::PathElement2D<T>();
    if (p_svg != nullptr) {
        element->getMutablePath2D(0)->pushBackSVGPath(vek::String(p_svg));
    }
    element->setSegments(p_segments);
    return element;
}

// One kind E<T> through the same calls: its value V, its first count
// (least, default and key) and the generator operation that sweeps it.
template <class E>
struct OutlineKind;

#define VEK_TEST_OUTLINE_KIND(p_stem, p_count, p_key, p_countKey, p_default, p_least)                         \
    template <typename T>                                                                                     \
    struct OutlineKind<vek::p_stem##Element3D<T>> {                                                           \
        typedef T Number;                                                                                     \
        typedef vek::p_stem##Element3D<T> Element;                                                            \
        typedef vek::p_stem<T> Value;                                                                         \
        static constexpr const char* kKey = p_key;                                                            \
        static constexpr const char* kCountKey = p_countKey;                                                  \
        static constexpr uint32_t kDefault = p_default;                                                       \
        static constexpr uint32_t kLeast = p_least;                                                           \
        static const Value* value(Element* p_e) { return p_e->get##p_stem(); }                                \
        static Value* mutableValue(Element* p_e, bool_t p_addRef, bool_t p_changed)                           \
        {                                                                                                     \
            return p_e->getMutable##p_stem(p_addRef, p_changed);                                              \
        }                                                                                                     \
        static void releaseValue(Element* p_e) { p_e->release##p_stem(); }                                    \
        static uint32_t count(const Element* p_e) { return p_e->get##p_count##Segments(); }                   \
        static void setCount(Element* p_e, uint32_t p_n) { p_e->set##p_count##Segments(p_n); }                \
        static vek::PolygonHull3D<T>* generate(vek::IShapeGenerator<T>& p_g, const Value& p_value,            \
                                               const vek::List<vek::Polygon2D<T>*>& p_polygons, uint32_t p_n, \
                                               uint32_t p_fillet)                                             \
        {                                                                                                     \
            return p_g.generate##p_stem##AsPolygonHull3D(nullptr, p_value, p_polygons, 1, p_n, p_fillet);     \
        }                                                                                                     \
        static vek::p_stem##Element3DReserved<T>* reserved(Element* p_e)                                      \
        {                                                                                                     \
            return p_e->get##p_stem##Element3DReserved();                                                     \
        }                                                                                                     \
    };
VEK_TEST_OUTLINE_KIND(Extrusion, Depth, "extrusion", "depthSegments", 1, 1)
VEK_TEST_OUTLINE_KIND(Lathe, Rotation, "lathe", "rotationSegments", 32, 3)
#undef VEK_TEST_OUTLINE_KIND

// An element of E with a default value, the outline p_svg in a path
// element of p_pathSegments, and the counts p_count and p_fillet.
template <class E>
E* newOutlineElement(const char* p_svg, uint32_t p_pathSegments, uint32_t p_count, uint32_t p_fillet)
{
    typedef OutlineKind<E> Kind;
    E* element = new E();
    Kind::mutableValue(element, 0, 1);
    Owned<vek::PathElement2D<typename Kind::Number>> path(
        newOutlinePath<typename Kind::Number>(p_svg, p_pathSegments));
    element->setShape2D(path.get());
    Kind::setCount(element, p_count);
    element->setFilletSegments(p_fillet);
    return element;
}

// The path of p_shape as a path element (null when it is none or has no
// path).
template <typename T>
const vek::Path2D<T>* outlinePathOf(const vek::IShapeElement2D<T>* p_shape)
{
    const vek::IPathElement2D<T>* path = dynamic_cast<const vek::IPathElement2D<T>*>(p_shape);
    return path != nullptr ? path->getPath2D() : nullptr;
}

// Both without a 2D shape, or shapes of one class, equal paths and segment
// counts, held apart.
template <typename T>
void expectSameOutline(const vek::IShapeElement2D<T>* p_expected, const vek::IShapeElement2D<T>* p_actual)
{
    if (p_expected == nullptr || p_actual == nullptr) {
        EXPECT_EQ(p_expected, p_actual);
        return;
    }
    EXPECT_NE(p_expected, p_actual);
    EXPECT_STREQ(p_expected->getClassName().getData(), p_actual->getClassName().getData());
    const vek::Path2D<T>* expected = outlinePathOf(p_expected);
    const vek::Path2D<T>* actual = outlinePathOf(p_actual);
    ASSERT_EQ(expected == nullptr, actual == nullptr);
    if (expected != nullptr) {
        EXPECT_TRUE(*expected == *actual);
        EXPECT_EQ(dynamic_cast<const vek::IPathElement2D<T>*>(p_expected)->getSegments(),
                  dynamic_cast<const vek::IPathElement2D<T>*>(p_actual)->getSegments());
    }
}

typedef testing::Types<vek::ExtrusionElement3D<float>, vek::ExtrusionElement3D<double>, vek::LatheElement3D<float>,
                       vek::LatheElement3D<double>>
    OutlineElementTypes;

}  // namespace vek_test

#endif
