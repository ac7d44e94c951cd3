/*
 * Supplies what the encodings share: the state of the object, default answers to the format
 * questions, and generated header and optional-value methods for the value types. The generated
 * methods encode nothing themselves; they call virtual writers such as writeHeaderSingleVariable()
 * and writeSingleBooleanVariable(), which an encoding implements. isBinaryFormat() decides whether
 * writeOptional() puts a presence flag and, for an absent value, a zero into the stream. The
 * header methods declare an optional value as the same pair, flag first, so the two have to change
 * together.
 */
#include "vek_core/serialization/vek_serializer.h"

#include "vek_core/serialization/vek_presence_flag.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

namespace {

// The structure name passed when a plain value or an array of values is declared. One shared
// object serves all calls, since the header writer takes a reference.
const String& emptyStructName()
{
    static const String name;
    return name;
}

}  // namespace

Serializer::Serializer()
    : Object(),
      m_className(),
      m_classGUID(),
      m_numberOfItems(0),
      m_baseDirectory(),
      m_savingDeferredFiles(1),
      m_serializerReserved(nullptr)
{
    // The reserved part is given a pointer back to this object and belongs to it until the
    // destructor runs.
    m_serializerReserved = new SerializerReserved(this);
    init_Backwards();
}

Serializer::~Serializer()
{
    release_Backwards();
    // Ended through its own destroy() rather than a delete here. Pointers obtained from
    // getSerializerReserved() are invalid from this point.
    m_serializerReserved->destroy();
    m_serializerReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(Serializer, Object, ISerializer, VEK_SERIALIZER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Serializer, Object)

// Class name, class GUID and base directory empty; saving deferred files on.
void Serializer::init_Backwards()
{
    m_className = "";
    m_classGUID = "";
    m_baseDirectory = "";
    m_savingDeferredFiles = 1;
}

// Empties the three strings and frees their storage.
void Serializer::release_Backwards()
{
    m_className.clear();
    m_classGUID.clear();
    m_baseDirectory.clear();
}

// The reference is writable: a caller can change the stored name through it, and sees later
// changes too. The same holds for the class GUID and the base directory.
String& Serializer::getObjectClassName()
{
    return m_className;
}

String& Serializer::getObjectClassGUID()
{
    return m_classGUID;
}

uint32_t Serializer::getNumberOfItems()
{
    return m_numberOfItems;
}

// An encoding that keeps this answer, as RawSerializer does, gets presence flags in front of its
// optional values.
bool_t Serializer::isBinaryFormat()
{
    return 1;
}

bool_t Serializer::isHeaderPassRequired()
{
    return 0;
}

const String& Serializer::getFormatName()
{
    static const String s_name;
    return s_name;
}

bool_t Serializer::hasXmlDeclaration()
{
    return 0;
}

// 0 reports that nothing was written; RawSerializer replaces it with a length-prefixed text.
bool_t Serializer::writeStringValue(const String&)
{
    return 0;
}

String& Serializer::getBaseDirectory()
{
    return m_baseDirectory;
}

void Serializer::setBaseDirectory(const String& p_directory)
{
    m_baseDirectory = p_directory;
}

bool_t Serializer::isSavingDeferredFiles()
{
    return m_savingDeferredFiles;
}

void Serializer::setSavingDeferredFiles(bool_t p_saving)
{
    m_savingDeferredFiles = p_saving;
}

// The header declarations differ per type only in the type code.
#define VEK_SERIALIZER_HEADER_WRITERS(p_kind, p_type, p_code, p_word)                                               \
    bool_t Serializer::writeHeaderSingleOptional##p_kind##Variable(const String& p_name, const p_type*, bool_t&)    \
    {                                                                                                               \
        if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) { \
            return 0;                                                                                               \
        }                                                                                                           \
        return writeHeaderSingleVariable(p_name, p_code, 0, emptyStructName());                                     \
    }                                                                                                               \
    bool_t Serializer::writeHeaderSingle##p_kind##Variable(const String& p_name, const p_type&, bool_t&)            \
    {                                                                                                               \
        return writeHeaderSingleVariable(p_name, p_code, 0, emptyStructName());                                     \
    }                                                                                                               \
    bool_t Serializer::writeHeaderMultiple##p_kind##Variables(const String& p_name, uint32_t, const p_type*,        \
                                                              bool_t&)                                              \
    {                                                                                                               \
        return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, p_code, emptyStructName());                    \
    }

// Each value type gets three methods. A single value passes its own code with element code 0; an
// array passes the array code and puts the value's code in the element place. An optional value
// makes two declarations, a Bool under the presence flag name and then the value, and stops if the
// first one fails.
VEK_SERIALIZER_VALUE_TYPES(VEK_SERIALIZER_HEADER_WRITERS)

#undef VEK_SERIALIZER_HEADER_WRITERS

// Binary encodings: the presence flag, then the value or, when absent, the
// zero value of its type in its place. Text encodings: the value when present.
template <typename T, typename Write>
bool_t Serializer::writeOptional(const String& p_name, const T* p_value, Write p_write)
{
    // Asked once, so the flag and the handling of an absent value follow the same answer.
    const bool_t binary = isBinaryFormat();
    if (binary) {
        const bool_t present = p_value != nullptr ? 1 : 0;
        // The flag goes through the ordinary Boolean writer, with no attribute flag and no
        // converter.
        if (!writeSingleBooleanVariable(vek_getPresenceFlagName(p_name), present, 0, nullptr)) {
            return 0;
        }
    }
    if (p_value != nullptr) {
        return p_write(*p_value);
    }
    if (!binary) {
        return 1;
    }
    // The zero holds the absent value's place, so a reader that takes flag and value in turn stays
    // aligned. In the raw encoding an absent Double is the flag byte 00 and eight zero bytes, and
    // an absent String is 00 followed by the length 00.
    const T zero{};
    return p_write(zero);
}

// Binds the name, both flags and the converter, so writeOptional() has to supply just the value.
// Capturing by reference is enough, because the lambda runs before writeOptional() returns.
#define VEK_SERIALIZER_OPTIONAL_INTEGER_WRITER(p_kind, p_type, p_code, p_word)                                  \
    bool_t Serializer::writeSingleOptional##p_kind##Variable(const String& p_name, const p_type* p_value,       \
                                                             bool_t p_hexadecimal, bool_t p_asAttribute,        \
                                                             ValueTextConverter<p_type> p_converter)            \
    {                                                                                                           \
        return writeOptional(p_name, p_value, [&](const p_type& p_written) {                                    \
            return writeSingle##p_kind##Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter); \
        });                                                                                                     \
    }
// The form for types without a hexadecimal flag; otherwise the same as the integer one.
#define VEK_SERIALIZER_OPTIONAL_WRITER(p_kind, p_type, p_code, p_word)                                    \
    bool_t Serializer::writeSingleOptional##p_kind##Variable(const String& p_name, const p_type* p_value, \
                                                             bool_t p_asAttribute,                        \
                                                             ValueTextConverter<p_type> p_converter)      \
    {                                                                                                     \
        return writeOptional(p_name, p_value, [&](const p_type& p_written) {                              \
            return writeSingle##p_kind##Variable(p_name, p_written, p_asAttribute, p_converter);          \
        });                                                                                               \
    }

VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_OPTIONAL_INTEGER_WRITER)
VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_OPTIONAL_WRITER)

#undef VEK_SERIALIZER_OPTIONAL_WRITER
#undef VEK_SERIALIZER_OPTIONAL_INTEGER_WRITER

SerializerReserved* Serializer::getSerializerReserved()
{
    return m_serializerReserved;
}

}  // namespace vek
