// Reads vbf streams: begin reads the structure table, then every read names
// a field of the current structure and finds its value through the table.
#ifndef VEK_CORE_SERIALIZATION_VEK_VBF_DESERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_VBF_DESERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_reader.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/serialization/vek_deserializer.h"
#include "vek_core/serialization/vek_vbf_format.h"
#include "vek_core/serialization/vek_vbf_value_conversion.h"

namespace vek {

// A field the stream lacks, or one stored with another block type than the
// operation reads, answers true with exists false and leaves the value
// alone; numeric fields convert from the stored type to the requested one
// (vek_vbf_value_conversion.h).
//
// Malformed input fails the operation with a warning and never reads outside
// the data: begin checks the table (field indices 0 to m-1 each once,
// structure ids within the table, counts within the data); entering a
// structure checks that its values lie within its block after the bytes read
// in front of them; texts, counts and arrays are checked against the bytes
// their value holds before anything is allocated; structures nest at most
// VEK_VBF_MAX_NESTING_DEPTH deep. Item operations need an open array of the
// matching element type, and each end operation closes what its begin
// operation opened, whatever element type the caller names.
class VbfDeserializer final : public Deserializer {
public:
    VbfDeserializer();
    ~VbfDeserializer() override;

    // IObject.
    void clear() override;
    VEK_OBJECT_IDENTITY(VbfDeserializer)

    // The data must stay unchanged until end. A failing begin still needs end
    // before the next begin.
    bool_t begin(const void* p_data, size_t p_size) override;
    bool_t end() override;

    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override;
    bool_t beginReadUnknownSingleVariable(const String& p_name, String& p_typeName) override;
    void endReadSingleVariable() override;
    bool_t beginReadSingleObject(const String& p_name, bool_t& p_exists) override;
    void endReadSingleObject() override;
    // A stored count of 0 answers true and leaves exists alone.
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t* p_elementTypeCode) override;
    void endReadMultipleVariables(uint8_t p_elementTypeCode) override;
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override;
    bool_t beginReadUnknownSingleVariableItem(uint32_t p_index, String& p_typeName) override;
    void endReadSingleVariableItem() override;
    bool_t beginReadSingleObjectItem(uint32_t p_index, bool_t& p_exists) override;
    void endReadSingleObjectItem() override;
    // At the read position, within the value selected last.
    bool_t readNumberOfItems() override;

    bool_t isBinaryFormat() override;
    bool_t isHeaderPassRequired() override;
    const String& getFormatName() override;
    // At the read position, within the value selected last.
    bool_t readStringValue(String& p_value) override;

    // The typed readers live in vek_vbf_value_conversion.cpp.
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_READER, OVERRIDE)
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_MULTIPLE_READER, OVERRIDE)
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_ARRAY_READER, OVERRIDE)

private:
    // Levels opened by the begin operations, innermost last: an entered
    // structure, or an array with its stored element code.
    static constexpr uint16_t kStructureLevel = 0;
    static constexpr uint16_t kArrayLevel = 0x100;

    // Lets go of the reader, the structures and the levels.
    void releaseStream();
    bool_t readTable();
    // The field of that name in the current structure, or null.
    VbfStructureField* findField(const String& p_name) const;
    // The structure a field's structure id names, or null with a warning.
    VbfStructureReadingKey* getFieldStructure(const VbfStructureField* p_field, const char* p_signature);
    // Places the read position on value p_index of the innermost level.
    bool_t selectValue(uint64_t p_index);
    // Bytes between the read position and the end of the value selected last.
    uint64_t getRemaining() const;
    // Locates the values of p_structure, last field first, from the end of
    // the selected value down to p_valuesStart at the lowest, and closes the
    // level; a failure leaves the levels as they were.
    bool_t locateValues(const VbfStructureReadingKey* p_structure, uint64_t p_valuesStart, const char* p_signature);
    // Pushes the current key and enters p_structure at the selected value.
    bool_t enterStructure(VbfStructureReadingKey* p_structure, uint64_t p_valuesStart, const char* p_signature);
    bool_t checkDepth(const char* p_signature);
    // Leaves the structure entered last.
    void leaveStructure(const char* p_signature);
    // Whether the innermost level is an array of that element code.
    bool_t isInArrayOf(uint8_t p_elementTypeCode) const;
    // Class name, GUID and flag byte of an object value at the read
    // position, then enters the class's structure when the table has one.
    bool_t readObjectHeader(bool_t& p_exists, const char* p_signature);
    // A short or long text at the read position, within the selected value.
    bool_t readText(bool_t p_longText, String& p_text);
    // A type name at the read position; p_what names it in the warning.
    bool_t readTypeName(String& p_typeName, const char* p_what, const char* p_signature);

    // Typed readers shared by the types (vek_vbf_value_conversion.cpp).
    template <VbfValueKind K>
    bool_t readSingleValue(const String& p_name, bool_t& p_exists, typename VbfValueTraits<K>::Type& p_value,
                           const char* p_signature);
    template <VbfValueKind K>
    bool_t readValues(uint8_t p_elementTypeCode, uint32_t p_count, typename VbfValueTraits<K>::Type* p_values,
                      bool_t p_fillUnconverted);
    template <VbfValueKind K>
    bool_t readMultipleValues(const String& p_name, bool_t& p_exists, uint32_t p_count,
                              typename VbfValueTraits<K>::Type* p_values);
    template <VbfValueKind K>
    bool_t readMultipleValues(const String& p_name, bool_t& p_exists, Array<typename VbfValueTraits<K>::Type>& p_values);
    // String elements of the open array, at most p_count (the item count
    // then becomes that); p_array is resized when given.
    bool_t readStrings(const String& p_name, bool_t& p_exists, uint32_t p_count, String* p_values,
                       Array<String>* p_array);

    BytesStreamReader* m_reader;
    List<VbfStructureReadingKey*> m_readingKeyStack;
    HashMap<String, VbfStructureReadingKey*> m_structuresByName;
    Array<VbfStructureReadingKey*> m_structures;
    VbfStructureReadingKey* m_curStructureReadingKey;
    Array<uint16_t> m_levels;
    // End (one past the last byte) of the value selected last.
    uint64_t m_valueEnd;
};

}  // namespace vek

#endif
