// The plain OpenGL peer of the game's route frames: an Xlib window, the GLX
// config the OpenGL device picks for the game's window (double-buffered, RGB
// 8, the default visual first, then no stencil, the depth nearest 32, no
// alpha, not slow, the fewest samples), a 4.3 compatibility context, one
// program, every mesh in one vertex and one index buffer behind one vertex
// array (the normals in a buffer of their own), the textures and light
// grids uploaded once. A frame: clear, the frame's uniforms, its draws in
// order (each with its model and material uniforms), the frame's 2D
// overlay if it has one (its own program and vertex array, every overlay's
// vertices in one buffer uploaded once, blended, without the depth test),
// the capture if asked, the swap.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <GL/glx.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <tuple>

#include "vek_bench_opengl_peer_window.h"
#include "vek_bench_route_scene.h"

namespace {

using vek_bench::RouteFrame;
using vek_bench::RouteImage;
using vek_bench::RouteScene;

// The uniform locations here must match the enum below, through which the C++ side sets them.
// eyePos is the negated view-space position, so it points from the surface to the eye. For an
// unlit draw normalMatrix keeps the value of an earlier draw, which does no harm because the
// fragment shader reads the normal only when lit is set.
const char* const kVertexShader = R"GLSL(#version 430 core
layout(location = 0) in vec3 p;
layout(location = 1) in vec2 vertexUV;
layout(location = 2) in vec3 vertexNormal;
layout(location = 0) uniform mat4 model;
layout(location = 1) uniform mat4 view;
layout(location = 2) uniform mat4 projection;
layout(location = 7) uniform mat3 normalMatrix;
out vec2 uv;
out vec3 worldPos;
out vec3 eyePos;
out vec3 normal;
void main()
{
    vec4 pos = (view * model) * vec4(p, 1.0);
    eyePos = -pos.xyz;
    worldPos = vec3(model * vec4(p, 1.0));
    uv = vertexUV;
    normal = normalize(normalMatrix * vertexNormal);
    gl_Position = projection * pos;
}
)GLSL";

// Declarations alone, not a whole shader: createProgram appends the lighting text, the light grid
// text and kFragmentMain. It has to come first, since GLSL wants #version ahead of other code and
// the appended functions can then use these names. view has location 1 in the vertex shader too,
// so one upload serves both stages.
const char* const kFragmentHead = R"GLSL(#version 430 core
layout(binding = 0) uniform sampler2D tex;
layout(binding = 1) uniform sampler2D lightGrid;
layout(location = 1) uniform mat4 view;
layout(location = 3) uniform mat4 lightGridTransform;
layout(location = 4) uniform float fogStart;
layout(location = 5) uniform float fogEnd;
layout(location = 6) uniform vec3 fogMaxDecay;
layout(location = 8) uniform int lit;
layout(location = 9) uniform int textured;
layout(location = 10) uniform vec4 diffuseColor;
layout(location = 11) uniform vec3 ambient;
layout(location = 12) uniform vec3 specular;
layout(location = 13) uniform float shininess;
layout(location = 14) uniform float strength;
in vec2 uv;
in vec3 worldPos;
in vec3 eyePos;
in vec3 normal;
out vec4 outColor;
)GLSL";

// routeLighting and routeLight must be defined by the texts joined in before this one. An unlit
// draw skips the first but still goes through routeLight with the world and eye positions. The
// alpha written is a constant 1.0, whatever the texture or the diffuse colour holds.
const char* const kFragmentMain = R"GLSL(
void main()
{
    vec3 c = textured != 0 ? texture(tex, uv).rgb : diffuseColor.rgb;
    if (lit != 0) {
        c = routeLighting(c, ambient, specular, shininess, strength, normalize(normal), eyePos);
    }
    outColor = vec4(routeLight(c, worldPos, eyePos), 1.0);
}
)GLSL";

// The overlay's program: pixels to clip space (y down), the texture
// (a white texel without one) times the draw's colour.
const char* const kOverlayVertexShader = R"GLSL(#version 430 core
layout(location = 0) in vec2 p;
layout(location = 1) in vec2 vertexUV;
layout(location = 0) uniform vec2 viewSize;
out vec2 uv;
void main()
{
    uv = vertexUV;
    gl_Position = vec4(p.x / viewSize.x * 2.0 - 1.0, 1.0 - p.y / viewSize.y * 2.0, 0.0, 1.0);
}
)GLSL";

const char* const kOverlayFragmentShader = R"GLSL(#version 430 core
layout(binding = 0) uniform sampler2D tex;
layout(location = 1) uniform vec4 color;
layout(location = 2) uniform float textureAlpha;
in vec2 uv;
out vec4 fragColor;
void main()
{
    vec4 t = texture(tex, uv);
    fragColor = vec4(t.rgb * color.rgb, t.a * mix(1.0, t.a, textureAlpha) * color.a);
}
)GLSL";

// The depth and stencil bits the game asks its device for.
const int kGameDepthBits = 32;
// With zero wanted, a config with any stencil bits sorts behind those without in configRank.
const int kGameStencilBits = 0;
// In bytes. The attribute pointers in uploadMeshes read three position floats at offset 0 and two
// texture coordinates at byte 12 of each stride.
const GLsizei kVertexStride = vek_bench::kRouteVertexFloats * sizeof(float);

// The uniforms' locations in the shaders.
enum : GLint {
    // Each value repeats a layout(location) number of kVertexShader or kFragmentHead, so a change
    // on one side needs the same change on the other. The overlay program numbers its uniforms
    // separately and does not use these names.
    MODEL = 0,
    VIEW = 1,
    PROJECTION = 2,
    GRID_TRANSFORM = 3,
    FOG_START = 4,
    FOG_END = 5,
    FOG_DECAY = 6,
    NORMAL_MATRIX = 7,
    LIT = 8,
    TEXTURED = 9,
    DIFFUSE = 10,
    AMBIENT = 11,
    SPECULAR = 12,
    SHININESS = 13,
    STRENGTH = 14
};

// The entry point is an extension, looked up by name at run time in createContext, so its
// signature has to be spelled out here for the cast.
typedef GLXContext (*PeerCreateContextAttribs)(Display*, GLXFBConfig, GLXContext, Bool, const int*);

// The first X error since the last reset (the default handler would exit).
int g_xError = 0;

// X errors arrive asynchronously, some time after the request that caused them. Code that wants
// the verdict on a request therefore calls XSync first and reads g_xError afterwards.
int recordXError(Display*, XErrorEvent* p_event)
{
    // Later errors are often mere consequences of the first, so the first code is kept until
    // start() resets it.
    if (g_xError == 0) {
        g_xError = p_event->error_code;
    }
    // Xlib ignores the value; what matters is that the handler returns, so the program goes on and
    // can report the failure itself.
    return 0;
}

// Values other than clamp and mirror, unknown ones included, become GL_REPEAT.
GLint glWrap(uint32_t p_wrap)
{
    if (p_wrap == vek_bench::ROUTE_WRAP_CLAMP) {
        return GL_CLAMP_TO_EDGE;
    }
    return p_wrap == vek_bench::ROUTE_WRAP_MIRROR ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

// How the device ranks a config for the game's window (lower first): the
// window's visual, then the exact stencil, then the depth and stencil
// distance, alpha, slowness and samples.
std::tuple<bool, bool, int64_t> configRank(Display* p_display, GLXFBConfig p_config, VisualID p_windowVisual)
{
    // A failed query leaves value untouched, so the attribute then counts as 0.
    const auto attribute = [&](int p_name) {
        int value = 0;
        glXGetFBConfigAttrib(p_display, p_config, p_name, &value);
        return value;
    };
    const int depth = attribute(GLX_DEPTH_SIZE);
    const int stencil = attribute(GLX_STENCIL_SIZE);
    XVisualInfo* visual = glXGetVisualFromFBConfig(p_display, p_config);
    const bool otherVisual = visual == nullptr || visual->visualid != p_windowVisual;
    if (visual != nullptr) {
        XFree(visual);
    }
    // One missing depth bit weighs as much as 16 stencil bits. Depth 24 with stencil 8 gives 16 *
    // 8 + 8 = 136, depth 24 without stencil gives 128.
    const int64_t distance = 16 * std::llabs(kGameDepthBits - depth) + std::llabs(kGameStencilBits - stencil);
    // The factor 64 keeps the distance ahead of the small terms: alpha and slowness add at most 8
    // + 16 = 24, which leaves room for up to 39 samples before a whole step of distance is
    // reached. Depth 24, stencil 0, with alpha and 4 samples scores 128 * 64 + 8 + 4 = 8204.
    const int64_t score = distance * 64 + (attribute(GLX_ALPHA_SIZE) != 0 ? 8 : 0) +
                          (attribute(GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG ? 16 : 0) + attribute(GLX_SAMPLES);
    // Tuples compare from left to right and false sorts before true, so a config with the window's
    // visual wins over another visual even when its depth is further from 32.
    return {otherVisual, stencil != kGameStencilBits, score};
}

// Holds the X connection, the window, the context and the GL objects of one run. start() is called
// once, then run(); the destructor releases whatever exists, also after a start that stopped
// halfway. The GL calls rely on the context being current on the calling thread, so the object
// belongs to one thread.
class RoutePeerOpenGL {
public:
    explicit RoutePeerOpenGL(const RouteScene& p_scene) : m_scene(p_scene) {}
    ~RoutePeerOpenGL() { release(); }

    const std::string& error() const { return m_error; }

    // Each step uses what the ones before it made, and && stops at the first failure with its text
    // in m_error. createOverlays comes last because it ends by binding the mesh vertex array and
    // the main program again, which must exist by then.
    bool start(const char* p_display)
    {
        // Installed before the first X request so that an error in any later step is recorded
        // rather than ending the process. The handler is process-wide, hence the old one is kept
        // for release().
        m_previousXHandler = XSetErrorHandler(recordXError);
        m_handlerSet = true;
        g_xError = 0;
        m_display = XOpenDisplay(p_display);
        if (m_display == nullptr) {
            // A null name lets Xlib use the DISPLAY variable; it needs its own wording here
            // because a std::string cannot be built from null.
            return fail(std::string("cannot open the X display ") + (p_display != nullptr ? p_display : "(default)"));
        }
        return chooseConfig() && openWindow() && createContext() && createProgram() && uploadMeshes() &&
               uploadTextures() && createOverlays();
    }

    // Pictures are stored by position in m_captureFrames, not by frame number: capture frames {7,
    // 2} put frame 7 in picture 0. A frame listed twice is captured twice, and one that is not
    // reached leaves an empty picture. Stopping early through p_frameDone is not an error.
    bool run(const vek_bench::RoutePeerFrameDone& p_frameDone, vek_bench::RoutePeerRun& p_run)
    {
        p_run.m_pictures.assign(p_run.m_captureFrames.size(), RouteImage());
        for (size_t f = 0; f < m_scene.m_frames.size(); ++f) {
            drawFrame(m_scene.m_frames[f]);
            for (size_t k = 0; k < p_run.m_captureFrames.size(); ++k) {
                if (p_run.m_captureFrames[k] == f) {
                    // Has to come before the swap, after which the contents of the back buffer are
                    // undefined.
                    capture(p_run.m_pictures[k]);
                }
            }
            glXSwapBuffers(m_display, m_window);
            if (p_frameDone && !p_frameDone(f)) {
                break;
            }
        }
        return checkGL("the frames");
    }

private:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    // glGetError reports errors left since the last check, so a failure carries the name of the
    // next checked step. createContext and createProgram do not call this, and a GL error raised
    // there shows up as "mesh upload". g_xError is not cleared here, so one X error fails the
    // later checks too.
    bool checkGL(const char* p_step)
    {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR && g_xError == 0) {
            return true;
        }
        return fail(std::string("the OpenGL peer's ") + p_step + " failed (OpenGL error " + std::to_string(error) +
                    ", X error " + std::to_string(g_xError) + ")");
    }

    bool chooseConfig()
    {
        const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                                  GLX_RGBA_BIT, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                                  GLX_DOUBLEBUFFER, True, None};
        const int screen = DefaultScreen(m_display);
        const VisualID windowVisual = XVisualIDFromVisual(DefaultVisual(m_display, screen));
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(m_display, screen, attributes, &count);
        std::tuple<bool, bool, int64_t> best;
        for (int i = 0; i < count; ++i) {
            const std::tuple<bool, bool, int64_t> rank = configRank(m_display, configs[i], windowVisual);
            // The null test takes the first config, while best is still unset. The strict
            // comparison keeps the earlier config on equal rank, so ties follow the order
            // glXChooseFBConfig returned.
            if (m_config == nullptr || rank < best) {
                m_config = configs[i];
                best = rank;
            }
        }
        if (configs != nullptr) {
            // Frees the array alone; the chosen GLXFBConfig handle stays valid while the display
            // is open.
            XFree(configs);
        }
        return m_config != nullptr || fail("no double-buffered RGB 8 GLX config for the OpenGL peer");
    }

    // Makes the window with the visual of the chosen config, as the context can be made current
    // only on a compatible window, then waits until the server reports it mapped.
    bool openWindow()
    {
        XVisualInfo* visual = glXGetVisualFromFBConfig(m_display, m_config);
        if (visual == nullptr) {
            return fail("the OpenGL peer's GLX config has no visual");
        }
        const ::Window root = RootWindow(m_display, visual->screen);
        // The chosen visual may differ from the root window's, and X refuses a window of another
        // visual without a matching colormap.
        m_colormap = XCreateColormap(m_display, root, visual->visual, AllocNone);
        XSetWindowAttributes attributes = {};
        attributes.colormap = m_colormap;
        attributes.background_pixel = BlackPixel(m_display, visual->screen);
        // Without this mask the server would not send the MapNotify that the loop below waits for.
        attributes.event_mask = StructureNotifyMask;
        m_window = XCreateWindow(m_display, root, 0, 0, m_scene.m_width, m_scene.m_height, 0, visual->depth,
                                 InputOutput, visual->visual, CWColormap | CWBackPixel | CWEventMask, &attributes);
        XFree(visual);
        XMapWindow(m_display, m_window);
        // Waits until the server has handled the requests, so an error from creating or mapping
        // the window is in g_xError before it is tested.
        XSync(m_display, False);
        XEvent event;
        // Polls instead of blocking in XNextEvent, so a window that is not mapped gives an error
        // and no endless wait: 400 rounds of 5 ms are about two seconds.
        for (int wait = 0; wait < 400; ++wait) {
            if (XCheckTypedWindowEvent(m_display, m_window, MapNotify, &event)) {
                return g_xError == 0 || fail("the OpenGL peer's window could not be made");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return fail("the OpenGL peer's window was not mapped");
    }

    bool createContext()
    {
        PeerCreateContextAttribs create = reinterpret_cast<PeerCreateContextAttribs>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
        if (create == nullptr) {
            return fail("no glXCreateContextAttribsARB");
        }
        // Pairs of name and value, ended by None.
        const int attributes[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 4, GLX_CONTEXT_MINOR_VERSION_ARB, 3,
                                  GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
        // The null context means no objects are shared with another one, and True asks for direct
        // rendering.
        m_context = create(m_display, m_config, nullptr, True, attributes);
        // A refused version or profile can come back as an X error, so the reply is awaited before
        // both the pointer and g_xError are tested.
        XSync(m_display, False);
        if (m_context == nullptr || g_xError != 0) {
            return fail("no OpenGL 4.3 compatibility context for the OpenGL peer");
        }
        if (!glXMakeCurrent(m_display, m_window, m_context)) {
            return fail("the OpenGL peer's context could not be made current");
        }
        // From here on release() may make GL calls; before this point there is no current context
        // for them and no GL object to delete.
        m_current = true;
        glViewport(0, 0, GLsizei(m_scene.m_width), GLsizei(m_scene.m_height));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        return true;
    }

    bool compile(GLenum p_stage, const std::string& p_source, const char* p_name)
    {
        return compileInto(m_program, p_stage, p_source, p_name);
    }

    // On success the shader is attached to p_program, and linking is left to the caller. On
    // failure the compiler's log goes into error(), cut to the 2047 characters that fit beside the
    // terminator.
    bool compileInto(GLuint p_program, GLenum p_stage, const std::string& p_source, const char* p_name)
    {
        const GLuint shader = glCreateShader(p_stage);
        const char* source = p_source.c_str();
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        GLint compiled = GL_FALSE;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE) {
            char log[2048] = {};
            glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
            glDeleteShader(shader);
            return fail(std::string("the OpenGL peer's ") + p_name + " shader did not compile: " + log);
        }
        glAttachShader(p_program, shader);
        // An attached shader is only marked for deletion here and goes when the program does, so
        // no shader name has to be kept.
        glDeleteShader(shader);
        return true;
    }

    // The overlays' program, their vertices in one buffer behind their own
    // vertex array, and the white texel; nothing without overlays.
    bool createOverlays()
    {
        // The overlay names then stay 0, which the glDelete calls in release() ignore.
        if (m_scene.m_overlays.empty()) {
            return true;
        }
        m_overlayProgram = glCreateProgram();
        if (!compileInto(m_overlayProgram, GL_VERTEX_SHADER, kOverlayVertexShader, "overlay vertex") ||
            !compileInto(m_overlayProgram, GL_FRAGMENT_SHADER, kOverlayFragmentShader, "overlay fragment")) {
            return false;
        }
        glLinkProgram(m_overlayProgram);
        GLint linked = GL_FALSE;
        glGetProgramiv(m_overlayProgram, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            return fail("the OpenGL peer's overlay program did not link");
        }
        std::vector<float> vertices;
        for (const vek_bench::RouteOverlay& overlay : m_scene.m_overlays) {
            for (const vek_bench::RouteOverlayDraw& draw : overlay.m_draws) {
                // Recorded before the draw's vertices are appended, and counted in vertices
                // because glDrawArrays expects that. If a vertex is four floats and 48 are already
                // stored, the draw starts at vertex 12.
                m_overlayFirstVertex.push_back(GLint(vertices.size() / vek_bench::kRouteOverlayVertexFloats));
                vertices.insert(vertices.end(), draw.m_vertices.begin(), draw.m_vertices.end());
            }
        }
        glGenVertexArrays(1, &m_overlayArray);
        glGenBuffers(1, &m_overlayBuffer);
        glBindVertexArray(m_overlayArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_overlayBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
        const GLsizei stride = vek_bench::kRouteOverlayVertexFloats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        // The texture coordinates follow the two position floats, at byte 8.
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
        // drawFrame does not bind a vertex array itself; it relies on the mesh array being bound
        // between frames.
        glBindVertexArray(m_vertexArray);
        m_white = uploadImage(RouteImage{1, 1, {255, 255, 255, 255}}, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        // glUniform writes to the program in use, so the overlay program is switched in for its
        // view size. The window size is fixed, so once is enough, and m_program must be back in
        // use before the first frame.
        glUseProgram(m_overlayProgram);
        glUniform2f(0, float(m_scene.m_width), float(m_scene.m_height));
        glUseProgram(m_program);
        return checkGL("overlay set-up");
    }

    // The overlay's draws in order, then the 3D state back.
    void drawOverlay(uint32_t p_overlay)
    {
        // m_overlayFirstVertex is one flat list over all overlays, so the draws of the earlier
        // overlays are skipped. With overlays of 3 and 2 draws before it, overlay 2 begins at
        // entry 5.
        size_t first = 0;
        for (uint32_t o = 0; o < p_overlay; ++o) {
            first += m_scene.m_overlays[o].m_draws.size();
        }
        glUseProgram(m_overlayProgram);
        glBindVertexArray(m_overlayArray);
        // Turning the test off also stops depth writes, so the depth mask left by the last mesh
        // draw does not matter here.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        // glGenTextures does not hand out 0, so the first draw binds its texture; after that, runs
        // of draws with the same texture skip the bind.
        GLuint bound = 0;
        const std::vector<vek_bench::RouteOverlayDraw>& draws = m_scene.m_overlays[p_overlay].m_draws;
        for (size_t d = 0; d < draws.size(); ++d) {
            const vek_bench::RouteOverlayDraw& draw = draws[d];
            const GLuint texture = draw.m_texture == vek_bench::kRouteNoTexture ? m_white : m_textures[draw.m_texture];
            if (texture != bound) {
                bound = texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            // Locations 1 and 2 are color and textureAlpha of kOverlayFragmentShader, not VIEW and
            // PROJECTION of the main program.
            glUniform4fv(1, 1, draw.m_color.data());
            glUniform1f(2, draw.m_textureAlpha ? 1.0f : 0.0f);
            const GLsizei count = GLsizei(draw.m_vertices.size() / vek_bench::kRouteOverlayVertexFloats);
            if (draw.m_kind == vek_bench::ROUTE_OVERLAY_LINE_STRIP) {
                glLineWidth(draw.m_lineWidth);
                glDrawArrays(GL_LINE_STRIP, m_overlayFirstVertex[first + d], count);
            } else {
                glDrawArrays(GL_TRIANGLES, m_overlayFirstVertex[first + d], count);
            }
        }
        // The next drawFrame sets none of these four states, so leaving one out would blend the
        // meshes, drop their depth test or draw them with the overlay's vertices or program.
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glBindVertexArray(m_vertexArray);
        glUseProgram(m_program);
    }

    bool createProgram()
    {
        m_program = glCreateProgram();
        // The order matters: the declarations first, then the functions that may use them, then
        // the main that calls those functions.
        const std::string fragment = std::string(kFragmentHead) + vek_bench::routeSceneLightingGLSL() +
                                     vek_bench::routeSceneLightGridGLSL() + kFragmentMain;
        if (!compile(GL_VERTEX_SHADER, kVertexShader, "vertex") ||
            !compile(GL_FRAGMENT_SHADER, fragment, "fragment")) {
            return false;
        }
        glLinkProgram(m_program);
        GLint linked = GL_FALSE;
        glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            char log[2048] = {};
            glGetProgramInfoLog(m_program, sizeof(log), nullptr, log);
            return fail(std::string("the OpenGL peer's program did not link: ") + log);
        }
        // Stays in use from here on, apart from the overlay code, which puts it back; the uniform
        // calls of drawFrame depend on that.
        glUseProgram(m_program);
        return true;
    }

    // All meshes in one pair of buffers; a draw adds its mesh's first index
    // and first vertex.
    bool uploadMeshes()
    {
        // Two passes over the meshes: this one fixes where each begins and the total sizes, the
        // next copies the data into buffers allocated once.
        size_t floats = 0;
        size_t indices = 0;
        for (const vek_bench::RouteMesh& mesh : m_scene.m_meshes) {
            // Counted in vertices, while the first index below counts indices; neither is a byte
            // offset.
            m_meshFirstVertex.push_back(GLint(floats / vek_bench::kRouteVertexFloats));
            m_meshFirstIndex.push_back(indices);
            floats += mesh.m_vertices.size();
            indices += mesh.m_indices.size();
        }
        glGenVertexArrays(1, &m_vertexArray);
        glGenBuffers(1, &m_vertexBuffer);
        glGenBuffers(1, &m_normalBuffer);
        glGenBuffers(1, &m_indexBuffer);
        // Bound before the index buffer, because the element array binding is stored in the vertex
        // array that is bound at that moment.
        glBindVertexArray(m_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        // A null pointer allocates the storage without filling it; the loop below writes each mesh
        // into its range.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(floats * sizeof(float)), nullptr, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices * sizeof(uint32_t)), nullptr, GL_STATIC_DRAW);
        for (size_t i = 0; i < m_scene.m_meshes.size(); ++i) {
            const vek_bench::RouteMesh& mesh = m_scene.m_meshes[i];
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(size_t(m_meshFirstVertex[i]) * kVertexStride),
                            GLsizeiptr(mesh.m_vertices.size() * sizeof(float)), mesh.m_vertices.data());
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(m_meshFirstIndex[i] * sizeof(uint32_t)),
                            GLsizeiptr(mesh.m_indices.size() * sizeof(uint32_t)), mesh.m_indices.data());
        }
        // Normals beside the vertices (zero for a mesh without them).
        std::vector<float> normals(floats / vek_bench::kRouteVertexFloats * 3, 0.0f);
        for (size_t i = 0; i < m_scene.m_meshes.size(); ++i) {
            const std::vector<float>& own = m_scene.m_meshes[i].m_normals;
            // Normals are placed by the mesh's first vertex, so vertex n of the shared buffer
            // finds its normal at float 3 * n. A mesh must bring three floats per vertex or none,
            // since the copy takes its length from the mesh.
            std::copy(own.begin(), own.end(), normals.begin() + std::ptrdiff_t(size_t(m_meshFirstVertex[i]) * 3));
        }
        glBindBuffer(GL_ARRAY_BUFFER, m_normalBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(normals.size() * sizeof(float)), normals.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        // glVertexAttribPointer remembers the buffer bound when it is called. The normals' pointer
        // was set with their buffer bound, so the vertex buffer has to be bound again for
        // attributes 0 and 1.
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        return checkGL("mesh upload");
    }

    // The caller owns the returned name. m_rgba must hold width * height * 4 bytes, as GL reads
    // that many. The texture is left bound on the active unit, and a GL error waits for the
    // caller's checkGL.
    GLuint uploadImage(const RouteImage& p_image, GLint p_filter, GLint p_wrapS, GLint p_wrapT)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // A single level suffices because both filters passed in, nearest and linear, sample
        // without mipmaps.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, GLsizei(p_image.m_width), GLsizei(p_image.m_height));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(p_image.m_width), GLsizei(p_image.m_height), GL_RGBA,
                        GL_UNSIGNED_BYTE, p_image.m_rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, p_filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p_filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, p_wrapS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, p_wrapT);
        return texture;
    }

    bool uploadTextures()
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const vek_bench::RouteTexture& texture : m_scene.m_textures) {
            m_textures.push_back(uploadImage(texture.m_image, texture.m_linear ? GL_LINEAR : GL_NEAREST,
                                             glWrap(texture.m_wrapS), glWrap(texture.m_wrapT)));
        }
        // Kept in the scene's order so that a frame's m_lightGrid indexes the list directly.
        // Nearest filtering returns stored texels unmixed, and clamping keeps a lookup past the
        // edge from wrapping to the other side.
        for (const RouteImage& grid : m_scene.m_lightGrids) {
            m_lightGrids.push_back(uploadImage(grid, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE));
        }
        return checkGL("texture upload");
    }

    void drawFrame(const RouteFrame& p_frame)
    {
        const RouteScene& scene = m_scene;
        // glClear obeys the depth mask. If the last draw of the previous frame turned writes off,
        // the depth buffer would otherwise keep that frame's depths.
        setDepthWrites(true);
        glClearColor(scene.m_clear[0], scene.m_clear[1], scene.m_clear[2], scene.m_clear[3]);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUniformMatrix4fv(VIEW, 1, GL_FALSE, p_frame.m_view.data());
        glUniformMatrix4fv(PROJECTION, 1, GL_FALSE, p_frame.m_projection.data());
        glUniformMatrix4fv(GRID_TRANSFORM, 1, GL_FALSE, scene.m_lightGridTransform.data());
        glUniform1f(FOG_START, scene.m_fogStart);
        glUniform1f(FOG_END, scene.m_fogEnd);
        glUniform3fv(FOG_DECAY, 1, scene.m_fogMaxDecay.data());
        // The light grid stays on unit 1 for the whole frame. Unit 0 is made active again
        // afterwards, since the binds in the loop go to the active unit.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_lightGrids[p_frame.m_lightGrid]);
        glActiveTexture(GL_TEXTURE0);
        GLuint bound = 0;
        for (const vek_bench::RouteDraw& draw : p_frame.m_draws) {
            if (m_textures[draw.m_texture] != bound) {
                bound = m_textures[draw.m_texture];
                glBindTexture(GL_TEXTURE_2D, bound);
            }
            setDepthWrites(draw.m_writesDepth);
            glUniformMatrix4fv(MODEL, 1, GL_FALSE, draw.m_model.data());
            setMaterial(draw, p_frame);
            // In indices within the shared buffer, turned into bytes for the call: a mesh that
            // begins at index 300 and a draw that begins at its index 6 give 306, which is byte
            // 1224.
            const size_t first = m_meshFirstIndex[draw.m_mesh] + draw.m_firstIndex;
            // The base vertex is added to each index fetched, so the indices of a mesh can stay
            // relative to its own first vertex.
            glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(draw.m_indexCount), GL_UNSIGNED_INT,
                                     reinterpret_cast<const void*>(first * sizeof(uint32_t)),
                                     m_meshFirstVertex[draw.m_mesh]);
        }
        if (p_frame.m_overlay != vek_bench::kRouteNoOverlay) {
            drawOverlay(p_frame.m_overlay);
        }
    }

    // The draw's diffuse source and lighting; an unlit draw of a texture
    // (a level surface) sets two integers only.
    void setMaterial(const vek_bench::RouteDraw& p_draw, const RouteFrame& p_frame)
    {
        const bool lit = !vek_bench::routeDrawIsUnlit(p_draw);
        glUniform1i(LIT, lit ? 1 : 0);
        glUniform1i(TEXTURED, p_draw.m_textured ? 1 : 0);
        // The shader reads diffuseColor only when textured is 0, so a value left from an earlier
        // draw does no harm.
        if (!p_draw.m_textured) {
            glUniform4fv(DIFFUSE, 1, p_draw.m_diffuse.data());
        }
        if (lit) {
            // Depends on the view as well as the model, so it is worked out anew for each lit
            // draw, even for a mesh that does not move.
            glUniformMatrix3fv(NORMAL_MATRIX, 1, GL_FALSE, vek_bench::routeNormalMatrix(p_frame.m_view, p_draw.m_model).data());
            glUniform3fv(AMBIENT, 1, p_draw.m_ambient.data());
            glUniform3fv(SPECULAR, 1, p_draw.m_specular.data());
            glUniform1f(SHININESS, p_draw.m_shininess);
            glUniform1f(STRENGTH, p_draw.m_strength);
        }
    }

    void setDepthWrites(bool p_writes)
    {
        // m_depthWrites mirrors the GL depth mask to save repeated calls. It starts true, as GL
        // does, and stays right as long as glDepthMask is called nowhere else.
        if (p_writes != m_depthWrites) {
            m_depthWrites = p_writes;
            glDepthMask(p_writes ? GL_TRUE : GL_FALSE);
        }
    }

    // The back buffer, top row first, alpha 255.
    void capture(RouteImage& p_picture)
    {
        const size_t row = size_t(m_scene.m_width) * 4;
        p_picture.m_width = m_scene.m_width;
        p_picture.m_height = m_scene.m_height;
        p_picture.m_rgba.resize(row * m_scene.m_height);
        uint8_t* pixels = p_picture.m_rgba.data();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, GLsizei(m_scene.m_width), GLsizei(m_scene.m_height), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // glReadPixels delivers the bottom row first, so rows are swapped from the outside in.
        // With a height of 5, rows 0 and 4 and rows 1 and 3 change places and row 2 stays.
        for (uint32_t y = 0; y < m_scene.m_height / 2; ++y) {
            std::swap_ranges(pixels + y * row, pixels + (y + 1) * row, pixels + (m_scene.m_height - 1 - y) * row);
        }
        // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
        for (size_t i = 3; i < p_picture.m_rgba.size(); i += 4) {
            pixels[i] = 255;
        }
    }

    void release()
    {
        // The GL deletes need the current context and so come before the shared release destroys
        // it. Names still 0 after a partial start are ignored by GL.
        if (m_current) {
            glDeleteTextures(GLsizei(m_textures.size()), m_textures.data());
            glDeleteTextures(GLsizei(m_lightGrids.size()), m_lightGrids.data());
            glDeleteBuffers(1, &m_vertexBuffer);
            glDeleteBuffers(1, &m_normalBuffer);
            glDeleteBuffers(1, &m_indexBuffer);
            glDeleteVertexArrays(1, &m_vertexArray);
            glDeleteProgram(m_program);
            glDeleteTextures(1, &m_white);
            glDeleteBuffers(1, &m_overlayBuffer);
            glDeleteVertexArrays(1, &m_overlayArray);
            glDeleteProgram(m_overlayProgram);
            glXMakeCurrent(m_display, None, nullptr);
            m_current = false;
        }
        vek_bench::releaseOpenGLPeerWindow(m_display, m_context, m_window, m_colormap);
        if (m_handlerSet) {
            // Restored after the display is closed, so X errors raised during the teardown still
            // reach recordXError.
            XSetErrorHandler(m_previousXHandler);
            m_handlerSet = false;
        }
    }

    // Held by reference, so the scene must outlive the peer and keep its lists unchanged: the
    // offsets and texture lists are built from it once, in start().
    const RouteScene& m_scene;
    std::string m_error;
    XErrorHandler m_previousXHandler = nullptr;
    bool m_handlerSet = false;
    Display* m_display = nullptr;
    GLXFBConfig m_config = nullptr;
    Colormap m_colormap = 0;
    ::Window m_window = 0;
    GLXContext m_context = nullptr;
    bool m_current = false;
    GLuint m_program = 0;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_normalBuffer = 0;
    GLuint m_indexBuffer = 0;
    std::vector<GLint> m_meshFirstVertex;
    std::vector<size_t> m_meshFirstIndex;
    std::vector<GLuint> m_textures;
    std::vector<GLuint> m_lightGrids;
    bool m_depthWrites = true;
    GLuint m_overlayProgram = 0;
    GLuint m_overlayArray = 0;
    GLuint m_overlayBuffer = 0;
    GLuint m_white = 0;
    // Per overlay draw, the overlays in order.
    std::vector<GLint> m_overlayFirstVertex;
};

}  // namespace

namespace vek_bench {

// Returns true when the run ended without an error, also when p_frameDone stopped it early. On
// failure p_error has the reason and p_run holds no pictures; on success p_error is left as it
// was. The window and the context exist only during the call.
bool drawRoutePeerOpenGL(const RouteScene& p_scene, const char* p_display, const RoutePeerFrameDone& p_frameDone,
                         RoutePeerRun& p_run, std::string& p_error)
{
    p_run.m_pictures.clear();
    // Asked before the peer is built, so a scene with a fault is turned down before the X display
    // is opened. drawFrame and drawOverlay use the scene's mesh, texture, grid and overlay numbers
    // as indices without testing their range.
    const std::string fault = vek_bench::routeSceneFault(p_scene, p_run);
    if (!fault.empty()) {
        p_error = "the OpenGL peer cannot draw the scene: " + fault;
        return false;
    }
    RoutePeerOpenGL peer(p_scene);
    if (!peer.start(p_display) || !peer.run(p_frameDone, p_run)) {
        p_error = peer.error();
        // Drops pictures captured before the failure, so the caller does not take a partial run
        // for a result.
        p_run.m_pictures.clear();
        return false;
    }
    return true;
}

}  // namespace vek_bench
