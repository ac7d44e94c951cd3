// A stand-in for libpipewire-0.3, built as small shared objects of the test
// build: the full one with the 24 functions the capture stream binds, a
// partial one without pw_stream_connect. Their calls are written into one
// record of a third shared object that the test program links too, so it
// outlives the stubs being opened and closed. Nothing runs a loop or a
// thread: the test delivers the stream's events itself through the events
// table the stream registered.
//
//     vek_test::resetPipeWireStubRecord();
//     vek_test::PipeWireStubRecord& record = vek_test::pipeWireStubRecord();
//     record.m_connectResult = -22;
#ifndef VEK_TEST_PIPEWIRE_STUB_H
#define VEK_TEST_PIPEWIRE_STUB_H

#include <pipewire/pipewire.h>

#include <cstdint>

namespace vek_test {

struct PipeWireStubRecord {
    // Answers: a failure switch per creating call, the start and connect
    // results, the stream's node id, the errno of a refused link.
    bool m_failThreadLoopNew;
    bool m_failContextNew;
    bool m_failConnectFd;
    bool m_failPropertiesNew;
    bool m_failStreamNew;
    bool m_failCreateObject;
    int m_createObjectErrno;
    int m_threadLoopStartResult;
    int m_connectResult;
    uint32_t m_streamNodeId;
    // Called by pw_thread_loop_stop, when set, before it returns.
    void (*m_onThreadLoopStop)(void* p_data);
    void* m_onThreadLoopStopData;

    // Every call by name, space-separated, in order ("pw_init pw_thread_loop_new ...").
    char m_calls[4096];
    char m_threadLoopName[64];
    int m_connectFdDescriptor;
    // pw_properties_new's pairs, "key=value;" each, in order.
    char m_properties[512];
    char m_streamName[64];
    const pw_stream_events* m_events;
    void* m_eventsData;
    spa_hook* m_listenerHook;
    // pw_stream_connect's arguments; the first parameter copied.
    int m_connectDirection;
    uint32_t m_connectTarget;
    uint32_t m_connectFlags;
    uint32_t m_connectParameterCount;
    uint8_t m_connectParameter[1024];
    // pw_core_create_object's arguments, the last call's.
    int m_createObjectCalls;
    char m_createFactory[64];
    char m_createType[64];
    uint32_t m_createVersion;
    char m_createProperties[512];  // "key=value;" each, in order
    // What pw_proxy_destroy was given, the last call's.
    void* m_destroyedProxy;
};

PipeWireStubRecord& pipeWireStubRecord();

// Empties the record: every switch off, results 0, node id 0, no calls.
void resetPipeWireStubRecord();

// The proxy that pw_core_create_object answers when it does not fail.
void* pipeWireStubLinkProxy();

// Adds p_name and a space to the record's calls.
void notePipeWireStubCall(const char* p_name);

}  // namespace vek_test

#endif
