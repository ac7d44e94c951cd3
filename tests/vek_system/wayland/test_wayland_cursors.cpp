// The Wayland window's cursors on the test compositor: system cursors looked
// up in a fixture theme by their names and alternatives, temporary and kept
// cursors, and the colour and simulated monochrome images as the compositor
// reads them from their buffers; the refusals that leave the cursor alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_system/wayland/vek_test_cursor_theme.h"
#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_owned.h"

namespace test_wayland_cursors {

using namespace vek;
using namespace vek_test;

namespace {

// Theme cursors told apart by size and hot spot: no "text", "help", "wait",
// "cross" or "not-allowed"; both "size_all" and its alternative "fleur".
const std::vector<FixtureCursorTheme::Cursor> kThemeCursors = {
    {"left_ptr", 8, 8, 1, 1},        {"xterm", 10, 10, 5, 5}, {"question_arrow", 12, 12, 2, 3},
    {"size_all", 14, 14, 7, 7},      {"fleur", 16, 16, 8, 8}, {"watch", 6, 6, 3, 3},
};

// The theme is a member, so it is built with the fixture object, before gtest calls SetUp, and
// lasts until after TearDown. Tests wrap their calls in requestsOf and compare the requests that
// the compositor logged.
class WaylandCursorTest : public StartedWaylandWindow {
protected:
    // The requests that a call sends, after a round trip.
    std::vector<std::string> requestsOf(const std::function<void()>& p_call)
    {
        // The log's length before the call marks where its requests begin. Requests of earlier
        // calls that are still on their way would land behind this mark and be counted too, so
        // tests make a round trip first where they need an exact list.
        const size_t first = m_compositor.log().size();
        p_call();
        // Requests are sent without waiting for the compositor. The round trip ends after the
        // compositor has handled what was sent before it, so the log is complete when it is read.
        EXPECT_TRUE(roundTrip());
        return logFrom(first);
    }

    FixtureCursorTheme m_theme{kThemeCursors};
};

// Builds an 8-bit luminance mask with 0xFF where p_set answers true and 0x00 elsewhere. The caller
// owns the image; the tests hand it to Owned.
IImage* newMask(uint32_t p_width, uint32_t p_height, const std::function<bool(uint32_t, uint32_t)>& p_set)
{
    IImage* image = vek_createObject<IImage>();
    image->init(p_width, p_height, 0, VEK_PIXEL_FORMAT_LUMINANCE_8, VEK_COLOR_SPACE_RGB,
                static_cast<PixelFormatEnum>(0), 0);
    // getData gives a const pointer, so the cast is needed to fill the image's own memory in
    // place.
    uint8_t* pixels = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            // Rows are stepped by the image's pitch, not by p_width, as a row may be longer than
            // its pixels. The size_t cast keeps the offset from being computed in 32 bits.
            pixels[size_t(y) * image->getPitch() + x] = p_set(x, y) ? 0xFF : 0x00;
        }
    }
    return image;
}

// The simulated monochrome cursor of a mask, worked out pixel by pixel: the
// mask's pixels inside the one-pixel border in black, the pixels next to
// them (left, right, above, below, read over the whole mask) in white, the
// rest transparent; as blue, green, red, alpha bytes.
std::vector<uint8_t> monochromeModel(uint32_t p_width, uint32_t p_height,
                                     const std::function<bool(uint32_t, uint32_t)>& p_set)
{
    std::vector<uint8_t> bytes;
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            // Written as x + 1 < p_width because p_width - 1 would wrap for a width of 0. For a 32
            // pixel mask the inside is 1 to 30 on both axes; a side shorter than 3 has no inside
            // at all.
            const bool inside = x >= 1 && y >= 1 && x + 1 < p_width && y + 1 < p_height;
            const bool black = inside && p_set(x, y);
            // The test of inside comes first and short-circuits, so x - 1 and y - 1 cannot wrap at
            // 0 and p_set is not asked beyond the mask. Neighbours on the border do count here,
            // although border pixels themselves stay transparent.
            const bool white =
                inside && (p_set(x - 1, y) || p_set(x + 1, y) || p_set(x, y - 1) || p_set(x, y + 1));
            // Black wins where a set pixel also has set neighbours. Black and transparent share
            // the value 0x00 and differ in alpha alone: 0, 0, 0, 255 against 0, 0, 0, 0.
            const uint8_t value = black ? 0x00 : white ? 0xFF : 0x00;
            const uint8_t alpha = black || white ? 0xFF : 0x00;
            bytes.insert(bytes.end(), {value, value, value, alpha});
        }
    }
    return bytes;
}

}  // namespace

// The primary name wins over its alternative; the alternative serves when the
// theme lacks the primary; unknown values are "left_ptr".
TEST_F(WaylandCursorTest, SystemCursorsAreLookedUpByNameThenAlternative)
{
    struct Case {
        uint32_t m_cursor;
        uint32_t m_size;
        int32_t m_hotX;
        int32_t m_hotY;
    };
    // The sizes tell which theme cursor was found. Size 10 is "xterm", standing in for the missing
    // "text". "size_all" has 14 and its alternative "fleur" 16, so 14 shows that the primary name
    // was taken. Size 8 is "left_ptr", expected for the default, the reserved value 16 and the
    // values 18 and 1000.
    const Case cases[] = {
        {VEK_SYSTEM_POINTER_CURSOR_TEXT, 10, 5, 5},      {VEK_SYSTEM_POINTER_CURSOR_HELP, 12, 2, 3},
        {VEK_SYSTEM_POINTER_CURSOR_SIZE_ALL, 14, 7, 7},  {VEK_SYSTEM_POINTER_CURSOR_MOVE, 14, 7, 7},
        {VEK_SYSTEM_POINTER_CURSOR_BUSY, 6, 3, 3},       {VEK_SYSTEM_POINTER_CURSOR_DEFAULT, 8, 1, 1},
        {VEK_SYSTEM_POINTER_CURSOR_RESERVED_16, 8, 1, 1}, {18, 8, 1, 1},
        {1000, 8, 1, 1},
    };
    // A serial set by hand, so that the 42 in set_cursor shows that the window passes on its enter
    // serial. The other tests leave it alone and expect 0.
    m_window->m_enterSerial = 42;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_cursor);
        bool_t result = 0;
        const std::vector<std::string> requests = requestsOf([&] {
            result = m_window->setSystemPointerCursor(static_cast<SystemPointerCursorEnum>(c.m_cursor), 0);
        });
        EXPECT_EQ(1, result);
        const std::string size = std::to_string(c.m_size);
        const std::vector<std::string> expected = {
            "wl_surface.attach wl_buffer 0 0", "wl_surface.damage_buffer 0 0 " + size + " " + size,
            "wl_surface.commit",
            "wl_pointer.set_cursor 42 wl_surface " + std::to_string(c.m_hotX) + " " + std::to_string(c.m_hotY)};
        // The first call also creates the cursor surface, so just the last four requests are
        // compared. The assertion has to come first: with fewer than four, end() - 4 would point
        // before the vector.
        ASSERT_LE(4u, requests.size());
        EXPECT_EQ(expected, std::vector<std::string>(requests.end() - 4, requests.end()));
        EXPECT_EQ(c.m_size, uint32_t(m_compositor.attachedBuffer().m_width));
        EXPECT_EQ(Vector2<int32_t>(c.m_hotX, c.m_hotY), m_window->m_cursorHotspot);
    }
    // One cursor surface served them all.
    EXPECT_EQ(1u + 1u, m_compositor.countLogged("wl_compositor.create_surface"));

    // Neither name in the theme: the primary one is reported.
    const std::vector<std::string> requests =
        requestsOf([&] { EXPECT_EQ(0, m_window->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_NOT_ALLOWED, 0)); });
    // A failed lookup sends nothing, not even an empty cursor.
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(1u, m_setup.countInLog("Unable to get cursor with name:not-allowed"));
    EXPECT_EQ(0, m_window->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_CROSS, 0));
    EXPECT_EQ(1u, m_setup.countInLog("Unable to get cursor with name:cross"));
}

// A temporary cursor has its own surface and leaves the kept hot spot; showing
// the cursor brings the kept one back, "left_ptr" when none was kept.
TEST_F(WaylandCursorTest, TemporaryCursorsAreNotShownAgain)
{
    // No cursor has been set yet, so showing falls back to "left_ptr", which the fixture theme
    // holds as 8x8 with hot spot 1, 1.
    std::vector<std::string> requests = requestsOf([&] { m_window->showPointerCursor(1); });
    EXPECT_EQ("wl_pointer.set_cursor 0 wl_surface 1 1", requests.back());
    EXPECT_EQ(8, m_compositor.attachedBuffer().m_width);

    ASSERT_EQ(1, m_window->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_TEXT, 0));
    // Kept to check below that the temporary cursor neither replaces nor reuses this surface.
    wl_surface* kept = m_window->m_cursorSurface;
    // The ASSERT leaves just the lambda when it fails, not the test; requestsOf then still makes
    // its round trip.
    requests = requestsOf([&] { ASSERT_EQ(1, m_window->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_HELP, 1)); });
    EXPECT_EQ(1, std::count(requests.begin(), requests.end(), "wl_compositor.create_surface"));
    EXPECT_EQ("wl_pointer.set_cursor 0 wl_surface 2 3", requests.back());
    EXPECT_NE(nullptr, m_window->m_temporaryCursorSurface);
    EXPECT_NE(kept, m_window->m_temporaryCursorSurface);
    EXPECT_EQ(kept, m_window->m_cursorSurface);
    EXPECT_EQ(Vector2<int32_t>(5, 5), m_window->m_cursorHotspot);
    EXPECT_EQ(1, m_window->isPointerCursorShown());

    // Hiding sends its requests outside requestsOf. The round trip after it gets them into the log
    // first, so that the next list holds what showing alone sends.
    m_window->showPointerCursor(0);
    ASSERT_TRUE(roundTrip());
    requests = requestsOf([&] { m_window->showPointerCursor(1); });
    // A single request is enough, as the kept surface still has its buffer and needs no new attach
    // or commit. The hot spot 5, 5 is that of "xterm"; 2, 3 would mean that the temporary
    // "question_arrow" had come back.
    EXPECT_EQ(std::vector<std::string>{"wl_pointer.set_cursor 0 wl_surface 5 5"}, requests);

    // The surfaces go with the window.
    requests = requestsOf([&] { ASSERT_EQ(1, m_window->stop()); });
    // The three are the window's surface, the kept cursor's and the temporary cursor's.
    EXPECT_EQ(3u, static_cast<size_t>(std::count(requests.begin(), requests.end(), "wl_surface.destroy")));
}

// The buffer holds the image's BGRA bytes as ARGB8888 rows of width x 4
// bytes; the hot spot is passed unscaled.
TEST_F(WaylandCursorTest, ColourCursorBuffersHoldTheImage)
{
    // Packs blue into the highest byte, then green, red and alpha. Every channel stays below 256
    // for a 5x3 image, so none spills into the next. Pixel (2, 1) has blue 81, green 72, red 21
    // and alpha 0x82; a swapped channel, row or column would show.
    const std::function<uint32_t(uint32_t, uint32_t)> pattern = [](uint32_t p_x, uint32_t p_y) {
        return (p_x * 40u + 1u) << 24 | (p_y * 70u + 2u) << 16 | (p_x * p_y * 9u + 3u) << 8 | (0x80u + p_x);
    };
    Owned<IImage> image(newBgraImage(5, 3, pattern));
    std::vector<std::string> requests = requestsOf([&] {
        ASSERT_EQ(1, m_window->setPointerCursor(image.get(), nullptr, nullptr, Vector2<int32_t>(2, 1),
                                                VEK_POINTER_CURSOR_TYPE_COLOR, 1.0, 0));
    });
    // A row takes 5 x 4 = 20 bytes and three rows 60, the size of the pool. The last 0 of
    // create_buffer is the format ARGB8888. The pool can be destroyed at once because a wl_buffer
    // keeps the pool's memory alive. The surface is created here since this is the window's first
    // cursor.
    const std::vector<std::string> expected = {"wl_shm.create_pool 60",
                                               "wl_shm_pool.create_buffer 0 5 3 20 0",
                                               "wl_shm_pool.destroy",
                                               "wl_compositor.create_surface",
                                               "wl_surface.attach wl_buffer 0 0",
                                               "wl_surface.damage 0 0 5 3",
                                               "wl_surface.commit",
                                               "wl_pointer.set_cursor 0 wl_surface 2 1"};
    EXPECT_EQ(expected, requests);
    TestCompositor::AttachedBuffer buffer = m_compositor.attachedBuffer();
    std::vector<uint8_t> bytes;
    for (uint32_t y = 0; y < 3; ++y) {
        for (uint32_t x = 0; x < 5; ++x) {
            const uint32_t bgra = pattern(x, y);
            // The bytes are taken out by shifts, highest first, so the expected order of blue,
            // green, red, alpha does not depend on the host's byte order.
            bytes.insert(bytes.end(), {uint8_t(bgra >> 24), uint8_t(bgra >> 16), uint8_t(bgra >> 8), uint8_t(bgra)});
        }
    }
    EXPECT_EQ(bytes, buffer.m_bytes);

    // Scaled by 2 (a plain colour stays itself whatever the filter); the AND
    // mask of a masked colour cursor is not needed. The old buffer goes.
    Owned<IImage> plain(newBgraImage(3, 2, [](uint32_t, uint32_t) { return 0x10C0E0FFu; }));
    requests = requestsOf([&] {
        ASSERT_EQ(1, m_window->setPointerCursor(plain.get(), nullptr, nullptr, Vector2<int32_t>(7, 9),
                                                VEK_POINTER_CURSOR_TYPE_MASKED_COLOR, 2.0, 0));
    });
    // The surface exists by now, so the list starts with the old buffer's removal instead of a
    // create_surface further on.
    EXPECT_EQ("wl_buffer.destroy", requests.front());
    // Doubling the 3x2 image gives 6x4, yet the hot spot stays 7, 9: it is neither multiplied by
    // the scale nor clamped to the image, outside which it lies here.
    EXPECT_EQ("wl_pointer.set_cursor 0 wl_surface 7 9", requests.back());
    buffer = m_compositor.attachedBuffer();
    EXPECT_EQ(6, buffer.m_width);
    EXPECT_EQ(4, buffer.m_height);
    EXPECT_EQ(24, buffer.m_stride);
    EXPECT_EQ(0u, buffer.m_format);
    std::vector<uint8_t> plainBytes;
    for (int i = 0; i < 6 * 4; ++i) {
        plainBytes.insert(plainBytes.end(), {0x10, 0xC0, 0xE0, 0xFF});
    }
    EXPECT_EQ(plainBytes, buffer.m_bytes);
    EXPECT_EQ(Vector2<int32_t>(7, 9), m_window->m_cursorHotspot);
}

// The XOR mask drawn in black with a white outline inside a transparent
// border, at scale 1 and doubled pixel for pixel at scale 2; the AND mask
// gives only the size.
TEST_F(WaylandCursorTest, MonochromeCursorBuffersHoldTheSimulatedImage)
{
    const std::function<bool(uint32_t, uint32_t)> shape = [](uint32_t p_x, uint32_t p_y) {
        // The pattern reaches the border on purpose. Pixel (0, 11) is set, as 33 % 11 = 0, while
        // (1, 11) gives 40 % 11 = 7 and is not. None of the other three neighbours of (1, 11) is
        // set, so it turns white through the border pixel alone. Pixel (0, 5) is set by the extra
        // clause, since 15 % 11 = 4.
        return p_x < 32 && p_y < 32 && ((p_x * 7 + p_y * 3) % 11 < 3 || (p_x == 0 && p_y == 5));
    };
    Owned<IImage> andMask(newMask(32, 32, [](uint32_t, uint32_t) { return false; }));
    Owned<IImage> xorMask(newMask(32, 32, shape));
    const std::vector<uint8_t> model = monochromeModel(32, 32, shape);
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        std::vector<std::string> requests = requestsOf([&] {
            ASSERT_EQ(1, m_window->setPointerCursor(nullptr, andMask.get(), xorMask.get(), Vector2<int32_t>(4, 6),
                                                    VEK_POINTER_CURSOR_TYPE_MONOCHROME, scale, 0));
        });
        const uint32_t side = static_cast<uint32_t>(32 * scale);
        // The damage is third from the end, before the commit and the set_cursor. Counting from
        // the end leaves out the requests ahead of it, which differ between the first cursor and a
        // later one.
        EXPECT_EQ("wl_surface.damage 0 0 " + std::to_string(side) + " " + std::to_string(side),
                  requests[requests.size() - 3]);
        EXPECT_EQ("wl_pointer.set_cursor 0 wl_surface 4 6", requests.back());
        const TestCompositor::AttachedBuffer buffer = m_compositor.attachedBuffer();
        ASSERT_EQ(int32_t(side), buffer.m_width);
        ASSERT_EQ(int32_t(side), buffer.m_height);
        EXPECT_EQ(int32_t(side * 4), buffer.m_stride);
        EXPECT_EQ(size_t(side) * side * 4, buffer.m_bytes.size());
        std::vector<uint8_t> expected;
        for (uint32_t y = 0; y < side; ++y) {
            for (uint32_t x = 0; x < side; ++x) {
                // Maps a buffer pixel back to its model pixel. The multiplication must come before
                // the division, as 32 / 64 would be 0. At side 64, x = 9 and y = 5 give column 4
                // and row 2, so the offset is (2 x 32 + 4) x 4 = 272.
                const size_t from = (size_t(y * 32 / side) * 32 + x * 32 / side) * 4;
                expected.insert(expected.end(), model.begin() + std::ptrdiff_t(from),
                                model.begin() + std::ptrdiff_t(from + 4));
            }
        }
        EXPECT_EQ(expected, buffer.m_bytes);
    }
}

// Refused or ignored calls send nothing and keep the cursor that was set.
TEST_F(WaylandCursorTest, RefusalsLeaveTheCursorAlone)
{
    Owned<IImage> colour(newBgraImage(4, 4, [](uint32_t, uint32_t) { return 0x112233FFu; }));
    Owned<IImage> tiny(newBgraImage(1, 1, [](uint32_t, uint32_t) { return 0x112233FFu; }));
    Owned<IImage> empty(vek_createObject<IImage>());
    Owned<IImage> mask(newMask(5, 5, [](uint32_t, uint32_t) { return true; }));
    // Two pixels wide, so a one-pixel border on both sides leaves nothing to draw. As AND mask it
    // gives the cursor's size: the cases with it answer 1, send nothing and keep the old cursor.
    Owned<IImage> narrowMask(newMask(2, 8, [](uint32_t, uint32_t) { return true; }));
    // The cursor that has to survive. Its hot spot 1, 2 differs from the 3, 3 passed by the cases,
    // so a refused call that stored its hot spot would be noticed.
    ASSERT_EQ(1, m_window->setPointerCursor(colour.get(), nullptr, nullptr, Vector2<int32_t>(1, 2),
                                            VEK_POINTER_CURSOR_TYPE_COLOR, 1.0, 0));
    // Gets this cursor's own requests into the log before the cases, which expect empty lists.
    ASSERT_TRUE(roundTrip());
    wl_buffer* const buffer = m_window->m_cursorBuffer;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const IImage* m_colour;
        const IImage* m_andMask;
        const IImage* m_xorMask;
        uint32_t m_type;
        double m_scale;
        bool_t m_result;
        const char* m_warning;  // null: none
    };
    // Types 0, 1 and 5 are ignored with the answer 1, even with an image. Types 2 and 3 need the
    // colour image, type 4 both masks. The narrow mask answers 1 even at scale nan, so its size
    // settles the call before the scale can refuse it. A 1 pixel side at 0.5 and a 5 pixel side at
    // 0.1 both come to half a pixel, which is refused.
    const Case cases[] = {
        {colour.get(), nullptr, nullptr, 0, 1.0, 1, nullptr},
        {colour.get(), nullptr, nullptr, 1, 1.0, 1, nullptr},
        {colour.get(), mask.get(), mask.get(), 5, 1.0, 1, nullptr},
        {nullptr, nullptr, nullptr, 2, 1.0, 0, "Cannot set NULL color image with cursor type:Color"},
        {nullptr, mask.get(), nullptr, 3, 1.0, 0, "Cannot set NULL color image with cursor type:MaskedColor"},
        {nullptr, nullptr, mask.get(), 4, 1.0, 0, "Cannot set NULL AND mask image with cursor type:Monochrome"},
        {nullptr, mask.get(), nullptr, 4, 1.0, 0, "Cannot set NULL XOR mask image with cursor type:Monochrome"},
        {nullptr, narrowMask.get(), mask.get(), 4, 1.0, 1, nullptr},
        {nullptr, narrowMask.get(), mask.get(), 4, nan, 1, nullptr},
        {colour.get(), nullptr, nullptr, 2, nan, 0, "Cannot set pointer cursor with scale:nan"},
        {colour.get(), nullptr, nullptr, 2, infinity, 0, "Cannot set pointer cursor with scale:inf"},
        {colour.get(), nullptr, nullptr, 2, 0.0, 0, "Cannot set pointer cursor with scale:0"},
        {colour.get(), nullptr, nullptr, 3, -1.0, 0, "Cannot set pointer cursor with scale:-1"},
        {nullptr, mask.get(), mask.get(), 4, -2.0, 0, "Cannot set pointer cursor with scale:-2"},
        {tiny.get(), nullptr, nullptr, 2, 0.5, 0, "Cannot set pointer cursor of 1x1 pixels at scale:0.5"},
        {empty.get(), nullptr, nullptr, 2, 1.0, 0, "Cannot set pointer cursor of 0x0 pixels at scale:1"},
        {nullptr, mask.get(), mask.get(), 4, 0.1, 0, "Cannot set pointer cursor of 5x5 pixels at scale:0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_type) + " at " + std::to_string(c.m_scale));
        // Counted before the call, so that the check below asks for one new warning whatever the
        // log already holds.
        const size_t warned = c.m_warning != nullptr ? m_setup.countInLog(c.m_warning) : 0;
        const std::vector<std::string> requests = requestsOf([&] {
            EXPECT_EQ(c.m_result, m_window->setPointerCursor(c.m_colour, c.m_andMask, c.m_xorMask,
                                                             Vector2<int32_t>(3, 3),
                                                             static_cast<PointerCursorTypeEnum>(c.m_type), c.m_scale,
                                                             0));
        });
        // gtest evaluates the streamed part just when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(requests.empty()) << requests.front();
        if (c.m_warning != nullptr) {
            EXPECT_EQ(warned + 1, m_setup.countInLog(c.m_warning));
        }
        EXPECT_EQ(buffer, m_window->m_cursorBuffer);
        EXPECT_EQ(Vector2<int32_t>(1, 2), m_window->m_cursorHotspot);
    }
}

// A window without a display refuses all three and still stores the flag.
TEST(WaylandCursorWithoutDisplay, OperationsRefuse)
{
    WaylandSetup setup;
    // Created by its registered name and given no display. The dynamic_cast yields null if the
    // name makes another class, which the next assertion catches.
    Owned<WaylandWindow> window(dynamic_cast<WaylandWindow*>(vek_createObjectFromName(String("WaylandWindow"))));
    ASSERT_NE(nullptr, window.get());
    Owned<IImage> colour(newBgraImage(4, 4, [](uint32_t, uint32_t) { return 0x112233FFu; }));
    EXPECT_EQ(0, window->setSystemPointerCursor(VEK_SYSTEM_POINTER_CURSOR_TEXT, 0));
    EXPECT_EQ(0, window->setPointerCursor(colour.get(), nullptr, nullptr, Vector2<int32_t>(0, 0),
                                          VEK_POINTER_CURSOR_TYPE_COLOR, 1.0, 0));
    window->showPointerCursor(0);
    EXPECT_EQ(0, window->isPointerCursorShown());
    // One warning from each of the three calls above. showPointerCursor returns nothing, so its
    // refusal shows in the log alone, while the flag it stored is read back as 0.
    EXPECT_EQ(3u, setup.countInLog("Cannot set pointer cursor with NULL system display"));
    // Starts at 9, 9 so that the zeros below prove that consumePointerDelta writes its result even
    // when it answers 0.
    Vector2<int32_t> delta(9, 9);
    window->m_pointerInside = 0;
    EXPECT_EQ(0, window->consumePointerDelta(delta));
    EXPECT_EQ(Vector2<int32_t>(0, 0), delta);
}

}  // namespace test_wayland_cursors
