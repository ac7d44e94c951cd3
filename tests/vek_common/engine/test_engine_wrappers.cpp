// The wrappers of the resources handler, the compositor and the geometry
// engines over recording doubles registered under each interface's class
// GUID and the empty type name, the class names, and the assertion line of
// a wrapper with nothing to create.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/engine/vek_w_compositor_engine.h"
#include "vek_common/engine/vek_w_geometry_engine_2d.h"
#include "vek_common/engine/vek_w_geometry_engine_3d.h"
#include "vek_common/engine/vek_w_resources_handler.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

namespace vek_test {

// The engine's part adds the sequence time and camera to its steps.
class RecordingGeometryEngine3DPart : public RecordingStatePart<vek::GeometryEngine3DReserved> {
public:
    void setSequenceTime(double) override {}
    GUID_t findSequenceCameraGUID() override { return GUID_t{}; }
};

template <>
struct RecordingPartOf<vek::GeometryEngine3DReserved> {
    typedef RecordingGeometryEngine3DPart Type;
};

}  // namespace vek_test

namespace test_engine_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

#define VEK_TEST_RESOURCES_HANDLER_OPERATIONS(X) \
    VEK_I_ENGINE_REDECLARED_OPERATIONS(X)        \
    VEK_I_RESOURCES_HANDLER_OPERATIONS(X)
#define VEK_TEST_COMPOSITOR_ENGINE_OPERATIONS(X) \
    VEK_I_ENGINE_REDECLARED_OPERATIONS(X)        \
    VEK_I_COMPOSITOR_ENGINE_OPERATIONS(X)
#define VEK_TEST_GEOMETRY_ENGINE_2D_OPERATIONS(X) \
    VEK_I_ENGINE_REDECLARED_OPERATIONS(X)         \
    VEK_I_GEOMETRY_ENGINE_2D_OPERATIONS(X)
#define VEK_TEST_GEOMETRY_ENGINE_3D_OPERATIONS(X) \
    VEK_I_ENGINE_REDECLARED_OPERATIONS(X)         \
    VEK_I_GEOMETRY_ENGINE_3D_OPERATIONS(X)

VEK_TEST_RECORDING_DOUBLE(RecordingResourcesHandler, RecordingObject, IResourcesHandler,
                          VEK_TEST_RESOURCES_HANDLER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingCompositorEngine, RecordingObject, ICompositorEngine,
                          VEK_TEST_COMPOSITOR_ENGINE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingGeometryEngine2D, RecordingObject, IGeometryEngine2D,
                          VEK_TEST_GEOMETRY_ENGINE_2D_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingGeometryEngine3D, RecordingObject, IGeometryEngine3D,
                          VEK_TEST_GEOMETRY_ENGINE_3D_OPERATIONS)

}  // namespace

// Every operation (the identity ones, the interface's, the private part's
// accessor) reaches the implementation created under (class GUID, "") with
// the caller's arguments (bytes as bytes, the frame time unchanged) and
// hands its result back unchanged; the state steps reach the part; a second
// initObjectInterface creates nothing.
TEST(EngineWrapperTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    checkRegisteredWrapper<WResourcesHandler, IResourcesHandler, RecordingResourcesHandler>(
        "WResourcesHandler", "getResourcesHandlerReserved");
    checkRegisteredWrapper<WCompositorEngine, ICompositorEngine, RecordingCompositorEngine>(
        "WCompositorEngine", "getCompositorEngineReserved");
    checkRegisteredWrapper<WGeometryEngine2D, IGeometryEngine2D, RecordingGeometryEngine2D>(
        "WGeometryEngine2D", "getGeometryEngine2DReserved");
    checkRegisteredWrapper<WGeometryEngine3D, IGeometryEngine3D, RecordingGeometryEngine3D>(
        "WGeometryEngine3D", "getGeometryEngine3DReserved");
}

TEST(EngineWrapperTest, ClassNamesAreOneStringEach)
{
    const String& handler = vek_getVariableTypeName(static_cast<const IResourcesHandler*>(nullptr));
    const String& compositor = vek_getVariableTypeName(static_cast<const ICompositorEngine*>(nullptr));
    const String& engine2D = vek_getVariableTypeName(static_cast<const IGeometryEngine2D*>(nullptr));
    const String& engine = vek_getVariableTypeName(static_cast<const IGeometryEngine3D*>(nullptr));
    EXPECT_EQ(std::string("ResourcesHandler"), handler.getData());
    EXPECT_EQ(std::string("CompositorEngine"), compositor.getData());
    EXPECT_EQ(std::string("GeometryEngine2D"), engine2D.getData());
    EXPECT_EQ(std::string("GeometryEngine3D"), engine.getData());
    EXPECT_EQ(&compositor, &vek_getVariableTypeName(static_cast<const ICompositorEngine*>(nullptr)));
    EXPECT_EQ(&engine2D, &vek_getVariableTypeName(static_cast<const IGeometryEngine2D*>(nullptr)));
    EXPECT_EQ(&engine, &vek_getVariableTypeName(static_cast<const IGeometryEngine3D*>(nullptr)));
}

// Nothing registered: the process ends (status 1) with the assertion line
// under the member's signature.
TEST(EngineWrapperDeathTest, AttachingWithoutAnImplementationEndsTheProcess)
{
    expectMisusesEndTheProcess(
        {{[] { WResourcesHandler().initObjectInterface(); },
          "ERROR common void vek::WResourcesHandler::initObjectInterface\\(\\) - assert\\(interfaceResourcesHandler "
          "!= NULL\\)"},
         {[] { WGeometryEngine3D().initObjectInterface(); },
          "ERROR common void vek::WGeometryEngine3D::initObjectInterface\\(\\) - "
          "assert\\(interfaceGeometryEngine3D != NULL\\)"},
         {[] { WGeometryEngine2D().initObjectInterface(); },
          "ERROR common void vek::WGeometryEngine2D::initObjectInterface\\(\\) - "
          "assert\\(interfaceGeometryEngine2D != NULL\\)"},
         {[] { WCompositorEngine().initObjectInterface(); },
          "ERROR common void vek::WCompositorEngine::initObjectInterface\\(\\) - "
          "assert\\(interfaceCompositorEngine != NULL\\)"}});
}

}  // namespace test_engine_wrappers
