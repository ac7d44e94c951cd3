// The choice of the context's framebuffer config, through stand-ins for the
// three GLX calls that read the configs: the visual match first, then the
// exact stencil bits, then the score; the warnings and DEBUG lines of the
// choice; configs that cannot be read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_lib_openGL/device/vek_opengl_config_choice.h"
#include "vek_lib_openGL/device/vek_opengl_glx_configs.h"

namespace test_opengl_config_choice {

using namespace vek;
using vek_test::LogCapture;

// The matching id; a config that does not match reports 0x22, one more, so the two can never be
// equal.
const VisualID kWindowVisual = 0x21;
// Handed to the choice as the calling function's name and expected back as the function of each
// logged line.
const char* const kCaller = "bool_t caller()";

struct FakeConfig {
    bool m_visualMatch;
    int m_depth;
    int m_stencil;
    int m_alpha;
    bool m_slow;
    int m_samples;
    // When false, only the depth query fails; that alone must be enough for the choice to pass the
    // config over.
    bool m_readable;
};

std::vector<FakeConfig>& fakeConfigs()
{
    static std::vector<FakeConfig> s_configs;
    return s_configs;
}

// Turns a handle back into its config: handle 1 is element 0. The handle must come from
// fakeChooseFBConfig; a null one would wrap to an index far outside the list.
const FakeConfig& fakeConfigOf(VekGLXFBConfig p_config)
{
    return fakeConfigs()[reinterpret_cast<uintptr_t>(p_config) - 1];
}

// Returns the whole list in its order and ignores the requested attributes, so the filtering and
// ranking under test are left to the choice itself.
VekGLXFBConfig* fakeChooseFBConfig(Display*, int, const int*, int* p_count)
{
    *p_count = int(fakeConfigs().size());
    // As in GLX, no config means a null list together with a count of 0.
    if (fakeConfigs().empty()) {
        return nullptr;
    }
    // The caller of glXChooseFBConfig frees the list with XFree, so it has to be a heap block of
    // its own and not memory of the static vector.
    VekGLXFBConfig* list = static_cast<VekGLXFBConfig*>(std::malloc(sizeof(VekGLXFBConfig) * fakeConfigs().size()));
    for (size_t i = 0; i < fakeConfigs().size(); ++i) {
        // Counting from 1 keeps the first handle from being null, which would look like no config.
        list[i] = reinterpret_cast<VekGLXFBConfig>(i + 1);
    }
    return list;
}

XVisualInfo* fakeGetVisualFromFBConfig(Display*, VekGLXFBConfig p_config)
{
    // Heap memory again, because the caller owns the visual and releases it with XFree; calloc
    // leaves the fields that are not set here at zero.
    XVisualInfo* visual = static_cast<XVisualInfo*>(std::calloc(1, sizeof(XVisualInfo)));
    visual->visualid = fakeConfigOf(p_config).m_visualMatch ? kWindowVisual : kWindowVisual + 1;
    return visual;
}

int fakeGetFBConfigAttrib(Display*, VekGLXFBConfig p_config, int p_attribute, int* p_value)
{
    const FakeConfig& config = fakeConfigOf(p_config);
    switch (p_attribute) {
    case GLX_DEPTH_SIZE:
        // Fails without writing the value, so a caller that ignored the result would go on with
        // whatever its variable held before.
        if (!config.m_readable) {
            return GLX_BAD_ATTRIBUTE;
        }
        *p_value = config.m_depth;
        return Success;
    case GLX_STENCIL_SIZE:
        *p_value = config.m_stencil;
        return Success;
    case GLX_ALPHA_SIZE:
        *p_value = config.m_alpha;
        return Success;
    case GLX_CONFIG_CAVEAT:
        *p_value = config.m_slow ? GLX_SLOW_CONFIG : GLX_NONE;
        return Success;
    case GLX_SAMPLES:
        *p_value = config.m_samples;
        return Success;
    // An attribute outside these five is refused. A choice that starts to read another one needs a
    // case here, or its query fails for each config.
    default:
        return GLX_BAD_ATTRIBUTE;
    }
}

OpenGLGLXConfigCalls fakeCalls()
{
    OpenGLGLXConfigCalls calls;
    calls.m_chooseFBConfig = &fakeChooseFBConfig;
    calls.m_getVisualFromFBConfig = &fakeGetVisualFromFBConfig;
    calls.m_getFBConfigAttrib = &fakeGetFBConfigAttrib;
    return calls;
}

// Checks the score by itself, where lower is better and 0 is a perfect fit.
TEST(OpenGLConfigChoice, ScoreWeighsDepthStencilVisualAlphaCaveatAndSamples)
{
    OpenGLConfigCandidate candidate;
    candidate.m_depth = 24;
    candidate.m_stencil = 8;
    // Only depth and stencil were set, so a score of 0 also shows that a new candidate counts as
    // matching the visual and has no alpha, caveat or samples to pay for.
    EXPECT_EQ(0, vek_openGLConfigScore(candidate, 24, 8));
    // Depth (24 for 32) and stencil (8 for 0) are both off by 8, which gives (128 + 8) * 64 =
    // 8704.
    EXPECT_EQ((16 * 8 + 8) * 64, vek_openGLConfigScore(candidate, 32, 0));
    candidate.m_visualMatch = 0;
    candidate.m_alpha = 8;
    candidate.m_slow = 1;
    candidate.m_samples = 4;
    // The missing visual costs 1048576, far more than the 8704 above, while alpha, caveat and
    // samples together add only 28. The small terms therefore decide only between configs that are
    // equal in the larger ones.
    EXPECT_EQ((1 << 20) + 8 + 16 + 4, vek_openGLConfigScore(candidate, 24, 8));
}

// Runs the GLX choice on each table row and compares both the chosen handle and the complete log,
// so an extra, missing or reordered line fails the case too.
TEST(OpenGLConfigChoice, TheWindowsVisualThenTheStencilThenTheScoreDecide)
{
    struct Case {
        const char* m_name;
        std::vector<FakeConfig> m_configs;
        int m_depth;
        int m_stencil;
        int m_chosen;  // index among the configs, -1 for none
        // Null in the rows that choose nothing; the check reads it only when a config is expected.
        const char* m_debugLine;
        bool m_visualWarning;
    };
    const std::vector<Case> cases = {
        {"a visual match beats exact depth and stencil",
         {{false, 24, 8, 0, false, 0, true}, {true, 16, 0, 0, false, 0, true}},
         24, 8, 1,
         "Unable to select optimal GLX depth-stencil buffer:{depth:24, stencil:8}. Fallback to GLX framebuffer "
         "config:{depth:16, stencil:0, alpha:0}",
         false},
        {"the exact stencil comes next: 32/0 takes 24/0",
         {{true, 24, 8, 8, false, 0, true}, {true, 24, 0, 8, false, 0, true}},
         32, 0, 1,
         "Unable to select optimal GLX depth-stencil buffer:{depth:32, stencil:0}. Fallback to GLX framebuffer "
         "config:{depth:24, stencil:0, alpha:8}",
         false},
        {"then the lower score: no alpha, fast, fewer samples",
         {{true, 24, 8, 8, false, 0, true}, {true, 24, 8, 0, true, 0, true}, {true, 24, 8, 0, false, 4, true},
          {true, 24, 8, 0, false, 0, true}},
         24, 8, 3, "Select optimal GLX framebuffer config:{depth:24, stencil:8, alpha:0}", false},
        {"a tie keeps the earlier config",
         {{true, 24, 8, 0, false, 0, true}, {true, 24, 8, 0, false, 0, true}},
         24, 8, 0, "Select optimal GLX framebuffer config:{depth:24, stencil:8, alpha:0}", false},
        {"without any visual match the best other one, with a warning",
         {{false, 16, 0, 0, false, 0, true}, {false, 24, 8, 0, false, 0, true}},
         24, 8, 1, "Select optimal GLX framebuffer config:{depth:24, stencil:8, alpha:0}", true},
        {"unreadable configs are passed over",
         {{true, 24, 8, 0, false, 0, false}, {true, 16, 8, 0, false, 0, true}},
         24, 8, 1,
         "Unable to select optimal GLX depth-stencil buffer:{depth:24, stencil:8}. Fallback to GLX framebuffer "
         "config:{depth:16, stencil:8, alpha:0}",
         false},
        {"no readable config", {{true, 24, 8, 0, false, 0, false}}, 24, 8, -1, nullptr, false},
        {"no config at all", {}, 24, 8, -1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        fakeConfigs() = c.m_configs;
        GraphicsDeviceSettings settings;
        settings.m_depthBits = uint8_t(c.m_depth);
        settings.m_stencilBits = uint8_t(c.m_stencil);
        // Made anew for each case, so that the lines compared below are those of this case alone.
        LogCapture capture;
        VekGLXFBConfig chosen = nullptr;
        const bool_t found = vek_openGLChooseGLXConfig(nullptr, 0, kWindowVisual, settings, fakeCalls(), kCaller, chosen);
        // An assertion and not an expectation: if the result is wrong, the handle and log checks
        // below have nothing sound to compare.
        ASSERT_EQ(c.m_chosen >= 0, found != 0);
        std::vector<std::string> lines;
        for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
            EXPECT_EQ(kCaller, line.m_function);
            EXPECT_EQ("lib_openGL", line.m_module);
            // Level and message are joined, for example "4 Select optimal GLX ...", so that one
            // comparison of the vectors covers level, text, number and order.
            lines.push_back(std::to_string(line.m_level) + " " + line.m_message);
        }
        std::vector<std::string> expected;
        if (c.m_chosen < 0) {
            expected.push_back("2 Unable to find a GLX framebuffer config for OpenGL context creation");
        } else {
            EXPECT_EQ(reinterpret_cast<VekGLXFBConfig>(uintptr_t(c.m_chosen + 1)), chosen);
            if (c.m_visualWarning) {
                // The warning about the visual is expected before the line that names the chosen
                // config.
                expected.push_back("2 Unable to match the X11 window visual with a GLX framebuffer config. Trying "
                                   "the best available compatible config");
            }
            expected.push_back(std::string("4 ") + c.m_debugLine);
        }
        EXPECT_EQ(expected, lines);
    }
}

// The same ranking used directly on candidates, as an index into an array, with the visual left at
// its default so that it plays no part.
TEST(OpenGLConfigChoice, EGLConfigsAreChosenWithoutTheVisual)
{
    std::vector<OpenGLConfigCandidate> configs(2);
    configs[0].m_depth = 24;
    configs[0].m_stencil = 8;
    configs[1].m_depth = 24;
    configs[1].m_stencil = 0;
    // Both configs have depth 24, equally far from 32, so the stencil decides: 0 is exact in the
    // second one.
    EXPECT_EQ(1, vek_openGLChooseConfig(configs.data(), configs.size(), 32, 0));
    EXPECT_EQ(0, vek_openGLChooseConfig(configs.data(), configs.size(), 24, 8));
    // The count rules, not the pointer: with 0 configs the result is -1 although the array holds
    // two.
    EXPECT_EQ(-1, vek_openGLChooseConfig(configs.data(), 0, 24, 8));
    LogCapture capture;
    // The wording follows from comparing the config with the request: 24/0 for 32/0 is a fallback,
    // 24/8 for 24/8 is optimal.
    vek_openGLLogConfigChoice(kCaller, "EGL", configs[1], 32, 0);
    vek_openGLLogConfigChoice(kCaller, "EGL", configs[0], 24, 8);
    // Stops the test before the two lines are read by index.
    ASSERT_EQ(2u, vek_test::loggedLines().size());
    EXPECT_EQ("Unable to select optimal EGL depth-stencil buffer:{depth:32, stencil:0}. Fallback to EGL "
              "config:{depth:24, stencil:0, alpha:0}",
              vek_test::loggedLines()[0].m_message);
    EXPECT_EQ("Select optimal EGL config:{depth:24, stencil:8, alpha:0}", vek_test::loggedLines()[1].m_message);
}

}  // namespace test_opengl_config_choice
