/*
 * Rasterises shapes in software into one buffer of 8-bit RGBA rows and copies that buffer into an
 * image object for export. Rectangles, lines and outlines become polygons for fillPolygon, and a
 * disc is a ring without a hole. Both fills work out how much of a pixel is covered and leave the
 * compositing to blend, as drawMask does with its mask bytes. The gradient and clear write bytes
 * directly, so they erase what was drawn before them and belong first in a picture.
 */
#include "tools/demo_data/quorvantis_demo_canvas.h"

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/text/vek_string.h"

#include <algorithm>
#include <cmath>

namespace quorvantis::demo {

namespace {

// Sub-rows per pixel row of the polygon fill.
constexpr int kSubRows = 4;

// Clamps before the cast, so a value past either end saturates instead of wrapping: 1.2 gives 255,
// and 0.5 gives 127.5, rounded to 128.
uint8_t toByte(float p_value)
{
    return uint8_t(std::lround(std::clamp(p_value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Bits above the low 24 are ignored; 0xFF8000 gives red 1, green 128/255 (about 0.502) and blue 0.
Color rgb(uint32_t p_hex, float p_alpha)
{
    return Color{float((p_hex >> 16) & 0xFF) / 255.0f, float((p_hex >> 8) & 0xFF) / 255.0f, float(p_hex & 0xFF) / 255.0f,
                 p_alpha};
}

Color mix(const Color& p_from, const Color& p_to, float p_t)
{
    return Color{p_from.r + (p_to.r - p_from.r) * p_t, p_from.g + (p_to.g - p_from.g) * p_t,
                 p_from.b + (p_to.b - p_from.b) * p_t, p_from.a + (p_to.a - p_from.a) * p_t};
}

// The width is widened to size_t before the multiplication, so the byte count is not computed in
// 32 bits.
Canvas::Canvas(uint32_t p_width, uint32_t p_height)
    : m_width(p_width), m_height(p_height), m_pixels(size_t(p_width) * p_height * 4, 0)
{
}

void Canvas::clear(const Color& p_color)
{
    verticalGradient(0.0f, float(m_height), {p_color, p_color});
}

// Needs at least two stops, since each row mixes a neighbouring pair. Alpha is replaced along with
// the colour, not blended.
void Canvas::verticalGradient(float p_top, float p_bottom, const std::vector<Color>& p_stops)
{
    const int32_t first = std::max(0, int32_t(std::floor(p_top)));
    const int32_t last = std::min(int32_t(m_height), int32_t(std::ceil(p_bottom)));
    // At least 1, so that an empty or very thin band does not divide by zero.
    const float span = std::max(p_bottom - p_top, 1.0f);
    const size_t segments = p_stops.size() - 1;
    for (int32_t y = first; y < last; ++y) {
        // The row's centre is placed on a scale of segments. With three stops over rows 0 to 4,
        // row 2 gives 2.5 / 4 * 2 = 1.25: a quarter of the way from stop 1 to stop 2.
        const float t = std::clamp((float(y) + 0.5f - p_top) / span, 0.0f, 1.0f) * float(segments);
        // t reaches the segment count when the last row's centre lies at or below p_bottom; the
        // limit keeps index + 1 on the last stop.
        const size_t index = std::min(size_t(t), segments - 1);
        const Color color = mix(p_stops[index], p_stops[index + 1], t - float(index));
        const uint8_t bytes[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
        for (uint32_t x = 0; x < m_width; ++x) {
            std::copy(bytes, bytes + 4, &m_pixels[(size_t(y) * m_width + x) * 4]);
        }
    }
}

void Canvas::blend(int32_t p_x, int32_t p_y, const Color& p_color, float p_coverage)
{
    if (p_x < 0 || p_y < 0 || p_x >= int32_t(m_width) || p_y >= int32_t(m_height)) {
        return;
    }
    const float alpha = std::clamp(p_color.a * p_coverage, 0.0f, 1.0f);
    // Leaving here also keeps the division by out below away from zero.
    if (alpha <= 0.0f) {
        return;
    }
    uint8_t* pixel = &m_pixels[(size_t(p_y) * m_width + size_t(p_x)) * 4];
    const float below = float(pixel[3]) / 255.0f;
    // Source-over for straight alpha: the colours are weighted by their alphas, then divided by
    // the resulting alpha. Over a fully transparent pixel below is 0 and out equals alpha, so the
    // source colour is stored unchanged; half-covered white over opaque black gives 0.5, stored as
    // 128.
    const float out = alpha + below * (1.0f - alpha);
    const float source[3] = {p_color.r, p_color.g, p_color.b};
    for (int channel = 0; channel < 3; ++channel) {
        const float old = float(pixel[channel]) / 255.0f;
        pixel[channel] = toByte((source[channel] * alpha + old * below * (1.0f - alpha)) / out);
    }
    pixel[3] = toByte(out);
}

void Canvas::fillRect(float p_x, float p_y, float p_width, float p_height, const Color& p_color)
{
    fillPolygon({{p_x, p_y}, {p_x + p_width, p_y}, {p_x + p_width, p_y + p_height}, {p_x, p_y + p_height}}, p_color);
}

void Canvas::fillPolygon(const std::vector<Point>& p_points, const Color& p_color)
{
    if (p_points.size() < 3) {
        return;
    }
    float minX = p_points[0].x, maxX = p_points[0].x, minY = p_points[0].y, maxY = p_points[0].y;
    for (const Point& point : p_points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    const int32_t x0 = std::max(0, int32_t(std::floor(minX)));
    const int32_t x1 = std::min(int32_t(m_width), int32_t(std::ceil(maxX)));
    const int32_t y0 = std::max(0, int32_t(std::floor(minY)));
    const int32_t y1 = std::min(int32_t(m_height), int32_t(std::ceil(maxY)));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // One row of coverage, indexed from x0 and reused for the next row, so it has to be back at
    // zero when a row ends.
    std::vector<float> coverage(size_t(x1 - x0));
    std::vector<float> crossings;
    for (int32_t y = y0; y < y1; ++y) {
        // Only the columns that a span touched are cleared and blended.
        int32_t touchedFrom = x1;
        int32_t touchedTo = x0;
        for (int sub = 0; sub < kSubRows; ++sub) {
            // Samples lie in the middle of the sub-rows: 0.125, 0.375, 0.625 and 0.875 below the
            // top of the row.
            const float sampleY = float(y) + (float(sub) + 0.5f) / float(kSubRows);
            crossings.clear();
            for (size_t i = 0; i < p_points.size(); ++i) {
                const Point& a = p_points[i];
                const Point& b = p_points[(i + 1) % p_points.size()];
                // The half-open test counts a vertex lying exactly on the sample line once where
                // the outline passes through it, which keeps the crossings paired. It also skips
                // horizontal edges, so b.y - a.y is never zero in the division.
                if ((a.y <= sampleY) != (b.y <= sampleY)) {
                    crossings.push_back(a.x + (sampleY - a.y) * (b.x - a.x) / (b.y - a.y));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Between the first and second crossing is inside, between the second and third
            // outside, and so on: the even-odd rule.
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                const float left = std::max(crossings[i], float(x0));
                const float right = std::min(crossings[i + 1], float(x1));
                const int32_t from = int32_t(std::floor(left));
                const int32_t to = int32_t(std::ceil(right));
                for (int32_t x = from; x < to; ++x) {
                    // Horizontal coverage is exact, not sampled: a span from 1.25 to 3.5 covers
                    // 0.75 of pixel 1, all of pixel 2 and half of pixel 3, each divided by the
                    // four sub-rows.
                    const float overlap = std::min(right, float(x + 1)) - std::max(left, float(x));
                    if (overlap > 0.0f) {
                        coverage[size_t(x - x0)] += overlap / float(kSubRows);
                    }
                }
                touchedFrom = std::min(touchedFrom, from);
                touchedTo = std::max(touchedTo, to);
            }
        }
        for (int32_t x = touchedFrom; x < touchedTo; ++x) {
            float& covered = coverage[size_t(x - x0)];
            if (covered > 0.0f) {
                // Blended once with the sum of the sub-rows. Four separate blends of a quarter
                // would leave a fully covered opaque pixel at only 1 - 0.75^4, about 0.68.
                blend(x, y, p_color, covered);
                covered = 0.0f;
            }
        }
    }
}

void Canvas::fillDisc(float p_cx, float p_cy, float p_radius, const Color& p_color)
{
    fillRing(p_cx, p_cy, 0.0f, p_radius, p_color);
}

void Canvas::fillRing(float p_cx, float p_cy, float p_inner, float p_outer, const Color& p_color)
{
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond the radius.
    const int32_t x0 = std::max(0, int32_t(std::floor(p_cx - p_outer - 1.0f)));
    const int32_t x1 = std::min(int32_t(m_width), int32_t(std::ceil(p_cx + p_outer + 1.0f)));
    const int32_t y0 = std::max(0, int32_t(std::floor(p_cy - p_outer - 1.0f)));
    const int32_t y1 = std::min(int32_t(m_height), int32_t(std::ceil(p_cy + p_outer + 1.0f)));
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const float distance = std::hypot(float(x) + 0.5f - p_cx, float(y) + 0.5f - p_cy);
            // Coverage falls from 1 to 0 across one pixel centred on the radius: for an outer
            // radius of 10, a distance of 9.5 gives 1, 10 gives 0.5 and 10.5 gives 0.
            const float outside = std::clamp(p_outer - distance + 0.5f, 0.0f, 1.0f);
            // A disc skips the inner edge; with a radius of 0 the formula would leave a pixel at
            // the exact centre half covered.
            const float inside = p_inner > 0.0f ? std::clamp(distance - p_inner + 0.5f, 0.0f, 1.0f) : 1.0f;
            blend(x, y, p_color, std::min(outside, inside));
        }
    }
}

void Canvas::drawLine(Point p_from, Point p_to, float p_width, const Color& p_color)
{
    const float dx = p_to.x - p_from.x;
    const float dy = p_to.y - p_from.y;
    const float length = std::hypot(dx, dy);
    if (length <= 0.0f) {
        return;
    }
    // Half the width along the line's normal. A line from (0, 5) to (10, 5) of width 2 gets the
    // offset (0, 1) and fills rows 4 to 6.
    const float nx = -dy / length * p_width / 2.0f;
    const float ny = dx / length * p_width / 2.0f;
    fillPolygon({{p_from.x + nx, p_from.y + ny},
                 {p_to.x + nx, p_to.y + ny},
                 {p_to.x - nx, p_to.y - ny},
                 {p_from.x - nx, p_from.y - ny}},
                p_color);
}

void Canvas::strokeRect(float p_x, float p_y, float p_width, float p_height, float p_thickness, const Color& p_color)
{
    const float t = p_thickness;
    // The outer corners and then the inner ones in the opposite direction, as a single polygon.
    // The joining edge between the two top-left corners is walked both ways, so its crossings
    // cancel out and even-odd leaves the middle empty. A translucent colour is therefore not
    // blended twice at the corners.
    fillPolygon({{p_x, p_y},
                 {p_x + p_width, p_y},
                 {p_x + p_width, p_y + p_height},
                 {p_x, p_y + p_height},
                 {p_x, p_y},
                 {p_x + t, p_y + t},
                 {p_x + t, p_y + p_height - t},
                 {p_x + p_width - t, p_y + p_height - t},
                 {p_x + p_width - t, p_y + t},
                 {p_x + t, p_y + t}},
                p_color);
}

void Canvas::drawMask(const uint8_t* p_mask, uint32_t p_width, uint32_t p_height, uint32_t p_pitch, int32_t p_x,
                      int32_t p_y, const Color& p_color, int32_t p_clipX0, int32_t p_clipY0, int32_t p_clipX1,
                      int32_t p_clipY1)
{
    for (uint32_t row = 0; row < p_height; ++row) {
        const int32_t y = p_y + int32_t(row);
        if (y < p_clipY0 || y >= p_clipY1) {
            continue;
        }
        for (uint32_t column = 0; column < p_width; ++column) {
            const int32_t x = p_x + int32_t(column);
            const uint8_t value = p_mask[size_t(row) * p_pitch + column];
            // The clip rectangle may reach beyond the picture, as blend drops the pixels outside
            // it.
            if (value != 0 && x >= p_clipX0 && x < p_clipX1) {
                blend(x, y, p_color, float(value) / 255.0f);
            }
        }
    }
}

bool Canvas::savePng(const std::string& p_path) const
{
    vek::IImage* image = dynamic_cast<vek::IImage*>(
        vek_createObjectFromGUIDAndTypeName(vek::IImage::getClassGUIDStatic(), vek::String()));
    if (image == nullptr) {
        return false;
    }
    image->init(m_width, m_height, 0, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE,
                0);
    uint8_t* rows = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    // The rows are copied only into a buffer of exactly this size; they go one by one because the
    // image's pitch may differ from width * 4.
    bool saved = rows != nullptr && image->getWidth() == m_width && image->getHeight() == m_height;
    if (saved) {
        for (uint32_t y = 0; y < m_height; ++y) {
            std::copy(&m_pixels[size_t(y) * m_width * 4], &m_pixels[size_t(y + 1) * m_width * 4],
                      rows + size_t(y) * image->getPitch());
        }
        saved = vek_exportToFile(vek::IImage::getClassGUIDStatic(), image, vek::String(p_path.c_str()), vek::String(),
                                 nullptr) != 0;
    }
    image->release();
    return saved;
}

}  // namespace quorvantis::demo
