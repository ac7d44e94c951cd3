#include "vek_system/vek_system_initialize.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/os/vek_environment.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_sample/vek_sample_initialize.h"
#include "vek_system/display/vek_audio_capture.h"
#include "vek_system/display/vek_display_layout_manager.h"
#include "vek_system/display/vek_pointer_cursor_data.h"
#include "vek_system/display/vek_screen_capture.h"
#include "vek_system/display/vek_screen_data.h"
#include "vek_system/display/vek_system_display.h"
#include "vek_system/display/vek_window.h"
#include "vek_system/fonts/vek_system_fonts.h"
#include "vek_system/pulseaudio/vek_pulse_audio_capture.h"
#include "vek_system/wayland/vek_wayland_clipboard_manager.h"
#include "vek_system/wayland/vek_wayland_display_layout_manager.h"
#include "vek_system/wayland/vek_wayland_libraries.h"
#include "vek_system/wayland/vek_wayland_screen_capture.h"
#include "vek_system/wayland/vek_wayland_system_display.h"
#include "vek_system/wayland/vek_wayland_window.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_system_display.h"
#include "vek_system/x11/vek_x11_window.h"
#include "vek_system/x11/vek_xlib_clipboard_manager.h"
#include "vek_system/x11/vek_xlib_display_layout_manager.h"
#include "vek_system/x11/vek_xlib_screen_capture.h"

#include <X11/Xlib.h>

#include <clocale>
#include <cstring>

namespace vek {

namespace {

// The entries this module does not offer: false, without a log line.
bool_t noOpenFileDialogBox(const String&, const String&, uint32_t, String&, String&, bool_t, bool_t)
{
    return 0;
}
bool_t noOpenMultiFileDialogBox(const String&, const String&, uint32_t, List<String>&, String&, bool_t, bool_t)
{
    return 0;
}
bool_t noSaveFileDialogBox(const String&, const String&, uint32_t, String&, String&, bool_t, bool_t, bool_t)
{
    return 0;
}
bool_t noChooseColor(const ColorRGBA<float>&, ColorRGBA<float>&)
{
    return 0;
}
bool_t noChooseFont(const FontDescription&, FontDescription&)
{
    return 0;
}
bool_t noFontDataFromDescription(const FontDescription&, Array<unsigned char>&)
{
    return 0;
}
bool_t noSendSAS(bool_t)
{
    return 0;
}

// The allocator of each class built so far, in the module's order. The
// clipboard manager base is not registered.
void registerSystemClasses()
{
    vek_addObjectAllocator<AudioCapture>();
    vek_addObjectAllocator<PulseAudioCapture>();
    vek_addObjectAllocator<DisplayLayoutManager>();
    vek_addObjectAllocator<ScreenData>();
    vek_addObjectAllocator<PointerCursorData>();
    vek_addObjectAllocator<ScreenCapture>();
    vek_addObjectAllocator<SystemDisplay>();
    vek_addObjectAllocator<Window>();
    vek_addObjectAllocator<X11SystemDisplay>();
    vek_addObjectAllocator<X11Window>();
    vek_addObjectAllocator<XlibClipboardManager>();
    vek_addObjectAllocator<XlibDisplayLayoutManager>();
    vek_addObjectAllocator<XlibScreenCapture>();
    vek_addObjectAllocator<WaylandSystemDisplay>();
    vek_addObjectAllocator<WaylandWindow>();
    vek_addObjectAllocator<WaylandScreenCapture>();
    vek_addObjectAllocator<WaylandClipboardManager>();
    vek_addObjectAllocator<WaylandDisplayLayoutManager>();
}

// A new display of the class, or null when none is made.
ISystemDisplay* createDisplay(const char* p_className)
{
    IObject* object = vek_createObjectFromName(String(p_className));
    ISystemDisplay* display = dynamic_cast<ISystemDisplay*>(object);
    if (display == nullptr && object != nullptr) {
        object->release();
    }
    return display;
}

// Takes LC_CTYPE from the environment when it is exactly "C".
void adoptCharacterTypeLocale()
{
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    if (current != nullptr && std::strcmp(current, "C") == 0) {
        std::setlocale(LC_CTYPE, "");
    }
}

void fillSystemTable(SystemFactoryTable* p_table)
{
    p_table->m_lock.writeLock();
    p_table->setEntry(VEK_SYSTEM_SLOT_START_SYSTEM_DISPLAY, &extern_startSystemDisplay);
    p_table->setEntry(VEK_SYSTEM_SLOT_OPEN_FILE_DIALOG_BOX, &noOpenFileDialogBox);
    p_table->setEntry(VEK_SYSTEM_SLOT_OPEN_MULTI_FILE_DIALOG_BOX, &noOpenMultiFileDialogBox);
    p_table->setEntry(VEK_SYSTEM_SLOT_SAVE_FILE_DIALOG_BOX, &noSaveFileDialogBox);
    p_table->setEntry(VEK_SYSTEM_SLOT_CHOOSE_COLOR, &noChooseColor);
    p_table->setEntry(VEK_SYSTEM_SLOT_CHOOSE_FONT, &noChooseFont);
    p_table->setEntry(VEK_SYSTEM_SLOT_GET_FONT_DATA_FROM_DESCRIPTION, &noFontDataFromDescription);
    p_table->setEntry(VEK_SYSTEM_SLOT_SEND_SAS, &noSendSAS);
    p_table->setEntry(VEK_SYSTEM_SLOT_CREATE_FONT_FACE_FROM_DESCRIPTION, &extern_createFontFaceFromDescription);
    p_table->setEntry(VEK_SYSTEM_SLOT_DELETE_FONT_FACE, &extern_deleteFontFace);
    p_table->setEntry(VEK_SYSTEM_SLOT_SET_FONT_SIZE, &extern_setFontSize);
    p_table->setEntry(VEK_SYSTEM_SLOT_SET_CHAR_SIZE, &extern_setCharSize);
    p_table->setEntry(VEK_SYSTEM_SLOT_GET_FONT_SIZE_METRICS, &extern_getFontSizeMetrics);
    p_table->setEntry(VEK_SYSTEM_SLOT_CONVERT_GLYPH_TO_BITMAP, &extern_convertGlyphToBitmap);
    p_table->setEntry(VEK_SYSTEM_SLOT_ENUMERATE_FONT_FAMILIES, &extern_enumerateFontFamilies);
    p_table->m_lock.unlock();
}

}  // namespace

bool_t systemInitialize(ApplicationData* p_appData)
{
    if (!vek_startComponentModuleOnCore(p_appData, VEK_MODULE_NAME, __PRETTY_FUNCTION__)) {
        return 0;
    }
    if (!vek_initializeModuleDependency(p_appData, p_appData->m_pictureInitialize, &pictureInitialize,
                                        &ApplicationData::pictureInitialize, "picture", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__) ||
        !vek_initializeModuleDependency(p_appData, p_appData->m_sampleInitialize, &sampleInitialize,
                                        &ApplicationData::sampleInitialize, "sample", VEK_MODULE_NAME,
                                        __PRETTY_FUNCTION__)) {
        return 0;
    }
    registerSystemClasses();
    adoptCharacterTypeLocale();
    // Before any other Xlib call: the manager threads use Xlib too.
    XInitThreads();
    // A failure is logged by it and does not stop the start.
    initializeFreeType();
    vek_loadWaylandLibraries();
    XSetErrorHandler(&vek_recordX11Error);
    XSetIOErrorHandler(&vek_recordX11ConnectionLoss);
    p_appData->m_deinitializeFunctions.pushFront(&systemDeinitialize);
    VEK_ASSERT(p_appData->m_system != NULL);
    fillSystemTable(p_appData->m_system);
    return 1;
}

ISystemDisplay* extern_startSystemDisplay(const String& p_name, bool_t p_shared)
{
    ISystemDisplay* waylandDisplay = createDisplay("WaylandSystemDisplay");
    if (waylandDisplay != nullptr && waylandDisplay->start(p_name, p_shared)) {
        return waylandDisplay;
    }
    if (waylandDisplay != nullptr) {
        waylandDisplay->release();
    }
    String virtualWayland;
    vek_getEnvironmentVariable(String("VEK_VIRTUAL_WAYLAND"), virtualWayland);
    if (p_shared && virtualWayland == "1") {
        VEK_LOG_WARN("Unable to start the private Wayland display");
        return nullptr;
    }
    const char* shownName = p_name.getSize() <= 1 ? "default" : p_name.getData();
    VEK_LOG_WARN("Unable to start %s display with Wayland. Fallback to X11", shownName);
    ISystemDisplay* systemDisplay = createDisplay("X11SystemDisplay");
    VEK_ASSERT(systemDisplay != NULL);
    if (systemDisplay->start(p_name, p_shared)) {
        return systemDisplay;
    }
    VEK_LOG_WARN("Unable to start %s display with X11", shownName);
    systemDisplay->release();
    return nullptr;
}

void systemDeinitialize()
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot deinitialize module: system");
        return;
    }
    deinitializeFreeType();
    vek_freeWaylandLibraries();
}

}  // namespace vek
