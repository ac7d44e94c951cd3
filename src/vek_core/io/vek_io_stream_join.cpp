/*
 * Takes two streams supplied by the caller as the halves of the base class, which does all the
 * forwarding and later releases them.
 */
#include "vek_core/io/vek_io_stream_join.h"

#include "vek_common/base/vek_log.h"

namespace vek {

IOStreamJoin::IOStreamJoin() : IOStream(), m_ioStreamJoinReserved(nullptr)
{
    m_ioStreamJoinReserved = new IOStreamJoinReserved(this);
}

IOStreamJoin::~IOStreamJoin()
{
    m_ioStreamJoinReserved->destroy();
    m_ioStreamJoinReserved = nullptr;
}

bool_t IOStreamJoin::join(IInputStream* p_inputStream, IOutputStream* p_outputStream)
{
    VEK_ASSERT(p_inputStream != NULL);
    VEK_ASSERT(p_outputStream != NULL);
    // One half is enough to refuse, so a join never overwrites a held reference.
    if (m_inputStream != nullptr || m_outputStream != nullptr) {
        return 0;
    }
    // Both open or both closed is accepted; a mixed pair is refused, since the base's isOpen
    // reports only the input half. References are added after this check, so a refused join leaves
    // the counts unchanged.
    if (p_inputStream->isOpen() != p_outputStream->isOpen()) {
        return 0;
    }
    p_inputStream->addRef();
    p_outputStream->addRef();
    m_inputStream = p_inputStream;
    m_outputStream = p_outputStream;
    return 1;
}

IOStreamJoinReserved* IOStreamJoin::getIOStreamJoinReserved()
{
    return m_ioStreamJoinReserved;
}

}  // namespace vek
