// The system wrappers over the system module's own classes: identity read
// through the wrapper, the wrapper as the implementation's outermost object,
// and a display wrapper over the X11 display started on a test server.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/system/vek_w_audio_capture.h"
#include "vek_common/system/vek_w_display_layout_manager.h"
#include "vek_common/system/vek_w_pointer_cursor_data.h"
#include "vek_common/system/vek_w_screen_capture.h"
#include "vek_common/system/vek_w_screen_data.h"
#include "vek_common/system/vek_w_system_display.h"
#include "vek_common/system/vek_w_window.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/x11/vek_test_x_display.h"

namespace test_system_wrappers_x11 {

using namespace vek;
using namespace vek_test;

namespace {

// The system module initialised; no Xlib header comes in (its Window would
// clash with the module's in this file's unity batch).
class SystemSetup : public CoreSetup {
public:
    SystemSetup() : CoreSetup(false)
    {
        get()->m_systemInitialize = &systemInitialize;
        EXPECT_EQ(1, get()->systemInitialize());
    }
};

// The allocator the module registered under p_className.
ObjectAllocatorFunction allocatorNamed(const char* p_className)
{
    const auto& allocators = vek_getApplicationData()->m_objectAllocatorsByName;
    auto found = allocators.find(String(p_className));
    return found != allocators.end() ? found->m_second : nullptr;
}

// A wrapper over what the module registers under I's class GUID: the same
// class name and GUID as a bare object of it, and the wrapper is its
// outermost object, for the implementation and for an interface query
// started there.
template <class W, class I>
void checkOverRegisteredClass(const char* p_name)
{
    SCOPED_TRACE(p_name);
    I* bare = vek_createObject<I>();
    ASSERT_NE(bare, nullptr);
    W* wrapper = new W();
    wrapper->initObjectInterface();
    IObject* wrapperObject = wrapper;
    IObject* implementation = wrapper->m_interfaceObject;
    EXPECT_EQ(&wrapper->getClassName(), &bare->getClassName());
    EXPECT_EQ(wrapper->getClassGUID(), bare->getClassGUID());
    EXPECT_EQ(wrapper->findClassGUID(I::getClassGUIDStatic()), 1);
    EXPECT_EQ(implementation->getTopLevelInterface(), wrapperObject);
    IObject* topLevel = nullptr;
    EXPECT_EQ(implementation->queryInterfaceObject(I::getClassGUIDStatic(), &topLevel),
              implementation->queryInterface(I::getClassGUIDStatic()));
    EXPECT_EQ(topLevel, wrapperObject);
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    wrapper->release();
    bare->release();
}

}  // namespace

// The clipboard manager base is not registered, so WClipboardManager has
// nothing to wrap here.
TEST(SystemWrapperModuleTest, WrappersOverTheModulesClassesAnswerAsThoseClasses)
{
    SystemSetup setup;
    checkOverRegisteredClass<WAudioCapture, IAudioCapture>("WAudioCapture");
    checkOverRegisteredClass<WDisplayLayoutManager, IDisplayLayoutManager>("WDisplayLayoutManager");
    checkOverRegisteredClass<WScreenData, IScreenData>("WScreenData");
    checkOverRegisteredClass<WPointerCursorData, IPointerCursorData>("WPointerCursorData");
    checkOverRegisteredClass<WScreenCapture, IScreenCapture>("WScreenCapture");
    checkOverRegisteredClass<WSystemDisplay, ISystemDisplay>("WSystemDisplay");
    checkOverRegisteredClass<WWindow, IWindow>("WWindow");
}

// With the X11 display's allocator under the display interface's GUID, the
// wrapper answers with the X11 display's identity, starts it on the test
// server, and is the display that the windows it creates keep (a reference
// on the wrapper's own count, given back with the window).
TEST(SystemWrapperModuleTest, DisplayWrapperOverTheX11Display)
{
    const std::string server = testXDisplayName(false);
    if (server.empty()) {
        GTEST_SKIP() << testXDisplaySkipReason();
    }
    SystemSetup setup;
    const ObjectAllocatorFunction x11Display = allocatorNamed("X11SystemDisplay");
    ASSERT_NE(x11Display, nullptr);
    const ObjectAllocatorFunction saved = swapAllocator(ISystemDisplay::getClassGUIDStatic(), x11Display);
    WSystemDisplay* display = new WSystemDisplay();
    display->initObjectInterface();
    swapAllocator(ISystemDisplay::getClassGUIDStatic(), saved);

    EXPECT_EQ(std::string("X11SystemDisplay"), display->getClassName().getData());
    EXPECT_EQ(display->getClassGUID(), VEK_X11_SYSTEM_DISPLAY_CLASS_GUID);
    EXPECT_EQ(display->findClassGUID(VEK_SYSTEM_DISPLAY_CLASS_GUID), 1);
    EXPECT_EQ(display->getOSDisplay(), 0u);
    ASSERT_EQ(display->start(String(server.c_str()), 0), 1);
    EXPECT_NE(display->getOSDisplay(), 0u);
    EXPECT_EQ(display->getSystemDisplayType(), 2u);
    HashMap<String, MonitorDisplay> monitors;
    String primary;
    EXPECT_EQ(display->getActiveMonitorDisplays(monitors, primary), 1);
    EXPECT_EQ(1u, monitors.getSize());
    EXPECT_TRUE(monitors.find(String("CRTC1")) != monitors.end());

    IWindow* window = display->createWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getSystemDisplay(), static_cast<ISystemDisplay*>(display));
    EXPECT_EQ(display->getReferenceCount(), 1u);
    EXPECT_EQ(display->m_interfaceObject->getReferenceCount(), 0u);
    window->release();
    EXPECT_EQ(display->getReferenceCount(), 0u);
    display->release();
}

}  // namespace test_system_wrappers_x11
