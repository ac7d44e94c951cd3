// Processor checks and the kernel each conversion takes.
#include "vek_picture/yuv/vek_yuv420_kernels.h"

namespace vek {

// __builtin_cpu_supports reports AVX2 only when the operating system saves
// the YMM registers (XGETBV).
bool_t isAVX2Supported()
{
#ifdef VEK_YUV420_X86
    return __builtin_cpu_supports("avx2") ? 1 : 0;
#else
    return 0;
#endif
}

bool_t isSSSE3Supported()
{
#ifdef VEK_YUV420_X86
    return __builtin_cpu_supports("ssse3") ? 1 : 0;
#else
    return 0;
#endif
}

bool_t isSSE2Supported()
{
#ifdef VEK_YUV420_X86
    return 1;
#else
    return 0;
#endif
}

RGBToYUV420Kernel vek_chooseRGBToYUV420Kernel()
{
#ifdef VEK_YUV420_X86
    if (isAVX2Supported()) {
        return &convertRGBToYUV420AVX2;
    }
    if (isSSSE3Supported()) {
        return &convertRGBToYUV420SSSE3;
    }
    if (isSSE2Supported()) {
        return &convertRGBToYUV420SSE2;
    }
#endif
    return &convertRGBToYUV420Portable;
}

YUV420ToRGBKernel vek_chooseYUV420ToRGBKernel()
{
#ifdef VEK_YUV420_X86
    if (isAVX2Supported()) {
        return &convertYUV420ToRGBAVX2;
    }
    if (isSSE2Supported()) {
        return &convertYUV420ToRGBSSE2;
    }
#endif
    return &convertYUV420ToRGBPortable;
}

}  // namespace vek
