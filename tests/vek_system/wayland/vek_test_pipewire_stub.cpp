// The PipeWire stand-ins (vek_test_pipewire_stub.h): the 24 functions of
// libpipewire-0.3 that the capture stream binds, recording into the shared
// record; VEK_TEST_PIPEWIRE_STUB_PARTIAL leaves out pw_stream_connect.
#include "vek_test_pipewire_stub.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

using vek_test::notePipeWireStubCall;
using vek_test::pipeWireStubRecord;

struct StubObject {
    int m_unused;
};

StubObject g_threadLoop;
StubObject g_loop;
StubObject g_context;
StubObject g_stream;
pw_properties g_properties;

void* createObject(void*, const char* p_factory, const char* p_type, uint32_t p_version, const spa_dict* p_properties,
                   size_t)
{
    vek_test::PipeWireStubRecord& record = pipeWireStubRecord();
    notePipeWireStubCall("pw_core_create_object");
    ++record.m_createObjectCalls;
    std::snprintf(record.m_createFactory, sizeof(record.m_createFactory), "%s", p_factory);
    std::snprintf(record.m_createType, sizeof(record.m_createType), "%s", p_type);
    record.m_createVersion = p_version;
    record.m_createProperties[0] = 0;
    for (uint32_t index = 0; p_properties != nullptr && index < p_properties->n_items; ++index) {
        const size_t used = std::strlen(record.m_createProperties);
        std::snprintf(record.m_createProperties + used, sizeof(record.m_createProperties) - used, "%s=%s;",
                      p_properties->items[index].key, p_properties->items[index].value);
    }
    if (record.m_failCreateObject) {
        errno = record.m_createObjectErrno;
        return nullptr;
    }
    return vek_test::pipeWireStubLinkProxy();
}

// The core as pw_core_create_object sees it: an interface whose methods
// hold create_object.
struct StubCore {
    spa_interface m_interface;
};

pw_core_methods makeCoreMethods()
{
    pw_core_methods methods;
    std::memset(&methods, 0, sizeof(methods));
    methods.version = PW_VERSION_CORE_METHODS;
    methods.create_object = &createObject;
    return methods;
}

const pw_core_methods g_coreMethods = makeCoreMethods();
StubCore g_core = {{PW_TYPE_INTERFACE_Core, PW_VERSION_CORE, {&g_coreMethods, nullptr}}};

}  // namespace

#define VEK_TEST_PIPEWIRE_STUB_EXPORT extern "C" __attribute__((visibility("default")))

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_init(int*, char***)
{
    notePipeWireStubCall("pw_init");
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_deinit()
{
    notePipeWireStubCall("pw_deinit");
}

VEK_TEST_PIPEWIRE_STUB_EXPORT pw_thread_loop* pw_thread_loop_new(const char* p_name, const spa_dict*)
{
    notePipeWireStubCall("pw_thread_loop_new");
    std::snprintf(pipeWireStubRecord().m_threadLoopName, sizeof(pipeWireStubRecord().m_threadLoopName), "%s",
                  p_name);
    return pipeWireStubRecord().m_failThreadLoopNew ? nullptr : reinterpret_cast<pw_thread_loop*>(&g_threadLoop);
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_thread_loop_destroy(pw_thread_loop*)
{
    notePipeWireStubCall("pw_thread_loop_destroy");
}

VEK_TEST_PIPEWIRE_STUB_EXPORT pw_loop* pw_thread_loop_get_loop(pw_thread_loop*)
{
    notePipeWireStubCall("pw_thread_loop_get_loop");
    return reinterpret_cast<pw_loop*>(&g_loop);
}

VEK_TEST_PIPEWIRE_STUB_EXPORT int pw_thread_loop_start(pw_thread_loop*)
{
    notePipeWireStubCall("pw_thread_loop_start");
    return pipeWireStubRecord().m_threadLoopStartResult;
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_thread_loop_stop(pw_thread_loop*)
{
    notePipeWireStubCall("pw_thread_loop_stop");
    if (pipeWireStubRecord().m_onThreadLoopStop != nullptr) {
        pipeWireStubRecord().m_onThreadLoopStop(pipeWireStubRecord().m_onThreadLoopStopData);
    }
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_thread_loop_lock(pw_thread_loop*)
{
    notePipeWireStubCall("pw_thread_loop_lock");
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_thread_loop_unlock(pw_thread_loop*)
{
    notePipeWireStubCall("pw_thread_loop_unlock");
}

VEK_TEST_PIPEWIRE_STUB_EXPORT pw_context* pw_context_new(pw_loop* p_loop, pw_properties* p_properties, size_t p_size)
{
    notePipeWireStubCall("pw_context_new");
    if (p_loop != reinterpret_cast<pw_loop*>(&g_loop) || p_properties != nullptr || p_size != 0) {
        notePipeWireStubCall("(unexpected-context-arguments)");
    }
    return pipeWireStubRecord().m_failContextNew ? nullptr : reinterpret_cast<pw_context*>(&g_context);
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_context_destroy(pw_context*)
{
    notePipeWireStubCall("pw_context_destroy");
}

VEK_TEST_PIPEWIRE_STUB_EXPORT pw_core* pw_context_connect_fd(pw_context*, int p_descriptor, pw_properties*, size_t)
{
    notePipeWireStubCall("pw_context_connect_fd");
    pipeWireStubRecord().m_connectFdDescriptor = p_descriptor;
    return pipeWireStubRecord().m_failConnectFd ? nullptr : reinterpret_cast<pw_core*>(&g_core);
}

VEK_TEST_PIPEWIRE_STUB_EXPORT int pw_core_disconnect(pw_core*)
{
    notePipeWireStubCall("pw_core_disconnect");
    return 0;
}

VEK_TEST_PIPEWIRE_STUB_EXPORT pw_properties* pw_properties_new(const char* p_key, ...)
{
    notePipeWireStubCall("pw_properties_new");
    vek_test::PipeWireStubRecord& record = pipeWireStubRecord();
    record.m_properties[0] = 0;
    va_list arguments;
    va_start(arguments, p_key);
    for (const char* key = p_key; key != nullptr; key = va_arg(arguments, const char*)) {
        const char* value = va_arg(arguments, const char*);
        const size_t used = std::strlen(record.m_properties);
        std::snprintf(record.m_properties + used, sizeof(record.m_properties) - used, "%s=%s;", key, value);
    }
    va_end(arguments);
    return record.m_failPropertiesNew ? nullptr : &g_properties;
}

VEK_TEST_PIPEWIRE_STUB_EXPORT pw_stream* pw_stream_new(pw_core* p_core, const char* p_name, pw_properties* p_properties)
{
    notePipeWireStubCall("pw_stream_new");
    if (p_core != reinterpret_cast<pw_core*>(&g_core) || p_properties != &g_properties) {
        notePipeWireStubCall("(unexpected-stream-arguments)");
    }
    std::snprintf(pipeWireStubRecord().m_streamName, sizeof(pipeWireStubRecord().m_streamName), "%s", p_name);
    return pipeWireStubRecord().m_failStreamNew ? nullptr : reinterpret_cast<pw_stream*>(&g_stream);
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_stream_destroy(pw_stream*)
{
    notePipeWireStubCall("pw_stream_destroy");
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_stream_add_listener(pw_stream*, spa_hook* p_hook, const pw_stream_events* p_events,
                                                          void* p_data)
{
    notePipeWireStubCall("pw_stream_add_listener");
    pipeWireStubRecord().m_listenerHook = p_hook;
    pipeWireStubRecord().m_events = p_events;
    pipeWireStubRecord().m_eventsData = p_data;
}

VEK_TEST_PIPEWIRE_STUB_EXPORT uint32_t pw_stream_get_node_id(pw_stream*)
{
    notePipeWireStubCall("pw_stream_get_node_id");
    return pipeWireStubRecord().m_streamNodeId;
}

VEK_TEST_PIPEWIRE_STUB_EXPORT void pw_proxy_destroy(pw_proxy* p_proxy)
{
    notePipeWireStubCall("pw_proxy_destroy");
    pipeWireStubRecord().m_destroyedProxy = p_proxy;
}

#ifndef VEK_TEST_PIPEWIRE_STUB_PARTIAL
VEK_TEST_PIPEWIRE_STUB_EXPORT int pw_stream_connect(pw_stream*, spa_direction p_direction, uint32_t p_target,
                                                    pw_stream_flags p_flags, const spa_pod** p_parameters,
                                                    uint32_t p_count)
{
    notePipeWireStubCall("pw_stream_connect");
    vek_test::PipeWireStubRecord& record = pipeWireStubRecord();
    record.m_connectDirection = p_direction;
    record.m_connectTarget = p_target;
    record.m_connectFlags = p_flags;
    record.m_connectParameterCount = p_count;
    if (p_count > 0 && SPA_POD_SIZE(p_parameters[0]) <= sizeof(record.m_connectParameter)) {
        std::memcpy(record.m_connectParameter, p_parameters[0], SPA_POD_SIZE(p_parameters[0]));
    }
    return record.m_connectResult;
}
#endif

VEK_TEST_PIPEWIRE_STUB_EXPORT int pw_stream_disconnect(pw_stream*)
{
    notePipeWireStubCall("pw_stream_disconnect");
    return 0;
}

VEK_TEST_PIPEWIRE_STUB_EXPORT int pw_stream_update_params(pw_stream*, const spa_pod**, uint32_t)
{
    notePipeWireStubCall("pw_stream_update_params");
    return 0;
}

VEK_TEST_PIPEWIRE_STUB_EXPORT pw_buffer* pw_stream_dequeue_buffer(pw_stream*)
{
    notePipeWireStubCall("pw_stream_dequeue_buffer");
    return nullptr;
}

VEK_TEST_PIPEWIRE_STUB_EXPORT int pw_stream_queue_buffer(pw_stream*, pw_buffer*)
{
    notePipeWireStubCall("pw_stream_queue_buffer");
    return 0;
}
