// The peer of the GUI item frames (vek_bench_gui_item_frames.h): a minimal
// OpenGL 4.3 program against GLX and Xlib (libGL linked) drawing the items'
// rectangles in a 256 x 200 window. Per item: its fill, then by kind a
// button's border and focus ring (four edges each), a row's check mark, a
// progress bar's band, a tab's bottom line; every rectangle lies inside its
// item's cell, so no clip is needed. A frame: clear, the rectangles written
// as coloured triangles into one vertex buffer and drawn with one draw
// (alpha blending on; "record_share" is this part), swap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "vek_bench_opengl_peer_window.h"
#include "vek_bench_vulkan_quads.h"

namespace {

// Lays the items out once as plain rectangles, then in each frame turns them into one list of
// coloured triangles, uploads it and draws it with a single call, timing that part apart from the
// swap. One renderer is made at first use and keeps its window, program and item list for later
// runs. start() has to succeed before frame() is called, because it makes the context, vertex
// layout and program that frame() relies on; a message left in m_error makes the benchmark skip
// instead.
const unsigned kWidth = 256;
const unsigned kHeight = 200;
const int kItems = 500;
// 500 items in 20 columns give 25 rows; 20 x 12.8 = 256 and 25 x 8 = 200, so the cells fill the
// window exactly. These constants have to change together.
const int kColumns = 20;
const float kCellWidth = 12.8f;
const float kCellHeight = 8.0f;

// Positions arrive in pixels with y pointing down. The scale is 2 / window size, so x from 0 to
// 256 maps to -1 to 1, and y from 0 to 200 maps to 1 down to -1.
const char* const kVertexShader = R"(#version 430 core
uniform vec2 scale;
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
out vec4 ink;
void main()
{
    ink = colour;
    gl_Position = vec4(position.x * scale.x - 1.0, 1.0 - position.y * scale.y, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 430 core
in vec4 ink;
out vec4 color;
void main()
{
    color = ink;
}
)";

// Six packed floats, 24 bytes, uploaded as they stand. The component counts and types in
// prepareDrawing() have to match this layout.
struct PeerVertex {
    float m_x, m_y;
    float m_colour[4];
};

struct PeerRect {
    float m_x, m_y, m_width, m_height;
    float m_colour[4];
};

// The rectangles are kept in paint order: the fill comes first and the marks are drawn over it.
struct PeerItem {
    std::vector<PeerRect> m_rects;
};

// Appends four strips, one pixel thick, just inside the given rectangle. They overlap at the
// corners, which does not show because the colours passed in have alpha 1.
void addEdges(std::vector<PeerRect>& p_rects, float p_x, float p_y, float p_width, float p_height,
              const float* p_colour)
{
    const PeerRect edges[4] = {{p_x, p_y, p_width, 1.0f, {}},
                               {p_x, p_y + p_height - 1.0f, p_width, 1.0f, {}},
                               {p_x, p_y, 1.0f, p_height, {}},
                               {p_x + p_width - 1.0f, p_y, 1.0f, p_height, {}}};
    for (PeerRect edge : edges) {
        for (int c = 0; c < 4; ++c) {
            edge.m_colour[c] = p_colour[c];
        }
        p_rects.push_back(edge);
    }
}

std::vector<PeerItem> peerItems()
{
    static const float kFill[4] = {0.85f, 0.85f, 0.85f, 1.0f};
    static const float kBorder[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    static const float kFocus[4] = {0.2f, 0.4f, 0.9f, 1.0f};
    static const float kMark[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    std::vector<PeerItem> items;
    for (int index = 0; index < kItems; ++index) {
        const float x = float(index % kColumns) * kCellWidth;
        const float y = float(index / kColumns) * kCellHeight;
        // One pixel is left free to the right and below, so an item measures 11.8 x 7 and
        // neighbours do not touch.
        const float width = kCellWidth - 1.0f;
        const float height = kCellHeight - 1.0f;
        PeerItem item;
        item.m_rects.push_back({x, y, width, height, {kFill[0], kFill[1], kFill[2], kFill[3]}});
        // The kind repeats every four items, and with 20 columns each column holds a single kind.
        // Kind 0 has 9 rectangles and the others 2, so the total is 125 x 9 + 375 x 2 = 1875.
        switch (index % 4) {
        case 0:
            addEdges(item.m_rects, x, y, width, height, kBorder);
            // Inset by one pixel on each side, so the focus ring sits directly inside the border
            // instead of covering it.
            addEdges(item.m_rects, x + 1.0f, y + 1.0f, width - 2.0f, height - 2.0f, kFocus);
            break;
        case 1:
            item.m_rects.push_back({x + 1.0f, y + 1.0f, 4.0f, 4.0f, {kMark[0], kMark[1], kMark[2], kMark[3]}});
            break;
        case 2:
            item.m_rects.push_back({x, y, width * 0.25f, height, {kFocus[0], kFocus[1], kFocus[2], kFocus[3]}});
            break;
        default:
            item.m_rects.push_back({x, y + height - 1.0f, width, 1.0f, {kBorder[0], kBorder[1], kBorder[2], 1.0f}});
            break;
        }
        items.push_back(item);
    }
    return items;
}

class PeerRenderer {
public:
    void start()
    {
        const char* display = vek_bench::quadBenchXDisplay();
        if (display == nullptr) {
            m_error = vek_bench::quadBenchNoDisplayMessage();
            return;
        }
        const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                                  GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                                  GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24, None};
        vek_bench::OpenGLPeerWindowSettings settings;
        settings.m_width = kWidth;
        settings.m_height = kHeight;
        settings.m_configAttributes = attributes;
        if (!m_window.open(display, settings)) {
            m_error = m_window.error();
            return;
        }
        // The items are made only once drawing can work; if linking fails, m_error was handed to
        // the link helper for the reason.
        if (prepareDrawing() && createProgram()) {
            m_items = peerItems();
        }
    }

    // Adds this frame's recording time to p_recordSeconds without resetting it, so the caller gets
    // the sum over its frames.
    bool frame(double& p_recordSeconds)
    {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const auto started = std::chrono::steady_clock::now();
        // Clearing keeps the vector's capacity, so frames after the first refill it without
        // allocating.
        m_vertices.clear();
        for (const PeerItem& item : m_items) {
            for (const PeerRect& rect : item.m_rects) {
                const float right = rect.m_x + rect.m_width;
                const float bottom = rect.m_y + rect.m_height;
                // Two triangles that share the diagonal from top right to bottom left; without an
                // index buffer those two corners are stored twice.
                const float corners[6][2] = {{rect.m_x, rect.m_y}, {right, rect.m_y}, {rect.m_x, bottom},
                                             {right, rect.m_y},    {right, bottom},    {rect.m_x, bottom}};
                for (const float* corner : corners) {
                    m_vertices.push_back({corner[0], corner[1],
                                          {rect.m_colour[0], rect.m_colour[1], rect.m_colour[2], rect.m_colour[3]}});
                }
            }
        }
        glUseProgram(m_program);
        glBindVertexArray(m_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        // Specifying the whole store again lets the driver supply new memory rather than wait for
        // a draw still reading the old one. 1875 rectangles make 11250 vertices, or 270,000 bytes.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(PeerVertex)), m_vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_vertices.size()));
        glBindVertexArray(0);
        // Taken before the swap, so it covers building, uploading and issuing, not the wait for
        // presentation.
        p_recordSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        m_window.swap();
        return glGetError() == GL_NO_ERROR || fail("an OpenGL error");
    }

    size_t rects() const
    {
        size_t count = 0;
        for (const PeerItem& item : m_items) {
            count += item.m_rects.size();
        }
        return count;
    }

    std::string m_error;

private:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    bool prepareDrawing()
    {
        // With the depth test off, later rectangles cover earlier ones. This state is set once and
        // frame() relies on it staying so.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glGenVertexArrays(1, &m_vertexArray);
        glGenBuffers(1, &m_vertexBuffer);
        glBindVertexArray(m_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        // The attribute setup is stored in the bound vertex array, together with the buffer bound
        // at that moment; frame() only has to bind the array again.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PeerVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(PeerVertex),
                              reinterpret_cast<const void*>(offsetof(PeerVertex, m_colour)));
        glBindVertexArray(0);
        glViewport(0, 0, kWidth, kHeight);
        return true;
    }

    bool createProgram()
    {
        m_program = vek_bench::linkOpenGLPeerProgram(kVertexShader, kFragmentShader, "", m_error);
        if (m_program == 0) {
            return false;
        }
        glUseProgram(m_program);
        // A uniform is set on the program in use, and keeps its value there, so once is enough.
        glUniform2f(glGetUniformLocation(m_program, "scale"), 2.0f / float(kWidth), 2.0f / float(kHeight));
        glUseProgram(0);
        return true;
    }

    vek_bench::OpenGLPeerWindow m_window;
    GLuint m_program = 0;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    std::vector<PeerItem> m_items;
    std::vector<PeerVertex> m_vertices;
};

PeerRenderer& renderer()
{
    static PeerRenderer s_renderer;
    static bool s_started = false;
    if (!s_started) {
        // Marked before the call, so a failed start is not retried and its message stays for later
        // runs.
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

void BM_OpenGLPeerGuiRectFrame(benchmark::State& p_state)
{
    PeerRenderer& peer = renderer();
    if (!peer.m_error.empty()) {
        p_state.SkipWithError(peer.m_error.c_str());
        return;
    }
    double recording = 0.0;
    double frames = 0.0;
    for (auto _ : p_state) {
        const auto started = std::chrono::steady_clock::now();
        const bool done = peer.frame(recording);
        frames += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!done) {
            p_state.SkipWithError(peer.m_error.c_str());
            break;
        }
    }
    // The share of whole-frame time spent recording: 2 ms out of 10 ms gives 0.2. The test avoids
    // dividing by zero when no frame was timed.
    p_state.counters["record_share"] = frames > 0.0 ? recording / frames : 0.0;
    p_state.counters["items"] = kItems;
    p_state.counters["rects"] = double(peer.rects());
}
BENCHMARK(BM_OpenGLPeerGuiRectFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
