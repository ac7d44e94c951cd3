#include "vek_core/serialization/vek_deserializer.h"

#include "vek_core/serialization/vek_presence_flag.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"

#include <type_traits>

namespace vek {

namespace {

// A String is an object of its own; the other values are plain zeroed blocks.
template <typename T>
T* newOptionalValue()
{
    if constexpr (std::is_same_v<T, String>) {
        return new String();
    } else {
        return static_cast<T*>(vek_allocateZeroedMemoryOrAbort(sizeof(T)));
    }
}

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

bool_t Deserializer::readStringValue(String&)
{
    return 0;
}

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
    p_value = newOptionalValue<T>();
    if (!p_read(*p_value)) {
        deleteOptionalValue(p_value);
        p_value = nullptr;
        return 0;
    }
    if (!p_exists) {
        deleteOptionalValue(p_value);
        p_value = nullptr;
    }
    return 1;
}

bool_t Deserializer::readSingleOptionalBooleanVariable(const String& p_name, bool_t& p_exists, bool_t*& p_value,
                                                       ValueTextConverter<bool_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](bool_t& p_read) {
        return readSingleBooleanVariable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalInt8Variable(const String& p_name, bool_t& p_exists, int8_t*& p_value,
                                                    ValueTextConverter<int8_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value,
                        [&](int8_t& p_read) { return readSingleInt8Variable(p_name, p_exists, p_read, p_converter); });
}

bool_t Deserializer::readSingleOptionalUInt8Variable(const String& p_name, bool_t& p_exists, uint8_t*& p_value,
                                                     ValueTextConverter<uint8_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](uint8_t& p_read) {
        return readSingleUInt8Variable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalInt16Variable(const String& p_name, bool_t& p_exists, int16_t*& p_value,
                                                     ValueTextConverter<int16_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](int16_t& p_read) {
        return readSingleInt16Variable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalUInt16Variable(const String& p_name, bool_t& p_exists, uint16_t*& p_value,
                                                      ValueTextConverter<uint16_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](uint16_t& p_read) {
        return readSingleUInt16Variable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalInt32Variable(const String& p_name, bool_t& p_exists, int32_t*& p_value,
                                                     ValueTextConverter<int32_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](int32_t& p_read) {
        return readSingleInt32Variable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalUInt32Variable(const String& p_name, bool_t& p_exists, uint32_t*& p_value,
                                                      ValueTextConverter<uint32_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](uint32_t& p_read) {
        return readSingleUInt32Variable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalInt64Variable(const String& p_name, bool_t& p_exists, int64_t*& p_value,
                                                     ValueTextConverter<int64_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](int64_t& p_read) {
        return readSingleInt64Variable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalUInt64Variable(const String& p_name, bool_t& p_exists, uint64_t*& p_value,
                                                      ValueTextConverter<uint64_t> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](uint64_t& p_read) {
        return readSingleUInt64Variable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalFloatVariable(const String& p_name, bool_t& p_exists, float*& p_value,
                                                     ValueTextConverter<float> p_converter)
{
    return readOptional(p_name, p_exists, p_value,
                        [&](float& p_read) { return readSingleFloatVariable(p_name, p_exists, p_read, p_converter); });
}

bool_t Deserializer::readSingleOptionalDoubleVariable(const String& p_name, bool_t& p_exists, double*& p_value,
                                                      ValueTextConverter<double> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](double& p_read) {
        return readSingleDoubleVariable(p_name, p_exists, p_read, p_converter);
    });
}

bool_t Deserializer::readSingleOptionalStringVariable(const String& p_name, bool_t& p_exists, String*& p_value,
                                                      ValueTextConverter<String> p_converter)
{
    return readOptional(p_name, p_exists, p_value, [&](String& p_read) {
        return readSingleStringVariable(p_name, p_exists, p_read, p_converter);
    });
}

DeserializerReserved* Deserializer::getDeserializerReserved()
{
    return m_deserializerReserved;
}

}  // namespace vek
