// Frames of 500 GUI items on the Vulkan device (lavapipe unless
// VK_ICD_FILENAMES says otherwise; vek_bench_gui_item_frames.h).
#include "vek_bench_gui_item_frames.h"
#include "vek_bench_vulkan_window.h"

namespace {

// Builds the one renderer on first use and keeps it until the program ends, so repeated runs of
// the benchmark share its window and device.
vek_bench::GuiFrameRenderer& renderer()
{
    static vek_bench::GuiFrameRenderer s_renderer({"Vulkan", "VulkanGraphicsDevice",
                                                   [] { vek_bench::quadBenchDriverEnvironment(); },
                                                   &vek_bench::startVulkanBenchModule});
    static bool s_started = false;
    if (!s_started) {
        // Set before start(), so the start is attempted only once, whatever its outcome.
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

void BM_VulkanGuiItemFrame(benchmark::State& p_state) { vek_bench::guiItemFrames(p_state, renderer()); }
// Wall time also counts waiting that the calling thread's CPU time would miss.
BENCHMARK(BM_VulkanGuiItemFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
