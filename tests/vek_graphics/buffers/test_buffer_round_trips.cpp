// Descriptors, uniform buffers and layouts saved and loaded in the four
// encodings, and stored layouts that cannot be loaded.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/buffers/vek_test_buffers_setup.h"

namespace test_buffer_round_trips {

using namespace vek;
using namespace vek_test;

// Builds uniform buffer descriptors, uniform buffers and vertex layouts, sends each through raw,
// vbf, xml and json, and checks the loaded object field by field. A table pairs a function that
// makes an object with one that checks the loaded result, and one loop runs the pairs over the
// encodings. Two further tests look at the saved XML text of a layout and at a layout whose byte
// count is too large to load. Null entries and gaps are part of the data, because their positions
// have to survive.
VariableDescriptor* newDescriptor(const char* p_name, VariableTypeEnum p_type)
{
    VariableDescriptor* descriptor = new VariableDescriptor(p_type, VEK_VARIABLE_CATEGORY_UNKNOWN, 0);
    descriptor->setName(String(p_name));
    return descriptor;
}

// Sets the number through a reference to the value's own storage. The reference is a separate
// object, so deleting it leaves the value as written, and the caller receives the value.
VariableValue* newFloat(const char* p_name, float p_value)
{
    VariableValue* value = new VariableValue(VEK_VARIABLE_FLOAT);
    value->setName(String(p_name));
    VariableReference* reference = value->createVariableReference();
    *static_cast<float*>(reference->getValuePointer()) = p_value;
    delete reference;
    return value;
}

std::string text(const String& p_text)
{
    // Uses the stored length, so the copy does not rely on a closing zero and keeps any zero
    // inside the text.
    return std::string(p_text.getData(), p_text.getLength());
}

struct RoundTripCase {
    const char* m_name;
    // The object comes with one reference, which the loop releases after saving and loading.
    std::function<IObject*()> m_make;
    std::function<void(IObject*, const std::string&)> m_check;
};

// Takes the position of the null entry, which must be below 3 and match the one given to
// makeDescriptor. An ASSERT here leaves only this function, so the loop that called it still
// releases the loaded object.
void checkDescriptor(IObject* p_loaded, uint32_t p_nullAt)
{
    IUniformBufferDescriptor* descriptor = dynamic_cast<IUniformBufferDescriptor*>(p_loaded);
    ASSERT_NE(nullptr, descriptor);
    EXPECT_EQ("environment", text(descriptor->getName()));
    EXPECT_EQ("EnvironmentUBO", text(descriptor->getTypeName()));
    EXPECT_EQ(3u, descriptor->getBindingPoint());
    ASSERT_EQ(3u, descriptor->getDescriptors().getSize());
    const char* names[] = {"viewMatrix", "time"};
    uint32_t named = 0;
    for (uint32_t index = 0; index < 3; ++index) {
        if (index == p_nullAt) {
            EXPECT_EQ(nullptr, descriptor->getDescriptor(index));
            continue;
        }
        ASSERT_NE(nullptr, descriptor->getDescriptor(index)) << index;
        // The index into names moves only at entries that are not null. With the null at 1, entry
        // 0 is viewMatrix and entry 2 is time; with the null at 0, they are entries 1 and 2.
        EXPECT_EQ(names[named++], text(descriptor->getDescriptor(index)->getName()));
    }
    // The 4x4 float matrix takes 64 bytes and the float 4. The null entry adds nothing, wherever
    // it stands.
    EXPECT_EQ(68u, descriptor->getDataSize());
}

IObject* makeDescriptor(uint32_t p_nullAt)
{
    UniformBufferDescriptor* descriptor = new UniformBufferDescriptor();
    descriptor->setName(String("environment"));
    descriptor->setTypeName(String("EnvironmentUBO"));
    descriptor->setBindingPoint(3);
    VariableDescriptor* entries[] = {newDescriptor("viewMatrix", VEK_VARIABLE_MATRIX4x4_FLOAT),
                                     newDescriptor("time", VEK_VARIABLE_FLOAT)};
    uint32_t next = 0;
    for (uint32_t index = 0; index < 3; ++index) {
        // Places two entries and one null over three positions. p_nullAt has to be below 3:
        // otherwise no position is null and the third step reads past the end of entries.
        descriptor->appendDescriptor(index == p_nullAt ? nullptr : entries[next++]);
    }
    return descriptor;
}

void checkLayoutRecord(const IVertexAttributesLayout* p_layout, uint32_t p_key, int32_t p_format, int32_t p_type,
                       uint32_t p_location, uint32_t p_items, uint32_t p_offset, uint32_t p_size)
{
    // The key is checked before get(), and the ASSERT stops the function if the record is missing.
    ASSERT_TRUE(p_layout->getVertexAttributes().contains(p_key)) << p_key;
    const VertexAttributeInfo record = p_layout->getVertexAttributes().get(p_key);
    EXPECT_EQ(p_format, record.format) << p_key;
    EXPECT_EQ(p_type, record.type) << p_key;
    EXPECT_EQ(p_location, record.location) << p_key;
    EXPECT_EQ(p_items, record.items) << p_key;
    EXPECT_EQ(p_offset, record.offset) << p_key;
    EXPECT_EQ(p_size, record.size) << p_key;
}

TEST(BufferRoundTrips, EveryEncoding)
{
    BuffersSetup setup;
    const RoundTripCase cases[] = {
        {"descriptor, null in the middle", [] { return makeDescriptor(1); },
         [](IObject* p_loaded, const std::string&) { checkDescriptor(p_loaded, 1); }},
        {"descriptor, null first", [] { return makeDescriptor(0); },
         [](IObject* p_loaded, const std::string&) { checkDescriptor(p_loaded, 0); }},
        {"uniform buffer, null position",
         [] {
             UniformBuffer* buffer = new UniformBuffer();
             buffer->setName(String("material"));
             // Positions 0 and 2 are filled and 1 is left out, so the loaded buffer must have
             // three positions with a null between them. 0.5 and 0.25 are exact in binary, so the
             // text encodings can return them unchanged.
             buffer->insertUniform(0, newFloat("gloss", 0.5f));
             buffer->insertUniform(2, newFloat("alpha", 0.25f));
             return static_cast<IObject*>(buffer);
         },
         [](IObject* p_loaded, const std::string&) {
             IUniformBuffer* buffer = dynamic_cast<IUniformBuffer*>(p_loaded);
             ASSERT_NE(nullptr, buffer);
             EXPECT_EQ("material", text(buffer->getName()));
             ASSERT_EQ(3u, buffer->getUniforms().getSize());
             EXPECT_EQ(nullptr, buffer->getUniform(1));
             ASSERT_NE(nullptr, buffer->getUniform(0));
             ASSERT_NE(nullptr, buffer->getUniform(2));
             float values[2] = {0, 0};
             buffer->getUniform(0)->copyValueData(&values[0]);
             buffer->getUniform(2)->copyValueData(&values[1]);
             EXPECT_EQ(0.5f, values[0]);
             EXPECT_EQ(0.25f, values[1]);
             EXPECT_EQ("alpha", text(buffer->getUniform(2)->getName()));
         }},
        {"layout, standard and custom attributes",
         [] {
             VertexAttributesLayout* layout = new VertexAttributesLayout();
             layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
             layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 6, 1);
             // The custom record has location 2 but is found under key 17 after loading, while the
             // two standard records have equal key and location.
             layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_VECTOR4_FLOAT, 2, 3);
             return static_cast<IObject*>(layout);
         },
         [](IObject* p_loaded, const std::string&) {
             IVertexAttributesLayout* layout = dynamic_cast<IVertexAttributesLayout*>(p_loaded);
             ASSERT_NE(nullptr, layout);
             ASSERT_EQ(3u, layout->getVertexAttributes().getSize());
             checkLayoutRecord(layout, 0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1, 0, 12);
             checkLayoutRecord(layout, 6, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 6, 1, 12,
                               8);
             // The custom record comes back where the caller must place it.
             checkLayoutRecord(layout, 17, VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_VECTOR4_FLOAT, 2, 3, 0,
                               12);
             // Position takes 12 bytes and the texture coordinates 8, which makes 20. The custom
             // record adds nothing to the stride.
             EXPECT_EQ(20u, layout->getVertexStride());
         }},
        {"empty layout",
         [] { return static_cast<IObject*>(new VertexAttributesLayout()); },
         [](IObject* p_loaded, const std::string&) {
             IVertexAttributesLayout* layout = dynamic_cast<IVertexAttributesLayout*>(p_loaded);
             ASSERT_NE(nullptr, layout);
             EXPECT_EQ(0u, layout->getVertexAttributes().getSize());
             EXPECT_EQ(0u, layout->getVertexStride());
         }},
    };
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        for (const RoundTripCase& item : cases) {
            SCOPED_TRACE(std::string(encoding) + ": " + item.m_name);
            IObject* object = item.m_make();
            std::string saved;
            // The original is released before the checks, so the loaded object has to stand on its
            // own and share nothing that dies with it.
            IObject* loaded = vek_roundTrip(object, encoding, saved);
            object->release();
            // Stops the whole test, because the checks and the release below need an object.
            ASSERT_NE(nullptr, loaded);
            item.m_check(loaded, saved);
            loaded->release();
        }
    }
}

// A record writes its four stored fields as attributes, by name.
TEST(BufferRoundTrips, XmlAttributesOfARecord)
{
    BuffersSetup setup;
    VertexAttributesLayout* layout = new VertexAttributesLayout();
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    Array<unsigned char> data;
    ASSERT_EQ(1, vek_saveToData(layout, data, String("xml"), 0, String("/tmp/")));
    layout->release();
    const std::string saved(reinterpret_cast<const char*>(data.m_data), data.m_size);
    // The four fields are matched as one string, so their order counts as well as their names. The
    // types are written as names without the enum prefix, not as numbers.
    EXPECT_NE(std::string::npos, saved.find("format=\"POSITION\" type=\"VECTOR3_FLOAT\" location=\"0\" items=\"1\""))
        << saved;
    // The offset is left out of the file because it follows from the records before it. Loading
    // works it out again, as the offset 12 expected in the round trip shows.
    EXPECT_EQ(std::string::npos, saved.find("offset")) << saved;
}

// Stored items whose bytes leave 32 bits fail the load with a warning.
TEST(BufferRoundTrips, LayoutPastThirtyTwoBitsFailsToLoad)
{
    BuffersSetup setup;
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        VertexAttributesLayout* layout = new VertexAttributesLayout();
        layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
        VertexAttributeInfo normals;
        normals.format = VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL;
        // This is 2^29 items. At 8 bytes an item that already makes 2^32 bytes, one more than 32
        // bits can hold.
        normals.items = 0x20000000u;
        // Puts the record straight into the map, past insertVertexAttribute, so the oversized
        // layout can be saved and the refusal happens on loading.
        layout->getMutableVertexAttributes().set(1, normals);
        std::string saved;
        IObject* loaded = vek_roundTrip(layout, encoding, saved);
        layout->release();
        EXPECT_EQ(nullptr, loaded) << encoding;
        // The check above lets the loop go on, so an object that was loaded after all is released
        // before the next encoding.
        if (loaded != nullptr) {
            loaded->release();
        }
    }
    // The log is read once, after the loads in all four encodings.
    EXPECT_NE(std::string::npos, setup.logText().find("the vertex stride leaves 32 bits"));
}

}  // namespace test_buffer_round_trips
