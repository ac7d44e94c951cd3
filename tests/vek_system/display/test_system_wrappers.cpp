// The eight system wrappers over recording doubles registered under each
// interface's class GUID and the empty type name, and the assertion lines of
// a wrapper with nothing to create and of one destroyed unbound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/system/vek_w_audio_capture.h"
#include "vek_common/system/vek_w_clipboard_manager.h"
#include "vek_common/system/vek_w_display_layout_manager.h"
#include "vek_common/system/vek_w_pointer_cursor_data.h"
#include "vek_common/system/vek_w_screen_capture.h"
#include "vek_common/system/vek_w_screen_data.h"
#include "vek_common/system/vek_w_system_display.h"
#include "vek_common/system/vek_w_window.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// The parts with operations of their own beyond the two state steps.
class RecordingScreenDataPart : public RecordingStatePart<vek::ScreenDataReserved> {
public:
    void setWidth(uint32_t) override {}
    void setHeight(uint32_t) override {}
    void setSystemMemory(vek::IImage*) override {}
    void setSharedTexture(vek::ISharedTexture*) override {}
    void setDiffmap(vek::IDiffmap*) override {}
};

class RecordingPointerCursorDataPart : public RecordingStatePart<vek::PointerCursorDataReserved> {
public:
    void setFirstImage(vek::IImage*) override {}
    void setSecondImage(vek::IImage*) override {}
    void setThirdImage(vek::IImage*) override {}
    void setHotSpot(const vek::Vector2<int32_t>&) override {}
    void setCursorType(uint32_t) override {}
};

class RecordingDisplayLayoutManagerPart : public RecordingStatePart<vek::DisplayLayoutManagerReserved> {
public:
    void setDisplayLayout(const vek::DisplayLayout&) override {}
    bool_t isDisplayLayoutChanged() override { return 0; }
    void setDisplayLayoutChanged(bool_t) override {}
};

class RecordingSystemDisplayPart : public RecordingStatePart<vek::SystemDisplayReserved> {
public:
    vek::Mutex* getMutex() override { return nullptr; }
    bool_t checkConnection(bool_t) override { return 1; }
};

class RecordingWindowPart : public RecordingStatePart<vek::WindowReserved> {
public:
    void setSystemDisplay(vek::ISystemDisplay*) override {}
    uint32_t getMinimizeButtonState() override { return 0; }
    uint32_t getMaximizeButtonState() override { return 0; }
    uint32_t getCloseButtonState() override { return 0; }
};

template <>
struct RecordingPartOf<vek::ScreenDataReserved> {
    typedef RecordingScreenDataPart Type;
};
template <>
struct RecordingPartOf<vek::PointerCursorDataReserved> {
    typedef RecordingPointerCursorDataPart Type;
};
template <>
struct RecordingPartOf<vek::DisplayLayoutManagerReserved> {
    typedef RecordingDisplayLayoutManagerPart Type;
};
template <>
struct RecordingPartOf<vek::SystemDisplayReserved> {
    typedef RecordingSystemDisplayPart Type;
};
template <>
struct RecordingPartOf<vek::WindowReserved> {
    typedef RecordingWindowPart Type;
};

}  // namespace vek_test

namespace test_system_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingAudioCapture, RecordingObject, IAudioCapture, VEK_I_AUDIO_CAPTURE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingClipboardManager, RecordingObject, IClipboardManager,
                          VEK_I_CLIPBOARD_MANAGER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDisplayLayoutManager, RecordingObject, IDisplayLayoutManager,
                          VEK_I_DISPLAY_LAYOUT_MANAGER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingScreenData, RecordingObject, IScreenData, VEK_I_SCREEN_DATA_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPointerCursorData, RecordingObject, IPointerCursorData,
                          VEK_I_POINTER_CURSOR_DATA_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingScreenCapture, RecordingObject, IScreenCapture, VEK_I_SCREEN_CAPTURE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingSystemDisplay, RecordingObject, ISystemDisplay, VEK_I_SYSTEM_DISPLAY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingWindow, RecordingObject, IWindow, VEK_I_WINDOW_OPERATIONS)

template <class W>
void attachWithNothingRegistered()
{
    W().initObjectInterface();
}

// The creator's one release of a wrapper that never got its implementation.
template <class W>
void releaseUnbound()
{
    (new W())->release();
}

// A wrapper attached with nothing registered, and one released unbound.
template <class W>
std::vector<Misuse> misusesOf(const std::string& p_name)
{
    const std::string attach = "ERROR common void vek::W" + p_name +
                               "::initObjectInterface\\(\\) - assert\\(interface" + p_name + " != NULL\\)";
    const std::string destroy =
        "ERROR common virtual vek::WObject::~WObject\\(\\) - assert\\(m_interfaceObject != NULL\\)";
    return {{&attachWithNothingRegistered<W>, attach}, {&releaseUnbound<W>, destroy}};
}

// The forwarding check runs the state steps a wrapper has; all but the
// window's have both.
template <class W>
constexpr bool hasInitStep = requires(W& p_wrapper) { p_wrapper.init_Backwards(); };
template <class W>
constexpr bool hasReleaseStep = requires(W& p_wrapper) { p_wrapper.release_Backwards(); };
template <class W>
constexpr bool hasStateSteps = hasInitStep<W> && hasReleaseStep<W>;
static_assert(hasStateSteps<WAudioCapture> && hasStateSteps<WClipboardManager> &&
              hasStateSteps<WDisplayLayoutManager> && hasStateSteps<WScreenData> && hasStateSteps<WPointerCursorData> &&
              hasStateSteps<WScreenCapture> && hasStateSteps<WSystemDisplay>);
static_assert(!hasInitStep<WWindow> && !hasReleaseStep<WWindow>);

}  // namespace

// Every operation (the IObject ones, clear among them, the interface's in
// order, the private part's accessor) reaches the implementation created
// under (class GUID, "") with the caller's arguments, one-byte flags as bytes
// (setPointerCursor's last flag too), and hands its result back unchanged;
// the state steps reach the part through the interface's own accessor; a
// second initObjectInterface creates nothing; the wrapper counts apart from
// its implementation and releases it once.
TEST(SystemWrapperTest, EveryOperationReachesTheImplementationUnchanged)
{
    CoreSetup setup(false);
    checkRegisteredWrapper<WAudioCapture, IAudioCapture, RecordingAudioCapture>("WAudioCapture",
                                                                                "getAudioCaptureReserved");
    checkRegisteredWrapper<WClipboardManager, IClipboardManager, RecordingClipboardManager>(
        "WClipboardManager", "getClipboardManagerReserved");
    checkRegisteredWrapper<WDisplayLayoutManager, IDisplayLayoutManager, RecordingDisplayLayoutManager>(
        "WDisplayLayoutManager", "getDisplayLayoutManagerReserved");
    checkRegisteredWrapper<WScreenData, IScreenData, RecordingScreenData>("WScreenData", "getScreenDataReserved");
    checkRegisteredWrapper<WPointerCursorData, IPointerCursorData, RecordingPointerCursorData>(
        "WPointerCursorData", "getPointerCursorDataReserved");
    checkRegisteredWrapper<WScreenCapture, IScreenCapture, RecordingScreenCapture>("WScreenCapture",
                                                                                   "getScreenCaptureReserved");
    checkRegisteredWrapper<WSystemDisplay, ISystemDisplay, RecordingSystemDisplay>("WSystemDisplay",
                                                                                   "getSystemDisplayReserved");
    checkRegisteredWrapper<WWindow, IWindow, RecordingWindow>("WWindow", "getWindowReserved");
}

// Nothing registered (the system module not initialised): the process ends
// (status 1) with the wrapper's assertion line under the member's signature.
// A wrapper destroyed without an implementation ends it in WObject's
// destructor.
TEST(SystemWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    std::vector<Misuse> misuses;
    for (const std::vector<Misuse>& some :
         {misusesOf<WAudioCapture>("AudioCapture"), misusesOf<WClipboardManager>("ClipboardManager"),
          misusesOf<WDisplayLayoutManager>("DisplayLayoutManager"), misusesOf<WScreenData>("ScreenData"),
          misusesOf<WPointerCursorData>("PointerCursorData"), misusesOf<WScreenCapture>("ScreenCapture"),
          misusesOf<WSystemDisplay>("SystemDisplay"), misusesOf<WWindow>("Window")}) {
        misuses.insert(misuses.end(), some.begin(), some.end());
    }
    expectMisusesEndTheProcess(misuses);
}

}  // namespace test_system_wrappers
