// Class GUIDs of the geometry module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_GEOMETRY_CLASS_GUIDS lists them once; the constants and
// VEK_GEOMETRY_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GEOMETRY_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GEOMETRY_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_GEOMETRY_CLASS_GUIDS(X)                                              \
    X(VEK_COLLISION_DETECTOR_CLASS_GUID, "b800576a-298c-4839-bc5b-3056ff6b68b7") \
    X(VEK_SHAPE_GENERATOR_CLASS_GUID,    "5a946331-2ef7-4d8c-8856-bf0d1959aa84")

VEK_GEOMETRY_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_GEOMETRY_CLASS_GUID_TABLE, VEK_GEOMETRY_CLASS_GUIDS);

#endif
