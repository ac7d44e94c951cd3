/*
 * Holds the shader sources for passes that cover the whole viewport. The vertex shader hands
 * vTexCoord, 0 to 1 across the visible area, to whichever fragment shader it is linked with, so
 * the name and type of that variable must agree in all of them. Uniforms are looked up by name, so
 * renaming one here means changing the code that sets it.
 */
#include "vek_lib_openGL/filters/vek_opengl_filter_shaders.h"

namespace vek {

// Indices 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), with texture coordinates (0, 0), (2, 0)
// and (0, 2). Clipping cuts this to the viewport, so there is no inner diagonal edge as with two
// triangles.
const char* const g_openGLFullScreenVertexShader = R"GLSL(#version 430 compatibility
out vec2 vTexCoord;
void main()
{
    vec2 position = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vTexCoord = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)GLSL";

const char* const g_openGLColorMaskFragmentShader = R"GLSL(#version 430 compatibility
uniform vec4 uColor;
in vec2 vTexCoord;
out vec4 outColor;
void main()
{
    outColor = uColor;
}
)GLSL";

const char* const g_openGLImageMaskFragmentShader = R"GLSL(#version 430 compatibility
uniform sampler2D uTexture;
uniform float uOpacity;
in vec2 vTexCoord;
out vec4 outColor;
void main()
{
    vec4 s = texture(uTexture, vTexCoord);
    outColor = vec4(s.rgb, s.a * uOpacity);
}
)GLSL";

// The loop bounds match the upper clamp of 8. A radius of 4 gives sigma 2 and nine samples, the
// outermost weighing exp(-2), about 0.135; dividing by the total keeps the brightness.
const char* const g_openGLGaussianBlurFragmentShader = R"GLSL(#version 430 compatibility
uniform sampler2D uTexture;
uniform vec2 uTexelSize;
uniform vec2 uDirection;
uniform float uRadius;
in vec2 vTexCoord;
out vec4 outColor;
void main()
{
    float r = clamp(uRadius, 1.0, 8.0);
    float sigma = max(0.5 * r, 0.5);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -8; i <= 8; ++i) {
        float offset = float(i);
        if (abs(offset) > r) {
            continue;
        }
        float weight = exp(-(offset * offset) / (2.0 * sigma * sigma));
        sum += weight * texture(uTexture, vTexCoord + uDirection * uTexelSize * offset);
        total += weight;
    }
    outColor = sum / total;
}
)GLSL";

// The order matters: exposure and tone mapping work on linear values, encoding comes last. For a
// grey of 1.04 at 0 stops, the neutral curve subtracts 0.04, and the peak of 1.0 lies above 0.76,
// so it is compressed to 1 - 0.0576 / 0.48 = 0.88.
const char* const g_openGLPresentFragmentShader = R"GLSL(#version 430 compatibility
uniform sampler2D uTexture;
uniform float uExposureStops;
uniform int uToneMapping;
in vec2 vTexCoord;
out vec4 outColor;

vec3 vekPBRNeutral(vec3 color)
{
    const float dielectricReflectance = 0.04;
    const float shoulderStart = 0.8 - dielectricReflectance;
    float lowest = min(color.r, min(color.g, color.b));
    float offset = lowest < 2.0 * dielectricReflectance
                       ? lowest * (1.0 - lowest / (4.0 * dielectricReflectance))
                       : dielectricReflectance;
    color -= offset;
    float peak = max(color.r, max(color.g, color.b));
    if (peak <= shoulderStart) {
        return color;
    }
    float headroom = 1.0 - shoulderStart;
    float compressedPeak = 1.0 - headroom * headroom / (peak - shoulderStart + headroom);
    float neutralWeight = 0.15 * (peak - compressedPeak);
    return (color / peak + neutralWeight) * (compressedPeak / (1.0 + neutralWeight));
}

vec3 vekPresentLinearColor(vec3 color)
{
    color = clamp(color, 0.0, 65504.0) * exp2(clamp(uExposureStops, -16.0, 16.0));
    return uToneMapping == 1 ? vekPBRNeutral(color) : min(color, vec3(1.0));
}

float vekEncodeSRGBChannel(float x)
{
    return x <= 0.0031308 ? 12.92 * x : 1.055 * pow(x, 1.0 / 2.4) - 0.055;
}

vec3 vekEncodeSRGB(vec3 color)
{
    return vec3(vekEncodeSRGBChannel(color.r), vekEncodeSRGBChannel(color.g), vekEncodeSRGBChannel(color.b));
}

void main()
{
    outColor = vec4(vekEncodeSRGB(vekPresentLinearColor(texture(uTexture, vTexCoord).rgb)), 1.0);
}
)GLSL";

}  // namespace vek
