// The identities of the frame codec classes: the module's registration
// order, class names, the class GUID chains that findClassGUID and the
// interface query walk, and creation under a type name nobody registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_test_owned.h"

namespace test_frame_codec_identities {

using namespace vek;
using namespace vek_test;

namespace {

struct Identity {
    const char* m_name;
    const char* m_text;  // the class GUID as text
    const GUID_t* m_guid;
    const GUID_t* m_base;  // the codec base, or null for a base class
};

const Identity kIdentities[] = {
    {"FrameDecoder", "8d3bfe60-d157-4077-8ff0-68af1abc390d",
     &VEK_FRAME_DECODER_CLASS_GUID, nullptr},
    {"FrameDecoderContext", "acdde0f5-4b0e-4040-b606-c32709806422",
     &VEK_FRAME_DECODER_CONTEXT_CLASS_GUID, nullptr},
    {"FrameEncoder", "c9d35a11-b322-495c-8ff0-25fd48216ebc",
     &VEK_FRAME_ENCODER_CLASS_GUID, nullptr},
    {"FrameEncoderContext", "0ca52f0f-8c1a-476d-a817-d3dd94f10e41",
     &VEK_FRAME_ENCODER_CONTEXT_CLASS_GUID, nullptr},
    {"JpegFrameDecoder", "06560b44-b873-455b-b81c-55dc4254c7a6",
     &VEK_JPEG_FRAME_DECODER_CLASS_GUID, &VEK_FRAME_DECODER_CLASS_GUID},
    {"JpegFrameDecoderContext", "683670c9-79f1-4661-bcef-aeafb9957ca4",
     &VEK_JPEG_FRAME_DECODER_CONTEXT_CLASS_GUID, &VEK_FRAME_DECODER_CONTEXT_CLASS_GUID},
    {"JpegFrameEncoder", "a7e01dc6-ab09-4386-91f4-6331dd81c0f4",
     &VEK_JPEG_FRAME_ENCODER_CLASS_GUID, &VEK_FRAME_ENCODER_CLASS_GUID},
    {"JpegFrameEncoderContext", "9ece8aad-2a2a-4726-a8ac-1db761bfc8ce",
     &VEK_JPEG_FRAME_ENCODER_CONTEXT_CLASS_GUID, &VEK_FRAME_ENCODER_CONTEXT_CLASS_GUID},
    {"QoiFrameDecoder", "3ddb1a57-4cff-4008-8d97-01cb4dbffe1a",
     &VEK_QOI_FRAME_DECODER_CLASS_GUID, &VEK_FRAME_DECODER_CLASS_GUID},
    {"QoiFrameDecoderContext", "d2bd629d-09c3-4a00-a8fb-c7f81277cba3",
     &VEK_QOI_FRAME_DECODER_CONTEXT_CLASS_GUID, &VEK_FRAME_DECODER_CONTEXT_CLASS_GUID},
    {"QoiFrameEncoder", "13f95aa0-1e49-4597-b1a0-f6b59eaaaf8d",
     &VEK_QOI_FRAME_ENCODER_CLASS_GUID, &VEK_FRAME_ENCODER_CLASS_GUID},
    {"QoiFrameEncoderContext", "eef2fbed-4314-4639-90d8-ad6145ef01b8",
     &VEK_QOI_FRAME_ENCODER_CONTEXT_CLASS_GUID, &VEK_FRAME_ENCODER_CONTEXT_CLASS_GUID},
};

}  // namespace

// The module registers its twenty classes in its order, the twelve codec
// classes after the frame data.
TEST(FrameCodecIdentities, RegistrationOrder)
{
    CoreSetup setup(true);
    const uint64_t coreNames = setup->m_objectAllocatorsByName.getSize();
    setup->m_pictureInitialize = &pictureInitialize;
    ASSERT_EQ(1, setup->pictureInitialize());
    std::vector<std::string> names;
    uint64_t index = 0;
    for (auto it = setup->m_objectAllocatorsByName.begin(); it != setup->m_objectAllocatorsByName.end(); ++it) {
        if (index++ >= coreNames) {
            names.push_back(it->m_first.getData());
        }
    }
    std::vector<std::string> expected = {"Diffmap",         "Palette",       "JpegFormatInfo",    "Image",
                                         "ReadbackContext", "SharedTexture", "UnpackedFrameData", "PackedFrameData"};
    for (const Identity& identity : kIdentities) {
        expected.push_back(identity.m_name);
    }
    EXPECT_EQ(expected, names);
    EXPECT_EQ(coreNames + expected.size(), setup->m_objectAllocatorsByName.getSize());
}

// Each class answers 1 for its own GUID, its codec base's and IObject's,
// and 0 for every other class of the table and for Image; the interface
// query gives the object itself for the first two and the base object for
// IObject's.
TEST(FrameCodecIdentities, ClassNamesAndGuidChains)
{
    PictureSetup setup;
    for (const Identity& identity : kIdentities) {
        SCOPED_TRACE(identity.m_name);
        Owned<IObject> byName(vek_createObjectFromName(String(identity.m_name)));
        Owned<IObject> byGuid(vek_createObjectFromGUIDAndTypeName(*identity.m_guid, String()));
        ASSERT_NE(nullptr, byName.get());
        ASSERT_NE(nullptr, byGuid.get());
        EXPECT_STREQ(identity.m_name, byName->getClassName().getData());
        EXPECT_STREQ(identity.m_name, byGuid->getClassName().getData());
        EXPECT_STREQ("", byGuid->getTypeName().getData());
        GUID_t parsed;
        ASSERT_EQ(1, vek_parseGUID(parsed, identity.m_text));
        EXPECT_TRUE(*identity.m_guid == parsed);
        EXPECT_TRUE(byGuid->getClassGUID() == parsed);

        EXPECT_EQ(byGuid.get(), byGuid->queryInterface(*identity.m_guid));
        if (identity.m_base != nullptr) {
            EXPECT_EQ(1, byGuid->findClassGUID(*identity.m_base));
            EXPECT_EQ(byGuid.get(), byGuid->queryInterface(*identity.m_base));
        }
        EXPECT_EQ(1, byGuid->findClassGUID(VEK_OBJECT_CLASS_GUID));
        IObject* base = byGuid->queryInterface(VEK_OBJECT_CLASS_GUID);
        EXPECT_NE(nullptr, base);
        EXPECT_NE(byGuid.get(), base);

        for (const Identity& other : kIdentities) {
            if (other.m_guid != identity.m_guid && other.m_guid != identity.m_base) {
                EXPECT_EQ(0, byGuid->findClassGUID(*other.m_guid)) << other.m_name;
                EXPECT_EQ(nullptr, byGuid->queryInterface(*other.m_guid)) << other.m_name;
            }
        }
        EXPECT_EQ(0, byGuid->findClassGUID(VEK_IMAGE_CLASS_GUID));
        EXPECT_EQ(nullptr, byGuid->queryInterface(VEK_IMAGE_CLASS_GUID));

        EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(*identity.m_guid, String("float")));
    }
}

}  // namespace test_frame_codec_identities
