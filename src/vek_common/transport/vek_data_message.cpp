#include "vek_common/transport/vek_data_message.h"

#include "vek_common/base/vek_memory.h"

#include <cstring>

namespace vek {

namespace {

// Frees p_block, then makes p_size bytes (none for 0) copied from p_source
// when it is given.
unsigned char* replaceSection(unsigned char*& p_block, uint64_t p_size, const void* p_source)
{
    if (p_block != nullptr) {
        vek_freeMemory(p_block);
        p_block = nullptr;
    }
    if (p_size == 0) {
        return nullptr;
    }
    p_block = static_cast<unsigned char*>(vek_allocateMemoryOrAbort(static_cast<size_t>(p_size)));
    if (p_source != nullptr) {
        memcpy(p_block, p_source, static_cast<size_t>(p_size));
    }
    return p_block;
}

}  // namespace

DataMessage::DataMessage()
    : m_messageStreamID(0),
      m_bodySize(0),
      m_payloadSize(0),
      m_body(nullptr),
      m_payload(nullptr),
      m_messageID(0),
      m_bodySectionCount(0),
      m_bodySectionsDone(0),
      m_bodyBytesDone(0),
      m_payloadSectionCount(0),
      m_payloadSectionsDone(0),
      m_payloadBytesDone(0)
{
}

DataMessage::~DataMessage()
{
    replaceSection(m_body, 0, nullptr);
    replaceSection(m_payload, 0, nullptr);
}

uint32_t DataMessage::getMessageStreamID() const
{
    return m_messageStreamID;
}

void DataMessage::setMessageStreamID(uint32_t p_messageStreamID)
{
    m_messageStreamID = p_messageStreamID;
}

uint32_t DataMessage::getBodySize() const
{
    return m_bodySize;
}

const unsigned char* DataMessage::getBody() const
{
    return m_body;
}

unsigned char* DataMessage::setBody(uint32_t p_size, const void* p_source)
{
    m_bodySize = p_size;
    return replaceSection(m_body, p_size, p_source);
}

uint64_t DataMessage::getPayloadSize() const
{
    return m_payloadSize;
}

const unsigned char* DataMessage::getPayload() const
{
    return m_payload;
}

unsigned char* DataMessage::setPayload(uint64_t p_size, const void* p_source)
{
    m_payloadSize = p_size;
    return replaceSection(m_payload, p_size, p_source);
}

}  // namespace vek
