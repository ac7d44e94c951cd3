/*
 * Starts the shaderc module on top of the core and language modules, then registers its compiler
 * class and queues its deinitialiser. A failed dependency returns before either is done.
 */
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_language/vek_language_initialize.h"
#include "vek_lib_shaderc/compiler/vek_shaderc_compiler.h"

namespace vek {

bool_t libShadercInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__, "libShaderc")) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_languageInitialize, &languageInitialize,
                                        &ApplicationData::languageInitialize, "language", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    vek_addObjectAllocator<ShadercCompiler>();
    p_appData->m_deinitializeFunctions.pushFront(&shadercDeinitialize);
    return 1;
}

void shadercDeinitialize()
{
    // The module holds no library or global state of its own here, so shutdown only warns when the
    // application data is already gone.
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: libShaderc");
    }
}

}  // namespace vek
