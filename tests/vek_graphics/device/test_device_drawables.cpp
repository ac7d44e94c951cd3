// The drawable bases a device's drawables aggregate: a new drawable of each
// kind, the base query, the counted device and the offscreen size.
#include <gtest/gtest.h>

#include <climits>

#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_test_owned.h"

namespace test_device_drawables {

using namespace vek;
using namespace vek_test;

namespace {

// One drawable kind: its class name and factory.
struct DrawableKind {
    // Serves as the trace text that tells which kind failed inside a loop.
    const char* m_className;
    // Returns a new drawable that the caller must release, either through Owned or by hand.
    IDeviceDrawable* (*m_create)();
};

// The static_casts are needed: a captureless lambda converts only to a function pointer with its
// own return type, which would otherwise be deduced as a pointer to the derived interface.
const DrawableKind kDrawableKinds[] = {
    {"DeviceDrawable", [] { return vek_createObject<IDeviceDrawable>(); }},
    {"DeviceWindowDrawable", [] { return static_cast<IDeviceDrawable*>(vek_createObject<IDeviceWindowDrawable>()); }},
    {"DeviceOffscreenDrawable",
     [] { return static_cast<IDeviceDrawable*>(vek_createObject<IDeviceOffscreenDrawable>()); }},
};

}  // namespace

TEST(DeviceDrawables, NewDrawablesHoldNothing)
{
    // Declared first and so destroyed last, after the drawables below.
    GraphicsStarted started;
    for (const DrawableKind& kind : kDrawableKinds) {
        SCOPED_TRACE(kind.m_className);
        Owned<IDeviceDrawable> drawable(kind.m_create());
        ASSERT_NE(drawable.get(), nullptr);
        // The argument says whether the getter adds a reference for the caller. With no device
        // set, both forms must return null.
        EXPECT_EQ(drawable->getGraphicsDevice(0), nullptr);
        EXPECT_EQ(drawable->getGraphicsDevice(1), nullptr);
        EXPECT_NE(drawable->getDeviceDrawableReserved(), nullptr);
    }
    // The table hands out base pointers, so the window and the size are checked on drawables
    // created with their own interface type.
    Owned<IDeviceWindowDrawable> window(vek_createObject<IDeviceWindowDrawable>());
    EXPECT_EQ(window->getWindow(0), nullptr);
    EXPECT_EQ(window->getWindow(1), nullptr);
    Owned<IDeviceOffscreenDrawable> offscreen(vek_createObject<IDeviceOffscreenDrawable>());
    EXPECT_EQ(offscreen->getWidth(), 0);
    EXPECT_EQ(offscreen->getHeight(), 0);
}

// The query for the base drawable answers each kind itself.
TEST(DeviceDrawables, TheBaseQueryAnswersTheDrawableItself)
{
    GraphicsStarted started;
    for (const DrawableKind& kind : kDrawableKinds) {
        SCOPED_TRACE(kind.m_className);
        Owned<IDeviceDrawable> drawable(kind.m_create());
        // Comparing as IObject* checks identity: for the window and offscreen kinds the query must
        // give back the outer object, not the base part it aggregates.
        EXPECT_EQ(drawable->queryInterface(VEK_DEVICE_DRAWABLE_CLASS_GUID), static_cast<IObject*>(drawable.get()));
    }
}

// Follows the reference count through each way a device can be set, read, replaced and dropped.
// othersReferences() leaves out the reference that HeldDevice itself holds, so 0 means that the
// drawable has let go.
TEST(DeviceDrawables, TheDeviceIsHeldWithOneReference)
{
    GraphicsStarted started;
    for (const DrawableKind& kind : kDrawableKinds) {
        SCOPED_TRACE(kind.m_className);
        HeldDevice first;
        HeldDevice second;
        // Kept as a raw pointer because the test chooses the moment of the last release and reads
        // the count right after it.
        IDeviceDrawable* drawable = kind.m_create();
        drawable->setGraphicsDevice(first.m_device);
        EXPECT_EQ(first.othersReferences(), 1u);
        EXPECT_EQ(drawable->getGraphicsDevice(0), first.m_device);
        // Reading with 0 lends the pointer, so the count stays at 1.
        EXPECT_EQ(first.othersReferences(), 1u);
        // The caller's reference comes on top of the drawable's.
        EXPECT_EQ(drawable->getGraphicsDevice(1), first.m_device);
        EXPECT_EQ(first.othersReferences(), 2u);
        // Gives back the reference taken by getGraphicsDevice(1), bringing the count from 2 down
        // to 1.
        first.m_device->release();
        // The device already held stays alive and counted once.
        drawable->setGraphicsDevice(first.m_device);
        EXPECT_EQ(first.othersReferences(), 1u);
        // Replacing the device moves the one reference: the first device drops to 0 and the second
        // rises to 1.
        drawable->setGraphicsDevice(second.m_device);
        EXPECT_EQ(first.othersReferences(), 0u);
        EXPECT_EQ(second.othersReferences(), 1u);
        // Setting null gives up the device without destroying the drawable.
        drawable->setGraphicsDevice(nullptr);
        EXPECT_EQ(second.othersReferences(), 0u);
        EXPECT_EQ(drawable->getGraphicsDevice(1), nullptr);
        // Sets a device again so that the destruction below has one to release.
        drawable->setGraphicsDevice(second.m_device);
        // Destruction releases the device exactly once.
        drawable->release();
        EXPECT_EQ(second.othersReferences(), 0u);
    }
}

TEST(DeviceDrawables, OffscreenSizesAreStoredAsGiven)
{
    GraphicsStarted started;
    Owned<IDeviceOffscreenDrawable> offscreen(vek_createObject<IDeviceOffscreenDrawable>());
    // Negative and extreme values show that the setters neither clamp nor reject. One object takes
    // all the pairs in turn, so {0, 7} must overwrite INT_MIN and INT_MAX, and {0, 0} must then
    // replace the 7.
    const int32_t sizes[][2] = {{640, 480}, {-1, -20}, {INT_MIN, INT_MAX}, {0, 7}, {0, 0}};
    for (const auto& size : sizes) {
        offscreen->setWidth(size[0]);
        offscreen->setHeight(size[1]);
        EXPECT_EQ(offscreen->getWidth(), size[0]);
        EXPECT_EQ(offscreen->getHeight(), size[1]);
    }
}

// The steps a reset runs: release gives up the device, init starts over.
TEST(DeviceDrawables, ResetStepsReleaseTheDeviceAndClearTheSize)
{
    GraphicsStarted started;
    HeldDevice device;
    Owned<IDeviceOffscreenDrawable> offscreen(vek_createObject<IDeviceOffscreenDrawable>());
    offscreen->setGraphicsDevice(device.m_device);
    offscreen->setWidth(320);
    offscreen->setHeight(200);
    // Ends the hold on the device but not the drawable's life, as the reads that follow show.
    offscreen->getDeviceDrawableReserved()->release_This();
    EXPECT_EQ(device.othersReferences(), 0u);
    EXPECT_EQ(offscreen->getGraphicsDevice(0), nullptr);
    // The size belongs to the offscreen part, so it is that part's init_This() that takes 320 by
    // 200 back to 0 by 0.
    offscreen->getDeviceOffscreenDrawableReserved()->init_This();
    EXPECT_EQ(offscreen->getWidth(), 0);
    EXPECT_EQ(offscreen->getHeight(), 0);
}

}  // namespace test_device_drawables
