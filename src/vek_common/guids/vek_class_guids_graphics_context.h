// Class GUIDs of the graphics context's own draw commands.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GRAPHICS_CONTEXT_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GRAPHICS_CONTEXT_H

#include "vek_common/guids/vek_guid.h"

VEK_DEFINE_GUID_CONSTANT(VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID,      "d3062859-919d-45f6-b7a4-51cb6d4ddd2f");
VEK_DEFINE_GUID_CONSTANT(VEK_COMPOSED_DRAW_2D_TEXT_COMMAND_CLASS_GUID, "97115b86-5ed0-4a31-97e7-259708279298");

#endif
