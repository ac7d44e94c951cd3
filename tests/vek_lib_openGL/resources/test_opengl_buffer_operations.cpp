// The device's vertex, index, uniform and storage buffers on llvmpipe: the
// data read back from GL, sub-data ranges without wrapping, version stamps,
// the std140 packing of uniform values and their uploads, the refusals of
// each operation and the failures of buffer creation through stand-ins for
// one GL call.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_lib_openGL/buffers/vek_opengl_index_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_uniform_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_vertex_buffer.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_buffer_operations {

using namespace vek;
using vek_test::GLEntrySwap;
using vek_test::LogCapture;
using vek_test::loggedLines;
using vek_test::loggedMessages;

class OpenGLBufferOperations : public vek_test::OpenGLResourcesTest {};

std::vector<uint8_t> bytesCounting(size_t p_count, uint8_t p_first)
{
    std::vector<uint8_t> bytes(p_count);
    for (size_t i = 0; i < p_count; ++i) {
        bytes[i] = uint8_t(p_first + i);
    }
    return bytes;
}

TEST_F(OpenGLBufferOperations, VertexBuffersHoldTheirDataAndStampEveryChange)
{
    std::vector<uint8_t> data = bytesCounting(16, 1);
    SortedMap<unsigned int, VertexAttributeInfo> attributes;
    {
        LogCapture capture;
        EXPECT_EQ(nullptr, m_device->createDeviceVertexBuffer(attributes, 0, data.data()));
        EXPECT_EQ(std::vector<std::string>{"Vertex buffer size is 0. Unable to create vertex buffer"},
                  loggedMessages());
    }
    IDeviceVertexBuffer* first = m_device->createDeviceVertexBuffer(attributes, 16, data.data());
    IDeviceVertexBuffer* second = m_device->createDeviceVertexBuffer(attributes, 16, nullptr);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    OpenGLVertexBuffer* buffer = dynamic_cast<OpenGLVertexBuffer*>(first);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(std::string("OpenGLVertexBuffer"), buffer->getClassName().getData());
    EXPECT_EQ(GLenum(GL_ARRAY_BUFFER), buffer->m_target);
    EXPECT_EQ(16u, buffer->m_size);
    EXPECT_EQ(data, vek_test::glBufferBytes(GL_ARRAY_BUFFER, buffer->m_glBuffer, 16));
    const uint64_t version = buffer->m_version;
    EXPECT_EQ(version + 1, dynamic_cast<OpenGLVertexBuffer*>(second)->m_version);

    const uint8_t patch[3] = {0xA0, 0xA1, 0xA2};
    ASSERT_EQ(1, m_device->updateDeviceVertexBufferSubData(first, 5, 3, const_cast<uint8_t*>(patch)));
    std::memcpy(data.data() + 5, patch, 3);
    EXPECT_EQ(data, vek_test::glBufferBytes(GL_ARRAY_BUFFER, buffer->m_glBuffer, 16));
    EXPECT_GT(buffer->m_version, version + 1);

    // Ranges: an empty one at the end passes, one byte past the end and a
    // wrapping sum are refused; a refused update keeps the version.
    const uint64_t updated = buffer->m_version;
    EXPECT_EQ(1, buffer->uploadData(16, 0, nullptr));
    struct Range {
        size_t m_offset;
        size_t m_size;
        const char* m_message;
    };
    const Range refused[] = {
        {15, 2, "Vertex subdata range (offset:15 size:2) is out of vertex buffer range (size:16). Unable to update "
                "vertex buffer data"},
        {std::numeric_limits<size_t>::max(), 2,
         "Vertex subdata range (offset:18446744073709551615 size:2) is out of vertex buffer range (size:16). Unable "
         "to update vertex buffer data"},
        {0, 4, "Vertex subdata pointer is NULL. Unable to update vertex buffer data"},
    };
    for (const Range& range : refused) {
        LogCapture capture;
        EXPECT_EQ(0, m_device->updateDeviceVertexBufferSubData(first, range.m_offset, range.m_size,
                                                               range.m_size == 4 ? nullptr : data.data()));
        EXPECT_EQ(std::vector<std::string>{range.m_message}, loggedMessages());
    }
    EXPECT_EQ(updated, buffer->m_version);

    // Deleting twice succeeds; the buffer has no device resource afterwards.
    EXPECT_EQ(1, m_device->deleteDeviceVertexBuffer(first));
    EXPECT_EQ(1, m_device->deleteDeviceVertexBuffer(first));
    EXPECT_EQ(0u, buffer->m_glBuffer);
    EXPECT_EQ(0u, buffer->m_version);
    {
        LogCapture capture;
        EXPECT_EQ(0, m_device->updateDeviceVertexBufferSubData(first, 0, 3, const_cast<uint8_t*>(patch)));
        EXPECT_EQ(std::vector<std::string>{"OpenGL vertex buffer has no device resource. Unable to upload data"},
                  loggedMessages());
    }
    first->release();
    second->release();
}

TEST_F(OpenGLBufferOperations, IndexBuffersTakeUnsignedIndicesAndCountThem)
{
    std::vector<uint8_t> data = bytesCounting(10, 0);
    for (VariableTypeEnum refused : {VEK_VARIABLE_INT16, VEK_VARIABLE_INT32, VEK_VARIABLE_FLOAT}) {
        LogCapture capture;
        EXPECT_EQ(nullptr, m_device->createDeviceIndexBuffer(refused, 10, data.data()));
        EXPECT_EQ(std::vector<std::string>{"Unsupported OpenGL index buffer type. Only UINT8, UINT16 and UINT32 are "
                                           "supported"},
                  loggedMessages());
    }
    struct Case {
        VariableTypeEnum m_type;
        uint32_t m_count;
    };
    for (const Case& c : {Case{VEK_VARIABLE_UINT8, 10}, Case{VEK_VARIABLE_UINT16, 5}, Case{VEK_VARIABLE_UINT32, 2}}) {
        IDeviceIndexBuffer* created = m_device->createDeviceIndexBuffer(c.m_type, 10, data.data());
        ASSERT_NE(nullptr, created);
        OpenGLIndexBuffer* buffer = dynamic_cast<OpenGLIndexBuffer*>(created);
        EXPECT_EQ(c.m_type, buffer->getIndexType());
        EXPECT_EQ(c.m_count, buffer->getIndexCount());
        EXPECT_EQ(GLenum(GL_ELEMENT_ARRAY_BUFFER), buffer->m_target);
        EXPECT_EQ(data, vek_test::glBufferBytes(GL_ELEMENT_ARRAY_BUFFER, buffer->m_glBuffer, 10));
        created->release();
    }
}

TEST_F(OpenGLBufferOperations, UpdatesAndDeletesRefuseWhatTheDeviceDidNotMake)
{
    SortedMap<unsigned int, VertexAttributeInfo> attributes;
    OpenGLVertexBuffer* foreignVertices = new OpenGLVertexBuffer();
    foreignVertices->setGraphicsDevice(m_other);
    OpenGLIndexBuffer* foreignIndices = new OpenGLIndexBuffer();
    foreignIndices->setGraphicsDevice(m_other);
    OpenGLStorageBuffer* foreignStorage = new OpenGLStorageBuffer();
    foreignStorage->setGraphicsDevice(m_other);
    OpenGLUniformBuffer* foreignUniforms = new OpenGLUniformBuffer();
    foreignUniforms->setGraphicsDevice(m_other);
    struct Case {
        const char* m_name;
        std::function<bool_t(OpenGLDevice*, bool)> m_call;  // with the foreign buffer, or with null
        const char* m_kind;
        const char* m_verb;
    };
    const std::vector<Case> cases = {
        {"update vertex",
         [&](OpenGLDevice* d, bool f) {
             return d->updateDeviceVertexBufferSubData(f ? foreignVertices : nullptr, 0, 0, nullptr);
         },
         "vertex", "update"},
        {"delete vertex", [&](OpenGLDevice* d, bool f) { return d->deleteDeviceVertexBuffer(f ? foreignVertices : nullptr); },
         "vertex", "delete"},
        {"update index",
         [&](OpenGLDevice* d, bool f) {
             return d->updateDeviceIndexBufferSubData(f ? foreignIndices : nullptr, 0, 0, nullptr);
         },
         "index", "update"},
        {"delete index", [&](OpenGLDevice* d, bool f) { return d->deleteDeviceIndexBuffer(f ? foreignIndices : nullptr); },
         "index", "delete"},
        {"update storage",
         [&](OpenGLDevice* d, bool f) {
             return d->updateDeviceStorageBufferSubData(f ? foreignStorage : nullptr, 0, 0, nullptr);
         },
         "storage", "update"},
        {"delete storage",
         [&](OpenGLDevice* d, bool f) { return d->deleteDeviceStorageBuffer(f ? foreignStorage : nullptr); }, "storage",
         "delete"},
        {"delete uniform",
         [&](OpenGLDevice* d, bool f) { return d->deleteDeviceUniformBuffer(f ? foreignUniforms : nullptr); }, "uniform",
         "delete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const std::string kind = c.m_kind;
        const std::string verb = c.m_verb;
        const std::string unable = verb == "update" ? "Unable to update" : "Unable to delete";
        const std::vector<std::pair<OpenGLDevice*, bool>> calls = {{m_other, true}, {m_device, false}, {m_device, true}};
        const std::vector<std::string> messages = {
            "This graphics device has not been initialized yet. Unable to " + verb + " device " + kind + " buffer",
            "Device " + kind + " buffer is NULL. " + unable,
            "Device " + kind + " buffer has been created by a different graphics device. " + unable};
        for (size_t i = 0; i < calls.size(); ++i) {
            LogCapture capture;
            EXPECT_EQ(0, c.m_call(calls[i].first, calls[i].second));
            EXPECT_EQ(std::vector<std::string>{messages[i]}, loggedMessages());
        }
    }
    foreignVertices->release();
    foreignIndices->release();
    foreignStorage->release();
    foreignUniforms->release();
}

// A framework uniform buffer and its descriptor of the given types (NONE: a
// null value).
class UniformBlock {
public:
    UniformBlock(const std::vector<VariableTypeEnum>& p_descriptors, const std::vector<VariableTypeEnum>& p_values)
        : m_values(vek_createObject<IUniformBuffer>()), m_descriptor(vek_createObject<IUniformBufferDescriptor>())
    {
        for (VariableTypeEnum type : p_descriptors) {
            m_descriptor->appendDescriptor(new VariableDescriptor(type, VEK_VARIABLE_CATEGORY_UNKNOWN, 0));
        }
        m_descriptor->setBindingPoint(7);
        for (size_t i = 0; i < p_values.size(); ++i) {
            if (p_values[i] != VEK_VARIABLE_NONE) {
                m_values->insertUniform(uint32_t(i), new VariableValue(p_values[i]));
            }
        }
    }
    ~UniformBlock()
    {
        m_values->release();
        m_descriptor->release();
    }
    UniformBlock(const UniformBlock&) = delete;
    UniformBlock& operator=(const UniformBlock&) = delete;

    IUniformBuffer* m_values;
    IUniformBufferDescriptor* m_descriptor;
};

TEST_F(OpenGLBufferOperations, UniformValuesLandAtTheirStd140Offsets)
{
    // A float, a null value and a vec4 of a float, float, vec4 block: 0 and
    // 16 of 32 bytes (no back-to-back packing, which would put the vec4 at 8).
    UniformBlock block({VEK_VARIABLE_FLOAT, VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR4_FLOAT},
                       {VEK_VARIABLE_FLOAT, VEK_VARIABLE_NONE, VEK_VARIABLE_VECTOR4_FLOAT});
    block.m_values->getUniform(0)->setValueFloat(1.5f);
    block.m_values->getUniform(2)->setValueVector4Float(Vector4<float>(2, 3, 4, 5));
    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_values, block.m_descriptor);
    ASSERT_NE(nullptr, created) << logText();
    OpenGLUniformBuffer* buffer = dynamic_cast<OpenGLUniformBuffer*>(created);
    EXPECT_EQ(std::string("OpenGLUniformBuffer"), buffer->getClassName().getData());
    EXPECT_EQ(GLenum(GL_UNIFORM_BUFFER), buffer->m_target);
    ASSERT_NE(0u, buffer->m_glBuffer);
    EXPECT_EQ(32u, buffer->m_size);
    EXPECT_EQ(7u, buffer->m_bindingPoint);
    std::vector<uint8_t> expected(32, 0);
    const float first = 1.5f;
    const float vector[4] = {2, 3, 4, 5};
    std::memcpy(expected.data(), &first, 4);
    std::memcpy(expected.data() + 16, vector, 16);
    EXPECT_EQ(expected, vek_test::glBufferBytes(GL_UNIFORM_BUFFER, buffer->m_glBuffer, 32));

    // A new size specifies the store again.
    block.m_descriptor->appendDescriptor(new VariableDescriptor(VEK_VARIABLE_MATRIX4x4_FLOAT,
                                                                VEK_VARIABLE_CATEGORY_UNKNOWN, 0));
    ASSERT_EQ(1, m_device->updateDeviceUniformBuffer(created, block.m_values, block.m_descriptor));
    EXPECT_EQ(96u, buffer->m_size);
    expected.resize(96, 0);
    EXPECT_EQ(expected, vek_test::glBufferBytes(GL_UNIFORM_BUFFER, buffer->m_glBuffer, 96));
    // Deleted, the next update makes a new buffer.
    EXPECT_EQ(1, m_device->deleteDeviceUniformBuffer(created));
    EXPECT_EQ(0u, buffer->m_glBuffer);
    EXPECT_EQ(1, m_device->updateDeviceUniformBuffer(created, block.m_values, block.m_descriptor));
    EXPECT_NE(0u, buffer->m_glBuffer);
    created->release();
}

TEST_F(OpenGLBufferOperations, UniformBlocksWithoutDescriptorsOrWithTooManyValues)
{
    // No descriptor entries: the values' own types lay the block out.
    {
        UniformBlock block({}, {VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR3_FLOAT});
        block.m_values->getUniform(0)->setValueFloat(-1.0f);
        block.m_values->getUniform(1)->setValueVector3Float(Vector3<float>(7, 8, 9));
        IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_values, block.m_descriptor);
        ASSERT_NE(nullptr, created);
        OpenGLUniformBuffer* buffer = dynamic_cast<OpenGLUniformBuffer*>(created);
        ASSERT_EQ(32u, buffer->m_size);
        const std::vector<uint8_t> bytes = vek_test::glBufferBytes(GL_UNIFORM_BUFFER, buffer->m_glBuffer, 32);
        float values[4] = {};
        std::memcpy(values, bytes.data() + 16, 12);
        EXPECT_EQ(7.0f, values[0]);
        EXPECT_EQ(9.0f, values[2]);
        created->release();
    }
    // Nothing at all.
    {
        UniformBlock block({}, {});
        LogCapture capture;
        EXPECT_EQ(nullptr, m_device->createDeviceUniformBuffer(block.m_values, block.m_descriptor));
        EXPECT_EQ(std::vector<std::string>{"Uniform buffer size is 0. Unable to update uniform buffer data"},
                  loggedMessages());
    }
    // Values past the descriptor are skipped with one warning; the update
    // still succeeds.
    {
        UniformBlock block({VEK_VARIABLE_FLOAT}, {VEK_VARIABLE_FLOAT, VEK_VARIABLE_VECTOR4_FLOAT, VEK_VARIABLE_FLOAT});
        LogCapture capture;
        IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_values, block.m_descriptor);
        ASSERT_NE(nullptr, created);
        EXPECT_EQ(std::vector<std::string>{"Uniform value data exceeds uniform buffer size. Skipping remaining "
                                           "uniform values"},
                  loggedMessages());
        EXPECT_EQ(16u, dynamic_cast<OpenGLUniformBuffer*>(created)->m_size);
        created->release();
    }
    // The refusals of the update, in their order.
    UniformBlock block({VEK_VARIABLE_FLOAT}, {VEK_VARIABLE_FLOAT});
    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_values, block.m_descriptor);
    ASSERT_NE(nullptr, created);
    OpenGLUniformBuffer* foreign = new OpenGLUniformBuffer();
    foreign->setGraphicsDevice(m_other);
    struct Refusal {
        OpenGLDevice* m_device;
        IDeviceUniformBuffer* m_buffer;
        IUniformBuffer* m_values;
        const IUniformBufferDescriptor* m_descriptor;
        const char* m_message;
    };
    const Refusal refusals[] = {
        {m_other, created, block.m_values, block.m_descriptor,
         "This graphics device has not been initialized yet. Unable to update device uniform buffer"},
        {m_device, nullptr, block.m_values, block.m_descriptor, "Device uniform buffer is NULL. Unable to update"},
        {m_device, created, nullptr, block.m_descriptor, "Uniform buffer is NULL. Unable to update uniform buffer data"},
        {m_device, created, block.m_values, nullptr,
         "Uniform buffer descriptor is NULL. Unable to update uniform buffer data"},
        {m_device, foreign, block.m_values, block.m_descriptor,
         "Device uniform buffer has been created by a different graphics device. Unable to update"},
    };
    for (const Refusal& refusal : refusals) {
        LogCapture capture;
        EXPECT_EQ(0, refusal.m_device->updateDeviceUniformBuffer(refusal.m_buffer, refusal.m_values,
                                                                 refusal.m_descriptor));
        EXPECT_EQ(std::vector<std::string>{refusal.m_message}, loggedMessages());
    }
    {
        LogCapture capture;
        EXPECT_EQ(nullptr, m_device->createDeviceUniformBuffer(nullptr, block.m_descriptor));
        EXPECT_EQ(std::vector<std::string>{"Uniform buffer is NULL. Unable to create uniform buffer data"},
                  loggedMessages());
    }
    foreign->release();
    created->release();
}

TEST_F(OpenGLBufferOperations, StorageBuffersAreShaderStorageBuffers)
{
    const std::vector<uint8_t> data = bytesCounting(48, 3);
    {
        LogCapture capture;
        EXPECT_EQ(nullptr, m_device->createDeviceStorageBuffer(0, nullptr));
        EXPECT_EQ(std::vector<std::string>{"Storage buffer size is 0. Unable to create storage buffer"},
                  loggedMessages());
    }
    IDeviceStorageBuffer* created = m_device->createDeviceStorageBuffer(48, const_cast<uint8_t*>(data.data()));
    ASSERT_NE(nullptr, created);
    OpenGLStorageBuffer* buffer = dynamic_cast<OpenGLStorageBuffer*>(created);
    EXPECT_EQ(0, buffer->m_textureBacked);
    EXPECT_EQ(0u, buffer->m_glTexture);
    EXPECT_EQ(data, vek_test::glBufferBytes(GL_SHADER_STORAGE_BUFFER, buffer->m_glBuffer, 48));
    {
        LogCapture capture;
        EXPECT_EQ(0, m_device->updateDeviceStorageBufferSubData(created, 47, 2, const_cast<uint8_t*>(data.data())));
        EXPECT_EQ(std::vector<std::string>{"Storage subdata range (offset:47 size:2) is out of storage buffer range "
                                           "(size:48). Unable to update storage buffer data"},
                  loggedMessages());
    }
    EXPECT_EQ(1, m_device->deleteDeviceStorageBuffer(created));
    EXPECT_EQ(1, m_device->deleteDeviceStorageBuffer(created));
    {
        LogCapture capture;
        EXPECT_EQ(0, m_device->updateDeviceStorageBufferSubData(created, 0, 2, const_cast<uint8_t*>(data.data())));
        EXPECT_EQ(std::vector<std::string>{"OpenGL storage buffer has no device resource. Unable to upload data"},
                  loggedMessages());
    }
    created->release();
}

// Stand-ins for two GL calls of the buffer creation.
GLenum g_nextError = GL_NO_ERROR;
int g_errorCallsBeforeFailing = 0;

void namelessGenBuffers(GLsizei p_count, GLuint* p_names)
{
    for (GLsizei i = 0; i < p_count; ++i) {
        p_names[i] = 0;
    }
}

GLenum failingGetError()
{
    if (g_errorCallsBeforeFailing-- > 0) {
        return GL_NO_ERROR;
    }
    const GLenum error = g_nextError;
    g_nextError = GL_NO_ERROR;
    return error;
}

TEST_F(OpenGLBufferOperations, UniformBuffersUploadIntoTheirGLBuffer)
{
    UniformBlock block({VEK_VARIABLE_VECTOR4_FLOAT}, {VEK_VARIABLE_VECTOR4_FLOAT});
    const auto bytesOf = [](float p_first) {
        const float vector[4] = {p_first, p_first + 1, p_first + 2, p_first + 3};
        std::vector<uint8_t> bytes(16);
        std::memcpy(bytes.data(), vector, 16);
        return bytes;
    };
    block.m_values->getUniform(0)->setValueVector4Float(Vector4<float>(1, 2, 3, 4));
    IDeviceUniformBuffer* created = m_device->createDeviceUniformBuffer(block.m_values, block.m_descriptor);
    ASSERT_NE(nullptr, created) << logText();
    OpenGLUniformBuffer* buffer = dynamic_cast<OpenGLUniformBuffer*>(created);
    const GLuint name = buffer->m_glBuffer;
    ASSERT_NE(0u, name);
    EXPECT_EQ(bytesOf(1), vek_test::glBufferBytes(GL_UNIFORM_BUFFER, name, 16));

    // An update of the same size writes the same GL buffer and the kept copy.
    block.m_values->getUniform(0)->setValueVector4Float(Vector4<float>(5, 6, 7, 8));
    ASSERT_EQ(1, m_device->updateDeviceUniformBuffer(created, block.m_values, block.m_descriptor));
    EXPECT_EQ(name, buffer->m_glBuffer);
    EXPECT_EQ(bytesOf(5), vek_test::glBufferBytes(GL_UNIFORM_BUFFER, name, 16));
    ASSERT_NE(nullptr, buffer->hostData());
    EXPECT_EQ(bytesOf(5), std::vector<uint8_t>(buffer->hostData(), buffer->hostData() + 16));
    const std::vector<uint8_t> other = bytesOf(9);
    ASSERT_EQ(1, buffer->uploadData(4, 8, other.data() + 4));
    std::vector<uint8_t> patched = bytesOf(5);
    std::memcpy(patched.data() + 4, other.data() + 4, 8);
    EXPECT_EQ(patched, vek_test::glBufferBytes(GL_UNIFORM_BUFFER, name, 16));

    // An empty range at the end passes; the refusals leave the bytes alone.
    EXPECT_EQ(1, buffer->uploadData(16, 0, nullptr));
    struct Refusal {
        const char* m_name;
        size_t m_offset;
        size_t m_size;
        bool m_data;
        bool m_glFails;
        const char* m_message;
    };
    const Refusal refusals[] = {
        {"past the end", 15, 2, true, false,
         "Uniform subdata range (offset:15 size:2) is out of uniform buffer range (size:16). Unable to update "
         "uniform buffer data"},
        {"wrapping", std::numeric_limits<size_t>::max(), 2, true, false,
         "Uniform subdata range (offset:18446744073709551615 size:2) is out of uniform buffer range (size:16). "
         "Unable to update uniform buffer data"},
        {"no data", 0, 4, false, false, "Uniform subdata pointer is NULL. Unable to update uniform buffer data"},
        {"GL error", 0, 4, true, true, "glBufferSubData failed for uniform buffer with OpenGL error:0x505"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.m_name);
        g_nextError = refusal.m_glFails ? GL_OUT_OF_MEMORY : GL_NO_ERROR;
        g_errorCallsBeforeFailing = 0;
        GLEntrySwap<PFNGLGETERRORPROC> swap(glGetError, &failingGetError);
        const uint8_t zeros[16] = {};
        LogCapture capture;
        EXPECT_EQ(0, buffer->uploadData(refusal.m_offset, refusal.m_size, refusal.m_data ? zeros : nullptr));
        EXPECT_EQ(std::vector<std::string>{refusal.m_message}, loggedMessages());
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ(std::string("lib_openGL"), loggedLines()[0].m_module);
        EXPECT_EQ(2, loggedLines()[0].m_level);
        EXPECT_NE(std::string::npos, loggedLines()[0].m_function.find("OpenGLUniformBuffer::uploadData"));
        if (!refusal.m_glFails) {
            EXPECT_EQ(patched, vek_test::glBufferBytes(GL_UNIFORM_BUFFER, name, 16));
        }
    }
    g_nextError = GL_NO_ERROR;

    // Deleted, the buffer has no device resource to upload into.
    EXPECT_EQ(1, m_device->deleteDeviceUniformBuffer(created));
    EXPECT_EQ(1, m_device->deleteDeviceUniformBuffer(created));
    EXPECT_EQ(nullptr, buffer->hostData());
    {
        LogCapture capture;
        EXPECT_EQ(0, buffer->uploadData(0, 4, other.data()));
        EXPECT_EQ(std::vector<std::string>{"OpenGL uniform buffer has no device resource. Unable to upload data"},
                  loggedMessages());
    }
    created->release();
}

TEST_F(OpenGLBufferOperations, AFailedBufferCreationLeavesNoBufferBehind)
{
    SortedMap<unsigned int, VertexAttributeInfo> attributes;
    uint8_t data[8] = {};
    UniformBlock block({VEK_VARIABLE_FLOAT}, {VEK_VARIABLE_FLOAT});
    struct Kind {
        const char* m_name;
        const char* m_target;
        std::function<bool()> m_create;  // whether a buffer came back (then released)
    };
    const auto made = [](IObject* p_buffer) {
        if (p_buffer != nullptr) {
            p_buffer->release();
        }
        return p_buffer != nullptr;
    };
    const Kind kinds[] = {
        {"vertex", "0x8892", [&] { return made(m_device->createDeviceVertexBuffer(attributes, 8, data)); }},
        {"uniform", "0x8a11",
         [&] { return made(m_device->createDeviceUniformBuffer(block.m_values, block.m_descriptor)); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.m_name);
        {
            GLEntrySwap<PFNGLGENBUFFERSPROC> swap(glGenBuffers, &namelessGenBuffers);
            LogCapture capture;
            EXPECT_FALSE(kind.m_create());
            EXPECT_EQ(std::vector<std::string>{"glGenBuffers returned 0. Unable to create OpenGL buffer"},
                      loggedMessages());
        }
        struct Case {
            int m_callsBefore;
            std::string m_message;
        };
        const Case cases[] = {
            {0, std::string("glBindBuffer failed for target:") + kind.m_target + " with OpenGL error:0x505"},
            {1, std::string("glBufferData failed for target:") + kind.m_target + " with OpenGL error:0x505"},
        };
        for (const Case& c : cases) {
            GLuint probe = 0;
            glGenBuffers(1, &probe);
            glDeleteBuffers(1, &probe);
            g_nextError = GL_OUT_OF_MEMORY;
            g_errorCallsBeforeFailing = c.m_callsBefore;
            GLEntrySwap<PFNGLGETERRORPROC> swap(glGetError, &failingGetError);
            LogCapture capture;
            EXPECT_FALSE(kind.m_create());
            EXPECT_EQ(std::vector<std::string>{c.m_message}, loggedMessages());
            // The name it made is free again.
            EXPECT_EQ(GL_FALSE, swap.real() != nullptr ? glIsBuffer(probe) : GL_FALSE);
        }
    }
}

}  // namespace test_opengl_buffer_operations
