/*
 * Holds the named, ordered values of a uniform block and stores them as an object. The buffer owns
 * its values: insertUniform takes over a pointer, copying clones the values, and replacing,
 * clearing or releasing calls release() on them. A null position is kept in memory and in the
 * stored form, so an index means the same position after a load. Reading and writing run the
 * WObject part first, then the name, then the values.
 */
#include "vek_graphics/buffers/vek_uniform_buffer.h"

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/buffers/vek_value_pointer_fields.h"

namespace vek {

namespace {

const String& uniformNameField()
{
    static const String s_name("name");
    return s_name;
}

const String& uniformsField()
{
    static const String s_name("uniforms");
    return s_name;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(UniformBuffer, WObject, UniformBufferReserved, getUniformBufferReserved,
                                        VEK_UNIFORM_BUFFER_CLASS_GUID, WObject::initObjectInterface())

VEK_DEFINE_CLASS_READ(UniformBuffer)
VEK_DEFINE_CLASS_WRITE(UniformBuffer)

void UniformBuffer::init_Backwards()
{
}

// Releases the owned values along with the name, since the array holds bare pointers that nothing
// else here would release.
void UniformBuffer::release_Backwards()
{
    m_name = String();
    clearUniforms();
}

// The target is empty: copying from another object clears it first.
void UniformBuffer::copy_Backwards(const UniformBuffer* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    vek_cloneValuePointers(m_uniforms, p_src->m_uniforms);
}

bool_t UniformBuffer::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    // The exists flag is not looked at, so a missing name is no failure in itself. The values are
    // then appended to m_uniforms, which therefore has to be empty before a read.
    if (!p_deserializer->readSingleStringVariable(uniformNameField(), exists, m_name, nullptr)) {
        return 0;
    }
    return vek_readValuePointers(p_deserializer, uniformsField(), m_uniforms);
}

bool_t UniformBuffer::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(uniformNameField(), m_name, p_hasObjectMembers) &&
               vek_writeHeaderValuePointers(p_serializer, uniformsField(), m_uniforms, p_hasObjectMembers);
    }
    // With p_header 0, a binary format gets the name and the values in one call with p_firstPass
    // 0. Other formats get the name in the first pass and only the values in the second.
    if (p_serializer->isBinaryFormat() || p_firstPass) {
        if (!p_serializer->writeSingleStringVariable(uniformNameField(), m_name, 1, nullptr)) {
            return 0;
        }
    }
    if (p_firstPass) {
        return 1;
    }
    return vek_writeValuePointers(p_serializer, uniformsField(), m_uniforms);
}

const String& UniformBuffer::getName() const
{
    return m_name;
}

void UniformBuffer::setName(const String& p_name)
{
    m_name = p_name;
}

// Takes ownership of p_value, which may be null. An index inside the array replaces that position
// and releases its old value; a larger one grows the array.
bool_t UniformBuffer::insertUniform(uint32_t p_index, VariableValue* p_value)
{
    IObject* top = getTopLevelInterface();
    if (p_index < m_uniforms.getSize()) {
        VariableValue*& slot = m_uniforms.m_data[p_index];
        if (slot != nullptr) {
            slot->release();
        }
        slot = p_value;
    } else {
        // Fills the gap with nulls so that p_value lands exactly at p_index: with 1 value held and
        // p_index 3, positions 1 and 2 become null and the size becomes 4.
        while (m_uniforms.getSize() < p_index) {
            m_uniforms.pushBack(nullptr);
        }
        m_uniforms.pushBack(p_value);
    }
    (top != nullptr ? top : this)->setChanged(1);
    return 1;
}

// Null stands both for a null position and for an index past the end. The buffer keeps ownership
// of the returned value.
VariableValue* UniformBuffer::getUniform(uint32_t p_index) const
{
    return p_index < m_uniforms.getSize() ? m_uniforms.m_data[p_index] : nullptr;
}

void UniformBuffer::clearUniforms()
{
    vek_releaseValuePointers(m_uniforms);
}

const Array<VariableValue*>& UniformBuffer::getUniforms() const
{
    return m_uniforms;
}

}  // namespace vek
