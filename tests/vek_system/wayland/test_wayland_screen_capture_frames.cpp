// The capture stream's handlers fed by hand, without a daemon: format
// negotiation from crafted Format pods (the parameters offered back, the
// display's screen-cast size by generation, refused pods), frame intake
// from crafted pw_buffers (the newest good one kept, every bound of the
// frame checked, conversions to BGRA_32) and cursor metadata.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_system/wayland/vek_test_pipewire_buffers.h"
#include "vek_system/wayland/vek_test_wayland_setup.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"

#include <spa/param/buffers.h>

namespace test_wayland_screen_capture_frames {

using namespace vek;
using namespace vek_test;

namespace {

using Pixel = std::array<uint8_t, 4>;

// Rows are stepped by the image's own pitch, so padding after a row does no harm. Four bytes per
// pixel are assumed and neither coordinate is checked: callers must pass a 32-bit image and a
// position inside it.
Pixel pixelOf(const IImage* p_image, uint32_t p_x, uint32_t p_y)
{
    // The row is widened to size_t before the multiplication, so a large pitch times row is not
    // computed in 32 bits.
    const uint8_t* at = static_cast<const uint8_t*>(p_image->getData()) + size_t(p_y) * p_image->getPitch() + p_x * 4;
    return {at[0], at[1], at[2], at[3]};
}

// Every pixel of p_image against the crafted rows of p_buffer (p_stride
// apart), each source pixel mapped by p_map.
void expectFrame(const IImage* p_image, CraftedBuffer& p_buffer, uint32_t p_width, uint32_t p_height,
                 uint32_t p_stride, const std::function<Pixel(const uint8_t*)>& p_map)
{
    // A failed ASSERT leaves only this helper, not the test that called it; it keeps the lines
    // below from reading through a null image.
    ASSERT_NE(nullptr, p_image);
    EXPECT_EQ(p_width, p_image->getWidth());
    EXPECT_EQ(p_height, p_image->getHeight());
    EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, p_image->getFormat());
    for (uint32_t y = 0; y < p_height; ++y) {
        for (uint32_t x = 0; x < p_width; ++x) {
            // ASSERT rather than EXPECT, so a wrong frame reports its first bad pixel and not up
            // to 40 x 6 = 240 of them.
            ASSERT_EQ(p_map(p_buffer.pixel(x, y, p_stride)), pixelOf(p_image, x, y)) << x << "," << y;
        }
    }
}

// The map for frames that are BGRA_32 already: all four bytes, alpha included, must arrive
// unchanged.
Pixel sameBytes(const uint8_t* p_source)
{
    return {p_source[0], p_source[1], p_source[2], p_source[3]};
}

// Handlers are called directly on a fake stream record, so no capture is needed unless a test
// looks at what reaches the display. gtest builds the fixture anew for each test, and with it the
// setup.
class PipeWireHandlers : public testing::Test {
protected:
    size_t count(const std::string& p_text) const { return m_setup.countInLog(p_text); }

    WaylandSetup m_setup;
};

// --- format negotiation ---

TEST_F(PipeWireHandlers, EachSupportedFormatIsTakenAndTheStreamParametersAreOffered)
{
    // Formats with an unused byte (x) and those with alpha map to different values, because the
    // frame conversion later has to force alpha to 255 for the former.
    const struct {
        uint32_t m_spa;
        PixelFormatEnum m_format;
    } formats[] = {
        {SPA_VIDEO_FORMAT_RGBx, VEK_PIXEL_FORMAT_RGBX_32}, {SPA_VIDEO_FORMAT_BGRx, VEK_PIXEL_FORMAT_BGRX_32},
        {SPA_VIDEO_FORMAT_xRGB, VEK_PIXEL_FORMAT_XRGB_32}, {SPA_VIDEO_FORMAT_xBGR, VEK_PIXEL_FORMAT_XBGR_32},
        {SPA_VIDEO_FORMAT_RGBA, VEK_PIXEL_FORMAT_RGBA_32}, {SPA_VIDEO_FORMAT_BGRA, VEK_PIXEL_FORMAT_BGRA_32},
    };
    for (const auto& format : formats) {
        // A new fake for each format: m_offers then holds just the offer that this format caused.
        FakePipeWireStream fake;
        handlePipeWireStreamParamChanged(fake.record(), SPA_PARAM_Format,
                                         asPod(makeVideoFormatPod(format.m_spa, 64, 48)));
        EXPECT_EQ(format.m_format, fake.record()->m_pixelFormat) << format.m_spa;
        EXPECT_EQ(64u, fake.record()->m_width);
        EXPECT_EQ(48u, fake.record()->m_height);
        EXPECT_EQ(1, fake.record()->m_formatValid);
        // One offer made of three pods. The checks further down rely on their order: buffers,
        // header metadata, cursor metadata.
        ASSERT_EQ(1u, fake.m_offers.size());
        ASSERT_EQ(3u, fake.m_offers[0].size());
    }

    FakePipeWireStream fake;
    // Width and height differ on purpose: the row is 100 x 4 = 400 bytes and the frame 400 x 30 =
    // 12000. Swapped dimensions would give a stride of 120.
    handlePipeWireStreamParamChanged(fake.record(), SPA_PARAM_Format,
                                     asPod(makeVideoFormatPod(SPA_VIDEO_FORMAT_BGRx, 100, 30)));
    ASSERT_EQ(1u, fake.m_offers.size());
    const std::vector<std::vector<uint8_t>>& pods = fake.m_offers[0];
    const spa_pod* buffers = asPod(pods[0]);
    EXPECT_TRUE(spa_pod_is_object_type(buffers, SPA_TYPE_OBJECT_ParamBuffers));
    EXPECT_EQ(SPA_PARAM_Buffers, reinterpret_cast<const spa_pod_object*>(buffers)->body.id);
    // SPA stores a Range choice as default, minimum, maximum, so {8, 2, 16} asks for 8 buffers and
    // accepts 2 to 16. Fields of choice None are fixed and carry a single value; a Flags choice
    // carries a bit mask.
    const struct {
        uint32_t m_key;
        uint32_t m_choice;
        std::vector<int32_t> m_values;
    } bufferFields[] = {
        {SPA_PARAM_BUFFERS_buffers, SPA_CHOICE_Range, {8, 2, 16}},
        {SPA_PARAM_BUFFERS_blocks, SPA_CHOICE_None, {1}},
        {SPA_PARAM_BUFFERS_size, SPA_CHOICE_None, {100 * 30 * 4}},
        {SPA_PARAM_BUFFERS_stride, SPA_CHOICE_None, {400}},
        {SPA_PARAM_BUFFERS_align, SPA_CHOICE_None, {16}},
        {SPA_PARAM_BUFFERS_dataType, SPA_CHOICE_Flags, {6}},
    };
    for (const auto& field : bufferFields) {
        const PodInts found = findPodInts(buffers, field.m_key);
        EXPECT_EQ(field.m_choice, found.m_choice) << field.m_key;
        EXPECT_EQ(field.m_values, found.m_values) << field.m_key;
    }
    const spa_pod* header = asPod(pods[1]);
    const spa_pod* cursor = asPod(pods[2]);
    for (const spa_pod* meta : {header, cursor}) {
        EXPECT_TRUE(spa_pod_is_object_type(meta, SPA_TYPE_OBJECT_ParamMeta));
        EXPECT_EQ(SPA_PARAM_Meta, reinterpret_cast<const spa_pod_object*>(meta)->body.id);
    }
    EXPECT_EQ(std::vector<int32_t>{SPA_META_Header}, findPodInts(header, SPA_PARAM_META_type).m_values);
    // 32 bytes is the size of spa_meta_header: two 32-bit fields and three 64-bit ones.
    EXPECT_EQ(std::vector<int32_t>{32}, findPodInts(header, SPA_PARAM_META_size).m_values);
    EXPECT_EQ(std::vector<int32_t>{SPA_META_Cursor}, findPodInts(cursor, SPA_PARAM_META_type).m_values);
    const PodInts cursorSize = findPodInts(cursor, SPA_PARAM_META_size);
    EXPECT_EQ(uint32_t(SPA_CHOICE_Range), cursorSize.m_choice);
    // Default, minimum, maximum again. The cursor and bitmap headers take 28 + 20 = 48 bytes, so
    // the minimum of 52 leaves room for one 4-byte pixel, and the maximum is 48 + 1024 x 1024 x 4
    // = 4194352. That matches the largest bitmap the cursor parser accepts, 1024 pixels a side;
    // change the two together.
    EXPECT_EQ((std::vector<int32_t>{589872, 52, 4194352}), cursorSize.m_values);
}

TEST_F(PipeWireHandlers, RefusedFormatsChangeNothingAndOfferNothing)
{
    const char* const unparsed = "Unable to parse PipeWire stream video format";
    // A well-formed pod that holds a plain integer, for the case where the parameter is no object
    // at all.
    std::vector<uint8_t> intPod(64);
    {
        // The builder writes into the vector's memory and never grows it here, so the vector needs
        // enough size beforehand and must outlive the pod's use.
        spa_pod_builder builder;
        spa_pod_builder_init(&builder, intPod.data(), static_cast<uint32_t>(intPod.size()));
        spa_pod_builder_int(&builder, 5);
    }
    // An object, but of the wrong type: it arrives under the Format id and must be refused by its
    // object type.
    std::vector<uint8_t> buffersObject(256);
    {
        spa_pod_builder builder;
        spa_pod_builder_init(&builder, buffersObject.data(), static_cast<uint32_t>(buffersObject.size()));
        spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers,
                                   SPA_PARAM_BUFFERS_buffers, SPA_POD_Int(4));
    }
    // Three outcomes are covered: a pod that cannot be parsed, one that parses but has an unusable
    // format or size, and one with another parameter id, which is skipped without a message. A
    // supported format with a zero dimension gets the same message as an unsupported format.
    const struct {
        const char* m_case;
        uint32_t m_id;
        std::vector<uint8_t> m_pod;
        std::string m_message;  // empty: silently ignored
    } cases[] = {
        // Ordered so that no message follows itself (the log folds repeats).
        {"I420", SPA_PARAM_Format, makeVideoFormatPod(SPA_VIDEO_FORMAT_I420, 64, 48),
         "Unsupported PipeWire stream video format:2 size:64x48"},
        {"no frame rate", SPA_PARAM_Format, makeVideoFormatPod(SPA_VIDEO_FORMAT_BGRx, 64, 48, false), unparsed},
        {"BGRA 0 x 0", SPA_PARAM_Format, makeVideoFormatPod(SPA_VIDEO_FORMAT_BGRA, 0, 0),
         "Unsupported PipeWire stream video format:12 size:0x0"},
        {"not an object", SPA_PARAM_Format, intPod, unparsed},
        {"height 0", SPA_PARAM_Format, makeVideoFormatPod(SPA_VIDEO_FORMAT_BGRx, 64, 0),
         "Unsupported PipeWire stream video format:8 size:64x0"},
        {"not a Format object", SPA_PARAM_Format, buffersObject, unparsed},
        {"another parameter", SPA_PARAM_EnumFormat, makeVideoFormatPod(SPA_VIDEO_FORMAT_RGBA, 64, 48), ""},
    };
    for (const auto& c : cases) {
        // The record starts with a valid 32 x 16 format that differs in size from the crafted
        // pods, so a handler that stored anything before refusing would be noticed.
        FakePipeWireStream fake(VEK_PIXEL_FORMAT_BGRX_32, 32, 16);
        // Several cases share the parse message, so the count is compared with its value before
        // the call, not with 1.
        const size_t before = c.m_message.empty() ? 0 : count(c.m_message);
        handlePipeWireStreamParamChanged(fake.record(), c.m_id, asPod(c.m_pod));
        if (!c.m_message.empty()) {
            EXPECT_EQ(before + 1, count(c.m_message)) << c.m_case;
        }
        EXPECT_EQ(VEK_PIXEL_FORMAT_BGRX_32, fake.record()->m_pixelFormat) << c.m_case;
        EXPECT_EQ(32u, fake.record()->m_width) << c.m_case;
        EXPECT_EQ(16u, fake.record()->m_height) << c.m_case;
        EXPECT_TRUE(fake.m_offers.empty()) << c.m_case;
    }
    FakePipeWireStream fake;
    // PipeWire passes a null parameter when a format is cleared. The handler has to return without
    // reading it, and a record that had no format still has none.
    handlePipeWireStreamParamChanged(fake.record(), SPA_PARAM_Format, nullptr);
    EXPECT_EQ(0, fake.record()->m_formatValid);

    // An I420 stream never has a frame.
    handlePipeWireStreamParamChanged(fake.record(), SPA_PARAM_Format,
                                     asPod(makeVideoFormatPod(SPA_VIDEO_FORMAT_I420, 8, 8)));
    // The buffer is large enough for 8 x 8 pixels of 4 bytes, so it is the refused format that
    // prevents the frame, not a bound.
    CraftedBuffer buffer(8 * 8 * 4);
    fake.push(buffer);
    handlePipeWireStreamProcess(fake.record());
    EXPECT_EQ(nullptr, fake.record()->m_latestFrame);
    // Even with no usable format the buffer goes back to the stream; buffers that are kept would
    // leave the producer with none to fill.
    EXPECT_EQ(std::vector<pw_buffer*>{&buffer.m_pwBuffer}, fake.m_queued);
}

// The record keeps whatever was negotiated, while the display takes the size only if the record's
// generation equals its own. A late event of an older stream thus cannot overwrite the size of the
// current session.
TEST_F(PipeWireHandlers, TheNegotiatedSizeReachesTheDisplayOnlyForItsGeneration)
{
    IScreenCapture* capture = dynamic_cast<IScreenCapture*>(vek_createObjectFromName(String("WaylandScreenCapture")));
    ASSERT_NE(nullptr, capture);
    WaylandSystemDisplay* display = m_setup.m_display;
    capture->setSystemDisplay(display);
    FakePipeWireStream fake;
    // The handler finds the display through the record's owner, which is why a capture object is
    // needed here although it never streams.
    fake.record()->m_owner = dynamic_cast<WaylandScreenCapture*>(capture);
    fake.record()->m_generation = display->m_screenCastGeneration.load();

    handlePipeWireStreamParamChanged(fake.record(), SPA_PARAM_Format,
                                     asPod(makeVideoFormatPod(SPA_VIDEO_FORMAT_BGRA, 640, 480)));
    EXPECT_EQ(640u, display->m_screenCastWidth.load());
    EXPECT_EQ(480u, display->m_screenCastHeight.load());

    // One past the display's generation is enough for a mismatch: the record moves on to 800 x 600
    // and the display stays at 640 x 480.
    fake.record()->m_generation = display->m_screenCastGeneration.load() + 1;
    handlePipeWireStreamParamChanged(fake.record(), SPA_PARAM_Format,
                                     asPod(makeVideoFormatPod(SPA_VIDEO_FORMAT_BGRA, 800, 600)));
    EXPECT_EQ(800u, fake.record()->m_width);
    EXPECT_EQ(640u, display->m_screenCastWidth.load());
    EXPECT_EQ(480u, display->m_screenCastHeight.load());
    // The capture's m_stream was never set, so unlike in a fixture that attaches a fake record
    // there is nothing to detach first.
    capture->release();
}

// --- frames ---

constexpr uint32_t kWidth = 40;
constexpr uint32_t kHeight = 6;
// 40 x 4 = 160 bytes, which makes a tightly packed frame 160 x 6 = 960 bytes. The layout and
// overflow cases below are built on these two numbers.
constexpr uint32_t kRow = kWidth * 4;

// Buffers are drained in one event while the newest good one is held back. Second replaces first,
// so first is returned; bad is returned at once and does not displace second; third replaces
// second; third itself is returned after its pixels were copied. That gives the order first, bad,
// second, third.
TEST_F(PipeWireHandlers, TheNewestOfThreeGoodBuffersIsKeptAndTheOthersGoBack)
{
    FakePipeWireStream fake(VEK_PIXEL_FORMAT_BGRA_32, kWidth, kHeight);
    CraftedBuffer first(kRow * kHeight);
    CraftedBuffer bad(kRow * kHeight);
    CraftedBuffer second(kRow * kHeight);
    CraftedBuffer third(kRow * kHeight);
    // Different seeds give the three good buffers different pixels, so a copy of the wrong one
    // cannot pass the comparison.
    first.fillRows(kWidth, kHeight, kRow, 1);
    second.fillRows(kWidth, kHeight, kRow, 2);
    third.fillRows(kWidth, kHeight, kRow, 3);
    // A negative stride alone makes this buffer unacceptable; it sits between good ones to show
    // that it does not end the draining.
    bad.m_chunk.stride = -1;
    third.setHeader(0, 33, 44);
    fake.push(first);
    fake.push(second);
    fake.push(bad);
    fake.push(third);
    handlePipeWireStreamProcess(fake.record());

    EXPECT_EQ((std::vector<pw_buffer*>{&first.m_pwBuffer, &bad.m_pwBuffer, &second.m_pwBuffer, &third.m_pwBuffer}),
              fake.m_queued);
    // The counter goes up once for each event that yields a frame, not once for each buffer.
    EXPECT_EQ(1u, fake.record()->m_frameCounter);
    EXPECT_EQ(1, fake.record()->m_newFrame);
    EXPECT_NE(0u, fake.record()->m_frameTime);
    expectFrame(fake.record()->m_latestFrame, third, kWidth, kHeight, kRow, &sameBytes);
    // Discarded counts first and second, the good buffers that were overtaken; the bad one is not
    // included.
    EXPECT_EQ(1u, count("PipeWire frame 1: 40x6, source sequence:33, PTS:44, discarded:2, copy:"));

    // The next event replaces the frame; without a header sequence and PTS are 0.
    fake.push(first);
    handlePipeWireStreamProcess(fake.record());
    // Nobody has consumed frame 1, yet frame 2 takes its place: an unread frame does not block the
    // next.
    EXPECT_EQ(2u, fake.record()->m_frameCounter);
    expectFrame(fake.record()->m_latestFrame, first, kWidth, kHeight, kRow, &sameBytes);
    EXPECT_EQ(1u, count("PipeWire frame 2: 40x6, source sequence:0, PTS:0, discarded:0, copy:"));
}

// Each case starts from a buffer and record that would be accepted and spoils them. Whatever the
// cause, the buffer must be returned exactly once, and neither a frame nor a count may result.
TEST_F(PipeWireHandlers, BadBuffersAreReturnedWithoutAFrame)
{
    using Record = WaylandPipeWireStream;
    // The lambdas below capture nothing, since they convert to plain function pointers. They can
    // still read size because it is a const integer with a constant initializer; making it a
    // runtime value would break them.
    const uint32_t size = kRow * kHeight;
    // The offset is taken modulo the maximum size. With 960 bytes, offsets 4 and 964 both start at
    // byte 4, and 4 + 960 runs past the end.
    const struct {
        const char* m_case;
        void (*m_spoil)(CraftedBuffer&, Record&);
    } cases[] = {
        {"header corrupted", [](CraftedBuffer& b, Record&) { b.setHeader(SPA_META_HEADER_FLAG_CORRUPTED, 0, 0); }},
        {"header gap", [](CraftedBuffer& b, Record&) { b.setHeader(SPA_META_HEADER_FLAG_GAP, 0, 0); }},
        {"chunk corrupted", [](CraftedBuffer& b, Record&) { b.m_chunk.flags = SPA_CHUNK_FLAG_CORRUPTED; }},
        {"negative stride", [](CraftedBuffer& b, Record&) { b.m_chunk.stride = -int32_t(kRow); }},
        {"stride below the row", [](CraftedBuffer& b, Record&) { b.m_chunk.stride = kRow - 4; }},
        {"short chunk", [](CraftedBuffer& b, Record&) { b.m_chunk.size = size - 1; }},
        {"chunk size 0", [](CraftedBuffer& b, Record&) { b.m_chunk.size = 0; }},
        {"maximum size 0", [](CraftedBuffer& b, Record&) { b.m_data.maxsize = 0; }},
        {"offset past the maximum", [](CraftedBuffer& b, Record&) { b.m_chunk.offset = 4; }},
        {"offset wrapping past the maximum",
         [](CraftedBuffer& b, Record&) { b.m_chunk.offset = b.m_data.maxsize + 4; }},
        {"no data pointer", [](CraftedBuffer& b, Record&) { b.m_data.data = nullptr; }},
        {"no chunk", [](CraftedBuffer& b, Record&) { b.m_data.chunk = nullptr; }},
        {"no data block", [](CraftedBuffer& b, Record&) { b.m_buffer.n_datas = 0; }},
        {"no SPA buffer", [](CraftedBuffer& b, Record&) { b.m_pwBuffer.buffer = nullptr; }},
        {"no format", [](CraftedBuffer&, Record& r) { r.m_formatValid = 0; }},
        {"height 0", [](CraftedBuffer&, Record& r) { r.m_height = 0; }},
        // Rows that run 4 GiB past the chunk, a need of one row in 32 bits.
        {"height wrapping 32 bits",
         [](CraftedBuffer& b, Record& r) {
             // 2^26 full strides of 64 bytes are exactly 2^32, which is 0 in 32 bits; adding the
             // last row of 64 leaves a need of 64 bytes, well within the 960 of the chunk. Only
             // 64-bit arithmetic refuses this.
             r.m_height = (1u << 26) + 1;
             b.m_chunk.stride = 64;
             // The row shrinks to 16 x 4 = 64 bytes to match the stride; with 40 pixels the case
             // would already fail as a stride below the row.
             r.m_width = 16;
         }},
        {"stride wrapping 32 bits",
         [](CraftedBuffer& b, Record& r) {
             // Four full strides of 2^30 are again 2^32, so a 32-bit sum would ask for just the
             // last row, 160 bytes.
             r.m_height = 5;
             b.m_chunk.stride = 1 << 30;
         }},
        {"width wrapping 32 bits", [](CraftedBuffer&, Record& r) { r.m_width = (1u << 30) + 10; }},
    };
    // In the table's last case a width of 2^30 + 10 makes a row of 2^32 + 40 bytes. Cut to 32 bits
    // that is 40, which would pass both the stride check and the size check.
    for (const auto& c : cases) {
        FakePipeWireStream fake(VEK_PIXEL_FORMAT_BGRX_32, kWidth, kHeight);
        CraftedBuffer buffer(size);
        buffer.fillRows(kWidth, kHeight, kRow);
        c.m_spoil(buffer, *fake.record());
        fake.push(buffer);
        handlePipeWireStreamProcess(fake.record());
        EXPECT_EQ(std::vector<pw_buffer*>{&buffer.m_pwBuffer}, fake.m_queued) << c.m_case;
        EXPECT_EQ(nullptr, fake.record()->m_latestFrame) << c.m_case;
        EXPECT_EQ(0u, fake.record()->m_frameCounter) << c.m_case;
    }
    // Frame messages must be absent too: a refused buffer is not logged as a frame.
    EXPECT_EQ(0u, count("PipeWire frame "));
}

// These are the accepted neighbours of the refused cases, two of them exact to the byte, so a
// bound that is too strict fails here.
TEST_F(PipeWireHandlers, FrameLayoutsWithinTheChunkAreRead)
{
    // With padded rows the stride is 172 and the chunk 172 x 5 + 160 = 1020 bytes: the last row
    // needs no padding. An offset of 976 modulo a maximum of 968 is 8, and 8 + 960 ends exactly at
    // 968. Likewise 100 + 960 = 1060 ends at the maximum.
    const struct {
        const char* m_case;
        uint32_t m_maxSize;
        int32_t m_stride;  // 0: the width's
        uint32_t m_offset;
        uint32_t m_chunkSize;
    } cases[] = {
        {"stride 0", kRow * kHeight, 0, 0, kRow * kHeight},
        {"padded rows, short last row", (kRow + 12) * kHeight, kRow + 12, 0, (kRow + 12) * (kHeight - 1) + kRow},
        {"offset taken modulo the maximum", kRow * kHeight + 8, 0, kRow * kHeight + 8 + 8, kRow * kHeight},
        {"offset ending at the maximum", kRow * kHeight + 100, int32_t(kRow), 100, kRow * kHeight},
    };
    for (const auto& c : cases) {
        FakePipeWireStream fake(VEK_PIXEL_FORMAT_BGRA_32, kWidth, kHeight);
        CraftedBuffer buffer(c.m_maxSize);
        buffer.m_chunk.stride = c.m_stride;
        buffer.m_chunk.offset = c.m_offset;
        buffer.m_chunk.size = c.m_chunkSize;
        // The handler reads stride 0 as tightly packed rows. The test needs the real distance to
        // write and compare them.
        const uint32_t stride = c.m_stride == 0 ? kRow : uint32_t(c.m_stride);
        buffer.fillRows(kWidth, kHeight, stride, 9);
        fake.push(buffer);
        handlePipeWireStreamProcess(fake.record());
        // Failures are reported from inside expectFrame, so the trace is what tells which case
        // they belong to.
        SCOPED_TRACE(c.m_case);
        expectFrame(fake.record()->m_latestFrame, buffer, kWidth, kHeight, stride, &sameBytes);
    }
}

TEST_F(PipeWireHandlers, FramesBecomeBgra)
{
    // Each map gives the expected B, G, R, A from the source bytes. XRGB stores X, R, G, B, so
    // blue is byte 3 and red byte 1. Formats with alpha keep it; those with an unused byte get 255
    // whatever that byte holds.
    const struct {
        PixelFormatEnum m_format;
        Pixel (*m_map)(const uint8_t*);
    } cases[] = {
        {VEK_PIXEL_FORMAT_BGRA_32, [](const uint8_t* p) { return Pixel{p[0], p[1], p[2], p[3]}; }},
        {VEK_PIXEL_FORMAT_BGRX_32, [](const uint8_t* p) { return Pixel{p[0], p[1], p[2], 255}; }},
        {VEK_PIXEL_FORMAT_RGBA_32, [](const uint8_t* p) { return Pixel{p[2], p[1], p[0], p[3]}; }},
        {VEK_PIXEL_FORMAT_RGBX_32, [](const uint8_t* p) { return Pixel{p[2], p[1], p[0], 255}; }},
        {VEK_PIXEL_FORMAT_XRGB_32, [](const uint8_t* p) { return Pixel{p[3], p[2], p[1], 255}; }},
        {VEK_PIXEL_FORMAT_XBGR_32, [](const uint8_t* p) { return Pixel{p[1], p[2], p[3], 255}; }},
    };
    for (const auto& c : cases) {
        FakePipeWireStream fake(c.m_format, kWidth, kHeight);
        // The stride is 164, so 164 x 5 + 160 = 980 bytes are needed and the 992 here suffice. The
        // 4 bytes of padding show a conversion that walks the source by width instead of stride.
        CraftedBuffer buffer(kRow * kHeight + 32);
        buffer.m_chunk.stride = kRow + 4;
        buffer.fillRows(kWidth, kHeight, kRow + 4, 5);
        fake.push(buffer);
        handlePipeWireStreamProcess(fake.record());
        SCOPED_TRACE(testing::Message() << "format " << c.m_format);
        expectFrame(fake.record()->m_latestFrame, buffer, kWidth, kHeight, kRow + 4, c.m_map);
        EXPECT_EQ(1u, fake.record()->m_frameCounter);
    }
}

// --- cursor metadata ---

TEST_F(PipeWireHandlers, CursorMetadataBecomesPointerCursorData)
{
    // Each change applies to an accepted default cursor, 4 x 3 pixels with hot spot (1, 2). Where
    // a dimension drops to 0 or 1 the hot spot is moved to 0 as well, so that it is not the reason
    // for a refusal. Without pixels (offset 0) the size is not checked, so height 0 is then
    // accepted.
    const struct {
        const char* m_case;
        std::function<void(CursorMeta&)> m_change;
        int m_type;  // -1: no cursor data
    } cases[] = {
        {"BGRA bitmap", [](CursorMeta&) {}, 2},
        {"RGBA bitmap", [](CursorMeta& m) { m.m_format = SPA_VIDEO_FORMAT_RGBA; }, 2},
        {"1024 x 1", [](CursorMeta& m) { m.m_width = 1024; m.m_height = 1; m.m_stride = 4096; m.m_hotSpotY = 0; }, 2},
        {"padded stride, bitmap further on",
         [](CursorMeta& m) {
             // Gaps are allowed: 4 bytes of padding per row, 12 between the cursor header and the
             // bitmap header, and 4 between that and the pixels. The parser has to follow the
             // offsets rather than expect the parts side by side.
             m.m_stride = 20;
             m.m_bitmapOffset = 40;
             m.m_pixelOffset = 24;
         },
         2},
        {"no bitmap", [](CursorMeta& m) { m.m_pixelOffset = 0; }, 0},
        {"no bitmap, height 0", [](CursorMeta& m) { m.m_pixelOffset = 0; m.m_height = 0; }, 0},
        {"1025 wide", [](CursorMeta& m) { m.m_width = 1025; m.m_stride = 4100; }, -1},
        {"1025 high", [](CursorMeta& m) { m.m_height = 1025; }, -1},
        {"width 0", [](CursorMeta& m) { m.m_width = 0; m.m_hotSpotX = 0; }, -1},
        {"height 0", [](CursorMeta& m) { m.m_height = 0; m.m_hotSpotY = 0; }, -1},
        {"hot spot x at the width", [](CursorMeta& m) { m.m_hotSpotX = 4; }, -1},
        {"hot spot y at the height", [](CursorMeta& m) { m.m_hotSpotY = 3; }, -1},
        {"hot spot left of the bitmap", [](CursorMeta& m) { m.m_hotSpotX = -1; }, -1},
        {"stride below width x 4", [](CursorMeta& m) { m.m_stride = 12; }, -1},
        {"stride 0", [](CursorMeta& m) { m.m_stride = 0; }, -1},
        {"negative stride", [](CursorMeta& m) { m.m_stride = -16; }, -1},
        {"I420 bitmap", [](CursorMeta& m) { m.m_format = SPA_VIDEO_FORMAT_I420; }, -1},
        {"pixel offset 19", [](CursorMeta& m) { m.m_pixelOffset = 19; }, -1},
        {"pixels one byte short", [](CursorMeta& m) { m.m_extraBytes = -1; }, -1},
        {"cursor id 0", [](CursorMeta& m) { m.m_id = 0; }, -1},
        {"bitmap offset 27", [](CursorMeta& m) { m.m_bitmapOffset = 27; }, -1},
        {"bitmap header cut", [](CursorMeta& m) { m.m_pixelOffset = 0; m.m_extraBytes = -1; }, -1},
        {"bitmap offset past the end",
         [](CursorMeta& m) {
             // The metadata is cut short so that the bitmap header would start beyond its end.
             // Pixel offset 0 leaves the header's position as the only thing to refuse.
             m.m_bitmapOffset = 100;
             m.m_pixelOffset = 0;
             m.m_extraBytes = -60;
         },
         -1},
        {"huge rows", [](CursorMeta& m) { m.m_stride = 0x7FFFFFFF; m.m_extraBytes = -0x7FFFFFF0LL * 2; }, -1},
    };
    // In the last case of the table two full strides of 0x7FFFFFFF plus a 16-byte row exceed 32
    // bits and would wrap to 14. The negative extra bytes keep the test from building gigabytes of
    // metadata.
    for (const auto& c : cases) {
        CursorMeta meta;
        c.m_change(meta);
        CraftedBuffer buffer(16);
        buffer.setCursor(makeCursorMeta(meta));
        IPointerCursorData* cursor = getPipeWireCursorData(&buffer.m_buffer);
        SCOPED_TRACE(c.m_case);
        // Refused metadata gives a null pointer, so there is nothing to release before going on.
        if (c.m_type < 0) {
            EXPECT_EQ(nullptr, cursor);
            continue;
        }
        ASSERT_NE(nullptr, cursor);
        EXPECT_EQ(uint32_t(c.m_type), cursor->getCursorType());
        // The image belongs to the cursor data: it is not released here and must not be used after
        // the cursor's release below.
        IImage* image = cursor->getFirstImage(0);
        if (c.m_type == 0) {
            EXPECT_EQ(nullptr, image);
        } else {
            ASSERT_NE(nullptr, image);
            EXPECT_EQ(VEK_PIXEL_FORMAT_BGRA_32, image->getFormat());
            EXPECT_EQ(meta.m_width, image->getWidth());
            EXPECT_EQ(meta.m_height, image->getHeight());
            EXPECT_EQ(Vector2<int32_t>(meta.m_hotSpotX, meta.m_hotSpotY), cursor->getHotSpot());
            for (uint32_t y = 0; y < meta.m_height; ++y) {
                for (uint32_t x = 0; x < meta.m_width; ++x) {
                    // The crafted pixels hold x, y, 0x40, 0xFF in storage order, so an RGBA source
                    // has bytes 0 and 2 swapped in the result. Coordinates are cut to a byte,
                    // which matters for the 1024-pixel row: x = 256 is 0 again.
                    const Pixel expected = meta.m_format == SPA_VIDEO_FORMAT_RGBA
                                               ? Pixel{0x40, uint8_t(y), uint8_t(x), 0xFF}
                                               : Pixel{uint8_t(x), uint8_t(y), 0x40, 0xFF};
                    ASSERT_EQ(expected, pixelOf(image, x, y)) << x << "," << y;
                }
            }
        }
        // The caller owns what getPipeWireCursorData returns.
        cursor->release();
    }
    // A buffer that carries no cursor metadata is an ordinary case and gives null as well.
    CraftedBuffer buffer(16);
    EXPECT_EQ(nullptr, getPipeWireCursorData(&buffer.m_buffer));
    // One byte less than the 28 of spa_meta_cursor. Filling with 1 makes the cursor id nonzero, so
    // the length is what gets it refused.
    std::vector<uint8_t> shortMeta(27, 1);
    buffer.setCursor(shortMeta);
    EXPECT_EQ(nullptr, getPipeWireCursorData(&buffer.m_buffer));
}

// The cursor reaches the display whether or not the buffer is a good frame.
TEST_F(PipeWireHandlers, TheProcessEventHandsTheCursorToTheDisplay)
{
    IScreenCapture* capture = dynamic_cast<IScreenCapture*>(vek_createObjectFromName(String("WaylandScreenCapture")));
    ASSERT_NE(nullptr, capture);
    WaylandSystemDisplay* display = m_setup.m_display;
    capture->setSystemDisplay(display);
    // No format was negotiated on this record, so its buffers cannot become frames and only the
    // cursor path has an effect.
    FakePipeWireStream fake;
    fake.record()->m_owner = dynamic_cast<WaylandScreenCapture*>(capture);
    CraftedBuffer buffer(16);
    buffer.setCursor(makeCursorMeta(CursorMeta()));
    fake.push(buffer);
    handlePipeWireStreamProcess(fake.record());
    EXPECT_EQ(std::vector<pw_buffer*>{&buffer.m_pwBuffer}, fake.m_queued);
    // Borrowed from the display, and not to be used after the next event, which replaces the
    // cursor; the later checks read the member again.
    IPointerCursorData* cursor = display->m_capturedCursor;
    ASSERT_NE(nullptr, cursor);
    EXPECT_EQ(2u, cursor->getCursorType());
    EXPECT_EQ(4u, cursor->getWidth());
    EXPECT_EQ(Vector2<int32_t>(1, 2), cursor->getHotSpot());

    // Metadata without a bitmap replaces it with a cursor of type 0.
    CursorMeta noBitmap;
    // A pixel offset of 0 means metadata without a bitmap. It is still a cursor update and must
    // not be treated like refused metadata, which gives no cursor at all.
    noBitmap.m_pixelOffset = 0;
    buffer.setCursor(makeCursorMeta(noBitmap));
    fake.push(buffer);
    handlePipeWireStreamProcess(fake.record());
    ASSERT_NE(nullptr, display->m_capturedCursor);
    EXPECT_EQ(0u, display->m_capturedCursor->getCursorType());
    capture->release();
}

}  // namespace

}  // namespace test_wayland_screen_capture_frames
