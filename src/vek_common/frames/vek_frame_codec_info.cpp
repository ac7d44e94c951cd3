/*
 * Copies, reads and writes the record of settings that a codec match agrees on. The reader and the
 * writer name the same members in the same order, with the same keys and converters, so a change
 * to one list needs the same change in the other. Strings and scalars go straight to the field
 * helpers, while each set passes through an array of bytes on its way to or from the stream.
 */
#include "vek_common/frames/vek_frame_codec_info.h"

#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/frames/vek_frame_codec_enum_converters.h"
#include "vek_common/frames/vek_frame_codec_terms.h"
#include "vek_common/picture/vek_pixel_format_names.h"
#include "vek_common/serialization/vek_codec_record_fields.h"
#include "vek_common/serialization/vek_record_fields.h"

#include <cstdint>

namespace vek {

namespace {

// The keys the info has beyond those it shares with the request.
enum InfoSetKeyEnum : uint32_t {
    // The values index the name table in infoSetKey, counting from 0, so the two lists must keep
    // the same order and length.
    INFO_KEY_PLANES_MODELS,
    INFO_KEY_COLOR_SPACES,
    INFO_KEY_CODEC_PROFILES,
    INFO_KEY_COMPRESSIONS,
};

const String& infoSetKey(InfoSetKeyEnum p_key)
{
    // Built once, on the first call, and kept from then on, so the returned reference can be held.
    // INFO_KEY_COLOR_SPACES is 1 and gives "colorSpaces"; a new key needs its name here and a
    // larger array size.
    static const String s_names[4] = {String("planesModels"), String("colorSpaces"), String("codecProfiles"),
                                      String("compressions")};
    return s_names[p_key];
}

const String& infoTermKey(FrameCodecTermKeyEnum p_key) { return vek_getFrameCodecTermKeyName(p_key); }

// Refills p_target in the iteration order of p_source, because that order carries the preference.
// The two must be different sets, which the self check in operator= ensures.
template <typename E>
void copyInfoSet(HashSet<E>& p_target, const HashSet<E>& p_source)
{
    p_target.clear();
    for (typename HashSet<E>::const_iterator it = p_source.begin(); it != p_source.end(); ++it) {
        p_target.pushBack(*it);
    }
}

// Adds the stored values to the set, in their order.
template <typename E>
bool_t readInfoSet(IDeserializer* p_deserializer, const String& p_name, HashSet<E>& p_set, CodecEnumConverter p_converter)
{
    // The bytes land here first, so a failed read leaves p_set as it was.
    Array<uint8_t> values;
    if (!vek_readCodecEnumBytes(p_deserializer, p_name, values, p_converter)) {
        return 0;
    }
    // Turns the stored bytes back into 32-bit enumeration values. If p_set holds I420 and the
    // stream holds I444 then I420, the result is I420, I444; for the stored values alone, start
    // from an empty set.
    vek_widenCodecSet(values, p_set);
    return 1;
}

// The reverse of readInfoSet: the set is narrowed to one byte a value, in its order, then written.
// A value above 255 would not survive this, so new enumerators of these types must fit in a byte.
template <typename E>
bool_t writeInfoSet(ISerializer* p_serializer, const String& p_name, const HashSet<E>& p_set,
                   CodecEnumConverter p_converter, bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    Array<uint8_t> values;
    vek_narrowCodecSet(p_set, values);
    return vek_writeCodecEnumBytes(p_serializer, p_name, values, p_converter, p_firstRun, p_header, p_flag);
}

}  // namespace

// The class gives its scalars no initial values, so the rating, the adapter and the flags get
// theirs here; a scalar added without an entry would start undefined.
FrameCodecInfo::FrameCodecInfo()
    : m_codecName(),
      m_codecImplementation(),
      m_codecOptions(),
      m_hardwareDeviceName(),
      m_rating(VEK_FRAME_CODEC_RATING_NONE),
      m_adapterID(0),
      m_planesModels(),
      m_colorSpaces(),
      m_codecProfiles(),
      m_variableQuality(0),
      m_video(0),
      m_lossless(0),
      m_packedBlocks(0),
      m_multiSlice(0),
      m_compressions()
{
}

// The default constructor runs first, so the base starts fresh instead of being copied from
// p_source.
FrameCodecInfo::FrameCodecInfo(const FrameCodecInfo& p_source) : FrameCodecInfo() { *this = p_source; }

// The base's assignment is not called, so this object keeps its own base state. Members are listed
// by hand: a new one is lost in copies and clones until it is added here.
FrameCodecInfo& FrameCodecInfo::operator=(const FrameCodecInfo& p_source)
{
    // Emptying a set before refilling it from itself would lose it.
    if (&p_source == this) {
        return *this;
    }
    m_codecName = p_source.m_codecName;
    m_codecImplementation = p_source.m_codecImplementation;
    m_codecOptions = p_source.m_codecOptions;
    m_hardwareDeviceName = p_source.m_hardwareDeviceName;
    m_rating = p_source.m_rating;
    m_adapterID = p_source.m_adapterID;
    copyInfoSet(m_planesModels, p_source.m_planesModels);
    copyInfoSet(m_colorSpaces, p_source.m_colorSpaces);
    copyInfoSet(m_codecProfiles, p_source.m_codecProfiles);
    m_variableQuality = p_source.m_variableQuality;
    m_video = p_source.m_video;
    m_lossless = p_source.m_lossless;
    m_packedBlocks = p_source.m_packedBlocks;
    m_multiSlice = p_source.m_multiSlice;
    copyInfoSet(m_compressions, p_source.m_compressions);
    return *this;
}

// The members go in reverse order: compressions, profiles, colour spaces,
// planes models, then the strings.
FrameCodecInfo::~FrameCodecInfo() {}

RefCountedData* FrameCodecInfo::clone() const { return new FrameCodecInfo(*this); }

const String& FrameCodecInfo::getClassNameStatic()
{
    static const String s_name("FrameCodecInfo");
    return s_name;
}

bool_t FrameCodecInfo::readSerialized(IDeserializer* p_deserializer)
{
    IDeserializer* d = p_deserializer;
    // Evaluation runs left to right and stops at the first failure. If the adapter fails, the
    // strings and the rating already hold new values, and the sets and flags keep their old ones.
    return vek_readCodecString(d, infoTermKey(VEK_FRAME_CODEC_KEY_CODEC_NAME), m_codecName) &&
           vek_readCodecString(d, infoTermKey(VEK_FRAME_CODEC_KEY_CODEC_IMPLEMENTATION), m_codecImplementation) &&
           vek_readCodecString(d, infoTermKey(VEK_FRAME_CODEC_KEY_CODEC_OPTIONS), m_codecOptions) &&
           vek_readCodecString(d, infoTermKey(VEK_FRAME_CODEC_KEY_HARDWARE_DEVICE_NAME), m_hardwareDeviceName) &&
           vek_readCodecEnum(d, infoTermKey(VEK_FRAME_CODEC_KEY_RATING), m_rating, vek_convertFrameCodecRatingEnum) &&
           vek_readCodecId(d, infoTermKey(VEK_FRAME_CODEC_KEY_ADAPTER_ID), m_adapterID) &&
           readInfoSet(d, infoSetKey(INFO_KEY_PLANES_MODELS), m_planesModels, vek_convertPixelPlanesModelEnum) &&
           readInfoSet(d, infoSetKey(INFO_KEY_COLOR_SPACES), m_colorSpaces, vek_convertColorSpaceEnum) &&
           readInfoSet(d, infoSetKey(INFO_KEY_CODEC_PROFILES), m_codecProfiles, vek_convertFrameCodecProfileEnum) &&
           vek_readCodecFlag(d, infoTermKey(VEK_FRAME_CODEC_KEY_VARIABLE_QUALITY), m_variableQuality) &&
           vek_readCodecFlag(d, infoTermKey(VEK_FRAME_CODEC_KEY_VIDEO), m_video) &&
           vek_readCodecFlag(d, infoTermKey(VEK_FRAME_CODEC_KEY_LOSSLESS), m_lossless) &&
           vek_readCodecFlag(d, infoTermKey(VEK_FRAME_CODEC_KEY_PACKED_BLOCKS), m_packedBlocks) &&
           vek_readCodecFlag(d, infoTermKey(VEK_FRAME_CODEC_KEY_MULTI_SLICE), m_multiSlice) &&
           readInfoSet(d, infoSetKey(INFO_KEY_COMPRESSIONS), m_compressions, vek_convertCompressionTypeEnum);
}

bool_t FrameCodecInfo::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t FrameCodecInfo::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                            bool_t& p_flag)
{
    ISerializer* s = p_serializer;
    const bool_t f = p_firstRun;
    const bool_t h = p_header;
    // A reference, so that what the helpers set reaches the caller's flag.
    bool_t& g = p_flag;
    // The list is the same in each run, and p_firstRun tells the helpers which run it is, which is
    // how a text encoding gets its attributes out before the other members. A failing write ends
    // the chain with the members before it already handed over.
    return vek_writeCodecString(s, infoTermKey(VEK_FRAME_CODEC_KEY_CODEC_NAME), m_codecName, f, h, g) &&
           vek_writeCodecString(s, infoTermKey(VEK_FRAME_CODEC_KEY_CODEC_IMPLEMENTATION), m_codecImplementation, f, h,
                                g) &&
           vek_writeCodecString(s, infoTermKey(VEK_FRAME_CODEC_KEY_CODEC_OPTIONS), m_codecOptions, f, h, g) &&
           vek_writeCodecString(s, infoTermKey(VEK_FRAME_CODEC_KEY_HARDWARE_DEVICE_NAME), m_hardwareDeviceName, f, h,
                                g) &&
           vek_writeCodecEnum(s, infoTermKey(VEK_FRAME_CODEC_KEY_RATING), m_rating, vek_convertFrameCodecRatingEnum, f, h,
                              g) &&
           vek_writeCodecId(s, infoTermKey(VEK_FRAME_CODEC_KEY_ADAPTER_ID), m_adapterID, f, h, g) &&
           writeInfoSet(s, infoSetKey(INFO_KEY_PLANES_MODELS), m_planesModels, vek_convertPixelPlanesModelEnum, f, h, g) &&
           writeInfoSet(s, infoSetKey(INFO_KEY_COLOR_SPACES), m_colorSpaces, vek_convertColorSpaceEnum, f, h, g) &&
           writeInfoSet(s, infoSetKey(INFO_KEY_CODEC_PROFILES), m_codecProfiles, vek_convertFrameCodecProfileEnum, f, h, g) &&
           vek_writeCodecFlag(s, infoTermKey(VEK_FRAME_CODEC_KEY_VARIABLE_QUALITY), m_variableQuality, f, h, g) &&
           vek_writeCodecFlag(s, infoTermKey(VEK_FRAME_CODEC_KEY_VIDEO), m_video, f, h, g) &&
           vek_writeCodecFlag(s, infoTermKey(VEK_FRAME_CODEC_KEY_LOSSLESS), m_lossless, f, h, g) &&
           vek_writeCodecFlag(s, infoTermKey(VEK_FRAME_CODEC_KEY_PACKED_BLOCKS), m_packedBlocks, f, h, g) &&
           vek_writeCodecFlag(s, infoTermKey(VEK_FRAME_CODEC_KEY_MULTI_SLICE), m_multiSlice, f, h, g) &&
           writeInfoSet(s, infoSetKey(INFO_KEY_COMPRESSIONS), m_compressions, vek_convertCompressionTypeEnum, f, h, g);
}

}  // namespace vek
