// Class GUIDs of the Ogg Vorbis back-end's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_LIB_OGG_VORBIS_CLASS_GUIDS lists them once; the constants and
// VEK_LIB_OGG_VORBIS_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_OGG_VORBIS_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_OGG_VORBIS_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_LIB_OGG_VORBIS_CLASS_GUIDS(X)                                                      \
    X(VEK_OGG_VORBIS_AUDIO_DECODER_CLASS_GUID,         "a1dd84f5-3d82-45dc-9bd9-ea172393e61c") \
    X(VEK_OGG_VORBIS_AUDIO_DECODER_CONTEXT_CLASS_GUID, "85ea25cd-76fb-42b1-94a5-2850f9b2f5b4") \
    X(VEK_OGG_VORBIS_AUDIO_ENCODER_CLASS_GUID,         "d34ca911-a9e8-4d97-ac34-749c78976145") \
    X(VEK_OGG_VORBIS_AUDIO_ENCODER_CONTEXT_CLASS_GUID, "f5091233-7bee-4429-94d9-e75afe7805e9")

VEK_LIB_OGG_VORBIS_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_LIB_OGG_VORBIS_CLASS_GUID_TABLE, VEK_LIB_OGG_VORBIS_CLASS_GUIDS);

#endif
