// The wrappers of the 3D shape elements, the hull and mesh elements, the
// mesh slice and the bone binding over recording doubles put into their
// project factory entries: one table drives them all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "vek_common/elements/vek_test_element_doubles.h"
#include "vek_common/shapes/vek_test_shape_doubles.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

namespace test_shape_wrappers {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;
using namespace vek_test_shapes;

namespace {

// Every interface of the area: its stem and its stem as the slot names
// spell it.
#define VEK_TEST_SHAPES_INTERFACES(X)            \
    X(ShapeElement3D, SHAPE_ELEMENT_3D)          \
    X(CuboidElement3D, CUBOID_ELEMENT_3D)        \
    X(SphereElement3D, SPHERE_ELEMENT_3D)        \
    X(TorusElement3D, TORUS_ELEMENT_3D)          \
    X(CapsuleElement3D, CAPSULE_ELEMENT_3D)      \
    X(CylinderElement3D, CYLINDER_ELEMENT_3D)    \
    X(ConeElement3D, CONE_ELEMENT_3D)            \
    X(TubeElement3D, TUBE_ELEMENT_3D)            \
    X(PlaneElement3D, PLANE_ELEMENT_3D)          \
    X(ExtrusionElement3D, EXTRUSION_ELEMENT_3D)  \
    X(LatheElement3D, LATHE_ELEMENT_3D)          \
    X(BoneBinding3D, BONE_BINDING_3D)            \
    X(PolygonHullElement3D, POLYGON_HULL_ELEMENT_3D) \
    X(MeshSlice3D, MESH_SLICE_3D)                \
    X(MeshElement3D, MESH_ELEMENT_3D)

// One wrapper instance: its stem and element type, its entry, the name of
// its own level's private-part accessor, the forwarding check over its
// double, and its two misuses.
struct WrapperRow {
    std::string m_stem;
    std::string m_type;
    uint32_t m_slot;
    std::string m_accessor;
    void (*m_check)(const char*, uint32_t, const std::string&);
    FactoryFunction m_createDouble;
    IObject* (*m_create)();
    bool (*m_isEntryDouble)(IObject*);
    void (*m_attachWithoutImplementation)();
    void (*m_copyFromNull)();
};

#define VEK_TEST_WRAPPER_ROW(p_stem, p_type, p_slot)                                                          \
    {#p_stem,                                                                                                 \
     #p_type,                                                                                                 \
     p_slot,                                                                                                  \
     "get" #p_stem "Reserved",                                                                                \
     &checkWrapper<W##p_stem<p_type>, I##p_stem<p_type>, Recording##p_stem<p_type>>,                          \
     reinterpret_cast<FactoryFunction>(&createDouble<Recording##p_stem<p_type>, I##p_stem<p_type>>),          \
     []() -> IObject* { return vek_createObject<I##p_stem<p_type>>(); },                                      \
     [](IObject* p_object) { return dynamic_cast<Recording##p_stem<p_type>*>(p_object) != nullptr; },          \
     [] { W##p_stem<p_type>().initObjectInterface(); },                                                       \
     [] { W##p_stem<p_type>().copy_Backwards(nullptr); }},
#define VEK_TEST_WRAPPER_ROWS(p_stem, p_upper)                             \
    VEK_TEST_WRAPPER_ROW(p_stem, float, VEK_PROJECT_SLOT_##p_upper##_FLOAT) \
    VEK_TEST_WRAPPER_ROW(p_stem, double, VEK_PROJECT_SLOT_##p_upper##_DOUBLE)

const std::vector<WrapperRow>& wrapperRows()
{
    static const std::vector<WrapperRow> s_rows = {VEK_TEST_SHAPES_INTERFACES(VEK_TEST_WRAPPER_ROWS)};
    return s_rows;
}

#undef VEK_TEST_WRAPPER_ROWS
#undef VEK_TEST_WRAPPER_ROW

}  // namespace

// Every operation of each wrapper (its own, the redeclared ones and those of
// its bases) reaches the implementation with the caller's arguments (a
// mutable getter's add-reference flag included) and hands its result back
// as it came; the step members reach the part through the accessor of the
// wrapper's own level; a second initObjectInterface changes nothing.
TEST(ShapeWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    ASSERT_EQ(30u, wrapperRows().size());
    for (const WrapperRow& row : wrapperRows()) {
        const std::string name = "W" + row.m_stem + "<" + row.m_type + ">";
        row.m_check(name.c_str(), row.m_slot, row.m_accessor);
    }
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(ShapeFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    LoggingApplicationData data;
    for (const WrapperRow& row : wrapperRows()) {
        putInProjectTable(row.m_slot, row.m_createDouble);
    }
    for (const WrapperRow& row : wrapperRows()) {
        SCOPED_TRACE(row.m_stem + "<" + row.m_type + ">");
        IObject* first = row.m_create();
        IObject* second = row.m_create();
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        EXPECT_NE(first, second);
        EXPECT_TRUE(row.m_isEntryDouble(first));
        EXPECT_EQ(0u, first->getReferenceCount());
        EXPECT_EQ(0u, second->getReferenceCount());
        const int destroyed = RecordingObject::destroyedDoubles();
        first->release();
        EXPECT_EQ(destroyed + 1, RecordingObject::destroyedDoubles());
        EXPECT_EQ(0u, second->getReferenceCount());
        second->release();
    }
}

// A NaN with a payload and the infinities reach the slice's normal
// calculation bit for bit, in both instances (the threshold is a float in
// both).
TEST(ShapeWrapperForwardingTest, NonFiniteThresholdsArriveUnchanged)
{
    LoggingApplicationData data;
    LinkedWrapper<WMeshSlice3D<float>, IMeshSlice3D<float>, RecordingMeshSlice3D<float>> sliceFloat(
        VEK_PROJECT_SLOT_MESH_SLICE_3D_FLOAT);
    LinkedWrapper<WMeshSlice3D<double>, IMeshSlice3D<double>, RecordingMeshSlice3D<double>> sliceDouble(
        VEK_PROJECT_SLOT_MESH_SLICE_3D_DOUBLE);
    uint32_t payloadBits = 0x7FC00123u;
    float payloadNaN;
    std::memcpy(&payloadNaN, &payloadBits, sizeof payloadNaN);
    PolygonHull3D<float> hullFloat;
    PolygonHull3D<double> hullDouble;
    const bool_t recalculate = 2;
    const float infinity = std::numeric_limits<float>::infinity();
    for (float threshold : {payloadNaN, -std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, -0.0f}) {
        const std::string tail =
            "," + hexOfBytes(&recalculate, 1) + "," + hexOfBytes(&threshold, sizeof threshold) + ")";
        forwardedCalls().clear();
        EXPECT_EQ(sliceFloat.m_wrapper->calculateNormals(hullFloat, recalculate, threshold), cannedResult<bool_t>());
        EXPECT_EQ(forwardedCalls(), std::vector<std::string>{"calculateNormals (" + addressText(&hullFloat) + tail});
        forwardedCalls().clear();
        EXPECT_EQ(sliceDouble.m_wrapper->calculateNormals(hullDouble, recalculate, threshold), cannedResult<bool_t>());
        EXPECT_EQ(forwardedCalls(), std::vector<std::string>{"calculateNormals (" + addressText(&hullDouble) + tail});
    }
}

// A copy from the wrapper itself reaches no part (an element's copy would
// append clones of the children it walks); from another wrapper it does,
// through the part of the level whose step runs.
TEST(ShapeWrapperStepsTest, ACopyFromItselfChangesNothing)
{
    LoggingApplicationData data;
    LinkedWrapper<WTorusElement3D<float>, ITorusElement3D<float>, RecordingTorusElement3D<float>> torus(
        VEK_PROJECT_SLOT_TORUS_ELEMENT_3D_FLOAT);
    LinkedWrapper<WMeshElement3D<double>, IMeshElement3D<double>, RecordingMeshElement3D<double>> mesh(
        VEK_PROJECT_SLOT_MESH_ELEMENT_3D_DOUBLE);
    LinkedWrapper<WMeshSlice3D<float>, IMeshSlice3D<float>, RecordingMeshSlice3D<float>> slice(
        VEK_PROJECT_SLOT_MESH_SLICE_3D_FLOAT);
    LinkedWrapper<WBoneBinding3D<double>, IBoneBinding3D<double>, RecordingBoneBinding3D<double>> binding(
        VEK_PROJECT_SLOT_BONE_BINDING_3D_DOUBLE);
    forwardedCalls().clear();
    torus.m_wrapper->copy_Backwards(torus.m_wrapper);
    static_cast<WShapeElement3D<float>*>(torus.m_wrapper)->copy_Backwards(torus.m_wrapper);
    mesh.m_wrapper->copy_Backwards(mesh.m_wrapper);
    static_cast<WPolygonHullElement3D<double>*>(mesh.m_wrapper)->copy_Backwards(mesh.m_wrapper);
    slice.m_wrapper->copy_Backwards(slice.m_wrapper);
    binding.m_wrapper->copy_Backwards(binding.m_wrapper);
    EXPECT_TRUE(forwardedCalls().empty());

    LinkedWrapper<WMeshElement3D<double>, IMeshElement3D<double>, RecordingMeshElement3D<double>> other(
        VEK_PROJECT_SLOT_MESH_ELEMENT_3D_DOUBLE);
    forwardedCalls().clear();
    static_cast<WPolygonHullElement3D<double>*>(mesh.m_wrapper)->copy_Backwards(other.m_wrapper);
    EXPECT_EQ(forwardedCalls(), stepCalls("getPolygonHullElement3DReserved",
                                          "copy_This(" + addressText(other.m_wrapper->m_interfaceObject) + ")"));
}

// A class of another module derived from a wrapper links itself in its
// constructor: the implementation's outermost object is that class.
TEST(ShapeWrapperStepsTest, ADerivedClassIsTheTopLevelInterface)
{
    class DerivedSlice : public WMeshSlice3D<float> {
    public:
        DerivedSlice() { initObjectInterface(); }
    };
    LoggingApplicationData data;
    FactoryFunction create =
        reinterpret_cast<FactoryFunction>(&createDouble<RecordingMeshSlice3D<float>, IMeshSlice3D<float>>);
    putInProjectTable(VEK_PROJECT_SLOT_MESH_SLICE_3D_FLOAT, create);
    forwardedCalls().clear();
    DerivedSlice* derived = new DerivedSlice();
    IObject* outermost = derived;
    EXPECT_EQ(forwardedCalls(),
              std::vector<std::string>{"setTopLevelInterface (" + hexOfBytes(&outermost, sizeof outermost) + ")"});
    EXPECT_EQ(static_cast<IObject*>(derived->m_interfaceMeshSlice3D), derived->m_interfaceObject);
    derived->release();
}

// The lists have as many operations as the interfaces add, the private-part
// accessors where the interfaces put them.
TEST(ShapeWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
    struct Count {
        const char* m_list;
        std::vector<std::string> m_names;
        size_t m_expected;
        size_t m_accessorPosition;
    };
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) #p_name,
    const Count counts[] = {
        {"IShapeElement3D", {VEK_I_SHAPE_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 1, 1},
        {"IShapeElement3D redeclared", {VEK_I_SHAPE_ELEMENT_3D_REDECLARED_OPERATIONS(VEK_TEST_NAME_OPERATION)},
         17 + 2 + 3, 0},
        {"shape kinds redeclared", {VEK_I_SHAPE_KIND_3D_REDECLARED_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 17 + 1, 0},
        {"ICuboidElement3D", {VEK_I_CUBOID_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 8 + 1, 12},
        {"ISphereElement3D", {VEK_I_SPHERE_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 4 + 1, 8},
        {"ITorusElement3D", {VEK_I_TORUS_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 6 + 1, 10},
        {"ICapsuleElement3D", {VEK_I_CAPSULE_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 6 + 1, 10},
        {"ICylinderElement3D", {VEK_I_CYLINDER_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 6 + 1, 10},
        {"IConeElement3D", {VEK_I_CONE_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 6 + 1, 10},
        {"ITubeElement3D", {VEK_I_TUBE_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 6 + 1, 10},
        {"IPlaneElement3D", {VEK_I_PLANE_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 4 + 1, 8},
        {"IExtrusionElement3D", {VEK_I_EXTRUSION_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 3 + 4 + 1, 11},
        {"ILatheElement3D", {VEK_I_LATHE_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 3 + 3 + 4 + 1, 11},
        {"IBoneBinding3D", {VEK_I_BONE_BINDING_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 10, 10},
        {"IPolygonHullElement3D", {VEK_I_POLYGON_HULL_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 11, 11},
        {"IMeshElement3D", {VEK_I_MESH_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 9, 7},
        {"IMeshSlice3D", {VEK_I_MESH_SLICE_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)}, 85, 85},
    };
    const std::vector<std::string> slice = {VEK_I_MESH_SLICE_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)};
#undef VEK_TEST_NAME_OPERATION
    for (const Count& count : counts) {
        SCOPED_TRACE(count.m_list);
        ASSERT_EQ(count.m_expected, count.m_names.size());
        if (count.m_accessorPosition != 0) {
            const std::string& accessor = count.m_names[count.m_accessorPosition - 1];
            EXPECT_EQ("Reserved", accessor.substr(accessor.size() - 8));
        }
    }
    // The slice's groups begin where the interface puts them.
    const struct {
        size_t m_index;
        const char* m_name;
    } starts[] = {{0, "getTriangles"},           {6, "getVertices"},          {10, "getNormals"},
                  {27, "getMutableBoneTotals"},  {28, "getGraphicsAttributeID"}, {30, "getDeviceVertexBuffer"},
                  {34, "isVertexBufferChanged"}, {38, "getUpdateRangesMode"}, {40, "getVerticesChangedRanges"},
                  {69, "clearBoneTotalsChangedRanges"}, {70, "enableNormals"}, {76, "disableNormals"},
                  {82, "copyFromPolygonHull3D"}, {83, "calculateNormals"}};
    for (const auto& start : starts) {
        EXPECT_EQ(start.m_name, slice[start.m_index]) << start.m_index;
    }

    // The forwarding table calls every one of them, the redeclared object
    // operations through the slice's own interface as well.
    std::vector<ForwardingCase> objectCases;
    std::vector<ForwardingCase> sliceCases;
    RecordingObject::collectCases(objectCases);
    RecordingMeshSlice3D<float>::collectCases(sliceCases);
    EXPECT_EQ(objectCases.size() + 17 + 85, sliceCases.size());
}

// Only the element, 2D and 3D element wrappers write with the fifth flag:
// the levels here hide it with the four-argument step.
template <class W>
constexpr bool writesWithFourArguments()
{
    return std::is_same_v<decltype(&W::writeSerialized_Backwards),
                          bool_t (W::*)(ISerializer*, bool_t, bool_t, bool_t&)>;
}
static_assert(writesWithFourArguments<WShapeElement3D<float>>());
static_assert(writesWithFourArguments<WLatheElement3D<double>>());
static_assert(writesWithFourArguments<WPolygonHullElement3D<float>>());
static_assert(writesWithFourArguments<WMeshElement3D<double>>());

// Misuse ends the process (status 1) with the assertion line under the
// member's signature: no implementation to link (an empty factory entry), a
// null copy source.
TEST(ShapeWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    for (const WrapperRow& row : wrapperRows()) {
        const std::pair<void (*)(), std::string> misuses[] = {
            {row.m_attachWithoutImplementation, attachFailurePattern(row.m_stem, row.m_type)},
            {row.m_copyFromNull, copyFailurePattern(row.m_stem, row.m_type)},
        };
        for (const auto& misuse : misuses) {
            SCOPED_TRACE(misuse.second);
            EXPECT_EXIT(
                {
                    dup2(2, 1);
                    useConsoleApplicationData();
                    misuse.first();
                },
                testing::ExitedWithCode(1), misuse.second);
        }
    }
}

}  // namespace test_shape_wrappers
