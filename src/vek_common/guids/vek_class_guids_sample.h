// Class GUIDs of the sample module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_SAMPLE_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_SAMPLE_H

#include "vek_common/guids/vek_guid.h"

VEK_DEFINE_GUID_CONSTANT(VEK_OGG_VORBIS_FORMAT_INFO_CLASS_GUID, "9cbcf5b5-50f4-4e39-8822-cc297f804d4c");
VEK_DEFINE_GUID_CONSTANT(VEK_AUDIO_TRACK_CLASS_GUID,            "a62f4c55-69e9-43e2-b8b2-58ad93d12265");
VEK_DEFINE_GUID_CONSTANT(VEK_PACKED_AUDIO_DATA_CLASS_GUID,      "6c99b6a6-341e-49e7-a300-b2ef0e9cdf35");
VEK_DEFINE_GUID_CONSTANT(VEK_AUDIO_DECODER_CLASS_GUID,          "b9bf39e5-8f31-41c0-9718-42d1062bf894");
VEK_DEFINE_GUID_CONSTANT(VEK_AUDIO_DECODER_CONTEXT_CLASS_GUID,  "18558f1a-d994-4e05-bb01-92b679a4b36c");
VEK_DEFINE_GUID_CONSTANT(VEK_AUDIO_ENCODER_CLASS_GUID,          "df8c8670-78ef-469c-a2dd-d89aa851f040");
VEK_DEFINE_GUID_CONSTANT(VEK_AUDIO_ENCODER_CONTEXT_CLASS_GUID,  "c97dbb20-a5ad-4836-816d-c50a1e9d16b8");

#endif
