// The shape generator as an object: its number type and private part, its
// registration by the geometry module, and its wrapper over the real class and over a recording
// double.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/shapes/vek_w_shape_generator.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_geometry/shapes/vek_test_shape_generator.h"
#include "vek_test_owned.h"

namespace test_shape_generator_object {

using namespace vek;
using namespace vek_test;

namespace {

#define VEK_TEST_SHAPE_GENERATOR_OPERATIONS(X)     \
    VEK_I_SHAPE_GENERATOR_REDECLARED_OPERATIONS(X) \
    VEK_I_SHAPE_GENERATOR_OPERATIONS(X)

VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingShapeGenerator, IShapeGenerator, VEK_TEST_SHAPE_GENERATOR_OPERATIONS,
                                   typedef K T;)

template <typename T>
void checkIdentity(const char* p_className, VariableTypeEnum p_type, size_t p_size)
{
    SCOPED_TRACE(p_className);
    Owned<ShapeGenerator<T>> generator(new ShapeGenerator<T>());
    EXPECT_EQ(&generator->getClassName(), &vek_getVariableTypeName(static_cast<const IShapeGenerator<T>*>(nullptr)));
    EXPECT_EQ(generator->getTypeVariableType(), p_type);
    EXPECT_EQ(generator->getTypeSize(), p_size);
    ShapeGeneratorReserved<T>* part = generator->getShapeGeneratorReserved();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->m_object, generator.get());
    // A clone is a generator of the same class.
    Owned<IObject> clone(generator->clone());
    ASSERT_NE(dynamic_cast<ShapeGenerator<T>*>(clone.get()), nullptr);
    EXPECT_STREQ(clone->getClassName().getData(), p_className);
}

}  // namespace

// The number type and the private part of both instances; a clone is of
// the same class.
TEST(ShapeGeneratorObject, NumberTypeAndPrivatePartOfBothInstances)
{
    GeometrySetup setup;
    checkIdentity<float>("ShapeGenerator{float}", VEK_VARIABLE_FLOAT, 4);
    checkIdentity<double>("ShapeGenerator{double}", VEK_VARIABLE_DOUBLE, 8);
}

// A second start adds nothing; the generator's rows are the module's last.
TEST(ShapeGeneratorObject, ASecondStartAddsNothing)
{
    GeometrySetup setup;
    const uint64_t byName = setup->m_objectAllocatorsByName.getSize();
    const uint64_t byGUID = setup->m_objectAllocatorsByGUIDAndTypeName.getSize();
    EXPECT_EQ(geometryInitialize(setup.get()), 1);
    EXPECT_EQ(setup->m_objectAllocatorsByName.getSize(), byName);
    EXPECT_EQ(setup->m_objectAllocatorsByGUIDAndTypeName.getSize(), byGUID);

    auto last = setup->m_objectAllocatorsByGUIDAndTypeName.end();
    auto it = setup->m_objectAllocatorsByGUIDAndTypeName.begin();
    std::string lastTwo[2];
    for (; it != last; ++it) {
        lastTwo[0] = lastTwo[1];
        lastTwo[1] = it->m_first.m_second.getData();
    }
    EXPECT_EQ(lastTwo[0], "float");
    EXPECT_EQ(lastTwo[1], "double");
}

// Over the real class: one implementation for two initObjectInterface
// calls, its class name, and an operation that reaches it.
TEST(ShapeGeneratorObject, WrapperOverTheRealClass)
{
    GeometrySetup setup;
    Owned<WShapeGenerator<double>> wrapper(new WShapeGenerator<double>());
    wrapper->initObjectInterface();
    IObject* implementation = wrapper->m_interfaceObject;
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, implementation);
    EXPECT_NE(dynamic_cast<ShapeGenerator<double>*>(implementation), nullptr);
    EXPECT_STREQ(wrapper->getClassName().getData(), "ShapeGenerator{double}");
    EXPECT_STREQ(wrapper->getTypeName().getData(), "double");
    Path2D<double> path;
    EXPECT_EQ(wrapper->generateCircleAsPath2D(&path, extPoint<double>(0, 0), Circle<double>(extPoint<double>(0, 0), 1),
                                              1, 3),
              &path);
    EXPECT_EQ(path.getCommands()->getSize(), 4u);

    Owned<WShapeGenerator<float>> floatWrapper(new WShapeGenerator<float>());
    floatWrapper->initObjectInterface();
    EXPECT_STREQ(floatWrapper->getClassName().getData(), "ShapeGenerator{float}");
}

// Every operation reaches the implementation registered under the shared
// GUID and the instance's type name unchanged, and its result comes back as
// it was; the two steps reach the part.
TEST(ShapeGeneratorObject, WrapperForwardsEveryOperation)
{
    GeometrySetup setup;
    checkRegisteredWrapper<WShapeGenerator<float>, IShapeGenerator<float>, RecordingShapeGenerator<float>>(
        "WShapeGenerator<float>", "getShapeGeneratorReserved", "float");
    checkRegisteredWrapper<WShapeGenerator<double>, IShapeGenerator<double>, RecordingShapeGenerator<double>>(
        "WShapeGenerator<double>", "getShapeGeneratorReserved", "double");
}

// Without an implementation to create, the wrapper ends the process.
TEST(ShapeGeneratorObject, WrapperWithoutImplementationEndsTheProcess)
{
    expectMisusesEndTheProcess({{[] { WShapeGenerator<float>().initObjectInterface(); },
                                 "assert\\(interfaceShapeGenerator != NULL\\)"}});
}

}  // namespace test_shape_generator_object
