// Unpacked frame data and the read-back context: creation by name and class
// GUID, the object setters' references, the getters' addRef, and the
// read-back of the system-memory image from a shared texture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/frames/vek_i_readback_context.h"
#include "vek_common/frames/vek_i_unpacked_frame_data.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/picture/vek_w_shared_texture.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_test_owned.h"

namespace test_unpacked_frame_data {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kReadBackWarning = "Unable to get system memory from GPU memory";

// A device texture whose read-back yields a fresh image or fails, counting
// the calls.
class ReadBackTexture : public WSharedTexture {
public:
    explicit ReadBackTexture(bool p_succeeds) : m_succeeds(p_succeeds), m_calls(0) { initObjectInterface(); }

    IImage* copyToSystemMemory(IImage* p_image) const override
    {
        ++m_calls;
        EXPECT_EQ(nullptr, p_image);
        if (!m_succeeds) {
            return nullptr;
        }
        IImage* image = vek_createObject<IImage>();
        image->init(4, 2, 0, VEK_PIXEL_FORMAT_RGBA_32, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
        return image;
    }

    bool m_succeeds;
    mutable int m_calls;
};

}  // namespace

TEST(UnpackedFrameData, CreatedByNameAndGuidWithEmptyMembers)
{
    PictureSetup setup;
    Owned<IObject> byName(vek_createObjectFromName(String("UnpackedFrameData")));
    Owned<IUnpackedFrameData> frame(vek_createObject<IUnpackedFrameData>());
    ASSERT_NE(nullptr, byName.get());
    ASSERT_NE(nullptr, frame.get());
    EXPECT_STREQ("UnpackedFrameData", byName->getClassName().getData());
    EXPECT_NE(nullptr, dynamic_cast<IUnpackedFrameData*>(byName.get()));
    EXPECT_EQ(0u, frame->getWidth());
    EXPECT_EQ(0u, frame->getHeight());
    EXPECT_EQ(0u, frame->getVideoFrameID());
    // Null members stay null with or without addRef.
    for (bool_t addRef : {bool_t(0), bool_t(1)}) {
        EXPECT_EQ(nullptr, frame->getSharedTexture(addRef));
        EXPECT_EQ(nullptr, frame->getDiffmap(addRef));
        EXPECT_EQ(nullptr, frame->getSystemMemory(addRef, 0));
        EXPECT_EQ(nullptr, frame->getSystemMemory(addRef, 1));
    }
    UnpackedFrameDataReserved* part = frame->getUnpackedFrameDataReserved();
    part->setWidth(1920);
    part->setHeight(1080);
    part->setVideoFrameID(0x123456789ull);
    EXPECT_EQ(1920u, frame->getWidth());
    EXPECT_EQ(1080u, frame->getHeight());
    EXPECT_EQ(0x123456789ull, frame->getVideoFrameID());
    EXPECT_EQ(0u, setup.countInLog(kReadBackWarning));
}

// Each object member holds one reference: a setter takes one on the new
// object and gives up the old one; the getters add one only when asked; the
// frame gives up what it holds when it goes.
TEST(UnpackedFrameData, ObjectMembersHoldOneReferenceEach)
{
    PictureSetup setup;
    Owned<IDiffmap> first(vek_createObject<IDiffmap>());
    Owned<IDiffmap> second(vek_createObject<IDiffmap>());
    Owned<IImage> image(vek_createObject<IImage>());
    Owned<ISharedTexture> texture(vek_createObject<ISharedTexture>());
    IUnpackedFrameData* frame = vek_createObject<IUnpackedFrameData>();
    UnpackedFrameDataReserved* part = frame->getUnpackedFrameDataReserved();

    part->setDiffmap(first.get());
    EXPECT_EQ(1u, first->getReferenceCount());
    part->setDiffmap(second.get());
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(1u, second->getReferenceCount());
    EXPECT_EQ(second.get(), frame->getDiffmap(0));
    EXPECT_EQ(1u, second->getReferenceCount());
    EXPECT_EQ(second.get(), frame->getDiffmap(1));
    EXPECT_EQ(2u, second->getReferenceCount());
    second->release();
    part->setDiffmap(nullptr);
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_EQ(nullptr, frame->getDiffmap(1));

    part->setSharedTexture(texture.get());
    part->setSystemMemory(image.get());
    part->setDiffmap(first.get());
    EXPECT_EQ(texture.get(), frame->getSharedTexture(0));
    EXPECT_EQ(1u, texture->getReferenceCount());
    EXPECT_EQ(texture.get(), frame->getSharedTexture(1));
    EXPECT_EQ(2u, texture->getReferenceCount());
    texture->release();
    // Setting the member it already holds keeps the count.
    part->setSystemMemory(image.get());
    EXPECT_EQ(1u, image->getReferenceCount());

    frame->release();
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(0u, texture->getReferenceCount());
}

// getSystemMemory by what the frame holds: the image itself, a texture whose
// read-back fails (the warning on every call, nothing stored), or one whose
// read-back succeeds once and is kept.
TEST(UnpackedFrameData, GetSystemMemoryTable)
{
    enum Holds { NOTHING, FAILING_TEXTURE, READING_TEXTURE };
    struct Case {
        const char* m_name;
        Holds m_holds;
        bool_t m_addRef;
        bool_t m_fromGPU;
        bool m_givesImage;
        int m_readBacks;     // after two calls
        size_t m_warnings;   // lines after two calls, before identical ones collapse
        uint32_t m_count;    // of the image after two calls
    };
    const Case cases[] = {
        {"nothing, from memory", NOTHING, 0, 0, false, 0, 0, 0},
        {"nothing, from GPU", NOTHING, 1, 1, false, 0, 0, 0},
        {"failing texture, from memory", FAILING_TEXTURE, 0, 0, false, 0, 0, 0},
        {"failing texture, from GPU", FAILING_TEXTURE, 0, 1, false, 2, 2, 0},
        {"failing texture, from GPU with addRef", FAILING_TEXTURE, 1, 1, false, 2, 2, 0},
        {"reading texture, from memory", READING_TEXTURE, 0, 0, false, 0, 0, 0},
        {"reading texture, from GPU", READING_TEXTURE, 0, 1, true, 1, 0, 0},
        {"reading texture, from GPU with addRef", READING_TEXTURE, 1, 1, true, 1, 0, 2},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        PictureSetup setup;
        IUnpackedFrameData* frame = vek_createObject<IUnpackedFrameData>();
        ReadBackTexture* texture = nullptr;
        if (item.m_holds != NOTHING) {
            texture = new ReadBackTexture(item.m_holds == READING_TEXTURE);
            frame->getUnpackedFrameDataReserved()->setSharedTexture(texture);
            texture->release();
        }
        IImage* first = frame->getSystemMemory(item.m_addRef, item.m_fromGPU);
        IImage* second = frame->getSystemMemory(item.m_addRef, item.m_fromGPU);
        EXPECT_EQ(item.m_givesImage, first != nullptr);
        EXPECT_EQ(first, second);
        if (first != nullptr) {
            EXPECT_EQ(4u, first->getWidth());
            EXPECT_EQ(item.m_count, first->getReferenceCount());
            // Stored: later calls from memory alone give it too.
            EXPECT_EQ(first, frame->getSystemMemory(0, 0));
            for (uint32_t extra = 0; extra < item.m_count; ++extra) {
                first->release();
            }
        }
        if (texture != nullptr) {
            EXPECT_EQ(item.m_readBacks, texture->m_calls);
        }
        // Identical lines collapse in the log; the count of read-backs shows
        // each failing call went to the texture again.
        EXPECT_EQ(item.m_warnings != 0, setup.countInLog(kReadBackWarning) > 0) << setup.logText();
        frame->release();
    }
}

// An image set by the producer is handed out as it is, with one more
// reference per call when asked, whatever fromGPU says.
TEST(UnpackedFrameData, StoredImageIsHandedOutWithoutReadBack)
{
    PictureSetup setup;
    Owned<IUnpackedFrameData> frame(vek_createObject<IUnpackedFrameData>());
    ReadBackTexture* texture = new ReadBackTexture(true);
    IImage* image = vek_createObject<IImage>();
    frame->getUnpackedFrameDataReserved()->setSharedTexture(texture);
    texture->release();
    frame->getUnpackedFrameDataReserved()->setSystemMemory(image);
    image->release();
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(image, frame->getSystemMemory(0, 1));
    EXPECT_EQ(image, frame->getSystemMemory(0, 0));
    EXPECT_EQ(0u, image->getReferenceCount());
    EXPECT_EQ(image, frame->getSystemMemory(1, 0));
    EXPECT_EQ(image, frame->getSystemMemory(1, 1));
    EXPECT_EQ(2u, image->getReferenceCount());
    EXPECT_EQ(0, texture->m_calls);
    image->release();
    image->release();
}

TEST(ReadbackContext, CreatedByNameAndGuidAnsweringZero)
{
    PictureSetup setup;
    Owned<IObject> byName(vek_createObjectFromName(String("ReadbackContext")));
    Owned<IReadbackContext> context(vek_createObject<IReadbackContext>());
    ASSERT_NE(nullptr, byName.get());
    ASSERT_NE(nullptr, context.get());
    EXPECT_STREQ("ReadbackContext", byName->getClassName().getData());
    EXPECT_EQ(nullptr, context->readbackOperation1());
    EXPECT_EQ(0, context->readbackOperation2());
    EXPECT_NE(nullptr, context->getReadbackContextReserved());
}

}  // namespace test_unpacked_frame_data
