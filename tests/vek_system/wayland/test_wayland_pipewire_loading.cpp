// PipeWire opened at run time: a missing library, a library without one of
// the functions, a complete one (every pointer its own symbol, pw_init and
// pw_deinit once each) and the support probe.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "vek_system/wayland/vek_test_pipewire_seams.h"
#include "vek_system/wayland/vek_test_pipewire_stub.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"

namespace test_wayland_pipewire_loading {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kMissingLibrary = "/nonexistent/libpipewire-0.3.so.0";

bool isEmpty(const WaylandPipeWireFunctions& p_functions)
{
    WaylandPipeWireFunctions empty;
    std::memset(&empty, 0, sizeof(empty));
    return std::memcmp(&empty, &p_functions, sizeof(empty)) == 0;
}

bool isLoaded(const char* p_fileName)
{
    void* handle = dlopen(p_fileName, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

TEST(WaylandPipeWireLoading, ProbeAndLoadOfEachLibrary)
{
    struct Case {
        const char* m_library;
        bool_t m_opens;
        bool_t m_supported;
        const char* m_calls;    // of the probe, then of the load
        const char* m_warning;  // logged once by the probe and once by the load; none when empty
    };
    const Case cases[] = {
        {kMissingLibrary, 0, 0, "", ""},
        {VEK_TEST_PIPEWIRE_STUB_PARTIAL, 1, 0, "", "Unable to load PipeWire function:pw_stream_connect"},
        {VEK_TEST_PIPEWIRE_STUB, 1, 1, "pw_init pw_deinit pw_init ", ""},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_library);
        WaylandSetup setup;
        LogCapture log;
        resetPipeWireStubRecord();
        ScopedPipeWireLibrary library(item.m_library);
        EXPECT_EQ(item.m_supported, isPipeWireSupported());
        EXPECT_FALSE(isLoaded(item.m_library));

        WaylandPipeWireFunctions functions;
        EXPECT_EQ(item.m_opens, openPipeWireLibrary(functions));
        if (item.m_opens) {
            EXPECT_EQ(item.m_supported, loadPipeWireFunctions(functions));
        }
        EXPECT_EQ(item.m_supported, functions.m_initialised);
        EXPECT_EQ(!item.m_supported, isEmpty(functions));
        EXPECT_EQ(item.m_supported, isLoaded(item.m_library));
        EXPECT_STREQ(item.m_calls, pipeWireStubRecord().m_calls);
        if (item.m_supported) {
            // Each field holds its own symbol.
            void* handle = dlopen(item.m_library, RTLD_LAZY | RTLD_NOLOAD);
            ASSERT_NE(nullptr, handle);
#define VEK_TEST_CHECK_FUNCTION(p_name) \
    EXPECT_EQ(dlsym(handle, #p_name), reinterpret_cast<void*>(functions.p_name)) << #p_name;
            VEK_PIPEWIRE_SYMBOLS(VEK_TEST_CHECK_FUNCTION)
#undef VEK_TEST_CHECK_FUNCTION
            dlclose(handle);
        }
        unloadPipeWireFunctions(functions);
        EXPECT_TRUE(isEmpty(functions));
        EXPECT_FALSE(isLoaded(item.m_library));
        EXPECT_EQ(item.m_supported ? std::string(item.m_calls) + "pw_deinit " : std::string(item.m_calls),
                  pipeWireStubRecord().m_calls);
        EXPECT_EQ(item.m_warning[0] != 0 ? 2u : 0u, loggedLines().size());
        EXPECT_EQ(item.m_warning[0] != 0 ? 2u : 0u, countCapturedWarnings(item.m_warning));
    }
}

}  // namespace

}  // namespace test_wayland_pipewire_loading
