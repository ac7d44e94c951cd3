/*
 * Keeps a vertex's attributes in a map keyed by format and location, and packs them one after
 * another into an interleaved vertex. Both insertVertexAttribute and loading go through
 * insertAttribute, which checks the total in 64 bits and then gives every record in the map a new
 * size and offset and sets the stride. Copying and the plain setters take offsets and stride as
 * they are, without recomputing them. The stored form holds the records, and the stride is built
 * up again as they are inserted.
 */
#include "vek_graphics/buffers/vek_vertex_attributes_layout.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_array_serialization.h"

namespace vek {

namespace {

const String& layoutAttributesField()
{
    static const String s_name("vertexAttributesDescriptors");
    return s_name;
}

// The byte size of one value of a type a vertex attribute may have; false
// for any other type.
bool_t vertexAttributeTypeSize(int32_t p_type, uint32_t& p_size)
{
    switch (p_type) {
    // Sizes are tightly packed, with no padding: a vector of three doubles is 3 * 8 = 24 bytes and
    // a 3x3 float matrix 9 * 4 = 36.
    case VEK_VARIABLE_BOOL:
        p_size = 1;
        return 1;
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_UINT32:
    case VEK_VARIABLE_FLOAT:
        p_size = 4;
        return 1;
    case VEK_VARIABLE_DOUBLE:
    case VEK_VARIABLE_VECTOR2_UINT32:
    case VEK_VARIABLE_VECTOR2_INT32:
    case VEK_VARIABLE_VECTOR2_FLOAT:
        p_size = 8;
        return 1;
    case VEK_VARIABLE_VECTOR3_UINT32:
    case VEK_VARIABLE_VECTOR3_INT32:
    case VEK_VARIABLE_VECTOR3_FLOAT:
    case VEK_VARIABLE_COLOR_RGB_FLOAT:
        p_size = 12;
        return 1;
    case VEK_VARIABLE_VECTOR2_DOUBLE:
    case VEK_VARIABLE_VECTOR4_UINT32:
    case VEK_VARIABLE_VECTOR4_INT32:
    case VEK_VARIABLE_VECTOR4_FLOAT:
    case VEK_VARIABLE_COLOR_RGBA_FLOAT:
        p_size = 16;
        return 1;
    case VEK_VARIABLE_VECTOR3_DOUBLE:
    case VEK_VARIABLE_COLOR_RGB_DOUBLE:
        p_size = 24;
        return 1;
    case VEK_VARIABLE_VECTOR4_DOUBLE:
    case VEK_VARIABLE_COLOR_RGBA_DOUBLE:
        p_size = 32;
        return 1;
    case VEK_VARIABLE_MATRIX3x3_FLOAT:
        p_size = 36;
        return 1;
    case VEK_VARIABLE_MATRIX4x4_FLOAT:
        p_size = 64;
        return 1;
    // p_size stays untouched here. layoutRecomputedSize and insertAttribute rely on that to keep
    // the size a record of an unsupported type already has.
    default:
        return 0;
    }
}

// The size a record takes after a recomputation: by its type, or the size it
// holds for an unsupported type.
uint32_t layoutRecomputedSize(const VertexAttributeInfo& p_record)
{
    uint32_t size = p_record.size;
    // The result can be ignored, since a failing call leaves size at the record's own value.
    vertexAttributeTypeSize(p_record.type, size);
    return size;
}

}  // namespace

namespace {

class VertexAttributesLayoutPart : public SerializableClassPart<VertexAttributesLayout, VertexAttributesLayoutReserved> {
public:
    using SerializableClassPart<VertexAttributesLayout, VertexAttributesLayoutReserved>::SerializableClassPart;
};

}  // namespace

VEK_DEFINE_CLASS_LIFETIME(VertexAttributesLayout, WObject, VertexAttributesLayoutPart, VertexAttributesLayoutReserved,
                          getVertexAttributesLayoutReserved, VEK_VERTEX_ATTRIBUTES_LAYOUT_CLASS_GUID,
                          WObject::initObjectInterface())

// Only the records and the stride: the base object's state stays.
void VertexAttributesLayout::clear()
{
    // Both calls are needed: release_Backwards empties the map and init_Backwards resets the
    // stride.
    release_Backwards();
    init_Backwards();
}

void VertexAttributesLayout::copyFromSameClass(const IObject* p_src)
{
    const VertexAttributesLayout* source = vek_classObjectOf<VertexAttributesLayout>(p_src);
    VEK_ASSERT(source != NULL);
    // Copying onto itself has to stop here, because clear() would empty the source before it is
    // read.
    if (source == this) {
        return;
    }
    clear();
    copy_Backwards(source);
}

// Returns a new, separate object that the caller has to release.
IObject* VertexAttributesLayout::clone()
{
    VertexAttributesLayout* object = new VertexAttributesLayout();
    object->copyFromSameClass(this);
    return object;
}

VEK_DEFINE_CLASS_READ(VertexAttributesLayout)
VEK_DEFINE_CLASS_WRITE(VertexAttributesLayout)

void VertexAttributesLayout::init_Backwards()
{
    m_vertexStride = 0;
}

void VertexAttributesLayout::release_Backwards()
{
    m_attributes.clear();
}

void VertexAttributesLayout::copy_Backwards(const VertexAttributesLayout* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    // copyAttributes clears the target before it reads the source, so a self-copy would lose all
    // records.
    if (p_src != this) {
        copyAttributes(p_src->m_attributes);
    }
    // The copied records keep their offsets, so the stride that belongs to them is copied too
    // rather than computed.
    m_vertexStride = p_src->m_vertexStride;
}

void VertexAttributesLayout::copyAttributes(const VertexAttributesMap& p_source)
{
    m_attributes.clear();
    for (VertexAttributesMap::const_iterator it = p_source.begin(); it != p_source.end(); ++it) {
        m_attributes.set(it->m_key, it->m_value);
    }
}

// The records are read first and inserted only when all were read; a record
// whose bytes leave 32 bits fails the load and leaves the layout empty.
bool_t VertexAttributesLayout::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t present = 0;
    if (!p_deserializer->beginReadMultipleVariables(layoutAttributesField(), present, nullptr)) {
        return 0;
    }
    // An absent field is a success that adds no records. No array was opened in that case, so none
    // is closed.
    if (!present) {
        return 1;
    }
    const uint32_t count = p_deserializer->getNumberOfItems();
    // Collecting the records first means that a read failing halfway has not yet changed the map
    // or the stride.
    Array<VertexAttributeInfo> records;
    for (uint32_t index = 0; index < count; ++index) {
        bool_t itemPresent = 0;
        if (!p_deserializer->beginReadSingleVariableItem(index, itemPresent)) {
            p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        // An absent item is skipped without being closed and does not fail the load.
        if (!itemPresent) {
            continue;
        }
        VertexAttributeInfo record;
        const bool_t read = record.readSerialized(p_deserializer);
        p_deserializer->endReadSingleVariableItem();
        if (!read) {
            p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
            return 0;
        }
        records.pushBack(record);
    }
    p_deserializer->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
    // Inserting recomputes offsets and sizes, so the stored ones are not relied on. If two records
    // have the same key, the later one replaces the earlier.
    for (size_t index = 0; index < records.getSize(); ++index) {
        if (!insertAttribute(records.m_data[index])) {
            release_Backwards();
            init_Backwards();
            return 0;
        }
    }
    return 1;
}

bool_t VertexAttributesLayout::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                         bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // The serializer takes a plain pointer and a count, so the map's values are first copied into
    // one contiguous array, in map order.
    Array<VertexAttributeInfo> records;
    const VertexAttributesMap& attributes = m_attributes;
    for (VertexAttributesMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it) {
        records.pushBack(it->m_value);
    }
    const uint32_t count = static_cast<uint32_t>(records.getSize());
    if (p_header) {
        return p_serializer->writeHeaderMultipleRecords(layoutAttributesField(), count, records.getData(),
                                                        p_hasObjectMembers);
    }
    // The records are written as a whole in the other pass, so the first pass adds nothing beyond
    // the WObject part.
    if (p_firstPass) {
        return 1;
    }
    return p_serializer->writeMultipleRecords(layoutAttributesField(), count, records.getData());
}

// Builds a record and hands it to insertAttribute, whose result is dropped. A refused attribute
// leaves the layout as it was and shows up only as a warning in the log.
void VertexAttributesLayout::insertVertexAttribute(VertexAttributeFormatEnum p_format, VariableTypeEnum p_type,
                                                   uint32_t p_location, uint32_t p_items)
{
    VertexAttributeInfo record;
    record.location = p_location;
    record.format = p_format;
    record.type = p_type;
    record.items = p_items;
    insertAttribute(record);
}

// Adds up the bytes insertAttribute is about to lay out, without changing any record, and returns
// 0 when they do not fit in 32 bits. For example, 268435456 items of a 16-byte type make
// 4294967296 bytes, one more than UINT32_MAX.
bool_t VertexAttributesLayout::computeStride(uint64_t& p_stride) const
{
    p_stride = 0;
    for (VertexAttributesMap::const_iterator it = m_attributes.begin(); it != m_attributes.end(); ++it) {
        // The 64-bit arithmetic cannot wrap: the factors are 32-bit values, and the sum before
        // each addition is at most UINT32_MAX.
        const uint64_t bytes = uint64_t(layoutRecomputedSize(it->m_value)) * it->m_value.items;
        p_stride += bytes;
        if (bytes > UINT32_MAX || p_stride > UINT32_MAX) {
            return 0;
        }
    }
    return 1;
}

// Adds the record or replaces the one with the same key, then lays out the whole map again.
// Offsets follow the map's iteration order, so an insertion can move attributes that were already
// there; read offsets only after the last one. Returns 0, with map, offsets and stride as before,
// when the stride would not fit.
bool_t VertexAttributesLayout::insertAttribute(const VertexAttributeInfo& p_record)
{
    VertexAttributeInfo record(p_record);
    record.offset = 0;
    // Whatever offset and size the caller passed are dropped. The 12 lasts only for custom records
    // and unsupported types: an unsupported type with 2 items takes 24 bytes.
    record.size = 12;
    const uint32_t key = vek_getVertexAttributeKey(record.format, record.location);
    // A custom record is stored without touching the stride or the other offsets. The next
    // insertion of another format does include it, since the loops below run over the whole map.
    if (record.format == VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM) {
        m_attributes.set(key, record);
        return 1;
    }
    // Remembers what the key held so that a refused insertion can be undone; previous is used only
    // when replacing is set.
    const bool_t replacing = m_attributes.contains(key);
    const VertexAttributeInfo previous = m_attributes.get(key);
    m_attributes.set(key, record);
    uint64_t stride = 0;
    // The check comes before any offset or the stride is changed, so putting the one map entry
    // back is enough to restore the layout.
    if (!computeStride(stride)) {
        VEK_LOG_WARN("Unable to insert vertex attribute format:%d type:%d items:%u: the vertex stride leaves 32 bits",
                     static_cast<int>(record.format), static_cast<int>(record.type), record.items);
        if (replacing) {
            m_attributes.set(key, previous);
        } else {
            m_attributes.remove(key);
        }
        return 0;
    }
    m_vertexStride = 0;
    for (VertexAttributesMap::iterator it = m_attributes.begin(); it != m_attributes.end(); ++it) {
        VertexAttributeInfo& current = it->m_value;
        if (!vertexAttributeTypeSize(current.type, current.size)) {
            VEK_LOG_WARN("Unsupported variable type:%d", static_cast<int>(current.type));
        }
        // Each attribute starts where the one before it ended, with no alignment. A three-float
        // vector followed by a two-float vector gets offsets 0 and 12 and a stride of 20; a bool
        // followed by a float puts the float at offset 1.
        current.offset = m_vertexStride;
        // Cannot overflow, because computeStride has already added up the same sizes and item
        // counts.
        m_vertexStride += current.size * current.items;
    }
    return 1;
}

const VertexAttributesMap& VertexAttributesLayout::getVertexAttributes() const
{
    return m_attributes;
}

// Changes made through this reference do not update offsets or the stride; that happens at the
// next insertion of a record that is not custom.
VertexAttributesMap& VertexAttributesLayout::getMutableVertexAttributes()
{
    return m_attributes;
}

// Takes over the records with their offsets and sizes as given and leaves the stride alone, so a
// caller that brings a different layout also has to call setVertexStride. Passing the layout's own
// map does nothing, since copying would clear it first.
void VertexAttributesLayout::setVertexAttributes(const VertexAttributesMap& p_attributes)
{
    if (&p_attributes != &m_attributes) {
        copyAttributes(p_attributes);
    }
}

uint32_t VertexAttributesLayout::getVertexStride() const
{
    return m_vertexStride;
}

// Overrides the computed stride, for example to leave room after the last attribute. The value
// lasts until the next insertion that recomputes the layout.
void VertexAttributesLayout::setVertexStride(uint32_t p_stride)
{
    m_vertexStride = p_stride;
}

}  // namespace vek
