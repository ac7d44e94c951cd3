// The picture module's start: dependencies, version check, registrations and
// the identity table of its classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_jpeg_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_test_owned.h"

namespace test_picture_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// These tests start the picture module on application data held by a setup object and check what
// the start leaves there: class names in order, module states and the serializer kept for a file
// extension. pictureClasses() is the expected table, used both for the order of names and for the
// identity check. An extension without an entry gives an empty string, so a missing registration
// shows as a failed comparison and not as a null dereference. Tests built on CoreSetup have to
// assign m_pictureInitialize before they call pictureInitialize() through the setup.
std::string serializerOf(ApplicationData* p_data, const char* p_extension)
{
    auto found = p_data->m_fileExtensionSerializers.find(String(p_extension));
    if (found.m_entry == nullptr) {
        return std::string();
    }
    return found->m_second.getData();
}

// The module's classes in their order of registration, with what each
// answers besides itself.
std::vector<ClassIdentity> pictureClasses()
{
    // These four GUIDs serve twice in the table: as a class's own identity, and as the extra one
    // that the JPEG and QOI rows answer to.
    const GUID_t* const decoder = &VEK_FRAME_DECODER_CLASS_GUID;
    const GUID_t* const decoderContext = &VEK_FRAME_DECODER_CONTEXT_CLASS_GUID;
    const GUID_t* const encoder = &VEK_FRAME_ENCODER_CLASS_GUID;
    const GUID_t* const encoderContext = &VEK_FRAME_ENCODER_CONTEXT_CLASS_GUID;
    // Do not sort or regroup the rows: their order becomes the tail of the expected name list. A
    // JPEG or QOI class lists the general class of its own kind, so JpegFrameEncoder goes with
    // encoder and QoiFrameDecoderContext with decoderContext.
    return {
        {"Diffmap", &VEK_DIFFMAP_CLASS_GUID, "", {}},
        {"Palette", &VEK_PALETTE_CLASS_GUID, "", {}},
        {"JpegFormatInfo", &VEK_JPEG_FORMAT_INFO_CLASS_GUID, "",
         {&VEK_NATIVE_FORMAT_INFO_CLASS_GUID, &VEK_DATA_FORMAT_INFO_CLASS_GUID}},
        {"Image", &VEK_IMAGE_CLASS_GUID, "", {}},
        {"ReadbackContext", &VEK_READBACK_CONTEXT_CLASS_GUID, "", {}},
        {"SharedTexture", &VEK_SHARED_TEXTURE_CLASS_GUID, "", {}},
        {"UnpackedFrameData", &VEK_UNPACKED_FRAME_DATA_CLASS_GUID, "", {}},
        {"PackedFrameData", &VEK_PACKED_FRAME_DATA_CLASS_GUID, "", {}},
        {"FrameDecoder", decoder, "", {}},
        {"FrameDecoderContext", decoderContext, "", {}},
        {"FrameEncoder", encoder, "", {}},
        {"FrameEncoderContext", encoderContext, "", {}},
        {"JpegFrameDecoder", &VEK_JPEG_FRAME_DECODER_CLASS_GUID, "", {decoder}},
        {"JpegFrameDecoderContext", &VEK_JPEG_FRAME_DECODER_CONTEXT_CLASS_GUID, "", {decoderContext}},
        {"JpegFrameEncoder", &VEK_JPEG_FRAME_ENCODER_CLASS_GUID, "", {encoder}},
        {"JpegFrameEncoderContext", &VEK_JPEG_FRAME_ENCODER_CONTEXT_CLASS_GUID, "", {encoderContext}},
        {"QoiFrameDecoder", &VEK_QOI_FRAME_DECODER_CLASS_GUID, "", {decoder}},
        {"QoiFrameDecoderContext", &VEK_QOI_FRAME_DECODER_CONTEXT_CLASS_GUID, "", {decoderContext}},
        {"QoiFrameEncoder", &VEK_QOI_FRAME_ENCODER_CLASS_GUID, "", {encoder}},
        {"QoiFrameEncoderContext", &VEK_QOI_FRAME_ENCODER_CONTEXT_CLASS_GUID, "", {encoderContext}},
    };
}

}  // namespace

// The twenty classes follow the core's in this order and answer as the table
// says; none is created under a type name nobody registered.
TEST(PictureInitialize, RegistersItsClassesInOrderWithTheirIdentities)
{
    CoreSetup setup(true);
    // Read before the picture module starts, so the test needs no fixed list of the core's classes
    // and goes on working when the core gains one.
    const std::vector<std::string> coreNames = registeredClassNames(setup.get());
    setup->m_pictureInitialize = &pictureInitialize;
    ASSERT_EQ(1, setup->pictureInitialize()) << setup.logText();
    const std::vector<ClassIdentity> classes = pictureClasses();
    std::vector<std::string> expected = coreNames;
    for (const ClassIdentity& item : classes) {
        expected.push_back(item.m_name);
    }
    // Whole vectors are compared, so an extra, missing or misplaced class fails here even when the
    // other names are right.
    EXPECT_EQ(expected, registeredClassNames(setup.get()));
    expectClassIdentities(classes);
    for (const ClassIdentity& item : classes) {
        // The GUID is known but the type name does not belong to it. Creation has to return null
        // and must not fall back to the plain class.
        EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(*item.m_guid, String("float"))) << item.m_name;
    }
}

// The GUIDs stored data names the classes by; the frame codecs hold their
// IObject part apart, the frame data answer IObject's GUID themselves.
TEST(PictureInitialize, ClassGUIDsHaveTheirStoredValues)
{
    PictureSetup setup;
    struct Case {
        const char* m_name;
        const char* m_text;
        // True demands that asking for IObject's GUID gives another address than the created
        // pointer. False only skips that check; it does not demand equal addresses.
        bool m_objectPartApart;
    };
    const Case cases[] = {
        {"Object", "98880ce6-8e7d-4d88-89a8-8a97997c03b1", false},
        {"FrameDecoder", "8d3bfe60-d157-4077-8ff0-68af1abc390d", true},
        {"FrameDecoderContext", "acdde0f5-4b0e-4040-b606-c32709806422", true},
        {"FrameEncoder", "c9d35a11-b322-495c-8ff0-25fd48216ebc", true},
        {"FrameEncoderContext", "0ca52f0f-8c1a-476d-a817-d3dd94f10e41", true},
        {"JpegFrameDecoder", "06560b44-b873-455b-b81c-55dc4254c7a6", true},
        {"JpegFrameDecoderContext", "683670c9-79f1-4661-bcef-aeafb9957ca4", true},
        {"JpegFrameEncoder", "a7e01dc6-ab09-4386-91f4-6331dd81c0f4", true},
        {"JpegFrameEncoderContext", "9ece8aad-2a2a-4726-a8ac-1db761bfc8ce", true},
        {"QoiFrameDecoder", "3ddb1a57-4cff-4008-8d97-01cb4dbffe1a", true},
        {"QoiFrameDecoderContext", "d2bd629d-09c3-4a00-a8fb-c7f81277cba3", true},
        {"QoiFrameEncoder", "13f95aa0-1e49-4597-b1a0-f6b59eaaaf8d", true},
        {"QoiFrameEncoderContext", "eef2fbed-4314-4639-90d8-ad6145ef01b8", true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        Owned<IObject> object(vek_createObjectFromName(String(item.m_name)));
        ASSERT_NE(nullptr, object.get());
        GUID_t parsed;
        // An ASSERT, because comparing against parsed means nothing once parsing has failed.
        ASSERT_EQ(1, vek_parseGUID(parsed, item.m_text));
        EXPECT_TRUE(object->getClassGUID() == parsed);
        // The query has to succeed for every row, including those whose IObject part lies at
        // another address.
        IObject* base = object->queryInterface(VEK_OBJECT_CLASS_GUID);
        EXPECT_NE(nullptr, base);
        if (item.m_objectPartApart) {
            EXPECT_NE(object.get(), base);
        }
    }
}

TEST(PictureInitialize, InitialisesCoreAndRegistersTheClasses)
{
    PictureSetup setup;
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_pictureState);
    EXPECT_EQ("raw", serializerOf(setup.get(), "rmg"));
    EXPECT_EQ("vbf", serializerOf(setup.get(), "vmg"));

    IObject* byName = vek_createObjectFromName(String("JpegFormatInfo"));
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ("JpegFormatInfo", std::string(byName->getClassName().getData()));
    byName->release();

    // This path names no class, only the interface. The quality of 80 is JpegFormatInfo's default,
    // which shows that a freshly built object of that kind came back.
    IJpegFormatInfo* byInterface = vek_createObject<IJpegFormatInfo>();
    ASSERT_NE(nullptr, byInterface);
    EXPECT_EQ(80, byInterface->getQuality());
    byInterface->release();

    EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(VEK_JPEG_FORMAT_INFO_CLASS_GUID, String("float")));
}

TEST(PictureInitialize, RefusesNullApplicationData)
{
    // No setup is made here, so the refusal must work without any application data or started
    // core.
    EXPECT_EQ(0, pictureInitialize(nullptr));
}

// An application of another major or minor version is refused; the patch
// number does not matter.
TEST(PictureInitialize, ChecksMajorAndMinorVersion)
{
    struct Case {
        // The steps are added to the framework's own version, so the cases stay valid when that
        // version moves on.
        int m_majorStep;
        int m_minorStep;
        uint32_t m_patch;
        bool_t m_accepted;
    };
    // With an own version of 3.5, the rows ask for 3.5.7, which is accepted, then 3.4.0 and 4.5.0,
    // which are refused. An older minor number is thus refused just as a newer major one is.
    const Case cases[] = {{0, 0, 7, 1}, {0, -1, 0, 0}, {1, 0, 0, 0}};
    for (const Case& item : cases) {
        // Each case gets its own setup, so neither a successful nor a refused start carries over
        // into the next one.
        CoreSetup setup(false);
        const uint64_t own = vek_getFrameworkVersion();
        // The version has to be in place before the start below, since the check runs inside it.
        setup->m_frameworkVersion = vek_makeVersion(vek_getVersionMajor(own) + item.m_majorStep,
                                                    vek_getVersionMinor(own) + item.m_minorStep, item.m_patch);
        setup->m_pictureInitialize = &pictureInitialize;
        EXPECT_EQ(item.m_accepted, setup->pictureInitialize()) << item.m_majorStep << " " << item.m_minorStep;
        if (!item.m_accepted) {
            // A refusal must leave its message in the log and the core still uninitialized, so the
            // version check may not come after a core start that stays in effect.
            EXPECT_NE(std::string::npos, setup.logText().find("Cannot initialize component module: picture"));
            EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_coreState);
        }
    }
}

}  // namespace test_picture_initialize
