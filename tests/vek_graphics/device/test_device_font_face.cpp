// The font face base every device's faces aggregate: its state when made,
// the metrics record, the counted device and the reset steps.
#include <gtest/gtest.h>

#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_test_owned.h"

namespace test_device_font_face {

using namespace vek;
using namespace vek_test;

namespace {

// Builds a record from positional values, in the order ascender, descender, line height, maximum
// advance.
FontSizeMetrics metrics(float p_ascender, float p_descender, float p_lineHeight, float p_maxAdvance)
{
    FontSizeMetrics result;
    result.m_ascender = p_ascender;
    result.m_descender = p_descender;
    result.m_lineHeight = p_lineHeight;
    result.m_maxAdvance = p_maxAdvance;
    return result;
}

// Exact float comparison is fine here because the values are copied, not calculated. The ASSERT
// guards the reads below it, but a fatal assertion returns only from this helper and the calling
// test goes on.
void expectMetrics(const FontSizeMetrics* p_got, const FontSizeMetrics& p_expected)
{
    ASSERT_NE(p_got, nullptr);
    EXPECT_EQ(p_got->m_ascender, p_expected.m_ascender);
    EXPECT_EQ(p_got->m_descender, p_expected.m_descender);
    EXPECT_EQ(p_got->m_lineHeight, p_expected.m_lineHeight);
    EXPECT_EQ(p_got->m_maxAdvance, p_expected.m_maxAdvance);
}

}  // namespace

TEST(DeviceFontFace, ANewFaceIsUsedAndHasNoMetricsNorDevice)
{
    GraphicsStarted started;
    Owned<IDeviceFontFace> face(vek_createObject<IDeviceFontFace>());
    ASSERT_NE(face.get(), nullptr);
    EXPECT_EQ(face->isUsedForRendering(), 1);
    // Even a new face hands out a record instead of null, and it equals a default-constructed one.
    expectMetrics(face->getFontSizeMetrics(), FontSizeMetrics());
    EXPECT_EQ(face->getGraphicsDevice(0), nullptr);
    EXPECT_EQ(face->getGraphicsDevice(1), nullptr);
}

TEST(DeviceFontFace, MetricsAreOneRecordCopiedIn)
{
    GraphicsStarted started;
    Owned<IDeviceFontFace> face(vek_createObject<IDeviceFontFace>());
    FontSizeMetrics given = metrics(10.0f, -4.0f, 16.5f, 8.0f);
    face->setFontSizeMetrics(given);
    // Changing the caller's struct afterwards tells a copy from a kept pointer: the face must
    // still report 10, not 99.
    given.m_ascender = 99.0f;
    expectMetrics(face->getFontSizeMetrics(), metrics(10.0f, -4.0f, 16.5f, 8.0f));
    // The mutable pointer and the read pointer are the same record.
    EXPECT_EQ(face->getMutableFontSizeMetrics(), face->getFontSizeMetrics());
    // Writes without the setter; reading back 20 instead of 16.5 shows that the change reaches the
    // face's own record.
    face->getMutableFontSizeMetrics()->m_lineHeight = 20.0f;
    EXPECT_EQ(face->getFontSizeMetrics()->m_lineHeight, 20.0f);

    // A new face starts at 1, so the sequence 0, 1, 0 changes the flag at each step and covers
    // both directions.
    const bool_t flags[] = {0, 1, 0};
    for (bool_t flag : flags) {
        face->setUsedForRendering(flag);
        EXPECT_EQ(face->isUsedForRendering(), flag);
    }
}

// The first device's count goes to 1 when set, 2 with the caller's reference, 1 once that is
// released, and 0 when the second device takes its place.
TEST(DeviceFontFace, TheDeviceIsHeldWithOneReference)
{
    GraphicsStarted started;
    HeldDevice first;
    HeldDevice second;
    // A raw pointer, so that the test can release the face itself and then check the second
    // device's count.
    IDeviceFontFace* face = vek_createObject<IDeviceFontFace>();
    face->setGraphicsDevice(first.m_device);
    EXPECT_EQ(first.othersReferences(), 1u);
    EXPECT_EQ(face->getGraphicsDevice(1), first.m_device);
    EXPECT_EQ(first.othersReferences(), 2u);
    first.m_device->release();
    // Setting the device already held must not add a second reference, so the count stays at 1.
    face->setGraphicsDevice(first.m_device);
    EXPECT_EQ(first.othersReferences(), 1u);
    face->setGraphicsDevice(second.m_device);
    EXPECT_EQ(first.othersReferences(), 0u);
    EXPECT_EQ(second.othersReferences(), 1u);
    face->setGraphicsDevice(nullptr);
    EXPECT_EQ(second.othersReferences(), 0u);
    face->setGraphicsDevice(second.m_device);
    face->release();
    EXPECT_EQ(second.othersReferences(), 0u);
}

// A reset (release, then init) gives up the device and starts over as new.
TEST(DeviceFontFace, ResetStepsStartOver)
{
    GraphicsStarted started;
    HeldDevice device;
    Owned<IDeviceFontFace> face(vek_createObject<IDeviceFontFace>());
    // These three calls move the device, the flag and the metrics away from their starting values;
    // otherwise the checks at the end would pass without any reset.
    face->setGraphicsDevice(device.m_device);
    face->setUsedForRendering(0);
    face->setFontSizeMetrics(metrics(1.0f, 2.0f, 3.0f, 4.0f));
    face->getDeviceFontFaceReserved()->release_This();
    // Read between the two steps to show that release_This(), not init_This(), is what gives up
    // the device.
    EXPECT_EQ(device.othersReferences(), 0u);
    face->getDeviceFontFaceReserved()->init_This();
    EXPECT_EQ(face->isUsedForRendering(), 1);
    expectMetrics(face->getFontSizeMetrics(), FontSizeMetrics());
    EXPECT_EQ(face->getGraphicsDevice(0), nullptr);
}

}  // namespace test_device_font_face
