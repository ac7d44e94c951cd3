#include "vek_core/serialization/vek_serializer.h"

#include "vek_core/serialization/vek_presence_flag.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

namespace {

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
    m_serializerReserved = new SerializerReserved(this);
    init_Backwards();
}

Serializer::~Serializer()
{
    release_Backwards();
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

bool_t Serializer::isBinaryFormat()
{
    return 1;
}

bool_t Serializer::isHeaderPassRequired()
{
    return 0;
}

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

bool_t Serializer::writeHeaderSingleOptionalBooleanVariable(const String& p_name, const bool_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_BOOL, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalInt8Variable(const String& p_name, const int8_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_INT8, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalUInt8Variable(const String& p_name, const uint8_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_UINT8, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalInt16Variable(const String& p_name, const int16_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_INT16, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalUInt16Variable(const String& p_name, const uint16_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_UINT16, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalInt32Variable(const String& p_name, const int32_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_INT32, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalUInt32Variable(const String& p_name, const uint32_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_UINT32, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalInt64Variable(const String& p_name, const int64_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_INT64, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalUInt64Variable(const String& p_name, const uint64_t*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_UINT64, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalFloatVariable(const String& p_name, const float*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_FLOAT, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalDoubleVariable(const String& p_name, const double*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_DOUBLE, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleOptionalStringVariable(const String& p_name, const String*, bool_t&)
{
    if (!writeHeaderSingleVariable(vek_getPresenceFlagName(p_name), VEK_RAW_TYPE_BOOL, 0, emptyStructName())) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_STRING, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleBooleanVariable(const String& p_name, const bool_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_BOOL, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleInt8Variable(const String& p_name, const int8_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_INT8, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleUInt8Variable(const String& p_name, const uint8_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_UINT8, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleInt16Variable(const String& p_name, const int16_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_INT16, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleUInt16Variable(const String& p_name, const uint16_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_UINT16, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleInt32Variable(const String& p_name, const int32_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_INT32, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleUInt32Variable(const String& p_name, const uint32_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_UINT32, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleInt64Variable(const String& p_name, const int64_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_INT64, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleUInt64Variable(const String& p_name, const uint64_t&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_UINT64, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleFloatVariable(const String& p_name, const float&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_FLOAT, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleDoubleVariable(const String& p_name, const double&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_DOUBLE, 0, emptyStructName());
}

bool_t Serializer::writeHeaderSingleStringVariable(const String& p_name, const String&, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_STRING, 0, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleBooleanVariables(const String& p_name, uint32_t, const bool_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_BOOL, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleInt8Variables(const String& p_name, uint32_t, const int8_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_INT8, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleUInt8Variables(const String& p_name, uint32_t, const uint8_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_UINT8, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleInt16Variables(const String& p_name, uint32_t, const int16_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_INT16, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleUInt16Variables(const String& p_name, uint32_t, const uint16_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_UINT16, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleInt32Variables(const String& p_name, uint32_t, const int32_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_INT32, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleUInt32Variables(const String& p_name, uint32_t, const uint32_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_UINT32, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleInt64Variables(const String& p_name, uint32_t, const int64_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_INT64, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleUInt64Variables(const String& p_name, uint32_t, const uint64_t*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_UINT64, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleFloatVariables(const String& p_name, uint32_t, const float*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_FLOAT, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleDoubleVariables(const String& p_name, uint32_t, const double*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_DOUBLE, emptyStructName());
}

bool_t Serializer::writeHeaderMultipleStringVariables(const String& p_name, uint32_t, const String*, bool_t&)
{
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRING, emptyStructName());
}

// Binary encodings: the presence flag, then the value or, when absent, the
// zero value of its type in its place. Text encodings: the value when present.
template <typename T, typename Write>
bool_t Serializer::writeOptional(const String& p_name, const T* p_value, Write p_write)
{
    const bool_t binary = isBinaryFormat();
    if (binary) {
        const bool_t present = p_value != nullptr ? 1 : 0;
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
    const T zero{};
    return p_write(zero);
}

bool_t Serializer::writeSingleOptionalBooleanVariable(const String& p_name, const bool_t* p_value, bool_t p_asAttribute,
                                                      ValueTextConverter<bool_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const bool_t& p_written) {
        return writeSingleBooleanVariable(p_name, p_written, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalInt8Variable(const String& p_name, const int8_t* p_value, bool_t p_hexadecimal,
                                                   bool_t p_asAttribute, ValueTextConverter<int8_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const int8_t& p_written) {
        return writeSingleInt8Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalUInt8Variable(const String& p_name, const uint8_t* p_value, bool_t p_hexadecimal,
                                                    bool_t p_asAttribute, ValueTextConverter<uint8_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const uint8_t& p_written) {
        return writeSingleUInt8Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalInt16Variable(const String& p_name, const int16_t* p_value, bool_t p_hexadecimal,
                                                    bool_t p_asAttribute, ValueTextConverter<int16_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const int16_t& p_written) {
        return writeSingleInt16Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalUInt16Variable(const String& p_name, const uint16_t* p_value,
                                                     bool_t p_hexadecimal, bool_t p_asAttribute,
                                                     ValueTextConverter<uint16_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const uint16_t& p_written) {
        return writeSingleUInt16Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalInt32Variable(const String& p_name, const int32_t* p_value, bool_t p_hexadecimal,
                                                    bool_t p_asAttribute, ValueTextConverter<int32_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const int32_t& p_written) {
        return writeSingleInt32Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalUInt32Variable(const String& p_name, const uint32_t* p_value,
                                                     bool_t p_hexadecimal, bool_t p_asAttribute,
                                                     ValueTextConverter<uint32_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const uint32_t& p_written) {
        return writeSingleUInt32Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalInt64Variable(const String& p_name, const int64_t* p_value, bool_t p_hexadecimal,
                                                    bool_t p_asAttribute, ValueTextConverter<int64_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const int64_t& p_written) {
        return writeSingleInt64Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalUInt64Variable(const String& p_name, const uint64_t* p_value,
                                                     bool_t p_hexadecimal, bool_t p_asAttribute,
                                                     ValueTextConverter<uint64_t> p_converter)
{
    return writeOptional(p_name, p_value, [&](const uint64_t& p_written) {
        return writeSingleUInt64Variable(p_name, p_written, p_hexadecimal, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalFloatVariable(const String& p_name, const float* p_value, bool_t p_asAttribute,
                                                    ValueTextConverter<float> p_converter)
{
    return writeOptional(p_name, p_value, [&](const float& p_written) {
        return writeSingleFloatVariable(p_name, p_written, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalDoubleVariable(const String& p_name, const double* p_value, bool_t p_asAttribute,
                                                     ValueTextConverter<double> p_converter)
{
    return writeOptional(p_name, p_value, [&](const double& p_written) {
        return writeSingleDoubleVariable(p_name, p_written, p_asAttribute, p_converter);
    });
}

bool_t Serializer::writeSingleOptionalStringVariable(const String& p_name, const String* p_value, bool_t p_asAttribute,
                                                     ValueTextConverter<String> p_converter)
{
    return writeOptional(p_name, p_value, [&](const String& p_written) {
        return writeSingleStringVariable(p_name, p_written, p_asAttribute, p_converter);
    });
}

SerializerReserved* Serializer::getSerializerReserved()
{
    return m_serializerReserved;
}

}  // namespace vek
