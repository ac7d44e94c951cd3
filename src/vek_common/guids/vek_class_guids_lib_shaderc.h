// Class GUIDs of the shaderc back-end's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_LIB_SHADERC_CLASS_GUIDS lists them once; the constants and
// VEK_LIB_SHADERC_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_SHADERC_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_SHADERC_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_LIB_SHADERC_CLASS_GUIDS(X)                                         \
    X(VEK_SHADERC_COMPILER_CLASS_GUID, "d9745e1d-3b5e-4cc6-b4fe-e8fb9cb06d87")

VEK_LIB_SHADERC_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_LIB_SHADERC_CLASS_GUID_TABLE, VEK_LIB_SHADERC_CLASS_GUIDS);

#endif
