// The bases registered as a module registers them, created through their
// interfaces by class GUID and the empty type name.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/object/vek_registries.h"
#include "vek_system/display/vek_audio_capture.h"
#include "vek_system/display/vek_clipboard_manager.h"
#include "vek_system/display/vek_display_layout_manager.h"
#include "vek_system/display/vek_pointer_cursor_data.h"
#include "vek_system/display/vek_screen_capture.h"
#include "vek_system/display/vek_screen_data.h"
#include "vek_system/display/vek_test_system_doubles.h"

namespace test_system_object_creation {

using namespace vek;
using namespace vek_test;

template <class I>
std::string createdClassName()
{
    I* object = vek_createObject<I>();
    if (object == nullptr) {
        return "(none)";
    }
    // Copied into a std::string before the release, so the returned text does not depend on what
    // happens to the object.
    const std::string name = object->getClassName().getData();
    // Gives back the creator's reference, so each call leaves no object behind.
    object->release();
    return name;
}

TEST(SystemObjectCreation, ByInterface)
{
    CoreSetup setup(true);
    // Nothing registered yet.
    EXPECT_EQ("(none)", createdClassName<IWindow>());

    // The check above had to come first: once these lines have run, IWindow finds an allocator.
    vek_addObjectAllocator<AudioCapture>();
    vek_addObjectAllocator<ClipboardManager>();
    vek_addObjectAllocator<DisplayLayoutManager>();
    vek_addObjectAllocator<ScreenData>();
    vek_addObjectAllocator<PointerCursorData>();
    vek_addObjectAllocator<ScreenCapture>();
    vek_addObjectAllocator<SystemDisplay>();
    vek_addObjectAllocator<Window>();
    // All eight are registered before the first lookup, so an allocator filed under another
    // interface's GUID would give a wrong name or "(none)" here.
    EXPECT_EQ("AudioCapture", createdClassName<IAudioCapture>());
    EXPECT_EQ("ClipboardManager", createdClassName<IClipboardManager>());
    EXPECT_EQ("DisplayLayoutManager", createdClassName<IDisplayLayoutManager>());
    EXPECT_EQ("ScreenData", createdClassName<IScreenData>());
    EXPECT_EQ("PointerCursorData", createdClassName<IPointerCursorData>());
    EXPECT_EQ("ScreenCapture", createdClassName<IScreenCapture>());
    EXPECT_EQ("SystemDisplay", createdClassName<ISystemDisplay>());
    EXPECT_EQ("Window", createdClassName<IWindow>());
}

}  // namespace test_system_object_creation
