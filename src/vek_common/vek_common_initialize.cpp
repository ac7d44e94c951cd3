#include "vek_common/vek_common_initialize.h"

// Before vek_registries.h: its allocator template finds the commands' type
// names only when they are declared ahead of it.
#include "vek_common/geometry/vek_path2d_commands.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/bytes/vek_compression.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"

#include <csignal>

bool_t vek::commonInitialize(vek::ApplicationData* p_appData)
{
    if (p_appData == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot initialize component module: common");
        return 0;
    }
    vek_setMainThreadID(static_cast<int32_t>(vek_getCurrentThreadID()));
    vek_setApplicationData(p_appData);
    vek_setUpMemoryAllocator();

    // The path commands by type name, so that stored paths can be read back.
    vek_addUnknownVariableAllocator<vek::Path2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::Path2DCommand<double>>();
    vek_addUnknownVariableAllocator<vek::MoveToPath2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::MoveToPath2DCommand<double>>();
    vek_addUnknownVariableAllocator<vek::LineToPath2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::LineToPath2DCommand<double>>();
    vek_addUnknownVariableAllocator<vek::CurveToPath2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::CurveToPath2DCommand<double>>();
    vek_addUnknownVariableAllocator<vek::SmoothPath2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::SmoothPath2DCommand<double>>();
    vek_addUnknownVariableAllocator<vek::QuadCurveToPath2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::QuadCurveToPath2DCommand<double>>();
    vek_addUnknownVariableAllocator<vek::QuadSmoothPath2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::QuadSmoothPath2DCommand<double>>();
    vek_addUnknownVariableAllocator<vek::ArcPath2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::ArcPath2DCommand<double>>();
    vek_addUnknownVariableAllocator<vek::ClosePath2DCommand<float>>();
    vek_addUnknownVariableAllocator<vek::ClosePath2DCommand<double>>();

    // The compressors already have the callback signatures.
    vek_addCompressDataCallback(vek::String("lz4"), vek_compressDataLZ4);
    vek_addDecompressDataCallback(vek::String("lz4"), vek_decompressDataLZ4);
    vek_addCompressDataCallback(vek::String("zip"), vek_compressDataZip);
    vek_addDecompressDataCallback(vek::String("zip"), vek_decompressDataZip);

    // A write to a closed pipe or socket fails with EPIPE instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    p_appData->m_deinitializeFunctions.pushFront(vek::commonDeinitialize);
    return 1;
}

// The common module's entry of the chain, kept beside its initialiser: a
// program that starts only this module needs no prepare step, and a
// different initialiser stored before (a test's) still runs in its place.
bool_t vek::ApplicationData::commonInitialize()
{
    if (m_commonInitialize == nullptr) {
        m_commonInitialize = &vek::commonInitialize;
    }
    return runModuleInitializer(m_commonState, m_commonInitialize, __PRETTY_FUNCTION__,
                                "Cannot initialize module:common before prepare call");
}

void vek::commonDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: common");
    }
}

bool_t vek_startComponentModule(vek::ApplicationData* p_appData, const char* p_module, const char* p_signature,
                                const char* p_moduleText)
{
    const char* shownName = p_moduleText != nullptr ? p_moduleText : p_module;
    if (p_appData == nullptr) {
        vek_log(p_module, 0, 2, p_signature, "Application data is NULL, cannot initialize component module: %s",
                shownName);
        return 0;
    }
    const uint64_t applicationVersion = p_appData->m_frameworkVersion;
    const uint64_t moduleVersion = vek_getFrameworkVersion();
    if (vek_getVersionMajor(applicationVersion) != vek_getVersionMajor(moduleVersion) ||
        vek_getVersionMinor(applicationVersion) != vek_getVersionMinor(moduleVersion)) {
        vek::String applicationText;
        vek::String moduleText;
        vek_appendVersionString(applicationVersion, applicationText);
        vek_appendVersionString(moduleVersion, moduleText);
        vek_log(p_module, 0, 2, p_signature,
                "Application framework version:%s is incompatible with module framework version:%s. "
                "Cannot initialize component module: %s",
                applicationText.getData(), moduleText.getData(), shownName);
        return 0;
    }
    vek_setApplicationData(p_appData);
    if (!p_appData->commonInitialize()) {
        vek_log(p_module, 0, 2, p_signature, "Unable to initialize component module dependency: common");
        return 0;
    }
    return 1;
}
