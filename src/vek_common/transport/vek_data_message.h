// One message of the transport: a stream number, a body (32-bit size) and a
// payload (64-bit size), both owned copies, with the counters the transport
// keeps while it sends or rebuilds the message.
#ifndef VEK_COMMON_TRANSPORT_VEK_DATA_MESSAGE_H
#define VEK_COMMON_TRANSPORT_VEK_DATA_MESSAGE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

class DataMessage : public RefCountedData {
public:
    DataMessage();
    ~DataMessage() override;
    DataMessage(const DataMessage&) = delete;
    DataMessage& operator=(const DataMessage&) = delete;

    virtual uint32_t getMessageStreamID() const;
    virtual void setMessageStreamID(uint32_t p_messageStreamID);
    virtual uint32_t getBodySize() const;
    // Null when the body is empty.
    virtual const unsigned char* getBody() const;
    // Replaces the body with p_size bytes, copied from p_source unless it is
    // null (the caller then fills the returned block); size 0 leaves none and
    // returns null. p_source must not lie inside the current body.
    virtual unsigned char* setBody(uint32_t p_size, const void* p_source);
    virtual uint64_t getPayloadSize() const;
    virtual const unsigned char* getPayload() const;
    // The same for the payload.
    virtual unsigned char* setPayload(uint64_t p_size, const void* p_source);

    uint32_t m_messageStreamID;
    uint32_t m_bodySize;
    uint64_t m_payloadSize;
    unsigned char* m_body;     // null exactly when m_bodySize is 0
    unsigned char* m_payload;  // null exactly when m_payloadSize is 0
    // Given by the sending transport when the message is queued.
    uint32_t m_messageID;
    // Per section: its datagram count, the datagrams sent or received so far
    // and the bytes done (on the sending end the offset of the next chunk).
    uint32_t m_bodySectionCount;
    uint32_t m_bodySectionsDone;
    uint64_t m_bodyBytesDone;
    uint32_t m_payloadSectionCount;
    uint32_t m_payloadSectionsDone;
    uint64_t m_payloadBytesDone;
};

}  // namespace vek

#endif
