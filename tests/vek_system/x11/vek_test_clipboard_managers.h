// What the tests of the clipboard managers share (each runs a thread with a
// private X11 display and a hidden track window): the system module started
// with DISPLAY naming the program's private X server, an X11 display made
// under "X11SystemDisplay" whose window and pump fail on demand, the track
// window seen under the manager's mutex, every clipboard operation called
// once with the check that each refused, a string round trip with xclip,
// a wait for a new owner's answers, a count of a text in a log, and the
// steps both managers' tests take alike: identity, a start that works
// once, a pump that fails, the track window's hook-up and numbers, and the
// assertions of a missing manager.
#ifndef VEK_TEST_CLIPBOARD_MANAGERS_H
#define VEK_TEST_CLIPBOARD_MANAGERS_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/object/vek_object_creation.h"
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

// Every operation of p_manager called once: each refuses with one warning
// that names the manager's class.
inline void expectEveryOperationRefused(const ClipboardSetup& p_setup, vek::IClipboardManager* p_manager)
{
    const size_t mark = p_setup.logText().size();
    EXPECT_TRUE(callEveryClipboardOperation(p_manager));
    expectEachClipboardOperationRefused(p_setup.logSince(mark),
                                        std::string("vek::") + p_manager->getClassName().getData());
}

// The implementation of the manager class M (its name and display type),
// and M made by its class name p_className; what the class answers is in
// the module's identity table.
template <class M>
void expectClipboardManagerImplementation(const char* p_className, const char* p_implementationName,
                                          uint32_t p_displayType)
{
    M* manager = new M();
    EXPECT_STREQ(p_implementationName, manager->getImplementationName().getData());
    EXPECT_EQ(0u, manager->getImplementationFlags());
    EXPECT_EQ(p_displayType, manager->getSystemDisplayType());
    EXPECT_EQ(1, manager->isSupported());
    manager->release();

    vek::IObject* created = vek_createObjectFromName(vek::String(p_className));
    ASSERT_NE(nullptr, created);
    EXPECT_NE(nullptr, dynamic_cast<M*>(created));
    created->release();
}

// A start works and makes the track window; a second one is refused with
// one warning and leaves the running thread alone; the operations then
// reach the track window, the manager warns no more.
template <class M>
void expectStartWorksOnce(const ClipboardSetup& p_setup, M* p_manager)
{
    ASSERT_EQ(1, p_manager->start());
    EXPECT_TRUE(hasTrackWindow(p_manager));
    const auto thread = p_manager->m_thread;
    const size_t mark = p_setup.logText().size();
    EXPECT_EQ(0, p_manager->start());
    EXPECT_EQ(thread, p_manager->m_thread);
    callEveryClipboardOperation(p_manager);
    const std::string log = p_setup.logSince(mark);
    const std::string refused = std::string("virtual bool_t vek::") + p_manager->getClassName().getData() +
                                "::start() - Clipboard manager already started";
    EXPECT_EQ(1u, countOf(log, refused)) << log;
    EXPECT_EQ(0u, countOf(log, kClipboardManagerNotInitialized)) << log;
}

// A started manager whose thread object stays without a track window: the
// operations refuse, and another start is refused.
template <class M>
void expectRefusalsWithoutTrackWindow(const ClipboardSetup& p_setup, M* p_manager)
{
    EXPECT_FALSE(hasTrackWindow(p_manager));
    EXPECT_NE(nullptr, p_manager->m_thread);
    expectEveryOperationRefused(p_setup, p_manager);
    const size_t mark = p_setup.logText().size();
    EXPECT_EQ(0, p_manager->start());
    EXPECT_EQ(1u, countOf(p_setup.logSince(mark), "Clipboard manager already started"));
}

// The pump of a running manager's thread failing (the test display's
// LoopFails) ends the thread, which releases its window; the thread object
// stays (see expectRefusalsWithoutTrackWindow).
template <class M>
void expectFailingPumpEndsTheThread(const ClipboardSetup& p_setup, M* p_manager)
{
    EXPECT_TRUE(hasTrackWindow(p_manager));
    g_testDisplayMode = TestDisplayMode::LoopFails;
    EXPECT_TRUE(waitFor([&] { return !hasTrackWindow(p_manager); }));
    expectRefusalsWithoutTrackWindow(p_setup, p_manager);
}

// The running manager's track window as its thread hooked it up: numbered,
// monitored, with the manager's callback and its pointer named after the
// manager's class, and an X window.
template <class M>
void expectTrackWindowHookedUp(M* p_manager)
{
    p_manager->m_mutex.lock();
    vek::IWindow* window = p_manager->m_trackWindow;
    EXPECT_NE(nullptr, window);
    if (window != nullptr) {
        EXPECT_EQ(0u, std::string(window->getApplicationId().getData()).find("ClipboardManagerWindow"));
        EXPECT_EQ(1, window->isClipboardMonitored());
        EXPECT_EQ(&M::eventClipboardUpdate, window->getClipboardChangedCallback());
        EXPECT_EQ(static_cast<void*>(p_manager), window->getUserData(p_manager->getClassName()));
        EXPECT_NE(0u, window->getOSWindow());
    }
    p_manager->m_mutex.unlock();
}

// The first track window of a process gets 1, the next 2, and p_startAgain
// (on the first manager, true when it worked) makes a new one with 3. Read
// in a process of its own.
template <class M>
void expectTrackWindowNumbersOfAProcess(const std::function<bool(M*)>& p_startAgain)
{
    if (programPrivateXDisplayName().empty()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ClipboardSetup setup(false);
            M* first = new M();
            M* second = new M();
            std::string ids;
            if (first->start() && second->start()) {
                ids = trackWindowApplicationId(first) + " " + trackWindowApplicationId(second);
                if (p_startAgain(first)) {
                    ids += " " + trackWindowApplicationId(first);
                }
            }
            first->release();
            second->release();
            fprintf(stderr, "ids: %s\n", ids.c_str());
            _exit(ids == "ClipboardManagerWindow1 ClipboardManagerWindow2 ClipboardManagerWindow3" ? 0 : 2);
        },
        testing::ExitedWithCode(0), "ids: ClipboardManagerWindow1 ClipboardManagerWindow2 ClipboardManagerWindow3");
}

// A track window without a manager, and a thread started without one, are
// assertions.
template <class M>
void expectMissingManagerAsserts()
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            vek::Window* window = new vek::Window();
            M::eventClipboardUpdate(window);
        },
        testing::ExitedWithCode(1), "assert\\(clipboardManager != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            M::threadFunc(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(clipboardManager != NULL\\)");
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
