// Class GUIDs of the picture module's classes.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_PICTURE_CLASS_GUIDS lists them once; the constants and
// VEK_PICTURE_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_PICTURE_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_PICTURE_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_PICTURE_CLASS_GUIDS(X)                                                  \
    X(VEK_DIFFMAP_CLASS_GUID,               "c01048e8-5f00-44ee-bb02-d6ea1c70192a") \
    X(VEK_PALETTE_CLASS_GUID,               "7274d03f-1ef3-4c19-8161-9de500bc5ee0") \
    X(VEK_JPEG_FORMAT_INFO_CLASS_GUID,      "fe267a96-07a2-462b-acf1-14c62da4026b") \
    X(VEK_IMAGE_CLASS_GUID,                 "6b134e2a-abad-4af1-803d-56bd8df5aa40") \
    X(VEK_READBACK_CONTEXT_CLASS_GUID,      "182f7b5b-bc62-4059-990b-a1e6eb726c64") \
    X(VEK_SHARED_TEXTURE_CLASS_GUID,        "ab2fc183-07cb-455e-9a48-80ad7ac79339") \
    X(VEK_UNPACKED_FRAME_DATA_CLASS_GUID,   "738cfecb-372c-404a-bc99-48434aeb2a03") \
    X(VEK_PACKED_FRAME_DATA_CLASS_GUID,     "d95984ee-40f7-4edb-b258-b98401987ab5") \
    X(VEK_FRAME_DECODER_CLASS_GUID,         "8d3bfe60-d157-4077-8ff0-68af1abc390d") \
    X(VEK_FRAME_DECODER_CONTEXT_CLASS_GUID, "acdde0f5-4b0e-4040-b606-c32709806422") \
    X(VEK_FRAME_ENCODER_CLASS_GUID,         "c9d35a11-b322-495c-8ff0-25fd48216ebc") \
    X(VEK_FRAME_ENCODER_CONTEXT_CLASS_GUID, "0ca52f0f-8c1a-476d-a817-d3dd94f10e41")

VEK_PICTURE_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_PICTURE_CLASS_GUID_TABLE, VEK_PICTURE_CLASS_GUIDS);

#endif
