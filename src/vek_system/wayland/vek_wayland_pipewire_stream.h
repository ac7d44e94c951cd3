// PipeWire 0.3, opened at run time into a table of function pointers, and
// the screen-capture stream: its own thread loop, context, core connection
// and stream, linked by hand to a private compositor node when the display
// is the private Wayland display. Nothing here links PipeWire: its headers
// give only the types and the inline SPA pod builder and parser.
#ifndef VEK_SYSTEM_WAYLAND_VEK_WAYLAND_PIPEWIRE_STREAM_H
#define VEK_SYSTEM_WAYLAND_VEK_WAYLAND_PIPEWIRE_STREAM_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/threads/vek_threading.h"

#include <pipewire/pipewire.h>

#include <cstdint>

// The PipeWire entry points, in the order they are bound.
#define VEK_PIPEWIRE_SYMBOLS(X)                                                                              \
    X(pw_init) X(pw_deinit) X(pw_thread_loop_new) X(pw_thread_loop_destroy) X(pw_thread_loop_get_loop)     \
    X(pw_thread_loop_start) X(pw_thread_loop_stop) X(pw_thread_loop_lock) X(pw_thread_loop_unlock)         \
    X(pw_context_new) X(pw_context_destroy) X(pw_context_connect_fd) X(pw_core_disconnect)                 \
    X(pw_properties_new) X(pw_stream_new) X(pw_stream_destroy) X(pw_stream_add_listener)                   \
    X(pw_stream_get_node_id) X(pw_proxy_destroy) X(pw_stream_connect) X(pw_stream_disconnect)              \
    X(pw_stream_update_params) X(pw_stream_dequeue_buffer) X(pw_stream_queue_buffer)

namespace vek {

class IImage;
class WaylandScreenCapture;
class WaylandSystemDisplay;

// Either empty (every field zero) or complete: the library open, all the
// pointers bound and pw_init called.
struct WaylandPipeWireFunctions {
    void* m_library;
    bool_t m_initialised;  // pw_deinit is owed
#define VEK_PIPEWIRE_FUNCTION_FIELD(p_name) decltype(&::p_name) p_name;
    VEK_PIPEWIRE_SYMBOLS(VEK_PIPEWIRE_FUNCTION_FIELD)
#undef VEK_PIPEWIRE_FUNCTION_FIELD
};

// One capture stream and what its PipeWire thread shares with the capture.
// Made by startPipeWireStream, owned by the capture, freed by
// stopPipeWireStream. The frame fields are under m_frameMutex.
struct WaylandPipeWireStream {
    WaylandScreenCapture* m_owner;
    WaylandPipeWireFunctions m_functions;  // this stream's own table
    pw_thread_loop* m_threadLoop;
    pw_context* m_context;
    pw_core* m_core;
    pw_stream* m_stream;
    pw_proxy* m_link;          // to the private node; null when none
    uint32_t m_privateNodeId;  // 0: the stream connects automatically
    spa_hook m_listenerHook;
    Mutex m_frameMutex;
    IImage* m_latestFrame;  // one reference; null before the first frame
    PixelFormatEnum m_pixelFormat;  // 0 before negotiation
    uint32_t m_width;
    uint32_t m_height;
    bool_t m_newFrame;     // stored and not yet consumed
    bool_t m_formatValid;  // a supported format was negotiated
    uint64_t m_frameCounter;
    uint64_t m_frameTime;  // monotonic nanoseconds of the latest frame
    uint32_t m_generation;  // the display's screen-cast generation at initialize
    Atomic<uint32_t> m_lost;      // 1 once reported lost
    Atomic<uint32_t> m_stopping;  // 1 while being torn down
};

// The file opened for PipeWire, "libpipewire-0.3.so.0". Tests point it at
// another file; null restores the default. Set it before any stream starts.
void setPipeWireLibraryName(const char* p_fileName);
const char* getPipeWireLibraryName();

// Opens the library into an empty table (lazy, local, silent when missing);
// false when it is missing. The functions are not bound.
bool_t openPipeWireLibrary(WaylandPipeWireFunctions& p_functions);
// Binds one symbol into p_field; a missing one warns "Unable to load PipeWire
// function:<name>" and empties the table.
bool_t loadPipeWireFunction(WaylandPipeWireFunctions& p_functions, void** p_field, const char* p_name);
// Binds the 24 functions of an opened table in order, then calls pw_init.
bool_t loadPipeWireFunctions(WaylandPipeWireFunctions& p_functions);
// pw_deinit when owed, the library closed, every field zero.
void unloadPipeWireFunctions(WaylandPipeWireFunctions& p_functions);
// True when the library and its 24 functions load (pw_init and pw_deinit
// are called once); nothing stays loaded.
bool_t isPipeWireSupported();

// Where the display's getPortalPipeWireFd takes the portal session's
// descriptor from; called under the display's m_stateMutex, it answers true
// with a descriptor that the caller then owns. None is installed in this
// build (the portal is not part of it); tests install one. Null removes it.
using PortalPipeWireFdSource = bool_t (*)(WaylandSystemDisplay& p_display, int32_t& p_descriptor);
void setPortalPipeWireFdSource(PortalPipeWireFdSource p_source);

// Creates, starts and connects the capture's stream from its portal
// descriptor and node id; on success the capture holds the new stream and
// its descriptor field is -1 (PipeWire owns the descriptor).
bool_t startPipeWireStream(WaylandScreenCapture& p_capture);
// Tears the capture's stream down, if any.
void stopPipeWireStream(WaylandScreenCapture& p_capture);

// The stream events, on the PipeWire thread; the user data is the stream
// record. The param-changed and process handlers belong to the capture.
void handlePipeWireStreamStateChanged(void* p_data, pw_stream_state p_old, pw_stream_state p_state,
                                      const char* p_error);
// Version 0, with the three handlers above and in the capture.
const pw_stream_events& getPipeWireStreamEvents();

}  // namespace vek

#endif
