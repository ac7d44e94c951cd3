#include "vek_core/serialization/vek_vbf_serializer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

namespace {

#define VBF_WARN(p_signature, ...) vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, (p_signature), __VA_ARGS__)

// The integer types of 16 bits and more are stored as base-128 numbers.
uint8_t getStoredTypeCode(uint8_t p_typeCode)
{
    return p_typeCode >= VEK_RAW_TYPE_INT16 && p_typeCode <= VEK_RAW_TYPE_UINT64 ? uint8_t(VEK_RAW_TYPE_BASE128)
                                                                                   : p_typeCode;
}

bool_t fitsTable(const String& p_name)
{
    return vek_getBase64Length(p_name.getLength()) <= VEK_VBF_MAX_TABLE_NAME_LENGTH ? 1 : 0;
}

}  // namespace

VbfSerializer::VbfSerializer()
    : Serializer(), m_writer(nullptr), m_headerStack(), m_structuresByName(), m_structures(), m_headerRefused(0)
{
}

VbfSerializer::~VbfSerializer()
{
    releaseStream();
}

void VbfSerializer::releaseStream()
{
    for (size_t index = 0; index < m_structures.getSize(); ++index) {
        delete m_structures.getData()[index];
    }
    // Structures of a header pass that was not closed are not numbered yet.
    for (HashMap<String, VbfStructureReadingKey*>::iterator it = m_structuresByName.begin();
         it != m_structuresByName.end(); ++it) {
        delete it->m_second;
    }
    m_structures.clear();
    m_structuresByName.clear();
    m_headerStack.clear();
    m_headerRefused = 0;
    delete m_writer;
    m_writer = nullptr;
}

void VbfSerializer::clear()
{
    releaseStream();
    Serializer::clear();
}

VEK_DEFINE_OBJECT_IDENTITY(VbfSerializer, Serializer, ISerializer, VEK_VBF_SERIALIZER_CLASS_GUID)

bool_t VbfSerializer::begin()
{
    if (m_writer != nullptr) {
        return 0;
    }
    Array<uint8_t>* bytes = new Array<uint8_t>();
    bytes->setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    m_writer = new BytesStreamWriter();
    m_writer->setData(bytes);
    // The writer holds the only reference.
    bytes->release();
    return 1;
}

bool_t VbfSerializer::end()
{
    if (m_writer == nullptr) {
        return 0;
    }
    clear();
    return 1;
}

bool_t VbfSerializer::beginWriteHeader()
{
    VbfStructureReadingKey* structure = new VbfStructureReadingKey();
    structure->m_name = vek_getVbfMainHeaderName();
    if (!m_structuresByName.insert(structure->m_name, structure)) {
        delete structure;
        return 0;
    }
    m_headerStack.pushBack(HeaderLevel(structure, 0));
    return 1;
}

void VbfSerializer::endWriteHeader()
{
    m_headerStack.popBack();

    HashMap<String, VbfStructureReadingKey*>::iterator mainHeader = m_structuresByName.find(vek_getVbfMainHeaderName());
    uint32_t id = static_cast<uint32_t>(m_structures.getSize());
    if (mainHeader != m_structuresByName.end()) {
        mainHeader->m_second->m_id = ++id;
        m_structures.pushBack(mainHeader->m_second);
    }
    for (HashMap<String, VbfStructureReadingKey*>::iterator it = m_structuresByName.begin();
         it != m_structuresByName.end(); ++it) {
        if (it != mainHeader) {
            it->m_second->m_id = ++id;
            m_structures.pushBack(it->m_second);
        }
    }

    bool_t success = m_writer != nullptr ? 1 : 0;
    if (success) {
        success = m_writer->writeUInt32Base128(static_cast<uint32_t>(m_structures.getSize()), 0);
    }
    for (size_t index = 0; success && index < m_structures.getSize(); ++index) {
        VbfStructureReadingKey* structure = m_structures.getData()[index];
        success = m_writer->writeUInt32Base128(structure->m_id, 0) && vek_writeVbfText(*m_writer, structure->m_name, 0) &&
                  m_writer->writeUInt32Base128(static_cast<uint32_t>(structure->m_fieldsByName.getSize()), 0);
        for (HashMap<String, VbfStructureField*>::iterator it = structure->m_fieldsByName.begin();
             success && it != structure->m_fieldsByName.end(); ++it) {
            VbfStructureField* field = it->m_second;
            HashMap<String, VbfStructureReadingKey*>::iterator named = m_structuresByName.find(field->m_structName);
            if (named != m_structuresByName.end()) {
                field->m_structureId = named->m_second->m_id;
            }
            success = vek_writeVbfText(*m_writer, field->m_name, 0) && m_writer->writeUInt32Base128(field->m_type, 0) &&
                      m_writer->writeUInt32Base128(field->m_elementType, 0) &&
                      m_writer->writeUInt32Base128(field->m_index, 0) &&
                      m_writer->writeUInt32Base128(field->m_structureId, 0);
        }
    }
    // The structures now belong to m_structures alone.
    m_structuresByName.clear();
}

bool_t VbfSerializer::beginWriteHeaderStructure(const String& p_structName)
{
    if (!fitsTable(p_structName)) {
        VEK_LOG_WARN("Structure name of %llu bytes is too long for the structure table. Unable to declare it",
                     static_cast<unsigned long long>(p_structName.getLength()));
        m_headerRefused = 1;
        return 0;
    }
    VbfStructureReadingKey** existing = nullptr;
    VbfStructureReadingKey* structure = new VbfStructureReadingKey();
    structure->m_name = p_structName;
    if (!m_structuresByName.insert(p_structName, structure, &existing)) {
        delete structure;
        structure = *existing;
    }
    m_headerStack.pushBack(HeaderLevel(structure, 0));
    return 1;
}

// A structure must get all its fields again each time it is declared.
void VbfSerializer::endWriteHeaderStructure()
{
    if (!m_headerStack.isEmpty()) {
        const HeaderLevel& top = m_headerStack.back();
        if (top.m_second != top.m_first->m_fieldsByName.getSize()) {
            VEK_LOG_WARN("Structure %s declared with %u of its %llu fields. Unable to write a table for it",
                         top.m_first->m_name.getData(), top.m_second,
                         static_cast<unsigned long long>(top.m_first->m_fieldsByName.getSize()));
            m_headerRefused = 1;
        }
    }
    m_headerStack.popBack();
}

bool_t VbfSerializer::writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                                const String& p_structName)
{
    if (m_headerStack.isEmpty() || m_headerRefused) {
        return 0;
    }
    if (p_name.isEmpty() || !fitsTable(p_name) || !fitsTable(p_structName)) {
        VEK_LOG_WARN("Field name of %llu bytes (structure name of %llu bytes) cannot be stored in the structure table",
                     static_cast<unsigned long long>(p_name.getLength()),
                     static_cast<unsigned long long>(p_structName.getLength()));
        m_headerRefused = 1;
        return 0;
    }
    HeaderLevel& top = m_headerStack.back();
    VbfStructureReadingKey* structure = top.m_first;
    HashMap<String, VbfStructureField*>::iterator existing = structure->m_fieldsByName.find(p_name);
    const uint32_t expected =
        existing != structure->m_fieldsByName.end() ? existing->m_second->m_index
                                                    : static_cast<uint32_t>(structure->m_fieldsByName.getSize());
    if (top.m_second != expected) {
        VEK_LOG_WARN("Field %s of structure %s declared at position %u, where the structure has position %u",
                     p_name.getData(), structure->m_name.getData(), top.m_second, expected);
        m_headerRefused = 1;
        return 0;
    }
    if (existing == structure->m_fieldsByName.end()) {
        VbfStructureField* field = new VbfStructureField();
        field->m_name = p_name;
        field->m_type = getStoredTypeCode(p_typeCode);
        field->m_elementType = getStoredTypeCode(p_elementTypeCode);
        field->m_structName = p_structName;
        field->m_index = top.m_second;
        structure->m_fieldsByName.insert(p_name, field);
    }
    ++top.m_second;
    return 1;
}

bool_t VbfSerializer::openBlock(const char* p_signature)
{
    if (m_writer == nullptr) {
        return 0;
    }
    const size_t depth = m_writer->m_blockOffsets != nullptr ? m_writer->m_blockOffsets->getSize() : 0;
    if (depth >= VEK_VBF_MAX_NESTING_DEPTH) {
        VBF_WARN(p_signature, "Values nested deeper than %u levels. Unable to write them", VEK_VBF_MAX_NESTING_DEPTH);
        return 0;
    }
    return m_writer->beginBlock();
}

void VbfSerializer::closeBlock()
{
    if (m_writer != nullptr) {
        m_writer->endBlock();
    }
}

bool_t VbfSerializer::checkDataName(const String& p_name, const char* p_what, const char* p_signature)
{
    const uint64_t length = vek_getBase64Length(p_name.getLength());
    if (length > VEK_VBF_MAX_DATA_NAME_LENGTH) {
        VBF_WARN(p_signature, "Variable %s is too large (length: %llu bytes > %llu bytes). Unable to write it", p_what,
                 static_cast<unsigned long long>(length), static_cast<unsigned long long>(VEK_VBF_MAX_DATA_NAME_LENGTH));
        return 0;
    }
    return 1;
}

bool_t VbfSerializer::writeObjectHeader(const String& p_className, const String& p_classGUID)
{
    if (!vek_writeVbfText(*m_writer, p_className, 0)) {
        return 0;
    }
    GUID_t guid;
    vek_parseVbfGUIDText(p_classGUID, guid);
    const uint8_t flag = 0;
    return m_writer->writeBytes(guid.m_bytes, sizeof(guid.m_bytes)) && m_writer->writeUInt8(flag);
}

bool_t VbfSerializer::beginWriteSingleVariable(const String&, bool_t)
{
    return openBlock(__PRETTY_FUNCTION__);
}

bool_t VbfSerializer::beginWriteUnknownSingleVariable(const String&, const String& p_typeName, bool_t)
{
    return checkDataName(p_typeName, "typeName", __PRETTY_FUNCTION__) && openBlock(__PRETTY_FUNCTION__) &&
           vek_writeVbfText(*m_writer, p_typeName, 0);
}

void VbfSerializer::endWriteSingleVariable()
{
    closeBlock();
}

bool_t VbfSerializer::beginWriteSingleObject(const String&, const String& p_className, const String& p_classGUID)
{
    return checkDataName(p_className, "className", __PRETTY_FUNCTION__) && openBlock(__PRETTY_FUNCTION__) &&
           writeObjectHeader(p_className, p_classGUID);
}

void VbfSerializer::endWriteSingleObject()
{
    closeBlock();
}

bool_t VbfSerializer::beginWriteMultipleVariables(const String&, uint32_t p_count, uint8_t)
{
    return openBlock(__PRETTY_FUNCTION__) && m_writer->writeUInt32Base128(p_count, 0);
}

void VbfSerializer::endWriteMultipleVariables()
{
    closeBlock();
}

bool_t VbfSerializer::beginWriteSingleVariableItem(uint32_t)
{
    return openBlock(__PRETTY_FUNCTION__);
}

bool_t VbfSerializer::beginWriteUnknownSingleVariableItem(uint32_t, const String& p_typeName)
{
    return checkDataName(p_typeName, "typeName", __PRETTY_FUNCTION__) && openBlock(__PRETTY_FUNCTION__) &&
           vek_writeVbfText(*m_writer, p_typeName, 0);
}

void VbfSerializer::endWriteSingleVariableItem()
{
    closeBlock();
}

bool_t VbfSerializer::beginWriteSingleObjectItem(uint32_t, const String& p_className, const String& p_classGUID)
{
    return checkDataName(p_className, "className", __PRETTY_FUNCTION__) && openBlock(__PRETTY_FUNCTION__) &&
           writeObjectHeader(p_className, p_classGUID);
}

void VbfSerializer::endWriteSingleObjectItem()
{
    closeBlock();
}

bool_t VbfSerializer::writeNumberOfItems(const uint32_t& p_count)
{
    return m_writer != nullptr ? m_writer->writeUInt32Base128(p_count, 0) : 0;
}

const uint8_t* VbfSerializer::getData()
{
    return m_writer != nullptr && m_writer->m_data != nullptr ? m_writer->m_data->getData() : nullptr;
}

size_t VbfSerializer::getDataSize()
{
    return m_writer != nullptr && m_writer->m_data != nullptr ? m_writer->m_data->getSize() : 0;
}

bool_t VbfSerializer::isBinaryFormat()
{
    return 1;
}

bool_t VbfSerializer::isHeaderPassRequired()
{
    return 1;
}

const String& VbfSerializer::getFormatName()
{
    static const String s_name("vbf");
    return s_name;
}

bool_t VbfSerializer::writeStringValue(const String& p_value)
{
    return m_writer != nullptr ? vek_writeVbfText(*m_writer, p_value, 1) : 0;
}

bool_t VbfSerializer::writeSingleBooleanVariable(const String&, const bool_t& p_value, bool_t,
                                                 ValueTextConverter<bool_t>)
{
    return m_writer != nullptr ? m_writer->writeBoolean(p_value) : 0;
}

bool_t VbfSerializer::writeSingleInt8Variable(const String&, const int8_t& p_value, bool_t, bool_t,
                                              ValueTextConverter<int8_t>)
{
    return m_writer != nullptr ? m_writer->writeInt8(p_value) : 0;
}

bool_t VbfSerializer::writeSingleUInt8Variable(const String&, const uint8_t& p_value, bool_t, bool_t,
                                               ValueTextConverter<uint8_t>)
{
    return m_writer != nullptr ? m_writer->writeUInt8(p_value) : 0;
}

bool_t VbfSerializer::writeSingleInt16Variable(const String&, const int16_t& p_value, bool_t, bool_t,
                                               ValueTextConverter<int16_t>)
{
    return m_writer != nullptr ? m_writer->writeInt16Base128(p_value, 1) : 0;
}

bool_t VbfSerializer::writeSingleUInt16Variable(const String&, const uint16_t& p_value, bool_t, bool_t,
                                                ValueTextConverter<uint16_t>)
{
    return m_writer != nullptr ? m_writer->writeUInt16Base128(p_value, 1) : 0;
}

bool_t VbfSerializer::writeSingleInt32Variable(const String&, const int32_t& p_value, bool_t, bool_t,
                                               ValueTextConverter<int32_t>)
{
    return m_writer != nullptr ? m_writer->writeInt32Base128(p_value, 1) : 0;
}

bool_t VbfSerializer::writeSingleUInt32Variable(const String&, const uint32_t& p_value, bool_t, bool_t,
                                                ValueTextConverter<uint32_t>)
{
    return m_writer != nullptr ? m_writer->writeUInt32Base128(p_value, 1) : 0;
}

bool_t VbfSerializer::writeSingleInt64Variable(const String&, const int64_t& p_value, bool_t, bool_t,
                                               ValueTextConverter<int64_t>)
{
    return m_writer != nullptr ? m_writer->writeInt64Base128(p_value, 1) : 0;
}

bool_t VbfSerializer::writeSingleUInt64Variable(const String&, const uint64_t& p_value, bool_t, bool_t,
                                                ValueTextConverter<uint64_t>)
{
    return m_writer != nullptr ? m_writer->writeUInt64Base128(p_value, 1) : 0;
}

bool_t VbfSerializer::writeSingleFloatVariable(const String&, const float& p_value, bool_t, ValueTextConverter<float>)
{
    return m_writer != nullptr ? m_writer->writeFloat(p_value) : 0;
}

bool_t VbfSerializer::writeSingleDoubleVariable(const String&, const double& p_value, bool_t,
                                                ValueTextConverter<double>)
{
    return m_writer != nullptr ? m_writer->writeDouble(p_value) : 0;
}

// The block is closed also when the text cannot be written.
bool_t VbfSerializer::writeSingleStringVariable(const String&, const String& p_value, bool_t,
                                                ValueTextConverter<String>)
{
    if (m_writer == nullptr || !m_writer->beginBlock()) {
        return 0;
    }
    const bool_t written = vek_writeVbfText(*m_writer, p_value, 1);
    return m_writer->endBlock() && written ? 1 : 0;
}

// Null values are refused unless the count is 0; the block is closed also
// when an element cannot be written.
template <typename T, typename WriteElements>
bool_t VbfSerializer::writeArray(const String& p_name, uint32_t p_count, const T* p_values, uint8_t p_elementTypeCode,
                                 WriteElements p_writeElements, const char* p_signature)
{
    if (p_count != 0 && p_values == nullptr) {
        VBF_WARN(p_signature, "Unable to write %u values of %s from NULL", p_count, p_name.getData());
        return 0;
    }
    if (!beginWriteMultipleVariables(p_name, p_count, p_elementTypeCode)) {
        return 0;
    }
    const bool_t written = p_count == 0 || p_writeElements(p_count, p_values) ? 1 : 0;
    endWriteMultipleVariables();
    return written;
}

bool_t VbfSerializer::writeMultipleBooleanVariables(const String& p_name, uint32_t p_count, const bool_t* p_values,
                                                    uint32_t, ValueTextConverter<bool_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_BOOL, [this](uint32_t p_n, const bool_t* p_v) {
        return m_writer->writeMultipleBoolean(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleInt8Variables(const String& p_name, uint32_t p_count, const int8_t* p_values,
                                                 uint32_t, bool_t, ValueTextConverter<int8_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_INT8, [this](uint32_t p_n, const int8_t* p_v) {
        return m_writer->writeMultipleInt8(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleUInt8Variables(const String& p_name, uint32_t p_count, const uint8_t* p_values,
                                                  uint32_t, bool_t, ValueTextConverter<uint8_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_UINT8, [this](uint32_t p_n, const uint8_t* p_v) {
        return m_writer->writeMultipleUInt8(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleInt16Variables(const String& p_name, uint32_t p_count, const int16_t* p_values,
                                                  uint32_t, bool_t, ValueTextConverter<int16_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_INT16, [this](uint32_t p_n, const int16_t* p_v) {
        return m_writer->writeMultipleInt16Base128(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleUInt16Variables(const String& p_name, uint32_t p_count, const uint16_t* p_values,
                                                   uint32_t, bool_t, ValueTextConverter<uint16_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_UINT16, [this](uint32_t p_n, const uint16_t* p_v) {
        return m_writer->writeMultipleUInt16Base128(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleInt32Variables(const String& p_name, uint32_t p_count, const int32_t* p_values,
                                                  uint32_t, bool_t, ValueTextConverter<int32_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_INT32, [this](uint32_t p_n, const int32_t* p_v) {
        return m_writer->writeMultipleInt32Base128(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleUInt32Variables(const String& p_name, uint32_t p_count, const uint32_t* p_values,
                                                   uint32_t, bool_t, ValueTextConverter<uint32_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_UINT32, [this](uint32_t p_n, const uint32_t* p_v) {
        return m_writer->writeMultipleUInt32Base128(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleInt64Variables(const String& p_name, uint32_t p_count, const int64_t* p_values,
                                                  uint32_t, bool_t, ValueTextConverter<int64_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_INT64, [this](uint32_t p_n, const int64_t* p_v) {
        return m_writer->writeMultipleInt64Base128(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleUInt64Variables(const String& p_name, uint32_t p_count, const uint64_t* p_values,
                                                   uint32_t, bool_t, ValueTextConverter<uint64_t>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_UINT64, [this](uint32_t p_n, const uint64_t* p_v) {
        return m_writer->writeMultipleUInt64Base128(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleFloatVariables(const String& p_name, uint32_t p_count, const float* p_values,
                                                  uint32_t, ValueTextConverter<float>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_FLOAT, [this](uint32_t p_n, const float* p_v) {
        return m_writer->writeMultipleFloat(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double* p_values,
                                                   uint32_t, ValueTextConverter<double>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_DOUBLE, [this](uint32_t p_n, const double* p_v) {
        return m_writer->writeMultipleDouble(p_n, p_v);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeMultipleStringVariables(const String& p_name, uint32_t p_count, const String* p_values,
                                                   uint32_t, ValueTextConverter<String>)
{
    return writeArray(p_name, p_count, p_values, VEK_RAW_TYPE_STRING, [this](uint32_t p_n, const String* p_v) {
        for (uint32_t index = 0; index < p_n; ++index) {
            if (!vek_writeVbfText(*m_writer, p_v[index], 1)) {
                return bool_t(0);
            }
        }
        return bool_t(1);
    }, __PRETTY_FUNCTION__);
}

bool_t VbfSerializer::writeNullSingleObject()
{
    if (m_writer == nullptr || !m_writer->beginBlock()) {
        return 0;
    }
    const uint8_t emptyName = 0;
    const bool_t written = m_writer->writeUInt8(emptyName);
    return m_writer->endBlock() && written ? 1 : 0;
}

bool_t VbfSerializer::writeEmptyValue()
{
    if (m_writer == nullptr || !m_writer->beginBlock()) {
        return 0;
    }
    return m_writer->endBlock();
}

#undef VBF_WARN

}  // namespace vek
