#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/transport/vek_w_agent_description.h"
#include "vek_common/transport/vek_w_certificates_handler.h"
#include "vek_common/transport/vek_w_client_transport.h"
#include "vek_common/transport/vek_w_server_transport.h"
#include "vek_common/transport/vek_w_transport.h"
#include "vek_core/vek_test_core_setup.h"

// The transport interfaces' GUIDs and the wrappers over the core classes.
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

// Each wrapper attaches to the core class of its slot and forwards to it.
TEST(TransportWrappersTest, AttachToTheCoreClasses)
{
    CoreSetup setup(true);
    WTransport transport;
    WServerTransport server;
    WClientTransport client;
    WCertificatesHandler handler;
    WAgentDescription agent;
    const std::vector<std::pair<WObject*, std::string>> wrappers = {
        {&transport, "Transport"}, {&server, "ServerTransport"}, {&client, "ClientTransport"},
        {&handler, "CertificatesHandler"}, {&agent, "AgentDescription"}};
    transport.initObjectInterface();
    server.initObjectInterface();
    client.initObjectInterface();
    handler.initObjectInterface();
    agent.initObjectInterface();
    for (const auto& entry : wrappers) {
        SCOPED_TRACE(entry.second);
        EXPECT_EQ(entry.first->getClassName(), entry.second.c_str());
    }
    EXPECT_EQ(server.findClassGUID(ITransport::getClassGUIDStatic()), 1);
    EXPECT_EQ(client.getFeatures().m_sendDatagramSize, 2920u);
    EXPECT_EQ(handler.getCertificates(), nullptr);

    agent.setPid(41);
    agent.setSid(3);
    agent.setSystem(1);
    WAgentDescription copy;
    copy.initObjectInterface();
    copy.copyFromSameClass(&agent);
    EXPECT_EQ(copy.getPid(), 41u);
    EXPECT_EQ(copy.getSid(), 3u);
    EXPECT_EQ(copy.isSystem(), 1);
}

namespace {

template <typename W>
void copyWrapperFromNull()
{
    CoreSetup setup(false, false);
    W wrapper;
    wrapper.copy_Backwards(nullptr);
}

}  // namespace

TEST(TransportWrappersDeathTest, RefuseANullSource)
{
    const std::vector<std::pair<std::string, void (*)()>> wrappers = {
        {"WTransport", &copyWrapperFromNull<WTransport>},
        {"WServerTransport", &copyWrapperFromNull<WServerTransport>},
        {"WClientTransport", &copyWrapperFromNull<WClientTransport>},
        {"WCertificatesHandler", &copyWrapperFromNull<WCertificatesHandler>},
        {"WAgentDescription", &copyWrapperFromNull<WAgentDescription>},
    };
    for (const auto& wrapper : wrappers) {
        SCOPED_TRACE(wrapper.first);
        const std::string name = "vek::" + wrapper.first;
        EXPECT_EXIT(
            {
                dup2(2, 1);
                wrapper.second();
            },
            testing::ExitedWithCode(1),
            "ERROR common void " + name + "::copy_Backwards\\(const " + name + " ?\\*\\) - assert\\(p_src != NULL\\)");
    }
}

}  // namespace test_w_transport
