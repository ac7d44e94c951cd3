#include "vek_common/vek_common_initialize.h"

// Before vek_registries.h: its allocator template finds the commands' type
// names only when they are declared ahead of it.
#include "vek_common/geometry/vek_path2d_commands.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/bytes/vek_compression.h"
#include "vek_common/object/vek_registries.h"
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

void vek::commonDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: common");
    }
}
