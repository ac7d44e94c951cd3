/*
 * Lets one byte array be read and written through a single memory stream that both halves share.
 * The stream is stored in m_memory by open or setMemoryStream, and attachHalves then hands it to
 * the halves the base class forwards to. A write therefore moves the position of the next read,
 * and seek addresses the memory stream directly.
 */
#include "vek_core/io/vek_io_stream_memory.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/io/vek_i_input_stream_memory.h"
#include "vek_common/io/vek_i_output_stream_memory.h"

namespace vek {

IOStreamMemory::IOStreamMemory() : IOStream(), m_memory(nullptr), m_ioStreamMemoryReserved(nullptr)
{
    m_ioStreamMemoryReserved = new IOStreamMemoryCoreReserved(this);
    init_Backwards();
}

IOStreamMemory::~IOStreamMemory()
{
    release_Backwards();
    m_ioStreamMemoryReserved->destroy();
    m_ioStreamMemoryReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(IOStreamMemory, IOStream, IIOStreamMemory, VEK_IO_STREAM_MEMORY_CLASS_GUID)

bool_t IOStreamMemory::seek(int64_t p_offset, uint32_t p_origin)
{
    // The base version would seek both halves, and so move the shared stream twice for a relative
    // offset.
    return m_memory != nullptr ? m_memory->seek(p_offset, p_origin) : IOStream::seek(p_offset, p_origin);
}

bool_t IOStreamMemory::open(Array<unsigned char>* p_array)
{
    if (m_memory != nullptr) {
        return 0;
    }
    m_memory = vek_createObject<IMemoryStream>();
    VEK_ASSERT(m_memory != NULL);
    // A failed open leaves the object as it was: the stream is released, m_memory is null and no
    // half has been created.
    if (!m_memory->open(p_array, 2)) {
        m_memory->release();
        m_memory = nullptr;
        return 0;
    }
    attachHalves();
    return 1;
}

void IOStreamMemory::setMemoryStream(IMemoryStream* p_memoryStream)
{
    VEK_ASSERT(p_memoryStream != NULL);
    // Protects a stream that is passed in again while already held. The halves still refer to the
    // previous stream until attachHalves replaces it in each.
    p_memoryStream->addRef();
    if (m_memory != nullptr) {
        m_memory->release();
    }
    m_memory = p_memoryStream;
    attachHalves();
}

IOStreamMemoryReserved* IOStreamMemory::getIOStreamMemoryReserved()
{
    return m_ioStreamMemoryReserved;
}

void IOStreamMemory::attachHalves()
{
    // Halves from an earlier call are reused, so pointers obtained from getInputStream and
    // getOutputStream stay valid when the memory stream is exchanged.
    IInputStreamMemory* input = dynamic_cast<IInputStreamMemory*>(m_inputStream);
    if (m_inputStream == nullptr) {
        input = vek_createObject<IInputStreamMemory>();
        m_inputStream = input;
        VEK_ASSERT(m_inputStream != NULL);
    }
    VEK_ASSERT(input != NULL);
    // The half releases its former stream and adds a reference to m_memory, independent of the one
    // held here.
    input->setMemoryStream(m_memory);

    IOutputStreamMemory* output = dynamic_cast<IOutputStreamMemory*>(m_outputStream);
    if (m_outputStream == nullptr) {
        output = vek_createObject<IOutputStreamMemory>();
        m_outputStream = output;
        VEK_ASSERT(m_outputStream != NULL);
    }
    VEK_ASSERT(output != NULL);
    output->setMemoryStream(m_memory);
}

void IOStreamMemory::init_Backwards()
{
    // Touches only this class's field; the base constructor has already set the halves to null.
    m_memory = nullptr;
}

void IOStreamMemory::release_Backwards()
{
    if (m_memory != nullptr) {
        m_memory->release();
        m_memory = nullptr;
    }
}

}  // namespace vek
