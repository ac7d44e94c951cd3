// Class GUIDs of the Ogg Vorbis back-end's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_OGG_VORBIS_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_LIB_OGG_VORBIS_H

#include "vek_common/guids/vek_guid.h"

VEK_DEFINE_GUID_CONSTANT(VEK_OGG_VORBIS_AUDIO_DECODER_CLASS_GUID,         "a1dd84f5-3d82-45dc-9bd9-ea172393e61c");
VEK_DEFINE_GUID_CONSTANT(VEK_OGG_VORBIS_AUDIO_DECODER_CONTEXT_CLASS_GUID, "85ea25cd-76fb-42b1-94a5-2850f9b2f5b4");
VEK_DEFINE_GUID_CONSTANT(VEK_OGG_VORBIS_AUDIO_ENCODER_CLASS_GUID,         "d34ca911-a9e8-4d97-ac34-749c78976145");
VEK_DEFINE_GUID_CONSTANT(VEK_OGG_VORBIS_AUDIO_ENCODER_CONTEXT_CLASS_GUID, "f5091233-7bee-4429-94d9-e75afe7805e9");

#endif
