// Class GUIDs of the audio module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_AUDIO_CLASS_GUIDS lists them once; the constants and
// VEK_AUDIO_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_AUDIO_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_AUDIO_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_AUDIO_CLASS_GUIDS(X)                                            \
    X(VEK_AUDIO_CONTEXT_CLASS_GUID, "db4139cb-0991-41bb-9a9e-bd387dbf78b4") \
    X(VEK_AUDIO_DEVICE_CLASS_GUID,  "fd3abbdd-48a5-4232-9881-9932825d92c7") \
    X(VEK_SOUND_CLASS_GUID,         "551de9d9-8680-48cb-a2da-3908598e7688") \
    X(VEK_DEVICE_SOUND_CLASS_GUID,  "eeea44eb-0ed5-4d04-80e7-e5fa0417d70e")

VEK_AUDIO_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_AUDIO_CLASS_GUID_TABLE, VEK_AUDIO_CLASS_GUIDS);

#endif
