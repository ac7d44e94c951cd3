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
// Beside it, an emulated-input connection on the libei fake: devices with or
// without the keyboard capability whose keymap file holds input bytes or the
// "us" keymap xkbcommon writes (with or without its NUL, input bytes after
// it), of any type, claiming any size (0, small, the text's, the file's,
// past the file's end, 16 MiB, above it), the file sometimes grown to the
// claimed size, or a pipe or no descriptor in its place; the server's
// device, modifier, seat and disconnect events; dispatches and keys sent.
// After each dispatch every announced device has one record holding one
// reference; a keymap refused by its type, size, file or descriptor leaves
// the record without keymap and state; the "us" text and any short text
// compile there exactly when xkbcommon compiles their NUL-ended copy; a
// keymap comes with a state; the keymap files stay open; the keyboard keymap
// is that of an emulating keyboard with a state. A key goes, with a frame,
// to the first such keyboard exactly when it changes its pressed set. At the
// end every device reference is dropped, and no descriptor or keymap mapping
// is left. At most two keymaps per input reach compilation; a file is grown
// to at most 1 MiB, or to just above the 16 MiB limit; the "us" text with
// more after it is not announced (xkbcommon would keep what it parsed of
// it).
//
// Operations, an opcode byte each and its arguments (integers
// little-endian; a missing byte reads as 0), at most kMaxOperations.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define VEK_FUZZ_HAS_LSAN 1
#endif
#endif

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_i_pointer_cursor_data.h"
#include "vek_common/system/vek_i_screen_data.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_test_eis_fake_table.h"
#include "vek_system/wayland/vek_test_pipewire_buffers.h"
#include "vek_system/wayland/vek_test_wayland_seat.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_eis_input.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_test_environment.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;
using vek_test::CraftedBuffer;
using vek_test::CursorMeta;
using vek_test::EisFake;
using vek_test::FakePipeWireStream;

#define VEK_FUZZ_SCREEN_CAPTURE_OPERATIONS(X) \
    X(Negotiate)                              \
    X(Buffer)                                 \
    X(Process)                                \
    X(Capture)                                \
    X(EisKeyboard)                            \
    X(EisEvent)                               \
    X(EisDispatch)                            \
    X(EisKey)

#define VEK_FUZZ_SCREEN_CAPTURE_OPERATION_ENUM(p_name) k##p_name,
enum Operation : uint8_t { VEK_FUZZ_SCREEN_CAPTURE_OPERATIONS(VEK_FUZZ_SCREEN_CAPTURE_OPERATION_ENUM) kOperationCount };
#undef VEK_FUZZ_SCREEN_CAPTURE_OPERATION_ENUM

constexpr int kMaxOperations = 32;
constexpr size_t kMaxPendingBuffers = 4;
constexpr uint32_t kMaxBufferBytes = 16384;
constexpr uint32_t kMaxRawCursorBytes = 1024;
// The keymap limits of the emulated-input device records.
constexpr size_t kMaxKeymapSize = 16777216;
constexpr int kXkbKeymapType = 1;
constexpr int kMaxKeymapCompiles = 2;
// A keymap file is grown to the size it claims when that is at most this,
// or just above the limit, where it is refused unread: a larger copy would
// take most of a run (the unit tests take one at the limit).
constexpr size_t kMaxGrownKeymapFile = 1048576;
// Keymap texts at most this long are compiled here as well, to compare.
constexpr size_t kMaxComparedText = 2048;

// The six taken formats, then two refused ones.
const uint32_t kSpaFormats[] = {SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_xRGB,
                                SPA_VIDEO_FORMAT_xBGR, SPA_VIDEO_FORMAT_RGBA, SPA_VIDEO_FORMAT_BGRA,
                                SPA_VIDEO_FORMAT_I420, SPA_VIDEO_FORMAT_UNKNOWN};
constexpr size_t kSpaFormatCount = sizeof(kSpaFormats) / sizeof(kSpaFormats[0]);

using CompileKeymap = decltype(&::xkb_keymap_new_from_string);
CompileKeymap g_compileKeymap = nullptr;  // the loaded one
const std::string* g_usText = nullptr;

// xkbcommon 1.5.0 leaks what it parsed of some texts that do not compile (a
// keymap with more text after it), which is not ours to free: such a
// compile runs with leak detection off. Null when the text does not compile.
xkb_keymap* compileUnwatched(CompileKeymap p_compile, xkb_context* p_context, const char* p_text,
                             xkb_keymap_format p_format = XKB_KEYMAP_FORMAT_TEXT_V1,
                             xkb_keymap_compile_flags p_flags = XKB_KEYMAP_COMPILE_NO_FLAGS)
{
#if VEK_FUZZ_HAS_LSAN
    __lsan_disable();
#endif
    xkb_keymap* keymap = p_compile(p_context, p_text, p_format, p_flags);
#if VEK_FUZZ_HAS_LSAN
    __lsan_enable();
#endif
    return keymap;
}

// The device records' compile: a text other than the "us" one is tried with
// leak detection off first, and compiled again with it on when it compiles,
// so that every keymap a record keeps is watched.
xkb_keymap* compileKeymapWatched(xkb_context* p_context, const char* p_text, xkb_keymap_format p_format,
                                 xkb_keymap_compile_flags p_flags)
{
    if (*g_usText != p_text) {
        xkb_keymap* tried = compileUnwatched(g_compileKeymap, p_context, p_text, p_format, p_flags);
        if (tried == nullptr) {
            return nullptr;
        }
        xkb_keymap_unref(tried);
    }
    return g_compileKeymap(p_context, p_text, p_format, p_flags);
}

// Quiet logging (xkbcommon's too: refused keymaps are the rule), the
// system module with its keymap compile watched, a display, and the "us"
// keymap text.
struct ScreenCaptureFuzzSetup : vek_fuzz::QuietCore {
    ScreenCaptureFuzzSetup()
        : m_quietXkb("XKB_LOG_LEVEL", std::string("critical")), m_us(vek_test::xkbKeymapText("us"))
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_systemInitialize = &vek::systemInitialize;
        check(data->systemInitialize() == 1);
        check(vek::vek_isWaylandLibraryLoaded(vek::VEK_WAYLAND_LIBRARY_XKBCOMMON));
        check(!m_us.empty());
        g_usText = &m_us;
        void*& compile = vek::vek_getWaylandLibrary(vek::VEK_WAYLAND_LIBRARY_XKBCOMMON)
                             .m_functions[vek::VEK_WAYLAND_SYMBOL_xkb_keymap_new_from_string];
        g_compileKeymap = reinterpret_cast<CompileKeymap>(compile);
        compile = reinterpret_cast<void*>(&compileKeymapWatched);
        m_display = dynamic_cast<vek::WaylandSystemDisplay*>(
            vek_createObjectFromName(vek::String("WaylandSystemDisplay")));
        check(m_display != nullptr);
    }
    vek_test::ScopedEnvironmentVariable m_quietXkb;
    const std::string m_us;
    vek::WaylandSystemDisplay* m_display;
};

// A small side, now and then any 32-bit value.
uint32_t side(Reader& p_reader)
{
    const uint8_t kind = p_reader.byte();
    return (kind & 0x0F) == 0x0F ? p_reader.u32() : p_reader.byte();
}

// The descriptors this process has open.
size_t openFileCount()
{
    size_t count = 0;
    DIR* folder = opendir("/proc/self/fd");
    check(folder != nullptr);
    while (readdir(folder) != nullptr) {
        ++count;
    }
    closedir(folder);
    return count;
}

// The mappings of the fake's keymap files.
size_t keymapMappings()
{
    FILE* maps = std::fopen("/proc/self/maps", "r");
    check(maps != nullptr);
    size_t count = 0;
    char line[4096];
    while (std::fgets(line, sizeof(line), maps) != nullptr) {
        count += std::strstr(line, "vek-test-keymap") != nullptr ? 1 : 0;
    }
    std::fclose(maps);
    return count;
}

// What a device's record holds of its keymap.
enum KeymapExpectation : uint8_t {
    kNoKeymap,      // no keyboard, no keymap, or one refused before compiling
    kCompiled,      // its NUL-ended copy compiles
    kNotCompiled,   // it does not
    kEitherKeymap,  // a long text other than the "us" one
    kWithheld,      // the "us" text with more after it: never announced
};

struct EisDevice {
    ei_device* m_device;
    KeymapExpectation m_expectation;
    int m_file;  // the keymap's file, -1 when none
};

// An emulated-input connection on the libei fake, made on the first
// operation that uses it. At most 64 events are queued, fewer than one
// dispatch handles.
class EisSession {
public:
    explicit EisSession(const ScreenCaptureFuzzSetup& p_setup)
        : m_us(p_setup.m_us), m_eis(std::make_unique<vek::WaylandEisInput>())
    {
        m_fake.install(*m_eis);
        check(m_fake.m_xkbContext != nullptr);
    }
    EisSession(const EisSession&) = delete;
    EisSession& operator=(const EisSession&) = delete;

    // A device with a keymap from the input, added, now and then resumed.
    void keyboard(Reader& p_reader)
    {
        static const int kCapabilities[] = {vek_test::kKeyboardCapabilities,
                                            vek_test::kKeyboardCapabilities | vek_test::kPointerCapabilities,
                                            vek_test::kPointerCapabilities, vek_test::kKeyboardCapabilities};
        const uint8_t flags = p_reader.byte();
        const int capabilities = kCapabilities[flags & 0x03];
        ei_device& device = m_fake.device("keyboard" + std::to_string(m_devices.size()), capabilities);
        EisDevice made{&device, kNoKeymap, -1};
        if ((flags & 0x04) == 0) {
            made.m_expectation = addKeymap(p_reader, flags, device, made.m_file);
        }
        if ((capabilities & vek::VEK_EIS_CAPABILITY_KEYBOARD) == 0) {
            made.m_expectation = kNoKeymap;
        }
        m_devices.push_back(made);
        added(made);
        if ((flags & 0x80) != 0) {
            m_fake.resumed(device);
        }
    }

    // A server event, of one of the devices made when it carries one.
    void event(Reader& p_reader)
    {
        const uint8_t choice = p_reader.byte();
        const uint8_t index = p_reader.byte();
        EisDevice* device = m_devices.empty() ? nullptr : &m_devices[index % m_devices.size()];
        ei_device* target = device != nullptr ? device->m_device : nullptr;
        switch (choice % 7) {
        case 0:
            if (device != nullptr) {
                added(*device);
            }
            break;
        case 1:
            m_fake.event(vek::VEK_EIS_EVENT_DEVICE_REMOVED, target);
            break;
        case 2:
            m_fake.event(vek::VEK_EIS_EVENT_DEVICE_PAUSED, target);
            break;
        case 3:
            m_fake.event(vek::VEK_EIS_EVENT_DEVICE_RESUMED, target);
            break;
        case 4: {
            std::vector<uint32_t> mods;
            for (int mod = 0; mod < 4; ++mod) {
                mods.push_back((choice & 0x80) != 0 ? p_reader.u32() : p_reader.byte());
            }
            m_fake.event(vek::VEK_EIS_EVENT_KEYBOARD_MODIFIERS, target, mods);
            break;
        }
        case 5:
            m_eis->m_capabilities = (choice >> 4) & 0x03;
            m_fake.event(vek::VEK_EIS_EVENT_SEAT_ADDED);
            break;
        default:
            // The disconnect, or a type dispatch ignores.
            m_fake.event((choice & 0x80) != 0 ? vek::VEK_EIS_EVENT_DISCONNECT : 10 + p_reader.byte(), target);
            break;
        }
    }

    void dispatch()
    {
        const bool disconnected = m_eis->m_disconnected != 0;
        const size_t queued = m_fake.m_context.m_queue.size();
        m_fake.takeLog();
        const bool_t dispatched = m_eis->dispatch();
        check(dispatched == (m_eis->m_disconnected == 0 ? 1 : 0));
        const std::vector<std::string> calls = m_fake.takeLog();
        if (disconnected) {
            check(calls.empty() && m_fake.m_context.m_queue.size() == queued);
        } else {
            check(m_fake.m_context.m_queue.empty());
        }
        checkDevices();
    }

    // A key sent after a dispatch: to the first emulating keyboard with a
    // state, with a frame, when it changes that keyboard's pressed set.
    void key(Reader& p_reader)
    {
        const uint8_t choice = p_reader.byte();
        const uint32_t keycode = (choice & 0x80) != 0 ? p_reader.u32() : p_reader.byte();
        const bool_t pressed = (choice & 0x01) != 0 ? 1 : 0;
        dispatch();
        ei_device* device = nullptr;
        vek::WaylandEisInput::Device* record = firstKeyboard(&device);
        const bool held = record != nullptr && record->pressedKeys.contains(keycode) != 0;
        const bool_t sent = m_eis->sendKeyboardKey(keycode, pressed);
        const std::vector<std::string> calls = m_fake.takeSent();
        if (m_eis->m_disconnected != 0 || record == nullptr) {
            check(sent == 0 && calls.empty());
        } else if (held == (pressed != 0)) {
            check(sent == 1 && calls.empty());
        } else {
            const std::string name = device->m_name + " ";
            check(sent == 1);
            check(calls == std::vector<std::string>{name + "key " + std::to_string(keycode) + " " +
                                                        std::to_string(pressed),
                                                    name + "frame 1000"});
            check((record->pressedKeys.contains(keycode) != 0) == (pressed != 0));
        }
        checkDevices();
    }

    // Destroys the connection, and every device reference with it.
    void finish()
    {
        m_eis.reset();
        for (const EisDevice& device : m_devices) {
            check(device.m_device->m_references == 0);
        }
    }

    bool mappedKeymaps() const { return m_compiles > 0; }

private:
    // The device's added event, unless its keymap would be compiled once
    // more than kMaxKeymapCompiles or is withheld.
    void added(const EisDevice& p_device)
    {
        if (p_device.m_expectation != kNoKeymap) {
            if (m_compiles == kMaxKeymapCompiles || p_device.m_expectation == kWithheld) {
                return;
            }
            ++m_compiles;
        }
        m_fake.added(*p_device.m_device);
    }

    // Input bytes, the "us" text or it with its NUL, input bytes after it
    // now and then, in a file claiming a size from the input.
    KeymapExpectation addKeymap(Reader& p_reader, uint8_t p_flags, ei_device& p_device, int& p_file)
    {
        std::string text;
        switch (p_reader.byte() % 3) {
        case 0: {
            const std::vector<uint8_t> raw = p_reader.bytes(p_reader.byte() * 4u);
            text.assign(raw.begin(), raw.end());
            break;
        }
        case 1:
            text = m_us;
            break;
        default:
            text.assign(m_us.c_str(), m_us.size() + 1);
            break;
        }
        std::string bytes = text;
        if ((p_flags & 0x08) != 0) {
            const std::vector<uint8_t> tail = p_reader.bytes(p_reader.byte());
            bytes.append(tail.begin(), tail.end());
        }
        const size_t size = claimedSize(p_reader, text.size(), bytes.size());
        const int type = (p_flags & 0x10) != 0 ? p_reader.i32() : kXkbKeymapType;
        m_fake.keymap(p_device, bytes, size, type);
        p_file = p_device.m_keymap->m_fd;
        check(p_file >= 0);
        size_t fileSize = bytes.size();
        if ((p_flags & 0x20) != 0 && size > fileSize && (size <= kMaxGrownKeymapFile || size == kMaxKeymapSize + 1)) {
            check(ftruncate(p_file, off_t(size)) == 0);
            fileSize = size;
        }
        bool readable = true;
        if ((p_flags & 0x40) != 0) {
            readable = false;
            int ends[2] = {-1, -1};
            if (p_reader.byte() % 2 != 0) {
                check(pipe(ends) == 0);
                m_fake.m_files.push_back(ends[0]);
                m_fake.m_files.push_back(ends[1]);
            }
            p_device.m_keymap->m_fd = ends[0];
        }
        if (!readable || type != kXkbKeymapType || size == 0 || size > kMaxKeymapSize || size > fileSize) {
            return kNoKeymap;
        }
        // The file past the bytes written reads as zeros.
        const std::string copy(bytes.substr(0, size).c_str());
        // xkbcommon 1.5.0 keeps what it parsed of a keymap with more text
        // after it, some 160 KiB for this one.
        if (copy.size() > m_us.size() && copy.compare(0, m_us.size(), m_us) == 0) {
            return kWithheld;
        }
        if (copy == m_us) {
            return kCompiled;
        }
        if (copy.size() > kMaxComparedText) {
            return kEitherKeymap;
        }
        xkb_keymap* keymap = compileUnwatched(&::xkb_keymap_new_from_string, m_fake.m_xkbContext, copy.c_str());
        if (keymap == nullptr) {
            return kNotCompiled;
        }
        xkb_keymap_unref(keymap);
        return kCompiled;
    }

    // 0, small, the text's, the file's, past the file's end, the limit,
    // just above it, any 32-bit size, or one near the largest.
    static size_t claimedSize(Reader& p_reader, size_t p_text, size_t p_file)
    {
        switch (p_reader.byte() % 9) {
        case 0:
            return 0;
        case 1:
            return p_reader.byte();
        case 2:
            return p_text;
        case 3:
            return p_file;
        case 4:
            return p_file + 1 + p_reader.byte();
        case 5:
            return kMaxKeymapSize;
        case 6:
            return kMaxKeymapSize + 1;
        case 7:
            return p_reader.u32();
        default:
            return SIZE_MAX - p_reader.byte();
        }
    }

    // The first record, in map order, of an emulating keyboard with a state.
    vek::WaylandEisInput::Device* firstKeyboard(ei_device** p_device)
    {
        for (auto& entry : m_eis->m_devices) {
            vek::WaylandEisInput::Device* record = entry.m_second;
            if (record->emulating != 0 && (entry.m_first->m_capabilities & vek::VEK_EIS_CAPABILITY_KEYBOARD) != 0 &&
                record->state != nullptr) {
                *p_device = entry.m_first;
                return record;
            }
        }
        return nullptr;
    }

    void checkDevices()
    {
        check(m_fake.m_context.m_taken == m_fake.m_context.m_released);
        uint64_t records = 0;
        for (const EisDevice& device : m_devices) {
            auto found = m_eis->m_devices.find(device.m_device);
            const vek::WaylandEisInput::Device* record = found != m_eis->m_devices.end() ? found->m_second : nullptr;
            check(device.m_device->m_references == (record != nullptr ? 1 : 0));
            check(device.m_file < 0 || fcntl(device.m_file, F_GETFD) != -1);
            if (record == nullptr) {
                continue;
            }
            ++records;
            check((record->keymap == nullptr) == (record->state == nullptr));
            check(device.m_expectation == kEitherKeymap ||
                  (record->keymap != nullptr) == (device.m_expectation == kCompiled));
            check(record->emulating != 0 ||
                  (record->pressedKeys.isEmpty() != 0 && record->pressedButtons.isEmpty() != 0));
        }
        check(records == m_eis->m_devices.getSize());
        ei_device* device = nullptr;
        const vek::WaylandEisInput::Device* keyboard = firstKeyboard(&device);
        check(m_eis->getKeyboardKeymap() == (keyboard != nullptr ? keyboard->keymap : nullptr));
        check(m_eis->getKeyboardState() == (keyboard != nullptr ? keyboard->state : nullptr));
    }

    const std::string& m_us;
    EisFake m_fake;
    std::unique_ptr<vek::WaylandEisInput> m_eis;
    std::vector<EisDevice> m_devices;
    int m_compiles = 0;  // added events of keymaps that reach compilation
};

// A capture streaming from a fake record, as initialize would leave it.
class Session {
public:
    explicit Session(ScreenCaptureFuzzSetup& p_setup) : m_setup(p_setup), m_display(p_setup.m_display)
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
            case kCapture:
                capture();
                break;
            case kEisKeyboard:
                eis().keyboard(p_reader);
                break;
            case kEisEvent:
                eis().event(p_reader);
                break;
            case kEisDispatch:
                eis().dispatch();
                break;
            default:
                eis().key(p_reader);
                break;
            }
        }
        process();
        capture();
        finishEis();
    }

private:
    EisSession& eis()
    {
        if (!m_eis) {
            m_openFiles = openFileCount();
            m_eis.emplace(m_setup);
        }
        return *m_eis;
    }

    // The last dispatch, then no descriptor and no keymap mapping left.
    void finishEis()
    {
        if (!m_eis) {
            return;
        }
        m_eis->dispatch();
        const bool mapped = m_eis->mappedKeymaps();
        m_eis->finish();
        m_eis.reset();
        check(openFileCount() == m_openFiles);
        check(!mapped || keymapMappings() == 0);
    }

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

    ScreenCaptureFuzzSetup& m_setup;
    vek::WaylandSystemDisplay* m_display;
    vek::WaylandScreenCapture* m_capture = nullptr;
    FakePipeWireStream m_fake;
    std::list<CraftedBuffer> m_buffers;  // stable addresses
    std::vector<pw_buffer*> m_pending;
    std::optional<EisSession> m_eis;
    size_t m_openFiles = 0;  // before the connection was made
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
