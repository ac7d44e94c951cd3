/*
 * Starts the core module and gives the modules that stand on it a common way to start what they
 * depend on. coreInitialize runs the shared module start first, then the registrations, then the
 * factory table. The two helpers at the end store an initialiser only where none is stored and
 * then run the chain step, so one stored earlier stays in force.
 */
#include "vek_core/vek_core_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_core_factory_table.h"

namespace vek {

bool_t coreInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModule(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    registerCoreClasses();
    static const char* const kSerializerNames[] = {"raw", "vbf", "xml", "json"};
    for (const char* name : kSerializerNames) {
        vek_associateSerializerToFileExtension(String(name), String(name));
    }
    // Reached only after the start step has succeeded, so a refused start adds no deinitialiser
    // here.
    p_appData->m_deinitializeFunctions.pushFront(&coreDeinitialize);
    VEK_ASSERT(p_appData->m_core != NULL);
    fillCoreFactoryTable(*p_appData->m_core);
    return 1;
}

void coreDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: core");
    }
}

}  // namespace vek

bool_t vek_startComponentModuleOnCore(vek::ApplicationData* p_appData, const char* p_module, const char* p_signature,
                                      const char* p_moduleText)
{
    if (!vek_startComponentModule(p_appData, p_module, p_signature, p_moduleText)) {
        return 0;
    }
    if (p_appData->m_coreInitialize == nullptr) {
        p_appData->m_coreInitialize = &vek::coreInitialize;
    }
    if (!p_appData->coreInitialize()) {
        vek_log(p_module, 0, 2, p_signature, "Unable to initialize component module dependency: core");
        return 0;
    }
    return 1;
}

bool_t vek_initializeModuleDependency(vek::ApplicationData* p_appData, vek::ModuleInitializeFunction& p_slot,
                                      vek::ModuleInitializeFunction p_initialize,
                                      bool_t (vek::ApplicationData::*p_step)(), const char* p_dependency,
                                      const char* p_module, const char* p_signature)
{
    // p_slot is a reference, so the initialiser lands in the caller's own slot before p_step runs.
    // Nothing here clears it again if the step fails.
    if (p_slot == nullptr) {
        p_slot = p_initialize;
    }
    if (!(p_appData->*p_step)()) {
        vek_log(p_module, 0, 2, p_signature, "Unable to initialize component module dependency: %s", p_dependency);
        return 0;
    }
    return 1;
}
