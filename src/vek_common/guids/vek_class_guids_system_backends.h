// Class GUIDs of the system module's X11, Xlib, Wayland and PulseAudio classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_SYSTEM_BACKENDS_CLASS_GUIDS lists them once; the constants and
// VEK_SYSTEM_BACKENDS_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_SYSTEM_BACKENDS_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_SYSTEM_BACKENDS_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_SYSTEM_BACKENDS_CLASS_GUIDS(X)                                                   \
    X(VEK_PULSE_AUDIO_CAPTURE_CLASS_GUID,            "e7cdf04d-ea31-4a25-8f72-2960c5e58857") \
    X(VEK_X11_SYSTEM_DISPLAY_CLASS_GUID,             "6c206e58-0e4d-4f78-9782-c50a733e72b3") \
    X(VEK_X11_WINDOW_CLASS_GUID,                     "128a3baf-dcb7-4aed-aa6d-316ed97dc2d1") \
    X(VEK_XLIB_CLIPBOARD_MANAGER_CLASS_GUID,         "364eba50-f482-4e12-8c33-c868059dccb3") \
    X(VEK_XLIB_DISPLAY_LAYOUT_MANAGER_CLASS_GUID,    "8d8d0731-8a1a-45bd-865d-f01fcdf1bcf9") \
    X(VEK_XLIB_SCREEN_CAPTURE_CLASS_GUID,            "ed3ffb57-8b13-4e39-bacb-c2169ff18e9d") \
    X(VEK_WAYLAND_SYSTEM_DISPLAY_CLASS_GUID,         "8dc176ff-d9be-4379-9aa5-1d24f9e86474") \
    X(VEK_WAYLAND_WINDOW_CLASS_GUID,                 "17d9dcd2-9bcb-4fa1-bbff-69298088ee74") \
    X(VEK_WAYLAND_SCREEN_CAPTURE_CLASS_GUID,         "ea8c10e0-82a7-46e6-8b1d-9fbb120647dd") \
    X(VEK_WAYLAND_CLIPBOARD_MANAGER_CLASS_GUID,      "89f0dbdb-d6b1-48cf-b3a5-882a96f3a938") \
    X(VEK_WAYLAND_DISPLAY_LAYOUT_MANAGER_CLASS_GUID, "8d049121-d4ea-4970-94e5-5892a5341177")

VEK_SYSTEM_BACKENDS_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_SYSTEM_BACKENDS_CLASS_GUID_TABLE, VEK_SYSTEM_BACKENDS_CLASS_GUIDS);

#endif
