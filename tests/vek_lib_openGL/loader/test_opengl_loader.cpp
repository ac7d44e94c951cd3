// The OpenGL module's start on the system's libraries: the refusals, the
// table against the Khronos header, linking once per load, and the version
// check through stand-ins for the two version queries.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_lib_openGL/loader/vek_test_opengl_loader.h"

namespace test_opengl_loader {

using namespace vek_test;

// The functions of the 1.0 to 4.3 blocks of the header, with each block's
// count, read independently of the module's generator.
struct HeaderBlocks {
    // In the order of the header, since the comparison with the table is also one of order.
    std::vector<std::string> m_names;
    // One pair of version and function count for each block, in the order the blocks appear.
    std::vector<std::pair<std::string, size_t>> m_counts;
};

// Walks the header line by line, tracking whether the current line lies in a wanted version block.
// When the file cannot be opened the loop never runs and the result is empty, which the caller
// reports as a missing package.
HeaderBlocks readCoreProfileHeader()
{
    HeaderBlocks blocks;
    std::ifstream header("/usr/include/GL/glcorearb.h");
    const std::regex start("^#ifndef GL_VERSION_([0-9])_([0-9])$");
    // Matches the prototypes only. The header also has a function pointer typedef for each
    // function, and counting those would double the numbers.
    const std::regex function("^GLAPI .*APIENTRY (gl[A-Za-z0-9_]+) ?\\(");
    std::string line;
    bool inside = false;
    while (std::getline(header, line)) {
        std::smatch match;
        if (std::regex_match(line, match, start)) {
            const std::string version = match[1].str() + "." + match[2].str();
            // Comparing as text is enough because the pattern above admits one digit on each side
            // of the dot: "3.3" sorts before "4.3" and "4.4" after it.
            inside = version <= "4.3";
            if (inside) {
                blocks.m_counts.emplace_back(version, 0);
            }
        } else if (line.rfind("#endif /* GL_VERSION_", 0) == 0) {
            // Only an #endif that names a version closes the block. The plain #endif of the guard
            // around the prototypes must not, and the extension blocks later in the header are
            // left out.
            inside = false;
        } else if (inside && std::regex_search(line, match, function)) {
            blocks.m_names.push_back(match[1]);
            ++blocks.m_counts.back().second;
        }
    }
    return blocks;
}

// Comparing whole vectors catches a missing, extra, doubled or misplaced name. The counts per
// block then tell which version a difference comes from.
TEST(OpenGLLoader, TheTableHoldsTheCoreProfileFunctionsOfOneToFourThreeInHeaderOrder)
{
    const HeaderBlocks header = readCoreProfileHeader();
    ASSERT_FALSE(header.m_names.empty()) << "/usr/include/GL/glcorearb.h (package libgl-dev) is not readable";
    EXPECT_EQ(header.m_names, openGLTableNames());
    // These sixteen counts add up to the 534 entries checked below.
    const std::vector<std::pair<std::string, size_t>> counts = {
        {"1.0", 48}, {"1.1", 14}, {"1.2", 4},  {"1.3", 9},  {"1.4", 9},  {"1.5", 19}, {"2.0", 93}, {"2.1", 6},
        {"3.0", 84}, {"3.1", 12}, {"3.2", 19}, {"3.3", 28}, {"4.0", 46}, {"4.1", 88}, {"4.2", 12}, {"4.3", 43}};
    EXPECT_EQ(counts, header.m_counts);
    ASSERT_EQ(534u, openGLTableNames().size());
    EXPECT_EQ("glCullFace", openGLTableNames().front());
    EXPECT_EQ("glGetObjectPtrLabel", openGLTableNames().back());
}

// Follows the module through its life: refused without application data, started once, refused a
// second time, linked, unloaded, and started again. The start itself opens the libraries and fills
// the window system functions, while the table stays empty until vek_openGLLinkFunctions43().
TEST(OpenGLLoader, StartsOnceWithItsLibrariesAndClassesAndEndsWithTheApplicationData)
{
    {
        LogCapture capture;
        EXPECT_EQ(0, vek::libOpenGLInitialize(nullptr));
        EXPECT_EQ(std::vector<std::string>{"Application data is NULL, cannot initialize component module: libOpenGL"},
                  openGLInitializerMessages());
    }
    CoreSetup setup(false);
    ASSERT_EQ(1, startOpenGLModuleFor(setup)) << setup.logText();
    EXPECT_NE(nullptr, vek::openGLGetLibraryHandle(vek::VEK_OPENGL_LIBRARY_GL));
    EXPECT_NE(nullptr, vek::openGLGetLibraryHandle(vek::VEK_OPENGL_LIBRARY_WAYLAND_EGL));
    EXPECT_NE(nullptr, vek::openGLGetLibraryHandle(vek::VEK_OPENGL_LIBRARY_EGL));
    EXPECT_EQ(17u, openGLWindowSystemFunctionsSet().size());
    EXPECT_EQ(0u, openGLTableEntriesSet());
    EXPECT_EQ(&vek::openGLDeinitialize, setup->m_deinitializeFunctions.front());
    // The module's classes, registered last and in this order, with what
    // each answers.
    const std::vector<ClassIdentity> classes = {
        {"OpenGLDevice", &VEK_OPENGL_DEVICE_CLASS_GUID, "", {&VEK_GRAPHICS_DEVICE_CLASS_GUID}},
        {"OpenGLSharedTexture", &VEK_OPENGL_SHARED_TEXTURE_CLASS_GUID, "", {&VEK_SHARED_TEXTURE_CLASS_GUID}},
    };
    const std::vector<std::string> registered = registeredClassNames(setup.get());
    // The registry also holds classes of other modules, so only its tail is compared. Without this
    // check the unsigned subtraction in the loop could wrap around.
    ASSERT_LE(classes.size(), registered.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(classes[i].m_name, registered[registered.size() - classes.size() + i]);
    }
    expectClassIdentities(classes);
    // A second start changes nothing.
    void* const handle = vek::openGLGetLibraryHandle(vek::VEK_OPENGL_LIBRARY_GL);
    {
        LogCapture capture;
        EXPECT_EQ(0, vek::libOpenGLInitialize(setup.get()));
        EXPECT_EQ(std::vector<std::string>{"Component module libOpenGL is already initialized"},
                  openGLInitializerMessages());
    }
    // The refused second start must leave the open library alone, so the handle is still the same.
    EXPECT_EQ(handle, vek::openGLGetLibraryHandle(vek::VEK_OPENGL_LIBRARY_GL));
    // The functions resolve without a context; the table is linked once.
    EXPECT_NE(nullptr, vek_openGLGetProcAddress("glClear"));
    EXPECT_EQ(nullptr, vek_openGLGetProcAddress(nullptr));
    // Linking needs no current context; it fills every entry of the table in one call.
    ASSERT_EQ(1, vek_openGLLinkFunctions43());
    EXPECT_EQ(534u, openGLTableEntriesSet());
    EXPECT_TRUE(vek_openGLIsLinked());
    setup->deinitialize();
    expectOpenGLUnloaded(setup);

    // A new start links the table again.
    CoreSetup again(false);
    // The linked state must not survive the unload: the new start reports an unlinked table, and
    // linking succeeds again.
    ASSERT_EQ(1, startOpenGLModuleFor(again));
    EXPECT_FALSE(vek_openGLIsLinked());
    EXPECT_EQ(1, vek_openGLLinkFunctions43());
}

// A failed dependency stops the start before the libraries are opened.
TEST(OpenGLLoader, AFailedDependencyStopsTheStart)
{
    // The shared helper gets each dependency's state member with its name, a way to start the
    // module, and a check for afterwards. That check expects the module to be unloaded and its
    // device class to be impossible to create, which shows as an empty class name.
    expectAFailedDependencyStopsTheStart(
        "lib_openGL", &vek::ApplicationData::m_libOpenGLState, &vek::openGLDeinitialize,
        {{&vek::ApplicationData::m_commonState, "common"},
         {&vek::ApplicationData::m_coreState, "core"},
         {&vek::ApplicationData::m_pictureState, "picture"},
         {&vek::ApplicationData::m_graphicsState, "graphics"}},
        [](CoreSetup& p_setup) { return startOpenGLModuleFor(p_setup); },
        [](CoreSetup& p_setup, size_t) {
            expectOpenGLUnloaded(p_setup);
            EXPECT_EQ("", createdClassName("OpenGLDevice"));
        });
}

// Stand-ins for the two version queries of a context.
struct FakeVersion {
    GLint m_major;
    GLint m_minor;
    // May be null, in which case the string query answers null as well.
    const char* m_text;
};
FakeVersion g_fakeVersion = {0, 0, nullptr};

// Answers the two version names from g_fakeVersion and 0 for any other.
void fakeGetIntegerv(GLenum p_name, GLint* p_value)
{
    *p_value = p_name == GL_MAJOR_VERSION ? g_fakeVersion.m_major : p_name == GL_MINOR_VERSION ? g_fakeVersion.m_minor
                                                                                                : 0;
}

const GLubyte* fakeGetString(GLenum)
{
    return reinterpret_cast<const GLubyte*>(g_fakeVersion.m_text);
}

// The integer queries decide when they give a version, and the string is read only when they give
// 0. So 4.2 with the text "4.6" is refused, while 0.0 with "4.6 ..." passes. The major number is
// compared first, which lets 5.0 pass a requirement of 4.3, and a text of just "4" counts as 4.0.
TEST(OpenGLLoader, TheVersionCheckReadsTheQueriesThenTheStringAndComparesSigned)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startOpenGLModuleFor(setup));
    ASSERT_EQ(1, vek_openGLLinkFunctions43());
    struct Case {
        FakeVersion m_version;
        uint32_t m_major;
        uint32_t m_minor;
        bool m_passes;
        const char* m_warning;
    };
    const Case cases[] = {
        {{4, 6, nullptr}, 4, 3, true, nullptr},
        {{0, 0, "4.6 (Compatibility Profile) Mesa 22.3.6"}, 4, 3, true, nullptr},
        {{0, 0, "3.3 Mesa"}, 4, 3, false, "OpenGL runtime version 3.3 is lower than required version 4.3"},
        {{5, 0, nullptr}, 4, 3, true, nullptr},
        {{4, 2, "4.6"}, 4, 3, false, "OpenGL runtime version 4.2 is lower than required version 4.3"},
        {{0, 0, "4"}, 4, 0, true, nullptr},
        {{0, 0, nullptr}, 4, 3, false, "OpenGL runtime version 0.0 is lower than required version 4.3"},
    };
    // The pointers are global and outlive this test, so the real ones are saved here and put back
    // after the loop.
    PFNGLGETINTEGERVPROC const realGetIntegerv = vek::glGetIntegerv;
    PFNGLGETSTRINGPROC const realGetString = vek::glGetString;
    vek::glGetIntegerv = &fakeGetIntegerv;
    vek::glGetString = &fakeGetString;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_warning != nullptr ? c.m_warning : "passes");
        g_fakeVersion = c.m_version;
        LogCapture capture;
        EXPECT_EQ(c.m_passes, vek_openGLCheckVersion(c.m_major, c.m_minor) != 0);
        // Checked with ASSERT because the lines below read the first logged line, which must
        // exist. A version that passes logs nothing.
        ASSERT_EQ(c.m_passes ? 0u : 1u, loggedLines().size());
        if (!c.m_passes) {
            EXPECT_EQ(c.m_warning, loggedLines()[0].m_message);
            EXPECT_EQ(2, loggedLines()[0].m_level);
        }
    }
    vek::glGetIntegerv = realGetIntegerv;
    vek::glGetString = realGetString;
    // The table stays linked after a version refusal.
    EXPECT_TRUE(vek_openGLIsLinked());
}

// Each number is read whole, not digit by digit: "4.10.2" gives minor 10 and ignores what follows
// the second dot. A missing minor gives 0, and a null text gives 0 and 0.
TEST(OpenGLLoader, VersionTextsParseTheirTwoLeadingNumbers)
{
    struct Case {
        const char* m_text;
        int32_t m_major;
        int32_t m_minor;
    };
    const Case cases[] = {{"4.6 Mesa", 4, 6}, {"3.3", 3, 3}, {"12", 12, 0}, {"4.10.2", 4, 10}, {nullptr, 0, 0}};
    for (const Case& c : cases) {
        // Starting at -1 shows that the parser writes both outputs itself, even for a null text
        // where the expected values are 0.
        int32_t major = -1;
        int32_t minor = -1;
        vek_openGLParseVersionString(c.m_text, major, minor);
        // The text is tested before it is streamed, since printing a null char pointer is
        // undefined.
        EXPECT_EQ(c.m_major, major) << (c.m_text != nullptr ? c.m_text : "null");
        EXPECT_EQ(c.m_minor, minor) << (c.m_text != nullptr ? c.m_text : "null");
    }
}

}  // namespace test_opengl_loader
