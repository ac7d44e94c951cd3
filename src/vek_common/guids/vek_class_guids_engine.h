// Class GUIDs of the engine module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_ENGINE_CLASS_GUIDS lists them once; the constants and
// VEK_ENGINE_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_ENGINE_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_ENGINE_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_ENGINE_CLASS_GUIDS(X)                                                \
    X(VEK_RESOURCES_HANDLER_CLASS_GUID,  "8683eaad-b7f9-4846-a76d-58694bd63bca") \
    X(VEK_COMPOSITOR_ENGINE_CLASS_GUID,  "e1510c6c-7759-427a-8f64-124d36c6eab6") \
    X(VEK_GEOMETRY_ENGINE_2D_CLASS_GUID, "fd3708d1-5aac-4519-ae4f-e5c92a130124") \
    X(VEK_GEOMETRY_ENGINE_3D_CLASS_GUID, "c8973019-46cb-408d-9e4a-602cb720b353")

VEK_ENGINE_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_ENGINE_CLASS_GUID_TABLE, VEK_ENGINE_CLASS_GUIDS);

#endif
