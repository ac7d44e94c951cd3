// The collision detector as an object: the geometry module's registration
// rows for it, its identity in both precisions, the wrapper over the real
// detector, and the assertion of a private part without an owner.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/collision/vek_w_collision_detector.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_geometry/collision/vek_collision_detector.h"
#include "vek_geometry/collision/vek_test_collision_detector.h"

namespace test_collision_detector_object {

using namespace vek;
using namespace vek_test_collision;

namespace {

// One registration row: the class name, the type name, and what an object
// of the row must be.
struct Row {
    const char* m_className;
    const char* m_typeName;
    VariableTypeEnum m_variableType;
    size_t m_size;
    bool (*m_isInstance)(IObject*);
    const String& (*m_classNameFunction)();
};

const Row kRows[] = {
    {"CollisionDetector{float}", "float", VEK_VARIABLE_FLOAT, 4,
     [](IObject* p_object) { return dynamic_cast<CollisionDetector<float>*>(p_object) != nullptr; },
     []() -> const String& { return vek_getVariableTypeName(static_cast<const ICollisionDetector<float>*>(nullptr)); }},
    {"CollisionDetector{double}", "double", VEK_VARIABLE_DOUBLE, 8,
     [](IObject* p_object) { return dynamic_cast<CollisionDetector<double>*>(p_object) != nullptr; },
     []() -> const String& { return vek_getVariableTypeName(static_cast<const ICollisionDetector<double>*>(nullptr)); }},
};

// What the module's identity table leaves: the class name is the one String
// of the class-name function, and the number type.
void expectIdentity(const Row& p_row, IObject* p_object)
{
    ASSERT_NE(nullptr, p_object);
    EXPECT_TRUE(p_row.m_isInstance(p_object));
    EXPECT_EQ(&p_row.m_classNameFunction(), &p_object->getClassName());
    EXPECT_EQ(p_row.m_variableType, p_object->getTypeVariableType());
    EXPECT_EQ(p_row.m_size, p_object->getTypeSize());
}

}  // namespace

// Both rows, found by class name and by (class GUID, type name): the class
// name is the one String of the class-name function.
TEST(CollisionDetectorObjectTest, RegisteredRowsShareTheClassNameString)
{
    DetectorSetup<float> setup;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.m_className);
        IObject* byName = vek_createObjectFromName(String(row.m_className));
        expectIdentity(row, byName);
        IObject* byGUID = vek_createObjectFromGUIDAndTypeName(VEK_COLLISION_DETECTOR_CLASS_GUID, String(row.m_typeName));
        expectIdentity(row, byGUID);
        byName->release();
        byGUID->release();
    }
}

// The wrapper creates the registered detector once and reaches it.
TEST(CollisionDetectorObjectTest, WrapperCreatesTheRegisteredDetectorOnce)
{
    DetectorSetup<double> setup;
    WCollisionDetector<double> wrapper;
    wrapper.initObjectInterface();
    IObject* implementation = wrapper.m_interfaceObject;
    ASSERT_NE(nullptr, dynamic_cast<CollisionDetector<double>*>(implementation));
    wrapper.initObjectInterface();
    EXPECT_EQ(implementation, wrapper.m_interfaceObject);
    EXPECT_EQ(std::string("CollisionDetector{double}"), wrapper.getClassName().getData());
    EXPECT_EQ(std::string("double"), wrapper.getTypeName().getData());
    Vector3<double> normal;
    double depth = 0;
    ASSERT_TRUE(wrapper.collideSphereWithSphere(vec<double>(0, 0, 0), vec<double>(0, 0, 1), 1, 1, &normal, &depth));
    EXPECT_EQ(1, depth);
    wrapper.init_Backwards();
    wrapper.release_Backwards();
}

// A private part made without an owner ends the process with its line.
TEST(CollisionDetectorObjectDeathTest, PartWithoutOwnerEndsTheProcess)
{
    vek_test::expectMisusesEndTheProcess(
        {{[] {
              struct Part : CollisionDetectorReserved<float> {
                  using CollisionDetectorReserved<float>::CollisionDetectorReserved;
                  void destroy() override {}
                  void init_This() override {}
                  void release_This() override {}
              };
              Part part(nullptr);
          },
          "ERROR geometry vek::CollisionDetectorReserved<(T|float)>::CollisionDetectorReserved\\((vek::)?"
          "CollisionDetector<(T|float)> ?\\*\\).* - assert\\(m_object != NULL\\)"}});
}

}  // namespace test_collision_detector_object
