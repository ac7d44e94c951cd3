// The small repeating textures the demo models' materials sample: a
// pattern drawn in shades of the material's colour.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_MODEL_TEXTURES_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_MODEL_TEXTURES_H

#include <cstdint>
#include <string>

namespace vek {
class IImageTexture2D;
}  // namespace vek

namespace quorvantis::demo {

struct Rgb {
    float r, g, b;
};

enum class TexturePattern {
    // Chosen from the material's metallic and roughness.
    Automatic,
    // Square plates with dark seams and a lit upper edge.
    Panels,
    // Plates with a rivet in each corner.
    Rivets,
    // Rows of overlapping round scales.
    Scales,
    // Soft mottling.
    Noise,
    // Diagonal bands.
    Stripes,
};

// The side of every model texture, in pixels.
constexpr uint32_t kModelTextureSide = 64;

// The pattern an Automatic material gets: plates for metal, bands for
// glossy and glowing parts, scales for half-metal shells, mottling for the
// rest.
TexturePattern patternFor(float p_metallic, float p_roughness);

// A new RGBA texture named p_name, kModelTextureSide square, of the pattern
// (not Automatic) in shades around p_color; null when it cannot be made.
vek::IImageTexture2D* createPatternTexture(const std::string& p_name, TexturePattern p_pattern, const Rgb& p_color);

}  // namespace quorvantis::demo

#endif
