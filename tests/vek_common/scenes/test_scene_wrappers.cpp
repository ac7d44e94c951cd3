// The project, scene level, scene, stage, environment part, canvas and mesh
// vertex attribute wrappers over recording doubles put into their project
// factory entries: every operation forwarded unchanged, the step members
// reaching the part of their own level, the operation counts, the factories'
// objects and the assertion lines of misuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_common/scenes/vek_test_canvas_doubles.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/scenes/vek_w_canvas.h"
#include "vek_common/scenes/vek_w_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_w_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_w_mesh_vertex_attributes.h"
#include "vek_common/scenes/vek_w_project.h"
#include "vek_common/scenes/vek_w_scene.h"
#include "vek_common/scenes/vek_w_scene_2d.h"
#include "vek_common/scenes/vek_w_scene_3d.h"
#include "vek_common/scenes/vek_w_scene_environment_part.h"
#include "vek_common/scenes/vek_w_scene_environment_part_2d.h"
#include "vek_common/scenes/vek_w_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_w_scene_level.h"
#include "vek_common/scenes/vek_w_scene_stage.h"
#include "vek_common/scenes/vek_w_scene_stage_2d.h"
#include "vek_common/scenes/vek_w_scene_stage_3d.h"

namespace test_scene_wrappers {

using namespace vek;
using namespace vek_test;
using namespace vek_test_scenes;

namespace {

// The parts the engines reach through an interface: their steps and the
// unfolded records log themselves.
template <typename T>
class RecordingScene2DPart : public RecordingPart<IScene2DReserved<T>> {
public:
    // The interface's operation list is expanded with the recording macro, so each operation in it
    // gets an override that logs its call. An operation added to the list is then recorded without
    // a change here.
    VEK_SCENE_2D_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

template <typename T>
class RecordingScene3DPart : public RecordingPart<IScene3DReserved<T>> {
public:
    // Same scheme as the 2D part, with the 3D list, which also has getSequence besides the
    // unfolded data.
    VEK_SCENE_3D_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

}  // namespace

}  // namespace test_scene_wrappers

// A specialisation has to be declared in a namespace that encloses the template, so
// test_scene_wrappers is closed before it and opened again after it. It must also come before the
// first use of RecordingPartOf for these interfaces, which is why the doubles of the scenes follow
// later.
template <typename T>
struct vek_test::RecordingPartOf<vek::IScene2DReserved<T>> {
    // Names the part a recording double should carry for this interface, so its own steps are
    // logged along with the inherited ones.
    typedef test_scene_wrappers::RecordingScene2DPart<T> Type;
};

// The 3D counterpart: without it the parts of 3D scenes would not be of the class that logs
// clearUnfoldedData, getMutableUnfoldedData and getSequence.
template <typename T>
struct vek_test::RecordingPartOf<vek::IScene3DReserved<T>> {
    typedef test_scene_wrappers::RecordingScene3DPart<T> Type;
};

namespace test_scene_wrappers {

namespace {


// Joins the object operations that each interface declares again with the interface's own list.
// The macro X is applied to both, so one joined list can produce the overrides of a double as well
// as the calls that test them.
#define VEK_TEST_PROJECT_OPERATIONS(X)        \
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(X) \
    VEK_I_PROJECT_OPERATIONS(X)
// The joined lists of the plain interfaces differ only in their second half; the redeclared
// operations are the same 12 for each.
#define VEK_TEST_SCENE_LEVEL_OPERATIONS(X)    \
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(X) \
    VEK_I_SCENE_LEVEL_OPERATIONS(X)
// Also reached by the 2D, 3D and grid stages, whose doubles are built on the stage's double and
// add their own lists to it.
#define VEK_TEST_SCENE_STAGE_OPERATIONS(X)    \
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(X) \
    VEK_I_SCENE_STAGE_OPERATIONS(X)
// Likewise the ground for the 2D, 3D and light volume parts, whose doubles derive from the double
// made with this list.
#define VEK_TEST_SCENE_ENVIRONMENT_PART_OPERATIONS(X) \
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(X)         \
    VEK_I_SCENE_ENVIRONMENT_PART_OPERATIONS(X)
// The mesh vertex attributes have no float and double kinds, so this list is used for a single
// double.
#define VEK_TEST_MESH_VERTEX_ATTRIBUTES_OPERATIONS(X) \
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(X)         \
    VEK_I_MESH_VERTEX_ATTRIBUTES_OPERATIONS(X)

// Each line gives the double's name, the double it builds on, its interface and its joined list.
// The stage and environment part doubles have to exist before the template doubles, which take
// them as base classes.
VEK_TEST_RECORDING_DOUBLE(RecordingProject, RecordingObject, IProject, VEK_TEST_PROJECT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingSceneLevel, RecordingObject, ISceneLevel, VEK_TEST_SCENE_LEVEL_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingSceneStage, RecordingObject, ISceneStage, VEK_TEST_SCENE_STAGE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingSceneEnvironmentPart, RecordingObject, ISceneEnvironmentPart,
                          VEK_TEST_SCENE_ENVIRONMENT_PART_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingMeshVertexAttributes, RecordingObject, IMeshVertexAttributes,
                          VEK_TEST_MESH_VERTEX_ATTRIBUTES_OPERATIONS)

// The double of a template interface I<T> over the double of its base: the
// redeclared object operations and I's own list.
#define VEK_TEST_RECORDING_KIND(p_double, p_base, p_interface, p_list)           \
    template <typename T>                                                        \
    struct p_double##Cases : p_interface<T> {                                    \
        typedef p_interface<T> Interface;                                        \
        static void collect(std::vector<ForwardingCase>& p_cases)                \
        {                                                                        \
            VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_TEST_CALLING_OPERATION)   \
            p_list(VEK_TEST_CALLING_OPERATION)                                   \
        }                                                                        \
    };                                                                           \
    template <typename T>                                                        \
    class p_double : public p_base, public virtual p_interface<T> {              \
    public:                                                                      \
        using p_base::copy;                                                      \
        using p_base::getGUID;                                                   \
        using p_base::getReserved;                                               \
        VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)     \
        p_list(VEK_TEST_RECORDING_OPERATION)                                     \
                                                                                 \
        static void collectCases(std::vector<ForwardingCase>& p_cases)           \
        {                                                                        \
            p_base::collectCases(p_cases);                                       \
            p_double##Cases<T>::collect(p_cases);                                \
        }                                                                        \
    };

VEK_TEST_RECORDING_KIND(RecordingScene2D, RecordingScene, IScene2D, VEK_I_SCENE_2D_OPERATIONS)
VEK_TEST_RECORDING_KIND(RecordingScene3D, RecordingScene, IScene3D, VEK_I_SCENE_3D_OPERATIONS)
VEK_TEST_RECORDING_KIND(RecordingSceneStage2D, RecordingSceneStage, ISceneStage2D, VEK_I_SCENE_STAGE_2D_OPERATIONS)
VEK_TEST_RECORDING_KIND(RecordingSceneStage3D, RecordingSceneStage, ISceneStage3D, VEK_I_SCENE_STAGE_3D_OPERATIONS)
VEK_TEST_RECORDING_KIND(RecordingGridSceneStage3D, RecordingSceneStage3D<T>, IGridSceneStage3D,
                        VEK_I_GRID_SCENE_STAGE_3D_OPERATIONS)
VEK_TEST_RECORDING_KIND(RecordingSceneEnvironmentPart2D, RecordingSceneEnvironmentPart, ISceneEnvironmentPart2D,
                        VEK_I_SCENE_ENVIRONMENT_PART_2D_OPERATIONS)
VEK_TEST_RECORDING_KIND(RecordingSceneEnvironmentPart3D, RecordingSceneEnvironmentPart, ISceneEnvironmentPart3D,
                        VEK_I_SCENE_ENVIRONMENT_PART_3D_OPERATIONS)
VEK_TEST_RECORDING_KIND(RecordingLightVolumeSceneEnvironmentPart3D, RecordingSceneEnvironmentPart3D<T>,
                        ILightVolumeSceneEnvironmentPart3D, VEK_I_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_OPERATIONS)

}  // namespace

// Every operation of each wrapper (its own, the redeclared ones and those of
// its bases) reaches the implementation with the caller's arguments (a
// mutable getter's add-reference flag included) and hands its result back
// as it came; the step members reach the part through the accessor of the
// wrapper's own level.
TEST(SceneWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    // Comes first so that the project table exists while the checks run; the slot numbers passed
    // below refer to its entries.
    LoggingApplicationData data;
    // Each check ties together four things that must agree: the wrapper, its interface, the double
    // that plays the implementation and the slot. The last text is the accessor through which the
    // wrapper's step members have to go.
    checkWrapper<WProject, IProject, RecordingProject>("WProject", VEK_PROJECT_SLOT_PROJECT, "getProjectReserved");
    checkWrapper<WSceneLevel, ISceneLevel, RecordingSceneLevel>("WSceneLevel", VEK_PROJECT_SLOT_SCENE_LEVEL,
                                                                "getSceneLevelReserved");
    // The accessor belongs to the wrapper's own level. A wrapper that called the accessor of its
    // base instead would still reach a part, but the recorded name would differ.
    checkWrapper<WSceneEnvironmentPart, ISceneEnvironmentPart, RecordingSceneEnvironmentPart>(
        "WSceneEnvironmentPart", VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART, "getSceneEnvironmentPartReserved");
    checkWrapper<WSceneStage, ISceneStage, RecordingSceneStage>("WSceneStage", VEK_PROJECT_SLOT_SCENE_STAGE,
                                                                "getSceneStageReserved");
    // The plain scene is checked in its own right, although the 2D and 3D scene doubles build on
    // the same RecordingScene.
    checkWrapper<WScene, IScene, RecordingScene>("WScene", VEK_PROJECT_SLOT_SCENE, "getSceneReserved");
    checkWrapper<WMeshVertexAttributes, IMeshVertexAttributes, RecordingMeshVertexAttributes>(
        "WMeshVertexAttributes", VEK_PROJECT_SLOT_MESH_VERTEX_ATTRIBUTES, "getMeshVertexAttributesReserved");
// Builds types and texts from one stem: Canvas with float checks WCanvas<float> against
// ICanvas<float> and RecordingCanvas<float>, under the name "WCanvas<float>" and with the accessor
// "getCanvasReserved". The semicolon is part of the macro, so its uses have none.
#define VEK_TEST_KIND(p_stem, p_type, p_slot)                                                                   \
    checkWrapper<W##p_stem<p_type>, I##p_stem<p_type>, Recording##p_stem<p_type>>("W" #p_stem "<" #p_type ">", \
                                                                                  p_slot, "get" #p_stem "Reserved");
    // Both instances of each template are checked, because each has a slot of its own and is a
    // separate class; a float wrapper that forwards well says nothing about the double one.
    VEK_TEST_KIND(Canvas, float, VEK_PROJECT_SLOT_CANVAS_FLOAT)
    VEK_TEST_KIND(Canvas, double, VEK_PROJECT_SLOT_CANVAS_DOUBLE)
    VEK_TEST_KIND(SceneEnvironmentPart2D, float, VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_FLOAT)
    VEK_TEST_KIND(SceneEnvironmentPart2D, double, VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_DOUBLE)
    VEK_TEST_KIND(SceneStage2D, float, VEK_PROJECT_SLOT_SCENE_STAGE_2D_FLOAT)
    VEK_TEST_KIND(SceneStage2D, double, VEK_PROJECT_SLOT_SCENE_STAGE_2D_DOUBLE)
    VEK_TEST_KIND(Scene2D, float, VEK_PROJECT_SLOT_SCENE_2D_FLOAT)
    VEK_TEST_KIND(Scene2D, double, VEK_PROJECT_SLOT_SCENE_2D_DOUBLE)
    VEK_TEST_KIND(SceneEnvironmentPart3D, float, VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_3D_FLOAT)
    VEK_TEST_KIND(SceneEnvironmentPart3D, double, VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_3D_DOUBLE)
    VEK_TEST_KIND(LightVolumeSceneEnvironmentPart3D, float,
                  VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FLOAT)
    VEK_TEST_KIND(LightVolumeSceneEnvironmentPart3D, double,
                  VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_DOUBLE)
    VEK_TEST_KIND(SceneStage3D, float, VEK_PROJECT_SLOT_SCENE_STAGE_3D_FLOAT)
    VEK_TEST_KIND(SceneStage3D, double, VEK_PROJECT_SLOT_SCENE_STAGE_3D_DOUBLE)
    VEK_TEST_KIND(GridSceneStage3D, float, VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_FLOAT)
    VEK_TEST_KIND(GridSceneStage3D, double, VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_DOUBLE)
    VEK_TEST_KIND(Scene3D, float, VEK_PROJECT_SLOT_SCENE_3D_FLOAT)
    VEK_TEST_KIND(Scene3D, double, VEK_PROJECT_SLOT_SCENE_3D_DOUBLE)
#undef VEK_TEST_KIND
}

// The parts the engines use through an interface forward their own
// operations to the project module's part: the wrapper's accessor hands out
// that part itself.
TEST(SceneWrapperForwardingTest, TheEnginesPartsAreThoseOfTheImplementation)
{
    // Declared before the linked wrappers, so it is destroyed after them and the application data
    // is still there while they are taken down.
    LoggingApplicationData data;
    // Links a wrapper to a double made for the given slot. A float scene and a double canvas are
    // used together, so both instances appear in one test.
    LinkedWrapper<WScene2D<float>, IScene2D<float>, RecordingScene2D<float>> scene(VEK_PROJECT_SLOT_SCENE_2D_FLOAT);
    LinkedWrapper<WCanvas<double>, ICanvas<double>, RecordingCanvas<double>> canvas(VEK_PROJECT_SLOT_CANVAS_DOUBLE);
    // The pointer is asked from the wrapper and then compared with the one the implementation
    // gives. Equal addresses mean that no forwarding layer sits between an engine and the part.
    IScene2DReserved<float>* scenePart = scene.m_wrapper->getScene2DReserved();
    ICanvasReserved<double>* canvasPart = canvas.m_wrapper->getCanvasReserved();
    EXPECT_EQ(scenePart, scene.m_wrapper->m_interfaceScene2D->getScene2DReserved());
    EXPECT_EQ(canvasPart, canvas.m_wrapper->m_interfaceCanvas->getCanvasReserved());
    // Linking and the accessors are recorded too, so the log is emptied here to leave just the
    // calls made on the parts.
    forwardedCalls().clear();
    scenePart->clearUnfoldedData();
    canvasPart->clearUnfoldedData();
    scenePart->getMutableUnfoldedData();
    // The cast to const reaches the reading getter through its const interface, the way a reader
    // of the scene would; it has to be logged apart from the mutable one.
    static_cast<const IScene2DReserved<float>*>(scenePart)->getUnfoldedData();
    // All doubles write to one log in call order, so the two equal entries at the start are the
    // scene's part and then the canvas's. The word const before the parentheses marks a const
    // operation.
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{"clearUnfoldedData ()", "clearUnfoldedData ()",
                                                          "getMutableUnfoldedData ()", "getUnfoldedData const()"}));

    // The 3D scene has its own part interface and its own recording part, so the same comparison
    // is made again for it.
    LinkedWrapper<WScene3D<double>, IScene3D<double>, RecordingScene3D<double>> scene3D(
        VEK_PROJECT_SLOT_SCENE_3D_DOUBLE);
    IScene3DReserved<double>* scene3DPart = scene3D.m_wrapper->getScene3DReserved();
    EXPECT_EQ(scene3DPart, scene3D.m_wrapper->m_interfaceScene3D->getScene3DReserved());
    // Empties the log of the 2D calls and of what linking the 3D scene added.
    forwardedCalls().clear();
    scene3DPart->clearUnfoldedData();
    scene3DPart->getMutableUnfoldedData();
    // Recorded as const although it is called through a non-const pointer, since the mark comes
    // from the operation's declaration and not from the caller.
    scene3DPart->getSequence();
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{"clearUnfoldedData ()", "getMutableUnfoldedData ()",
                                                          "getSequence const()"}));
}

// A NaN with a payload, and the infinities, reach the implementation bit
// for bit: the gravity (a double in both instances), the fog distances and
// a block's width.
TEST(SceneWrapperForwardingTest, NonFiniteValuesArriveUnchanged)
{
    // The three wrappers below are all float instances, so a double that arrives whole cannot owe
    // it to the kind of the scene.
    LoggingApplicationData data;
    LinkedWrapper<WScene2D<float>, IScene2D<float>, RecordingScene2D<float>> scene2D(VEK_PROJECT_SLOT_SCENE_2D_FLOAT);
    LinkedWrapper<WScene3D<float>, IScene3D<float>, RecordingScene3D<float>> scene3D(VEK_PROJECT_SLOT_SCENE_3D_FLOAT);
    LinkedWrapper<WGridSceneStage3D<float>, IGridSceneStage3D<float>, RecordingGridSceneStage3D<float>> grid(
        VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_FLOAT);
    // An exponent of all ones with the top fraction bit set makes a quiet NaN, and the low digits
    // 0x123 are its payload. A conversion or a fresh NaN on the way would lose or change these
    // bits.
    uint64_t payloadBits = 0x7FF8000000000123ull;
    double payloadNaN;
    // Copies the bits as they are; assigning the integer to the double would convert its value
    // instead.
    std::memcpy(&payloadNaN, &payloadBits, sizeof payloadNaN);
    // The same pattern in 32 bits: exponent all ones, quiet bit set, payload 0x123.
    uint32_t floatBits = 0x7FC00123u;
    float floatNaN;
    std::memcpy(&floatNaN, &floatBits, sizeof floatNaN);
    // Each value catches another change: the negated NaN has its sign bit flipped, -0.0 equals 0.0
    // under == but has other bytes, and 0.1 would come back altered from a detour through float.
    for (double force : {payloadNaN, -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), -0.0, 0.1}) {
        // The comparison is made on the bytes as text. Compared as numbers, a NaN would be unequal
        // even to itself and the two zeros would be equal.
        const std::vector<std::string> expected = {"setGravityForce (" + hexOfBytes(&force, sizeof force) + ")"};
        forwardedCalls().clear();
        scene2D.m_wrapper->setGravityForce(force);
        EXPECT_EQ(forwardedCalls(), expected);
        forwardedCalls().clear();
        // The same expected text serves both scenes, so the 3D scene must receive the same eight
        // bytes as the 2D scene.
        scene3D.m_wrapper->setGravityForce(force);
        EXPECT_EQ(forwardedCalls(), expected);
    }
    // Distances and widths have the type of the instance, here float, so four bytes are expected
    // for each value.
    for (float value : {floatNaN, std::numeric_limits<float>::infinity(), -0.0f}) {
        const std::string bytes = hexOfBytes(&value, sizeof value);
        forwardedCalls().clear();
        // Two wrappers are called after a single clearing of the log, and the expected list fixes
        // their order: first the fog distance, then the block width.
        scene3D.m_wrapper->setFogEndDistance(value);
        grid.m_wrapper->setBlockWidth(value);
        EXPECT_EQ(forwardedCalls(),
                  (std::vector<std::string>{"setFogEndDistance (" + bytes + ")", "setBlockWidth (" + bytes + ")"}));
    }
}

// A copy from the wrapper itself reaches no part; a base level's step,
// called on a derived wrapper, reaches the base level's part.
TEST(SceneWrapperStepsTest, EachLevelsStepsReachItsOwnPart)
{
    // Grid stages are used because they stand on a chain of levels, grid over 3D stage over stage,
    // each with a part of its own.
    LoggingApplicationData data;
    LinkedWrapper<WGridSceneStage3D<double>, IGridSceneStage3D<double>, RecordingGridSceneStage3D<double>> grid(
        VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_DOUBLE);
    // A second wrapper from the same slot with an implementation of its own; it is the source of
    // the copies that must reach a part.
    LinkedWrapper<WGridSceneStage3D<double>, IGridSceneStage3D<double>, RecordingGridSceneStage3D<double>> other(
        VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_DOUBLE);
    LinkedWrapper<WLightVolumeSceneEnvironmentPart3D<float>, ILightVolumeSceneEnvironmentPart3D<float>,
                  RecordingLightVolumeSceneEnvironmentPart3D<float>>
        light(VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FLOAT);
    LinkedWrapper<WProject, IProject, RecordingProject> project(VEK_PROJECT_SLOT_PROJECT);
    // Drops the calls recorded while the four wrappers were linked, since the next check expects
    // an empty log.
    forwardedCalls().clear();
    // Copying from itself is tried at the outermost level, at a base level, and on wrappers of
    // other families. The cast in the second call picks the level whose step runs, and that level
    // has to notice the identical source too.
    grid.m_wrapper->copy_Backwards(grid.m_wrapper);
    static_cast<WSceneStage3D<double>*>(grid.m_wrapper)->copy_Backwards(grid.m_wrapper);
    light.m_wrapper->copy_Backwards(light.m_wrapper);
    project.m_wrapper->copy_Backwards(project.m_wrapper);
    // Not even an accessor may have been called, so the comparison with the source comes before
    // the part is fetched.
    EXPECT_TRUE(forwardedCalls().empty());

    // The step must hand the part the implementation behind the source wrapper, not the wrapper
    // itself, so the expected address is taken from m_interfaceObject.
    const std::string source = addressText(other.m_wrapper->m_interfaceObject);
    // Pairs one step with the calls it must leave in the log. The lambdas capture nothing and get
    // both wrappers as arguments, so a plain function pointer is enough.
    struct Step {
        void (*m_run)(WGridSceneStage3D<double>*, WGridSceneStage3D<double>*);
        // Made by stepCalls from the accessor of the level and the operation on its part.
        std::vector<std::string> m_calls;
    };
    // Copy is tried at two base levels, init at the 3D stage and release at the plain stage. The
    // object is a grid stage throughout, so an entry with getGridSceneStage3DReserved would mean
    // that the step ran at the wrong level. The init and release rows leave the source parameter
    // unnamed, as those steps take none.
    const Step steps[] = {
        {[](WGridSceneStage3D<double>* p_wrapper, WGridSceneStage3D<double>* p_source) {
             static_cast<WSceneStage3D<double>*>(p_wrapper)->copy_Backwards(p_source);
         },
         stepCalls("getSceneStage3DReserved", "copy_This(" + source + ")")},
        {[](WGridSceneStage3D<double>* p_wrapper, WGridSceneStage3D<double>* p_source) {
             static_cast<WSceneStage*>(p_wrapper)->copy_Backwards(p_source);
         },
         stepCalls("getSceneStageReserved", "copy_This(" + source + ")")},
        {[](WGridSceneStage3D<double>* p_wrapper, WGridSceneStage3D<double>*) {
             static_cast<WSceneStage3D<double>*>(p_wrapper)->init_Backwards();
         },
         stepCalls("getSceneStage3DReserved", "init_This")},
        {[](WGridSceneStage3D<double>* p_wrapper, WGridSceneStage3D<double>*) {
             static_cast<WSceneStage*>(p_wrapper)->release_Backwards();
         },
         stepCalls("getSceneStageReserved", "release_This")},
    };
    for (const Step& step : steps) {
        // Each step starts with an empty log, so its calls are compared without those of the step
        // before.
        forwardedCalls().clear();
        step.m_run(grid.m_wrapper, other.m_wrapper);
        EXPECT_EQ(forwardedCalls(), step.m_calls);
    }
}

// A class of another module derived from a scene wrapper links itself in
// its constructor: the implementation's outermost object is that class, and
// every level of the wrapper holds the one implementation.
TEST(SceneWrapperStepsTest, ADerivedClassIsTheTopLevelInterface)
{
    // Local to the test and without an override of its own: the one thing it adds is the linking
    // in its constructor.
    class DerivedPage : public WCanvas<float> {
    public:
        // By the time this body runs the canvas levels are constructed, and the object is already
        // a DerivedPage. The implementation is therefore told of the derived class as its
        // outermost object.
        DerivedPage() { initObjectInterface(); }
    };
    LoggingApplicationData data;
    // The entry must be filled before the page is made, because the constructor already asks the
    // factory for the implementation. The creator is cast to the table's common function type.
    putInProjectTable(VEK_PROJECT_SLOT_CANVAS_FLOAT,
                      reinterpret_cast<FactoryFunction>(&createDouble<RecordingCanvas<float>, ICanvas<float>>));
    forwardedCalls().clear();
    DerivedPage* page = new DerivedPage();
    // Converted to IObject* first, since with several or virtual bases that address can differ
    // from the one of the page. The log holds the bytes of the converted pointer.
    IObject* outermost = page;
    // Exactly one entry is expected, so the constructors of the wrapper's own levels do not link
    // by themselves and the implementation hears of one outermost object.
    EXPECT_EQ(forwardedCalls(),
              std::vector<std::string>{"setTopLevelInterface (" + hexOfBytes(&outermost, sizeof outermost) + ")"});
    // Shows that the implementation is the double made by the filled entry, seen through the
    // canvas interface.
    EXPECT_NE(nullptr, dynamic_cast<RecordingCanvas<float>*>(page->m_interfaceCanvas));
    // Each wrapper level keeps a pointer of its own interface type. Both sides are brought to the
    // same type before comparing, because pointers to different bases of one object need not hold
    // the same address.
    EXPECT_EQ(static_cast<IObject*>(page->m_interfaceCanvas), page->m_interfaceObject);
    EXPECT_EQ(static_cast<IScene*>(page->m_interfaceCanvas), page->m_interfaceScene);
    // A new object starts at count 0, so one addRef gives 1. The implementation stays at 0:
    // references to the page are counted in the wrapper and not passed on.
    page->addRef();
    EXPECT_EQ(1u, page->getReferenceCount());
    EXPECT_EQ(0u, page->m_interfaceObject->getReferenceCount());
    // The first release takes back the addRef, the second ends the page itself, as an object of
    // count 0 still needs one release from its maker.
    page->release();
    page->release();
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(SceneFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    // Supplies the project table into which the entries listed below are put.
    LoggingApplicationData data;
// A shorter name for the shared entry macro, taken back after the list along with the pair macro.
#define VEK_TEST_ENTRY VEK_TEST_FACTORY_ENTRY
// Stem and slot are given separately, since the preprocessor cannot turn Scene2D into SCENE_2D.
// Canvas with CANVAS gives the float row with VEK_PROJECT_SLOT_CANVAS_FLOAT and the double row
// with VEK_PROJECT_SLOT_CANVAS_DOUBLE.
#define VEK_TEST_KIND_ENTRIES(p_stem, p_slot)                                                \
    VEK_TEST_ENTRY(I##p_stem<float>, Recording##p_stem<float>, VEK_PROJECT_SLOT_##p_slot##_FLOAT), \
        VEK_TEST_ENTRY(I##p_stem<double>, Recording##p_stem<double>, VEK_PROJECT_SLOT_##p_slot##_DOUBLE)
    // Holds one row for each of the 24 factories: interface, double and slot. A slot paired with
    // the wrong double would hand out an object of another interface.
    const std::vector<FactoryEntryCase> entries = {
        VEK_TEST_ENTRY(IProject, RecordingProject, VEK_PROJECT_SLOT_PROJECT),
        VEK_TEST_ENTRY(ISceneLevel, RecordingSceneLevel, VEK_PROJECT_SLOT_SCENE_LEVEL),
        VEK_TEST_ENTRY(ISceneEnvironmentPart, RecordingSceneEnvironmentPart, VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART),
        VEK_TEST_ENTRY(ISceneStage, RecordingSceneStage, VEK_PROJECT_SLOT_SCENE_STAGE),
        VEK_TEST_ENTRY(IScene, RecordingScene, VEK_PROJECT_SLOT_SCENE),
        VEK_TEST_KIND_ENTRIES(Canvas, CANVAS),
        VEK_TEST_KIND_ENTRIES(SceneEnvironmentPart2D, SCENE_ENVIRONMENT_PART_2D),
        VEK_TEST_KIND_ENTRIES(SceneStage2D, SCENE_STAGE_2D),
        VEK_TEST_KIND_ENTRIES(Scene2D, SCENE_2D),
        VEK_TEST_KIND_ENTRIES(SceneEnvironmentPart3D, SCENE_ENVIRONMENT_PART_3D),
        VEK_TEST_KIND_ENTRIES(LightVolumeSceneEnvironmentPart3D, LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D),
        VEK_TEST_KIND_ENTRIES(SceneStage3D, SCENE_STAGE_3D),
        VEK_TEST_KIND_ENTRIES(GridSceneStage3D, GRID_SCENE_STAGE_3D),
        VEK_TEST_KIND_ENTRIES(Scene3D, SCENE_3D),
        VEK_TEST_ENTRY(IMeshVertexAttributes, RecordingMeshVertexAttributes, VEK_PROJECT_SLOT_MESH_VERTEX_ATTRIBUTES),
    };
#undef VEK_TEST_KIND_ENTRIES
#undef VEK_TEST_ENTRY
    // The helper runs over the whole list, so a new interface needs a row above and no further
    // code here.
    checkFactoriesGiveDistinctObjects(entries);
}

// The lists have as many operations as the interfaces add, the private
// part's accessor in its place.
TEST(SceneWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
    // One row for each interface list; the list's name is used for the trace and the names are
    // kept in list order.
    struct Count {
        const char* m_list;
        std::vector<std::string> m_names;
        size_t m_expected;
        const char* m_accessor;
        // Counted from 0, so in a list that ends with its accessor it is one less than the
        // expected length.
        size_t m_accessorIndex;
    };
// Keeps just the name of an operation, as text with a comma after it, and drops result, parameters
// and qualifier. Overloads would appear as equal names and are counted one by one.
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) #p_name,
// Applied to a whole list this gives the elements of a braced initialiser; the comma after the
// last one is allowed there.
#define VEK_TEST_NAMES(p_list) std::vector<std::string>{p_list(VEK_TEST_NAME_OPERATION)}
    // Most lists end with the accessor of the private part. Two do not: for IProject it is at
    // index 13 of 16, so two operations follow it, and for IScene3D at index 18 of 22, so three
    // follow. New operations must keep the accessor at its index or the row has to change with
    // them.
    const Count counts[] = {
        {"IProject", VEK_TEST_NAMES(VEK_I_PROJECT_OPERATIONS), 16, "getProjectReserved", 13},
        {"ISceneLevel", VEK_TEST_NAMES(VEK_I_SCENE_LEVEL_OPERATIONS), 9, "getSceneLevelReserved", 8},
        {"IScene", VEK_TEST_NAMES(VEK_I_SCENE_OPERATIONS), 6, "getSceneReserved", 5},
        {"ISceneStage", VEK_TEST_NAMES(VEK_I_SCENE_STAGE_OPERATIONS), 6, "getSceneStageReserved", 5},
        {"ISceneEnvironmentPart", VEK_TEST_NAMES(VEK_I_SCENE_ENVIRONMENT_PART_OPERATIONS), 6,
         "getSceneEnvironmentPartReserved", 5},
        {"IMeshVertexAttributes", VEK_TEST_NAMES(VEK_I_MESH_VERTEX_ATTRIBUTES_OPERATIONS), 10,
         "getMeshVertexAttributesReserved", 9},
        {"ICanvas", VEK_TEST_NAMES(VEK_I_CANVAS_OPERATIONS), 3, "getCanvasReserved", 2},
        {"IScene2D", VEK_TEST_NAMES(VEK_I_SCENE_2D_OPERATIONS), 9, "getScene2DReserved", 8},
        {"IScene3D", VEK_TEST_NAMES(VEK_I_SCENE_3D_OPERATIONS), 22, "getScene3DReserved", 18},
        {"ISceneStage2D", VEK_TEST_NAMES(VEK_I_SCENE_STAGE_2D_OPERATIONS), 7, "getSceneStage2DReserved", 6},
        {"ISceneStage3D", VEK_TEST_NAMES(VEK_I_SCENE_STAGE_3D_OPERATIONS), 7, "getSceneStage3DReserved", 6},
        {"IGridSceneStage3D", VEK_TEST_NAMES(VEK_I_GRID_SCENE_STAGE_3D_OPERATIONS), 18,
         "getGridSceneStage3DReserved", 17},
        {"ISceneEnvironmentPart2D", VEK_TEST_NAMES(VEK_I_SCENE_ENVIRONMENT_PART_2D_OPERATIONS), 1,
         "getSceneEnvironmentPart2DReserved", 0},
        {"ISceneEnvironmentPart3D", VEK_TEST_NAMES(VEK_I_SCENE_ENVIRONMENT_PART_3D_OPERATIONS), 1,
         "getSceneEnvironmentPart3DReserved", 0},
        {"ILightVolumeSceneEnvironmentPart3D", VEK_TEST_NAMES(VEK_I_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_OPERATIONS),
         6, "getLightVolumeSceneEnvironmentPart3DReserved", 5},
    };
    for (const Count& count : counts) {
        SCOPED_TRACE(count.m_list);
        // Has to stop the test on a wrong length, because the next line reads the accessor by its
        // index and could run past the end of a shorter list.
        ASSERT_EQ(count.m_expected, count.m_names.size());
        // The vector element is a std::string, so the two names are compared by content and not by
        // address.
        EXPECT_EQ(count.m_accessor, count.m_names[count.m_accessorIndex]);
    }
    // The object operations a base and a kind declare again.
    const std::vector<std::string> baseNames = VEK_TEST_NAMES(VEK_I_SCENE_BASE_REDECLARED_OPERATIONS);
    // Fifteen against the 12 of the plain interfaces: a template kind declares three more again.
    // The doubles and the call lists are both made from these macros, so an operation dropped from
    // one would vanish from the forwarding test unnoticed if the lengths were not fixed here.
    const std::vector<std::string> kindNames = VEK_TEST_NAMES(VEK_I_SCENE_KIND_REDECLARED_OPERATIONS);
    EXPECT_EQ(12u, baseNames.size());
    EXPECT_EQ(15u, kindNames.size());
#undef VEK_TEST_NAMES
#undef VEK_TEST_NAME_OPERATION
}

// Misuse ends the process (status 1) with the assertion line under the
// member's signature: no implementation to link (an empty factory entry), a
// null copy source.
TEST(SceneWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    // Short names for the two functions that build the expected patterns: one for a wrapper with
    // nothing to link, one for a null copy source.
    auto attach = &attachFailurePattern;
    auto copy = &copyFailurePattern;
    // Each row is a misuse and the pattern its process must end with. The second argument of a
    // pattern is the template argument, left as an empty text for the plain classes. The wrappers
    // are temporaries that have not been linked: constructing one is allowed, and it is the
    // explicit initObjectInterface that fails. In the copy rows the null source must be what is
    // reported, although these wrappers have no implementation either.
    expectMisusesEndTheProcess({
        {[] { WProject().initObjectInterface(); }, attach("Project", "")},
        {[] { WSceneLevel().initObjectInterface(); }, attach("SceneLevel", "")},
        {[] { WScene().initObjectInterface(); }, attach("Scene", "")},
        {[] { WSceneStage().initObjectInterface(); }, attach("SceneStage", "")},
        {[] { WSceneEnvironmentPart().initObjectInterface(); }, attach("SceneEnvironmentPart", "")},
        {[] { WMeshVertexAttributes().initObjectInterface(); }, attach("MeshVertexAttributes", "")},
        {[] { WCanvas<float>().initObjectInterface(); }, attach("Canvas", "float")},
        {[] { WScene2D<double>().initObjectInterface(); }, attach("Scene2D", "double")},
        {[] { WScene3D<float>().initObjectInterface(); }, attach("Scene3D", "float")},
        {[] { WSceneStage2D<float>().initObjectInterface(); }, attach("SceneStage2D", "float")},
        {[] { WSceneStage3D<double>().initObjectInterface(); }, attach("SceneStage3D", "double")},
        {[] { WGridSceneStage3D<double>().initObjectInterface(); }, attach("GridSceneStage3D", "double")},
        {[] { WSceneEnvironmentPart2D<double>().initObjectInterface(); }, attach("SceneEnvironmentPart2D", "double")},
        {[] { WSceneEnvironmentPart3D<float>().initObjectInterface(); }, attach("SceneEnvironmentPart3D", "float")},
        {[] { WLightVolumeSceneEnvironmentPart3D<float>().initObjectInterface(); },
         attach("LightVolumeSceneEnvironmentPart3D", "float")},
        {[] { WScene().copy_Backwards(nullptr); }, copy("Scene", "")},
        {[] { WProject().copy_Backwards(nullptr); }, copy("Project", "")},
        {[] { WScene2D<float>().copy_Backwards(nullptr); }, copy("Scene2D", "float")},
        {[] { WGridSceneStage3D<float>().copy_Backwards(nullptr); }, copy("GridSceneStage3D", "float")},
        {[] { WLightVolumeSceneEnvironmentPart3D<double>().copy_Backwards(nullptr); },
         copy("LightVolumeSceneEnvironmentPart3D", "double")},
    });
}

}  // namespace test_scene_wrappers
