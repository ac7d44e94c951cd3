// The plain shared texture: created by name or class GUID, values set only
// through its private part, neutral device operations, and the wrapper that
// device modules derive from forwarding to it.
#include <gtest/gtest.h>

#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_w_shared_texture.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/frames/vek_shared_texture.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_shared_texture {

using namespace vek;
using namespace vek_test;

// Used on a plain texture and on the wrapper below, so both must give the same answers. Neutral
// means that the setters leave no trace: 77 goes in as the native handle and 0 still comes out.
void expectNeutralDeviceOperations(ISharedTexture* p_texture)
{
    EXPECT_EQ(0, p_texture->acquireAccess(1));
    p_texture->releaseAccess();
    p_texture->setNativeHandle(77);
    EXPECT_EQ(0u, p_texture->getNativeHandle());
    const int marker = 5;
    p_texture->setNativeDescriptor(&marker);
    EXPECT_EQ(nullptr, p_texture->getNativeDescriptor());
    EXPECT_EQ(nullptr, p_texture->copyToSystemMemory(nullptr));
    // Both start at -1, so the zeros checked after the call must have been written by it and
    // cannot be left over.
    int32_t major = -1;
    int32_t minor = -1;
    EXPECT_EQ(0, p_texture->getGraphicsApi(&major, &minor));
    EXPECT_EQ(0, major);
    EXPECT_EQ(0, minor);
    // Null outputs must be accepted too, for callers that want only the returned API value.
    EXPECT_EQ(0, p_texture->getGraphicsApi(nullptr, nullptr));
}

TEST(SharedTexture, CreatedByNameAndGuidWithNeutralDeviceOperations)
{
    PictureSetup setup;
    IObject* byName = vek_createObjectFromName(String("SharedTexture"));
    ISharedTexture* byGuid = vek_createObject<ISharedTexture>();
    ASSERT_NE(nullptr, byName);
    ASSERT_NE(nullptr, byGuid);

    EXPECT_EQ(0u, byGuid->getWidth());
    EXPECT_EQ(0u, byGuid->getHeight());
    EXPECT_EQ(0u, byGuid->getFormat());
    // Sizes and format are written through the reserved part and read back through the public
    // getters, which shows that both work on the same state.
    SharedTextureReserved* reserved = byGuid->getSharedTextureReserved();
    reserved->setWidth(640);
    reserved->setHeight(480);
    reserved->setFormat(500);
    EXPECT_EQ(640u, byGuid->getWidth());
    EXPECT_EQ(480u, byGuid->getHeight());
    EXPECT_EQ(500u, byGuid->getFormat());
    expectNeutralDeviceOperations(byGuid);
    byName->release();
    byGuid->release();
}

// A device module's texture: the wrapper alone, which holds a plain one.
class ForwardingSharedTexture : public WSharedTexture {
public:
    // Once this has run in the constructor, the test expects m_interfaceSharedTexture to hold the
    // plain texture.
    ForwardingSharedTexture() { initObjectInterface(); }
};

TEST(SharedTexture, WrapperForwardsToThePlainTexture)
{
    PictureSetup setup;
    ForwardingSharedTexture* texture = new ForwardingSharedTexture();
    ASSERT_NE(nullptr, texture->m_interfaceSharedTexture);
    EXPECT_STREQ("SharedTexture", texture->m_interfaceSharedTexture->getClassName().getData());
    EXPECT_TRUE(texture->findClassGUID(VEK_SHARED_TEXTURE_CLASS_GUID));
    texture->getSharedTextureReserved()->setWidth(32);
    texture->getSharedTextureReserved()->setHeight(16);
    // Width is read through the wrapper and height straight from the wrapped texture. Both were
    // written through the wrapper's reserved part, so the two checks together show that the values
    // live in the inner object.
    EXPECT_EQ(32u, texture->getWidth());
    EXPECT_EQ(16u, texture->m_interfaceSharedTexture->getHeight());
    expectNeutralDeviceOperations(texture);
    texture->release();
}

}  // namespace test_shared_texture
