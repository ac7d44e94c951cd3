// Class GUIDs of the OpenAL back-end's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_LIB_OPENAL_CLASS_GUIDS lists them once; the constants and
// VEK_LIB_OPENAL_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_OPENAL_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_OPENAL_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_LIB_OPENAL_CLASS_GUIDS(X)                                             \
    X(VEK_OPENAL_AUDIO_DEVICE_CLASS_GUID, "ac6bba02-d4af-46c0-a2e7-33481f831704") \
    X(VEK_OPENAL_SOUND_CLASS_GUID,        "ce7fbc0c-8c89-4308-aafc-decf85614de0")

VEK_LIB_OPENAL_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_LIB_OPENAL_CLASS_GUID_TABLE, VEK_LIB_OPENAL_CLASS_GUIDS);

#endif
