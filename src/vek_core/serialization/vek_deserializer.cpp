/*
 * Gives the stream encodings their shared state and answers the format questions with the defaults
 * of a binary encoding. Its main work is reading optional values: readOptional wraps the plain
 * reader of an encoding and turns its outcome into a new value or null. Which route it takes
 * depends on isBinaryFormat, a virtual call, so an encoding that overrides it changes how presence
 * is found. The strings and the item count kept here are filled by the encodings while they open
 * objects and arrays.
 */
#include "vek_core/serialization/vek_deserializer.h"

#include "vek_core/serialization/vek_presence_flag.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/serialization/vek_serializer_value_types.h"

#include <type_traits>

namespace vek {

namespace {

// A String is an object of its own; the other values are plain zeroed blocks.
template <typename T>
T* newOptionalValue()
{
    // The choice is made at compile time for each type. A String needs its constructor to run,
    // which a zeroed block would not give it.
    if constexpr (std::is_same_v<T, String>) {
        return new String();
    } else {
        return static_cast<T*>(vek_allocateZeroedMemoryOrAbort(sizeof(T)));
    }
}

// Must make the same choice as newOptionalValue, since memory from new and memory from the vek
// allocator are released differently.
template <typename T>
void deleteOptionalValue(T* p_value)
{
    if constexpr (std::is_same_v<T, String>) {
        delete p_value;
    } else {
        vek_freeMemory(p_value);
    }
}

}  // namespace

Deserializer::Deserializer()
    : Object(), m_className(), m_classGUID(), m_numberOfItems(0), m_baseDirectory(), m_deserializerReserved(nullptr)
{
    // The reserved part is given this object while only the base class stage of construction is
    // done, so virtual calls made from there would reach this class and not the encoding.
    m_deserializerReserved = new DeserializerReserved(this);
    init_Backwards();
}

Deserializer::~Deserializer()
{
    release_Backwards();
    m_deserializerReserved->destroy();
    m_deserializerReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(Deserializer, Object, IDeserializer, VEK_DESERIALIZER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(Deserializer, Object)

// Class name, class GUID and base directory empty.
void Deserializer::init_Backwards()
{
    m_className = "";
    m_classGUID = "";
    m_baseDirectory = "";
}

// Empties the three strings and frees their storage.
void Deserializer::release_Backwards()
{
    m_className.clear();
    m_classGUID.clear();
    m_baseDirectory.clear();
}

String& Deserializer::getObjectClassName()
{
    return m_className;
}

String& Deserializer::getObjectClassGUID()
{
    return m_classGUID;
}

uint32_t Deserializer::getNumberOfItems()
{
    return m_numberOfItems;
}

bool_t Deserializer::isBinaryFormat()
{
    return 1;
}

bool_t Deserializer::isHeaderPassRequired()
{
    return 0;
}

const String& Deserializer::getFormatName()
{
    // A local static, so the returned reference stays valid after the call.
    static const String s_name;
    return s_name;
}

bool_t Deserializer::hasXmlDeclaration()
{
    return 0;
}

bool_t Deserializer::readStringValue(String&)
{
    return 0;
}

// Hands out the member itself: a caller that writes through the reference changes the base
// directory.
String& Deserializer::getBaseDirectory()
{
    return m_baseDirectory;
}

void Deserializer::setBaseDirectory(const String& p_directory)
{
    m_baseDirectory = p_directory;
}

// On return p_value is null or a new value owned by the caller; a value that
// was present in a binary stream stays even when reading it failed.
template <typename T, typename Read>
bool_t Deserializer::readOptional(const String& p_name, bool_t& p_exists, T*& p_value, Read p_read)
{
    if (isBinaryFormat()) {
        // The flag's own existence goes into a local, so that reading the flag does not touch
        // p_exists.
        bool_t flagExists = 0;
        bool_t present = 0;
        if (!readSingleBooleanVariable(vek_getPresenceFlagName(p_name), flagExists, present, nullptr)) {
            p_value = nullptr;
            return 0;
        }
        if (!present) {
            p_value = nullptr;
            return 1;
        }
        p_value = newOptionalValue<T>();
        return p_read(*p_value);
    }
    // Text encodings learn whether the value exists only by reading it, so the memory comes first
    // and is given back when the read fails or finds nothing.
    p_value = newOptionalValue<T>();
    if (!p_read(*p_value)) {
        deleteOptionalValue(p_value);
        p_value = nullptr;
        return 0;
    }
    // Relies on the plain reader having set p_exists on success; with 0 the caller gets null and a
    // return of 1.
    if (!p_exists) {
        deleteOptionalValue(p_value);
        p_value = nullptr;
    }
    return 1;
}

// The lambda binds name, exists flag and converter, so that readOptional deals only with memory
// and presence. The plain reader it calls is the one of the encoding.
#define VEK_DESERIALIZER_OPTIONAL_READER(p_kind, p_type, p_code, p_word)                              \
    bool_t Deserializer::readSingleOptional##p_kind##Variable(const String& p_name, bool_t& p_exists, \
                                                              p_type*& p_value,                       \
                                                              ValueTextConverter<p_type> p_converter) \
    {                                                                                                 \
        return readOptional(p_name, p_exists, p_value, [&](p_type& p_read) {                          \
            return readSingle##p_kind##Variable(p_name, p_exists, p_read, p_converter);               \
        });                                                                                           \
    }

VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_OPTIONAL_READER)

#undef VEK_DESERIALIZER_OPTIONAL_READER

DeserializerReserved* Deserializer::getDeserializerReserved()
{
    return m_deserializerReserved;
}

}  // namespace vek
