// The device's vertex, index and storage buffers: creation, sub-data
// updates with version stamps, and deletion of their GL objects.
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"
#include "vek_lib_openGL/buffers/vek_opengl_index_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_vertex_buffer.h"
#include "vek_lib_openGL/resources/vek_opengl_resource_checks.h"

namespace vek {

namespace {

// Creates, updates and deletes the GL objects behind the device's vertex, index and storage
// buffers. Updates and deletions first go through vek_openGLPassesResourceChecks, which receives
// the device, the buffer, a small owner function and the warning texts; only then is the interface
// pointer turned into its OpenGL class and the work handed to that object. Creation checks its own
// arguments, makes the wrapper object first and the GL storage second, and releases the wrapper if
// the GL step fails. Vertex and index buffers draw their version stamps from one shared counter,
// m_geometryRevision, while storage buffers get no stamp here.
IObject* buffersOwnerOfVertexBuffer(IDeviceVertexBuffer* p_buffer)
{
    return p_buffer->getGraphicsDevice(0);
}

// Passed by address to the shared checks, which can then ask for the owner without knowing the
// buffer interface.
IObject* buffersOwnerOfIndexBuffer(IDeviceIndexBuffer* p_buffer)
{
    return p_buffer->getGraphicsDevice(0);
}

// Storage buffers are asked through getMutableGraphicsDevice, unlike the two kinds above; the
// wrapper hides that difference behind the same signature.
IObject* buffersOwnerOfStorageBuffer(IDeviceStorageBuffer* p_buffer)
{
    return p_buffer->getMutableGraphicsDevice(0);
}

}  // namespace

// Returns 1 only if the checks and the upload both succeed. Offset, size and data go to uploadData
// unchanged, and its result decides whether the version moves.
bool_t OpenGLDevice::updateDeviceVertexBufferSubData(IDeviceVertexBuffer* p_vertexBuffer, size_t p_offset,
                                                     size_t p_size, void* p_data)
{
    // Filled by position: device not initialized, buffer null, buffer owned by another device.
    // Keep this order when editing, or the wrong warning is logged.
    static const OpenGLResourceCheckTexts kTexts = {
        "This graphics device has not been initialized yet. Unable to update device vertex buffer",
        "Device vertex buffer is NULL. Unable to update",
        "Device vertex buffer has been created by a different graphics device. Unable to update"};
    if (!vek_openGLPassesResourceChecks(*this, p_vertexBuffer, &buffersOwnerOfVertexBuffer, kTexts,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    // The conversion below relies on the object really being an OpenGLVertexBuffer, which the
    // interface type alone does not guarantee.
    VEK_ASSERT(p_vertexBuffer->findClassGUID(VEK_OPENGL_VERTEX_BUFFER_CLASS_GUID));
    OpenGLVertexBuffer* buffer = const_cast<OpenGLVertexBuffer*>(vek_classObjectOf<OpenGLVertexBuffer>(p_vertexBuffer));
    if (!buffer->uploadData(p_offset, p_size, p_data)) {
        return 0;
    }
    // Stamped only after a successful upload, so a failed one leaves the old version in place. The
    // increment comes first: with the counter at 7 this buffer gets 8, and the next vertex or
    // index buffer stamped gets 9.
    buffer->m_version = ++m_geometryRevision;
    return 1;
}

// On success the caller receives the reference that came with the new object; on failure nothing
// is left behind and the result is null.
IDeviceVertexBuffer* OpenGLDevice::createDeviceVertexBuffer(
    const SortedMap<unsigned int, VertexAttributeInfo>& p_attributes, size_t p_size, void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    // Refused before anything is allocated, so this path needs no cleanup.
    if (p_size == 0) {
        VEK_LOG_WARN("Vertex buffer size is 0. Unable to create vertex buffer");
        return nullptr;
    }
    OpenGLVertexBuffer* buffer = new OpenGLVertexBuffer();
    // Stores the owner that buffersOwnerOfVertexBuffer reads back later, when the buffer is
    // updated or deleted.
    buffer->setGraphicsDevice(outermostDevice());
    buffer->setVertexAttributes(p_attributes);
    GLuint name = 0;
    // The GL name comes back through the last argument. It stays in a local until creation
    // succeeds, so the wrapper released on failure was never given a name by this function.
    if (!vekOpenGLCreateBuffer(GL_ARRAY_BUFFER, p_size, p_data, GL_STATIC_DRAW, name)) {
        buffer->release();
        return nullptr;
    }
    buffer->m_size = p_size;
    buffer->m_glBuffer = name;
    // A new buffer takes a fresh number too, so it does not share a stamp with a buffer stamped
    // earlier, as long as the counter has not wrapped.
    buffer->m_version = ++m_geometryRevision;
    return buffer;
}

// Gives up the GL resource through the wrapper. This function calls no release() on the wrapper
// itself, so dropping the caller's reference is a separate step.
bool_t OpenGLDevice::deleteDeviceVertexBuffer(IDeviceVertexBuffer* p_vertexBuffer)
{
    static const OpenGLResourceCheckTexts kTexts = {
        "This graphics device has not been initialized yet. Unable to delete device vertex buffer",
        "Device vertex buffer is NULL. Unable to delete",
        "Device vertex buffer has been created by a different graphics device. Unable to delete"};
    if (!vek_openGLPassesResourceChecks(*this, p_vertexBuffer, &buffersOwnerOfVertexBuffer, kTexts,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    VEK_ASSERT(p_vertexBuffer->findClassGUID(VEK_OPENGL_VERTEX_BUFFER_CLASS_GUID));
    const_cast<OpenGLVertexBuffer*>(vek_classObjectOf<OpenGLVertexBuffer>(p_vertexBuffer))->releaseDeviceResource();
    return 1;
}

// Follows the same path as the vertex update: checks, conversion, upload, then the stamp.
bool_t OpenGLDevice::updateDeviceIndexBufferSubData(IDeviceIndexBuffer* p_indexBuffer, size_t p_offset,
                                                    size_t p_size, void* p_data)
{
    static const OpenGLResourceCheckTexts kTexts = {
        "This graphics device has not been initialized yet. Unable to update device index buffer",
        "Device index buffer is NULL. Unable to update",
        "Device index buffer has been created by a different graphics device. Unable to update"};
    if (!vek_openGLPassesResourceChecks(*this, p_indexBuffer, &buffersOwnerOfIndexBuffer, kTexts,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    VEK_ASSERT(p_indexBuffer->findClassGUID(VEK_OPENGL_INDEX_BUFFER_CLASS_GUID));
    OpenGLIndexBuffer* buffer = const_cast<OpenGLIndexBuffer*>(vek_classObjectOf<OpenGLIndexBuffer>(p_indexBuffer));
    if (!buffer->uploadData(p_offset, p_size, p_data)) {
        return 0;
    }
    // Uses the same counter as vertex buffers, so a stamp is unique across both kinds and not just
    // among index buffers.
    buffer->m_version = ++m_geometryRevision;
    return 1;
}

// p_size is the size of the whole data, not a number of indices: six UINT16 indices need 12 bytes.
IDeviceIndexBuffer* OpenGLDevice::createDeviceIndexBuffer(VariableTypeEnum p_type, size_t p_size, void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_size == 0) {
        VEK_LOG_WARN("Index buffer size is 0. Unable to create index buffer");
        return nullptr;
    }
    // OpenGL draws indexed geometry only with unsigned 8, 16 or 32 bit indices. Signed and
    // floating types are turned away here, before a wrapper exists.
    if (p_type != VEK_VARIABLE_UINT8 && p_type != VEK_VARIABLE_UINT16 && p_type != VEK_VARIABLE_UINT32) {
        VEK_LOG_WARN("Unsupported OpenGL index buffer type. Only UINT8, UINT16 and UINT32 are supported");
        return nullptr;
    }
    OpenGLIndexBuffer* buffer = new OpenGLIndexBuffer();
    buffer->setGraphicsDevice(outermostDevice());
    // The type is kept on the wrapper because the GL buffer stores plain bytes and does not
    // remember how wide an index is.
    buffer->setIndexType(p_type);
    GLuint name = 0;
    if (!vekOpenGLCreateBuffer(GL_ELEMENT_ARRAY_BUFFER, p_size, p_data, GL_STATIC_DRAW, name)) {
        buffer->release();
        return nullptr;
    }
    // Size, name and version are filled in together once the GL buffer exists.
    buffer->m_size = p_size;
    buffer->m_glBuffer = name;
    buffer->m_version = ++m_geometryRevision;
    return buffer;
}

// Works like the vertex deletion: the GL resource goes, and the wrapper's reference count is not
// touched by this function.
bool_t OpenGLDevice::deleteDeviceIndexBuffer(IDeviceIndexBuffer* p_indexBuffer)
{
    static const OpenGLResourceCheckTexts kTexts = {
        "This graphics device has not been initialized yet. Unable to delete device index buffer",
        "Device index buffer is NULL. Unable to delete",
        "Device index buffer has been created by a different graphics device. Unable to delete"};
    if (!vek_openGLPassesResourceChecks(*this, p_indexBuffer, &buffersOwnerOfIndexBuffer, kTexts,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    VEK_ASSERT(p_indexBuffer->findClassGUID(VEK_OPENGL_INDEX_BUFFER_CLASS_GUID));
    const_cast<OpenGLIndexBuffer*>(vek_classObjectOf<OpenGLIndexBuffer>(p_indexBuffer))->releaseDeviceResource();
    return 1;
}

// Returns the upload result directly. No version is stamped, so m_geometryRevision does not reveal
// changes to storage buffers.
bool_t OpenGLDevice::updateDeviceStorageBufferSubData(IDeviceStorageBuffer* p_storageBuffer, size_t p_offset,
                                                      size_t p_size, void* p_data)
{
    static const OpenGLResourceCheckTexts kTexts = {
        "This graphics device has not been initialized yet. Unable to update device storage buffer",
        "Device storage buffer is NULL. Unable to update",
        "Device storage buffer has been created by a different graphics device. Unable to update"};
    if (!vek_openGLPassesResourceChecks(*this, p_storageBuffer, &buffersOwnerOfStorageBuffer, kTexts,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    VEK_ASSERT(p_storageBuffer->findClassGUID(VEK_OPENGL_STORAGE_BUFFER_CLASS_GUID));
    return const_cast<OpenGLStorageBuffer*>(vek_classObjectOf<OpenGLStorageBuffer>(p_storageBuffer))
        ->uploadData(p_offset, p_size, p_data);
}

// Also serves the path buffers and the fallback records, which pass their record arrays as raw
// bytes. A zero size fails, so an empty array cannot become a storage buffer.
IDeviceStorageBuffer* OpenGLDevice::createDeviceStorageBuffer(size_t p_size, void* p_data)
{
    if (!m_initialized) {
        VEK_LOG_WARN("This graphics device has not been initialized yet");
        return nullptr;
    }
    if (p_size == 0) {
        VEK_LOG_WARN("Storage buffer size is 0. Unable to create storage buffer");
        return nullptr;
    }
    OpenGLStorageBuffer* buffer = new OpenGLStorageBuffer();
    // The setter takes an IGraphicsDevice, which is why the outermost device is cast here;
    // dynamic_cast yields null if that object does not implement the interface.
    buffer->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(outermostDevice()));
    // A nonzero mode keeps the data in texture storage instead of a shader storage buffer.
    // createTextureStorage then does the whole setup, and this function sets neither m_size nor
    // m_glBuffer.
    if (m_storageBufferMode != 0) {
        if (buffer->createTextureStorage(p_size, p_data)) {
            return buffer;
        }
    } else {
        GLuint name = 0;
        // GL_DYNAMIC_DRAW hints that the contents will be rewritten often, while vertex and index
        // buffers use GL_STATIC_DRAW. It is a performance hint and does not limit updates.
        if (vekOpenGLCreateBuffer(GL_SHADER_STORAGE_BUFFER, p_size, p_data, GL_DYNAMIC_DRAW, name)) {
            buffer->m_size = p_size;
            buffer->m_glBuffer = name;
            return buffer;
        }
    }
    // Both modes arrive here only on failure, since each returns the buffer as soon as it
    // succeeds.
    buffer->release();
    return nullptr;
}

// Releases whatever device resource the wrapper holds, without asking which storage mode created
// it.
bool_t OpenGLDevice::deleteDeviceStorageBuffer(IDeviceStorageBuffer* p_storageBuffer)
{
    static const OpenGLResourceCheckTexts kTexts = {
        "This graphics device has not been initialized yet. Unable to delete device storage buffer",
        "Device storage buffer is NULL. Unable to delete",
        "Device storage buffer has been created by a different graphics device. Unable to delete"};
    if (!vek_openGLPassesResourceChecks(*this, p_storageBuffer, &buffersOwnerOfStorageBuffer, kTexts,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    VEK_ASSERT(p_storageBuffer->findClassGUID(VEK_OPENGL_STORAGE_BUFFER_CLASS_GUID));
    const_cast<OpenGLStorageBuffer*>(vek_classObjectOf<OpenGLStorageBuffer>(p_storageBuffer))
        ->releaseDeviceResource();
    return 1;
}

}  // namespace vek
