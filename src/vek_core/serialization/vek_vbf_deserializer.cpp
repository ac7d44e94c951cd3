/*
 * Reads a format that opens with a table of structures and keeps the member values behind it,
 * located from the end backwards. begin() reads the table, makes the main header the current
 * reading key and locates its values; members are then found by name in that key and selected by
 * index. Entering a structure or a non-empty array pushes a level, which the matching end call
 * pops, so calls must nest. An absent member is no error: the call returns 1 and reports the
 * absence separately, while 0 means malformed data or misuse.
 */
#include "vek_core/serialization/vek_vbf_deserializer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

namespace {

// Takes the signature as an argument, so a warning raised in a shared helper is logged under the
// public method that called it.
#define VBF_WARN(p_signature, ...) vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, (p_signature), __VA_ARGS__)

// The first byte of a value located from the end: a base-128 number is
// recorded by its last byte.
uint64_t getFirstByte(const ReadingBlock& p_block, uint8_t p_type)
{
    // With the last byte at 20 and a length of 3, the first byte is 20 + 1 - 3 = 18. For other
    // types m_start is the first byte already.
    return p_type == VEK_RAW_TYPE_BASE128 ? p_block.m_start + 1 - p_block.m_length : p_block.m_start;
}

}  // namespace

VbfDeserializer::VbfDeserializer()
    : Deserializer(),
      m_reader(nullptr),
      m_readingKeyStack(),
      m_structuresByName(),
      m_structures(),
      m_curStructureReadingKey(nullptr),
      m_levels(),
      m_valueEnd(0)
{
}

VbfDeserializer::~VbfDeserializer()
{
    releaseStream();
}

// Returns to the state before begin(), whatever point the reading had reached. The current key,
// the key stack and the name map merely point at structures owned by m_structures, so they have to
// be emptied together with it.
void VbfDeserializer::releaseStream()
{
    delete m_reader;
    m_reader = nullptr;
    for (size_t index = 0; index < m_structures.getSize(); ++index) {
        delete m_structures.getData()[index];
    }
    m_structures.clear();
    m_structuresByName.clear();
    m_readingKeyStack.clear();
    m_curStructureReadingKey = nullptr;
    m_levels.clear();
    m_valueEnd = 0;
}

// The stream state goes first, then the fields of the base; end() relies on this for both.
void VbfDeserializer::clear()
{
    releaseStream();
    Deserializer::clear();
}

VEK_DEFINE_OBJECT_IDENTITY(VbfDeserializer, Deserializer, IDeserializer, VEK_VBF_DESERIALIZER_CLASS_GUID)

bool_t VbfDeserializer::begin(const void* p_data, size_t p_size)
{
    // The reader is also the mark of an open stream. A begin() that fails below keeps it, so end()
    // or clear() has to come before another attempt.
    if (m_reader != nullptr) {
        return 0;
    }
    if (p_data == nullptr) {
        p_size = 0;
    }
    // The caller's bytes are read in place, never written or freed.
    Array<uint8_t>* bytes = new Array<uint8_t>();
    // No copy is made, so the caller has to keep the buffer alive and unchanged until end() or
    // clear().
    bytes->attachExternal(static_cast<uint8_t*>(const_cast<void*>(p_data)), p_size);
    m_reader = new BytesStreamReader();
    m_reader->setData(bytes);
    bytes->release();
    // While the table is read, the limit is the whole input; selectValue() later narrows it to one
    // value.
    m_valueEnd = p_size;

    if (!readTable()) {
        // readTable() may have set the key before it failed. With the key null, the calls that
        // look up members refuse to work on a half-read table.
        m_curStructureReadingKey = nullptr;
        return 0;
    }
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Unable to get reading key for main_header. Corrupted data or incompatible file format");
        return 0;
    }
    // Remembered before seekBlockEnd() moves the position: the main header's values are located
    // backwards from the end of the data and must not reach into the table.
    const uint64_t tableEnd = m_reader->m_position;
    if (!m_reader->seekBlockEnd() || !locateValues(m_curStructureReadingKey, tableEnd, __PRETTY_FUNCTION__)) {
        m_curStructureReadingKey = nullptr;
        return 0;
    }
    return 1;
}

bool_t VbfDeserializer::end()
{
    if (m_reader == nullptr) {
        return 0;
    }
    clear();
    return 1;
}

// Every structure is owned by m_structures as soon as it is made, every
// field by its structure's m_fields once its index is known to be free.
bool_t VbfDeserializer::readTable()
{
    uint32_t structureCount = 0;
    if (!m_reader->readUInt32Base128Checked(structureCount, 0)) {
        VEK_LOG_WARN("Unable to read the structure count. Invalid format");
        return 0;
    }
    // A structure takes at least one byte, so a larger count cannot be true. Checking here keeps a
    // corrupted count from driving the loop. The field count below is bounded the same way before
    // it sizes an array.
    if (structureCount > getRemaining()) {
        VEK_LOG_WARN("Structure table of %u structures cannot fit in %llu bytes. Invalid format", structureCount,
                     static_cast<unsigned long long>(getRemaining()));
        return 0;
    }
    for (uint32_t structureIndex = 0; structureIndex < structureCount; ++structureIndex) {
        VbfStructureReadingKey* structure = new VbfStructureReadingKey();
        m_structures.pushBack(structure);
        uint16_t nameLength = 0;
        uint32_t fieldCount = 0;
        if (!m_reader->readUInt32Base128Checked(structure->m_id, 0) ||
            !m_reader->readUInt16Base128Checked(nameLength, 0) ||
            !vek_readVbfTextCharacters(*m_reader, nameLength, m_valueEnd, structure->m_name) ||
            !m_reader->readUInt32Base128Checked(fieldCount, 0)) {
            VEK_LOG_WARN("Unable to read structure %u of the structure table. Invalid format", structureIndex + 1);
            return 0;
        }
        if (fieldCount > getRemaining() || !structure->m_fields.resize(fieldCount)) {
            VEK_LOG_WARN("Structure %s of %u fields cannot fit in %llu bytes. Invalid format",
                         structure->m_name.getData(), fieldCount, static_cast<unsigned long long>(getRemaining()));
            return 0;
        }
        VbfStructureField** fields = structure->m_fields.getData();
        for (uint32_t fieldIndex = 0; fieldIndex < fieldCount; ++fieldIndex) {
            // Null marks an index as free for the duplicate check below. It also keeps the array
            // well defined if reading stops halfway and the structure is deleted partly filled.
            fields[fieldIndex] = nullptr;
        }
        for (uint32_t fieldIndex = 0; fieldIndex < fieldCount; ++fieldIndex) {
            VbfStructureField* field = new VbfStructureField();
            uint16_t fieldNameLength = 0;
            if (!m_reader->readUInt16Base128Checked(fieldNameLength, 0) ||
                !vek_readVbfTextCharacters(*m_reader, fieldNameLength, m_valueEnd, field->m_name) ||
                !m_reader->readUInt8Base128Checked(field->m_type, 0) ||
                !m_reader->readUInt8Base128Checked(field->m_elementType, 0) ||
                !m_reader->readUInt32Base128Checked(field->m_index, 0) ||
                !m_reader->readUInt32Base128Checked(field->m_structureId, 0)) {
                VEK_LOG_WARN("Unable to read field %u of structure %s. Invalid format", fieldIndex,
                             structure->m_name.getData());
                // The field is not in m_fields yet, so each failure up to the assignment has to
                // delete it here.
                delete field;
                return 0;
            }
            if (field->m_name.isEmpty()) {
                VEK_LOG_WARN("Field %u of structure %s has no name. Invalid format", fieldIndex,
                             structure->m_name.getData());
                delete field;
                return 0;
            }
            // With fieldCount fields, each taking a free index below fieldCount, no slot stays
            // null after the loop: three fields may carry the indexes 2, 0 and 1, but not 2, 0 and
            // 2. locateValues() depends on this when it uses the slots without a null check.
            if (field->m_index >= fieldCount || fields[field->m_index] != nullptr) {
                VEK_LOG_WARN("Field %s of structure %s has index %u, which is not a free index below %u. Invalid format",
                             field->m_name.getData(), structure->m_name.getData(), field->m_index, fieldCount);
                delete field;
                return 0;
            }
            fields[field->m_index] = field;
            // The first field of a name is the one found by name.
            structure->m_fieldsByName.insert(field->m_name, field);
        }
        if (structure->m_name == vek_getVbfMainHeaderName()) {
            m_curStructureReadingKey = structure;
        }
        m_structuresByName.insert(structure->m_name, structure);
    }
    // Done in a second pass because a field may name a structure that comes later in the table. An
    // id of 0 passes here and is refused by getFieldStructure() when a structure is needed.
    for (uint32_t structureIndex = 0; structureIndex < structureCount; ++structureIndex) {
        const VbfStructureReadingKey* structure = m_structures.getData()[structureIndex];
        for (size_t fieldIndex = 0; fieldIndex < structure->m_fields.getSize(); ++fieldIndex) {
            const VbfStructureField* field = structure->m_fields.m_data[fieldIndex];
            if (field->m_structureId > structureCount) {
                VEK_LOG_WARN("Field %s of structure %s names structure %u of %u. Invalid format", field->m_name.getData(),
                             structure->m_name.getData(), field->m_structureId, structureCount);
                return 0;
            }
        }
    }
    return 1;
}

// Needs a current key, which the callers check first. Null means the structure has no such member,
// and the callers report that as absent rather than as an error.
VbfStructureField* VbfDeserializer::findField(const String& p_name) const
{
    const HashMap<String, VbfStructureField*>& fields = m_curStructureReadingKey->m_fieldsByName;
    HashMap<String, VbfStructureField*>::const_iterator it = fields.find(p_name);
    return it != fields.end() ? it->m_second : nullptr;
}

VbfStructureReadingKey* VbfDeserializer::getFieldStructure(const VbfStructureField* p_field, const char* p_signature)
{
    const uint32_t id = p_field->m_structureId;
    if (id == 0 || id > m_structures.getSize()) {
        VBF_WARN(p_signature, "Field %s names no structure of the table (id %u). Invalid format",
                 p_field->m_name.getData(), id);
        return nullptr;
    }
    // Ids count from 1 in table order, so id 3 is the entry at position 2.
    return m_structures.getData()[id - 1];
}

// Moves the reader to one value of the current frame and sets m_valueEnd to its end. The reads
// that follow are measured against that limit until another value is selected.
bool_t VbfDeserializer::selectValue(uint64_t p_index)
{
    if (!m_reader->seekBlock(p_index)) {
        return 0;
    }
    const ReadingBlock& block = m_reader->m_blocks->getData()[m_reader->m_blockIndex];
    m_valueEnd = block.m_start + block.m_length;
    return 1;
}

uint64_t VbfDeserializer::getRemaining() const
{
    if (m_reader == nullptr || m_reader->m_data == nullptr) {
        return 0;
    }
    const uint64_t size = m_reader->m_data->getSize();
    // Takes the nearer of the two ends, and gives 0 once the position has reached it, since the
    // unsigned subtraction would wrap. At position 40 with a value end of 55 and 50 bytes of data,
    // 10 remain.
    const uint64_t end = m_valueEnd < size ? m_valueEnd : size;
    return m_reader->m_position < end ? end - m_reader->m_position : 0;
}

// m_levels holds structures and arrays alike, so both count towards the limit. The check runs
// before anything is pushed.
bool_t VbfDeserializer::checkDepth(const char* p_signature)
{
    if (m_levels.getSize() >= VEK_VBF_MAX_NESTING_DEPTH) {
        VBF_WARN(p_signature, "Structures nested deeper than %u levels. Invalid format", VEK_VBF_MAX_NESTING_DEPTH);
        return 0;
    }
    return 1;
}

// Records where each field of the structure lies, working back from the reader's position, and
// closes the result into a frame. The caller has to place the reader at the end of the block
// first. On failure the frames are as they were, except at the outermost level, where begin()
// fails as a whole.
bool_t VbfDeserializer::locateValues(const VbfStructureReadingKey* p_structure, uint64_t p_valuesStart,
                                     const char* p_signature)
{
    const size_t blocksBefore = m_reader->m_blocks->getSize();
    const size_t count = p_structure->m_fields.getSize();
    const VbfStructureField* const* fields = p_structure->m_fields.m_data;
    bool_t located = 1;
    // From the last field to the first, because the values are found from the end. Field 0 is
    // therefore the block pushed last.
    for (size_t index = count; located && index-- > 0;) {
        if (!m_reader->pushBlock(static_cast<RawTypeEnum>(fields[index]->m_type))) {
            VBF_WARN(p_signature, "Unable to locate field %s of structure %s. Invalid format",
                     fields[index]->m_name.getData(), p_structure->m_name.getData());
            located = 0;
        }
    }
    if (located && count > 0) {
        const ReadingBlock& first = m_reader->m_blocks->getData()[m_reader->m_blocks->getSize() - 1];
        // Field 0 lies furthest forward, so checking it covers the others. With values starting at
        // 100, a base-128 number whose last byte is at 101 and whose length is 3 begins at 99 and
        // is refused.
        if (getFirstByte(first, fields[0]->m_type) < p_valuesStart) {
            VBF_WARN(p_signature, "Values of structure %s begin in front of their block. Invalid format",
                     p_structure->m_name.getData());
            located = 0;
        }
    }
    if (!located) {
        // Drop the values located so far; the outermost level is never dropped.
        if (blocksBefore > 0) {
            // pushFrame() gathers the loose blocks into a frame so that popFrame() can remove them
            // together, leaving the enclosing frame selectable.
            m_reader->pushFrame();
            m_reader->popFrame();
        }
        return 0;
    }
    return m_reader->pushFrame();
}

// p_valuesStart is the position after whatever precedes the values, such as a type name or an
// object header; callers take it before seekBlockEnd() moves the reader. The key and level are
// pushed last, so a failure leaves both stacks unchanged.
bool_t VbfDeserializer::enterStructure(VbfStructureReadingKey* p_structure, uint64_t p_valuesStart,
                                       const char* p_signature)
{
    if (!checkDepth(p_signature) || !m_reader->seekBlockEnd() ||
        !locateValues(p_structure, p_valuesStart, p_signature)) {
        return 0;
    }
    m_readingKeyStack.pushBack(m_curStructureReadingKey);
    m_curStructureReadingKey = p_structure;
    m_levels.pushBack(kStructureLevel);
    return 1;
}

// Undoes enterStructure(): level, frame and key go together. Call it only when the begin call did
// enter something; after an absent value it would close the enclosing structure instead.
void VbfDeserializer::leaveStructure(const char* p_signature)
{
    if (m_levels.isEmpty() || m_levels.getData()[m_levels.getSize() - 1] != kStructureLevel) {
        VBF_WARN(p_signature, "No structure is open, nothing to leave");
        return;
    }
    m_levels.popBack();
    m_reader->popFrame();
    m_curStructureReadingKey = m_readingKeyStack.back();
    m_readingKeyStack.popBack();
}

// Looks at the innermost level alone, so an item still open hides its array: it has to be closed
// before the next one begins.
bool_t VbfDeserializer::isInArrayOf(uint8_t p_elementTypeCode) const
{
    return !m_levels.isEmpty() && m_levels.m_data[m_levels.getSize() - 1] == (kArrayLevel | p_elementTypeCode) ? 1 : 0;
}

bool_t VbfDeserializer::readText(bool_t p_longText, String& p_text)
{
    uint64_t length = 0;
    if (p_longText) {
        uint32_t value = 0;
        if (!m_reader->readUInt32Base128Checked(value, 0)) {
            return 0;
        }
        length = value;
    } else {
        uint16_t value = 0;
        if (!m_reader->readUInt16Base128Checked(value, 0)) {
            return 0;
        }
        length = value;
    }
    return vek_readVbfTextCharacters(*m_reader, length, m_valueEnd, p_text);
}

// A length of 0 means no type name, which the callers treat as an absent value. A longer name than
// the limit is refused before any of its characters are read.
bool_t VbfDeserializer::readTypeName(String& p_typeName, const char* p_what, const char* p_signature)
{
    uint16_t length = 0;
    if (!m_reader->readUInt16Base128Checked(length, 0)) {
        return 0;
    }
    p_typeName.clear();
    if (length > VEK_VBF_MAX_DATA_NAME_LENGTH) {
        VBF_WARN(p_signature, "Variable %s is too large (length: %d bytes > 1024 bytes). Invalid format", p_what,
                 static_cast<int>(length));
        return 0;
    }
    return vek_readVbfTextCharacters(*m_reader, length, m_valueEnd, p_typeName);
}

// Reads class name, class GUID and one more byte, then enters the structure named after the class.
// There are two ways to return 1 with p_exists 0: a zero name length, which is a null object, and
// a class the table does not describe. In the second case m_className and m_classGUID keep what
// was read, but nothing is entered and no end call may follow.
bool_t VbfDeserializer::readObjectHeader(bool_t& p_exists, const char* p_signature)
{
    uint16_t length = 0;
    if (!m_reader->readUInt16Base128Checked(length, 0)) {
        return 0;
    }
    // Cleared first, so a null object does not show the class of the object read before it.
    m_className.clear();
    m_classGUID.clear();
    if (length > VEK_VBF_MAX_DATA_NAME_LENGTH) {
        VBF_WARN(p_signature, "Variable className is too large (length: %d bytes > 1024 bytes). Invalid format",
                 static_cast<int>(length));
        p_exists = 0;
        return 0;
    }
    if (length == 0) {
        p_exists = 0;
        return 1;
    }
    if (!vek_readVbfTextCharacters(*m_reader, length, m_valueEnd, m_className)) {
        return 0;
    }
    GUID_t guid{};
    uint8_t flag = 0;
    // 16 GUID bytes and the flag make 17, checked against the value's own end so that the reads
    // cannot run into the next value. The flag is read to bring the position to the start of the
    // members.
    if (getRemaining() < sizeof(guid.m_bytes) + sizeof(flag)) {
        VBF_WARN(p_signature, "Object of class %s ends before its class GUID. Invalid format", m_className.getData());
        return 0;
    }
    if (!m_reader->readBytes(guid.m_bytes, sizeof(guid.m_bytes)) || !m_reader->readUInt8(flag)) {
        return 0;
    }
    // A zero GUID means none was given, and leaves the text empty.
    if (guid != GUID_t{}) {
        m_classGUID = vek_convertGUIDToString(guid);
    }
    HashMap<String, VbfStructureReadingKey*>::iterator structure = m_structuresByName.find(m_className);
    if (structure == m_structuresByName.end()) {
        p_exists = 0;
        return 1;
    }
    if (!enterStructure(structure->m_second, m_reader->m_position, p_signature)) {
        p_exists = 0;
        return 0;
    }
    p_exists = 1;
    return 1;
}

bool_t VbfDeserializer::beginReadSingleVariable(const String& p_name, bool_t& p_exists)
{
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Reading key is NULL. Unable to read content for single variable: %s", p_name.getData());
        return 0;
    }
    const VbfStructureField* field = findField(p_name);
    // A member stored with another type is treated like a missing one, so the caller keeps its own
    // value.
    if (field == nullptr || field->m_type != VEK_RAW_TYPE_STRUCTURE) {
        p_exists = 0;
        return 1;
    }
    VbfStructureReadingKey* structure = getFieldStructure(field, __PRETTY_FUNCTION__);
    // The order matters: m_position is the start of this value only after selectValue() has
    // succeeded.
    if (structure == nullptr || !selectValue(field->m_index) ||
        !enterStructure(structure, m_reader->m_position, __PRETTY_FUNCTION__)) {
        return 0;
    }
    p_exists = 1;
    return 1;
}

// An empty type name stands for an absent value; nothing is entered then.
bool_t VbfDeserializer::beginReadUnknownSingleVariable(const String& p_name, String& p_typeName)
{
    // Cleared before the checks, so a name left from an earlier call cannot pass for a value that
    // is present.
    p_typeName.clear();
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Reading key is NULL. Unable to read content for single object: %s", p_name.getData());
        return 0;
    }
    const VbfStructureField* field = findField(p_name);
    if (field == nullptr || field->m_type != VEK_RAW_TYPE_STRUCTURE) {
        return 1;
    }
    if (!selectValue(field->m_index) || !readTypeName(p_typeName, "className", __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (p_typeName.isEmpty()) {
        return 1;
    }
    VbfStructureReadingKey* structure = getFieldStructure(field, __PRETTY_FUNCTION__);
    if (structure == nullptr || !enterStructure(structure, m_reader->m_position, __PRETTY_FUNCTION__)) {
        // A name that stayed set would suggest that a structure had been entered.
        p_typeName.clear();
        return 0;
    }
    return 1;
}

void VbfDeserializer::endReadSingleVariable()
{
    VEK_ASSERT(m_curStructureReadingKey != NULL);
    leaveStructure(__PRETTY_FUNCTION__);
}

bool_t VbfDeserializer::beginReadSingleObject(const String& p_name, bool_t& p_exists)
{
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Reading key is NULL. Unable to read content for single object: %s", p_name.getData());
        return 0;
    }
    const VbfStructureField* field = findField(p_name);
    if (field == nullptr || field->m_type != VEK_RAW_TYPE_OBJECT) {
        p_exists = 0;
        return 1;
    }
    if (!selectValue(field->m_index)) {
        return 0;
    }
    return readObjectHeader(p_exists, __PRETTY_FUNCTION__);
}

void VbfDeserializer::endReadSingleObject()
{
    VEK_ASSERT(m_curStructureReadingKey != NULL);
    leaveStructure(__PRETTY_FUNCTION__);
}

// Opens an array and leaves its item count in m_numberOfItems. Structures and objects are located
// as blocks and picked by index; items of other types follow the count directly and are read in
// sequence. The checks that can refuse the array without touching the frames run before any block
// is pushed.
bool_t VbfDeserializer::beginReadMultipleVariables(const String& p_name, bool_t& p_exists,
                                                   uint8_t* p_elementTypeCode)
{
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Reading key is NULL. Unable to read content for multiple variables: %s", p_name.getData());
        return 0;
    }
    const VbfStructureField* field = findField(p_name);
    if (field == nullptr || field->m_type != VEK_RAW_TYPE_ARRAY) {
        p_exists = 0;
        return 1;
    }
    uint32_t count = 0;
    if (!selectValue(field->m_index) || !m_reader->readUInt32Base128Checked(count, 0)) {
        return 0;
    }
    m_numberOfItems = count;
    // An empty array opens no level, so endReadMultipleVariables() has nothing to close for it.
    if (count == 0) {
        return 1;
    }
    // Every element takes one byte at least.
    if (count > getRemaining()) {
        VEK_LOG_WARN("Array %s of %u items cannot fit in %llu bytes. Invalid format", p_name.getData(), count,
                     static_cast<unsigned long long>(getRemaining()));
        return 0;
    }
    if (!checkDepth(__PRETTY_FUNCTION__)) {
        return 0;
    }
    const uint8_t elementTypeCode = field->m_elementType;
    VbfStructureReadingKey* elementStructure = nullptr;
    if (elementTypeCode == VEK_RAW_TYPE_STRUCTURE) {
        // Resolved before the items are located, so a bad id needs no frame to be undone.
        elementStructure = getFieldStructure(field, __PRETTY_FUNCTION__);
        if (elementStructure == nullptr) {
            return 0;
        }
    }
    if (elementTypeCode == VEK_RAW_TYPE_STRUCTURE || elementTypeCode == VEK_RAW_TYPE_OBJECT) {
        // The items are blocks, located from the end of the array.
        const uint64_t itemsStart = m_reader->m_position;
        if (!m_reader->seekBlockEnd()) {
            return 0;
        }
        bool_t located = 1;
        // The item nearest the end is pushed first and item 0 last, which is why the last block is
        // the one compared with itemsStart.
        for (uint32_t index = 0; located && index < count; ++index) {
            located = m_reader->pushBlock(static_cast<RawTypeEnum>(elementTypeCode));
        }
        if (located) {
            const ReadingBlock& first = m_reader->m_blocks->getData()[m_reader->m_blocks->getSize() - 1];
            located = first.m_start >= itemsStart ? 1 : 0;
        }
        if (!located) {
            VEK_LOG_WARN("Unable to locate the %u items of array %s. Invalid format", count, p_name.getData());
            // Collects the items located so far into a frame just to drop them, as locateValues()
            // does.
            m_reader->pushFrame();
            m_reader->popFrame();
            return 0;
        }
        m_reader->pushFrame();
    }
    // The items of a structure array share one description, which becomes the current key while
    // the array is open. Objects name their own class, so for them the key stays as it is.
    if (elementStructure != nullptr) {
        m_readingKeyStack.pushBack(m_curStructureReadingKey);
        m_curStructureReadingKey = elementStructure;
    }
    // The element code sits in the low byte beside the array mark, where isInArrayOf() and
    // endReadMultipleVariables() look for it.
    m_levels.pushBack(static_cast<uint16_t>(kArrayLevel | elementTypeCode));
    if (p_elementTypeCode != nullptr) {
        *p_elementTypeCode = elementTypeCode;
    }
    p_exists = 1;
    return 1;
}

// What is closed is what beginReadMultipleVariables opened: an element code
// other than the stored one is noted and otherwise ignored.
void VbfDeserializer::endReadMultipleVariables(uint8_t p_elementTypeCode)
{
    VEK_ASSERT(m_curStructureReadingKey != NULL);
    if (m_levels.isEmpty() || (m_levels.getData()[m_levels.getSize() - 1] & kArrayLevel) == 0) {
        VEK_LOG_WARN("No array is open, nothing to close");
        return;
    }
    const uint8_t stored = static_cast<uint8_t>(m_levels.popBack() & 0xFFu);
    if (stored != p_elementTypeCode) {
        VEK_LOG_WARN("Array of element type %u closed as element type %u", unsigned(stored),
                     unsigned(p_elementTypeCode));
    }
    if (stored == VEK_RAW_TYPE_STRUCTURE || stored == VEK_RAW_TYPE_OBJECT) {
        m_reader->popFrame();
    }
    // A key was pushed for structure arrays alone; popping one for objects would take the key of
    // an outer structure.
    if (stored == VEK_RAW_TYPE_STRUCTURE) {
        m_curStructureReadingKey = m_readingKeyStack.back();
        m_readingKeyStack.popBack();
    }
}

bool_t VbfDeserializer::beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists)
{
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Reading key is NULL. Unable to read content for single item: %u", p_index);
        return 0;
    }
    if (!isInArrayOf(VEK_RAW_TYPE_STRUCTURE)) {
        VEK_LOG_WARN("Item %u is not in an open array of structures", p_index);
        return 0;
    }
    // The current key already is the element structure. enterStructure() pushes it and sets it
    // again, so leaving the item brings back the array's key for the next one.
    if (!selectValue(p_index) ||
        !enterStructure(m_curStructureReadingKey, m_reader->m_position, __PRETTY_FUNCTION__)) {
        return 0;
    }
    p_exists = 1;
    return 1;
}

// The item is described by the structure named the type name followed by
// "*" when the table has one, else by the array's element structure.
bool_t VbfDeserializer::beginReadUnknownSingleVariableItem(uint32_t p_index, String& p_typeName)
{
    p_typeName.clear();
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Reading key is NULL. Unable to read content for single object item: %u", p_index);
        return 0;
    }
    if (!isInArrayOf(VEK_RAW_TYPE_STRUCTURE)) {
        VEK_LOG_WARN("Item %u is not in an open array of structures", p_index);
        return 0;
    }
    if (!selectValue(p_index) || !readTypeName(p_typeName, "typeName", __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (p_typeName.isEmpty()) {
        return 1;
    }
    // For the type name Circle the table is searched for "Circle*". Leaving the item restores the
    // array's key whichever description was used.
    String itemStructureName(p_typeName);
    itemStructureName += "*";
    HashMap<String, VbfStructureReadingKey*>::iterator named = m_structuresByName.find(itemStructureName);
    VbfStructureReadingKey* structure =
        named != m_structuresByName.end() ? named->m_second : m_curStructureReadingKey;
    if (!enterStructure(structure, m_reader->m_position, __PRETTY_FUNCTION__)) {
        p_typeName.clear();
        return 0;
    }
    return 1;
}

void VbfDeserializer::endReadSingleVariableItem()
{
    VEK_ASSERT(m_curStructureReadingKey != NULL);
    leaveStructure(__PRETTY_FUNCTION__);
}

bool_t VbfDeserializer::beginReadSingleObjectItem(uint32_t p_index, bool_t& p_exists)
{
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Reading key is NULL. Unable to read content for single object item: %u", p_index);
        return 0;
    }
    // An object item is accepted only directly inside an array of objects; readObjectHeader() then
    // finds the description by the class name of the item.
    if (!isInArrayOf(VEK_RAW_TYPE_OBJECT)) {
        VEK_LOG_WARN("Item %u is not in an open array of objects", p_index);
        return 0;
    }
    if (!selectValue(p_index)) {
        return 0;
    }
    return readObjectHeader(p_exists, __PRETTY_FUNCTION__);
}

void VbfDeserializer::endReadSingleObjectItem()
{
    VEK_ASSERT(m_curStructureReadingKey != NULL);
    leaveStructure(__PRETTY_FUNCTION__);
}

// Reads a count at the current position without opening a level or selecting a value, so the
// caller has to be inside the right value already.
bool_t VbfDeserializer::readNumberOfItems()
{
    if (m_reader == nullptr) {
        return 0;
    }
    uint32_t count = 0;
    if (!m_reader->readUInt32Base128Checked(count, 0)) {
        return 0;
    }
    // Checked after the read because a base-128 number shows its length only while it is read.
    // m_numberOfItems keeps its old value when the count is refused.
    if (m_reader->m_position > m_valueEnd) {
        VEK_LOG_WARN("Item count passes the end of its value. Invalid format");
        return 0;
    }
    m_numberOfItems = count;
    return 1;
}

bool_t VbfDeserializer::isBinaryFormat()
{
    return 1;
}

bool_t VbfDeserializer::isHeaderPassRequired()
{
    return 1;
}

const String& VbfDeserializer::getFormatName()
{
    static const String s_name("vbf");
    return s_name;
}

// Reads at the current position, without a name or a selection, so successive calls take
// successive texts, as in an open array of strings.
bool_t VbfDeserializer::readStringValue(String& p_value)
{
    return m_reader != nullptr ? readText(1, p_value) : 0;
}

// Selects the field by name and reads a text with a uint32 length. When the member is missing or
// is not a string, p_value is left untouched.
bool_t VbfDeserializer::readSingleStringVariable(const String& p_name, bool_t& p_exists, String& p_value,
                                                 ValueTextConverter<String>)
{
    if (m_curStructureReadingKey == nullptr) {
        VEK_LOG_WARN("Reading key is NULL. Unable to read content for single string: %s", p_name.getData());
        return 0;
    }
    const VbfStructureField* field = findField(p_name);
    if (field == nullptr || field->m_type != VEK_RAW_TYPE_STRING) {
        p_exists = 0;
        return 1;
    }
    if (!selectValue(field->m_index) || !readText(1, p_value)) {
        return 0;
    }
    p_exists = 1;
    return 1;
}

#undef VBF_WARN

}  // namespace vek
