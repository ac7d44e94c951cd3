// The common module's RGB and YUV functions: they call the picture table's
// entries with every argument and return their result, and refuse (0, one
// line under "common") without application data or with an empty entry.
#include "vek_common/picture/vek_picture_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "vek_common/test_application_data_helpers.h"

namespace test_picture_functions {

using vek_test::LoggingApplicationData;

namespace {

// What the fake entries saw.
struct Seen {
    // The fakes fill this struct with a positional braced list, so the order of the fields is part
    // of their contract: a field moved or inserted here has to be moved in both fakes too.
    int m_calls = 0;
    uint32_t m_first = 0;
    const void* m_pointer = nullptr;
    uint32_t m_pitch = 0;
    bool_t m_blueFirst = 0;
    uint32_t m_vStride = 0;
    vek::PixelPlanesModelEnum m_model = vek::VEK_PIXEL_PLANES_MODEL_NONE;
    vek::ColorSpaceEnum m_colorSpace = vek::VEK_COLOR_SPACE_NONE;
};

// Shared by both fakes and kept between tests, so each test that reads it assigns a fresh Seen
// first.
Seen g_seen;

// The unnamed parameters are not recorded; they are there because the signature has to match the
// table entry's type.
bool_t fakeRGBToYUV(uint32_t p_width, uint32_t, const void* p_source, uint32_t, uint32_t p_pitch, bool_t p_blueFirst,
                    void*, void*, void*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t p_vStride,
                    vek::PixelPlanesModelEnum p_model, vek::ColorSpaceEnum p_colorSpace)
{
    // The old count is read while the new value is being built, before the assignment replaces it,
    // so the count goes on while the other fields show only the latest call.
    g_seen = {g_seen.m_calls + 1, p_width, p_source, p_pitch, p_blueFirst, p_vStride, p_model, p_colorSpace};
    // Width 7 succeeds and any other width fails, which lets a test choose the result it expects
    // to see passed back.
    return p_width == 7 ? 1 : 0;
}

bool_t fakeYUVToRGB(uint32_t p_width, uint32_t, const void* p_y, const void*, const void*, uint32_t, uint32_t,
                    uint32_t, uint32_t, uint32_t, uint32_t p_vStride, void*, uint32_t, uint32_t p_pitch,
                    bool_t p_blueFirst, vek::PixelPlanesModelEnum p_model, vek::ColorSpaceEnum p_colorSpace)
{
    // Here the Y plane is the recorded pointer and the pitch is that of the RGB side, so both
    // fakes fill the same fields.
    g_seen = {g_seen.m_calls + 1, p_width, p_y, p_pitch, p_blueFirst, p_vStride, p_model, p_colorSpace};
    return p_width == 7 ? 1 : 0;
}

bool_t callRGBToYUV(uint32_t p_width, const void* p_source)
{
    // The pitch has its top bit set: 0xFFFFFFF0 is -16 as a 32-bit two's complement number. It
    // must arrive with its bits unchanged.
    return vek_picture_convertRGBToYUV(p_width, 2, p_source, 4, 0xFFFFFFF0u, 1, nullptr, nullptr, nullptr, 0, 0, 0, 0,
                                       0, 99, vek::VEK_PIXEL_PLANES_MODEL_NV21, vek::VEK_COLOR_SPACE_BT_709_FR);
}

bool_t callYUVToRGB(uint32_t p_width, const void* p_y)
{
    // The stride 98, pitch 12, model and color space all differ from those of the other helper, so
    // values left over from an RGB to YUV call cannot pass for this one.
    return vek_picture_convertYUVToRGB(p_width, 2, p_y, nullptr, nullptr, 0, 0, 0, 0, 0, 98, nullptr, 3, 12, 1,
                                       vek::VEK_PIXEL_PLANES_MODEL_YV12, vek::VEK_COLOR_SPACE_BT_601);
}

void setEntries(vek::ApplicationData* p_data, bool p_filled)
{
    // Both entries change under one write lock, so a reader that takes the lock never sees one
    // filled and the other empty. Each path must reach the unlock below.
    p_data->m_picture->m_lock.writeLock();
    p_data->m_picture->setEntry(vek::VEK_PICTURE_SLOT_CONVERT_RGB_TO_YUV, p_filled ? &fakeRGBToYUV : nullptr);
    p_data->m_picture->setEntry(vek::VEK_PICTURE_SLOT_CONVERT_YUV_TO_RGB, p_filled ? &fakeYUVToRGB : nullptr);
    p_data->m_picture->m_lock.unlock();
}

}  // namespace

TEST(PictureFunctions, CallTheTableEntries)
{
    LoggingApplicationData data;
    setEntries(data.get(), true);
    // Only the address matters, as the fakes never read through it.
    const int source = 0;
    g_seen = Seen();
    EXPECT_TRUE(callRGBToYUV(7, &source));
    EXPECT_EQ(1, g_seen.m_calls);
    EXPECT_EQ(&source, g_seen.m_pointer);
    EXPECT_EQ(0xFFFFFFF0u, g_seen.m_pitch);
    EXPECT_EQ(1, g_seen.m_blueFirst);
    EXPECT_EQ(99u, g_seen.m_vStride);
    EXPECT_EQ(vek::VEK_PIXEL_PLANES_MODEL_NV21, g_seen.m_model);
    EXPECT_EQ(vek::VEK_COLOR_SPACE_BT_709_FR, g_seen.m_colorSpace);
    // The entry's result is passed on.
    EXPECT_FALSE(callRGBToYUV(8, &source));
    // The record is not reset between calls, so the counts run 1, 2, 3 and a call that failed to
    // reach its fake would show.
    EXPECT_EQ(2, g_seen.m_calls);

    EXPECT_TRUE(callYUVToRGB(7, &source));
    EXPECT_EQ(3, g_seen.m_calls);
    EXPECT_EQ(&source, g_seen.m_pointer);
    EXPECT_EQ(12u, g_seen.m_pitch);
    EXPECT_EQ(98u, g_seen.m_vStride);
    EXPECT_EQ(vek::VEK_PIXEL_PLANES_MODEL_YV12, g_seen.m_model);
    EXPECT_EQ(vek::VEK_COLOR_SPACE_BT_601, g_seen.m_colorSpace);
    EXPECT_FALSE(callYUVToRGB(9, &source));
    // A 0 returned by the entry itself is an ordinary result and logs nothing, unlike the refusals
    // in the next test.
    EXPECT_EQ("", data.logText());
}

TEST(PictureFunctions, EmptyEntriesAreRefused)
{
    LoggingApplicationData data;
    setEntries(data.get(), false);
    g_seen = Seen();
    // Width 7 would give 1 if a fake were reached, so a false result together with a count of 0
    // shows that the refusal came first.
    EXPECT_FALSE(callRGBToYUV(7, nullptr));
    EXPECT_FALSE(callYUVToRGB(7, nullptr));
    EXPECT_EQ(0, g_seen.m_calls);
    const std::string log = data.logText();
    EXPECT_NE(std::string::npos, log.find("WARN  common bool_t vek_picture_convertRGBToYUV(")) << log;
    EXPECT_NE(std::string::npos, log.find("Function pointer convertRGBToYUV is NULL, unable to execute. Return FALSE"))
        << log;
    EXPECT_NE(std::string::npos, log.find("WARN  common bool_t vek_picture_convertYUVToRGB(")) << log;
    EXPECT_NE(std::string::npos, log.find("Function pointer convertYUVToRGB is NULL, unable to execute. Return FALSE"))
        << log;
}

TEST(PictureFunctions, NoApplicationData)
{
    {
        // The inner scope destroys the application data before the calls below, so even entries
        // that were filled must no longer be reached.
        LoggingApplicationData data;
        setEntries(data.get(), true);
    }
    g_seen = Seen();
    EXPECT_FALSE(callRGBToYUV(7, nullptr));
    EXPECT_FALSE(callYUVToRGB(7, nullptr));
    EXPECT_EQ(0, g_seen.m_calls);
}

TEST(PictureFunctionsDeathTest, MissingTableIsAnAssertion)
{
    // The statement runs in a child process, so the deleted table and the application data left in
    // place do not affect later tests. Standard output is sent to standard error because only the
    // latter is matched against the pattern. The pointer is nulled after the delete so that the
    // assertion sees null and not a dangling address.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek::ApplicationData* data = new vek::ApplicationData(1, 0);
            data->setLogDirectory(vek::String("/dev/null/"));
            vek_setApplicationData(data);
            delete data->m_picture;
            data->m_picture = nullptr;
            callRGBToYUV(7, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(appData->m_picture != NULL\\)");
    // The other direction needs its own child, since the first one ends at its assertion.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            vek::ApplicationData* data = new vek::ApplicationData(1, 0);
            data->setLogDirectory(vek::String("/dev/null/"));
            vek_setApplicationData(data);
            delete data->m_picture;
            data->m_picture = nullptr;
            callYUVToRGB(7, nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(appData->m_picture != NULL\\)");
}

}  // namespace test_picture_functions
