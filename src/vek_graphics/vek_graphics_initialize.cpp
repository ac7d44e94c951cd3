/*
 * Brings the graphics module up step by step and returns 0 at the first step that fails. The core
 * start comes first, then the three module dependencies, and only then are the classes, the
 * deinitialiser and the function table put in place.
 */
#include "vek_graphics/vek_graphics_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_graphics/registry/vek_graphics_function_table.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_system/vek_system_initialize.h"

namespace vek {

bool_t graphicsInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // The stored initialiser, the module's function, the ApplicationData method and the name must
    // all mean the same module.
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_pictureInitialize, &pictureInitialize,
                                        &ApplicationData::pictureInitialize, "picture", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_projectInitialize, &projectInitialize,
                                        &ApplicationData::projectInitialize, "project", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_systemInitialize, &systemInitialize,
                                        &ApplicationData::systemInitialize, "system", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    // Reached only when every dependency has succeeded, so a failed start registers no graphics
    // class and pushes no deinitialiser.
    registerGraphicsClasses();
    // Pushed after the dependencies ran, so it stands ahead of entries they added before.
    p_appData->m_deinitializeFunctions.pushFront(&graphicsDeinitialize);
    VEK_ASSERT(p_appData->m_graphics != NULL);
    fillGraphicsFunctionTable(*p_appData->m_graphics);
    return 1;
}

void graphicsDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: graphics");
    }
}

}  // namespace vek
