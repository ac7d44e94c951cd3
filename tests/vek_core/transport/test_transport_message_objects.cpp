#include <gtest/gtest.h>

#include <string>

#include "vek_common/editor/vek_i_editor.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_core/transport/vek_test_transport.h"

namespace test_transport_message_objects {

using namespace vek;
using namespace vek_test;

namespace {

IEditor* newEditor(const char* p_name)
{
    IEditor* editor = dynamic_cast<IEditor*>(vek_createObjectFromName(String("Editor")));
    EXPECT_NE(editor, nullptr);
    editor->setName(String(p_name));
    return editor;
}

// A vbf document holding p_object under p_field.
Packet vbfDocument(const char* p_field, IObject* p_object)
{
    ISerializer* serializer = dynamic_cast<ISerializer*>(vek_createObjectFromName(String("VbfSerializer")));
    EXPECT_NE(serializer, nullptr);
    EXPECT_EQ(serializer->begin(), 1);
    bool_t hasObjectMembers = 1;
    EXPECT_EQ(serializer->beginWriteHeader(), 1);
    EXPECT_EQ(serializer->writeHeaderSingleObject<IObject>(String(p_field), p_object, hasObjectMembers), 1);
    serializer->endWriteHeader();
    EXPECT_EQ(serializer->writeSingleObject<IObject>(String(p_field), p_object), 1);
    Packet bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
    serializer->end();
    serializer->release();
    return bytes;
}

}  // namespace

TEST(TransportMessageObjectsTest, AnObjectTravelsAsAMessageBodyWithItsPayload)
{
    TransportPair ends;
    IEditor* editor = newEditor("travelling editor");
    const Packet payload = patternBytes(5000, 9);
    ASSERT_EQ(ends.m_sender->sendMessageObject(12, editor, payload.size(), payload.data(), 1), 1);
    editor->release();

    DataMessage* message = nullptr;
    bool_t failed = 1;
    IObject* object = nullptr;
    for (int call = 0; call < 10 && object == nullptr; ++call) {
        object = ends.m_receiver->receiveMessageObject(message, failed);
        EXPECT_EQ(failed, 0);
    }
    ASSERT_NE(object, nullptr);
    ASSERT_NE(message, nullptr);
    IEditor* received = dynamic_cast<IEditor*>(object);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(std::string(received->getName().getData()), "travelling editor");
    EXPECT_EQ(message->getMessageStreamID(), 12u);
    EXPECT_EQ(copyMessage(message).m_payload, payload);
    object->release();
    message->release();
}

// What receiveMessageObject hands out for each kind of body, and after a
// failing socket.
TEST(TransportMessageObjectsTest, EachOutcomeOfReceivingAnObject)
{
    const struct {
        const char* m_name;
        int m_body;  // 0 nothing sent, 1 not vbf, 2 vbf without "message", 3 receive fails
        bool m_object;
        bool m_message;
        bool_t m_failed;
        const char* m_line;
    } rows[] = {
        {"no bytes", 0, false, false, 0, nullptr},
        {"not vbf", 1, false, false, 1, "The deserializer cannot be initialized from message: bad data content"},
        {"no message entry", 2, false, true, 0,
         "The object cannot be deserialized from message with NULL output: unknown data format"},
        {"socket failure", 3, false, false, 1, "Unable to receive message from client"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_name);
        TransportPair ends;
        if (row.m_body == 1) {
            const std::string text = "plain words, no document";
            ASSERT_EQ(ends.m_sender->sendMessage(1, static_cast<uint32_t>(text.size()), text.data(), 0, nullptr, 1), 1);
        } else if (row.m_body == 2) {
            IEditor* editor = newEditor("elsewhere");
            const Packet body = vbfDocument("other", editor);
            editor->release();
            ASSERT_EQ(ends.m_sender->sendMessage(1, static_cast<uint32_t>(body.size()), body.data(), 0, nullptr, 1), 1);
        } else if (row.m_body == 3) {
            ASSERT_EQ(ends.send(1, 10, 0, 1), 1);
            ends.m_sockets.m_b->m_failReceives = {0};
        }
        DataMessage* message = nullptr;
        bool_t failed = 0;
        IObject* object = ends.m_receiver->receiveMessageObject(message, failed);
        EXPECT_EQ(object != nullptr, row.m_object);
        EXPECT_EQ(message != nullptr, row.m_message);
        EXPECT_EQ(failed, row.m_failed);
        if (row.m_line != nullptr) {
            EXPECT_NE(loggedLine(ends.m_setup, row.m_line), "") << row.m_line;
        }
        if (message != nullptr) {
            message->release();
        }
        if (object != nullptr) {
            object->release();
        }
    }
}

}  // namespace test_transport_message_objects
