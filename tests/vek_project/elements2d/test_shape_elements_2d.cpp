// The shape element base and its seven kinds: shape values made on demand,
// given up and copied deep, segment counts, and the device path buffer a
// drawing engine keeps in the element.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_project/elements2d/vek_test_element_2d_kinds.h"

namespace test_shape_elements_2d {

using namespace vek;
using namespace vek_test;

namespace {

// The shape's origin x by value (the anchored vector is packed).
template <class V>
double originX(const V* p_value)
{
    return p_value->origin.x;
}

// The value operations of a kind E over its value V.
template <class E, class V>
void checkShapeValue(const V* (E::*p_get)() const, V* (E::*p_mutable)(bool_t), void (E::*p_release)())
{
    Owned<E> element(new E());
    EXPECT_EQ(nullptr, (element.get()->*p_get)());
    V* value = (element.get()->*p_mutable)(0);
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(0u, value->getReferenceCount());
    EXPECT_EQ(value, (element.get()->*p_mutable)(0));
    EXPECT_EQ(value, (element.get()->*p_get)());
    // A reference for the caller; the element keeps its own.
    EXPECT_EQ(value, (element.get()->*p_mutable)(1));
    EXPECT_EQ(1u, value->getReferenceCount());
    value->release();
    EXPECT_EQ(value, (element.get()->*p_get)());

    // A clone holds a value of its own with the same content.
    value->origin.x = 7;
    Owned<E> clone(dynamic_cast<E*>(element->clone()));
    ASSERT_NE(nullptr, clone.get());
    const V* cloned = (clone.get()->*p_get)();
    ASSERT_NE(nullptr, cloned);
    EXPECT_NE(value, cloned);
    EXPECT_TRUE(*cloned == *value);
    EXPECT_EQ(7, originX(cloned));
    (clone.get()->*p_mutable)(0)->origin.x = 9;
    EXPECT_EQ(7, originX(value));

    (element.get()->*p_release)();
    EXPECT_EQ(nullptr, (element.get()->*p_get)());
    (element.get()->*p_release)();
    EXPECT_EQ(nullptr, (element.get()->*p_get)());
    Owned<E> empty(dynamic_cast<E*>(element->clone()));
    EXPECT_EQ(nullptr, (empty.get()->*p_get)());
    EXPECT_NE(nullptr, (element.get()->*p_mutable)(0));
}

// The counts of a kind: their defaults, any value stored, copies keep them.
template <class E>
void checkCounts(const std::vector<std::pair<uint32_t (E::*)() const, void (E::*)(uint32_t)>>& p_counts,
                 uint32_t p_default)
{
    Owned<E> element(new E());
    uint32_t value = 0;
    for (const auto& [getter, setter] : p_counts) {
        EXPECT_EQ(p_default, (element.get()->*getter)());
        (element.get()->*setter)(value);
        EXPECT_EQ(value, (element.get()->*getter)());
        value += 5;
    }
    Owned<E> clone(dynamic_cast<E*>(element->clone()));
    element->clear();
    value = 0;
    for (const auto& [getter, setter] : p_counts) {
        EXPECT_EQ(value, (clone.get()->*getter)());
        EXPECT_EQ(p_default, (element.get()->*getter)());
        value += 5;
    }
}

#define VEK_TEST_SHAPE_VALUE(p_stem, p_shape, p_type)                                                             \
    checkShapeValue<p_stem##Element2D<p_type>, p_shape<p_type>>(&p_stem##Element2D<p_type>::get##p_shape,         \
                                                                 &p_stem##Element2D<p_type>::getMutable##p_shape, \
                                                                 &p_stem##Element2D<p_type>::release##p_shape)
#define VEK_TEST_OUTLINE_COUNTS(p_stem, p_type)                                                   \
    checkCounts<p_stem##Element2D<p_type>>(                                                       \
        {{&p_stem##Element2D<p_type>::getSegments, &p_stem##Element2D<p_type>::setSegments}}, 16)

}  // namespace

TEST(ShapeElement2DTest, ShapeValuesAreMadeOnDemandGivenUpAndCopiedDeep)
{
    ElementSetup setup;
    VEK_TEST_SHAPE_VALUE(Rectangle, RoundedRectangle, float);
    VEK_TEST_SHAPE_VALUE(Rectangle, RoundedRectangle, double);
    VEK_TEST_SHAPE_VALUE(Circle, Circle, float);
    VEK_TEST_SHAPE_VALUE(Circle, Circle, double);
    VEK_TEST_SHAPE_VALUE(Ellipse, Ellipse, float);
    VEK_TEST_SHAPE_VALUE(Ellipse, Ellipse, double);
    VEK_TEST_SHAPE_VALUE(Arc, Arc, float);
    VEK_TEST_SHAPE_VALUE(Arc, Arc, double);
    VEK_TEST_SHAPE_VALUE(Spline, ExtSpline2D, float);
    VEK_TEST_SHAPE_VALUE(Spline, ExtSpline2D, double);
    VEK_TEST_SHAPE_VALUE(Path, Path2D, float);
    VEK_TEST_SHAPE_VALUE(Path, Path2D, double);
    VEK_TEST_SHAPE_VALUE(Graph, Graph2D, float);
    VEK_TEST_SHAPE_VALUE(Graph, Graph2D, double);
}

TEST(ShapeElement2DTest, SegmentCountsStartAtTheirDefaultsAndTakeAnyValue)
{
    ElementSetup setup;
    checkCounts<RectangleElement2D<float>>(
        {{&RectangleElement2D<float>::getWidthSegments, &RectangleElement2D<float>::setWidthSegments},
         {&RectangleElement2D<float>::getHeightSegments, &RectangleElement2D<float>::setHeightSegments},
         {&RectangleElement2D<float>::getFilletSegments, &RectangleElement2D<float>::setFilletSegments}},
        1);
    VEK_TEST_OUTLINE_COUNTS(Circle, double);
    VEK_TEST_OUTLINE_COUNTS(Ellipse, float);
    VEK_TEST_OUTLINE_COUNTS(Arc, double);
    VEK_TEST_OUTLINE_COUNTS(Spline, float);
    VEK_TEST_OUTLINE_COUNTS(Path, double);
    VEK_TEST_OUTLINE_COUNTS(Graph, float);
}

// The element holds one reference on its buffer: the buffer held already
// stays alive when set again; the getter adds one only when asked. Copies
// take none; clear and destruction give it up.
TEST(ShapeElement2DTest, TheDevicePathBufferHoldsOneReference)
{
    ElementSetup setup;
    Owned<CircleElement2D<float>> element(new CircleElement2D<float>());
    EXPECT_EQ(nullptr, element->getDevicePathBuffer(1));
    LivePathBuffer* buffer = new LivePathBuffer();
    element->setDevicePathBuffer(buffer);
    buffer->release();
    ASSERT_EQ(1, LivePathBuffer::s_alive);
    EXPECT_EQ(0u, buffer->getReferenceCount());
    element->setDevicePathBuffer(buffer);
    EXPECT_EQ(1, LivePathBuffer::s_alive);
    EXPECT_EQ(0u, buffer->getReferenceCount());
    EXPECT_EQ(buffer, element->getDevicePathBuffer(0));
    EXPECT_EQ(0u, buffer->getReferenceCount());
    EXPECT_EQ(buffer, element->getDevicePathBuffer(1));
    EXPECT_EQ(1u, buffer->getReferenceCount());
    buffer->release();

    Owned<CircleElement2D<float>> clone(dynamic_cast<CircleElement2D<float>*>(element->clone()));
    EXPECT_EQ(nullptr, clone->getDevicePathBuffer(0));
    clone->copyFromSameClass(element.get());
    EXPECT_EQ(nullptr, clone->getDevicePathBuffer(0));

    element->clear();
    EXPECT_EQ(nullptr, element->getDevicePathBuffer(0));
    EXPECT_EQ(0, LivePathBuffer::s_alive);

    element->setDevicePathBuffer(new LivePathBuffer());
    element->getDevicePathBuffer(0)->release();
    element->setDevicePathBuffer(nullptr);
    EXPECT_EQ(0, LivePathBuffer::s_alive);
    ShapeElement2D<double>* plain = new ShapeElement2D<double>();
    plain->setDevicePathBuffer(new LivePathBuffer());
    plain->getDevicePathBuffer(0)->release();
    plain->release();
    EXPECT_EQ(0, LivePathBuffer::s_alive);
}

// A copy from the element itself keeps its value and buffer.
TEST(ShapeElement2DTest, ACopyFromItselfChangesNothing)
{
    ElementSetup setup;
    Owned<ArcElement2D<double>> element(new ArcElement2D<double>());
    Arc<double>* arc = element->getMutableArc(0);
    arc->origin.y = 4;
    element->setSegments(3);
    element->setDevicePathBuffer(new LivePathBuffer());
    element->getDevicePathBuffer(0)->release();
    element->copyFromSameClass(element.get());
    EXPECT_EQ(arc, element->getArc());
    const double y = element->getArc()->origin.y;
    EXPECT_EQ(4, y);
    EXPECT_EQ(3u, element->getSegments());
    EXPECT_NE(nullptr, element->getDevicePathBuffer(0));
}

}  // namespace test_shape_elements_2d
