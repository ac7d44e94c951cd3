// The server and client transports as framework objects: made by class name,
// they answer their class GUID and are transports for the is-a query; a
// clone of one with a socket and a queued message has neither; attachSocket
// attaches as initialize does. The certificates handler holds nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/transport/vek_i_certificates_handler.h"
#include "vek_common/transport/vek_i_client_transport.h"
#include "vek_common/transport/vek_i_server_transport.h"
#include "vek_common/transport/vek_i_transport.h"
#include "vek_core/transport/vek_transport.h"
#include "vek_core/transport/vek_udp_socket.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_owned.h"

namespace test_transport_classes {

using namespace vek;
using vek_test::Owned;

struct TransportClass {
    const char* m_name;
    const char* m_guid;
    // Attaches through the class's own operation.
    std::function<bool_t(IObject*, Socket*)> m_attach;
};

const std::vector<TransportClass>& transportClasses()
{
    static const std::vector<TransportClass> s_classes = {
        {"ServerTransport", "eea26fc3-6bd6-41da-a9c7-77d1025baafc",
         [](IObject* p_object, Socket* p_socket) {
             return dynamic_cast<IServerTransport*>(p_object)->attachSocket(p_socket, nullptr);
         }},
        {"ClientTransport", "74c53d3e-9726-4fdb-9c30-696ae904780f",
         [](IObject* p_object, Socket* p_socket) {
             return dynamic_cast<IClientTransport*>(p_object)->attachSocket(p_socket, nullptr, String("server"), 1);
         }},
    };
    return s_classes;
}

class TransportClassesTest : public testing::Test {
protected:
    TransportClassesTest() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

// The rest of their identity is the module's table.
TEST_F(TransportClassesTest, MadeByNameTheyAnswerTheirStoredGUID)
{
    for (const TransportClass& entry : transportClasses()) {
        SCOPED_TRACE(entry.m_name);
        Owned<IObject> object(vek_createObjectFromName(String(entry.m_name)));
        ASSERT_NE(object.get(), nullptr);
        EXPECT_EQ(vek_convertGUIDToString(object->getClassGUID()), entry.m_guid);
    }
}

// The socket's own datagram size (1460 here) goes with it: a clone has the
// default sizes, no socket and nothing queued, and takes a socket of its own.
TEST_F(TransportClassesTest, ACloneHasNoSocketNoQueuedMessageAndTheDefaultSizes)
{
    for (const TransportClass& entry : transportClasses()) {
        SCOPED_TRACE(entry.m_name);
        Owned<IObject> object(vek_createObjectFromName(String(entry.m_name)));
        ASSERT_NE(object.get(), nullptr);
        // Count 0: the test's own; each transport adds one.
        UdpSocket* socket = new UdpSocket(1);
        ASSERT_EQ(entry.m_attach(object.get(), socket), 1);
        EXPECT_EQ(socket->getReferenceCount(), 1u);
        // A second attach is refused and changes nothing.
        EXPECT_EQ(entry.m_attach(object.get(), socket), 0);
        ITransport* transport = dynamic_cast<ITransport*>(object.get());
        EXPECT_EQ(transport->getFeatures().m_sendDatagramSize, 1460u);
        EXPECT_EQ(transport->getFeatures().m_recvDatagramSize, 1460u);
        const char body[] = "queued";
        ASSERT_EQ(transport->sendMessage(3, sizeof(body), body, 0, nullptr, 0), 1);
        EXPECT_EQ(dynamic_cast<Transport*>(object.get())->hasQueuedMessages(), 1);

        Owned<IObject> clone(object->clone());
        ASSERT_NE(clone.get(), nullptr);
        EXPECT_EQ(clone->getClassName(), entry.m_name);
        ITransport* cloned = dynamic_cast<ITransport*>(clone.get());
        ASSERT_NE(cloned, nullptr);
        EXPECT_EQ(cloned->getFeatures().m_sendDatagramSize, 2920u);
        EXPECT_EQ(cloned->getFeatures().m_recvDatagramSize, 2920u);
        EXPECT_EQ(cloned->passToSocket(), 0);
        EXPECT_EQ(dynamic_cast<Transport*>(clone.get())->hasQueuedMessages(), 0);
        EXPECT_EQ(socket->getReferenceCount(), 1u);
        EXPECT_EQ(entry.m_attach(clone.get(), socket), 1);
        EXPECT_EQ(socket->getReferenceCount(), 2u);

        // Clearing gives the socket back and allows another attach.
        object->clear();
        EXPECT_EQ(socket->getReferenceCount(), 1u);
        EXPECT_EQ(entry.m_attach(object.get(), socket), 1);
        object.reset(nullptr);
        clone.reset(nullptr);
        EXPECT_EQ(socket->getReferenceCount(), 0u);
        socket->release();
    }
}

TEST_F(TransportClassesTest, TheCertificatesHandlerHoldsNothing)
{
    Owned<IObject> object(vek_createObjectFromName(String("CertificatesHandler")));
    ASSERT_NE(object.get(), nullptr);
    EXPECT_EQ(vek_convertGUIDToString(object->getClassGUID()), "5206e2a3-a3fe-4d65-a945-74b7e4d89749");
    ICertificatesHandler* handler = dynamic_cast<ICertificatesHandler*>(object.get());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getCertificates(), nullptr);
    Owned<IObject> clone(object->clone());
    ASSERT_NE(clone.get(), nullptr);
    EXPECT_EQ(clone->getClassName(), "CertificatesHandler");
}

}  // namespace test_transport_classes
