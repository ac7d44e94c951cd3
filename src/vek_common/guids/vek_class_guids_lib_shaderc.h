// Class GUIDs of the shaderc back-end's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_SHADERC_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_SHADERC_H

#include "vek_common/guids/vek_guid.h"

VEK_DEFINE_GUID_CONSTANT(VEK_SHADERC_COMPILER_CLASS_GUID, "d9745e1d-3b5e-4cc6-b4fe-e8fb9cb06d87");

#endif
