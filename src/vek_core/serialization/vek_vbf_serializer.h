// Writes vbf streams in memory, in two passes: the header pass merges the
// field declarations into the structure table, written when the header is
// closed; the data pass appends the values, each nested value in a block.
#ifndef VEK_CORE_SERIALIZATION_VEK_VBF_SERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_VBF_SERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/bytes/vek_bytes_stream_writer.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"
#include "vek_core/serialization/vek_serializer.h"
#include "vek_core/serialization/vek_vbf_format.h"

namespace vek {

// Names, converters, the hexadecimal and asAttribute flags and itemsPerLine
// are ignored: names travel only in the table. Every field and element of
// the types Int16 to UInt64 is stored as a base-128 number (code 16).
//
// Refused with a warning, so that every stream written can be read back:
// empty field names, table names longer than 65535 Base64 characters, class
// and type names longer than 1024, nesting deeper than
// VEK_VBF_MAX_NESTING_DEPTH, and a structure whose fields are declared in
// another order or number than on its first declaration (a field declared
// twice in one pass included); the header declarations fail from then on.
class VbfSerializer final : public Serializer {
public:
    VbfSerializer();
    ~VbfSerializer() override;

    // IObject.
    void clear() override;
    VEK_OBJECT_IDENTITY(VbfSerializer)

    // Stream.
    bool_t begin() override;
    bool_t end() override;

    // Header pass.
    bool_t beginWriteHeader() override;
    void endWriteHeader() override;
    // Always true: every object declares its members each time.
    bool_t beginWriteHeaderStructure(const String& p_structName) override;
    void endWriteHeaderStructure() override;
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override;

    // Data pass: blocks.
    bool_t beginWriteSingleVariable(const String& p_name, bool_t p_isDeclaration) override;
    bool_t beginWriteUnknownSingleVariable(const String& p_name, const String& p_typeName,
                                           bool_t p_isDeclaration) override;
    void endWriteSingleVariable() override;
    bool_t beginWriteSingleObject(const String& p_name, const String& p_className, const String& p_classGUID) override;
    void endWriteSingleObject() override;
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) override;
    void endWriteMultipleVariables() override;
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override;
    bool_t beginWriteUnknownSingleVariableItem(uint32_t p_index, const String& p_typeName) override;
    void endWriteSingleVariableItem() override;
    bool_t beginWriteSingleObjectItem(uint32_t p_index, const String& p_className, const String& p_classGUID) override;
    void endWriteSingleObjectItem() override;
    bool_t writeNumberOfItems(const uint32_t& p_count) override;

    // Null and 0 before begin; take them before end.
    const uint8_t* getData() override;
    size_t getDataSize() override;

    bool_t isBinaryFormat() override;
    bool_t isHeaderPassRequired() override;
    const String& getFormatName() override;
    bool_t writeStringValue(const String& p_value) override;

    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_WRITER, OVERRIDE)
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_WRITER, OVERRIDE)

    // A block holding an empty class name (00 01).
    bool_t writeNullSingleObject() override;
    // An empty block (00).
    bool_t writeEmptyValue() override;

private:
    typedef Pair<VbfStructureReadingKey*, uint32_t> HeaderLevel;

    // Deletes the structures and their fields and lets go of the writer.
    void releaseStream();
    // Opens a block for a structure, object, array or item, within the
    // nesting limit.
    bool_t openBlock(const char* p_signature);
    void closeBlock();
    // Whether a class or type name of the data section is within its limit.
    bool_t checkDataName(const String& p_name, const char* p_what, const char* p_signature);
    // Class name, GUID bytes and the byte 00.
    bool_t writeObjectHeader(const String& p_className, const String& p_classGUID);
    template <typename T, typename WriteElements>
    bool_t writeArray(const String& p_name, uint32_t p_count, const T* p_values, uint8_t p_elementTypeCode,
                      WriteElements p_writeElements, const char* p_signature);

    BytesStreamWriter* m_writer;
    List<HeaderLevel> m_headerStack;
    HashMap<String, VbfStructureReadingKey*> m_structuresByName;
    Array<VbfStructureReadingKey*> m_structures;
    // A refused declaration: the header pass fails from then on.
    bool_t m_headerRefused;
};

}  // namespace vek

#endif
