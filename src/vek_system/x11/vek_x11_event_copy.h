// One XEvent copied whole, for queues that keep events between calls.
#ifndef VEK_SYSTEM_X11_VEK_X11_EVENT_COPY_H
#define VEK_SYSTEM_X11_VEK_X11_EVENT_COPY_H

namespace vek {

// Xlib's event union is 24 longs.
struct X11EventCopy {
    long m_data[24];
};

}  // namespace vek

#endif
