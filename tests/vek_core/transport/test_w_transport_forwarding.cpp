#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/transport/vek_w_agent_description.h"
#include "vek_common/transport/vek_w_certificates_handler.h"
#include "vek_common/transport/vek_w_client_transport.h"
#include "vek_common/transport/vek_w_server_transport.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"

namespace test_w_transport_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingTransport, RecordingObject, ITransport, VEK_I_TRANSPORT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingServerTransport, RecordingTransport, IServerTransport, VEK_I_SERVER_TRANSPORT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingClientTransport, RecordingTransport, IClientTransport, VEK_I_CLIENT_TRANSPORT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingCertificatesHandler, RecordingObject, ICertificatesHandler, VEK_I_CERTIFICATES_HANDLER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAgentDescription, RecordingObject, IAgentDescription, VEK_I_AGENT_DESCRIPTION_OPERATIONS)

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(TransportWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    checkFamilies({
        family<WTransport, ITransport, RecordingTransport>("WTransport", VEK_CORE_SLOT_TRANSPORT,
                                                           "getTransportReserved"),
        family<WServerTransport, IServerTransport, RecordingServerTransport>(
            "WServerTransport", VEK_CORE_SLOT_SERVER_TRANSPORT, "getServerTransportReserved"),
        family<WClientTransport, IClientTransport, RecordingClientTransport>(
            "WClientTransport", VEK_CORE_SLOT_CLIENT_TRANSPORT, "getClientTransportReserved"),
        family<WCertificatesHandler, ICertificatesHandler, RecordingCertificatesHandler>(
            "WCertificatesHandler", VEK_CORE_SLOT_CERTIFICATES_HANDLER, "getCertificatesHandlerReserved"),
        family<WAgentDescription, IAgentDescription, RecordingAgentDescription>(
            "WAgentDescription", VEK_CORE_SLOT_AGENT_DESCRIPTION, "getAgentDescriptionReserved"),
    });
}

}  // namespace test_w_transport_forwarding
