/*
 * Receives a screen cast as a PipeWire video stream. startPipeWireStream builds the thread loop,
 * context, core and stream in that order, each resting on the one before, and hands the record
 * that owns them to the capture; from then on the loop's own thread delivers the events. The state
 * handler links a private node once the stream pauses and reports a lost stream through the
 * display's generation number. stopPipeWireStream raises the stopping flag, ends the thread and
 * only then takes the objects apart.
 */
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const char* const kStreamNodeName = "vek-wayland-screen-capture";
const char* const kStreamName = "VEK Wayland Screen Capture";
vek::PortalPipeWireFdSource g_portalPipeWireFdSource = nullptr;

vek::WaylandSystemDisplay* streamOwnerDisplay(vek::WaylandScreenCapture* p_capture)
{
    if (p_capture == nullptr) {
        return nullptr;
    }
    // The const is dropped because the state handler writes the lost generation into the display.
    return const_cast<vek::WaylandSystemDisplay*>(
        vek::vek_classObjectOf<vek::WaylandSystemDisplay>(p_capture->getSystemDisplay()));
}

pw_stream_events makePipeWireStreamEvents()
{
    pw_stream_events events;
    // Events without a handler here keep a null callback, which PipeWire skips.
    std::memset(&events, 0, sizeof(events));
    events.version = 0;
    events.state_changed = &vek::handlePipeWireStreamStateChanged;
    events.param_changed = &vek::handlePipeWireStreamParamChanged;
    events.process = &vek::handlePipeWireStreamProcess;
    return events;
}

// The objects made so far, in reverse order, then the table and the record.
void releaseStreamObjects(vek::WaylandPipeWireStream* p_record)
{
    // Serves the failing paths of startPipeWireStream, where a null member is an object not made
    // yet. It does not stop the loop first, so a caller whose loop already runs stops it before
    // coming here.
    vek::WaylandPipeWireFunctions& functions = p_record->m_functions;
    if (p_record->m_stream != nullptr) {
        functions.pw_stream_destroy(p_record->m_stream);
    }
    if (p_record->m_core != nullptr) {
        functions.pw_core_disconnect(p_record->m_core);
    }
    if (p_record->m_context != nullptr) {
        functions.pw_context_destroy(p_record->m_context);
    }
    if (p_record->m_threadLoop != nullptr) {
        functions.pw_thread_loop_destroy(p_record->m_threadLoop);
    }
    vek::unloadPipeWireFunctions(functions);
    delete p_record;
}

// The one EnumFormat parameter: raw video in the six 32-bit formats, BGRA
// preferred; no size, frame rate or modifier.
const spa_pod* buildFormatParameter(uint8_t* p_buffer, uint32_t p_size)
{
    // The pod is built inside p_buffer and the result points there, so the buffer has to outlive
    // the connect call that reads it.
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(p_buffer, p_size);
    return static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
        SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(6, SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBA, SPA_VIDEO_FORMAT_BGRx,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_xBGR, SPA_VIDEO_FORMAT_xRGB)));
}

// The link from the private compositor node's port 0 to this stream's.
void linkPrivateNode(vek::WaylandPipeWireStream& p_record)
{
    // Link properties are strings, so the ids are printed. The largest 32-bit id, 4294967295,
    // takes 10 digits and a terminator, 11 of the 16 bytes. The dictionary only points at these
    // arrays, so they have to last until the create call returns.
    char outputNode[16];
    char inputNode[16];
    std::snprintf(outputNode, sizeof(outputNode), "%u", p_record.m_privateNodeId);
    std::snprintf(inputNode, sizeof(inputNode), "%u", p_record.m_functions.pw_stream_get_node_id(p_record.m_stream));
    const spa_dict_item items[] = {
        SPA_DICT_ITEM_INIT("link.output.node", outputNode),
        SPA_DICT_ITEM_INIT("link.output.port", "0"),
        SPA_DICT_ITEM_INIT("link.input.node", inputNode),
        SPA_DICT_ITEM_INIT("link.input.port", "0"),
    };
    const spa_dict properties = SPA_DICT_INIT(items, 4);
    p_record.m_link = static_cast<pw_proxy*>(
        pw_core_create_object(p_record.m_core, "link-factory", PW_TYPE_INTERFACE_Link, 3, &properties, 0));
    // m_link stays null after a failure, so the next change to the paused state tries again.
    if (p_record.m_link == nullptr) {
        VEK_LOG_WARN("Unable to link private Mutter PipeWire stream: %s", std::strerror(errno));
    }
}

}  // namespace

namespace vek {

const pw_stream_events& getPipeWireStreamEvents()
{
    // The listener hook keeps the address of this table, so it has to outlive the streams; the
    // static is built at the first call and stays in place.
    static const pw_stream_events s_events = makePipeWireStreamEvents();
    return s_events;
}

void setPortalPipeWireFdSource(PortalPipeWireFdSource p_source)
{
    g_portalPipeWireFdSource = p_source;
}

bool_t WaylandSystemDisplay::getPortalPipeWireFd(int32_t& p_descriptor)
{
    m_stateMutex.lock();
    // Set first, so that the caller reads -1 when no source is installed. The source itself runs
    // with m_stateMutex held.
    p_descriptor = -1;
    const bool_t found = g_portalPipeWireFdSource != nullptr ? g_portalPipeWireFdSource(*this, p_descriptor) : 0;
    m_stateMutex.unlock();
    return found;
}

bool_t startPipeWireStream(WaylandScreenCapture& p_capture)
{
    // Refusing node id 0 also leaves 0 in m_privateNodeId free to mean that there is no private
    // node.
    if (p_capture.m_descriptor < 0 || p_capture.m_nodeId == 0) {
        VEK_LOG_WARN("Unable to start PipeWire stream without a valid portal fd and node id");
        return 0;
    }
    WaylandPipeWireStream* record = new WaylandPipeWireStream();
    record->m_owner = &p_capture;
    const WaylandSystemDisplay* display = streamOwnerDisplay(&p_capture);
    // A private display's node is linked by hand in the state handler. With node 57 the field is
    // 57 on a private display and 0 on any other.
    record->m_privateNodeId = display != nullptr && display->m_privateDisplay ? p_capture.m_nodeId : 0;
    record->m_generation = p_capture.m_generation;
    WaylandPipeWireFunctions& functions = record->m_functions;
    if (!openPipeWireLibrary(functions) || !loadPipeWireFunctions(functions)) {
        // The failed call has already emptied the table and freed the library, and no PipeWire
        // object exists yet, so deleting the record is enough.
        delete record;
        return 0;
    }
    record->m_threadLoop = functions.pw_thread_loop_new(kStreamNodeName, nullptr);
    if (record->m_threadLoop == nullptr) {
        VEK_LOG_WARN("Unable to create PipeWire thread loop");
        releaseStreamObjects(record);
        return 0;
    }
    record->m_context = functions.pw_context_new(functions.pw_thread_loop_get_loop(record->m_threadLoop), nullptr, 0);
    if (record->m_context == nullptr) {
        VEK_LOG_WARN("Unable to create PipeWire context");
        releaseStreamObjects(record);
        return 0;
    }
    const int descriptor = p_capture.m_descriptor;
    // The capture gives the descriptor up before the connect, so it no longer holds it whichever
    // way the connect ends.
    p_capture.m_descriptor = -1;
    record->m_core = functions.pw_context_connect_fd(record->m_context, descriptor, nullptr, 0);
    if (record->m_core == nullptr) {
        VEK_LOG_WARN("Unable to connect to portal PipeWire remote");
        close(descriptor);
        releaseStreamObjects(record);
        return 0;
    }
    pw_properties* properties = functions.pw_properties_new("media.type", "Video", "media.category", "Capture",
                                                             "media.role", "Screen", "node.name", kStreamNodeName,
                                                             nullptr);
    if (properties == nullptr) {
        VEK_LOG_WARN("Unable to create PipeWire stream properties");
        releaseStreamObjects(record);
        return 0;
    }
    // The stream takes ownership of the properties, also when it cannot be created, so they are
    // not freed here.
    record->m_stream = functions.pw_stream_new(record->m_core, kStreamName, properties);
    if (record->m_stream == nullptr) {
        VEK_LOG_WARN("Unable to create PipeWire stream");
        releaseStreamObjects(record);
        return 0;
    }
    // Added before the loop starts, so no event can be missed and no lock is needed yet. The
    // record passed last comes back to the handlers as p_data.
    functions.pw_stream_add_listener(record->m_stream, &record->m_listenerHook, &getPipeWireStreamEvents(), record);
    uint8_t buffer[1024];
    const spa_pod* parameters[1] = {buildFormatParameter(buffer, sizeof(buffer))};
    const int started = functions.pw_thread_loop_start(record->m_threadLoop);
    if (started < 0) {
        VEK_LOG_WARN("Unable to start PipeWire thread loop: %d", started);
        releaseStreamObjects(record);
        return 0;
    }
    // Autoconnect is left out for a private node, because linkPrivateNode makes that connection
    // itself.
    const uint32_t flags = PW_STREAM_FLAG_MAP_BUFFERS | (record->m_privateNodeId == 0 ? PW_STREAM_FLAG_AUTOCONNECT : 0);
    // The loop's thread is running now, so calls on its objects need the loop's lock.
    functions.pw_thread_loop_lock(record->m_threadLoop);
    const int connected = functions.pw_stream_connect(record->m_stream, SPA_DIRECTION_INPUT, p_capture.m_nodeId,
                                                      static_cast<pw_stream_flags>(flags), parameters, 1);
    functions.pw_thread_loop_unlock(record->m_threadLoop);
    if (connected < 0) {
        VEK_LOG_WARN("Unable to connect PipeWire stream: %d", connected);
        // Called after the unlock: the stop waits for the loop's thread, which could not finish
        // while this thread held the lock. Once it has ended, the objects can be released without
        // locking.
        functions.pw_thread_loop_stop(record->m_threadLoop);
        releaseStreamObjects(record);
        return 0;
    }
    // Set only when every step has succeeded, so stopping a capture whose start failed finds null
    // and does nothing.
    p_capture.m_stream = record;
    return 1;
}

void stopPipeWireStream(WaylandScreenCapture& p_capture)
{
    WaylandPipeWireStream* record = p_capture.m_stream;
    if (record == nullptr) {
        return;
    }
    // Cleared first, so a later stop returns at the null test instead of releasing the record
    // twice.
    p_capture.m_stream = nullptr;
    // Raised before anything is torn down: without it, a change from streaming to unconnected
    // during the teardown would count as a loss and be reported to the display.
    exchange(record->m_stopping.m_value, 1u);
    WaylandPipeWireFunctions& functions = record->m_functions;
    // Waits for the loop's thread to end, so the objects below can be taken apart without the
    // loop's lock.
    functions.pw_thread_loop_stop(record->m_threadLoop);
    if (record->m_stream != nullptr) {
        if (record->m_link != nullptr) {
            // The link is a proxy of the core, so it has to go before the core is disconnected.
            functions.pw_proxy_destroy(record->m_link);
            record->m_link = nullptr;
        }
        functions.pw_stream_disconnect(record->m_stream);
        functions.pw_stream_destroy(record->m_stream);
        record->m_stream = nullptr;
    }
    if (record->m_core != nullptr) {
        functions.pw_core_disconnect(record->m_core);
        record->m_core = nullptr;
    }
    if (record->m_context != nullptr) {
        functions.pw_context_destroy(record->m_context);
        record->m_context = nullptr;
    }
    if (record->m_threadLoop != nullptr) {
        functions.pw_thread_loop_destroy(record->m_threadLoop);
        record->m_threadLoop = nullptr;
    }
    if (record->m_latestFrame != nullptr) {
        record->m_latestFrame->release();
        record->m_latestFrame = nullptr;
    }
    // Comes after the last PipeWire call, since it empties the table that those calls go through.
    // The table is part of the record, which is therefore deleted last.
    unloadPipeWireFunctions(functions);
    delete record;
}

void handlePipeWireStreamStateChanged(void* p_data, pw_stream_state p_old, pw_stream_state p_state,
                                      const char* p_error)
{
    WaylandPipeWireStream* record = static_cast<WaylandPipeWireStream*>(p_data);
    VEK_ASSERT(record != NULL);
    if (record->m_stopping.load() != 0) {
        return;
    }
    if (p_state == PW_STREAM_STATE_PAUSED) {
        // A stream can pause more than once; the test of m_link keeps it to one link. The stream's
        // own node id, which the link needs, is known by the time it pauses.
        if (record->m_privateNodeId != 0 && record->m_link == nullptr) {
            linkPrivateNode(*record);
        }
        return;
    }
    // An error counts as a loss from any state, but a disconnect only when the stream had been
    // established: streaming to unconnected is a loss, connecting to unconnected is not. m_lost
    // then lets only the first loss be reported.
    const bool_t lost = p_state == PW_STREAM_STATE_ERROR ||
                        (p_state == PW_STREAM_STATE_UNCONNECTED &&
                         (p_old == PW_STREAM_STATE_PAUSED || p_old == PW_STREAM_STATE_STREAMING));
    if (!lost || record->m_lost.load() != 0) {
        return;
    }
    VEK_LOG_WARN("PipeWire stream was lost: %s", p_error != nullptr ? p_error : "disconnected");
    exchange(record->m_lost.m_value, 1u);
    WaylandSystemDisplay* display = streamOwnerDisplay(record->m_owner);
    if (display != nullptr) {
        // The generation was copied from the capture at the start, so the display learns which
        // cast was lost even if a newer one has begun.
        exchange(display->m_lostScreenCastGeneration.m_value, record->m_generation);
    }
}

}  // namespace vek
