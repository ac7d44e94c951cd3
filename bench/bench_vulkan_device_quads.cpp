// Frames of textured quads through the graphics context on the Vulkan device
// (lavapipe unless VK_ICD_FILENAMES says otherwise), in a 640 x 480 window
// of the system module (the frames of vek_bench_device_quads.h);
// bench_vulkan_peer_quads draws the same quads with a plain Vulkan program.
// Vertical sync is FIFO. "width" and "height" show the surface the device
// made, "samples" and "images" its multisampling and swapchain. The 3D
// frames of vek_bench_device_cubes.h run on the same device, next to their
// plain Vulkan peer (vek_bench_vulkan_peer_cubes.h, in a window of its own).
// The peer calls the loader's prototypes: its header comes first.
#include "vek_bench_vulkan_peer_cubes.h"

#include "vek_bench_device_cubes.h"
#include "vek_bench_device_quads.h"
#include "vek_bench_vulkan_window.h"

#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace {

const vek::VulkanGraphicsDevice* vulkanQuadsDevice(vek::IGraphicsDevice* p_device)
{
    return dynamic_cast<const vek::VulkanGraphicsDevice*>(p_device);
}

// The frames are captured: the first one is read from its capture.
const vek_bench::DeviceQuadsKit& vulkanQuadsKit()
{
    static const vek_bench::DeviceQuadsKit s_kit = {
        "Vulkan",
        "VulkanGraphicsDevice",
        [] { vek_bench::quadBenchDriverEnvironment(); },
        &vek_bench::startVulkanBenchModule,
        [](vek::IGraphicsDevice* p_device, uint32_t& p_width, uint32_t& p_height) {
            p_width = vulkanQuadsDevice(p_device)->m_surfaceWidth;
            p_height = vulkanQuadsDevice(p_device)->m_surfaceHeight;
        },
        [](vek::IGraphicsContext* p_context, vek::IGraphicsDevice*, uint32_t p_x, uint32_t p_y, uint8_t* p_rgba) {
            vek::IImage* shot = p_context->captureFramebufferToImage(nullptr);
            if (shot == nullptr) {
                return false;
            }
            const bool inside = p_x < shot->getWidth() && p_y < shot->getHeight();
            if (inside) {
                const uint8_t* pixel =
                    static_cast<const uint8_t*>(shot->getData()) + size_t(p_y) * shot->getPitch() + p_x * 4;
                std::memcpy(p_rgba, pixel, 4);
            }
            shot->release();
            return inside;
        },
        [](benchmark::State& p_state, vek::IGraphicsDevice* p_device) {
            const vek::VulkanGraphicsDevice* device = vulkanQuadsDevice(p_device);
            p_state.counters["samples"] = device->m_maxSampleCount;
            p_state.counters["images"] = device->m_swapchainImageCount;
            p_state.counters["width"] = device->m_surfaceWidth;
            p_state.counters["height"] = device->m_surfaceHeight;
        },
        [](vek::IDeviceCommandBuffer2D* p_commandBuffer) {
            uint32_t count = 0;
            const vek::DeviceDraw2DCommandList& records = p_commandBuffer->getDrawCommands();
            for (auto it = records.begin(); it != records.end(); ++it) {
                if ((*it)->findClassGUID(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID)) {
                    count += uint32_t(static_cast<vek::VulkanDraw2DTextCommand*>(*it)->m_glyphRects.getSize());
                }
            }
            return count;
        },
    };
    return s_kit;
}

// Made at the first benchmark, gone when the program ends.
vek_bench::DeviceQuadRenderer& deviceQuadRenderer()
{
    static vek_bench::DeviceQuadRenderer s_renderer(vulkanQuadsKit());
    static bool s_started = false;
    if (!s_started) {
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

void BM_DeviceQuadFrameRecorded(benchmark::State& p_state)
{
    vek_bench::deviceQuadRecordedFrames(p_state, deviceQuadRenderer(), false, vulkanQuadsKit());
}
BENCHMARK(BM_DeviceQuadFrameRecorded)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The recorded frames with the 2,000 glyphs of text over the quads.
void BM_DeviceQuadTextFrameRecorded(benchmark::State& p_state)
{
    vek_bench::deviceQuadRecordedFrames(p_state, deviceQuadRenderer(), true, vulkanQuadsKit());
}
BENCHMARK(BM_DeviceQuadTextFrameRecorded)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DeviceQuadFrameReplayed(benchmark::State& p_state)
{
    vek_bench::deviceQuadReplayedFrames(p_state, deviceQuadRenderer(), false, vulkanQuadsKit());
}
// Arg 0: an empty layer, what the clear, the resolve and the present cost.
BENCHMARK(BM_DeviceQuadFrameReplayed)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_DeviceQuadTextFrameReplayed(benchmark::State& p_state)
{
    vek_bench::deviceQuadReplayedFrames(p_state, deviceQuadRenderer(), true, vulkanQuadsKit());
}
BENCHMARK(BM_DeviceQuadTextFrameReplayed)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The 3D frames of vek_bench_device_cubes.h on the quad frames' device.
vek_bench::DeviceCubeRenderer& deviceCubeRenderer()
{
    static vek_bench::DeviceCubeRenderer s_renderer(deviceQuadRenderer());
    static bool s_started = false;
    if (!s_started) {
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

void BM_DeviceCubeFrame(benchmark::State& p_state)
{
    vek_bench::deviceCubeFrames(p_state, deviceCubeRenderer(), vulkanQuadsKit());
}
BENCHMARK(BM_DeviceCubeFrame)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->ArgNames({"cubes", "moving"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same frames with a step the device keeps left out ("left_out"): 1
// the per-draw descriptor sets and bindings (one set and one binding of
// each per pass, the measurement switch of the device), 2 the
// metallic-roughness lighting (the legacy shading model), 3 both. What is
// left is what the device costs beyond those steps, beside the peer.
void BM_DeviceCubeFrameWithout(benchmark::State& p_state)
{
    vek_bench::DeviceCubeRenderer& renderer = deviceCubeRenderer();
    vek::VulkanGraphicsDevice* device =
        const_cast<vek::VulkanGraphicsDevice*>(vulkanQuadsDevice(renderer.m_quads.device()));
    if (device == nullptr) {
        p_state.SkipWithError("no Vulkan device");
        return;
    }
    const int64_t leftOut = p_state.range(2);
    device->m_measureOneBindingPerPass = (leftOut & 1) != 0;
    renderer.m_legacyShading = (leftOut & 2) != 0;
    vek_bench::deviceCubeFrames(p_state, renderer, vulkanQuadsKit());
    device->m_measureOneBindingPerPass = 0;
    renderer.m_legacyShading = false;
}
BENCHMARK(BM_DeviceCubeFrameWithout)
    ->ArgsProduct({{1000, 10000}, {0, 1}, {1, 2, 3}})
    ->ArgNames({"cubes", "moving", "left_out"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same 3D frames by the plain Vulkan peer in its own window.
vek_bench::VulkanPeerCubes& peerCubes()
{
    static vek_bench::VulkanPeerCubes s_peer;
    static bool s_started = false;
    if (!s_started) {
        s_started = true;
        s_peer.start();
    }
    return s_peer;
}

void BM_VulkanPeerCubeFrame(benchmark::State& p_state)
{
    vek_bench::peerCubeFrames(p_state, peerCubes());
}
BENCHMARK(BM_VulkanPeerCubeFrame)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->ArgNames({"cubes", "moving"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The peer with steps the device keeps ("added"): 1 a storage buffer
// binding for the fragment stage in its set layout (as in the device's
// layout; lavapipe then sets the fragment stage's storage buffers again at
// every draw and stores a new fragment state), 2 its set bound before every
// draw (as the device's per-draw sets), 3 both. The peer with both shows
// what those fixed steps cost on lavapipe beside the plain peer.
vek_bench::VulkanPeerCubes& peerCubesWithStorage()
{
    static vek_bench::VulkanPeerCubes s_peer;
    static bool s_started = false;
    if (!s_started) {
        s_started = true;
        s_peer.m_fragmentStorage = true;
        s_peer.start();
    }
    return s_peer;
}

void BM_VulkanPeerCubeFrameWith(benchmark::State& p_state)
{
    const int64_t added = p_state.range(2);
    vek_bench::VulkanPeerCubes& peer = (added & 1) != 0 ? peerCubesWithStorage() : peerCubes();
    peer.m_bindEveryDraw = (added & 2) != 0;
    vek_bench::peerCubeFrames(p_state, peer);
    peer.m_bindEveryDraw = false;
}
BENCHMARK(BM_VulkanPeerCubeFrameWith)
    ->ArgsProduct({{1000, 10000}, {0, 1}, {1, 2, 3}})
    ->ArgNames({"cubes", "moving", "added"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
