// Class GUIDs of the system module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_SYSTEM_CLASS_GUIDS lists them once; the constants and
// VEK_SYSTEM_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_SYSTEM_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_SYSTEM_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_SYSTEM_CLASS_GUIDS(X)                                                    \
    X(VEK_AUDIO_CAPTURE_CLASS_GUID,          "19ff0666-3144-4884-9dbb-09726d9da4f2") \
    X(VEK_CLIPBOARD_MANAGER_CLASS_GUID,      "96145373-339f-4c3e-8490-9cf033aa4e6b") \
    X(VEK_DISPLAY_LAYOUT_MANAGER_CLASS_GUID, "3cd8aeb4-48eb-43df-add8-b7986012cccd") \
    X(VEK_SCREEN_DATA_CLASS_GUID,            "ac7f4fbd-44b5-4bd0-9880-326c78e52966") \
    X(VEK_POINTER_CURSOR_DATA_CLASS_GUID,    "4729afa3-e4a6-42ad-b4cd-2fc7c9d7d1d2") \
    X(VEK_SCREEN_CAPTURE_CLASS_GUID,         "70a9f344-d825-4c46-bc0f-337b9be56d25") \
    X(VEK_SYSTEM_DISPLAY_CLASS_GUID,         "a613f80a-8dd8-4428-849a-45c391105511") \
    X(VEK_WINDOW_CLASS_GUID,                 "e1ea79eb-b482-49d0-b0fd-42a2179bcdd8")

VEK_SYSTEM_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_SYSTEM_CLASS_GUID_TABLE, VEK_SYSTEM_CLASS_GUIDS);

#endif
