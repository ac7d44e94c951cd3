/*
 * Copies, reads and writes a record that describes an audio codec by three texts, three flags and
 * three sets of enum values. Reading and writing walk the same nine fields in the same order and
 * take the field names from one shared list by number. The sets pass through an array of bytes on
 * their way to or from the serializer, with a converter chosen per enum type. Each walk stops at
 * the first field that fails.
 */
#include "vek_common/audio/vek_audio_codec_info.h"

#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_codec_record_fields.h"
#include "vek_common/serialization/vek_record_fields.h"

#include <cstdint>

namespace vek {

namespace {

// Name of a field by its number, 0 to 8; the number is not checked. The list is built on the first
// call and then kept, so the returned reference stays valid.
const String& infoField(uint32_t p_index)
{
    // The position ties a name to its member in both readSerialized and writeSerialized_This, so
    // reordering the names here alone would attach them to the wrong members.
    static const String s_names[9] = {String("codecName"),       String("codecImplementation"),
                                      String("codecOptions"),    String("formats"),
                                      String("models"),          String("variableQuality"),
                                      String("lossless"),        String("splittedChannels"),
                                      String("compressions")};
    return s_names[p_index];
}

// Replaces the target's elements with those of the source. The two must be different sets, because
// clearing the target first would otherwise leave nothing to copy.
template <typename E>
void copySet(HashSet<E>& p_target, const HashSet<E>& p_source)
{
    p_target.clear();
    for (typename HashSet<E>::const_iterator it = p_source.begin(); it != p_source.end(); ++it) {
        p_target.pushBack(*it);
    }
}

// Empties the set, then fills it with the stored elements.
template <typename E>
bool_t readSet(IDeserializer* p_deserializer, const String& p_name, HashSet<E>& p_set,
               CodecEnumConverter p_converter)
{
    p_set.clear();
    Array<uint8_t> values;
    // The set has already been cleared, so a failed read leaves it empty rather than with its
    // former elements.
    if (!vek_readCodecEnumTexts(p_deserializer, p_name, values, p_converter)) {
        return 0;
    }
    // The shared reader delivers uint8_t values for whichever enum is stored; this step turns them
    // into elements of type E.
    vek_widenCodecSet(values, p_set);
    return 1;
}

// Counterpart of readSet: narrows the elements to bytes, then writes them under the field name.
// The converter must be the one used for reading the same field.
template <typename E>
bool_t writeSet(ISerializer* p_serializer, const String& p_name, const HashSet<E>& p_set,
                CodecEnumConverter p_converter, bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
{
    Array<uint8_t> values;
    vek_narrowCodecSet(p_set, values);
    return vek_writeCodecEnumTexts(p_serializer, p_name, values, p_converter, p_firstRun, p_header, p_flag);
}

}  // namespace

AudioCodecInfo::AudioCodecInfo()
    : m_codecName(),
      m_codecImplementation(),
      m_codecOptions(),
      m_formats(),
      m_models(),
      m_variableQuality(0),
      m_lossless(0),
      m_splittedChannels(0),
      m_compressions()
{
}

// Delegating to the default constructor gives the flags and sets a defined state before the
// assignment fills them, and leaves operator= as the one place that lists what is copied.
AudioCodecInfo::AudioCodecInfo(const AudioCodecInfo& p_source) : AudioCodecInfo() { *this = p_source; }

AudioCodecInfo& AudioCodecInfo::operator=(const AudioCodecInfo& p_source)
{
    // Needed for more than speed: on self-assignment copySet would clear the very set it is about
    // to read.
    if (&p_source != this) {
        m_codecName = p_source.m_codecName;
        m_codecImplementation = p_source.m_codecImplementation;
        m_codecOptions = p_source.m_codecOptions;
        copySet(m_formats, p_source.m_formats);
        copySet(m_models, p_source.m_models);
        m_variableQuality = p_source.m_variableQuality;
        m_lossless = p_source.m_lossless;
        m_splittedChannels = p_source.m_splittedChannels;
        copySet(m_compressions, p_source.m_compressions);
    }
    return *this;
}

AudioCodecInfo::~AudioCodecInfo() {}

// The new object has its own sets, filled element by element, so changing them does not alter this
// record's sets.
RefCountedData* AudioCodecInfo::clone() const { return new AudioCodecInfo(*this); }

const String& AudioCodecInfo::getClassNameStatic()
{
    static const String s_name("AudioCodecInfo");
    return s_name;
}

bool_t AudioCodecInfo::readSerialized(IDeserializer* p_deserializer)
{
    // The && chain fixes the reading order and skips everything after a failure. Fields read
    // before it keep their new values and later ones their old values, so after a result of 0 the
    // record may be a mix of both.
    return vek_readCodecString(p_deserializer, infoField(0), m_codecName) &&
           vek_readCodecString(p_deserializer, infoField(1), m_codecImplementation) &&
           vek_readCodecString(p_deserializer, infoField(2), m_codecOptions) &&
           readSet(p_deserializer, infoField(3), m_formats, vek_convertAudioTypeBitsEnum) &&
           readSet(p_deserializer, infoField(4), m_models, vek_convertAudioModelEnum) &&
           vek_readCodecFlag(p_deserializer, infoField(5), m_variableQuality) &&
           vek_readCodecFlag(p_deserializer, infoField(6), m_lossless) &&
           vek_readCodecFlag(p_deserializer, infoField(7), m_splittedChannels) &&
           readSet(p_deserializer, infoField(8), m_compressions, vek_convertCompressionTypeEnum);
}

bool_t AudioCodecInfo::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    // Hands the record to the shared helper; the list of fields itself is in writeSerialized_This.
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t AudioCodecInfo::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                            bool_t& p_flag)
{
    // Names, order and converters must match readSerialized. A new field has to be added in both,
    // in the name list and its size, in the constructor and in operator=.
    return vek_writeCodecString(p_serializer, infoField(0), m_codecName, p_firstRun, p_header, p_flag) &&
           vek_writeCodecString(p_serializer, infoField(1), m_codecImplementation, p_firstRun, p_header,
                                     p_flag) &&
           vek_writeCodecString(p_serializer, infoField(2), m_codecOptions, p_firstRun, p_header, p_flag) &&
           writeSet(p_serializer, infoField(3), m_formats, vek_convertAudioTypeBitsEnum, p_firstRun, p_header,
                    p_flag) &&
           writeSet(p_serializer, infoField(4), m_models, vek_convertAudioModelEnum, p_firstRun, p_header, p_flag) &&
           vek_writeCodecFlag(p_serializer, infoField(5), m_variableQuality, p_firstRun, p_header, p_flag) &&
           vek_writeCodecFlag(p_serializer, infoField(6), m_lossless, p_firstRun, p_header, p_flag) &&
           vek_writeCodecFlag(p_serializer, infoField(7), m_splittedChannels, p_firstRun, p_header, p_flag) &&
           writeSet(p_serializer, infoField(8), m_compressions, vek_convertCompressionTypeEnum, p_firstRun, p_header,
                    p_flag);
}

}  // namespace vek
