#include "vek_picture/vek_picture_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_picture/vek_picture_classes.h"

namespace vek {

namespace {

bool_t isCompatibleVersion(uint64_t p_applicationVersion, uint64_t p_moduleVersion)
{
    return vek_getVersionMajor(p_applicationVersion) == vek_getVersionMajor(p_moduleVersion) &&
           vek_getVersionMinor(p_applicationVersion) == vek_getVersionMinor(p_moduleVersion);
}

}  // namespace

bool_t pictureInitialize(ApplicationData* p_appData)
{
    if (p_appData == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot initialize component module: picture");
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
                     "Cannot initialize component module: picture",
                     applicationText.getData(), moduleText.getData());
        return 0;
    }
    vek_setApplicationData(p_appData);
    if (p_appData->m_commonInitialize == nullptr) {
        p_appData->m_commonInitialize = &commonInitialize;
    }
    if (!p_appData->commonInitialize()) {
        VEK_LOG_WARN("Unable to initialize component module dependency: common");
        return 0;
    }
    if (p_appData->m_coreInitialize == nullptr) {
        p_appData->m_coreInitialize = &coreInitialize;
    }
    if (!p_appData->coreInitialize()) {
        VEK_LOG_WARN("Unable to initialize component module dependency: core");
        return 0;
    }
    registerPictureClasses();
    vek_associateSerializerToFileExtension(String("rmg"), String("raw"));
    vek_associateSerializerToFileExtension(String("vmg"), String("vbf"));
    p_appData->m_deinitializeFunctions.pushFront(&pictureDeinitialize);
    VEK_ASSERT(p_appData->m_picture != NULL);
    return 1;
}

void pictureDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: picture");
    }
}

}  // namespace vek
