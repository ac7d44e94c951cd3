// PipeWire input made by hand for the capture's stream handlers, without a
// daemon: Format pods from the SPA builder, pw_buffers with a data block,
// header and cursor metadata, and a fake stream whose dequeue, queue and
// update-params calls are served and recorded here.
#ifndef VEK_TEST_PIPEWIRE_BUFFERS_H
#define VEK_TEST_PIPEWIRE_BUFFERS_H

#include <spa/buffer/buffer.h>
#include <spa/buffer/meta.h>
#include <spa/param/format.h>
#include <spa/param/video/raw.h>
#include <spa/pod/builder.h>
#include <spa/pod/iter.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "vek_common/picture/vek_i_image.h"
#include "vek_system/wayland/vek_wayland_pipewire_stream.h"

namespace vek_test {

// A raw video Format object (parameter Format); without p_frameRate the
// required frame rate is missing.
inline std::vector<uint8_t> makeVideoFormatPod(uint32_t p_format, uint32_t p_width, uint32_t p_height,
                                               bool p_frameRate = true)
{
    std::vector<uint8_t> bytes(1024);
    spa_pod_builder builder;
    spa_pod_builder_init(&builder, bytes.data(), static_cast<uint32_t>(bytes.size()));
    spa_rectangle size = {p_width, p_height};
    spa_fraction frameRate = {30, 1};
    spa_pod_frame frame;
    spa_pod_builder_push_object(&builder, &frame, SPA_TYPE_OBJECT_Format, SPA_PARAM_Format);
    spa_pod_builder_add(&builder, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format, SPA_POD_Id(p_format),
                        SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size), 0);
    if (p_frameRate) {
        spa_pod_builder_add(&builder, SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&frameRate), 0);
    }
    spa_pod_builder_pop(&builder, &frame);
    bytes.resize(builder.state.offset);
    return bytes;
}

inline const spa_pod* asPod(const std::vector<uint8_t>& p_bytes)
{
    return reinterpret_cast<const spa_pod*>(p_bytes.data());
}

// The Int values of property p_key of an object pod and its choice type
// (SPA_CHOICE_None for a plain Int); empty when the key is missing.
struct PodInts {
    uint32_t m_choice = SPA_CHOICE_None;
    std::vector<int32_t> m_values;
};

inline PodInts findPodInts(const spa_pod* p_object, uint32_t p_key)
{
    PodInts result;
    const spa_pod_prop* prop = spa_pod_find_prop(p_object, nullptr, p_key);
    if (prop == nullptr) {
        return result;
    }
    uint32_t count = 0;
    uint32_t choice = SPA_CHOICE_None;
    const spa_pod* values = spa_pod_get_values(&prop->value, &count, &choice);
    result.m_choice = choice;
    if (values->type == SPA_TYPE_Int) {
        const int32_t* ints = static_cast<const int32_t*>(SPA_POD_BODY_CONST(values));
        result.m_values.assign(ints, ints + count);
    } else if (values->type == SPA_TYPE_Id) {
        const uint32_t* ids = static_cast<const uint32_t*>(SPA_POD_BODY_CONST(values));
        result.m_values.assign(ids, ids + count);
    }
    return result;
}

// SPA cursor metadata: the cursor header, then at p_bitmapOffset the bitmap
// header, then at p_pixelOffset (from the bitmap header; 0 = no bitmap) the
// rows, p_stride apart, pixel (x, y) = (x, y, 0x40, 0xFF) in p_format's
// byte order as given.
struct CursorMeta {
    uint32_t m_id = 7;
    int32_t m_hotSpotX = 1;
    int32_t m_hotSpotY = 2;
    uint32_t m_bitmapOffset = 28;
    uint32_t m_format = SPA_VIDEO_FORMAT_BGRA;
    uint32_t m_width = 4;
    uint32_t m_height = 3;
    int32_t m_stride = 16;
    uint32_t m_pixelOffset = 20;
    int64_t m_extraBytes = 0;  // added to the size the fields need (negative: short)
};

// The bytes the fields ask for, with m_extraBytes added (at least 0).
inline uint64_t cursorMetaSize(const CursorMeta& p_meta)
{
    uint64_t size = uint64_t(p_meta.m_bitmapOffset) + 20;
    if (p_meta.m_pixelOffset != 0) {
        const uint64_t rows = p_meta.m_height > 0 ? p_meta.m_height - 1 : 0;
        const uint64_t stride = p_meta.m_stride > 0 ? uint64_t(p_meta.m_stride) : 0;
        size = uint64_t(p_meta.m_bitmapOffset) + p_meta.m_pixelOffset + rows * stride + uint64_t(p_meta.m_width) * 4;
    }
    return uint64_t(std::max<int64_t>(int64_t(size) + p_meta.m_extraBytes, 0));
}

inline std::vector<uint8_t> makeCursorMeta(const CursorMeta& p_meta)
{
    const uint64_t size = cursorMetaSize(p_meta);
    std::vector<uint8_t> bytes(std::max<uint64_t>(size, 28), 0);
    auto put = [&bytes](uint64_t p_offset, const void* p_value, size_t p_size) {
        if (p_offset + p_size <= bytes.size()) {
            std::memcpy(bytes.data() + p_offset, p_value, p_size);
        }
    };
    put(0, &p_meta.m_id, 4);
    put(16, &p_meta.m_hotSpotX, 4);
    put(20, &p_meta.m_hotSpotY, 4);
    put(24, &p_meta.m_bitmapOffset, 4);
    const uint64_t bitmap = p_meta.m_bitmapOffset;
    put(bitmap + 0, &p_meta.m_format, 4);
    put(bitmap + 4, &p_meta.m_width, 4);
    put(bitmap + 8, &p_meta.m_height, 4);
    put(bitmap + 12, &p_meta.m_stride, 4);
    put(bitmap + 16, &p_meta.m_pixelOffset, 4);
    if (p_meta.m_pixelOffset != 0 && p_meta.m_stride > 0) {
        for (uint32_t y = 0; y < p_meta.m_height; ++y) {
            for (uint32_t x = 0; x < p_meta.m_width; ++x) {
                const uint8_t pixel[4] = {uint8_t(x), uint8_t(y), 0x40, 0xFF};
                put(bitmap + p_meta.m_pixelOffset + uint64_t(y) * uint32_t(p_meta.m_stride) + uint64_t(x) * 4, pixel,
                    4);
            }
        }
    }
    bytes.resize(size);
    return bytes;
}

// One pw_buffer with one data block of p_maxSize bytes; the chunk, the
// optional header and cursor metadata are set by the test.
class CraftedBuffer {
public:
    explicit CraftedBuffer(uint32_t p_maxSize) : m_memory(p_maxSize)
    {
        std::memset(&m_chunk, 0, sizeof(m_chunk));
        std::memset(&m_data, 0, sizeof(m_data));
        std::memset(&m_header, 0, sizeof(m_header));
        m_data.type = SPA_DATA_MemPtr;
        m_data.maxsize = p_maxSize;
        m_data.data = m_memory.data();
        m_data.chunk = &m_chunk;
        m_chunk.size = p_maxSize;
        link();
    }
    CraftedBuffer(const CraftedBuffer&) = delete;
    CraftedBuffer& operator=(const CraftedBuffer&) = delete;

    // Rows of p_width pixels, p_stride apart from the chunk's offset, pixel
    // (x, y) = (x + p_seed, y, x ^ y, 0x22).
    void fillRows(uint32_t p_width, uint32_t p_height, uint32_t p_stride, uint8_t p_seed = 0)
    {
        const uint64_t offset = m_chunk.offset % m_data.maxsize;
        for (uint32_t y = 0; y < p_height; ++y) {
            for (uint32_t x = 0; x < p_width; ++x) {
                uint8_t* pixel = m_memory.data() + offset + uint64_t(y) * p_stride + uint64_t(x) * 4;
                pixel[0] = uint8_t(x + p_seed);
                pixel[1] = uint8_t(y);
                pixel[2] = uint8_t(x ^ y);
                pixel[3] = 0x22;
            }
        }
    }
    uint8_t* pixel(uint32_t p_x, uint32_t p_y, uint32_t p_stride)
    {
        return m_memory.data() + m_chunk.offset % m_data.maxsize + uint64_t(p_y) * p_stride + uint64_t(p_x) * 4;
    }
    void setHeader(uint32_t p_flags, uint64_t p_sequence, int64_t p_pts)
    {
        m_header.flags = p_flags;
        m_header.seq = p_sequence;
        m_header.pts = p_pts;
        m_hasHeader = true;
        link();
    }
    void setCursor(std::vector<uint8_t> p_cursor)
    {
        m_cursor = std::move(p_cursor);
        m_hasCursor = true;
        link();
    }

    std::vector<uint8_t> m_memory;
    spa_chunk m_chunk;
    spa_data m_data;
    spa_meta_header m_header;
    std::vector<uint8_t> m_cursor;
    spa_meta m_metas[2];
    spa_buffer m_buffer = {};
    pw_buffer m_pwBuffer = {};

private:
    void link()
    {
        uint32_t metas = 0;
        if (m_hasHeader) {
            m_metas[metas++] = {SPA_META_Header, sizeof(m_header), &m_header};
        }
        if (m_hasCursor) {
            m_metas[metas++] = {SPA_META_Cursor, static_cast<uint32_t>(m_cursor.size()), m_cursor.data()};
        }
        m_buffer.n_metas = metas;
        m_buffer.metas = metas > 0 ? m_metas : nullptr;
        m_buffer.n_datas = 1;
        m_buffer.datas = &m_data;
        m_pwBuffer.buffer = &m_buffer;
    }

    bool m_hasHeader = false;
    bool m_hasCursor = false;
};

// The PipeWire side of a stream record: the record's stream pointer is this
// object, dequeue hands out the pending buffers in order, queue and
// update-params are recorded.
class FakePipeWireStream {
public:
    // A record that has negotiated p_format at p_width x p_height (0: none).
    explicit FakePipeWireStream(vek::PixelFormatEnum p_format = static_cast<vek::PixelFormatEnum>(0),
                                uint32_t p_width = 0, uint32_t p_height = 0)
        : m_record(new vek::WaylandPipeWireStream())
    {
        m_record->m_stream = reinterpret_cast<pw_stream*>(this);
        m_record->m_functions.pw_stream_dequeue_buffer = &dequeue;
        m_record->m_functions.pw_stream_queue_buffer = &queue;
        m_record->m_functions.pw_stream_update_params = &updateParams;
        if (p_format != 0) {
            m_record->m_pixelFormat = p_format;
            m_record->m_width = p_width;
            m_record->m_height = p_height;
            m_record->m_formatValid = 1;
        }
    }
    ~FakePipeWireStream()
    {
        if (m_record->m_latestFrame != nullptr) {
            m_record->m_latestFrame->release();
        }
    }
    FakePipeWireStream(const FakePipeWireStream&) = delete;
    FakePipeWireStream& operator=(const FakePipeWireStream&) = delete;

    vek::WaylandPipeWireStream* record() const { return m_record.get(); }
    void push(CraftedBuffer& p_buffer) { m_pending.push_back(&p_buffer.m_pwBuffer); }

    std::unique_ptr<vek::WaylandPipeWireStream> m_record;
    std::deque<pw_buffer*> m_pending;
    std::vector<pw_buffer*> m_queued;
    std::vector<std::vector<std::vector<uint8_t>>> m_offers;  // each update-params call, its pods

private:
    static FakePipeWireStream* of(pw_stream* p_stream) { return reinterpret_cast<FakePipeWireStream*>(p_stream); }
    static pw_buffer* dequeue(pw_stream* p_stream)
    {
        FakePipeWireStream* fake = of(p_stream);
        if (fake->m_pending.empty()) {
            return nullptr;
        }
        pw_buffer* buffer = fake->m_pending.front();
        fake->m_pending.pop_front();
        return buffer;
    }
    static int queue(pw_stream* p_stream, pw_buffer* p_buffer)
    {
        of(p_stream)->m_queued.push_back(p_buffer);
        return 0;
    }
    static int updateParams(pw_stream* p_stream, const spa_pod** p_params, uint32_t p_count)
    {
        std::vector<std::vector<uint8_t>> pods;
        for (uint32_t i = 0; i < p_count; ++i) {
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(p_params[i]);
            pods.emplace_back(bytes, bytes + SPA_POD_SIZE(p_params[i]));
        }
        of(p_stream)->m_offers.push_back(std::move(pods));
        return 0;
    }
};

}  // namespace vek_test

#endif
