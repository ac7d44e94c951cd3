// The agreed settings of a frame codec negotiation: the codec's names,
// rating and adapter, the agreed planes models, colour spaces, profiles and
// compressions (most preferred first), and the agreed features.
#ifndef VEK_COMMON_FRAMES_VEK_FRAME_CODEC_INFO_H
#define VEK_COMMON_FRAMES_VEK_FRAME_CODEC_INFO_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/frames/vek_frame_codec_enums.h"
#include "vek_common/frames/vek_frame_codec_records.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Serialized as "codecName", "codecImplementation", "codecOptions",
// "hardwareDeviceName", "rating", "adapterID", "planesModels",
// "colorSpaces", "codecProfiles", "variableQuality", "video", "lossless",
// "packedBlocks", "multiSlice", "compressions"; the strings and the adapter
// as attributes, each set as an array of bytes in its order (names in text
// encodings).
class FrameCodecInfo : public RefCountedData {
public:
    FrameCodecInfo();
    FrameCodecInfo(const FrameCodecInfo& p_source);
    // The strings and scalars; each set emptied and refilled in the source's
    // order. Assigning a record to itself changes nothing.
    FrameCodecInfo& operator=(const FrameCodecInfo& p_source);
    // The sets go compressions, profiles, colour spaces, planes models.
    ~FrameCodecInfo() override;

    RefCountedData* clone() const override;

    // Member by member; false at the first failing read, the members read
    // before it keep their new values. A rating the stream lacks reads as
    // NONE; a set is added to in the stored order, without being emptied
    // first, a value it holds already skipped.
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    // One run for binary encodings; two for text ones, the strings and the
    // adapter in the first; the header run declares the members.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    // "FrameCodecInfo".
    static const String& getClassNameStatic();

    String m_codecName;
    String m_codecImplementation;
    String m_codecOptions;
    String m_hardwareDeviceName;
    FrameCodecRatingEnum m_rating;
    uint64_t m_adapterID;
    HashSet<PixelPlanesModelEnum> m_planesModels;
    HashSet<ColorSpaceEnum> m_colorSpaces;
    HashSet<FrameCodecProfileEnum> m_codecProfiles;
    bool_t m_variableQuality;
    bool_t m_video;
    bool_t m_lossless;
    bool_t m_packedBlocks;
    bool_t m_multiSlice;
    HashSet<CompressionTypeEnum> m_compressions;
};

}  // namespace vek

#endif
