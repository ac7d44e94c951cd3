// A picture being drawn: straight RGBA pixels of 8 bits, drawn on with
// antialiased shapes (rectangles, polygons, discs, rings, lines), gradients
// and coverage masks (glyphs), each blended over what is there, and saved as
// a PNG file through the picture module.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_CANVAS_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_CANVAS_H

#include <cstdint>
#include <string>
#include <vector>

namespace quorvantis::demo {

// Components 0 to 1, alpha straight (not premultiplied).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

// 0xRRGGBB, opaque unless an alpha is given.
Color rgb(uint32_t p_hex, float p_alpha = 1.0f);
// Linear mix: p_t 0 gives p_from, 1 gives p_to.
Color mix(const Color& p_from, const Color& p_to, float p_t);

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

class Canvas {
public:
    // Transparent black.
    Canvas(uint32_t p_width, uint32_t p_height);

    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    // R, G, B, A bytes of a pixel (inside the picture).
    const uint8_t* pixel(uint32_t p_x, uint32_t p_y) const { return &m_pixels[(size_t(p_y) * m_width + p_x) * 4]; }

    // Replaces every pixel.
    void clear(const Color& p_color);
    // Vertical gradient over rows [p_top, p_bottom), the colour stops spread
    // evenly; replaces the pixels of those rows.
    void verticalGradient(float p_top, float p_bottom, const std::vector<Color>& p_stops);

    // Coverage p_coverage (0 to 1) of the colour blended over pixel (x, y);
    // outside the picture nothing happens.
    void blend(int32_t p_x, int32_t p_y, const Color& p_color, float p_coverage);

    void fillRect(float p_x, float p_y, float p_width, float p_height, const Color& p_color);
    // Even-odd filled polygon, edges antialiased.
    void fillPolygon(const std::vector<Point>& p_points, const Color& p_color);
    void fillDisc(float p_cx, float p_cy, float p_radius, const Color& p_color);
    // The band between two radii.
    void fillRing(float p_cx, float p_cy, float p_inner, float p_outer, const Color& p_color);
    // A straight stroke of the width, square ends.
    void drawLine(Point p_from, Point p_to, float p_width, const Color& p_color);
    // The outline of a rectangle, p_thickness inside it.
    void strokeRect(float p_x, float p_y, float p_width, float p_height, float p_thickness, const Color& p_color);

    // A coverage mask (one byte per pixel, rows of p_pitch bytes) in the
    // colour with its top-left pixel at (p_x, p_y), only inside the clip
    // rectangle [p_clipX0, p_clipX1) x [p_clipY0, p_clipY1).
    void drawMask(const uint8_t* p_mask, uint32_t p_width, uint32_t p_height, uint32_t p_pitch, int32_t p_x,
                  int32_t p_y, const Color& p_color, int32_t p_clipX0, int32_t p_clipY0, int32_t p_clipX1,
                  int32_t p_clipY1);

    // The PNG file (RGBA); false when the picture module cannot write it.
    bool savePng(const std::string& p_path) const;

private:
    uint32_t m_width;
    uint32_t m_height;
    std::vector<uint8_t> m_pixels;
};

}  // namespace quorvantis::demo

#endif
