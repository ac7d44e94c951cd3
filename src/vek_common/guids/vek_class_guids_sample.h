// Class GUIDs of the sample module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_SAMPLE_CLASS_GUIDS lists them once; the constants and
// VEK_SAMPLE_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_SAMPLE_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_SAMPLE_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_SAMPLE_CLASS_GUIDS(X)                                                    \
    X(VEK_OGG_VORBIS_FORMAT_INFO_CLASS_GUID, "9cbcf5b5-50f4-4e39-8822-cc297f804d4c") \
    X(VEK_AUDIO_TRACK_CLASS_GUID,            "a62f4c55-69e9-43e2-b8b2-58ad93d12265") \
    X(VEK_PACKED_AUDIO_DATA_CLASS_GUID,      "6c99b6a6-341e-49e7-a300-b2ef0e9cdf35") \
    X(VEK_AUDIO_DECODER_CLASS_GUID,          "b9bf39e5-8f31-41c0-9718-42d1062bf894") \
    X(VEK_AUDIO_DECODER_CONTEXT_CLASS_GUID,  "18558f1a-d994-4e05-bb01-92b679a4b36c") \
    X(VEK_AUDIO_ENCODER_CLASS_GUID,          "df8c8670-78ef-469c-a2dd-d89aa851f040") \
    X(VEK_AUDIO_ENCODER_CONTEXT_CLASS_GUID,  "c97dbb20-a5ad-4836-816d-c50a1e9d16b8")

VEK_SAMPLE_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_SAMPLE_CLASS_GUID_TABLE, VEK_SAMPLE_CLASS_GUIDS);

#endif
