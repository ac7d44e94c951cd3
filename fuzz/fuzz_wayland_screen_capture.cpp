// The Wayland screen capture's stream handlers fed from the input, with no
// daemon: negotiated formats and sizes (any 32-bit ones too), buffers
// whose maximum size, chunk size, offset, stride and flags and whose
// header flags come from the input, and cursor metadata built
// from input fields or made of raw input bytes. Each data block and each
// metadata block is exactly as large as it says, so that any read past it
// reaches the sanitizer. After each process event every buffer handed out
// is back exactly once and a stored frame is a BGRA_32 image of the
// negotiated size; the display's cursor is of type 0 or a BGRA_32 bitmap
// of 1 to 1024 pixels a side; each screen data handed out carries a
// diffmap of 32 x 32 blocks over its image.
//
// Operations, an opcode byte each and its arguments (integers
// little-endian; a missing byte reads as 0), at most kMaxOperations.
#include <cstdint>
#include <cstring>
#include <list>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_common/system/vek_i_screen_data.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_test_pipewire_buffers.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"
#include "vek_system/wayland/vek_wayland_system_display.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;
using vek_test::CraftedBuffer;
using vek_test::CursorMeta;
using vek_test::FakePipeWireStream;

#define VEK_FUZZ_SCREEN_CAPTURE_OPERATIONS(X) \
    X(Negotiate)                              \
    X(Buffer)                                 \
    X(Process)                                \
    X(Capture)

#define VEK_FUZZ_SCREEN_CAPTURE_OPERATION_ENUM(p_name) k##p_name,
enum Operation : uint8_t { VEK_FUZZ_SCREEN_CAPTURE_OPERATIONS(VEK_FUZZ_SCREEN_CAPTURE_OPERATION_ENUM) kOperationCount };
#undef VEK_FUZZ_SCREEN_CAPTURE_OPERATION_ENUM

constexpr int kMaxOperations = 32;
constexpr size_t kMaxPendingBuffers = 4;
constexpr uint32_t kMaxBufferBytes = 16384;
constexpr uint32_t kMaxRawCursorBytes = 1024;

// The six taken formats, then two refused ones.
const uint32_t kSpaFormats[] = {SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_xRGB,
                                SPA_VIDEO_FORMAT_xBGR, SPA_VIDEO_FORMAT_RGBA, SPA_VIDEO_FORMAT_BGRA,
                                SPA_VIDEO_FORMAT_I420, SPA_VIDEO_FORMAT_UNKNOWN};
constexpr size_t kSpaFormatCount = sizeof(kSpaFormats) / sizeof(kSpaFormats[0]);

struct ScreenCaptureFuzzSetup : vek_fuzz::QuietCore {
    ScreenCaptureFuzzSetup()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_systemInitialize = &vek::systemInitialize;
        check(data->systemInitialize() == 1);
        m_display = dynamic_cast<vek::WaylandSystemDisplay*>(
            vek_createObjectFromName(vek::String("WaylandSystemDisplay")));
        check(m_display != nullptr);
    }
    vek::WaylandSystemDisplay* m_display;
};

// A small side, now and then any 32-bit value.
uint32_t side(Reader& p_reader)
{
    const uint8_t kind = p_reader.byte();
    return (kind & 0x0F) == 0x0F ? p_reader.u32() : p_reader.byte();
}

// A capture streaming from a fake record, as initialize would leave it.
class Session {
public:
    explicit Session(ScreenCaptureFuzzSetup& p_setup) : m_display(p_setup.m_display)
    {
        vek::IObject* object = vek_createObjectFromName(vek::String("WaylandScreenCapture"));
        m_capture = dynamic_cast<vek::WaylandScreenCapture*>(object);
        check(m_capture != nullptr);
        m_capture->setSystemDisplay(m_display);
        m_capture->m_stream = m_fake.record();
        m_capture->m_initialized = 1;
        m_fake.record()->m_owner = m_capture;
        m_fake.record()->m_generation = m_display->m_screenCastGeneration.load();
        m_display->setCapturedPointerCursor(nullptr);
    }
    ~Session()
    {
        m_capture->m_stream = nullptr;
        m_capture->release();
        m_display->setCapturedPointerCursor(nullptr);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void run(Reader& p_reader)
    {
        for (int operation = 0; operation < kMaxOperations && !p_reader.atEnd(); ++operation) {
            switch (p_reader.byte() % kOperationCount) {
            case kNegotiate:
                negotiate(p_reader);
                break;
            case kBuffer:
                addBuffer(p_reader);
                break;
            case kProcess:
                process();
                break;
            default:
                capture();
                break;
            }
        }
        process();
        capture();
    }

private:
    void negotiate(Reader& p_reader)
    {
        const uint8_t choice = p_reader.byte();
        const uint32_t width = side(p_reader);
        const uint32_t height = side(p_reader);
        const std::vector<uint8_t> pod =
            vek_test::makeVideoFormatPod(kSpaFormats[choice % kSpaFormatCount], width, height, (choice & 0x80) == 0);
        vek::handlePipeWireStreamParamChanged(m_fake.record(), SPA_PARAM_Format, vek_test::asPod(pod));
    }

    void addBuffer(Reader& p_reader)
    {
        const uint32_t maxSize = (uint32_t(p_reader.byte()) | uint32_t(p_reader.byte()) << 8) % (kMaxBufferBytes + 1);
        m_buffers.emplace_back(maxSize);
        CraftedBuffer& buffer = m_buffers.back();
        buffer.m_chunk.offset = p_reader.u32();
        buffer.m_chunk.size = p_reader.u32();
        buffer.m_chunk.stride = p_reader.i32();
        const uint8_t flags = p_reader.byte();
        buffer.m_chunk.flags = flags & 0x03;
        if ((flags & 0x04) != 0) {
            const uint32_t headerFlags = p_reader.u32();
            const uint32_t sequence = p_reader.u32();
            buffer.setHeader(headerFlags, sequence, p_reader.i32());
        }
        const uint8_t fill = p_reader.byte();
        for (size_t index = 0; index < buffer.m_memory.size(); ++index) {
            buffer.m_memory[index] = uint8_t(index * 31 + fill);
        }
        if ((flags & 0x08) != 0) {
            CursorMeta meta;
            meta.m_id = p_reader.byte();
            meta.m_hotSpotX = int8_t(p_reader.byte());
            meta.m_hotSpotY = int8_t(p_reader.byte());
            meta.m_bitmapOffset = p_reader.byte();
            meta.m_format = p_reader.byte() % 16;
            meta.m_width = side(p_reader);
            meta.m_height = side(p_reader);
            meta.m_stride = p_reader.i32();
            meta.m_pixelOffset = p_reader.byte();
            meta.m_extraBytes = int8_t(p_reader.byte());
            std::vector<uint8_t> bytes = cursorBytes(meta);
            buffer.setCursor(bytes);
        } else if ((flags & 0x10) != 0) {
            buffer.setCursor(p_reader.bytes(p_reader.byte() * 4 % (kMaxRawCursorBytes + 1)));
        }
        if ((flags & 0x20) != 0) {
            buffer.m_buffer.n_datas = 0;
        }
        if (m_pending.size() < kMaxPendingBuffers) {
            m_fake.push(buffer);
            m_pending.push_back(&buffer.m_pwBuffer);
        }
    }

    // Metadata of the fields, or nothing when they would need more than
    // kMaxBufferBytes (the bounds it asks for are checked all the same).
    static std::vector<uint8_t> cursorBytes(CursorMeta& p_meta)
    {
        const uint64_t size = vek_test::cursorMetaSize(p_meta);
        if (size + 128 > kMaxBufferBytes || uint64_t(p_meta.m_width) * p_meta.m_height > 4096) {
            p_meta.m_stride = 0x10;
            p_meta.m_width = p_meta.m_width % 4;
            p_meta.m_height = p_meta.m_height % 4;
        }
        return vek_test::makeCursorMeta(p_meta);
    }

    void process()
    {
        vek::WaylandPipeWireStream* record = m_fake.record();
        const uint64_t frames = record->m_frameCounter;
        vek::IImage* before = record->m_latestFrame;
        m_fake.m_queued.clear();
        vek::handlePipeWireStreamProcess(record);
        check(m_fake.m_pending.empty());
        check(m_fake.m_queued.size() == m_pending.size());
        for (pw_buffer* buffer : m_pending) {
            size_t times = 0;
            for (pw_buffer* queued : m_fake.m_queued) {
                times += queued == buffer ? 1 : 0;
            }
            check(times == 1);
        }
        check(record->m_frameCounter == frames || record->m_frameCounter == frames + 1);
        if (record->m_frameCounter != frames) {
            const vek::IImage* frame = record->m_latestFrame;
            check(frame != nullptr && frame != before);
            check(frame->getFormat() == vek::VEK_PIXEL_FORMAT_BGRA_32);
            check(frame->getWidth() == record->m_width && frame->getHeight() == record->m_height);
        }
        checkCursor();
        m_pending.clear();
        m_buffers.clear();
    }

    void checkCursor()
    {
        vek::IPointerCursorData* cursor = m_display->m_capturedCursor;
        if (cursor == nullptr) {
            return;
        }
        check(cursor->getCursorType() == 0 || cursor->getCursorType() == 2);
        const vek::IImage* image = cursor->getFirstImage(0);
        check((image != nullptr) == (cursor->getCursorType() == 2));
        if (image != nullptr) {
            check(image->getFormat() == vek::VEK_PIXEL_FORMAT_BGRA_32);
            check(image->getWidth() >= 1 && image->getWidth() <= 1024);
            check(image->getHeight() >= 1 && image->getHeight() <= 1024);
        }
    }

    void capture()
    {
        bool_t refreshNeeded = 0;
        bool_t captured = 0;
        vek::IScreenData* screenData = m_capture->captureScreenData(&refreshNeeded, &captured);
        check(captured == 1 && refreshNeeded == 0);
        if (screenData == nullptr) {
            return;
        }
        const vek::IImage* image = screenData->getSystemMemory(0, 0);
        vek::IDiffmap* diffmap = screenData->getDiffmap(0);
        check(image != nullptr && diffmap != nullptr);
        check(screenData->getWidth() == image->getWidth() && screenData->getHeight() == image->getHeight());
        check(diffmap->getImageWidth() == image->getWidth() && diffmap->getImageHeight() == image->getHeight());
        check(diffmap->getBlockWidth() == 32 && diffmap->getBlockHeight() == 32);
        screenData->release();
    }

    vek::WaylandSystemDisplay* m_display;
    vek::WaylandScreenCapture* m_capture = nullptr;
    FakePipeWireStream m_fake;
    std::list<CraftedBuffer> m_buffers;  // stable addresses
    std::vector<pw_buffer*> m_pending;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static ScreenCaptureFuzzSetup s_setup;
    Reader reader(p_data, p_size);
    Session session(s_setup);
    session.run(reader);
    return 0;
}
