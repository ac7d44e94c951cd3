// Frames of textured quads through the graphics context on the OpenGL
// device (llvmpipe through GLX), in a 640 x 480 window of the system module
// (the frames of vek_bench_device_quads.h, with and without the 2,000
// glyphs of text); bench_opengl_peer_quads draws the same with a plain
// OpenGL program. The 3D frames of vek_bench_device_cubes.h run on the same
// device, next to their plain OpenGL peer (vek_bench_opengl_peer_cubes.h).
// The device captures no frames: the first one is read from the front
// buffer after the swap. "width" and "height" show the render
// size, "depth", "stencil" and "samples" the framebuffer GLX gave.
#include "vek_bench_device_cubes.h"
#include "vek_bench_device_quads.h"
#include "vek_bench_opengl_peer_cubes.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_text_command.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"
#include "vek_lib_openGL/vek_lib_openGL_initialize.h"

namespace {

const vek::OpenGLDevice* openGLQuadsDevice(vek::IGraphicsDevice* p_device)
{
    return dynamic_cast<const vek::OpenGLDevice*>(p_device);
}

GLint openGLQuadsInteger(GLenum p_name)
{
    GLint value = 0;
    vek::glGetIntegerv(p_name, &value);
    return value;
}

const vek_bench::DeviceQuadsKit& openGLQuadsKit()
{
    static const vek_bench::DeviceQuadsKit s_kit = {
        "OpenGL",
        "OpenGLDevice",
        {},
        [](vek::ApplicationData* p_data) {
            p_data->m_libOpenGLInitialize = &vek::libOpenGLInitialize;
            return p_data->libOpenGLInitialize();
        },
        [](vek::IGraphicsDevice* p_device, uint32_t& p_width, uint32_t& p_height) {
            p_width = uint32_t(openGLQuadsDevice(p_device)->m_renderWidth);
            p_height = uint32_t(openGLQuadsDevice(p_device)->m_renderHeight);
        },
        [](vek::IGraphicsContext*, vek::IGraphicsDevice* p_device, uint32_t p_x, uint32_t p_y, uint8_t* p_rgba) {
            const int32_t height = openGLQuadsDevice(p_device)->m_renderHeight;
            if (!vek_openGLIsLinked() || int32_t(p_y) >= height) {
                return false;
            }
            vek::glReadBuffer(GL_FRONT);
            vek::glReadPixels(GLint(p_x), GLint(height - 1 - int32_t(p_y)), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p_rgba);
            vek::glReadBuffer(GL_BACK);
            return vek::glGetError() == GL_NO_ERROR;
        },
        [](benchmark::State& p_state, vek::IGraphicsDevice* p_device) {
            p_state.counters["width"] = openGLQuadsDevice(p_device)->m_renderWidth;
            p_state.counters["height"] = openGLQuadsDevice(p_device)->m_renderHeight;
            p_state.counters["depth"] = openGLQuadsInteger(GL_DEPTH_BITS);
            p_state.counters["stencil"] = openGLQuadsInteger(GL_STENCIL_BITS);
            p_state.counters["samples"] = openGLQuadsInteger(GL_SAMPLES);
        },
        [](vek::IDeviceCommandBuffer2D* p_commandBuffer) {
            uint32_t count = 0;
            const vek::DeviceDraw2DCommandList& records = p_commandBuffer->getDrawCommands();
            for (auto it = records.begin(); it != records.end(); ++it) {
                if ((*it)->findClassGUID(VEK_OPENGL_DRAW_2D_TEXT_COMMAND_CLASS_GUID)) {
                    count += uint32_t(static_cast<vek::OpenGLDraw2DTextCommand*>(*it)->m_glyphRects.getSize());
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
    static vek_bench::DeviceQuadRenderer s_renderer(openGLQuadsKit());
    static bool s_started = false;
    if (!s_started) {
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

void BM_OpenGLDeviceQuadFrameRecorded(benchmark::State& p_state)
{
    vek_bench::deviceQuadRecordedFrames(p_state, deviceQuadRenderer(), false, openGLQuadsKit());
}
BENCHMARK(BM_OpenGLDeviceQuadFrameRecorded)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The recorded frames with the 2,000 glyphs of text over the quads.
void BM_OpenGLDeviceQuadTextFrameRecorded(benchmark::State& p_state)
{
    vek_bench::deviceQuadRecordedFrames(p_state, deviceQuadRenderer(), true, openGLQuadsKit());
}
BENCHMARK(BM_OpenGLDeviceQuadTextFrameRecorded)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenGLDeviceQuadFrameReplayed(benchmark::State& p_state)
{
    vek_bench::deviceQuadReplayedFrames(p_state, deviceQuadRenderer(), false, openGLQuadsKit());
}
BENCHMARK(BM_OpenGLDeviceQuadFrameReplayed)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_OpenGLDeviceQuadTextFrameReplayed(benchmark::State& p_state)
{
    vek_bench::deviceQuadReplayedFrames(p_state, deviceQuadRenderer(), true, openGLQuadsKit());
}
BENCHMARK(BM_OpenGLDeviceQuadTextFrameReplayed)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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

void BM_OpenGLDeviceCubeFrame(benchmark::State& p_state)
{
    vek_bench::deviceCubeFrames(p_state, deviceCubeRenderer(), openGLQuadsKit());
}
BENCHMARK(BM_OpenGLDeviceCubeFrame)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->ArgNames({"cubes", "moving"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same 3D frames by the plain OpenGL peer on the device's context.
vek_bench::OpenGLPeerCubes& peerCubes()
{
    static vek_bench::OpenGLPeerCubes s_peer(deviceCubeRenderer());
    static bool s_started = false;
    if (!s_started) {
        s_started = true;
        s_peer.start();
    }
    return s_peer;
}

void BM_OpenGLPeerCubeFrame(benchmark::State& p_state)
{
    vek_bench::peerCubeFrames(p_state, peerCubes());
}
BENCHMARK(BM_OpenGLPeerCubeFrame)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->ArgNames({"cubes", "moving"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
