// Class GUIDs of the picture module's JPEG and QOI frame codecs.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_PICTURE_CODECS_CLASS_GUIDS lists them once; the constants and
// VEK_PICTURE_CODECS_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_PICTURE_CODECS_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_PICTURE_CODECS_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_PICTURE_CODECS_CLASS_GUIDS(X)                                                \
    X(VEK_JPEG_FRAME_DECODER_CLASS_GUID,         "06560b44-b873-455b-b81c-55dc4254c7a6") \
    X(VEK_JPEG_FRAME_DECODER_CONTEXT_CLASS_GUID, "683670c9-79f1-4661-bcef-aeafb9957ca4") \
    X(VEK_JPEG_FRAME_ENCODER_CLASS_GUID,         "a7e01dc6-ab09-4386-91f4-6331dd81c0f4") \
    X(VEK_JPEG_FRAME_ENCODER_CONTEXT_CLASS_GUID, "9ece8aad-2a2a-4726-a8ac-1db761bfc8ce") \
    X(VEK_QOI_FRAME_DECODER_CLASS_GUID,          "3ddb1a57-4cff-4008-8d97-01cb4dbffe1a") \
    X(VEK_QOI_FRAME_DECODER_CONTEXT_CLASS_GUID,  "d2bd629d-09c3-4a00-a8fb-c7f81277cba3") \
    X(VEK_QOI_FRAME_ENCODER_CLASS_GUID,          "13f95aa0-1e49-4597-b1a0-f6b59eaaaf8d") \
    X(VEK_QOI_FRAME_ENCODER_CONTEXT_CLASS_GUID,  "eef2fbed-4314-4639-90d8-ad6145ef01b8")

VEK_PICTURE_CODECS_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_PICTURE_CODECS_CLASS_GUID_TABLE, VEK_PICTURE_CODECS_CLASS_GUIDS);

#endif
