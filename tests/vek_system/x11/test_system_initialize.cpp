// The system module's start: dependencies, version check, locale, the
// Wayland libraries, the X error handler and the function table.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/guids/vek_class_guids_system.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_system/vek_system_initialize.h"
#include "vek_system/wayland/vek_wayland_libraries.h"
#include "vek_system/x11/vek_x11_error_record.h"

namespace test_system_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// Stores the module's initialiser in the application data and calls it through that slot, not
// directly. The result is 1 for a start and 0 for a refusal, and callers compare it with both.
bool_t startSystem(CoreSetup& p_setup)
{
    p_setup->m_systemInitialize = &systemInitialize;
    return p_setup->systemInitialize();
}

// A library's pointers are all null while its handle is, all set otherwise.
void expectLibraryConsistent(const SystemRuntimeLibrary& p_library)
{
    // Both sides of the comparison are booleans, so it catches the two bad mixtures alike: a
    // loaded library with a null pointer among its functions, and a pointer left behind after the
    // handle was cleared.
    for (uint32_t index = 0; index < p_library.m_symbolCount; ++index) {
        EXPECT_EQ(p_library.m_handle != nullptr, p_library.m_functions[index] != nullptr)
            << p_library.m_fileName << " " << p_library.m_symbolNames[index];
    }
}

// Adds one for each handle and one for each function pointer that is set, so 0 means that neither
// kind was left behind. With all three libraries loaded the sum would be 3 + 41 + 6 + 32 = 82.
uint32_t countLoadedPointers()
{
    uint32_t count = 0;
    for (uint32_t library = 0; library < VEK_WAYLAND_LIBRARY_COUNT; ++library) {
        const SystemRuntimeLibrary& loaded = vek_getWaylandLibrary(static_cast<WaylandLibraryEnum>(library));
        count += loaded.m_handle != nullptr ? 1 : 0;
        for (uint32_t index = 0; index < loaded.m_symbolCount; ++index) {
            count += loaded.m_functions[index] != nullptr ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

// One start has to bring up the four dependencies as well as the module itself, since the test
// starts none of them on its own. The calls after it go through the vek_system_ wrappers, so they
// check what the start put into the function table.
TEST(SystemInitialize, InitialisesItsDependenciesAndFillsTheTable)
{
    CoreSetup setup(false);
    EXPECT_EQ(1, startSystem(setup));
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_pictureState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_sampleState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_systemState);
    // The front entry is the module's own, although its dependencies were initialised during the
    // same start.
    EXPECT_EQ(&systemDeinitialize, setup->m_deinitializeFunctions.front());

    // Entries 2 to 8: false, without a log line.
    const std::string before = setup.logText();
    String path, directory;
    List<String> paths;
    ColorRGBA<float> color;
    FontDescription font;
    Array<unsigned char> data;
    EXPECT_FALSE(vek_system_openFileDialogBox(String("t"), String("*"), 0, path, directory, 1, 1));
    EXPECT_FALSE(vek_system_openMultiFileDialogBox(String("t"), String("*"), 0, paths, directory, 1, 1));
    EXPECT_FALSE(vek_system_saveFileDialogBox(String("t"), String("*"), 0, path, directory, 1, 1, 1));
    EXPECT_FALSE(vek_system_chooseColor(color, color));
    EXPECT_FALSE(vek_system_chooseFont(font, font));
    EXPECT_FALSE(vek_system_getFontDataFromDescription(font, data));
    EXPECT_FALSE(vek_system_sendSAS(1));
    // The whole text is compared, so a line logged by any one of the seven calls above fails here.
    EXPECT_EQ(before, setup.logText());

    // The font entries reach the fonts.
    List<FontFamilyInfo> families;
    vek_system_getAvailableFonts(1, families);
    EXPECT_FALSE(families.isEmpty());
    // The description is still the default one: chooseFont got it as input and output but returned
    // false. A usable face has to come out of it all the same.
    FontFace face = vek_system_createFontFaceFromDescription(font);
    // Stops the test on null, because the calls below use the face.
    ASSERT_NE(nullptr, face);
    EXPECT_TRUE(vek_system_setFontSize(face, 16.0f));
    FontSizeMetrics metrics;
    EXPECT_TRUE(vek_system_getFontSizeMetrics(face, metrics));
    EXPECT_GT(metrics.m_lineHeight, 0.0f);
    GlyphBitmapInfo* glyph = vek_system_convertGlyphToBitmap(face, 'A', 1);
    ASSERT_NE(nullptr, glyph);
    // Only a lower bound is checked, as for the line height, so the result does not hang on the
    // exact shape of the font that was picked.
    EXPECT_GT(glyph->m_width, 2.0f);
    // The bitmap is an object of its own that the caller releases; the face is given back through
    // the table's delete function instead.
    glyph->release();
    EXPECT_TRUE(vek_system_deleteFontFace(face));

    // The module's X error handler is installed.
    const XErrorHandler installed = XSetErrorHandler(nullptr);
    // XSetErrorHandler returns the handler it replaces, which is how the installed one is read
    // here. Passing null put Xlib's default handler in its place, so the next line has to restore
    // the module's. EXPECT lets that line run even after a mismatch.
    EXPECT_EQ(&vek_recordX11Error, installed);
    XSetErrorHandler(installed);
}

// The module's classes, registered last and in this order, with what each
// answers: the identity table of the module. The clipboard manager base is
// not registered; a display is created by class GUID, as the wrappers do.
TEST(SystemInitialize, RegistersItsClasses)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startSystem(setup)) << setup.logText();
    // The last field of a row holds the GUID of the base that the class also answers to, such as
    // Window's for X11Window; it is empty for classes without one. The order of the rows matters,
    // because the loop below compares by position.
    const std::vector<ClassIdentity> classes = {
        {"AudioCapture", &VEK_AUDIO_CAPTURE_CLASS_GUID, "", {}},
        {"PulseAudioCapture", &VEK_PULSE_AUDIO_CAPTURE_CLASS_GUID, "", {&VEK_AUDIO_CAPTURE_CLASS_GUID}},
        {"DisplayLayoutManager", &VEK_DISPLAY_LAYOUT_MANAGER_CLASS_GUID, "", {}},
        {"ScreenData", &VEK_SCREEN_DATA_CLASS_GUID, "", {}},
        {"PointerCursorData", &VEK_POINTER_CURSOR_DATA_CLASS_GUID, "", {}},
        {"ScreenCapture", &VEK_SCREEN_CAPTURE_CLASS_GUID, "", {}},
        {"SystemDisplay", &VEK_SYSTEM_DISPLAY_CLASS_GUID, "", {}},
        {"Window", &VEK_WINDOW_CLASS_GUID, "", {}},
        {"X11SystemDisplay", &VEK_X11_SYSTEM_DISPLAY_CLASS_GUID, "", {&VEK_SYSTEM_DISPLAY_CLASS_GUID}},
        {"X11Window", &VEK_X11_WINDOW_CLASS_GUID, "", {&VEK_WINDOW_CLASS_GUID}},
        {"XlibClipboardManager", &VEK_XLIB_CLIPBOARD_MANAGER_CLASS_GUID, "", {&VEK_CLIPBOARD_MANAGER_CLASS_GUID}},
        {"XlibDisplayLayoutManager", &VEK_XLIB_DISPLAY_LAYOUT_MANAGER_CLASS_GUID, "",
         {&VEK_DISPLAY_LAYOUT_MANAGER_CLASS_GUID}},
        {"XlibScreenCapture", &VEK_XLIB_SCREEN_CAPTURE_CLASS_GUID, "", {&VEK_SCREEN_CAPTURE_CLASS_GUID}},
        {"WaylandSystemDisplay", &VEK_WAYLAND_SYSTEM_DISPLAY_CLASS_GUID, "", {&VEK_SYSTEM_DISPLAY_CLASS_GUID}},
        {"WaylandWindow", &VEK_WAYLAND_WINDOW_CLASS_GUID, "", {&VEK_WINDOW_CLASS_GUID}},
        {"WaylandScreenCapture", &VEK_WAYLAND_SCREEN_CAPTURE_CLASS_GUID, "", {&VEK_SCREEN_CAPTURE_CLASS_GUID}},
        {"WaylandClipboardManager", &VEK_WAYLAND_CLIPBOARD_MANAGER_CLASS_GUID, "", {&VEK_CLIPBOARD_MANAGER_CLASS_GUID}},
        {"WaylandDisplayLayoutManager", &VEK_WAYLAND_DISPLAY_LAYOUT_MANAGER_CLASS_GUID, "",
         {&VEK_DISPLAY_LAYOUT_MANAGER_CLASS_GUID}},
    };
    const std::vector<std::string> registered = registeredClassNames(setup.get());
    // Guards the unsigned subtraction in the loop: with fewer names registered than expected it
    // would wrap round and index far outside the vector.
    ASSERT_LE(classes.size(), registered.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        // Compares the tail of the list. With these 18 classes and, say, 50 registered names, row
        // 0 is held against entry 32. Names registered earlier by the dependencies are skipped,
        // while a class registered after the last row shifts the tail and fails the test.
        EXPECT_EQ(classes[i].m_name, registered[registered.size() - classes.size() + i]);
    }
    expectClassIdentities(classes);
    // An empty name means that no object was created. The clipboard manager's GUID is listed above
    // as the base of two classes, yet nothing can be made under its own name.
    EXPECT_EQ("", createdClassName("ClipboardManager"));
    ISystemDisplay* display = vek_createRegisteredObject<ISystemDisplay>();
    ASSERT_NE(nullptr, display);
    // Asking by the interface type gives the base display, not the X11 or the Wayland one.
    EXPECT_STREQ("SystemDisplay", display->getClassName().getData());
    display->release();
}

TEST(SystemInitialize, RefusesNullApplicationData)
{
    // The initialiser is called directly below, as startSystem needs an application data to go
    // through. The setup still has a use: the message is looked for in its log.
    CoreSetup setup(false);
    EXPECT_EQ(0, systemInitialize(nullptr));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Application data is NULL, cannot initialize component module: system"));
}

// Another major or minor version is refused before any dependency starts;
// the patch number does not matter.
TEST(SystemInitialize, ChecksMajorAndMinorVersion)
{
    // The steps are added to the framework's own major and minor number, while the patch number is
    // taken as it stands.
    struct Case {
        int m_majorStep;
        int m_minorStep;
        uint32_t m_patch;
        bool_t m_accepted;
    };
    // The first row keeps major and minor and is accepted with patch 3. The other two are one
    // minor and one major version ahead, and both are refused.
    const Case cases[] = {{0, 0, 3, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}};
    for (const Case& item : cases) {
        // Each case gets a new setup, so the states and the deinitialiser list checked below
        // cannot come from an earlier row.
        CoreSetup setup(false);
        const uint64_t own = vek_getFrameworkVersion();
        setup->m_frameworkVersion = vek_makeVersion(vek_getVersionMajor(own) + item.m_majorStep,
                                                    vek_getVersionMinor(own) + item.m_minorStep, item.m_patch);
        EXPECT_EQ(item.m_accepted, startSystem(setup)) << item.m_majorStep << " " << item.m_minorStep;
        if (!item.m_accepted) {
            // After a refusal there must be nothing to undo: the message is logged, the picture
            // module is untouched and no deinitialiser has been added.
            EXPECT_NE(std::string::npos, setup.logText().find("Cannot initialize component module: system"));
            EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_pictureState);
            EXPECT_TRUE(setup->m_deinitializeFunctions.isEmpty());
        }
    }
}

// A dependency that fails stops the start with its own message; nothing of
// the module is registered.
TEST(SystemInitialize, FailingDependencyStopsTheStart)
{
    // Each pair ties a dependency's state to the name used for it in the messages. The last
    // function checks that X11SystemDisplay cannot be created, one class standing for all that the
    // module registers.
    expectAFailedDependencyStopsTheStart(
        "system", &ApplicationData::m_systemState, &systemDeinitialize,
        {{&ApplicationData::m_commonState, "common"},
         {&ApplicationData::m_coreState, "core"},
         {&ApplicationData::m_pictureState, "picture"},
         {&ApplicationData::m_sampleState, "sample"}},
        [](CoreSetup& p_setup) { return startSystem(p_setup); },
        [](CoreSetup&, size_t) { EXPECT_EQ("", createdClassName("X11SystemDisplay")); });
}

// LC_CTYPE "C" is replaced from the environment; any other value stays.
TEST(SystemInitialize, CharacterTypeLocale)
{
    struct Case {
        const char* m_before;
        const char* m_environment;
        const char* m_after;
    };
    // In the second row the environment names another locale than the one set. Had the start read
    // it there, LC_CTYPE would no longer be C.UTF-8 and the comparison would fail.
    const Case cases[] = {{"C", "C.UTF-8", "C.UTF-8"}, {"C.UTF-8", "POSIX", "C.UTF-8"}};
    // Copied into a string, because a later setlocale call may overwrite the text that the
    // returned pointer refers to.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    for (const Case& item : cases) {
        ASSERT_NE(nullptr, std::setlocale(LC_CTYPE, item.m_before)) << item.m_before;
        // LC_ALL takes precedence over LC_CTYPE and LANG, so the machine's own settings for those
        // cannot change the result. It has to be set before the start, which reads it.
        setenv("LC_ALL", item.m_environment, 1);
        CoreSetup setup(false);
        EXPECT_EQ(1, startSystem(setup));
        EXPECT_STREQ(item.m_after, std::setlocale(LC_CTYPE, nullptr)) << item.m_before;
        unsetenv("LC_ALL");
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

// Each library is loaded whole or not at all; deinitialising unloads all
// three and clears all 79 pointers.
TEST(SystemInitialize, WaylandLibrariesLoadWholeAndUnload)
{
    // The symbol counts in the order of the library enum; 41 + 6 + 32 gives the 79 pointers.
    const uint32_t counts[] = {41, 6, 32};
    {
        CoreSetup setup(false);
        EXPECT_EQ(1, startSystem(setup));
        for (uint32_t library = 0; library < VEK_WAYLAND_LIBRARY_COUNT; ++library) {
            const SystemRuntimeLibrary& loaded = vek_getWaylandLibrary(static_cast<WaylandLibraryEnum>(library));
            EXPECT_EQ(counts[library], loaded.m_symbolCount);
            expectLibraryConsistent(loaded);
            // Where the file is installed, every symbol of the list resolves
            // (a misspelt name would unload the library).
            void* installed = dlopen(loaded.m_fileName, RTLD_LAZY);
            // The test's own dlopen is an independent probe for the file. Handles are reference
            // counted, so dlclose gives back only the reference taken here and leaves the module's
            // in place.
            if (installed != nullptr) {
                EXPECT_NE(nullptr, loaded.m_handle) << loaded.m_fileName << "\n" << setup.logText();
                dlclose(installed);
            }
            // A library that is not loaded does not fail the start, which returned 1 above; it
            // only has to be named in the log.
            if (loaded.m_handle == nullptr) {
                EXPECT_NE(std::string::npos,
                          setup.logText().find(std::string("Unable to load library:") + loaded.m_fileName));
            }
        }
        // Called by hand while the setup still lives, so the count below shows the work of this
        // call. The count after the block is taken once the setup is destroyed as well.
        setup->deinitialize();
        EXPECT_EQ(0u, countLoadedPointers());
    }
    EXPECT_EQ(0u, countLoadedPointers());
}

// Procedure L on libraries of the test's own: a missing file, a missing
// symbol (the library is unloaded and its pointers cleared), a full load.
TEST(SystemInitialize, RuntimeLibraryLoading)
{
    CoreSetup setup(false);
    const char* const good[] = {"cos", "sin"};
    // The missing name stands in the middle, so cos has already been found when the load fails and
    // its pointer has to be cleared again.
    const char* const broken[] = {"cos", "vek_no_such_symbol", "sin"};
    // Large enough for the longer list and null at first. The cases share it, so each round has to
    // leave it cleared for the next.
    void* functions[3] = {};
    struct Case {
        const char* m_file;
        const char* const* m_symbols;
        uint32_t m_count;
        bool_t m_loaded;
        const char* m_warning;
    };
    const Case cases[] = {
        {"libvek_no_such_library.so.0", good, 2, 0, "Unable to load library:libvek_no_such_library.so.0"},
        {"libm.so.6", broken, 3, 0, "Unable to get function address:vek_no_such_symbol. Skip"},
        {"libm.so.6", good, 2, 1, nullptr},
    };
    for (const Case& item : cases) {
        SystemRuntimeLibrary library = {item.m_file, item.m_symbols, item.m_count, nullptr, functions};
        EXPECT_EQ(item.m_loaded, vek_loadSystemRuntimeLibrary(library)) << item.m_file;
        expectLibraryConsistent(library);
        if (item.m_warning != nullptr) {
            EXPECT_NE(std::string::npos, setup.logText().find(item.m_warning)) << setup.logText();
        }
        // Loaded already: nothing is loaded again.
        void* handle = library.m_handle;
        // In the two failing cases the handle is null, and the second call has to answer 0 again.
        // In the last it answers 1 and keeps the handle.
        EXPECT_EQ(item.m_loaded, vek_loadSystemRuntimeLibrary(library));
        EXPECT_EQ(handle, library.m_handle);
        // Runs after the failed loads too, so freeing a library with a null handle has to work and
        // leave it consistent.
        vek_freeSystemRuntimeLibrary(library);
        EXPECT_EQ(nullptr, library.m_handle);
        expectLibraryConsistent(library);
    }
    // The unload after a missing symbol warns with the library's name.
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to load library:libm.so.6"));
}

// No setup is made here, so there is no log to read and the warning is taken from standard output.
TEST(SystemInitialize, DeinitialiserWarnsWithoutApplicationData)
{
    testing::internal::CaptureStdout();
    systemDeinitialize();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Application data is NULL, cannot deinitialize module: system")) << output;
}

TEST(SystemInitializeDeathTest, MissingTableIsAnAssertion)
{
    // The block runs in a child process, so deleting the table does not touch this one. The
    // pattern is matched against the child's standard error, and dup2 sends standard output there
    // too. The parentheses are escaped because the text is a regular expression.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            delete setup->m_system;
            setup->m_system = nullptr;
            startSystem(setup);
        },
        testing::ExitedWithCode(1), "assert\\(p_appData->m_system != NULL\\)");
}

}  // namespace test_system_initialize
