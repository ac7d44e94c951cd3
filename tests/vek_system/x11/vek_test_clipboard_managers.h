// What the tests of the clipboard managers share (each runs a thread with a
// private X11 display and a hidden track window): the system module started
// with DISPLAY naming the program's private X server, an X11 display made
// under "X11SystemDisplay" whose window and pump fail on demand, the track
// window seen under the manager's mutex, every clipboard operation called
// once with the check that each refused, a string round trip with xclip,
// a wait for a new owner's answers, and a count of a text in a log.
#ifndef VEK_TEST_CLIPBOARD_MANAGERS_H
#define VEK_TEST_CLIPBOARD_MANAGERS_H

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/system/vek_i_clipboard_manager.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/display/vek_test_system_waits.h"
#include "vek_system/display/vek_window.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x_display.h"
#include "vek_system/x11/vek_test_xclip.h"
#include "vek_system/x11/vek_x11_system_display.h"
#include "vek_test_environment.h"

namespace vek_test {

// How the test display made under "X11SystemDisplay" behaves.
enum class TestDisplayMode { Working, NoWindow, WindowDoesNotStart, LoopFails };
inline std::atomic<TestDisplayMode> g_testDisplayMode{TestDisplayMode::Working};

// The X11 display, with a window and a pump that fail on demand.
class TestX11Display : public vek::X11SystemDisplay {
public:
    vek::IWindow* createWindow() const override
    {
        switch (g_testDisplayMode.load()) {
        case TestDisplayMode::NoWindow:
            return nullptr;
        case TestDisplayMode::WindowDoesNotStart:
            // The base window never starts.
            return new vek::Window();
        default:
            return vek::X11SystemDisplay::createWindow();
        }
    }
    bool_t handleEvents() override
    {
        return g_testDisplayMode.load() == TestDisplayMode::LoopFails ? 0 : vek::X11SystemDisplay::handleEvents();
    }
};

inline vek::IObject* makeTestX11Display()
{
    return new TestX11Display();
}

// The system module started with DISPLAY naming the program's private X server.
class ClipboardSetup : public CoreSetup {
public:
    explicit ClipboardSetup(bool p_logToFile = true)
        : CoreSetup(false, p_logToFile), m_name(programPrivateXDisplayName()), m_displayVariable("DISPLAY", m_name)
    {
        get()->m_systemInitialize = &vek::systemInitialize;
        EXPECT_EQ(1, get()->systemInitialize());
        g_testDisplayMode = TestDisplayMode::Working;
    }

    bool available() const { return !m_name.empty(); }

    // "X11SystemDisplay" makes what p_allocator makes from now on; null:
    // the name makes nothing.
    void replaceX11Display(vek::ObjectAllocatorFunction p_allocator)
    {
        vek::HashMap<vek::String, vek::ObjectAllocatorFunction>& allocators = get()->m_objectAllocatorsByName;
        get()->m_objectAllocatorsLock.writeLock();
        vek::HashMap<vek::String, vek::ObjectAllocatorFunction>::iterator it =
            allocators.find(vek::String("X11SystemDisplay"));
        if (it != allocators.end()) {
            allocators.remove(it);
        }
        if (p_allocator != nullptr) {
            allocators.insert(vek::String("X11SystemDisplay"), p_allocator);
        }
        get()->m_objectAllocatorsLock.unlock();
    }

    std::string logSince(size_t p_mark) const { return logSinceInGccSpelling(*this, p_mark); }

    std::string m_name;
    ScopedEnvironmentVariable m_displayVariable;
};

#define REQUIRE_X_SERVER(p_setup)                           \
    if (!(p_setup).available()) {                           \
        GTEST_SKIP() << vek_test::testXDisplaySkipReason(); \
    }

// A manager's track window, read under its mutex.
template <class M>
bool hasTrackWindow(M* p_manager)
{
    p_manager->m_mutex.lock();
    const bool running = p_manager->m_trackWindow != nullptr;
    p_manager->m_mutex.unlock();
    return running;
}

template <class M>
std::string trackWindowApplicationId(M* p_manager)
{
    p_manager->m_mutex.lock();
    const std::string id =
        p_manager->m_trackWindow != nullptr ? p_manager->m_trackWindow->getApplicationId().getData() : "";
    p_manager->m_mutex.unlock();
    return id;
}

// The track window reports a clipboard change, as it does inside a pump
// pass (under the manager's mutex).
template <class M>
void reportClipboardChange(M* p_manager)
{
    p_manager->m_mutex.lock();
    vek::IWindow* window = p_manager->m_trackWindow;
    EXPECT_NE(nullptr, window);
    if (window != nullptr) {
        window->getClipboardChangedCallback()(window);
    }
    p_manager->m_mutex.unlock();
}

inline size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t found = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++found;
    }
    return found;
}

// The sixteen clipboard operations, each called once; true when all answered false.
inline bool callEveryClipboardOperation(vek::IClipboardManager* p_manager)
{
    vek::String text;
    vek::IImage* image = nullptr;
    vek::List<vek::String> formats;
    vek::Array<unsigned char> data;
    vek::List<vek::ClipboardFileDescriptor> files;
    // One local item: an empty list would be refused before the manager
    // looks for its window.
    vek::List<vek::ClipboardFileDescriptor> localFiles;
    vek::ClipboardFileDescriptor localFile;
    localFile.m_relativePath = "f.txt";
    localFile.m_sourcePath = "/nonexistent/f.txt";
    localFiles.pushBack(localFile);
    vek::IObject* object = nullptr;
    const vek::String format("application/x-test");
    const bool_t answers[] = {
        p_manager->clearClipboard(),
        p_manager->isStringAvailableFromClipboard(),
        p_manager->getStringFromClipboard(text),
        p_manager->setStringToClipboard(vek::String("text")),
        p_manager->isImageAvailableFromClipboard(),
        p_manager->getImageFromClipboard(image),
        p_manager->setImageToClipboard(nullptr),
        p_manager->isCustomDataAvailableFromClipboard(format),
        p_manager->getAvailableCustomFormatsFromClipboard(formats),
        p_manager->getCustomDataFromClipboard(format, data),
        p_manager->setCustomDataToClipboard(format, data),
        p_manager->isFileListAvailableFromClipboard(),
        p_manager->getFileListFromClipboard(files),
        p_manager->setFileListToClipboard(localFiles),
        p_manager->getCustomObjectFromClipboard(format, object),
        p_manager->setCustomObjectToClipboard(format, nullptr),
    };
    for (bool_t answer : answers) {
        if (answer) {
            return false;
        }
    }
    return true;
}

constexpr const char* kClipboardManagerNotInitialized = "Clipboard manager is not initialized yet";

// Each operation of the class (p_className, e.g. "vek::XlibClipboardManager")
// warned once that the manager does not run (the argument types are spelled
// differently by the compilers).
inline void expectEachClipboardOperationRefused(const std::string& p_log, const std::string& p_className)
{
    static const char* const s_operationNames[] = {
        "clearClipboard",
        "isStringAvailableFromClipboard",
        "getStringFromClipboard",
        "setStringToClipboard",
        "isImageAvailableFromClipboard",
        "getImageFromClipboard",
        "setImageToClipboard",
        "isCustomDataAvailableFromClipboard",
        "getAvailableCustomFormatsFromClipboard",
        "getCustomDataFromClipboard",
        "setCustomDataToClipboard",
        "isFileListAvailableFromClipboard",
        "getFileListFromClipboard",
        "setFileListToClipboard",
        "getCustomObjectFromClipboard",
        "setCustomObjectToClipboard",
    };
    EXPECT_EQ(16u, countOf(p_log, kClipboardManagerNotInitialized)) << p_log;
    for (const char* name : s_operationNames) {
        size_t lines = 0;
        const std::string function = p_className + "::" + name + "(";
        for (size_t begin = 0; begin < p_log.size();) {
            size_t end = p_log.find('\n', begin);
            end = end == std::string::npos ? p_log.size() : end;
            const std::string line = p_log.substr(begin, end - begin);
            if (line.find(function) != std::string::npos &&
                line.find(kClipboardManagerNotInitialized) != std::string::npos) {
                ++lines;
            }
            begin = end + 1;
        }
        EXPECT_EQ(1u, lines) << name << "\n" << p_log;
    }
}

// Waits until the CLIPBOARD owner on p_display answers a TARGETS request (a
// serving xclip owns the selection a moment before it answers; the
// window's target list waits only 25 ms).
inline bool waitUntilClipboardAnswers(const std::string& p_display)
{
    SelectionRequestor requestor(p_display);
    Atom reply = None;
    return requestor.ok() && requestor.convert(requestor.atom("TARGETS"), requestor.atom("VEK_TEST_TARGETS"), reply) &&
           reply != None;
}

// A running manager's strings both ways with xclip on p_display: ours read
// by xclip (served by the manager's thread), then xclip's read through the
// manager once xclip owns the clipboard; p_whileOwned runs before xclip
// gives it up.
inline void expectStringRoundTripWithXclip(vek::IClipboardManager* p_manager, const std::string& p_display,
                                           const std::function<void()>& p_whileOwned = std::function<void()>())
{
    const std::string ours = "manager text \xF0\x9F\x98\x80";
    ASSERT_EQ(1, p_manager->setStringToClipboard(vek::String(ours.c_str())));
    XclipRun out(p_display, {"-o", "-t", "UTF8_STRING"});
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(ours, out.output());

    Display* peer = XOpenDisplay(p_display.c_str());
    ASSERT_NE(nullptr, peer);
    const ::Window previous = XGetSelectionOwner(peer, XInternAtom(peer, "CLIPBOARD", False));
    XclipRun owner(p_display, {"-quiet", "-i", "-t", "UTF8_STRING"}, "xclip text");
    const bool owned = waitForNewClipboardOwner(peer, previous);
    XCloseDisplay(peer);
    ASSERT_TRUE(owned);
    ASSERT_TRUE(waitUntilClipboardAnswers(p_display));
    vek::String theirs;
    EXPECT_EQ(1, p_manager->getStringFromClipboard(theirs));
    EXPECT_STREQ("xclip text", theirs.getData());
    if (p_whileOwned) {
        p_whileOwned();
    }
}

}  // namespace vek_test

#endif
