// The capture stream on the PipeWire stand-in: its identity, the one format
// parameter and the connect flags (5, or 4 for a private node), the link made
// by hand at the first paused state, the loss reported once, state events
// during the stop ignored, every failure releasing in reverse order, the
// descriptor handed over or closed; and the display's portal stubs.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <spa/param/format.h>
#include <spa/param/param.h>
#include <spa/param/video/raw.h>
#include <spa/pod/iter.h>

#include <string>
#include <vector>

#include "vek_system/wayland/vek_test_pipewire_seams.h"
#include "vek_system/wayland/vek_test_pipewire_stub.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"

namespace test_wayland_pipewire_stream {

using namespace vek;
using namespace vek_test;

namespace {

// The three ids are non-zero and differ from each other, so a mix-up shows. 42 goes in as the
// capture's node id and must come out as the connect target and the link's output node, 77 is the
// stream's own node and must be the link's input, and 5 must turn up as the lost generation, where
// 0 stands for no loss.
const uint32_t kNodeId = 42;
const uint32_t kStreamNodeId = 77;
const uint32_t kGeneration = 5;

// The calls of a start that gets as far as the connection, in order.
const char* const kStartCalls =
    "pw_init pw_thread_loop_new pw_thread_loop_get_loop pw_context_new pw_context_connect_fd pw_properties_new "
    "pw_stream_new pw_stream_add_listener pw_thread_loop_start pw_thread_loop_lock pw_stream_connect "
    "pw_thread_loop_unlock ";

// A capture made by class name on an unstarted Wayland display, with a
// portal descriptor (one end of a pipe) and node id, on the full stand-in.
class PipeWireStreamTest : public testing::Test {
protected:
    PipeWireStreamTest() : m_library(VEK_TEST_PIPEWIRE_STUB)
    {
        // The record is shared between tests, so it is cleared first. The stream's node id has to
        // be set after that, or the reset would wipe it.
        resetPipeWireStubRecord();
        pipeWireStubRecord().m_streamNodeId = kStreamNodeId;
        m_capture = dynamic_cast<WaylandScreenCapture*>(vek_createObjectFromName(String("WaylandScreenCapture")));
        EXPECT_NE(nullptr, m_capture);
        m_capture->setSystemDisplay(m_setup.m_display);
        // The read end plays the portal descriptor. The other end stays with the fixture, so tests
        // that use up a descriptor can make a new one with dup().
        int fds[2];
        EXPECT_EQ(0, pipe(fds));
        m_descriptor = fds[0];
        m_otherEnd = fds[1];
        m_capture->m_descriptor = m_descriptor;
        m_capture->m_nodeId = kNodeId;
        m_capture->m_generation = kGeneration;
    }
    ~PipeWireStreamTest() override
    {
        // A test may have stopped the stream already, since a second stop does nothing. The stop
        // runs in the destructor's body, while m_library still exists, because members are
        // destroyed only afterwards.
        stopPipeWireStream(*m_capture);
        // The fixture closes the pipe itself, so the capture must not go into its release still
        // holding a descriptor number.
        m_capture->m_descriptor = -1;
        m_capture->release();
        // The stand-in never closes the descriptor it was given.
        if (isDescriptorOpen(m_descriptor)) {
            close(m_descriptor);
        }
        close(m_otherEnd);
    }

    bool_t start(bool_t p_privateDisplay)
    {
        // The flag has to be set before the start, which picks the connect flags from it and
        // decides whether the record keeps a private node id.
        m_setup.m_display->m_privateDisplay = p_privateDisplay;
        return startPipeWireStream(*m_capture);
    }

    // Delivers a state event as the PipeWire thread would.
    void deliver(pw_stream_state p_old, pw_stream_state p_state, const char* p_error = nullptr)
    {
        const PipeWireStubRecord& record = pipeWireStubRecord();
        ASSERT_NE(nullptr, record.m_events);
        record.m_events->state_changed(record.m_eventsData, p_old, p_state, p_error);
    }

    // The calls after p_prefix; the whole list when it does not start so.
    static std::string callsAfter(const std::string& p_prefix)
    {
        // Each call name ends with a space, so prefixes match on whole names. On a mismatch the
        // full list comes back, which makes the failed comparison print everything that was
        // called.
        const std::string calls = pipeWireStubRecord().m_calls;
        return calls.compare(0, p_prefix.size(), p_prefix) == 0 ? calls.substr(p_prefix.size()) : calls;
    }

    uint32_t lostGeneration() const { return m_setup.m_display->m_lostScreenCastGeneration.load(); }
    static size_t count(const std::string& p_text) { return countCapturedWarnings(p_text); }

    // Members are built in this order and destroyed in reverse, so the library override ends
    // before the log capture and the display go.
    WaylandSetup m_setup;
    LogCapture m_log;
    ScopedPipeWireLibrary m_library;
    WaylandScreenCapture* m_capture = nullptr;
    int m_descriptor = -1;
    int m_otherEnd = -1;
};

// The Id values of property p_key of an object pod, with their choice type.
std::vector<uint32_t> podIds(const spa_pod* p_object, uint32_t p_key, uint32_t& p_choice)
{
    // The result is empty when the key is missing or its values are not Ids. With a missing key
    // p_choice keeps its former value, so it means something only beside a non-empty result.
    std::vector<uint32_t> ids;
    const spa_pod_prop* prop = spa_pod_find_prop(p_object, nullptr, p_key);
    if (prop == nullptr) {
        return ids;
    }
    uint32_t count = 0;
    // A plain value comes back as one value with SPA_CHOICE_None, while a choice gives its child
    // values and its own type. Callers can therefore read both kinds the same way.
    const spa_pod* values = spa_pod_get_values(&prop->value, &count, &p_choice);
    if (values->type == SPA_TYPE_Id) {
        const uint32_t* body = static_cast<const uint32_t*>(SPA_POD_BODY_CONST(values));
        ids.assign(body, body + count);
    }
    return ids;
}

TEST_F(PipeWireStreamTest, ConnectsWithItsIdentityAndOneFormat)
{
    ASSERT_EQ(1, start(0));
    const PipeWireStubRecord& stub = pipeWireStubRecord();
    EXPECT_STREQ(kStartCalls, stub.m_calls);
    EXPECT_STREQ("vek-wayland-screen-capture", stub.m_threadLoopName);
    EXPECT_STREQ("VEK Wayland Screen Capture", stub.m_streamName);
    EXPECT_STREQ("media.type=Video;media.category=Capture;media.role=Screen;node.name=vek-wayland-screen-capture;",
                 stub.m_properties);
    // The descriptor belongs to PipeWire now.
    EXPECT_EQ(m_descriptor, stub.m_connectFdDescriptor);
    EXPECT_EQ(-1, m_capture->m_descriptor);
    EXPECT_TRUE(isDescriptorOpen(m_descriptor));

    WaylandPipeWireStream* record = m_capture->m_stream;
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(m_capture, record->m_owner);
    // Zero marks a stream that PipeWire links itself. A private display stores the node id here
    // instead.
    EXPECT_EQ(0u, record->m_privateNodeId);
    EXPECT_EQ(kGeneration, record->m_generation);
    EXPECT_EQ(0u, record->m_lost.load());
    EXPECT_EQ(0u, record->m_stopping.load());
    // The hook lies inside the record and the record is also the callback data, so the record has
    // to outlive the stream's listener.
    EXPECT_EQ(&record->m_listenerHook, stub.m_listenerHook);
    EXPECT_EQ(record, stub.m_eventsData);
    ASSERT_NE(nullptr, stub.m_events);
    EXPECT_EQ(0u, stub.m_events->version);
    EXPECT_EQ(&handlePipeWireStreamStateChanged, stub.m_events->state_changed);
    EXPECT_EQ(&handlePipeWireStreamParamChanged, stub.m_events->param_changed);
    EXPECT_EQ(&handlePipeWireStreamProcess, stub.m_events->process);
    // Handlers the capture has no use for stay null, and PipeWire skips null entries when it emits
    // an event.
    EXPECT_EQ(nullptr, stub.m_events->destroy);
    EXPECT_EQ(nullptr, stub.m_events->control_info);
    EXPECT_EQ(nullptr, stub.m_events->io_changed);
    EXPECT_EQ(nullptr, stub.m_events->add_buffer);
    EXPECT_EQ(nullptr, stub.m_events->remove_buffer);
    EXPECT_EQ(nullptr, stub.m_events->drained);

    EXPECT_EQ(SPA_DIRECTION_INPUT, stub.m_connectDirection);
    EXPECT_EQ(kNodeId, stub.m_connectTarget);
    EXPECT_EQ(5u, stub.m_connectFlags);
    ASSERT_EQ(1u, stub.m_connectParameterCount);
    const spa_pod* format = reinterpret_cast<const spa_pod*>(stub.m_connectParameter);
    ASSERT_TRUE(spa_pod_is_object_type(format, SPA_TYPE_OBJECT_Format));
    EXPECT_EQ(static_cast<uint32_t>(SPA_PARAM_EnumFormat), SPA_POD_OBJECT_ID(format));
    uint32_t choice = 0;
    EXPECT_EQ(std::vector<uint32_t>{SPA_MEDIA_TYPE_video}, podIds(format, SPA_FORMAT_mediaType, choice));
    EXPECT_EQ(static_cast<uint32_t>(SPA_CHOICE_None), choice);
    EXPECT_EQ(std::vector<uint32_t>{SPA_MEDIA_SUBTYPE_raw}, podIds(format, SPA_FORMAT_mediaSubtype, choice));
    // In an Enum choice the first value is the default, so 12 is the preferred format. The
    // comparison is of whole vectors, which fixes the order as well as the set.
    EXPECT_EQ((std::vector<uint32_t>{12, 11, 8, 7, 10, 9}), podIds(format, SPA_FORMAT_VIDEO_format, choice));
    EXPECT_EQ(static_cast<uint32_t>(SPA_CHOICE_Enum), choice);
    // The three keys and nothing else.
    uint32_t keys = 0;
    const spa_pod_prop* prop;
    SPA_POD_OBJECT_FOREACH(reinterpret_cast<const spa_pod_object*>(format), prop)
    {
        ++keys;
    }
    // podIds looks up only the keys it is asked for, so a further property that narrows the
    // negotiation would go unseen without this count.
    EXPECT_EQ(3u, keys);

    // The loop is stopped first so that no callback can run while the objects go. They are then
    // released in the reverse order of their making, with pw_deinit last.
    stopPipeWireStream(*m_capture);
    EXPECT_EQ(nullptr, m_capture->m_stream);
    EXPECT_EQ("pw_thread_loop_stop pw_stream_disconnect pw_stream_destroy pw_core_disconnect pw_context_destroy "
              "pw_thread_loop_destroy pw_deinit ",
              callsAfter(kStartCalls));
    // RTLD_NOLOAD gives a handle only for a library that is already loaded, so null proves that
    // the stop unloaded it. A non-null handle counts as one more reference and has to be closed.
    void* stubLibrary = dlopen(VEK_TEST_PIPEWIRE_STUB, RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_EQ(nullptr, stubLibrary);
    if (stubLibrary != nullptr) {
        dlclose(stubLibrary);
    }
    // With m_stream already null a second stop must do nothing and log nothing. The fixture's
    // destructor relies on this.
    stopPipeWireStream(*m_capture);
    EXPECT_TRUE(loggedLines().empty());
}

TEST_F(PipeWireStreamTest, LinksThePrivateNodeOnceAtTheFirstPause)
{
    ASSERT_EQ(1, start(1));
    const PipeWireStubRecord& stub = pipeWireStubRecord();
    // The flags lack the 1 bit, PW_STREAM_FLAG_AUTOCONNECT, that an automatic stream has. Nothing
    // would link this stream if the capture did not do it.
    EXPECT_EQ(4u, stub.m_connectFlags);
    EXPECT_EQ(kNodeId, stub.m_connectTarget);
    WaylandPipeWireStream* record = m_capture->m_stream;
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(kNodeId, record->m_privateNodeId);

    deliver(PW_STREAM_STATE_UNCONNECTED, PW_STREAM_STATE_CONNECTING);
    EXPECT_EQ(0, stub.m_createObjectCalls);
    // Connecting made no link, and this first pause makes it. The pause after streaming finds
    // m_link set, so the count goes 0, 1, 1, 1 over the four events.
    deliver(PW_STREAM_STATE_CONNECTING, PW_STREAM_STATE_PAUSED);
    deliver(PW_STREAM_STATE_PAUSED, PW_STREAM_STATE_STREAMING);
    deliver(PW_STREAM_STATE_STREAMING, PW_STREAM_STATE_PAUSED);
    EXPECT_EQ(1, stub.m_createObjectCalls);
    EXPECT_STREQ("link-factory", stub.m_createFactory);
    EXPECT_STREQ("PipeWire:Interface:Link", stub.m_createType);
    EXPECT_EQ(3u, stub.m_createVersion);
    EXPECT_STREQ("link.output.node=42;link.output.port=0;link.input.node=77;link.input.port=0;",
                 stub.m_createProperties);
    EXPECT_EQ(pipeWireStubLinkProxy(), static_cast<void*>(record->m_link));

    // The link goes before the stream is disconnected.
    const std::string beforeStop = stub.m_calls;
    stopPipeWireStream(*m_capture);
    EXPECT_EQ(pipeWireStubLinkProxy(), stub.m_destroyedProxy);
    // The link is a proxy on the core connection, so it has to be destroyed before
    // pw_core_disconnect. The loop is stopped by then and cannot touch it.
    EXPECT_EQ("pw_thread_loop_stop pw_proxy_destroy pw_stream_disconnect pw_stream_destroy pw_core_disconnect "
              "pw_context_destroy pw_thread_loop_destroy pw_deinit ",
              callsAfter(beforeStop));
    EXPECT_TRUE(loggedLines().empty());
}

TEST_F(PipeWireStreamTest, AnAutomaticStreamMakesNoLink)
{
    ASSERT_EQ(1, start(0));
    deliver(PW_STREAM_STATE_CONNECTING, PW_STREAM_STATE_PAUSED);
    EXPECT_EQ(0, pipeWireStubRecord().m_createObjectCalls);
    // The record's m_privateNodeId is 0 here, so a pause has nothing to link, and with m_link null
    // the stop has no proxy to destroy.
    EXPECT_EQ(nullptr, m_capture->m_stream->m_link);
    stopPipeWireStream(*m_capture);
    EXPECT_EQ(nullptr, pipeWireStubRecord().m_destroyedProxy);
}

TEST_F(PipeWireStreamTest, ARefusedLinkIsTriedAgainAtTheNextPause)
{
    pipeWireStubRecord().m_failCreateObject = 1;
    // The warning ends in the system's text for this errno, which is where "Permission denied"
    // comes from.
    pipeWireStubRecord().m_createObjectErrno = EACCES;
    ASSERT_EQ(1, start(1));
    deliver(PW_STREAM_STATE_CONNECTING, PW_STREAM_STATE_PAUSED);
    // A refused link leaves m_link null, and that lets the next pause try again. Two pauses
    // therefore give two calls and two warnings.
    EXPECT_EQ(nullptr, m_capture->m_stream->m_link);
    EXPECT_EQ(1u, count("Unable to link private Mutter PipeWire stream: Permission denied"));
    deliver(PW_STREAM_STATE_STREAMING, PW_STREAM_STATE_PAUSED);
    EXPECT_EQ(2, pipeWireStubRecord().m_createObjectCalls);
    EXPECT_EQ(2u, count("Unable to link private Mutter PipeWire stream: Permission denied"));
}

TEST_F(PipeWireStreamTest, TheLossIsReportedOnce)
{
    struct Transition {
        pw_stream_state m_old;
        pw_stream_state m_state;
        const char* m_error;
    };
    struct Case {
        std::vector<Transition> m_transitions;
        const char* m_line;  // null: not lost
    };
    // In the first case the third event would be a loss by itself, so it shows that only the first
    // one counts and "again" is never logged. The second has no error text and falls back to
    // "disconnected". In the last the stream drops while still connecting, which is no loss, and
    // the events after it change nothing.
    const Case cases[] = {
        {{{PW_STREAM_STATE_STREAMING, PW_STREAM_STATE_ERROR, "broken pipe"},
          {PW_STREAM_STATE_ERROR, PW_STREAM_STATE_UNCONNECTED, nullptr},
          {PW_STREAM_STATE_STREAMING, PW_STREAM_STATE_UNCONNECTED, "again"}},
         "PipeWire stream was lost: broken pipe"},
        {{{PW_STREAM_STATE_PAUSED, PW_STREAM_STATE_UNCONNECTED, nullptr}}, "PipeWire stream was lost: disconnected"},
        {{{PW_STREAM_STATE_STREAMING, PW_STREAM_STATE_UNCONNECTED, "gone"}}, "PipeWire stream was lost: gone"},
        {{{PW_STREAM_STATE_CONNECTING, PW_STREAM_STATE_UNCONNECTED, "refused"},
          {PW_STREAM_STATE_STREAMING, PW_STREAM_STATE_PAUSED, nullptr},
          {PW_STREAM_STATE_PAUSED, PW_STREAM_STATE_STREAMING, nullptr}},
         nullptr},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_line != nullptr ? item.m_line : "not lost");
        // The log is not cleared between cases, so the general count is taken relative to this
        // one. The full line of a case is unique and can be expected exactly once.
        const size_t linesBefore = count("PipeWire stream was lost");
        exchange(m_setup.m_display->m_lostScreenCastGeneration.m_value, 0u);
        m_capture->m_descriptor = dup(m_otherEnd);
        ASSERT_EQ(1, start(0));
        for (const Transition& transition : item.m_transitions) {
            deliver(transition.m_old, transition.m_state, transition.m_error);
        }
        const bool lost = item.m_line != nullptr;
        // This has to be read before the stop, which leaves m_stream null.
        EXPECT_EQ(lost ? 1u : 0u, m_capture->m_stream->m_lost.load());
        EXPECT_EQ(lost ? kGeneration : 0u, lostGeneration());
        EXPECT_EQ(linesBefore + (lost ? 1u : 0u), count("PipeWire stream was lost"));
        if (lost) {
            EXPECT_EQ(1u, count(item.m_line));
        }
        stopPipeWireStream(*m_capture);
        close(pipeWireStubRecord().m_connectFdDescriptor);
    }
}

// State events delivered while the loop stops (the last the PipeWire thread
// could deliver) change nothing.
void deliverLateEvents(void* p_data)
{
    const PipeWireStubRecord& record = pipeWireStubRecord();
    // Each event would have an effect on a running private stream: the error would be reported as
    // a loss, and the pause would make the link.
    record.m_events->state_changed(p_data, PW_STREAM_STATE_STREAMING, PW_STREAM_STATE_ERROR, "late");
    record.m_events->state_changed(p_data, PW_STREAM_STATE_CONNECTING, PW_STREAM_STATE_PAUSED, nullptr);
}

TEST_F(PipeWireStreamTest, StateEventsDuringTheStopAreIgnored)
{
    // The start is a private one, as an automatic stream would ignore the late pause anyway and
    // the test would prove less.
    ASSERT_EQ(1, start(1));
    pipeWireStubRecord().m_onThreadLoopStop = &deliverLateEvents;
    pipeWireStubRecord().m_onThreadLoopStopData = m_capture->m_stream;
    stopPipeWireStream(*m_capture);
    EXPECT_EQ(0, pipeWireStubRecord().m_createObjectCalls);
    EXPECT_EQ(0u, lostGeneration());
    EXPECT_EQ(0u, count("PipeWire stream was lost"));
    EXPECT_EQ(nullptr, pipeWireStubRecord().m_destroyedProxy);
}

TEST_F(PipeWireStreamTest, EachFailureReleasesWhatWasMadeInReverseOrder)
{
    enum DescriptorEnd { KEPT, CLOSED, HANDED_OVER };
    struct Case {
        void (*m_arrange)(PipeWireStubRecord&);
        const char* m_message;
        const char* m_calls;
        DescriptorEnd m_descriptor;
    };
    // The cases follow the order of the start, and each list is the calls up to the failing one
    // and then the releases. If the loop does not start, there is no pw_thread_loop_stop. If the
    // connect fails, the lock is released before the stop, because the loop's thread needs it to
    // finish, and there is no pw_stream_disconnect. Properties are not freed when pw_stream_new
    // fails, since that call takes them over.
    const Case cases[] = {
        {[](PipeWireStubRecord& p_stub) { p_stub.m_failThreadLoopNew = 1; }, "Unable to create PipeWire thread loop",
         "pw_init pw_thread_loop_new pw_deinit ", KEPT},
        {[](PipeWireStubRecord& p_stub) { p_stub.m_failContextNew = 1; }, "Unable to create PipeWire context",
         "pw_init pw_thread_loop_new pw_thread_loop_get_loop pw_context_new pw_thread_loop_destroy pw_deinit ", KEPT},
        {[](PipeWireStubRecord& p_stub) { p_stub.m_failConnectFd = 1; }, "Unable to connect to portal PipeWire remote",
         "pw_init pw_thread_loop_new pw_thread_loop_get_loop pw_context_new pw_context_connect_fd pw_context_destroy "
         "pw_thread_loop_destroy pw_deinit ",
         CLOSED},
        {[](PipeWireStubRecord& p_stub) { p_stub.m_failPropertiesNew = 1; },
         "Unable to create PipeWire stream properties",
         "pw_init pw_thread_loop_new pw_thread_loop_get_loop pw_context_new pw_context_connect_fd pw_properties_new "
         "pw_core_disconnect pw_context_destroy pw_thread_loop_destroy pw_deinit ",
         HANDED_OVER},
        {[](PipeWireStubRecord& p_stub) { p_stub.m_failStreamNew = 1; }, "Unable to create PipeWire stream",
         "pw_init pw_thread_loop_new pw_thread_loop_get_loop pw_context_new pw_context_connect_fd pw_properties_new "
         "pw_stream_new pw_core_disconnect pw_context_destroy pw_thread_loop_destroy pw_deinit ",
         HANDED_OVER},
        {[](PipeWireStubRecord& p_stub) { p_stub.m_threadLoopStartResult = -3; },
         "Unable to start PipeWire thread loop: -3",
         "pw_init pw_thread_loop_new pw_thread_loop_get_loop pw_context_new pw_context_connect_fd pw_properties_new "
         "pw_stream_new pw_stream_add_listener pw_thread_loop_start pw_stream_destroy pw_core_disconnect "
         "pw_context_destroy pw_thread_loop_destroy pw_deinit ",
         HANDED_OVER},
        {[](PipeWireStubRecord& p_stub) { p_stub.m_connectResult = -22; }, "Unable to connect PipeWire stream: -22",
         "pw_init pw_thread_loop_new pw_thread_loop_get_loop pw_context_new pw_context_connect_fd pw_properties_new "
         "pw_stream_new pw_stream_add_listener pw_thread_loop_start pw_thread_loop_lock pw_stream_connect "
         "pw_thread_loop_unlock pw_thread_loop_stop pw_stream_destroy pw_core_disconnect pw_context_destroy "
         "pw_thread_loop_destroy pw_deinit ",
         HANDED_OVER},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_message);
        // The reset comes before m_arrange, otherwise it would undo the failure just set. Clearing
        // the log lets the checks below expect exactly one line, at index 0.
        resetPipeWireStubRecord();
        loggedLines().clear();
        item.m_arrange(pipeWireStubRecord());
        const int descriptor = dup(m_otherEnd);
        m_capture->m_descriptor = descriptor;
        EXPECT_EQ(0, start(0));
        EXPECT_STREQ(item.m_calls, pipeWireStubRecord().m_calls);
        EXPECT_EQ(nullptr, m_capture->m_stream);
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ(item.m_message, loggedLines()[0].m_message);
        EXPECT_EQ(2, loggedLines()[0].m_level);
        // Only KEPT leaves the number in the capture. For CLOSED and HANDED_OVER it is -1, and the
        // next check tells those two apart by whether the descriptor is still open.
        EXPECT_EQ(item.m_descriptor == KEPT ? descriptor : -1, m_capture->m_descriptor);
        EXPECT_EQ(item.m_descriptor != CLOSED, isDescriptorOpen(descriptor));
        if (item.m_descriptor != CLOSED) {
            // After KEPT the capture still holds this closed number. The next round overwrites it,
            // and the fixture's destructor sets it to -1 before the release.
            close(descriptor);
        }
    }
}

TEST_F(PipeWireStreamTest, WithoutTheLibraryTheStartFailsSilently)
{
    // This override is a local, so it ends with the test body, before the fixture's destructor
    // stops the stream.
    ScopedPipeWireLibrary missing("/nonexistent/libpipewire-0.3.so.0");
    EXPECT_EQ(0, start(0));
    EXPECT_EQ(nullptr, m_capture->m_stream);
    // The start gives up before it takes the descriptor, so the caller still owns it and it is
    // still open.
    EXPECT_EQ(m_descriptor, m_capture->m_descriptor);
    EXPECT_TRUE(isDescriptorOpen(m_descriptor));
    EXPECT_TRUE(loggedLines().empty());
}

TEST_F(PipeWireStreamTest, NeedsADescriptorAndANodeId)
{
    struct Case {
        int32_t m_descriptor;
        uint32_t m_nodeId;
    };
    // Each case lacks just one of the two: -1 with a valid node id, then an open descriptor with
    // node id 0. The capture's descriptor field must be unchanged after both.
    for (const Case& item : {Case{-1, kNodeId}, Case{m_descriptor, 0}}) {
        m_capture->m_descriptor = item.m_descriptor;
        m_capture->m_nodeId = item.m_nodeId;
        EXPECT_EQ(0, start(0));
        EXPECT_EQ(item.m_descriptor, m_capture->m_descriptor);
    }
    // Not even pw_init was called, so the check comes before any PipeWire work and there is
    // nothing to release.
    EXPECT_STREQ("", pipeWireStubRecord().m_calls);
    EXPECT_EQ(2u, count("Unable to start PipeWire stream without a valid portal fd and node id"));
    EXPECT_TRUE(isDescriptorOpen(m_descriptor));
}

TEST(WaylandPortalStubs, ReportThePortalUnavailable)
{
    WaylandSetup setup;
    WaylandSystemDisplay& display = *setup.m_display;
    // On a private display the session is refused without a message, so the count stays 0. Only
    // the second call, on an ordinary display, logs the line.
    display.m_privateDisplay = 1;
    EXPECT_EQ(0, display.startRemoteDesktopSession());
    EXPECT_EQ(0u, setup.countInLog("Wayland RemoteDesktop portal support is not available in this build"));
    display.m_privateDisplay = 0;
    EXPECT_EQ(0, display.startRemoteDesktopSession());
    EXPECT_EQ(1u, setup.countInLog("Wayland RemoteDesktop portal support is not available in this build"));

    // The 5 is there to be overwritten: a refusal must set the output to -1 and not leave a number
    // that looks usable.
    int32_t descriptor = 5;
    EXPECT_EQ(0, display.getPortalPipeWireFd(descriptor));
    EXPECT_EQ(-1, descriptor);
    {
        // A portal component in its place hands its descriptor over once.
        int fds[2];
        ASSERT_EQ(0, pipe(fds));
        ScopedPortalPipeWireFd portal(fds[0]);
        EXPECT_EQ(1, display.getPortalPipeWireFd(descriptor));
        EXPECT_EQ(fds[0], descriptor);
        // The second call finds nothing left to hand over, so it returns 0 and sets -1 again. The
        // caller owns the descriptor from the first call, which is why the test closes both ends.
        EXPECT_EQ(0, display.getPortalPipeWireFd(descriptor));
        EXPECT_EQ(-1, descriptor);
        close(fds[0]);
        close(fds[1]);
    }
    // The portal component is gone with its scope, so the display is back to reporting that it has
    // no descriptor.
    EXPECT_EQ(0, display.getPortalPipeWireFd(descriptor));
}

}  // namespace

}  // namespace test_wayland_pipewire_stream
