// The capture stream's format negotiation and frame and cursor intake, on
// the PipeWire thread.
#include "vek_common/base/vek_log.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

#include <spa/buffer/buffer.h>
#include <spa/buffer/meta.h>
#include <spa/param/buffers.h>
#include <spa/param/format.h>
#include <spa/param/param.h>
#include <spa/param/video/raw.h>
#include <spa/pod/builder.h>
#include <spa/pod/parser.h>

#include <cstring>

// The SPA video formats taken for frames and cursor bitmaps, with their
// framework pixel formats.
#define VEK_PIPEWIRE_PIXEL_FORMATS(X)                    \
    X(SPA_VIDEO_FORMAT_RGBx, VEK_PIXEL_FORMAT_RGBX_32) \
    X(SPA_VIDEO_FORMAT_BGRx, VEK_PIXEL_FORMAT_BGRX_32) \
    X(SPA_VIDEO_FORMAT_xRGB, VEK_PIXEL_FORMAT_XRGB_32) \
    X(SPA_VIDEO_FORMAT_xBGR, VEK_PIXEL_FORMAT_XBGR_32) \
    X(SPA_VIDEO_FORMAT_RGBA, VEK_PIXEL_FORMAT_RGBA_32) \
    X(SPA_VIDEO_FORMAT_BGRA, VEK_PIXEL_FORMAT_BGRA_32)

namespace vek {

namespace {

constexpr uint32_t kParamBufferSize = 1024;
constexpr ColorSpaceEnum kColorSpaceRGB = static_cast<ColorSpaceEnum>(1);
constexpr PixelFormatEnum kNoPaletteFormat = static_cast<PixelFormatEnum>(0);

// Buffers asked for, and the cursor metadata sizes: 48 bytes of headers and
// 4 bytes a pixel for cursors of 384 x 384 (preferred), 1 x 1 and 1024 x 1024.
constexpr int32_t kPreferredBuffers = 8;
constexpr int32_t kMinimumBuffers = 2;
constexpr int32_t kMaximumBuffers = 16;
// 28 bytes of cursor header, 20 of bitmap header and 384 * 384 * 4 = 589824 of pixels.
constexpr int32_t kPreferredCursorMetaSize = 589872;
constexpr int32_t kMinimumCursorMetaSize = 52;
// 48 + 1024 * 1024 * 4. The largest side agrees with kMaximumCursorSide, so raising one means
// raising the other.
constexpr int32_t kMaximumCursorMetaSize = 4194352;

// The cursor metadata, at offsets from the start of its block, and the
// bitmap header, at offsets from the bitmap offset.
constexpr uint32_t kCursorIdOffset = 0;
constexpr uint32_t kCursorHotSpotXOffset = 16;
constexpr uint32_t kCursorHotSpotYOffset = 20;
constexpr uint32_t kCursorBitmapOffsetOffset = 24;
// Ends just after the 4-byte bitmap offset at 24; a block of at least this size holds every fixed
// cursor field.
constexpr uint32_t kCursorHeaderSize = 28;
constexpr uint32_t kBitmapFormatOffset = 0;
constexpr uint32_t kBitmapWidthOffset = 4;
constexpr uint32_t kBitmapHeightOffset = 8;
constexpr uint32_t kBitmapStrideOffset = 12;
constexpr uint32_t kBitmapPixelOffsetOffset = 16;
// Ends just after the 4-byte pixel offset at 16. It is also the smallest valid pixel offset, since
// pixels may not overlap the header.
constexpr uint32_t kBitmapHeaderSize = 20;
constexpr uint32_t kMaximumCursorSide = 1024;

// Copies the bytes instead of casting the pointer, because the bitmap offset comes from the
// producer and need not be aligned. The caller must have checked that the field lies inside the
// block.
template <typename T>
T readField(const uint8_t* p_bytes, uint32_t p_offset)
{
    T value;
    std::memcpy(&value, p_bytes + p_offset, sizeof(value));
    return value;
}

// Null when the record has no owner or the owner's display is not the Wayland one; both handlers
// then go on without a display.
WaylandSystemDisplay* ownerDisplayOf(const WaylandPipeWireStream* p_stream)
{
    if (p_stream->m_owner == nullptr) {
        return nullptr;
    }
    return const_cast<WaylandSystemDisplay*>(
        vek_classObjectOf<WaylandSystemDisplay>(p_stream->m_owner->getSystemDisplay()));
}

// Clamps instead of wrapping to a negative pod value: 65535 x 65535 at 4 bytes a pixel is
// 17179344900, which becomes 2147483647.
int32_t podInt(uint64_t p_value)
{
    return static_cast<int32_t>(p_value > 0x7FFFFFFFu ? 0x7FFFFFFFu : p_value);
}

// Offers the buffer, header-metadata and cursor-metadata parameters for
// frames of p_width x p_height.
void offerStreamParameters(WaylandPipeWireStream* p_stream, uint32_t p_width, uint32_t p_height)
{
    // All three pods are built in this one stack buffer and the params entries point into it, so
    // they are valid only until this function returns.
    uint8_t buffer[kParamBufferSize];
    spa_pod_builder builder;
    spa_pod_builder_init(&builder, buffer, sizeof(buffer));
    const spa_pod* params[3];
    // Asks for one block of tightly packed rows: 1920 x 1080 gives a size of 8294400 and a stride
    // of 7680. The products are formed in 64 bits before podInt clamps them. Only memory types
    // with a CPU-readable pointer are offered, because the frames are read through the block's
    // data pointer.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(kPreferredBuffers, kMinimumBuffers, kMaximumBuffers), SPA_PARAM_BUFFERS_blocks,
        SPA_POD_Int(1), SPA_PARAM_BUFFERS_size, SPA_POD_Int(podInt(uint64_t(p_width) * p_height * 4)),
        SPA_PARAM_BUFFERS_stride, SPA_POD_Int(podInt(uint64_t(p_width) * 4)), SPA_PARAM_BUFFERS_align,
        SPA_POD_Int(16), SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
    // Carries the corrupted and gap flags that acceptPipeWireFrame tests, and the sequence and PTS
    // that the process handler logs.
    params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
        SPA_PARAM_META_size, SPA_POD_Int(static_cast<int32_t>(sizeof(spa_meta_header)))));
    // The size is a range, so the producer can settle on less or more than the preferred 384 x 384
    // cursor.
    params[2] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
        SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(kPreferredCursorMetaSize, kMinimumCursorMetaSize, kMaximumCursorMetaSize)));
    p_stream->m_functions.pw_stream_update_params(p_stream->m_stream, params, 3);
}

// A frame in p_buffer's first data block: its first row and the distance
// between rows. Every bound is taken in 64 bits, so that no height or
// stride wraps into rows past the chunk.
struct PipeWireFrame {
    // Points into the PipeWire buffer, so it is valid only until that buffer is queued back.
    uint8_t* m_data;
    // In an accepted frame this is at least four times the width.
    uint32_t m_stride;
};

// Decides whether the buffer holds a complete frame of the negotiated size. p_frame is written
// only on success.
bool_t acceptPipeWireFrame(const WaylandPipeWireStream* p_stream, const spa_buffer* p_buffer,
                           PipeWireFrame& p_frame)
{
    if (p_buffer == nullptr || p_buffer->n_datas < 1 || p_buffer->datas == nullptr) {
        return 0;
    }
    // Before negotiation there is no width or height to check the buffer against.
    if (!p_stream->m_formatValid || p_stream->m_pixelFormat == 0) {
        return 0;
    }
    const spa_meta_header* header = static_cast<const spa_meta_header*>(
        spa_buffer_find_meta_data(p_buffer, SPA_META_Header, sizeof(spa_meta_header)));
    // The header metadata is optional: a buffer without it is judged by its chunk alone.
    if (header != nullptr && (header->flags & (SPA_META_HEADER_FLAG_CORRUPTED | SPA_META_HEADER_FLAG_GAP)) != 0) {
        return 0;
    }
    const spa_data& block = p_buffer->datas[0];
    const spa_chunk* chunk = block.chunk;
    // An empty chunk holds no picture, though its buffer may still carry cursor metadata, which
    // the process handler reads beforehand. Negative strides are refused, so rows always run
    // forward in memory. The maxsize test also protects the modulo below from dividing by zero.
    if (block.data == nullptr || chunk == nullptr || chunk->size == 0 || block.maxsize == 0 || chunk->stride < 0 ||
        (chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) != 0) {
        return 0;
    }
    const uint64_t row = uint64_t(p_stream->m_width) * 4;
    // A stride of 0 is taken as tightly packed rows.
    const uint64_t stride = chunk->stride == 0 ? row : uint64_t(chunk->stride);
    // Has to come before the next step, where height - 1 would wrap to a huge row count.
    if (p_stream->m_height == 0) {
        return 0;
    }
    // The last row needs only its pixels, not a full stride. For 1920 x 1080 with a stride of 7744
    // that is 7680 + 1079 * 7744 = 8363456 bytes, 64 fewer than 1080 full strides.
    const uint64_t need = row + uint64_t(p_stream->m_height - 1) * stride;
    // The modulo keeps the offset below maxsize, so the subtraction in the next test cannot wrap.
    const uint64_t offset = chunk->offset % block.maxsize;
    // The frame has to fit both the bytes the chunk declares and what is left of the block after
    // the offset. A stride shorter than a row would make rows overlap.
    if (need == 0 || row > stride || need > chunk->size || need > block.maxsize - offset) {
        return 0;
    }
    p_frame.m_data = static_cast<uint8_t*>(block.data) + offset;
    // The cast loses nothing: a given stride was a positive 32-bit value, and a derived one is a
    // row that fits in the 32-bit chunk size.
    p_frame.m_stride = static_cast<uint32_t>(stride);
    return 1;
}

// The frame as a new BGRA_32 image (the caller's), or null when it could
// not be made.
IImage* convertPipeWireFrame(const WaylandPipeWireStream* p_stream, const PipeWireFrame& p_frame)
{
    const uint32_t width = p_stream->m_width;
    const uint32_t height = p_stream->m_height;
    IImage* frameImage = vek_createObject<IImage>();
    VEK_ASSERT(frameImage != NULL);
    frameImage->init(width, height, 0, VEK_PIXEL_FORMAT_BGRA_32, kColorSpaceRGB, kNoPaletteFormat, 0);
    const PixelFormatEnum format = p_stream->m_pixelFormat;
    // These two formats already have the byte order of the target, so their rows are copied
    // directly; the other four go through the image converter.
    if (format == VEK_PIXEL_FORMAT_BGRA_32 || format == VEK_PIXEL_FORMAT_BGRX_32) {
        uint8_t* destination = static_cast<uint8_t*>(const_cast<void*>(frameImage->getData()));
        if (destination == nullptr) {
            frameImage->release();
            return nullptr;
        }
        // The image's pitch may differ from the source stride, so each pointer advances by its own
        // step.
        const uint32_t pitch = frameImage->getPitch();
        const uint8_t* source = p_frame.m_data;
        for (uint32_t y = 0; y < height; ++y) {
            // Copies the pixels only, never the row padding, because the checked range may end
            // right after the last row's pixels.
            std::memcpy(destination, source, size_t(width) * 4);
            // The fourth byte of BGRx carries no alpha, so it is set to opaque; for pixel 2 that
            // is byte 11.
            if (format == VEK_PIXEL_FORMAT_BGRX_32) {
                for (uint32_t x = 0; x < width; ++x) {
                    destination[size_t(x) * 4 + 3] = 255;
                }
            }
            destination += pitch;
            source += p_frame.m_stride;
        }
        return frameImage;
    }
    IImage* boundImage = vek_createObject<IImage>();
    VEK_ASSERT(boundImage != NULL);
    boundImage->bindFixedSizeData(p_frame.m_data, width, height, p_frame.m_stride, format, kColorSpaceRGB,
                                  kNoPaletteFormat, 0);
    const bool_t converted = boundImage->convert(0, 0, 0, frameImage, 0, 0);
    // Released whether or not the conversion worked, and before the caller queues the PipeWire
    // buffer back.
    boundImage->release();
    if (!converted) {
        frameImage->release();
        return nullptr;
    }
    return frameImage;
}

// Swaps p_image in as the latest frame; the replaced one is released after
// the mutex.
void storePipeWireFrame(WaylandPipeWireStream* p_stream, IImage* p_image)
{
    // Takes over the caller's reference without adding one. A frame that was never consumed is
    // simply replaced, so a slow caller skips frames instead of queueing them. A caller that
    // already took its own reference in captureScreenData is not affected by the release below.
    p_stream->m_frameMutex.lock();
    ++p_stream->m_frameCounter;
    IImage* replaced = p_stream->m_latestFrame;
    p_stream->m_latestFrame = p_image;
    p_stream->m_newFrame = 1;
    // The time of storing, not the producer's PTS; captureScreenData measures its pending time
    // from here.
    p_stream->m_frameTime = vek_getMonotonicTimeNanoseconds();
    p_stream->m_frameMutex.unlock();
    if (replaced != nullptr) {
        replaced->release();
    }
}

}  // namespace

PixelFormatEnum vek_getPipeWirePixelFormat(uint32_t p_spaFormat)
{
    switch (p_spaFormat) {
#define VEK_PIPEWIRE_PIXEL_FORMAT_CASE(p_spa, p_format) \
    case p_spa:                                         \
        return p_format;
        // Each table entry becomes one case, and both frames and cursor bitmaps use the result. A
        // new entry must have 4 bytes a pixel, since the size checks and the offered strides
        // assume it.
        VEK_PIPEWIRE_PIXEL_FORMATS(VEK_PIPEWIRE_PIXEL_FORMAT_CASE)
#undef VEK_PIPEWIRE_PIXEL_FORMAT_CASE
    default:
        return static_cast<PixelFormatEnum>(0);
    }
}

void handlePipeWireStreamParamChanged(void* p_data, uint32_t p_id, const spa_pod* p_param)
{
    WaylandPipeWireStream* stream = static_cast<WaylandPipeWireStream*>(p_data);
    // Only the Format parameter matters here. A null one is ignored too, which leaves the format
    // negotiated before in place.
    if (stream == nullptr || p_id != SPA_PARAM_Format || p_param == nullptr) {
        return;
    }
    // The pod must be known to be an object before its body type can be read through the cast.
    if (!spa_pod_is_object(p_param) ||
        reinterpret_cast<const spa_pod_object*>(p_param)->body.type != SPA_TYPE_OBJECT_Format) {
        VEK_LOG_WARN("Unable to parse PipeWire stream video format");
        return;
    }
    // Format, size and frame rate are required; the rest is read and not kept.
    uint32_t format = 0;
    spa_rectangle size = {0, 0};
    spa_fraction frameRate = {0, 0};
    spa_fraction maximumFrameRate = {0, 0};
    spa_fraction pixelAspectRatio = {0, 0};
    // From here to the parse, the values belong to optional entries; they are there so that the
    // parser has somewhere to put them.
    int64_t modifier = 0;
    int32_t views = 0;
    uint32_t interlaceMode = 0;
    uint32_t multiviewMode = 0;
    uint32_t multiviewFlags = 0;
    uint32_t chromaSite = 0;
    uint32_t colorRange = 0;
    uint32_t colorMatrix = 0;
    uint32_t transferFunction = 0;
    uint32_t colorPrimaries = 0;
    // An absent optional entry is no error and leaves its variable at zero, while a missing
    // required one makes the result negative.
    const int parsed = spa_pod_parse_object(
        p_param, SPA_TYPE_OBJECT_Format, nullptr, SPA_FORMAT_VIDEO_format, SPA_POD_Id(&format),
        SPA_FORMAT_VIDEO_modifier, SPA_POD_OPT_Long(&modifier), SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&frameRate), SPA_FORMAT_VIDEO_maxFramerate,
        SPA_POD_OPT_Fraction(&maximumFrameRate), SPA_FORMAT_VIDEO_views, SPA_POD_OPT_Int(&views),
        SPA_FORMAT_VIDEO_interlaceMode, SPA_POD_OPT_Id(&interlaceMode), SPA_FORMAT_VIDEO_pixelAspectRatio,
        SPA_POD_OPT_Fraction(&pixelAspectRatio), SPA_FORMAT_VIDEO_multiviewMode, SPA_POD_OPT_Id(&multiviewMode),
        SPA_FORMAT_VIDEO_multiviewFlags, SPA_POD_OPT_Id(&multiviewFlags), SPA_FORMAT_VIDEO_chromaSite,
        SPA_POD_OPT_Id(&chromaSite), SPA_FORMAT_VIDEO_colorRange, SPA_POD_OPT_Id(&colorRange),
        SPA_FORMAT_VIDEO_colorMatrix, SPA_POD_OPT_Id(&colorMatrix), SPA_FORMAT_VIDEO_transferFunction,
        SPA_POD_OPT_Id(&transferFunction), SPA_FORMAT_VIDEO_colorPrimaries, SPA_POD_OPT_Id(&colorPrimaries));
    if (parsed < 0) {
        VEK_LOG_WARN("Unable to parse PipeWire stream video format");
        return;
    }
    const PixelFormatEnum pixelFormat = vek_getPipeWirePixelFormat(format);
    // A zero side is refused here because the buffer size and stride offered below are computed
    // from it.
    if (pixelFormat == 0 || size.width == 0 || size.height == 0) {
        VEK_LOG_WARN("Unsupported PipeWire stream video format:%u size:%ux%u", format, size.width, size.height);
        return;
    }
    // The process handler reads these on this same thread. captureScreenData does not use them and
    // takes the size from the image.
    stream->m_pixelFormat = pixelFormat;
    stream->m_width = size.width;
    stream->m_height = size.height;
    stream->m_formatValid = 1;
    WaylandSystemDisplay* display = ownerDisplayOf(stream);
    if (display != nullptr) {
        // The generation goes along so that the display can ignore a stream that belongs to an
        // older screen cast.
        display->setScreenCastSize(stream->m_generation, size.width, size.height);
    }
    // Comes last, as the buffer parameters depend on the accepted size.
    offerStreamParameters(stream, size.width, size.height);
}

// Drains the queue, converts only the newest acceptable buffer and gives each dequeued buffer back
// exactly once. With a good A, a bad B and a good C, B goes back at once, A when C is accepted,
// and C after its copy; the discarded count is then 1.
void handlePipeWireStreamProcess(void* p_data)
{
    WaylandPipeWireStream* stream = static_cast<WaylandPipeWireStream*>(p_data);
    if (stream == nullptr) {
        return;
    }
    WaylandSystemDisplay* display = ownerDisplayOf(stream);
    pw_buffer* newest = nullptr;
    PipeWireFrame frame = {nullptr, 0};
    uint32_t discarded = 0;
    for (pw_buffer* buffer = stream->m_functions.pw_stream_dequeue_buffer(stream->m_stream); buffer != nullptr;
         buffer = stream->m_functions.pw_stream_dequeue_buffer(stream->m_stream)) {
        // The cursor is read from each buffer before the frame is judged, so a cursor change
        // survives even when its frame is refused or superseded.
        if (display != nullptr && buffer->buffer != nullptr) {
            IPointerCursorData* cursor = getPipeWireCursorData(buffer->buffer);
            if (cursor != nullptr) {
                display->setCapturedPointerCursor(cursor);
                // Drops the reference that getPipeWireCursorData handed over.
                cursor->release();
            }
        }
        PipeWireFrame accepted = {nullptr, 0};
        if (!acceptPipeWireFrame(stream, buffer->buffer, accepted)) {
            stream->m_functions.pw_stream_queue_buffer(stream->m_stream, buffer);
            continue;
        }
        // The older good buffer goes back before the newer one takes its place, so at most one is
        // held between rounds.
        if (newest != nullptr) {
            stream->m_functions.pw_stream_queue_buffer(stream->m_stream, newest);
            ++discarded;
        }
        newest = buffer;
        frame = accepted;
    }
    // Nothing is held here: each refused buffer was already queued back inside the loop.
    if (newest == nullptr) {
        return;
    }

    const uint64_t start = vek_getMonotonicTimeNanoseconds();
    IImage* frameImage = convertPipeWireFrame(stream, frame);
    // After a failed conversion the earlier latest frame stays, and the buffer still goes back
    // below.
    if (frameImage != nullptr) {
        storePipeWireFrame(stream, frameImage);
    }
    // Points into the buffer's metadata, so the log must be written before the buffer is queued
    // back.
    const spa_meta_header* header = static_cast<const spa_meta_header*>(
        spa_buffer_find_meta_data(newest->buffer, SPA_META_Header, sizeof(spa_meta_header)));
    VEK_LOG_DEBUG("PipeWire frame %llu: %ux%u, source sequence:%llu, PTS:%lld, discarded:%u, copy:%lf ms",
                  static_cast<unsigned long long>(stream->m_frameCounter), stream->m_width, stream->m_height,
                  static_cast<unsigned long long>(header != nullptr ? header->seq : 0),
                  static_cast<long long>(header != nullptr ? header->pts : 0), discarded,
                  static_cast<double>(vek_getMonotonicTimeNanoseconds() - start) / 1000000.0);
    // Must stay the last use of the buffer: frame.m_data and header both point into memory that
    // PipeWire may refill from here on.
    stream->m_functions.pw_stream_queue_buffer(stream->m_stream, newest);
}

// Validates the whole block before creating anything. Null tells the process handler to leave the
// display's cursor alone; a bitmap header without pixels gives data of type 0 with no image, and a
// bitmap gives type 2 with an image and hot spot.
IPointerCursorData* getPipeWireCursorData(const spa_buffer* p_buffer)
{
    const spa_meta* meta = p_buffer != nullptr ? spa_buffer_find_meta(p_buffer, SPA_META_Cursor) : nullptr;
    // With this minimum the fixed fields can be read without further checks.
    if (meta == nullptr || meta->data == nullptr || meta->size < kCursorHeaderSize) {
        return nullptr;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(meta->data);
    const uint32_t bitmapOffset = readField<uint32_t>(bytes, kCursorBitmapOffsetOffset);
    // A bitmap offset of 0, as in an update that only moves the cursor, is below 28 and gives
    // null. The size is compared with the offset before the unsigned subtraction, which would
    // otherwise wrap. A 48-byte block with its bitmap at 28 leaves 20 bytes, just enough for the
    // header.
    if (readField<uint32_t>(bytes, kCursorIdOffset) == 0 || bitmapOffset < kCursorHeaderSize ||
        meta->size < bitmapOffset || meta->size - bitmapOffset < kBitmapHeaderSize) {
        return nullptr;
    }
    // Counted from the bitmap header, because the pixel offset is relative to that header and not
    // to the block.
    const uint32_t available = meta->size - bitmapOffset;
    uint8_t* bitmap = static_cast<uint8_t*>(meta->data) + bitmapOffset;
    const uint32_t pixelOffset = readField<uint32_t>(bitmap, kBitmapPixelOffsetOffset);
    const uint32_t width = readField<uint32_t>(bitmap, kBitmapWidthOffset);
    const uint32_t height = readField<uint32_t>(bitmap, kBitmapHeightOffset);
    const int32_t stride = readField<int32_t>(bitmap, kBitmapStrideOffset);
    const int32_t hotSpotX = readField<int32_t>(bytes, kCursorHotSpotXOffset);
    const int32_t hotSpotY = readField<int32_t>(bytes, kCursorHotSpotYOffset);
    const PixelFormatEnum format = vek_getPipeWirePixelFormat(readField<uint32_t>(bitmap, kBitmapFormatOffset));
    // The remaining fields matter only when there are pixels, so an empty bitmap passes whatever
    // its size or format says.
    if (pixelOffset != 0) {
        // The order matters: height is known to be nonzero before height - 1, and the pixel offset
        // is within the available bytes before it is subtracted. A 24 x 24 cursor with stride 96
        // and pixel offset 20 needs 23 * 96 + 96 = 2304 bytes, so 2324 must be available. Its hot
        // spot must lie within 0 to 23 on both axes.
        if (height == 0 || format == 0 || width < 1 || width > kMaximumCursorSide || height > kMaximumCursorSide ||
            stride <= 0 || uint64_t(stride) < uint64_t(width) * 4 || pixelOffset < kBitmapHeaderSize ||
            pixelOffset > available ||
            uint64_t(height - 1) * uint64_t(stride) + uint64_t(width) * 4 > uint64_t(available - pixelOffset) ||
            hotSpotX < 0 || uint64_t(hotSpotX) >= width || hotSpotY < 0 || uint64_t(hotSpotY) >= height) {
            return nullptr;
        }
    }

    IPointerCursorData* result = vek_createObject<IPointerCursorData>();
    VEK_ASSERT(result != NULL);
    PointerCursorDataReserved* reserved = result->getPointerCursorDataReserved();
    if (pixelOffset == 0) {
        reserved->setCursorType(0);
        return result;
    }
    IImage* image = vek_createObject<IImage>();
    IImage* source = vek_createObject<IImage>();
    VEK_ASSERT(image != NULL && source != NULL);
    // The pixels are converted into an image of their own, since the metadata block goes back to
    // PipeWire with its buffer.
    image->init(width, height, 0, VEK_PIXEL_FORMAT_BGRA_32, kColorSpaceRGB, kNoPaletteFormat, 0);
    source->bindFixedSizeData(bitmap + pixelOffset, width, height, static_cast<uint32_t>(stride), format,
                              kColorSpaceRGB, kNoPaletteFormat, 0);
    const bool_t converted = source->convert(0, 0, 0, image, 0, 0);
    source->release();
    // Both objects made here are released, so a failed conversion looks to the caller like
    // malformed metadata.
    if (!converted) {
        image->release();
        result->release();
        return nullptr;
    }
    reserved->setFirstImage(image);
    reserved->setHotSpot(Vector2<int32_t>(hotSpotX, hotSpotY));
    reserved->setCursorType(2);
    // Gives up the local reference; only the result goes to the caller, who must release it.
    image->release();
    return result;
}

}  // namespace vek
