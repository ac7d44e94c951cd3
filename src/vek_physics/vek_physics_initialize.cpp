/*
 * Starts the physics module in a fixed order: the common start on the core, the project module,
 * the geometry module, the allocators of its own classes, and last its deinitialiser. Any step
 * that returns 0 ends the start before a class is registered.
 */
#include "vek_physics/vek_physics_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_geometry/vek_geometry_initialize.h"
#include "vek_physics/attributes/vek_collision_3d_attribute.h"
#include "vek_physics/attributes/vek_hit_test_attribute.h"
#include "vek_physics/attributes/vek_rigid_body_3d_attribute.h"
#include "vek_physics/engines/vek_physics_engine_2d.h"
#include "vek_physics/engines/vek_physics_engine_3d.h"
#include "vek_physics/engines/vek_tester_engine.h"
#include "vek_project/vek_project_initialize.h"

namespace vek {

bool_t physicsInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // The free function is the initialiser to store when the slot is empty; the member function is
    // the application data's chain step for that module.
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_projectInitialize, &projectInitialize,
                                        &ApplicationData::projectInitialize, "project", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_geometryInitialize, &geometryInitialize,
                                        &ApplicationData::geometryInitialize, "geometry", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    // The order of the physics classes: hit-test attribute, collision
    // attributes, rigid-body attributes, tester engine, 2D engine, 3D engine.
    vek_addObjectAllocator<HitTestAttribute>();
    // Each number type is a class of its own to the registry, so float and double are registered
    // separately.
    vek_addObjectAllocator<Collision3DAttribute<float>>();
    vek_addObjectAllocator<Collision3DAttribute<double>>();
    vek_addObjectAllocator<RigidBody3DAttribute<float>>();
    vek_addObjectAllocator<RigidBody3DAttribute<double>>();
    vek_addObjectAllocator<TesterEngine>();
    vek_addObjectAllocator<PhysicsEngine2D>();
    vek_addObjectAllocator<PhysicsEngine3D>();
    // Reached only when every dependency has started; the front position puts it ahead of entries
    // already in the list.
    p_appData->m_deinitializeFunctions.pushFront(&physicsDeinitialize);
    return 1;
}

// Releases nothing and only warns when the application data is already gone.
void physicsDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: physics");
    }
}

}  // namespace vek
