/*
 * Starts the engine module on an application: the core chain first, then the project and graphics
 * modules, then the registration of the engine's own classes. The first step that fails ends the
 * start with 0, before an engine class or the deinitialiser is registered here.
 */
#include "vek_engine/vek_engine_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_engine/compositor/vek_compositor_engine.h"
#include "vek_engine/geometry2d/vek_geometry_engine_2d.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"
#include "vek_engine/resources/vek_resources_handler.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_project/vek_project_initialize.h"

namespace vek {

bool_t engineInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_projectInitialize, &projectInitialize,
                                        &ApplicationData::projectInitialize, "project", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_graphicsInitialize, &graphicsInitialize,
                                        &ApplicationData::graphicsInitialize, "graphics", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    // The order of the engine classes: resources handler, compositor, 2D
    // geometry engine, 3D geometry engine.
    vek_addObjectAllocator<ResourcesHandler>();
    vek_addObjectAllocator<CompositorEngine>();
    vek_addObjectAllocator<GeometryEngine2D>();
    vek_addObjectAllocator<GeometryEngine3D>();
    // Reached only after every dependency has started, so a failed start leaves no engine
    // deinitialiser in the list from this call.
    p_appData->m_deinitializeFunctions.pushFront(&engineDeinitialize);
    return 1;
}

void engineDeinitialize()
{
    // Takes no argument, so it looks up the process-wide application data; when that is there,
    // nothing is left to do.
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: engine");
    }
}

}  // namespace vek
