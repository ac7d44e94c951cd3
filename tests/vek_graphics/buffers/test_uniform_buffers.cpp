// Uniform buffer descriptors and uniform buffers: sizes, growth, the
// references they own and copies.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/buffers/vek_test_buffers_setup.h"

namespace test_uniform_buffers {

using namespace vek;
using namespace vek_test;

// Checks that uniform buffer descriptors and uniform buffers keep their entry lists, byte sizes,
// changed flag and reference counts consistent. Each test starts with a BuffersSetup, so the setup
// outlives the objects made after it. The two helpers that build entries return them with a count
// of 0, which stands for one reference, and appending, setting or inserting hands that reference
// to the container. A test that wants to look at an entry afterwards calls addRef first and
// releases its own reference at the end.
VariableDescriptor* newDescriptor(const char* p_name, VariableTypeEnum p_type)
{
    VariableDescriptor* descriptor = new VariableDescriptor(p_type, VEK_VARIABLE_CATEGORY_UNKNOWN, 0);
    descriptor->setName(String(p_name));
    return descriptor;
}

// Makes a named float value. The number is written through a temporary reference object that
// points at the value's storage, and the reference is deleted here while the value keeps what was
// written.
VariableValue* newFloat(const char* p_name, float p_value)
{
    VariableValue* value = new VariableValue(VEK_VARIABLE_FLOAT);
    value->setName(String(p_name));
    VariableReference* reference = value->createVariableReference();
    *static_cast<float*>(reference->getValuePointer()) = p_value;
    delete reference;
    return value;
}

// The value must be of the float type: copyValueData is given only the destination, with no size
// to limit the copy.
float floatOf(const VariableValue* p_value)
{
    float result = 0;
    p_value->copyValueData(&result);
    return result;
}

// Follows one descriptor from empty, through appends, a refused and an accepted replacement, to
// cleared.
TEST(UniformBufferDescriptor, DefaultsSizesAndChangedFlag)
{
    BuffersSetup setup;
    UniformBufferDescriptor* descriptor = new UniformBufferDescriptor();
    EXPECT_TRUE(descriptor->getName().isEmpty());
    EXPECT_TRUE(descriptor->getTypeName().isEmpty());
    EXPECT_EQ(0u, descriptor->getBindingPoint());
    EXPECT_EQ(0u, descriptor->getDescriptors().getSize());
    EXPECT_EQ(0u, descriptor->getDataSize());

    // The flag is reset before each checked step, so a true result can only come from that step.
    descriptor->setChanged(0);
    descriptor->appendDescriptor(newDescriptor("modelMatrix", VEK_VARIABLE_MATRIX4x4_FLOAT));
    EXPECT_TRUE(descriptor->isChanged());
    descriptor->appendDescriptor(nullptr);
    descriptor->appendDescriptor(newDescriptor("position", VEK_VARIABLE_VECTOR3_FLOAT));
    EXPECT_EQ(3u, descriptor->getDescriptors().getSize());
    // 64 bytes for the matrix, nothing for the null entry and 12 for the vector: the sizes are
    // summed without padding.
    EXPECT_EQ(76u, descriptor->getDataSize());
    EXPECT_EQ(nullptr, descriptor->getDescriptor(1));
    // Reading at the count gives null, the same answer as for a null entry, so only the array size
    // tells the two apart.
    EXPECT_EQ(nullptr, descriptor->getDescriptor(3));

    // An index at the count is refused and the entry is not taken.
    VariableDescriptor* spare = newDescriptor("spare", VEK_VARIABLE_FLOAT);
    // With this extra reference the count is 1: one reference for the test and one to hand over.
    spare->addRef();
    EXPECT_FALSE(descriptor->setDescriptor(3, spare));
    // Still 1, so the refused call neither released nor added a reference, and the same object can
    // be offered again below.
    EXPECT_EQ(1u, spare->getReferenceCount());
    descriptor->setChanged(0);
    EXPECT_TRUE(descriptor->setDescriptor(1, spare));
    EXPECT_TRUE(descriptor->isChanged());
    // The float fills the null position and adds its 4 bytes to the 76.
    EXPECT_EQ(80u, descriptor->getDataSize());

    descriptor->setChanged(0);
    descriptor->clearDescriptors();
    // Clearing the entries does not raise the flag, unlike appending and setting.
    EXPECT_FALSE(descriptor->isChanged());
    EXPECT_EQ(0u, descriptor->getDescriptors().getSize());
    EXPECT_EQ(0u, spare->getReferenceCount());
    spare->release();
    descriptor->release();
}

// Each entry holds the test's reference besides the owner's, so the count
// shows every reference the owner adds or gives up.
TEST(UniformBufferDescriptor, OwnsOneReferencePerEntry)
{
    BuffersSetup setup;
    UniformBufferDescriptor* descriptor = new UniformBufferDescriptor();
    VariableDescriptor* first = newDescriptor("a", VEK_VARIABLE_FLOAT);
    VariableDescriptor* second = newDescriptor("b", VEK_VARIABLE_FLOAT);
    VariableDescriptor* third = newDescriptor("c", VEK_VARIABLE_FLOAT);
    for (VariableDescriptor* entry : {first, second, third}) {
        // Each count goes from 0 to 1, the second reference being the one the descriptor takes
        // over.
        entry->addRef();
    }
    descriptor->appendDescriptor(first);
    descriptor->appendDescriptor(second);
    EXPECT_EQ(first, descriptor->getDescriptor(0));
    // Still 1 after the append: the descriptor took the offered reference and added none.
    EXPECT_EQ(1u, first->getReferenceCount());

    // Replacing releases the old entry once.
    EXPECT_TRUE(descriptor->setDescriptor(0, third));
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(1u, third->getReferenceCount());

    // A copy holds clones of its own, nulls in place.
    descriptor->appendDescriptor(nullptr);
    // At this point the entries are third, second and null.
    IObject* copy = descriptor->clone();
    IUniformBufferDescriptor* cloned = dynamic_cast<IUniformBufferDescriptor*>(copy);
    ASSERT_NE(nullptr, cloned);
    ASSERT_EQ(3u, cloned->getDescriptors().getSize());
    EXPECT_NE(third, cloned->getDescriptor(0));
    EXPECT_EQ("c", std::string(cloned->getDescriptor(0)->getName().getData()));
    EXPECT_EQ(nullptr, cloned->getDescriptor(2));
    // The original entry's count is unchanged, so the copy does not share it.
    EXPECT_EQ(1u, third->getReferenceCount());
    copy->release();

    // Clear and destruction give the remaining references up.
    descriptor->clear();
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(0u, third->getReferenceCount());
    // After the clear only the test's reference is left, so a new one is needed before the
    // descriptor can own the entry again.
    second->addRef();
    descriptor->appendDescriptor(second);
    // This destroys the descriptor with an entry still inside, so the count falling back to 0
    // shows the destructor's own release.
    descriptor->release();
    EXPECT_EQ(0u, second->getReferenceCount());
    for (VariableDescriptor* entry : {first, second, third}) {
        // Gives up the test's last reference to each entry.
        entry->release();
    }
}

TEST(UniformBuffer, InsertGrowsWithNullPositions)
{
    BuffersSetup setup;
    struct Case {
        uint32_t m_before;  // positions filled before the insertion
        uint32_t m_index;
        uint32_t m_after;
    };
    // The size afterwards is the larger of the old size and the index plus one. With 8 filled,
    // index 19 gives 20 and leaves 8 to 18 null; with 5 filled, index 1 replaces a value and the
    // size stays 5.
    const Case cases[] = {{0, 3, 4}, {8, 19, 20}, {2, 2, 3}, {5, 1, 5}, {0, 0, 1}};
    for (const Case& item : cases) {
        UniformBuffer* buffer = new UniformBuffer();
        for (uint32_t index = 0; index < item.m_before; ++index) {
            buffer->insertUniform(index, newFloat("v", static_cast<float>(index)));
        }
        // Filling the buffer may have raised the flag, so it is reset to test the one insertion
        // below.
        buffer->setChanged(0);
        VariableValue* value = newFloat("inserted", 42.0f);
        EXPECT_TRUE(buffer->insertUniform(item.m_index, value));
        EXPECT_TRUE(buffer->isChanged());
        ASSERT_EQ(item.m_after, buffer->getUniforms().getSize()) << item.m_index;
        EXPECT_EQ(value, buffer->getUniform(item.m_index));
        // The first index past the end reads as null.
        EXPECT_EQ(nullptr, buffer->getUniform(item.m_after));
        for (uint32_t index = 0; index < item.m_after; ++index) {
            if (index == item.m_index) {
                continue;
            }
            // Positions filled earlier keep their numbers; those between the old end and the new
            // index are null.
            if (index < item.m_before) {
                ASSERT_NE(nullptr, buffer->getUniform(index));
                EXPECT_EQ(static_cast<float>(index), floatOf(buffer->getUniform(index)));
            } else {
                EXPECT_EQ(nullptr, buffer->getUniform(index)) << index;
            }
        }
        // A null at the count adds one position.
        buffer->insertUniform(item.m_after, nullptr);
        EXPECT_EQ(item.m_after + 1, buffer->getUniforms().getSize());
        buffer->release();
    }
}

TEST(UniformBuffer, OwnsOneReferencePerValue)
{
    BuffersSetup setup;
    UniformBuffer* buffer = new UniformBuffer();
    VariableValue* first = newFloat("a", 1.0f);
    VariableValue* second = newFloat("b", 2.0f);
    first->addRef();
    second->addRef();
    buffer->insertUniform(0, first);
    // Inserting at an occupied index replaces the value: first drops from 1 to 0, while second
    // stays at 1 because its reference is taken over.
    buffer->insertUniform(0, second);
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(1u, second->getReferenceCount());

    IObject* copy = buffer->clone();
    IUniformBuffer* cloned = dynamic_cast<IUniformBuffer*>(copy);
    ASSERT_NE(nullptr, cloned);
    EXPECT_NE(second, cloned->getUniform(0));
    EXPECT_EQ(2.0f, floatOf(cloned->getUniform(0)));
    // The original goes first, so the 2.0 read from the copy afterwards must come from storage of
    // its own.
    buffer->release();
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(2.0f, floatOf(cloned->getUniform(0)));
    copy->release();

    buffer = new UniformBuffer();
    first->addRef();
    // Index 2 in an empty buffer leaves nulls at 0 and 1, so the clear below has to pass over null
    // positions too.
    buffer->insertUniform(2, first);
    buffer->setChanged(0);
    buffer->clearUniforms();
    EXPECT_FALSE(buffer->isChanged());
    EXPECT_EQ(0u, buffer->getUniforms().getSize());
    EXPECT_EQ(0u, first->getReferenceCount());
    buffer->release();
    first->release();
    second->release();
}

}  // namespace test_uniform_buffers
