#include "vek_common/frames/vek_frame_codec_terms.h"

const vek::String& vek_getFrameCodecTermKeyName(vek::FrameCodecTermKeyEnum p_key)
{
    static const char* const kNames[vek::VEK_FRAME_CODEC_KEY_COUNT] = {
        "codecName",
        "codecImplementation",
        "codecOptions",
        "hardwareDeviceName",
        "rating",
        "adapterID",
        "planesModelSingle",
        "planesModel420",
        "planesModel410",
        "planesModel411",
        "planesModel422",
        "planesModel444",
        "planesModelYUV",
        "planesModel",
        "colorSpaceRGB",
        "colorSpaceBT601",
        "colorSpaceBT601FullRange",
        "colorSpaceBT709",
        "colorSpaceBT709FullRange",
        "colorSpaceYUV",
        "colorSpace",
        "codecProfileBaseline",
        "codecProfileMain",
        "codecProfileHigh",
        "codecProfile",
        "variableQuality",
        "video",
        "lossless",
        "packedBlocks",
        "multiSlice",
        "compressionRle",
        "compressionLz4",
        "compressionZip",
        "compression",
    };
    // Built once, by the first caller while any other waits.
    static const vek::String* const s_names = [] {
        static vek::String s_built[vek::VEK_FRAME_CODEC_KEY_COUNT];
        for (uint32_t index = 0; index < vek::VEK_FRAME_CODEC_KEY_COUNT; ++index) {
            s_built[index] = kNames[index];
        }
        return s_built;
    }();
    return s_names[p_key < vek::VEK_FRAME_CODEC_KEY_COUNT ? static_cast<uint32_t>(p_key) : 0u];
}
