/*
 * Starts the geometry module on an application. The core start-up step comes first; then
 * allocators for the collision detector and the shape generator are registered, each for float and
 * double, and the deinitialiser is added to the application data's list.
 */
#include "vek_geometry/vek_geometry_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_geometry/collision/vek_collision_detector.h"
#include "vek_geometry/shapes/vek_shape_generator.h"

namespace vek {

bool_t geometryInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // By class name and by (class GUID, type name), in this order.
    vek_addObjectAllocator<CollisionDetector<float>>();
    vek_addObjectAllocator<CollisionDetector<double>>();
    vek_addObjectAllocator<ShapeGenerator<float>>();
    vek_addObjectAllocator<ShapeGenerator<double>>();
    // Reached only after the start-up step succeeded, so a failed call adds no deinitialiser.
    p_appData->m_deinitializeFunctions.pushFront(&geometryDeinitialize);
    return 1;
}

void geometryDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: geometry");
    }
}

}  // namespace vek
