// Reading side of the serialization protocol: members are asked for by name,
// in the order in which they were written (encodings without names depend on
// that order).
#ifndef VEK_COMMON_SERIALIZATION_VEK_I_DESERIALIZER_H
#define VEK_COMMON_SERIALIZATION_VEK_I_DESERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class DeserializerReserved;
class FileFormatHeader;

// Other names met for the same operations:
//   getReadClassName                getObjectClassName
//   getReadClassGUID                getObjectClassGUID
//   getMultipleVariablesCount       getNumberOfItems
//   isSinglePassFormat              isBinaryFormat
//   isHeaderRequired                isHeaderPassRequired
//   readSingleStringReferenceVariable  readSingleOptionalStringVariable
//   readMultiple<T>Variable         readMultiple<T>Variables
//
// Results are true on success. A member the stream lacks is no failure: its
// reader answers true with exists false and leaves the value unchanged.
class IDeserializer : public virtual IObject {
public:
    // Shared with the base class of the encodings.
    static const GUID_t& getClassGUIDStatic() { return VEK_DESERIALIZER_CLASS_GUID; }

    // Reading from a caller-owned buffer, which must outlive the reading.
    virtual bool_t begin(const void* p_data, size_t p_size) = 0;
    virtual bool_t end() = 0;

    // Nested structures, objects and arrays of them.
    virtual bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) = 0;
    virtual bool_t beginReadUnknownSingleVariable(const String& p_name, String& p_typeName) = 0;
    virtual void endReadSingleVariable() = 0;
    virtual bool_t beginReadSingleObject(const String& p_name, bool_t& p_exists) = 0;
    virtual void endReadSingleObject() = 0;
    // The element code pointer may be null.
    virtual bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t* p_elementTypeCode) = 0;
    virtual void endReadMultipleVariables(uint8_t p_elementTypeCode) = 0;
    virtual bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) = 0;
    virtual bool_t beginReadUnknownSingleVariableItem(uint32_t p_index, String& p_typeName) = 0;
    virtual void endReadSingleVariableItem() = 0;
    virtual bool_t beginReadSingleObjectItem(uint32_t p_index, bool_t& p_exists) = 0;
    virtual void endReadSingleObjectItem() = 0;
    virtual bool_t readNumberOfItems() = 0;

    // What the last begin operation read.
    virtual String& getObjectClassName() = 0;
    virtual String& getObjectClassGUID() = 0;
    virtual uint32_t getNumberOfItems() = 0;

    // Format questions.
    virtual bool_t isBinaryFormat() = 0;
    virtual bool_t isHeaderPassRequired() = 0;
    virtual bool_t readStringValue(String& p_value) = 0;

    // Deferred files.
    virtual String& getBaseDirectory() = 0;
    virtual void setBaseDirectory(const String& p_directory) = 0;

    // Optional values: a new value when present (owned by the caller), null
    // when absent.
    virtual bool_t readSingleOptionalBooleanVariable(const String& p_name, bool_t& p_exists, bool_t*& p_value,
                                                     ValueTextConverter<bool_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalInt8Variable(const String& p_name, bool_t& p_exists, int8_t*& p_value,
                                                  ValueTextConverter<int8_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalUInt8Variable(const String& p_name, bool_t& p_exists, uint8_t*& p_value,
                                                   ValueTextConverter<uint8_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalInt16Variable(const String& p_name, bool_t& p_exists, int16_t*& p_value,
                                                   ValueTextConverter<int16_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalUInt16Variable(const String& p_name, bool_t& p_exists, uint16_t*& p_value,
                                                    ValueTextConverter<uint16_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalInt32Variable(const String& p_name, bool_t& p_exists, int32_t*& p_value,
                                                   ValueTextConverter<int32_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalUInt32Variable(const String& p_name, bool_t& p_exists, uint32_t*& p_value,
                                                    ValueTextConverter<uint32_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalInt64Variable(const String& p_name, bool_t& p_exists, int64_t*& p_value,
                                                   ValueTextConverter<int64_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalUInt64Variable(const String& p_name, bool_t& p_exists, uint64_t*& p_value,
                                                    ValueTextConverter<uint64_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalFloatVariable(const String& p_name, bool_t& p_exists, float*& p_value,
                                                   ValueTextConverter<float> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalDoubleVariable(const String& p_name, bool_t& p_exists, double*& p_value,
                                                    ValueTextConverter<double> p_converter = nullptr) = 0;
    virtual bool_t readSingleOptionalStringVariable(const String& p_name, bool_t& p_exists, String*& p_value,
                                                    ValueTextConverter<String> p_converter = nullptr) = 0;

    // Plain values.
    virtual bool_t readSingleBooleanVariable(const String& p_name, bool_t& p_exists, bool_t& p_value,
                                             ValueTextConverter<bool_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleInt8Variable(const String& p_name, bool_t& p_exists, int8_t& p_value,
                                          ValueTextConverter<int8_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleUInt8Variable(const String& p_name, bool_t& p_exists, uint8_t& p_value,
                                           ValueTextConverter<uint8_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleInt16Variable(const String& p_name, bool_t& p_exists, int16_t& p_value,
                                           ValueTextConverter<int16_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleUInt16Variable(const String& p_name, bool_t& p_exists, uint16_t& p_value,
                                            ValueTextConverter<uint16_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleInt32Variable(const String& p_name, bool_t& p_exists, int32_t& p_value,
                                           ValueTextConverter<int32_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleUInt32Variable(const String& p_name, bool_t& p_exists, uint32_t& p_value,
                                            ValueTextConverter<uint32_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleInt64Variable(const String& p_name, bool_t& p_exists, int64_t& p_value,
                                           ValueTextConverter<int64_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleUInt64Variable(const String& p_name, bool_t& p_exists, uint64_t& p_value,
                                            ValueTextConverter<uint64_t> p_converter = nullptr) = 0;
    virtual bool_t readSingleFloatVariable(const String& p_name, bool_t& p_exists, float& p_value,
                                           ValueTextConverter<float> p_converter = nullptr) = 0;
    virtual bool_t readSingleDoubleVariable(const String& p_name, bool_t& p_exists, double& p_value,
                                            ValueTextConverter<double> p_converter = nullptr) = 0;
    virtual bool_t readSingleStringVariable(const String& p_name, bool_t& p_exists, String& p_value,
                                            ValueTextConverter<String> p_converter = nullptr) = 0;

    // Arrays of a fixed count: fail when the stored count differs.
    virtual bool_t readMultipleBooleanVariables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                                bool_t* p_values, ValueTextConverter<bool_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleInt8Variables(const String& p_name, bool_t& p_exists, uint32_t p_count, int8_t* p_values,
                                             ValueTextConverter<int8_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleUInt8Variables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                              uint8_t* p_values, ValueTextConverter<uint8_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleInt16Variables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                              int16_t* p_values, ValueTextConverter<int16_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleUInt16Variables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                               uint16_t* p_values,
                                               ValueTextConverter<uint16_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleInt32Variables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                              int32_t* p_values, ValueTextConverter<int32_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleUInt32Variables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                               uint32_t* p_values,
                                               ValueTextConverter<uint32_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleInt64Variables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                              int64_t* p_values, ValueTextConverter<int64_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleUInt64Variables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                               uint64_t* p_values,
                                               ValueTextConverter<uint64_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleFloatVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, float* p_values,
                                              ValueTextConverter<float> p_converter = nullptr) = 0;
    virtual bool_t readMultipleDoubleVariables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                               double* p_values, ValueTextConverter<double> p_converter = nullptr) = 0;
    virtual bool_t readMultipleStringVariables(const String& p_name, bool_t& p_exists, uint32_t p_count,
                                               String* p_values, ValueTextConverter<String> p_converter = nullptr) = 0;

    // Arrays resized to the stored count.
    virtual bool_t readMultipleBooleanVariables(const String& p_name, bool_t& p_exists, Array<bool_t>& p_values,
                                                ValueTextConverter<bool_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleInt8Variables(const String& p_name, bool_t& p_exists, Array<int8_t>& p_values,
                                             ValueTextConverter<int8_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleUInt8Variables(const String& p_name, bool_t& p_exists, Array<uint8_t>& p_values,
                                              ValueTextConverter<uint8_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleInt16Variables(const String& p_name, bool_t& p_exists, Array<int16_t>& p_values,
                                              ValueTextConverter<int16_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleUInt16Variables(const String& p_name, bool_t& p_exists, Array<uint16_t>& p_values,
                                               ValueTextConverter<uint16_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleInt32Variables(const String& p_name, bool_t& p_exists, Array<int32_t>& p_values,
                                              ValueTextConverter<int32_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleUInt32Variables(const String& p_name, bool_t& p_exists, Array<uint32_t>& p_values,
                                               ValueTextConverter<uint32_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleInt64Variables(const String& p_name, bool_t& p_exists, Array<int64_t>& p_values,
                                              ValueTextConverter<int64_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleUInt64Variables(const String& p_name, bool_t& p_exists, Array<uint64_t>& p_values,
                                               ValueTextConverter<uint64_t> p_converter = nullptr) = 0;
    virtual bool_t readMultipleFloatVariables(const String& p_name, bool_t& p_exists, Array<float>& p_values,
                                              ValueTextConverter<float> p_converter = nullptr) = 0;
    virtual bool_t readMultipleDoubleVariables(const String& p_name, bool_t& p_exists, Array<double>& p_values,
                                               ValueTextConverter<double> p_converter = nullptr) = 0;
    virtual bool_t readMultipleStringVariables(const String& p_name, bool_t& p_exists, Array<String>& p_values,
                                               ValueTextConverter<String> p_converter = nullptr) = 0;

    virtual DeserializerReserved* getDeserializerReserved() = 0;

    // Reads an array field of value records into p_records (owned storage);
    // defined in vek_record_array_serialization.h.
    template <typename T>
    bool_t readMultipleRecords(const String& p_name, bool_t& p_exists, Array<T>& p_records);

    // Nested objects of interface type T, and whole files; defined in
    // vek_object_serialization_helpers.h (the templates) and its .cpp.
    //
    // The object is created from the stored class GUID and type name, else
    // the stored class name (each kept only when it implements T), else
    // p_defaultClassName (which must create something), and reads itself
    // from this deserializer. A stored DeferredFileObject is replaced by the
    // object loaded from its file, a CompressedObject by the object
    // decompressed from it. Objects nested deeper than
    // VEK_MAXIMUM_OBJECT_NESTING fail with a warning. The reading goes
    // through the top-level interface.
    //
    // An absent member gives true with exists 0 and *p_element untouched; a
    // class that cannot be created (with an empty default) gives true, exists
    // 0 and a null *p_element. An object whose own reading fails is left in
    // *p_element (false, exists unchanged); a file or compressed content that
    // cannot be loaded gives false, exists 0 and null. The object belongs to
    // the caller (count 0).
    template <typename T>
    bool_t readSingleObject(const String& p_name, bool_t& p_exists, T** p_element, const String& p_defaultClassName);
    // *p_objects gets an array of *p_count pointers (null for absent items
    // and for items that could not be created or loaded), allocated with the
    // framework allocator (free it with vek_freeMemory; the objects belong to
    // the caller too), or null for an empty array. On failure *p_count
    // counts the items handled before the failing one.
    template <typename T>
    bool_t readMultipleObjects(const String& p_name, bool_t& p_exists, uint32_t* p_count, T*** p_objects,
                               const String& p_defaultClassName);
    // Reads the XML declaration (XML only; missing: false) and the record
    // "fileHeader"; exists 0 (true) when the stream has none.
    bool_t readHeaderFromFile(bool_t& p_exists, FileFormatHeader& p_header);
};

}  // namespace vek

#endif
