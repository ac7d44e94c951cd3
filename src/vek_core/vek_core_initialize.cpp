#include "vek_core/vek_core_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_core_factory_table.h"

namespace vek {

namespace {

bool_t isCompatibleVersion(uint64_t p_applicationVersion, uint64_t p_moduleVersion)
{
    return vek_getVersionMajor(p_applicationVersion) == vek_getVersionMajor(p_moduleVersion) &&
           vek_getVersionMinor(p_applicationVersion) == vek_getVersionMinor(p_moduleVersion);
}

}  // namespace

bool_t coreInitialize(ApplicationData* p_appData)
{
    if (p_appData == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot initialize component module: core");
        return 0;
    }
    const uint64_t applicationVersion = p_appData->m_frameworkVersion;
    const uint64_t moduleVersion = vek_getFrameworkVersion();
    if (!isCompatibleVersion(applicationVersion, moduleVersion)) {
        String applicationText;
        String moduleText;
        vek_appendVersionString(applicationVersion, applicationText);
        vek_appendVersionString(moduleVersion, moduleText);
        VEK_LOG_WARN("Application framework version:%s is incompatible with module framework version:%s. "
                     "Cannot initialize component module: core",
                     applicationText.getData(), moduleText.getData());
        return 0;
    }
    vek_setApplicationData(p_appData);
    // The dependency's prepare step.
    if (p_appData->m_commonInitialize == nullptr) {
        p_appData->m_commonInitialize = &commonInitialize;
    }
    if (!p_appData->commonInitialize()) {
        VEK_LOG_WARN("Unable to initialize component module dependency: common");
        return 0;
    }
    registerCoreClasses();
    static const char* const kSerializerNames[] = {"raw", "vbf", "xml", "json"};
    for (const char* name : kSerializerNames) {
        vek_associateSerializerToFileExtension(String(name), String(name));
    }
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
