// The record of the PipeWire stand-ins (vek_test_pipewire_stub.h), in a
// shared object of its own that the test program and both stubs link.
#include "vek_test_pipewire_stub.h"

#include <cstring>

namespace vek_test {

namespace {

PipeWireStubRecord g_record;
int g_linkProxy;

}  // namespace

PipeWireStubRecord& pipeWireStubRecord()
{
    return g_record;
}

void resetPipeWireStubRecord()
{
    std::memset(&g_record, 0, sizeof(g_record));
    g_record.m_connectFdDescriptor = -1;
}

void* pipeWireStubLinkProxy()
{
    return &g_linkProxy;
}

void notePipeWireStubCall(const char* p_name)
{
    std::strncat(g_record.m_calls, p_name, sizeof(g_record.m_calls) - std::strlen(g_record.m_calls) - 2);
    std::strncat(g_record.m_calls, " ", sizeof(g_record.m_calls) - std::strlen(g_record.m_calls) - 1);
}

}  // namespace vek_test
