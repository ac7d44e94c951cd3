/*
 * Holds the GLSL text of two vertex and fragment shader pairs, which ensure2DPrograms compiles and
 * links on demand. Both vertex shaders paste in the same uniform block through a macro and read
 * only its projection matrix. The fragment shaders take their colour from a plain uniform, and the
 * textured one also its blending mode.
 */
#include "vek_lib_openGL/shaders/vek_opengl_builtin_shaders.h"

namespace vek {

namespace {

// Members the 2D shaders do not read still have to stay, in this order, because std140 derives
// offsets from them: the matrices lie at 0 and 64, time at 128, fogMaxDecay at 144 after padding,
// and lightVolumeTransformMatrix at 160.
#define VEK_OPENGL_ENVIRONMENT_BLOCK_2D                 \
    "layout(std140) uniform EnvironmentUBO\n"           \
    "{\n"                                               \
    "    mat4 projectionMatrix;\n"                      \
    "    mat4 worldViewMatrix;\n"                       \
    "    float time;\n"                                 \
    "    float fogStartDistance;\n"                     \
    "    float fogEndDistance;\n"                       \
    "    vec3 fogMaxDecay;\n"                           \
    "    mat4 lightVolumeTransformMatrix;\n"            \
    "    uint lightVolumeEnabled;\n"                    \
    "} environment;\n"

}  // namespace

const char* const g_openGLColorVertexShader2D =
    "#version 430 compatibility\n"
    "layout(location = 0) in vec2 inPosition;\n" VEK_OPENGL_ENVIRONMENT_BLOCK_2D
    "void main()\n"
    "{\n"
    "    gl_Position = environment.projectionMatrix * vec4(inPosition.x, inPosition.y, 0.0, 1.0);\n"
    "}\n";

const char* const g_openGLColorFragmentShader2D =
    "#version 430 compatibility\n"
    "uniform vec4 uColor;\n"
    "out vec4 outColor;\n"
    "void main()\n"
    "{\n"
    "    outColor = uColor;\n"
    "}\n";

const char* const g_openGLTextureVertexShader2D =
    "#version 430 compatibility\n"
    "layout(location = 0) in vec2 inPosition;\n"
    "layout(location = 1) in vec2 inTexCoord;\n" VEK_OPENGL_ENVIRONMENT_BLOCK_2D
    "out vec2 vTexCoord;\n"
    "void main()\n"
    "{\n"
    "    vTexCoord = inTexCoord;\n"
    "    gl_Position = environment.projectionMatrix * vec4(inPosition.x, inPosition.y, 0.0, 1.0);\n"
    "}\n";

// Mode 2 divides the colour by its alpha, with a guard against zero, and takes only alpha from
// uColor: texel (0.25, 0, 0, 0.5) with alpha 1 gives (0.5, 0, 0, 0.5). Other non-zero modes use
// red as coverage, and 0 multiplies texel and colour.
const char* const g_openGLTextureFragmentShader2D =
    "#version 430 compatibility\n"
    "uniform sampler2D uTexture;\n"
    "uniform vec4 uColor;\n"
    "uniform int uUseRedAsAlpha;\n"
    "in vec2 vTexCoord;\n"
    "out vec4 outColor;\n"
    "void main()\n"
    "{\n"
    "    vec4 t = texture(uTexture, vTexCoord);\n"
    "    if (uUseRedAsAlpha == 2) {\n"
    "        vec3 rgb = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);\n"
    "        outColor = vec4(rgb, uColor.a * t.a);\n"
    "    } else if (uUseRedAsAlpha != 0) {\n"
    "        outColor = vec4(uColor.rgb, uColor.a * t.r);\n"
    "    } else {\n"
    "        outColor = t * uColor;\n"
    "    }\n"
    "}\n";

#undef VEK_OPENGL_ENVIRONMENT_BLOCK_2D

}  // namespace vek
