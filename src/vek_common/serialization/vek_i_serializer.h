// Writing side of the serialization protocol: an object describes itself as
// named members (values, optional values, arrays, structures, objects) and the
// serializer decides how they look in bytes.
#ifndef VEK_COMMON_SERIALIZATION_VEK_I_SERIALIZER_H
#define VEK_COMMON_SERIALIZATION_VEK_I_SERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class SerializerReserved;
class FileFormatHeader;

// Value/text callback of the value writers and readers: a writer calls
// it with toValue 0 to turn the value into text, a reader with toValue 1 to
// turn the text into the value. True means the callback did the conversion;
// false lets the encoding's own text form apply. Binary encodings ignore it.
template <typename T>
using ValueTextConverter = bool_t (*)(String& p_text, T& p_value, bool_t p_toValue);

// Declarations of the per-type operations, one macro per operation, expanded
// over the lists of vek_serializer_value_types.h: p_form PURE declares the
// interface's operation, OVERRIDE an implementation of it, e.g.
//   VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_INTEGER_WRITER, OVERRIDE)
#define VEK_SERIALIZER_FORM_PURE(...) virtual __VA_ARGS__ = 0;
#define VEK_SERIALIZER_FORM_OVERRIDE(...) __VA_ARGS__ override;

#define VEK_SERIALIZER_DECLARE_OPTIONAL_HEADER_WRITER(p_kind, p_type, p_code, p_word, p_form) \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeHeaderSingleOptional##p_kind##Variable(          \
        const vek::String& p_name, const p_type* p_value, bool_t& p_hasObjectMembers))
#define VEK_SERIALIZER_DECLARE_HEADER_WRITER(p_kind, p_type, p_code, p_word, p_form) \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeHeaderSingle##p_kind##Variable(         \
        const vek::String& p_name, const p_type& p_value, bool_t& p_hasObjectMembers))
#define VEK_SERIALIZER_DECLARE_MULTIPLE_HEADER_WRITER(p_kind, p_type, p_code, p_word, p_form) \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeHeaderMultiple##p_kind##Variables(               \
        const vek::String& p_name, uint32_t p_count, const p_type* p_values, bool_t& p_hasObjectMembers))

#define VEK_SERIALIZER_DECLARE_OPTIONAL_INTEGER_WRITER(p_kind, p_type, p_code, p_word, p_form)        \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeSingleOptional##p_kind##Variable(                        \
        const vek::String& p_name, const p_type* p_value, bool_t p_hexadecimal, bool_t p_asAttribute, \
        vek::ValueTextConverter<p_type> p_converter = nullptr))
#define VEK_SERIALIZER_DECLARE_OPTIONAL_WRITER(p_kind, p_type, p_code, p_word, p_form) \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeSingleOptional##p_kind##Variable(         \
        const vek::String& p_name, const p_type* p_value, bool_t p_asAttribute,        \
        vek::ValueTextConverter<p_type> p_converter = nullptr))

#define VEK_SERIALIZER_DECLARE_INTEGER_WRITER(p_kind, p_type, p_code, p_word, p_form)                 \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeSingle##p_kind##Variable(                                \
        const vek::String& p_name, const p_type& p_value, bool_t p_hexadecimal, bool_t p_asAttribute, \
        vek::ValueTextConverter<p_type> p_converter = nullptr))
#define VEK_SERIALIZER_DECLARE_WRITER(p_kind, p_type, p_code, p_word, p_form)   \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeSingle##p_kind##Variable(          \
        const vek::String& p_name, const p_type& p_value, bool_t p_asAttribute, \
        vek::ValueTextConverter<p_type> p_converter = nullptr))

#define VEK_SERIALIZER_DECLARE_MULTIPLE_INTEGER_WRITER(p_kind, p_type, p_code, p_word, p_form)        \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeMultiple##p_kind##Variables(                             \
        const vek::String& p_name, uint32_t p_count, const p_type* p_values, uint32_t p_itemsPerLine, \
        bool_t p_hexadecimal, vek::ValueTextConverter<p_type> p_converter = nullptr))
#define VEK_SERIALIZER_DECLARE_MULTIPLE_WRITER(p_kind, p_type, p_code, p_word, p_form)               \
    VEK_SERIALIZER_FORM_##p_form(bool_t writeMultiple##p_kind##Variables(                             \
        const vek::String& p_name, uint32_t p_count, const p_type* p_values, uint32_t p_itemsPerLine, \
        vek::ValueTextConverter<p_type> p_converter = nullptr))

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
    // The name of the encoding's format ("raw", "vbf", "xml", "json"), which
    // also names its binary container.
    virtual const String& getFormatName() = 0;
    // Whether a file of the encoding begins with the XML declaration.
    virtual bool_t hasXmlDeclaration() = 0;
    virtual bool_t writeStringValue(const String& p_value) = 0;

    // Deferred files.
    virtual String& getBaseDirectory() = 0;
    virtual void setBaseDirectory(const String& p_directory) = 0;
    virtual bool_t isSavingDeferredFiles() = 0;
    virtual void setSavingDeferredFiles(bool_t p_saving) = 0;

    // Header declarations of optional values: "exist_" + name, then name.
    VEK_SERIALIZER_VALUE_TYPES(VEK_SERIALIZER_DECLARE_OPTIONAL_HEADER_WRITER, PURE)
    // Header declarations of plain values (only the name is used).
    VEK_SERIALIZER_VALUE_TYPES(VEK_SERIALIZER_DECLARE_HEADER_WRITER, PURE)
    // Header declarations of arrays of values (only the name is used).
    VEK_SERIALIZER_VALUE_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_HEADER_WRITER, PURE)

    // Optional values: a null pointer means absent.
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_OPTIONAL_INTEGER_WRITER, PURE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_OPTIONAL_WRITER, PURE)
    // Plain values.
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_INTEGER_WRITER, PURE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_WRITER, PURE)
    // Arrays of values; itemsPerLine only shapes text encodings, which also
    // write each value as the converter's text when it gives one.
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_INTEGER_WRITER, PURE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_WRITER, PURE)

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
    // declaration when it has one, the record "fileHeader" and the object
    // "fileObject". False for a null object.
    bool_t writeFileContent(const FileFormatHeader& p_header, IObject* p_object);
};

}  // namespace vek

#endif
