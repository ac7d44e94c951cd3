/*
 * Copies, reads and writes the members shared by requests and proposals by walking one table of
 * names and member pointers. Each entry's kind selects the pointer to follow and the string,
 * enumeration or flag helper to call, so the three operations cannot disagree on names or order. A
 * new member has to be added to the class, the constructor, the table and its count; copying and
 * serialization then follow by themselves. The enumeration type decides which text converter is
 * used.
 */
#include "vek_common/audio/vek_audio_codec_terms.h"

#include "vek_common/audio/vek_audio_enum_converters.h"
#include "vek_common/serialization/vek_codec_record_fields.h"
#include "vek_common/serialization/vek_record_fields.h"

#include <cstddef>

namespace vek {

namespace {

// The overload is chosen by the pointer's type alone; callers pass a null pointer and it is not
// read. An enumeration without an overload here does not compile.
CodecEnumConverter termConverter(const CodecPriorityEnum*) { return vek_convertCodecPriorityEnum; }
CodecEnumConverter termConverter(const CodecSupportEnum*) { return vek_convertCodecSupportEnum; }

enum TermKind { TERM_STRING, TERM_ENUM, TERM_FLAG };

// One member in serialization order: its name and where it lies.
template <typename E>
struct TermMember {
    const char* m_name;
    TermKind m_kind;
    // Only the pointer that matches m_kind is set, the other two are null. Following a null member
    // pointer is undefined, so m_kind has to be tested first.
    String AudioCodecTerms<E>::*m_string;
    E AudioCodecTerms<E>::*m_enum;
    bool_t AudioCodecTerms<E>::*m_flag;
};

// The table and its names for one enumeration type. members() and names() share their indexes:
// entry 8 is "format" in both.
template <typename E>
struct TermLayout {
    typedef AudioCodecTerms<E> T;
    // Has to equal the number of entries in members(). More entries than this do not compile, but
    // fewer do: the rest would be zeroed, which makes them TERM_STRING entries with a null name
    // and a null member pointer.
    static constexpr size_t kCount = 23;

    static TermMember<E> stringTerm(const char* p_name, String T::*p_member)
    {
        return {p_name, TERM_STRING, p_member, nullptr, nullptr};
    }
    static TermMember<E> enumTerm(const char* p_name, E T::*p_member)
    {
        return {p_name, TERM_ENUM, nullptr, p_member, nullptr};
    }
    static TermMember<E> flagTerm(const char* p_name, bool_t T::*p_member)
    {
        return {p_name, TERM_FLAG, nullptr, nullptr, p_member};
    }

    static const TermMember<E>* members()
    {
        // The order of the entries is the order of the serialized members, so moving one changes
        // what is written and what is expected on reading.
        static const TermMember<E> s_members[kCount] = {
            stringTerm("codecName", &T::m_codecName),
            stringTerm("codecImplementation", &T::m_codecImplementation),
            stringTerm("codecOptions", &T::m_codecOptions),
            enumTerm("formatUInt8", &T::m_formatUInt8),
            enumTerm("formatInt16", &T::m_formatInt16),
            enumTerm("formatInt32", &T::m_formatInt32),
            enumTerm("formatFloat32", &T::m_formatFloat32),
            enumTerm("formatDouble64", &T::m_formatDouble64),
            flagTerm("format", &T::m_format),
            enumTerm("modelMono", &T::m_modelMono),
            enumTerm("modelStereo", &T::m_modelStereo),
            enumTerm("modelQuadraphonic", &T::m_modelQuadraphonic),
            enumTerm("modelSurround51", &T::m_modelSurround51),
            enumTerm("modelSurround61", &T::m_modelSurround61),
            enumTerm("modelSurround71", &T::m_modelSurround71),
            flagTerm("model", &T::m_model),
            enumTerm("variableQuality", &T::m_variableQuality),
            enumTerm("lossless", &T::m_lossless),
            enumTerm("splittedChannels", &T::m_splittedChannels),
            enumTerm("compressionRle", &T::m_compressionRle),
            enumTerm("compressionLz4", &T::m_compressionLz4),
            enumTerm("compressionZip", &T::m_compressionZip),
            flagTerm("compression", &T::m_compression),
        };
        return s_members;
    }

    // The names as Strings, built once.
    static const String* names()
    {
        // The lambda runs once, on the first call, and later calls return the same array. s_built
        // is static too, so the pointer stays valid after the lambda has returned.
        static const String* s_names = [] {
            static String s_built[kCount];
            for (size_t index = 0; index < kCount; ++index) {
                s_built[index] = members()[index].m_name;
            }
            return s_built;
        }();
        return s_names;
    }
};

}  // namespace

// The terms start from a cast 0, which is NONE in both enumerations, because the template cannot
// name an enumerator that belongs to only one of them.
template <typename E>
AudioCodecTerms<E>::AudioCodecTerms()
    : m_codecName(),
      m_codecImplementation(),
      m_codecOptions(),
      m_formatUInt8(static_cast<E>(0)),
      m_formatInt16(static_cast<E>(0)),
      m_formatInt32(static_cast<E>(0)),
      m_formatFloat32(static_cast<E>(0)),
      m_formatDouble64(static_cast<E>(0)),
      m_format(0),
      m_modelMono(static_cast<E>(0)),
      m_modelStereo(static_cast<E>(0)),
      m_modelQuadraphonic(static_cast<E>(0)),
      m_modelSurround51(static_cast<E>(0)),
      m_modelSurround61(static_cast<E>(0)),
      m_modelSurround71(static_cast<E>(0)),
      m_model(0),
      m_variableQuality(static_cast<E>(0)),
      m_lossless(static_cast<E>(0)),
      m_splittedChannels(static_cast<E>(0)),
      m_compressionRle(static_cast<E>(0)),
      m_compressionLz4(static_cast<E>(0)),
      m_compressionZip(static_cast<E>(0)),
      m_compression(0)
{
}

template <typename E>
AudioCodecTerms<E>::~AudioCodecTerms()
{
}

// Assigns the listed members and nothing else, so the state of the RefCountedData base, which
// belongs to the object and not to its contents, is left alone.
template <typename E>
void AudioCodecTerms<E>::copyTerms(const AudioCodecTerms& p_source)
{
    const TermMember<E>* members = TermLayout<E>::members();
    // The strings go in a pass of their own, ahead of the terms and flags. If copying a string
    // threw, no term or flag would have changed yet.
    for (size_t index = 0; index < TermLayout<E>::kCount; ++index) {
        if (members[index].m_kind == TERM_STRING) {
            this->*members[index].m_string = p_source.*members[index].m_string;
        }
    }
    for (size_t index = 0; index < TermLayout<E>::kCount; ++index) {
        const TermMember<E>& member = members[index];
        if (member.m_kind == TERM_ENUM) {
            this->*member.m_enum = p_source.*member.m_enum;
        } else if (member.m_kind == TERM_FLAG) {
            this->*member.m_flag = p_source.*member.m_flag;
        }
    }
}

template <typename E>
bool_t AudioCodecTerms<E>::readSerialized(IDeserializer* p_deserializer)
{
    const TermMember<E>* members = TermLayout<E>::members();
    const String* names = TermLayout<E>::names();
    // The null pointer carries only the type E, which selects the converter at compile time.
    const CodecEnumConverter converter = termConverter(static_cast<const E*>(nullptr));
    for (size_t index = 0; index < TermLayout<E>::kCount; ++index) {
        const TermMember<E>& member = members[index];
        bool_t read = 0;
        if (member.m_kind == TERM_STRING) {
            // The helpers receive the record's own member, not a temporary, which is why a failed
            // read does not restore the members before it.
            read = vek_readCodecString(p_deserializer, names[index], this->*member.m_string);
        } else if (member.m_kind == TERM_ENUM) {
            read = vek_readCodecEnum(p_deserializer, names[index], this->*member.m_enum, converter);
        } else {
            read = vek_readCodecFlag(p_deserializer, names[index], this->*member.m_flag);
        }
        // If "format" at index 8 fails, the eight members before it have been read and those after
        // it keep their old values.
        if (!read) {
            return 0;
        }
    }
    return 1;
}

template <typename E>
bool_t AudioCodecTerms<E>::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

// Writes one run. Every run walks the whole table and passes p_firstRun on, so the choice of which
// members belong to which run is left to the field helpers.
template <typename E>
bool_t AudioCodecTerms<E>::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                bool_t& p_flag)
{
    const TermMember<E>* members = TermLayout<E>::members();
    const String* names = TermLayout<E>::names();
    const CodecEnumConverter converter = termConverter(static_cast<const E*>(nullptr));
    for (size_t index = 0; index < TermLayout<E>::kCount; ++index) {
        const TermMember<E>& member = members[index];
        bool_t written = 0;
        if (member.m_kind == TERM_STRING) {
            written = vek_writeCodecString(p_serializer, names[index], this->*member.m_string, p_firstRun,
                                                p_header, p_flag);
        } else if (member.m_kind == TERM_ENUM) {
            written = vek_writeCodecEnum(p_serializer, names[index], this->*member.m_enum, converter, p_firstRun,
                                              p_header, p_flag);
        } else {
            written = vek_writeCodecFlag(p_serializer, names[index], this->*member.m_flag, p_firstRun, p_header,
                                              p_flag);
        }
        // Stops at the first failing member; what was already handed to the serializer is not
        // taken back.
        if (!written) {
            return 0;
        }
    }
    return 1;
}

// The member bodies are visible only in this source and the header declares both instantiations
// extern, so another enumeration type needs a line here as well as a termConverter overload.
template class AudioCodecTerms<CodecPriorityEnum>;
template class AudioCodecTerms<CodecSupportEnum>;

}  // namespace vek
