// A framework object as the body of one message, in the vbf encoding, under
// the field name "message".
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_core/transport/vek_transport.h"

namespace vek {

namespace {

// Shared by sending and receiving so that both use the same field name; built once, on first use.
const String& messageObjectFieldName()
{
    static const String s_name("message");
    return s_name;
}

}  // namespace

// Serializes p_object into the body and passes the payload through to sendMessage untouched. The
// serializer is created for this one call and released on every way out.
bool_t Transport::sendMessageObject(uint32_t p_messageStreamID, IObject* p_object, uint64_t p_payloadSize,
                                    const void* p_payload, bool_t p_flush)
{
    IObject* created = vek_createObjectFromName(String("VbfSerializer"));
    // The cast gives null both for a failed creation and for an object of another type; created is
    // kept so that the latter can still be released.
    ISerializer* serializer = dynamic_cast<ISerializer*>(created);
    if (serializer == nullptr) {
        VEK_LOG_WARN("Unable to find serializer for binary message format");
        if (created != nullptr) {
            created->release();
        }
        return 0;
    }
    if (!serializer->begin()) {
        VEK_LOG_WARN("The serializer cannot be initialized: bad internal state");
        serializer->release();
        return 0;
    }
    // Some serializers need the object declared in a header before its data is written; the others
    // skip this pass.
    if (serializer->isHeaderPassRequired()) {
        if (!serializer->beginWriteHeader()) {
            VEK_LOG_WARN("Unable to begin for writing data header");
            serializer->release();
            return 0;
        }
        bool_t hasObjectMembers = 1;
        const bool_t declared = serializer->writeHeaderSingleObject<IObject>(messageObjectFieldName(), p_object,
                                                                             hasObjectMembers);
        // The header pass is closed before its result is looked at, so a failed declaration ends
        // it as well.
        serializer->endWriteHeader();
        if (!declared) {
            VEK_LOG_WARN("Unable to write message object header");
            serializer->release();
            return 0;
        }
    }
    if (!serializer->writeSingleObject<IObject>(messageObjectFieldName(), p_object)) {
        VEK_LOG_WARN("The message object cannot be serialized into data: bad object content");
        serializer->end();
        serializer->release();
        return 0;
    }
    const size_t size = serializer->getDataSize();
    // The body size is a 32-bit header field. Without this check the cast below would cut a larger
    // size down, 2^32 + 10 bytes to 10.
    if (size > 0xFFFFFFFFull) {
        VEK_LOG_WARN("The message object cannot be sent: %llu serialized bytes exceed the body size limit",
                     static_cast<unsigned long long>(size));
        serializer->end();
        serializer->release();
        return 0;
    }
    // The body is handed over straight from the serializer, which is therefore ended and released
    // only after sendMessage returns.
    if (!sendMessage(p_messageStreamID, static_cast<uint32_t>(size), serializer->getData(), p_payloadSize, p_payload,
                     p_flush)) {
        VEK_LOG_DEBUG("Unable to send message to server");
        serializer->end();
        serializer->release();
        return 0;
    }
    serializer->end();
    serializer->release();
    return 1;
}

// A null return has two meanings, told apart by p_failed: 1 is an error and leaves p_message null,
// 0 means no object. In the second case p_message is still set if a message did arrive.
IObject* Transport::receiveMessageObject(DataMessage*& p_message, bool_t& p_failed)
{
    p_message = nullptr;
    p_failed = 0;
    DataMessage* message = nullptr;
    if (!receiveMessage(message)) {
        VEK_LOG_DEBUG("Unable to receive message from client");
        p_failed = 1;
        return nullptr;
    }
    // No message is complete yet. This is not a failure, and the caller may call again.
    if (message == nullptr) {
        return nullptr;
    }
    IObject* created = vek_createObjectFromName(String("VbfDeserializer"));
    IDeserializer* deserializer = dynamic_cast<IDeserializer*>(created);
    if (deserializer == nullptr) {
        VEK_LOG_WARN("Unable to find deserializer for binary message format");
        if (created != nullptr) {
            created->release();
        }
        message->release();
        p_failed = 1;
        return nullptr;
    }
    // The deserializer works on the message's own body, so the message is held until reading is
    // over, and an error path from here on releases both.
    if (!deserializer->begin(message->getBody(), message->getBodySize())) {
        VEK_LOG_WARN("The deserializer cannot be initialized from message: bad data content");
        message->release();
        deserializer->release();
        p_failed = 1;
        return nullptr;
    }
    bool_t exists = 0;
    IObject* rtnObject = nullptr;
    if (!deserializer->readSingleObject<IObject>(messageObjectFieldName(), exists, &rtnObject, String())) {
        VEK_LOG_WARN("The object cannot be deserialized from message: bad data format");
        message->release();
        deserializer->end();
        deserializer->release();
        // A failed read may still have produced an object, which would leak if it were not
        // released here.
        if (rtnObject != nullptr) {
            rtnObject->release();
        }
        p_failed = 1;
        return nullptr;
    }
    // A message without the object is only logged: p_failed stays 0 and the caller still gets the
    // message.
    if (exists) {
        VEK_ASSERT(rtnObject != NULL);
    } else if (rtnObject != nullptr) {
        VEK_LOG_WARN("The object has been deserialized with unexpected data: bad data format");
    } else {
        VEK_LOG_DEBUG("The object cannot be deserialized from message with NULL output: unknown data format");
    }
    deserializer->end();
    deserializer->release();
    // The message goes to the caller along with its reference, since the payload is reachable only
    // through it.
    p_message = message;
    return rtnObject;
}

}  // namespace vek
