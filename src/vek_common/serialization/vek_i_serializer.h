// Writing side of the serialization protocol: an object describes itself as
// named members (values, optional values, arrays, structures, objects) and the
// serializer decides how they look in bytes.
#ifndef VEK_COMMON_SERIALIZATION_VEK_I_SERIALIZER_H
#define VEK_COMMON_SERIALIZATION_VEK_I_SERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class SerializerReserved;
class FileFormatHeader;

// Value/text callback of the single-value writers and readers: a writer calls
// it with toValue 0 to turn the value into text, a reader with toValue 1 to
// turn the text into the value. True means the callback did the conversion;
// false lets the encoding's own text form apply. Binary encodings ignore it.
template <typename T>
using ValueTextConverter = bool_t (*)(String& p_text, T& p_value, bool_t p_toValue);

// Other names met for the same operations:
//   isSinglePassFormat              isBinaryFormat
//   isHeaderRequired                isHeaderPassRequired
//   beginHeader / endHeader         beginWriteHeader / endWriteHeader
//   beginHeaderStructure            beginWriteHeaderStructure
//   endHeaderStructure              endWriteHeaderStructure
//   writeHeaderVariable             writeHeaderSingleVariable
//   writeHeaderField                writeHeaderSingleVariable
//   writeNullObject                 writeNullSingleObject
//   isSaveDeferredFiles             isSavingDeferredFiles
//   setSaveDeferredFiles            setSavingDeferredFiles
//   writeSingleStringReferenceVariable  writeSingleOptionalStringVariable
//   writeObjectToFile               writeFileContent
//   writeHeaderAndObjectToFile      writeFileContent
//   setDirectory                    setBaseDirectory
//   writeHeaderSingleStringReferenceVariable  writeHeaderSingleOptionalStringVariable
//   beginStructureDeclaration       beginWriteHeaderStructure
//   endStructureDeclaration         endWriteHeaderStructure
//   writeFieldHeader                writeHeaderSingleVariable
//   beginWriteStructure             beginWriteSingleVariable
//   endWriteStructure               endWriteSingleVariable
//   writeHeaderMultiple<T>Variable  writeHeaderMultiple<T>Variables
//   writeMultiple<T>Variable        writeMultiple<T>Variables
//
// Results are true on success. hexadecimal (integers) and asAttribute only
// shape text encodings; names are ignored by encodings without names.
class ISerializer : public virtual IObject {
public:
    // Shared with the base class of the encodings.
    static const GUID_t& getClassGUIDStatic() { return VEK_SERIALIZER_CLASS_GUID; }

    // Stream.
    virtual bool_t begin() = 0;
    virtual bool_t end() = 0;

    // Header section (declarations of the members of every structure).
    virtual bool_t beginWriteHeader() = 0;
    virtual void endWriteHeader() = 0;
    virtual bool_t beginWriteHeaderStructure(const String& p_structName) = 0;
    virtual void endWriteHeaderStructure() = 0;
    virtual bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                             const String& p_structName) = 0;

    // Nested structures, objects and arrays of them.
    virtual bool_t beginWriteSingleVariable(const String& p_name, bool_t p_isDeclaration) = 0;
    virtual bool_t beginWriteUnknownSingleVariable(const String& p_name, const String& p_typeName,
                                                   bool_t p_isDeclaration) = 0;
    virtual void endWriteSingleVariable() = 0;
    virtual bool_t beginWriteSingleObject(const String& p_name, const String& p_className,
                                          const String& p_classGUID) = 0;
    virtual void endWriteSingleObject() = 0;
    virtual bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) = 0;
    virtual void endWriteMultipleVariables() = 0;
    virtual bool_t beginWriteSingleVariableItem(uint32_t p_index) = 0;
    virtual bool_t beginWriteUnknownSingleVariableItem(uint32_t p_index, const String& p_typeName) = 0;
    virtual void endWriteSingleVariableItem() = 0;
    virtual bool_t beginWriteSingleObjectItem(uint32_t p_index, const String& p_className,
                                              const String& p_classGUID) = 0;
    virtual void endWriteSingleObjectItem() = 0;
    virtual bool_t writeNumberOfItems(const uint32_t& p_count) = 0;

    // State kept for the nested-object operations.
    virtual String& getObjectClassName() = 0;
    virtual String& getObjectClassGUID() = 0;
    virtual uint32_t getNumberOfItems() = 0;

    // Bytes written so far (null and 0 when not begun).
    virtual const uint8_t* getData() = 0;
    virtual size_t getDataSize() = 0;

    // Format questions.
    virtual bool_t isBinaryFormat() = 0;
    virtual bool_t isHeaderPassRequired() = 0;
    virtual bool_t writeStringValue(const String& p_value) = 0;

    // Deferred files.
    virtual String& getBaseDirectory() = 0;
    virtual void setBaseDirectory(const String& p_directory) = 0;
    virtual bool_t isSavingDeferredFiles() = 0;
    virtual void setSavingDeferredFiles(bool_t p_saving) = 0;

    // Header declarations of optional values: "exist_" + name, then name.
    virtual bool_t writeHeaderSingleOptionalBooleanVariable(const String& p_name, const bool_t* p_value,
                                                            bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalInt8Variable(const String& p_name, const int8_t* p_value,
                                                         bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalUInt8Variable(const String& p_name, const uint8_t* p_value,
                                                          bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalInt16Variable(const String& p_name, const int16_t* p_value,
                                                          bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalUInt16Variable(const String& p_name, const uint16_t* p_value,
                                                           bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalInt32Variable(const String& p_name, const int32_t* p_value,
                                                          bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalUInt32Variable(const String& p_name, const uint32_t* p_value,
                                                           bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalInt64Variable(const String& p_name, const int64_t* p_value,
                                                          bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalUInt64Variable(const String& p_name, const uint64_t* p_value,
                                                           bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalFloatVariable(const String& p_name, const float* p_value,
                                                          bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalDoubleVariable(const String& p_name, const double* p_value,
                                                           bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleOptionalStringVariable(const String& p_name, const String* p_value,
                                                           bool_t& p_hasObjectMembers) = 0;

    // Header declarations of plain values (only the name is used).
    virtual bool_t writeHeaderSingleBooleanVariable(const String& p_name, const bool_t& p_value,
                                                    bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleInt8Variable(const String& p_name, const int8_t& p_value,
                                                 bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleUInt8Variable(const String& p_name, const uint8_t& p_value,
                                                  bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleInt16Variable(const String& p_name, const int16_t& p_value,
                                                  bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleUInt16Variable(const String& p_name, const uint16_t& p_value,
                                                   bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleInt32Variable(const String& p_name, const int32_t& p_value,
                                                  bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleUInt32Variable(const String& p_name, const uint32_t& p_value,
                                                   bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleInt64Variable(const String& p_name, const int64_t& p_value,
                                                  bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleUInt64Variable(const String& p_name, const uint64_t& p_value,
                                                   bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleFloatVariable(const String& p_name, const float& p_value,
                                                  bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleDoubleVariable(const String& p_name, const double& p_value,
                                                   bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderSingleStringVariable(const String& p_name, const String& p_value,
                                                   bool_t& p_hasObjectMembers) = 0;

    // Header declarations of arrays of values (only the name is used).
    virtual bool_t writeHeaderMultipleBooleanVariables(const String& p_name, uint32_t p_count, const bool_t* p_values,
                                                       bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleInt8Variables(const String& p_name, uint32_t p_count, const int8_t* p_values,
                                                    bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleUInt8Variables(const String& p_name, uint32_t p_count, const uint8_t* p_values,
                                                     bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleInt16Variables(const String& p_name, uint32_t p_count, const int16_t* p_values,
                                                     bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleUInt16Variables(const String& p_name, uint32_t p_count, const uint16_t* p_values,
                                                      bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleInt32Variables(const String& p_name, uint32_t p_count, const int32_t* p_values,
                                                     bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleUInt32Variables(const String& p_name, uint32_t p_count, const uint32_t* p_values,
                                                      bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleInt64Variables(const String& p_name, uint32_t p_count, const int64_t* p_values,
                                                     bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleUInt64Variables(const String& p_name, uint32_t p_count, const uint64_t* p_values,
                                                      bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleFloatVariables(const String& p_name, uint32_t p_count, const float* p_values,
                                                     bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double* p_values,
                                                      bool_t& p_hasObjectMembers) = 0;
    virtual bool_t writeHeaderMultipleStringVariables(const String& p_name, uint32_t p_count, const String* p_values,
                                                      bool_t& p_hasObjectMembers) = 0;

    // Optional values: a null pointer means absent.
    virtual bool_t writeSingleOptionalBooleanVariable(const String& p_name, const bool_t* p_value, bool_t p_asAttribute,
                                                      ValueTextConverter<bool_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalInt8Variable(const String& p_name, const int8_t* p_value, bool_t p_hexadecimal,
                                                   bool_t p_asAttribute,
                                                   ValueTextConverter<int8_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalUInt8Variable(const String& p_name, const uint8_t* p_value, bool_t p_hexadecimal,
                                                    bool_t p_asAttribute,
                                                    ValueTextConverter<uint8_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalInt16Variable(const String& p_name, const int16_t* p_value, bool_t p_hexadecimal,
                                                    bool_t p_asAttribute,
                                                    ValueTextConverter<int16_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalUInt16Variable(const String& p_name, const uint16_t* p_value,
                                                     bool_t p_hexadecimal, bool_t p_asAttribute,
                                                     ValueTextConverter<uint16_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalInt32Variable(const String& p_name, const int32_t* p_value, bool_t p_hexadecimal,
                                                    bool_t p_asAttribute,
                                                    ValueTextConverter<int32_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalUInt32Variable(const String& p_name, const uint32_t* p_value,
                                                     bool_t p_hexadecimal, bool_t p_asAttribute,
                                                     ValueTextConverter<uint32_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalInt64Variable(const String& p_name, const int64_t* p_value, bool_t p_hexadecimal,
                                                    bool_t p_asAttribute,
                                                    ValueTextConverter<int64_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalUInt64Variable(const String& p_name, const uint64_t* p_value,
                                                     bool_t p_hexadecimal, bool_t p_asAttribute,
                                                     ValueTextConverter<uint64_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalFloatVariable(const String& p_name, const float* p_value, bool_t p_asAttribute,
                                                    ValueTextConverter<float> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalDoubleVariable(const String& p_name, const double* p_value, bool_t p_asAttribute,
                                                     ValueTextConverter<double> p_converter = nullptr) = 0;
    virtual bool_t writeSingleOptionalStringVariable(const String& p_name, const String* p_value, bool_t p_asAttribute,
                                                     ValueTextConverter<String> p_converter = nullptr) = 0;

    // Plain values.
    virtual bool_t writeSingleBooleanVariable(const String& p_name, const bool_t& p_value, bool_t p_asAttribute,
                                              ValueTextConverter<bool_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleInt8Variable(const String& p_name, const int8_t& p_value, bool_t p_hexadecimal,
                                           bool_t p_asAttribute, ValueTextConverter<int8_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleUInt8Variable(const String& p_name, const uint8_t& p_value, bool_t p_hexadecimal,
                                            bool_t p_asAttribute,
                                            ValueTextConverter<uint8_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleInt16Variable(const String& p_name, const int16_t& p_value, bool_t p_hexadecimal,
                                            bool_t p_asAttribute,
                                            ValueTextConverter<int16_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleUInt16Variable(const String& p_name, const uint16_t& p_value, bool_t p_hexadecimal,
                                             bool_t p_asAttribute,
                                             ValueTextConverter<uint16_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleInt32Variable(const String& p_name, const int32_t& p_value, bool_t p_hexadecimal,
                                            bool_t p_asAttribute,
                                            ValueTextConverter<int32_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleUInt32Variable(const String& p_name, const uint32_t& p_value, bool_t p_hexadecimal,
                                             bool_t p_asAttribute,
                                             ValueTextConverter<uint32_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleInt64Variable(const String& p_name, const int64_t& p_value, bool_t p_hexadecimal,
                                            bool_t p_asAttribute,
                                            ValueTextConverter<int64_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleUInt64Variable(const String& p_name, const uint64_t& p_value, bool_t p_hexadecimal,
                                             bool_t p_asAttribute,
                                             ValueTextConverter<uint64_t> p_converter = nullptr) = 0;
    virtual bool_t writeSingleFloatVariable(const String& p_name, const float& p_value, bool_t p_asAttribute,
                                            ValueTextConverter<float> p_converter = nullptr) = 0;
    virtual bool_t writeSingleDoubleVariable(const String& p_name, const double& p_value, bool_t p_asAttribute,
                                             ValueTextConverter<double> p_converter = nullptr) = 0;
    virtual bool_t writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_asAttribute,
                                             ValueTextConverter<String> p_converter = nullptr) = 0;

    // Arrays of values; itemsPerLine only shapes text encodings.
    virtual bool_t writeMultipleBooleanVariables(const String& p_name, uint32_t p_count, const bool_t* p_values,
                                                 uint32_t p_itemsPerLine) = 0;
    virtual bool_t writeMultipleInt8Variables(const String& p_name, uint32_t p_count, const int8_t* p_values,
                                              uint32_t p_itemsPerLine, bool_t p_hexadecimal) = 0;
    virtual bool_t writeMultipleUInt8Variables(const String& p_name, uint32_t p_count, const uint8_t* p_values,
                                               uint32_t p_itemsPerLine, bool_t p_hexadecimal) = 0;
    virtual bool_t writeMultipleInt16Variables(const String& p_name, uint32_t p_count, const int16_t* p_values,
                                               uint32_t p_itemsPerLine, bool_t p_hexadecimal) = 0;
    virtual bool_t writeMultipleUInt16Variables(const String& p_name, uint32_t p_count, const uint16_t* p_values,
                                                uint32_t p_itemsPerLine, bool_t p_hexadecimal) = 0;
    virtual bool_t writeMultipleInt32Variables(const String& p_name, uint32_t p_count, const int32_t* p_values,
                                               uint32_t p_itemsPerLine, bool_t p_hexadecimal) = 0;
    virtual bool_t writeMultipleUInt32Variables(const String& p_name, uint32_t p_count, const uint32_t* p_values,
                                                uint32_t p_itemsPerLine, bool_t p_hexadecimal) = 0;
    virtual bool_t writeMultipleInt64Variables(const String& p_name, uint32_t p_count, const int64_t* p_values,
                                               uint32_t p_itemsPerLine, bool_t p_hexadecimal) = 0;
    virtual bool_t writeMultipleUInt64Variables(const String& p_name, uint32_t p_count, const uint64_t* p_values,
                                                uint32_t p_itemsPerLine, bool_t p_hexadecimal) = 0;
    virtual bool_t writeMultipleFloatVariables(const String& p_name, uint32_t p_count, const float* p_values,
                                               uint32_t p_itemsPerLine) = 0;
    virtual bool_t writeMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double* p_values,
                                                uint32_t p_itemsPerLine) = 0;
    virtual bool_t writeMultipleStringVariables(const String& p_name, uint32_t p_count, const String* p_values,
                                                uint32_t p_itemsPerLine) = 0;

    // An absent object in the place of a nested object or object item.
    virtual bool_t writeNullSingleObject() = 0;
    virtual bool_t writeEmptyValue() = 0;

    virtual SerializerReserved* getSerializerReserved() = 0;

    // An array field of value records held by value (T has a static
    // getClassNameStatic, writeSerialized and readSerialized); defined in
    // vek_record_array_serialization.h. The header pass declares each
    // record's structure and the field; the data pass writes the items.
    template <typename T>
    bool_t writeHeaderMultipleRecords(const String& p_name, uint32_t p_count, T* p_records, bool_t& p_hasObjectMembers);
    template <typename T>
    bool_t writeMultipleRecords(const String& p_name, uint32_t p_count, T* p_records);

    // Nested objects of interface type T, and whole files; defined in
    // vek_object_serialization_helpers.h (the templates) and its .cpp.
    //
    // An object with a file path of its own is stored as a DeferredFileObject
    // naming that file, and (unless saving deferred files is off or the
    // object is read-only) saved into it; an object with a compression
    // descriptor attached is stored as a CompressedObject holding its stored
    // form compressed; a null object as the null-object record. An object
    // that contains itself, or objects nested deeper than
    // VEK_MAXIMUM_OBJECT_NESTING, fail with a warning. The writing goes
    // through the top-level interface; the objects get this serializer.

    // Header pass: declares the structure writeSingleObject will write, then
    // the member (type 255).
    template <typename T>
    bool_t writeHeaderSingleObject(const String& p_name, T* p_object, bool_t& p_hasObjectMembers);
    template <typename T>
    bool_t writeSingleObject(const String& p_name, T* p_object);
    // Header pass: declares the structure of every non-null element, then the
    // member (type 253 of 255).
    template <typename T>
    bool_t writeHeaderMultipleObjects(const String& p_name, uint32_t p_count, T** p_objects,
                                      bool_t& p_hasObjectMembers);
    // A null p_objects writes an empty array; null elements are null objects.
    template <typename T>
    bool_t writeMultipleObjects(const String& p_name, uint32_t p_count, T** p_objects);
    // A whole file: the header pass when the encoding needs one, the XML
    // declaration for XML, the record "fileHeader" and the object
    // "fileObject". False for a null object.
    bool_t writeFileContent(const FileFormatHeader& p_header, IObject* p_object);
};

}  // namespace vek

#endif
