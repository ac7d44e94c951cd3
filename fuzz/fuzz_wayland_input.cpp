// The Wayland display's keyboard and a window's text input on the test
// compositor, driven by the input: keymap events of any format and size
// (the "us" keymaps xkbcommon writes, with or without their NUL, bytes of
// the input, an unreadable descriptor), keys of any code and state,
// modifiers, repeat info, keyboard and text-input focus on the window's
// surface or on a surface of no window, preedit, commit and
// delete-surrounding parts of any bytes and carets, done with any serial,
// and the window beginning and ending text-input sessions, moving its
// cursor rectangle and, from its callbacks, ending or beginning a session.
// The compositor serves every input; a fresh display and window serve each
// one and are gone when it ends, and with them every descriptor the input
// opened.
//
// Byte 0: bit 0 sends the "us" keymap first, bit 1 gives the window the
// keyboard focus, bit 2 leaves the text-input manager out, bit 3 begins a
// session and enters it. Then operations, an opcode byte each and its
// arguments (integers little-endian; a missing byte reads as 0). After each
// pass: only keys of the key table are down and none without the focus,
// the text-input state and its object agree, no event waits undelivered,
// and every cursor rectangle sent has a size of at least 1 x 1; each
// callback sees the focus, the characters and the event order promised.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz_basics.h"
#include "fuzz_reader.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_native_text_input.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_test_wayland_compositor.h"
#include "vek_system/wayland/vek_test_wayland_seat.h"
#include "vek_system/wayland/vek_test_wayland_text_input.h"
#include "vek_system/wayland/vek_test_wayland_window.h"
#include "vek_system/wayland/vek_wayland_calls.h"
#include "vek_system/wayland/vek_wayland_keys.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_test_environment.h"
#include "vek_test_temporary_trees.h"

namespace {

using vek_fuzz::check;
using vek_fuzz::Reader;

// Cheap operations first: zero bytes are common in inputs.
#define VEK_FUZZ_WAYLAND_INPUT_OPERATIONS(X) \
    X(Key)                                   \
    X(Modifiers)                             \
    X(RepeatInfo)                            \
    X(Preedit)                               \
    X(Commit)                                \
    X(DeleteSurrounding)                     \
    X(React)                                 \
    X(KeyboardEnter)                         \
    X(KeyboardLeave)                         \
    X(TextInputEnter)                        \
    X(TextInputLeave)                        \
    X(Done)                                  \
    X(BeginTextInput)                        \
    X(EndTextInput)                          \
    X(CursorRect)                            \
    X(Keymap)                                \
    X(Pump)

#define VEK_FUZZ_WAYLAND_INPUT_OPERATION_ENUM(p_name) k##p_name,
enum Operation : uint8_t { VEK_FUZZ_WAYLAND_INPUT_OPERATIONS(VEK_FUZZ_WAYLAND_INPUT_OPERATION_ENUM) kOperationCount };
#undef VEK_FUZZ_WAYLAND_INPUT_OPERATION_ENUM

// A pass at least this often: the events of one pass stay inside the client
// library's input buffer (4 KB), so that the pass reads them all.
constexpr int kOperationsPerPass = 24;
// The operations of one input; the rest of it is not read.
constexpr int kLongestRun = 160;
constexpr uint8_t kLongestText = 48;
constexpr uint8_t kLongestKeymapBytes = 64;
// A real keymap compiles with its compose table in some 20 ms: later picks
// of one in an input send the input's bytes instead.
constexpr int kMostRealKeymaps = 2;
constexpr uint8_t kLongestHeldKeys = 8;
// The window's surface and a surface of no window (the harness's own).
constexpr uint8_t kSurfaceCount = 2;
// Linux input codes at the 255th byte value read a whole uint32.
constexpr uint8_t kAnyValue = 0xFF;
// Every expiry of the repeat timer is one key-down: rates above a thousand a
// second would call it millions of times in one pass, which tells nothing
// more. INT32_MAX gives a period of 0, a single repeat.
const int32_t kRepeatRates[] = {0, 1, 25, 1000, -1, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max()};
constexpr uint8_t kRepeatRateCount = sizeof(kRepeatRates) / sizeof(kRepeatRates[0]);
// Cursor rectangle values besides the small integers.
const float kSpecialFloats[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 1e30f, -1e30f, 0.5f};
constexpr uint8_t kSpecialFloatCount = sizeof(kSpecialFloats) / sizeof(kSpecialFloats[0]);

// What a callback does once when armed: nothing, end the session, begin one.
enum Reaction : uint8_t { kNoReaction, kEndSession, kBeginSession, kReactionCount };

// A byte as a small signed value; the byte 0x80 reads a whole int32.
int32_t smallOrAny(Reader& p_reader)
{
    const uint8_t value = p_reader.byte();
    return value == 0x80 ? p_reader.i32() : int32_t(int8_t(value));
}

// A byte; the byte 0xFF reads a whole uint32.
uint32_t byteOrAny(Reader& p_reader)
{
    const uint8_t value = p_reader.byte();
    return value == kAnyValue ? p_reader.u32() : value;
}

// A string part of the protocol: null at the length byte 0xFF, else up to
// kLongestText bytes (a NUL among them ends the text on the wire).
std::optional<std::string> readText(Reader& p_reader)
{
    const uint8_t length = p_reader.byte();
    if (length == kAnyValue) {
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes = p_reader.bytes(length % (kLongestText + 1));
    const std::string text(bytes.begin(), bytes.end());
    return std::string(text.c_str());
}

float readFloat(Reader& p_reader)
{
    const uint8_t value = p_reader.byte();
    return value >= 0xF0 && value - 0xF0 < kSpecialFloatCount ? kSpecialFloats[value - 0xF0]
                                                               : float(int8_t(value));
}

size_t byteLength(const vek::String& p_text)
{
    return p_text.getSize() > 1 ? p_text.getSize() - 1 : 0;
}

// The caret is inside the text, on the first byte of a character.
bool isCaretOf(const vek::String& p_text, uint32_t p_caret)
{
    const size_t length = byteLength(p_text);
    // The start and the end of a text are carets even when its bytes are
    // no UTF-8 (a preedit of continuation bytes only).
    return p_caret <= length && (p_caret == 0 || p_caret == length ||
                                 (static_cast<unsigned char>(p_text.getData()[p_caret]) & 0xC0) != 0x80);
}

// The keys of the key table, the values a keysym can give.
struct KeyTable {
    KeyTable()
    {
        for (uint32_t sym = 0; sym <= 0xFFFF; ++sym) {
            m_mapped[vek_getSystemKeyOfWaylandKeysym(sym)] = true;
        }
        m_mapped[vek::VEK_SYSTEM_KEY_NONE] = false;
    }
    bool m_mapped[256] = {};
};

// Dead-key sequences of the international layout in the compose file
// syntax: results with text, one of a keysym only (no text) and one of a
// control byte, two and three keys long, a Multi_key one. The locale's own
// table (some 5,700 lines) takes longer to read than the rest of an input,
// and every keymap reads it again.
constexpr const char* kComposeTable = R"compose(<dead_acute> <a> : "\303\241" aacute
<dead_acute> <e> : "\303\251" eacute
<dead_acute> <c> : "\303\247" ccedilla
<dead_acute> <dead_acute> : "\302\264" acute
<dead_acute> <space> : "'" apostrophe
<dead_grave> <a> : "\303\240" agrave
<dead_circumflex> <o> : "\303\264" ocircumflex
<dead_tilde> <n> : "\303\261" ntilde
<dead_diaeresis> <dead_acute> <u> : "\307\230" U01D8
<dead_macron> <space> : VoidSymbol
<dead_grave> <Tab> : "\011" Tab
<Multi_key> <a> <e> : "\303\246" ae
)compose";

// A file of the text in p_folder; its path, empty when it cannot be written.
std::string writtenFile(const vek_test::TemporaryDirectory& p_folder, const char* p_name, const char* p_text)
{
    const std::string path = p_folder / p_name;
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return std::string();
    }
    const bool written = std::fputs(p_text, file) >= 0;
    return std::fclose(file) == 0 && written ? path : std::string();
}

// Quiet logging (xkbcommon's too: refused keymaps are the rule), the system
// module, no X11 beside the display, a cursor theme path without themes,
// the locale en_US.UTF-8 with the compose table above (the international
// layout's dead keys compose), and the two keymaps.
struct WaylandInputFuzzSetup : vek_fuzz::QuietCore {
    WaylandInputFuzzSetup()
        : m_composePath(writtenFile(m_folder, "Compose", kComposeTable)),
          m_composeFile("XCOMPOSEFILE", m_composePath),
          m_noX11("DISPLAY", std::nullopt),
          m_noThemes("XCURSOR_PATH", std::string("/nonexistent")),
          m_quietXkb("XKB_LOG_LEVEL", std::string("critical")),
          m_lcAll("LC_ALL", std::nullopt),
          m_lcCtype("LC_CTYPE", std::nullopt),
          m_lang("LANG", std::string("en_US.UTF-8")),
          m_us(vek_test::xkbKeymapText("us")),
          m_usInternational(vek_test::xkbKeymapText("us", "intl"))
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_systemInitialize = &vek::systemInitialize;
        check(data->systemInitialize() == 1);
        check(vek::vek_isWaylandLibraryLoaded(vek::VEK_WAYLAND_LIBRARY_CLIENT));
        check(vek::vek_isWaylandLibraryLoaded(vek::VEK_WAYLAND_LIBRARY_XKBCOMMON));
        check(!m_us.empty() && !m_usInternational.empty() && !m_composePath.empty());
    }
    const vek_test::TemporaryDirectory m_folder{"vek-fuzz-wayland-input"};
    const std::string m_composePath;
    vek_test::ScopedEnvironmentVariable m_composeFile;
    vek_test::ScopedEnvironmentVariable m_noX11;
    vek_test::ScopedEnvironmentVariable m_noThemes;
    vek_test::ScopedEnvironmentVariable m_quietXkb;
    vek_test::ScopedEnvironmentVariable m_lcAll;
    vek_test::ScopedEnvironmentVariable m_lcCtype;
    vek_test::ScopedEnvironmentVariable m_lang;
    const std::string m_us;
    const std::string m_usInternational;
    const KeyTable m_keys;
};

class Session;
Session* g_session = nullptr;

// Between two inputs the compositor offers only the globals the display
// needs and has no client.
class Session {
public:
    Session(const WaylandInputFuzzSetup& p_setup, vek_test::TestCompositor& p_compositor, uint8_t p_flags)
        : m_setup(p_setup), m_compositor(p_compositor), m_textInputManager((p_flags & 4) == 0)
    {
        g_session = this;
        if (m_textInputManager) {
            m_compositor.addGlobal({"zwp_text_input_manager_v3"});
        }
        m_display = dynamic_cast<vek::WaylandSystemDisplay*>(
            vek_createObjectFromName(vek::String("WaylandSystemDisplay")));
        check(m_display != nullptr);
        check(m_display->start(vek::String(), 0) == 1);
        m_window = dynamic_cast<vek::WaylandWindow*>(m_display->createWindow());
        check(m_window != nullptr);
        m_window->setRect(vek::Rect<double>(0, 0, 64, 48), 0);
        m_window->setKeyDownCallback(&keyDown);
        m_window->setKeyUpCallback(&keyUp);
        m_window->setTextInputCallback(&textInput);
        vek_test::configureOnFirstCommit(m_compositor);
        check(m_window->start() == 1);
        m_compositor.setRequestHook({});
        // After the window's: the compositor's second surface.
        m_otherSurface = vek::vek_waylandCreate<wl_surface>(m_display->m_compositor, WL_COMPOSITOR_CREATE_SURFACE,
                                                            &vek_wl_surface_interface, nullptr);
        check(m_otherSurface != nullptr);
        pump();
        check(m_display->m_keyboard != nullptr);
        if ((p_flags & 1) != 0) {
            ++m_realKeymaps;
            sendKeymap(1, m_setup.m_us + '\0', uint32_t(m_setup.m_us.size() + 1));
        }
        if ((p_flags & 2) != 0) {
            keyboardFocus(vek_test::kKeyboardEnter, 0);
        }
        if ((p_flags & 8) != 0) {
            beginTextInput(0);
            textInputFocus(vek_test::kTextInputEnter, 0);
        }
    }
    // The display's connection ends and the compositor lets its client go.
    ~Session()
    {
        vek::vek_waylandRequestDestroy(m_otherSurface, WL_SURFACE_DESTROY);
        m_window->release();
        m_display->release();
        g_session = nullptr;
        if (m_textInputManager) {
            m_compositor.removeGlobal("zwp_text_input_manager_v3");
        }
        check(m_compositor.waitForClients(0));
        m_compositor.clearLog();
    }

    void run(Reader& p_reader)
    {
        int sincePass = 0;
        for (int count = 0; count < kLongestRun && !p_reader.atEnd(); ++count) {
            const uint8_t operation = p_reader.byte() % kOperationCount;
            if (operation == kPump || ++sincePass >= kOperationsPerPass) {
                pump();
                sincePass = 0;
            }
            if (operation != kPump) {
                apply(static_cast<Operation>(operation), p_reader);
            }
        }
        pump();
    }

private:
    void apply(Operation p_operation, Reader& p_reader)
    {
        switch (p_operation) {
        case kKeymap:
            keymap(p_reader);
            break;
        case kKeyboardEnter: {
            const uint8_t surface = p_reader.byte() % kSurfaceCount;
            keyboardFocus(vek_test::kKeyboardEnter, surface, p_reader.bytes(p_reader.byte() % (kLongestHeldKeys + 1)));
            break;
        }
        case kKeyboardLeave:
            keyboardFocus(vek_test::kKeyboardLeave, p_reader.byte() % kSurfaceCount);
            break;
        case kKey: {
            const uint32_t code = byteOrAny(p_reader);
            const uint8_t state = p_reader.byte();
            // Released, pressed, or a state of no meaning (a release).
            const uint32_t sent = state % 3 == 2 ? state : state % 3;
            m_compositor.sendEvent("wl_keyboard", vek_test::kKeyboardKey, 8u, 200u, code, sent);
            break;
        }
        case kModifiers: {
            const uint32_t depressed = p_reader.byte();
            const uint32_t latched = p_reader.byte();
            const uint32_t locked = p_reader.byte();
            const uint32_t group = byteOrAny(p_reader);
            m_compositor.sendEvent("wl_keyboard", vek_test::kKeyboardModifiers, 9u, depressed, latched, locked,
                                   group);
            break;
        }
        case kRepeatInfo: {
            const int32_t rate = kRepeatRates[p_reader.byte() % kRepeatRateCount];
            const int32_t delay = smallOrAny(p_reader);
            m_compositor.sendEvent("wl_keyboard", vek_test::kKeyboardRepeatInfo, rate, delay);
            break;
        }
        case kTextInputEnter:
        case kTextInputLeave:
            textInputFocus(p_operation == kTextInputEnter ? vek_test::kTextInputEnter : vek_test::kTextInputLeave,
                           p_reader.byte() % kSurfaceCount);
            break;
        case kPreedit: {
            const std::optional<std::string> text = readText(p_reader);
            const int32_t begin = smallOrAny(p_reader);
            const int32_t end = smallOrAny(p_reader);
            notePart(text, m_preedits);
            vek_test::sendTextInputPreedit(m_compositor, text ? text->c_str() : nullptr, begin, end);
            break;
        }
        case kCommit: {
            const std::optional<std::string> text = readText(p_reader);
            notePart(text, m_commits);
            vek_test::sendTextInputCommit(m_compositor, text ? text->c_str() : nullptr);
            break;
        }
        case kDeleteSurrounding: {
            const uint32_t before = byteOrAny(p_reader);
            vek_test::sendTextInputDelete(m_compositor, before, byteOrAny(p_reader));
            break;
        }
        case kDone:
            done(p_reader);
            break;
        case kBeginTextInput:
            beginTextInput(p_reader.byte());
            break;
        case kEndTextInput:
            pump();
            m_window->resetTextInput();
            pump();
            checkNoSession();
            break;
        case kCursorRect:
            cursorRect(p_reader);
            break;
        case kReact:
            m_reaction = static_cast<Reaction>(p_reader.byte() % kReactionCount);
            break;
        case kPump:
        case kOperationCount:
            break;
        }
    }

    // Format 1 (twice as often), 0 or any; bytes of the input, an
    // unreadable pipe, the "us" or the international keymap; with or
    // without a NUL; a size of the content's, 0, off by a little, or any.
    void keymap(Reader& p_reader)
    {
        const uint8_t choice = p_reader.byte();
        const uint32_t formats[] = {1, 1, 0, 0};
        const uint32_t format = (choice & 3) == 3 ? p_reader.u32() : formats[choice & 3];
        std::string content;
        uint8_t kind = choice >> 2 & 3;
        if (kind >= 2 && ++m_realKeymaps > kMostRealKeymaps) {
            kind = 0;
        }
        if (kind == 2) {
            content = m_setup.m_us;
        } else if (kind == 3) {
            content = m_setup.m_usInternational;
        } else if (kind == 0) {
            const std::vector<uint8_t> bytes = p_reader.bytes(p_reader.byte() % (kLongestKeymapBytes + 1));
            content.assign(bytes.begin(), bytes.end());
        }
        if ((choice & 16) != 0) {
            content += '\0';
        }
        uint32_t size = uint32_t(content.size());
        const uint8_t sizing = choice >> 5 & 3;
        if (sizing == 1) {
            size = 0;
        } else if (sizing == 2) {
            size += uint32_t(int32_t(int8_t(p_reader.byte())));
        } else if (sizing == 3) {
            size = p_reader.u32();
        }
        if (kind == 1) {
            int ends[2] = {-1, -1};
            check(pipe(ends) == 0);
            sendKeymapDescriptor(format, ends[0], size);
            close(ends[0]);
            close(ends[1]);
        } else {
            sendKeymap(format, content, size);
        }
    }

    void sendKeymap(uint32_t p_format, const std::string& p_content, uint32_t p_size)
    {
        const int fd = vek_test::keymapFile(p_content);
        check(fd >= 0);
        sendKeymapDescriptor(p_format, fd, p_size);
        close(fd);
    }

    // The event carries a duplicate of p_fd; the display closes its copy.
    void sendKeymapDescriptor(uint32_t p_format, int p_fd, uint32_t p_size)
    {
        m_compositor.sendEvent("wl_keyboard", vek_test::kKeyboardKeymap, p_format, p_fd, p_size);
    }

    // In a pass of its own. Focus on a surface of no window changes nothing
    // (a key repeat in the pass may still reach a callback that reacts);
    // a leave of the window's surface ends the focus, the keys and the session.
    void keyboardFocus(uint32_t p_event, uint8_t p_surface, const std::vector<uint8_t>& p_held = {})
    {
        pump();
        uint8_t keys[256];
        std::memcpy(keys, m_display->m_keyStates, sizeof(keys));
        vek::WaylandWindow* const focus = m_display->m_keyboardFocusWindow;
        const uint32_t serial = m_window->m_textInputState.m_serial;
        const uint32_t reactions = m_reactions;
        if (p_event == vek_test::kKeyboardEnter) {
            wl_array held;
            wl_array_init(&held);
            if (!p_held.empty()) {
                std::memcpy(wl_array_add(&held, p_held.size()), p_held.data(), p_held.size());
            }
            m_compositor.sendEvent("wl_keyboard", p_event, 3u, m_compositor.object("wl_surface", p_surface), &held);
            wl_array_release(&held);
        } else {
            m_compositor.sendEvent("wl_keyboard", p_event, 4u, m_compositor.object("wl_surface", p_surface));
        }
        pump();
        if (p_surface != 0) {
            check(m_display->m_keyboardFocusWindow == focus);
            check(m_window->m_textInputState.m_serial == serial || m_reactions != reactions);
            check(std::memcmp(keys, m_display->m_keyStates, sizeof(keys)) == 0);
        } else if (p_event == vek_test::kKeyboardEnter) {
            // The keys held at the enter are not learned.
            check(m_display->m_keyboardFocusWindow == m_window);
            check(std::memcmp(keys, m_display->m_keyStates, sizeof(keys)) == 0);
        } else {
            check(m_display->m_keyboardFocusWindow == nullptr && !m_window->m_focused);
            checkNoSession();
            check(m_display->m_keyRepeatKey == 0 && m_display->m_keyRepeatCharacter == 0);
        }
    }

    // In a pass of its own. An enter of the window's surface while a
    // session has its object enables it with a cursor rectangle; a leave
    // ends the composition; other surfaces change nothing.
    void textInputFocus(uint32_t p_event, uint8_t p_surface)
    {
        pump();
        const bool entered = m_window->m_textInputEntered;
        const uint32_t commits = m_window->m_textInputCommitCount;
        const uint32_t serial = m_window->m_textInputState.m_serial;
        vek_test::sendTextInputFocus(m_compositor, p_event, p_surface);
        pump();
        if (m_window->m_textInputState.m_serial != serial) {
            return;  // a callback reacted
        }
        if (p_surface != 0 || m_window->m_textInput == nullptr) {
            check(bool(m_window->m_textInputEntered) == entered);
            check(m_window->m_textInputCommitCount == commits);
        } else if (p_event == vek_test::kTextInputEnter) {
            check(m_window->m_textInputEntered && !m_window->m_textInputOutOfSync);
            check(m_window->m_textInputCommitCount == commits + 1);
        } else {
            check(!m_window->m_textInputEntered && !m_window->m_textInputState.m_composing);
            check(m_window->m_pendingPreeditText.isEmpty() && m_window->m_pendingCommitText.isEmpty());
        }
    }

    // In a pass of its own: the serial of the window's commits (in sync),
    // one more, or any. The batch's parts are applied and cleared, and the
    // window is out of sync exactly when the serial was not its count.
    void done(Reader& p_reader)
    {
        pump();
        const uint8_t choice = p_reader.byte() % 3;
        const uint32_t commits = m_window->m_textInputCommitCount;
        const uint32_t serial = choice == 0 ? commits : choice == 1 ? commits + 1 : p_reader.u32();
        const bool entered = m_window->m_textInputEntered;
        const uint32_t session = m_window->m_textInputState.m_serial;
        vek_test::sendTextInputDone(m_compositor, serial);
        pump();
        if (!entered || m_window->m_textInputState.m_serial != session || !m_window->m_textInputEntered) {
            return;
        }
        check(bool(m_window->m_textInputOutOfSync) == (serial != commits));
        check(m_window->m_pendingPreeditText.isEmpty() && m_window->m_pendingCommitText.isEmpty());
        check(!m_window->m_pendingDeleteSurrounding && m_window->m_pendingPreeditCursor == 0);
    }

    // Between passes: the new session's object reaches the compositor
    // before the next events are sent.
    void beginTextInput(uint8_t p_flags)
    {
        pump();
        check(m_window->beginTextInput((p_flags & 1) != 0, (p_flags & 2) != 0) != 0);
        pump();
        check(m_window->m_textInputState.m_serial != 0 && !m_window->m_textInputEntered);
    }

    // While entered and in sync the rectangle goes out at once.
    void cursorRect(Reader& p_reader)
    {
        const float x = readFloat(p_reader);
        const float y = readFloat(p_reader);
        const float width = readFloat(p_reader);
        const float height = readFloat(p_reader);
        pump();
        m_window->setTextInputArea(vek::Rect<float>(x, y, width, height));
        if (m_window->m_textInput != nullptr && m_window->m_textInputEntered && !m_window->m_textInputOutOfSync) {
            check(!m_window->m_textInputCursorRectChanged);
        }
        pump();
    }

    static void notePart(const std::optional<std::string>& p_text, std::set<std::string>& p_parts)
    {
        if (p_text && !p_text->empty()) {
            p_parts.insert(*p_text);
        }
    }

    // What the compositor sent, through one pass; then two round trips:
    // the first handles what the pass did not read (its one read stops
    // where a keymap's descriptor begins), the second has the compositor
    // log the requests of both; then the checks.
    void pump()
    {
        m_compositor.sync();
        check(m_display->handleEvents() == 1);
        check(VEK_WAYLAND_CLIENT(wl_display_roundtrip)(m_display->m_display) >= 0);
        check(VEK_WAYLAND_CLIENT(wl_display_roundtrip)(m_display->m_display) >= 0);
        checkKeys();
        checkTextInput();
        checkRequests();
    }

    // Only the key table's keys are down, and none without the focus; the
    // repeat is idle exactly with no key.
    void checkKeys()
    {
        vek::WaylandWindow* const focus = m_display->m_keyboardFocusWindow;
        check(focus == nullptr || focus == m_window);
        check(bool(m_window->m_focused) == (focus == m_window));
        for (int key = 0; key < 256; ++key) {
            const uint8_t down = m_display->m_keyStates[key];
            check(down <= 1);
            check(down == 0 || (m_setup.m_keys.m_mapped[key] && focus != nullptr));
        }
        if (m_display->m_keyRepeatKeyCode == -2) {
            check(m_display->m_keyRepeatKey == 0 && m_display->m_keyRepeatCharacter == 0);
            check(m_display->m_keyRepeatText.isEmpty() && m_display->m_keyRepeatTextInputSerial == 0);
        }
    }

    // Without a session: no composition, no object, not entered. The caret
    // is in the preedit, the object exists while entered, every event
    // queued was delivered, and the composition is the one the delivered
    // events opened.
    void checkTextInput()
    {
        const vek::NativeTextInputState& state = m_window->m_textInputState;
        if (state.m_serial == 0) {
            check(!state.m_composing && !state.m_preeditShown && state.m_preedit.isEmpty());
            check(m_window->m_textInput == nullptr && !m_window->m_textInputEntered);
        }
        check(!m_window->m_textInputEntered || m_window->m_textInput != nullptr);
        check(isCaretOf(state.m_preedit, state.m_cursor));
        check(state.m_events.getSize() == 0);
        const bool composing = m_deliveredSerial == state.m_serial && m_deliveredOpen;
        check(bool(state.m_composing) == composing);
    }

    void checkNoSession()
    {
        const vek::NativeTextInputState& state = m_window->m_textInputState;
        check(state.m_serial == 0 && m_window->m_textInput == nullptr && !m_window->m_textInputEntered);
        check(m_window->m_pendingPreeditText.isEmpty() && m_window->m_pendingCommitText.isEmpty());
    }

    // The requests logged since the last look: every cursor rectangle is at
    // least 1 x 1, and the session's object sent as many as the window
    // counts.
    void checkRequests()
    {
        static const std::string s_newObject = "zwp_text_input_manager_v3.get_text_input wl_seat";
        static const std::string s_rectangle = "zwp_text_input_v3.set_cursor_rectangle ";
        const std::vector<std::string> log = m_compositor.log();
        for (; m_logSeen < log.size(); ++m_logSeen) {
            const std::string& line = log[m_logSeen];
            if (line == s_newObject) {
                m_rectangles = 0;
            } else if (line.compare(0, s_rectangle.size(), s_rectangle) == 0) {
                long long x = 0;
                long long y = 0;
                long long width = 0;
                long long height = 0;
                check(std::sscanf(line.c_str() + s_rectangle.size(), "%lld %lld %lld %lld", &x, &y, &width,
                                  &height) == 4);
                check(width >= 1 && height >= 1);
                ++m_rectangles;
            }
        }
        if (m_window->m_textInput != nullptr) {
            check(m_rectangles == m_window->m_textInputCommitCount);
        }
    }

    // A callback's armed reaction, once.
    void react()
    {
        const Reaction reaction = m_reaction;
        m_reaction = kNoReaction;
        m_reactions += reaction != kNoReaction;
        if (reaction == kEndSession) {
            m_window->resetTextInput();
        } else if (reaction == kBeginSession) {
            check(m_window->beginTextInput(0, 0) != 0);
        }
    }

    // Key callbacks come only to the focus window, with keys of the table
    // (key-up never without one) and no character while a session is open
    // or for Delete.
    void checkKeyCall(vek::IWindow* p_window, uint32_t p_character, vek::SystemKeyEnum p_key, bool p_down)
    {
        check(p_window == m_window && m_display->m_keyboardFocusWindow == m_window);
        check(p_key < 256 && (p_key == vek::VEK_SYSTEM_KEY_NONE || m_setup.m_keys.m_mapped[p_key]));
        check(p_down || p_key != vek::VEK_SYSTEM_KEY_NONE);
        check(p_character == 0 ||
              (m_window->m_textInputState.m_serial == 0 && p_key != vek::VEK_SYSTEM_KEY_DELETE));
        react();
    }

    static void keyDown(vek::IWindow* p_window, uint32_t p_character, vek::SystemKeyEnum p_key)
    {
        g_session->checkKeyCall(p_window, p_character, p_key, true);
    }
    static void keyUp(vek::IWindow* p_window, uint32_t p_character, vek::SystemKeyEnum p_key)
    {
        g_session->checkKeyCall(p_window, p_character, p_key, false);
    }

    // Events come only in a session and in order: a start outside a
    // composition, updates inside one with a preedit the compositor sent
    // and a caret on it, commits of text the compositor sent or a key typed
    // (its byte length as cursor), ends of an open composition, and
    // cancelling ends at any time (the composition stays).
    void checkTextInputCall(vek::IWindow* p_window, uint32_t p_type, const vek::String& p_text, int32_t p_cursor)
    {
        const uint32_t serial = m_window->m_textInputState.m_serial;
        check(p_window == m_window && serial != 0);
        if (serial != m_deliveredSerial) {
            m_deliveredSerial = serial;
            m_deliveredOpen = false;
        }
        const std::string text(p_text.getData(), byteLength(p_text));
        switch (p_type) {
        case vek::VEK_NATIVE_TEXT_INPUT_COMPOSITION_START:
            check(!m_deliveredOpen && text.empty() && p_cursor == 0);
            m_deliveredOpen = true;
            break;
        case vek::VEK_NATIVE_TEXT_INPUT_COMPOSITION_UPDATE:
            check(m_deliveredOpen && m_preedits.count(text) != 0);
            check(p_cursor >= 0 && isCaretOf(p_text, uint32_t(p_cursor)));
            break;
        case vek::VEK_NATIVE_TEXT_INPUT_COMMIT: {
            const unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
            check(!text.empty() && p_cursor == int32_t(text.size()));
            check(m_commits.count(text) != 0 || (first >= 0x20 && first != 0x7F));
            m_deliveredOpen = false;
            break;
        }
        case vek::VEK_NATIVE_TEXT_INPUT_COMPOSITION_END:
            check(text.empty() && (p_cursor == -2 || (p_cursor == 0 && m_deliveredOpen)));
            m_deliveredOpen = m_deliveredOpen && p_cursor == -2;
            break;
        default:
            check(false);
        }
        react();
    }

    static void textInput(vek::IWindow* p_window, uint32_t p_type, const vek::String& p_text, int32_t p_cursor)
    {
        g_session->checkTextInputCall(p_window, p_type, p_text, p_cursor);
    }

    const WaylandInputFuzzSetup& m_setup;
    vek_test::TestCompositor& m_compositor;
    const bool m_textInputManager;
    vek::WaylandSystemDisplay* m_display = nullptr;
    vek::WaylandWindow* m_window = nullptr;
    wl_surface* m_otherSurface = nullptr;
    Reaction m_reaction = kNoReaction;
    uint32_t m_reactions = 0;  // armed reactions carried out
    int m_realKeymaps = 0;
    std::set<std::string> m_preedits;  // non-empty texts sent
    std::set<std::string> m_commits;
    uint32_t m_deliveredSerial = 0;  // the session of the last delivered event
    bool m_deliveredOpen = false;    // its events opened a composition
    size_t m_logSeen = 0;
    uint32_t m_rectangles = 0;  // sent by the session's object
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static WaylandInputFuzzSetup s_setup;
    static vek_test::TestCompositor s_compositor({{"wl_compositor"}, {"xdg_wm_base"}, {"wl_seat"}, {"wl_shm"}});
    Reader reader(p_data, p_size);
    const size_t open = vek_test::countOpenFiles();
    {
        Session session(s_setup, s_compositor, reader.byte());
        session.run(reader);
    }
    check(vek_test::countOpenFiles() == open);
    return 0;
}
