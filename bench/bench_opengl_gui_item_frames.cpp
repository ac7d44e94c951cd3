// Frames of 500 GUI items on the OpenGL device (vek_bench_gui_item_frames.h);
// bench_opengl_peer_gui_rects draws their rectangles with plain OpenGL.
#include "vek_bench_gui_item_frames.h"

#include "vek_lib_openGL/vek_lib_openGL_initialize.h"

namespace {

// Runs the shared GUI item frames on one renderer started at first use, whose setup callback
// installs the OpenGL library's initialise function on the application data and then calls it.
vek_bench::GuiFrameRenderer& renderer()
{
    static vek_bench::GuiFrameRenderer s_renderer({"OpenGL", "OpenGLDevice", {}, [](vek::ApplicationData* p_data) {
                                                       p_data->m_libOpenGLInitialize = &vek::libOpenGLInitialize;
                                                       return p_data->libOpenGLInitialize();
                                                   }});
    static bool s_started = false;
    if (!s_started) {
        // Set before start(), so start() is called once whatever its outcome, however often the
        // benchmark is entered.
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

void BM_OpenGLGuiItemFrame(benchmark::State& p_state) { vek_bench::guiItemFrames(p_state, renderer()); }
BENCHMARK(BM_OpenGLGuiItemFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
