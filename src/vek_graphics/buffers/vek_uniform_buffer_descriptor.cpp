/*
 * Describes a uniform block by its instance name, type name, binding point and an ordered list of
 * member descriptors, and stores that description as an object. The object owns the descriptors:
 * appending or setting one takes it over, copying clones them, and clearing releases them. Null
 * positions are kept, so indices stay stable through copying and storing. Reading and writing go
 * through the same fields in the same order after the WObject part, with the descriptors last.
 */
#include "vek_graphics/buffers/vek_uniform_buffer_descriptor.h"

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_graphics/buffers/vek_value_pointer_fields.h"

namespace vek {

namespace {

// The header, write and read paths all take the field name from here, so they cannot drift apart.
// Changing the text means that data stored under the old name is no longer found.
const String& descriptorInstanceNameField()
{
    static const String s_name("name");
    return s_name;
}

const String& descriptorTypeNameField()
{
    static const String s_name("typeName");
    return s_name;
}

const String& descriptorBindingPointField()
{
    static const String s_name("bindingPoint");
    return s_name;
}

const String& descriptorsField()
{
    static const String s_name("descriptors");
    return s_name;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(UniformBufferDescriptor, WObject, UniformBufferDescriptorReserved,
                                        getUniformBufferDescriptorReserved,
                                        VEK_UNIFORM_BUFFER_DESCRIPTOR_CLASS_GUID, WObject::initObjectInterface())

VEK_DEFINE_CLASS_READ(UniformBufferDescriptor)
VEK_DEFINE_CLASS_WRITE(UniformBufferDescriptor)

void UniformBufferDescriptor::init_Backwards()
{
    // A plain integer has no initial value of its own, and release_Backwards does not reset it, so
    // it is set here. The strings and the array start out empty by themselves.
    m_bindingPoint = 0;
}

void UniformBufferDescriptor::release_Backwards()
{
    m_name = String();
    m_typeName = String();
    clearDescriptors();
}

// The target is empty: copying from another object clears it first.
void UniformBufferDescriptor::copy_Backwards(const UniformBufferDescriptor* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_typeName = p_src->m_typeName;
    m_bindingPoint = p_src->m_bindingPoint;
    // Clones rather than shares the descriptors, because each object releases its own. The clones
    // are appended, which is why the target has to start out empty.
    vek_cloneValuePointers(m_descriptors, p_src->m_descriptors);
}

// Absent fields keep their cleared values; a failing entry keeps the
// entries read before it.
bool_t UniformBufferDescriptor::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    // One exists flag serves all three reads because its value is never looked at; only a failing
    // read stops the load. Keep this order the same as in writeSerialized_Backwards.
    if (!p_deserializer->readSingleStringVariable(descriptorInstanceNameField(), exists, m_name, nullptr) ||
        !p_deserializer->readSingleStringVariable(descriptorTypeNameField(), exists, m_typeName, nullptr) ||
        !p_deserializer->readSingleUInt32Variable(descriptorBindingPointField(), exists, m_bindingPoint, nullptr)) {
        return 0;
    }
    return vek_readValuePointers(p_deserializer, descriptorsField(), m_descriptors);
}

bool_t UniformBufferDescriptor::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                          bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // The header pass only declares the fields and their structures, and it returns before any
    // value is written.
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(descriptorInstanceNameField(), m_name, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleStringVariable(descriptorTypeNameField(), m_typeName, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(descriptorBindingPointField(), m_bindingPoint,
                                                             p_hasObjectMembers) &&
               vek_writeHeaderValuePointers(p_serializer, descriptorsField(), m_descriptors, p_hasObjectMembers);
    }
    // The three plain fields go out in the first pass, or together with the descriptors when a
    // binary format is written with p_firstPass 0. A second pass in another format skips them, as
    // they are already written.
    if (p_serializer->isBinaryFormat() || p_firstPass) {
        if (!p_serializer->writeSingleStringVariable(descriptorInstanceNameField(), m_name, 1, nullptr) ||
            !p_serializer->writeSingleStringVariable(descriptorTypeNameField(), m_typeName, 1, nullptr) ||
            !p_serializer->writeSingleUInt32Variable(descriptorBindingPointField(), m_bindingPoint, 0, 1, nullptr)) {
            return 0;
        }
    }
    if (p_firstPass) {
        return 1;
    }
    return vek_writeValuePointers(p_serializer, descriptorsField(), m_descriptors);
}

const String& UniformBufferDescriptor::getName() const
{
    return m_name;
}

void UniformBufferDescriptor::setName(const String& p_name)
{
    m_name = p_name;
}

const String& UniformBufferDescriptor::getTypeName() const
{
    return m_typeName;
}

void UniformBufferDescriptor::setTypeName(const String& p_typeName)
{
    m_typeName = p_typeName;
}

uint32_t UniformBufferDescriptor::getBindingPoint() const
{
    return m_bindingPoint;
}

void UniformBufferDescriptor::setBindingPoint(uint32_t p_bindingPoint)
{
    m_bindingPoint = p_bindingPoint;
}

// Takes ownership of p_descriptor. A null is appended as well and takes up a position.
void UniformBufferDescriptor::appendDescriptor(VariableDescriptor* p_descriptor)
{
    m_descriptors.pushBack(p_descriptor);
    setChanged(1);
}

// Replaces an existing position only and never grows the list; use appendDescriptor for that. On a
// 0 result nothing was stored, so the caller still owns p_descriptor. On success the old
// descriptor is released and the new one belongs to this object.
bool_t UniformBufferDescriptor::setDescriptor(uint32_t p_index, VariableDescriptor* p_descriptor)
{
    if (p_index >= m_descriptors.getSize()) {
        return 0;
    }
    VariableDescriptor*& slot = m_descriptors.m_data[p_index];
    if (slot != nullptr) {
        slot->release();
    }
    slot = p_descriptor;
    setChanged(1);
    return 1;
}

// Returns null for an index past the end as well as for a null position; getDescriptors tells the
// two apart by its size.
VariableDescriptor* UniformBufferDescriptor::getDescriptor(uint32_t p_index) const
{
    return p_index < m_descriptors.getSize() ? m_descriptors.m_data[p_index] : nullptr;
}

void UniformBufferDescriptor::clearDescriptors()
{
    vek_releaseValuePointers(m_descriptors);
}

const Array<VariableDescriptor*>& UniformBufferDescriptor::getDescriptors() const
{
    return m_descriptors;
}

// Adds up the bare type sizes, with nothing for null positions and no alignment or padding.
// Members of 4 and 16 bytes give 20, while a std140 block holding a float and then a four-float
// vector takes 32, because the vector starts at 16. For the size of such a block use
// Std140UniformLayout.
size_t UniformBufferDescriptor::getDataSize() const
{
    size_t size = 0;
    for (size_t index = 0; index < m_descriptors.getSize(); ++index) {
        const VariableDescriptor* descriptor = m_descriptors.m_data[index];
        if (descriptor != nullptr) {
            size += static_cast<size_t>(descriptor->getTypeSize());
        }
    }
    return size;
}

}  // namespace vek
