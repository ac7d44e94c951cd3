#include <gtest/gtest.h>

#include <string>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/transport/vek_w_agent_description.h"
#include "vek_common/transport/vek_w_certificates_handler.h"
#include "vek_common/transport/vek_w_client_transport.h"
#include "vek_common/transport/vek_w_server_transport.h"
#include "vek_common/transport/vek_w_transport.h"
#include "vek_core/object/vek_test_unfilled_slots.h"

// The core module has no transport classes yet: what holds without them.
namespace test_w_transport {

using namespace vek;
using namespace vek_test;

TEST(TransportInterfacesTest, ClassGUIDs)
{
    EXPECT_EQ(vek_convertGUIDToString(ITransport::getClassGUIDStatic()), "7e589c0c-39de-411b-844d-736bad9cd0fa");
    EXPECT_EQ(vek_convertGUIDToString(IServerTransport::getClassGUIDStatic()), "eea26fc3-6bd6-41da-a9c7-77d1025baafc");
    EXPECT_EQ(vek_convertGUIDToString(IClientTransport::getClassGUIDStatic()), "74c53d3e-9726-4fdb-9c30-696ae904780f");
    EXPECT_EQ(vek_convertGUIDToString(ICertificatesHandler::getClassGUIDStatic()),
              "5206e2a3-a3fe-4d65-a945-74b7e4d89749");
    EXPECT_EQ(vek_convertGUIDToString(IAgentDescription::getClassGUIDStatic()),
              "f5c50bd1-07da-49c9-9e28-c2fd2ca38f39");
}

TEST(TransportFactoriesTest, GiveNullAndNameWhatTheyWereAskedFor)
{
    expectUnfilledFactories({
        {"ITransport", 81, "Transport", &createThroughFactory<ITransport>},
        {"IServerTransport", 82, "ServerTransport", &createThroughFactory<IServerTransport>},
        {"IClientTransport", 83, "ClientTransport", &createThroughFactory<IClientTransport>},
        {"ICertificatesHandler", 84, "CertificatesHandler", &createThroughFactory<ICertificatesHandler>},
        {"IAgentDescription", 85, "AgentDescription", &createThroughFactory<IAgentDescription>},
    });
}

TEST(TransportWrappersDeathTest, CannotAttachAndRefuseANullSource)
{
    expectUnattachableWrappers({
        {"WTransport", "interfaceTransport", 81, "Transport", &attachWrapper<WTransport>,
         &copyWrapperFromNull<WTransport>},
        {"WServerTransport", "interfaceServerTransport", 82, "ServerTransport", &attachWrapper<WServerTransport>,
         &copyWrapperFromNull<WServerTransport>},
        {"WClientTransport", "interfaceClientTransport", 83, "ClientTransport", &attachWrapper<WClientTransport>,
         &copyWrapperFromNull<WClientTransport>},
        {"WCertificatesHandler", "interfaceCertificatesHandler", 84, "CertificatesHandler",
         &attachWrapper<WCertificatesHandler>, &copyWrapperFromNull<WCertificatesHandler>},
        {"WAgentDescription", "interfaceAgentDescription", 85, "AgentDescription", &attachWrapper<WAgentDescription>,
         &copyWrapperFromNull<WAgentDescription>},
    });
}

}  // namespace test_w_transport
