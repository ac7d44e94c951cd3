// Reading side of the serialization protocol: members are asked for by name,
// in the order in which they were written (encodings without names depend on
// that order).
#ifndef VEK_COMMON_SERIALIZATION_VEK_I_DESERIALIZER_H
#define VEK_COMMON_SERIALIZATION_VEK_I_DESERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_serializer_value_types.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class DeserializerReserved;
class FileFormatHeader;

// Declarations of the per-type operations, expanded over the lists of
// vek_serializer_value_types.h like those of ISerializer (p_form PURE or
// OVERRIDE).
#define VEK_DESERIALIZER_DECLARE_OPTIONAL_READER(p_kind, p_type, p_code, p_word, p_form) \
    VEK_SERIALIZER_FORM_##p_form(bool_t readSingleOptional##p_kind##Variable(            \
        const vek::String& p_name, bool_t& p_exists, p_type*& p_value,                   \
        vek::ValueTextConverter<p_type> p_converter = nullptr))
#define VEK_DESERIALIZER_DECLARE_READER(p_kind, p_type, p_code, p_word, p_form) \
    VEK_SERIALIZER_FORM_##p_form(bool_t readSingle##p_kind##Variable(           \
        const vek::String& p_name, bool_t& p_exists, p_type& p_value,           \
        vek::ValueTextConverter<p_type> p_converter = nullptr))
#define VEK_DESERIALIZER_DECLARE_MULTIPLE_READER(p_kind, p_type, p_code, p_word, p_form) \
    VEK_SERIALIZER_FORM_##p_form(bool_t readMultiple##p_kind##Variables(                 \
        const vek::String& p_name, bool_t& p_exists, uint32_t p_count, p_type* p_values, \
        vek::ValueTextConverter<p_type> p_converter = nullptr))
#define VEK_DESERIALIZER_DECLARE_ARRAY_READER(p_kind, p_type, p_code, p_word, p_form) \
    VEK_SERIALIZER_FORM_##p_form(bool_t readMultiple##p_kind##Variables(              \
        const vek::String& p_name, bool_t& p_exists, vek::Array<p_type>& p_values,    \
        vek::ValueTextConverter<p_type> p_converter = nullptr))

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

    // Format questions (as for ISerializer).
    virtual bool_t isBinaryFormat() = 0;
    virtual bool_t isHeaderPassRequired() = 0;
    virtual const String& getFormatName() = 0;
    virtual bool_t hasXmlDeclaration() = 0;
    virtual bool_t readStringValue(String& p_value) = 0;

    // Deferred files.
    virtual String& getBaseDirectory() = 0;
    virtual void setBaseDirectory(const String& p_directory) = 0;

    // Optional values: a new value when present (owned by the caller), null
    // when absent.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_OPTIONAL_READER, PURE)
    // Plain values.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_READER, PURE)
    // Arrays of a fixed count: fail when the stored count differs.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_MULTIPLE_READER, PURE)
    // Arrays resized to the stored count.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_ARRAY_READER, PURE)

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
    // class that cannot be created as a T (with an empty default) gives true,
    // exists 0 and a null *p_element. In an encoding that cannot leave an
    // object's content unread (raw), such an object of another kind reads
    // its members before it is released (with a warning), and one of an
    // unknown class fails with a warning (false, exists unchanged, null
    // *p_element). An object whose own reading fails is left in
    // *p_element (false, exists unchanged); a file or compressed content that
    // cannot be loaded gives false, exists 0 and null. The object belongs to
    // the caller (count 0).
    template <typename T>
    bool_t readSingleObject(const String& p_name, bool_t& p_exists, T** p_element, const String& p_defaultClassName);
    // *p_objects gets an array of *p_count pointers (null for absent items
    // and for items that could not be created or loaded, whose content is
    // passed over as above), allocated with the framework allocator (free it
    // with vek_freeMemory; the objects belong to the caller too), or null for
    // an empty array. On failure *p_count counts the items handled before
    // the failing one.
    template <typename T>
    bool_t readMultipleObjects(const String& p_name, bool_t& p_exists, uint32_t* p_count, T*** p_objects,
                               const String& p_defaultClassName);
    // Reads the XML declaration (when the encoding has one; missing: false)
    // and the record "fileHeader"; exists 0 (true) when the stream has none.
    bool_t readHeaderFromFile(bool_t& p_exists, FileFormatHeader& p_header);
};

}  // namespace vek

#endif
