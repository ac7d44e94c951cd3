// The keys of the frame codec request and proposal, walked in order by one
// visitor: a reader or a writer of the codec record fields. The proposal
// has "adapterID" after "rating"; every requirement goes through the
// record's requirement converter.
#ifndef VEK_COMMON_FRAMES_VEK_FRAME_CODEC_TERMS_H
#define VEK_COMMON_FRAMES_VEK_FRAME_CODEC_TERMS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/frames/vek_frame_codec_enum_converters.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/serialization/vek_codec_record_fields.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// The keys in record order; a request has no adapter.
enum FrameCodecTermKeyEnum : uint32_t {
    VEK_FRAME_CODEC_KEY_CODEC_NAME,
    VEK_FRAME_CODEC_KEY_CODEC_IMPLEMENTATION,
    VEK_FRAME_CODEC_KEY_CODEC_OPTIONS,
    VEK_FRAME_CODEC_KEY_HARDWARE_DEVICE_NAME,
    VEK_FRAME_CODEC_KEY_RATING,
    VEK_FRAME_CODEC_KEY_ADAPTER_ID,
    VEK_FRAME_CODEC_KEY_PLANES_MODEL_SINGLE,
    VEK_FRAME_CODEC_KEY_PLANES_MODEL_420,
    VEK_FRAME_CODEC_KEY_PLANES_MODEL_410,
    VEK_FRAME_CODEC_KEY_PLANES_MODEL_411,
    VEK_FRAME_CODEC_KEY_PLANES_MODEL_422,
    VEK_FRAME_CODEC_KEY_PLANES_MODEL_444,
    VEK_FRAME_CODEC_KEY_PLANES_MODEL_YUV,
    VEK_FRAME_CODEC_KEY_PLANES_MODEL,
    VEK_FRAME_CODEC_KEY_COLOR_SPACE_RGB,
    VEK_FRAME_CODEC_KEY_COLOR_SPACE_BT601,
    VEK_FRAME_CODEC_KEY_COLOR_SPACE_BT601_FULL_RANGE,
    VEK_FRAME_CODEC_KEY_COLOR_SPACE_BT709,
    VEK_FRAME_CODEC_KEY_COLOR_SPACE_BT709_FULL_RANGE,
    VEK_FRAME_CODEC_KEY_COLOR_SPACE_YUV,
    VEK_FRAME_CODEC_KEY_COLOR_SPACE,
    VEK_FRAME_CODEC_KEY_CODEC_PROFILE_BASELINE,
    VEK_FRAME_CODEC_KEY_CODEC_PROFILE_MAIN,
    VEK_FRAME_CODEC_KEY_CODEC_PROFILE_HIGH,
    VEK_FRAME_CODEC_KEY_CODEC_PROFILE,
    VEK_FRAME_CODEC_KEY_VARIABLE_QUALITY,
    VEK_FRAME_CODEC_KEY_VIDEO,
    VEK_FRAME_CODEC_KEY_LOSSLESS,
    VEK_FRAME_CODEC_KEY_PACKED_BLOCKS,
    VEK_FRAME_CODEC_KEY_MULTI_SLICE,
    VEK_FRAME_CODEC_KEY_COMPRESSION_RLE,
    VEK_FRAME_CODEC_KEY_COMPRESSION_LZ4,
    VEK_FRAME_CODEC_KEY_COMPRESSION_ZIP,
    VEK_FRAME_CODEC_KEY_COMPRESSION,
    VEK_FRAME_CODEC_KEY_COUNT,
};

// Reads each key it is shown; false at the first failing read.
class FrameCodecTermReader {
public:
    explicit FrameCodecTermReader(IDeserializer* p_deserializer) : m_deserializer(p_deserializer) {}

    bool_t text(const String& p_name, String& p_value) { return vek_readCodecString(m_deserializer, p_name, p_value); }
    bool_t id(const String& p_name, uint64_t& p_value) { return vek_readCodecId(m_deserializer, p_name, p_value); }
    bool_t flag(const String& p_name, bool_t& p_value) { return vek_readCodecFlag(m_deserializer, p_name, p_value); }
    template <typename E>
    bool_t enumValue(const String& p_name, E& p_value, CodecEnumConverter p_converter)
    {
        return vek_readCodecEnum(m_deserializer, p_name, p_value, p_converter);
    }

private:
    IDeserializer* m_deserializer;
};

// Writes (or declares) each key it is shown in its run.
class FrameCodecTermWriter {
public:
    FrameCodecTermWriter(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
        : m_serializer(p_serializer), m_firstRun(p_firstRun), m_header(p_header), m_flag(p_flag)
    {
    }

    bool_t text(const String& p_name, const String& p_value)
    {
        return vek_writeCodecString(m_serializer, p_name, p_value, m_firstRun, m_header, m_flag);
    }
    bool_t id(const String& p_name, uint64_t p_value)
    {
        return vek_writeCodecId(m_serializer, p_name, p_value, m_firstRun, m_header, m_flag);
    }
    bool_t flag(const String& p_name, bool_t p_value)
    {
        return vek_writeCodecFlag(m_serializer, p_name, p_value, m_firstRun, m_header, m_flag);
    }
    template <typename E>
    bool_t enumValue(const String& p_name, E p_value, CodecEnumConverter p_converter)
    {
        return vek_writeCodecEnum(m_serializer, p_name, static_cast<uint32_t>(p_value), p_converter, m_firstRun,
                                  m_header, m_flag);
    }

private:
    ISerializer* m_serializer;
    bool_t m_firstRun;
    bool_t m_header;
    bool_t& m_flag;
};

}  // namespace vek

// "codecName", "codecImplementation" ...: a String that lives for the whole
// process.
const vek::String& vek_getFrameCodecTermKeyName(vek::FrameCodecTermKeyEnum p_key);

// The adapter key: a proposal's, none for a request.
template <typename V>
bool_t vek_visitFrameCodecAdapter(vek::FrameCodecRequest&, V&)
{
    return 1;
}
template <typename V>
bool_t vek_visitFrameCodecAdapter(vek::FrameCodecProposal& p_record, V& p_visitor)
{
    return p_visitor.id(vek_getFrameCodecTermKeyName(vek::VEK_FRAME_CODEC_KEY_ADAPTER_ID), p_record.m_adapterID);
}

// Shows p_visitor every key of p_record in order; stops at the first false.
template <typename R, typename V>
bool_t vek_visitFrameCodecTerms(R& p_record, V& p_visitor, vek::CodecEnumConverter p_requirementConverter)
{
    using namespace vek;
    const CodecEnumConverter c = p_requirementConverter;
    V& v = p_visitor;
    R& r = p_record;
    auto key = [](FrameCodecTermKeyEnum p_key) -> const String& { return vek_getFrameCodecTermKeyName(p_key); };
    return v.text(key(VEK_FRAME_CODEC_KEY_CODEC_NAME), r.m_codecName) &&
           v.text(key(VEK_FRAME_CODEC_KEY_CODEC_IMPLEMENTATION), r.m_codecImplementation) &&
           v.text(key(VEK_FRAME_CODEC_KEY_CODEC_OPTIONS), r.m_codecOptions) &&
           v.text(key(VEK_FRAME_CODEC_KEY_HARDWARE_DEVICE_NAME), r.m_hardwareDeviceName) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_RATING), r.m_rating, vek_convertFrameCodecRatingEnum) &&
           vek_visitFrameCodecAdapter(r, v) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_PLANES_MODEL_SINGLE), r.m_planesModelSingle, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_PLANES_MODEL_420), r.m_planesModel420, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_PLANES_MODEL_410), r.m_planesModel410, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_PLANES_MODEL_411), r.m_planesModel411, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_PLANES_MODEL_422), r.m_planesModel422, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_PLANES_MODEL_444), r.m_planesModel444, c) &&
           v.flag(key(VEK_FRAME_CODEC_KEY_PLANES_MODEL_YUV), r.m_planesModelYUV) &&
           v.flag(key(VEK_FRAME_CODEC_KEY_PLANES_MODEL), r.m_planesModel) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_COLOR_SPACE_RGB), r.m_colorSpaceRGB, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_COLOR_SPACE_BT601), r.m_colorSpaceBT601, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_COLOR_SPACE_BT601_FULL_RANGE), r.m_colorSpaceBT601FullRange, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_COLOR_SPACE_BT709), r.m_colorSpaceBT709, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_COLOR_SPACE_BT709_FULL_RANGE), r.m_colorSpaceBT709FullRange, c) &&
           v.flag(key(VEK_FRAME_CODEC_KEY_COLOR_SPACE_YUV), r.m_colorSpaceYUV) &&
           v.flag(key(VEK_FRAME_CODEC_KEY_COLOR_SPACE), r.m_colorSpace) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_CODEC_PROFILE_BASELINE), r.m_codecProfileBaseline, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_CODEC_PROFILE_MAIN), r.m_codecProfileMain, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_CODEC_PROFILE_HIGH), r.m_codecProfileHigh, c) &&
           v.flag(key(VEK_FRAME_CODEC_KEY_CODEC_PROFILE), r.m_codecProfile) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_VARIABLE_QUALITY), r.m_variableQuality, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_VIDEO), r.m_video, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_LOSSLESS), r.m_lossless, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_PACKED_BLOCKS), r.m_packedBlocks, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_MULTI_SLICE), r.m_multiSlice, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_COMPRESSION_RLE), r.m_compressionRle, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_COMPRESSION_LZ4), r.m_compressionLz4, c) &&
           v.enumValue(key(VEK_FRAME_CODEC_KEY_COMPRESSION_ZIP), r.m_compressionZip, c) &&
           v.flag(key(VEK_FRAME_CODEC_KEY_COMPRESSION), r.m_compression);
}

#endif
