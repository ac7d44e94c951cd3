// Class GUIDs of the graphics context's own draw commands.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_GRAPHICS_CONTEXT_CLASS_GUIDS lists them once; the constants and
// VEK_GRAPHICS_CONTEXT_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GRAPHICS_CONTEXT_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GRAPHICS_CONTEXT_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_GRAPHICS_CONTEXT_CLASS_GUIDS(X)                                                 \
    X(VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID,      "d3062859-919d-45f6-b7a4-51cb6d4ddd2f") \
    X(VEK_COMPOSED_DRAW_2D_TEXT_COMMAND_CLASS_GUID, "97115b86-5ed0-4a31-97e7-259708279298")

VEK_GRAPHICS_CONTEXT_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_GRAPHICS_CONTEXT_CLASS_GUID_TABLE, VEK_GRAPHICS_CONTEXT_CLASS_GUIDS);

#endif
