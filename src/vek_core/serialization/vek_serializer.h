// Common base of the serializers of every encoding: the state the nested-object
// operations keep, the defaults of the format questions, the header
// declarations of values and the optional values with their presence flags.
#ifndef VEK_CORE_SERIALIZATION_VEK_SERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_SERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class Serializer;

class SerializerReserved : public StateObjectPartReserved<Serializer> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Abstract: each encoding implements the stream, structure and value writers.
// IObject is a virtual base of Object and ISerializer, so the object has one
// IObject part and Object's operations serve both views.
//
// Optional values: binary encodings write the Boolean "exist_" + name first
// and, for an absent value, the type's zero value in its place; text
// encodings write a present value only.
class Serializer : public Object, public ISerializer {
public:
    Serializer();
    ~Serializer() override;

    VEK_OBJECT_IDENTITY(Serializer)
    // The item count is left as it is: it has no initial value of its own.
    VEK_OBJECT_CLEARING(Serializer)

    // ISerializer: the operations shared by every encoding.
    String& getObjectClassName() override;
    String& getObjectClassGUID() override;
    // Undefined until an encoding stores a count (0 after construction).
    uint32_t getNumberOfItems() override;
    // 1 unless an encoding answers otherwise.
    bool_t isBinaryFormat() override;
    // 0 unless an encoding answers otherwise.
    bool_t isHeaderPassRequired() override;
    // 0: only encodings that store bare strings support it.
    bool_t writeStringValue(const String& p_value) override;
    String& getBaseDirectory() override;
    void setBaseDirectory(const String& p_directory) override;
    bool_t isSavingDeferredFiles() override;
    void setSavingDeferredFiles(bool_t p_saving) override;

    bool_t writeHeaderSingleOptionalBooleanVariable(const String& p_name, const bool_t* p_value,
                                                    bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalInt8Variable(const String& p_name, const int8_t* p_value,
                                                 bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalUInt8Variable(const String& p_name, const uint8_t* p_value,
                                                  bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalInt16Variable(const String& p_name, const int16_t* p_value,
                                                  bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalUInt16Variable(const String& p_name, const uint16_t* p_value,
                                                   bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalInt32Variable(const String& p_name, const int32_t* p_value,
                                                  bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalUInt32Variable(const String& p_name, const uint32_t* p_value,
                                                   bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalInt64Variable(const String& p_name, const int64_t* p_value,
                                                  bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalUInt64Variable(const String& p_name, const uint64_t* p_value,
                                                   bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalFloatVariable(const String& p_name, const float* p_value,
                                                  bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalDoubleVariable(const String& p_name, const double* p_value,
                                                   bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleOptionalStringVariable(const String& p_name, const String* p_value,
                                                   bool_t& p_hasObjectMembers) override;

    bool_t writeHeaderSingleBooleanVariable(const String& p_name, const bool_t& p_value,
                                            bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleInt8Variable(const String& p_name, const int8_t& p_value,
                                         bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleUInt8Variable(const String& p_name, const uint8_t& p_value,
                                          bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleInt16Variable(const String& p_name, const int16_t& p_value,
                                          bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleUInt16Variable(const String& p_name, const uint16_t& p_value,
                                           bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleInt32Variable(const String& p_name, const int32_t& p_value,
                                          bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleUInt32Variable(const String& p_name, const uint32_t& p_value,
                                           bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleInt64Variable(const String& p_name, const int64_t& p_value,
                                          bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleUInt64Variable(const String& p_name, const uint64_t& p_value,
                                           bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleFloatVariable(const String& p_name, const float& p_value,
                                          bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleDoubleVariable(const String& p_name, const double& p_value,
                                           bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderSingleStringVariable(const String& p_name, const String& p_value,
                                           bool_t& p_hasObjectMembers) override;

    bool_t writeHeaderMultipleBooleanVariables(const String& p_name, uint32_t p_count, const bool_t* p_values,
                                               bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleInt8Variables(const String& p_name, uint32_t p_count, const int8_t* p_values,
                                            bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleUInt8Variables(const String& p_name, uint32_t p_count, const uint8_t* p_values,
                                             bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleInt16Variables(const String& p_name, uint32_t p_count, const int16_t* p_values,
                                             bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleUInt16Variables(const String& p_name, uint32_t p_count, const uint16_t* p_values,
                                              bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleInt32Variables(const String& p_name, uint32_t p_count, const int32_t* p_values,
                                             bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleUInt32Variables(const String& p_name, uint32_t p_count, const uint32_t* p_values,
                                              bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleInt64Variables(const String& p_name, uint32_t p_count, const int64_t* p_values,
                                             bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleUInt64Variables(const String& p_name, uint32_t p_count, const uint64_t* p_values,
                                              bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleFloatVariables(const String& p_name, uint32_t p_count, const float* p_values,
                                             bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double* p_values,
                                              bool_t& p_hasObjectMembers) override;
    bool_t writeHeaderMultipleStringVariables(const String& p_name, uint32_t p_count, const String* p_values,
                                              bool_t& p_hasObjectMembers) override;

    bool_t writeSingleOptionalBooleanVariable(const String& p_name, const bool_t* p_value, bool_t p_asAttribute,
                                              ValueTextConverter<bool_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalInt8Variable(const String& p_name, const int8_t* p_value, bool_t p_hexadecimal,
                                           bool_t p_asAttribute,
                                           ValueTextConverter<int8_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalUInt8Variable(const String& p_name, const uint8_t* p_value, bool_t p_hexadecimal,
                                            bool_t p_asAttribute,
                                            ValueTextConverter<uint8_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalInt16Variable(const String& p_name, const int16_t* p_value, bool_t p_hexadecimal,
                                            bool_t p_asAttribute,
                                            ValueTextConverter<int16_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalUInt16Variable(const String& p_name, const uint16_t* p_value, bool_t p_hexadecimal,
                                             bool_t p_asAttribute,
                                             ValueTextConverter<uint16_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalInt32Variable(const String& p_name, const int32_t* p_value, bool_t p_hexadecimal,
                                            bool_t p_asAttribute,
                                            ValueTextConverter<int32_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalUInt32Variable(const String& p_name, const uint32_t* p_value, bool_t p_hexadecimal,
                                             bool_t p_asAttribute,
                                             ValueTextConverter<uint32_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalInt64Variable(const String& p_name, const int64_t* p_value, bool_t p_hexadecimal,
                                            bool_t p_asAttribute,
                                            ValueTextConverter<int64_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalUInt64Variable(const String& p_name, const uint64_t* p_value, bool_t p_hexadecimal,
                                             bool_t p_asAttribute,
                                             ValueTextConverter<uint64_t> p_converter = nullptr) override;
    bool_t writeSingleOptionalFloatVariable(const String& p_name, const float* p_value, bool_t p_asAttribute,
                                            ValueTextConverter<float> p_converter = nullptr) override;
    bool_t writeSingleOptionalDoubleVariable(const String& p_name, const double* p_value, bool_t p_asAttribute,
                                             ValueTextConverter<double> p_converter = nullptr) override;
    bool_t writeSingleOptionalStringVariable(const String& p_name, const String* p_value, bool_t p_asAttribute,
                                             ValueTextConverter<String> p_converter = nullptr) override;

    SerializerReserved* getSerializerReserved() override;

protected:
    // The class name and class GUID text of the object written last.
    String m_className;
    String m_classGUID;
    // The item count of the array opened last.
    uint32_t m_numberOfItems;
    // Relative paths of deferred files resolve against it.
    String m_baseDirectory;
    bool_t m_savingDeferredFiles;
    SerializerReserved* m_serializerReserved;

private:
    template <typename T, typename Write>
    bool_t writeOptional(const String& p_name, const T* p_value, Write p_write);
};

}  // namespace vek

#endif
