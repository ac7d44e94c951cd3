/*
 * Starts the project module on an application: the shared core and the geometry and language
 * modules come up first, then the module's own classes, value types, file extensions and factory
 * table are set up. Each step before the registrations can fail and ends the run with 0.
 */
#include "vek_project/vek_project_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_geometry/vek_geometry_initialize.h"
#include "vek_language/vek_language_initialize.h"
#include "vek_project/shapes/vek_shape_value_types.h"
#include "vek_project/vek_project_factory_table.h"

namespace vek {

namespace {

// Document kinds in the order prj, sc2d, sc3d, 2d, 3d; within a kind the
// encodings raw, vbf, xml, json, named by the first letter.
const char* const kProjectFileExtensions[][2] = {
    {"rprj", "raw"},  {"vprj", "vbf"},  {"xprj", "xml"},  {"jprj", "json"},
    {"rsc2d", "raw"}, {"vsc2d", "vbf"}, {"xsc2d", "xml"}, {"jsc2d", "json"},
    {"rsc3d", "raw"}, {"vsc3d", "vbf"}, {"xsc3d", "xml"}, {"jsc3d", "json"},
    {"r2d", "raw"},   {"v2d", "vbf"},   {"x2d", "xml"},   {"j2d", "json"},
    {"r3d", "raw"},   {"v3d", "vbf"},   {"x3d", "xml"},   {"j3d", "json"},
};

}  // namespace

bool_t projectInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    // A failure here returns before anything of this module is registered; steps that already
    // succeeded are not undone.
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_geometryInitialize, &geometryInitialize,
                                        &ApplicationData::geometryInitialize, "geometry", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_languageInitialize, &languageInitialize,
                                        &ApplicationData::languageInitialize, "language", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    registerProjectClasses();
    registerShape3DValueTypes();
    // The first entry of a pair is the extension and the second the serializer, so the pair vsc2d,
    // vbf binds the extension vsc2d to the serializer vbf.
    for (const auto& binding : kProjectFileExtensions) {
        vek_associateSerializerToFileExtension(String(binding[0]), String(binding[1]));
    }
    // Placed at the front, ahead of any entry the steps above have added.
    p_appData->m_deinitializeFunctions.pushFront(&projectDeinitialize);
    VEK_ASSERT(p_appData->m_project != NULL);
    fillProjectFactoryTable(*p_appData->m_project);
    return 1;
}

void projectDeinitialize()
{
    // Only a missing application data is reported; otherwise the call does nothing.
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: project");
    }
}

}  // namespace vek
