// The outline of one 2D shape as the path shaders take it: contours made of
// line and cubic segments, each with the box around its control points, and
// the fixed-layout records the shaders read from storage buffers or
// unsigned-integer textures. Plain packed records, never saved.
#ifndef VEK_COMMON_GRAPHICS_VALUES_VEK_GPU_PATH_DATA_H
#define VEK_COMMON_GRAPHICS_VALUES_VEK_GPU_PATH_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector4.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// Segment types.
enum GPUPathSegmentTypeEnum : uint32_t {
    VEK_GPU_PATH_SEGMENT_LINE = 0,
    VEK_GPU_PATH_SEGMENT_CUBIC = 1,
    // Behind the path's own segments when the shape type is 12: the outer
    // box, then the inner one (type 3 asks for a checkerboard).
    VEK_GPU_PATH_SEGMENT_BOX = 2,
    VEK_GPU_PATH_SEGMENT_CHECKER_BOX = 3
};

// The shape type of data that ends with the two box records.
constexpr uint32_t VEK_GPU_PATH_SHAPE_BOX_REGION = 12;

// Grows p_rect to hold p_point: the corner moves to the smaller coordinates,
// the size reaches the larger ones.
inline void vek_extendGPUPathBounds(Rect<float>& p_rect, const Vector2<float>& p_point)
{
    const float x = p_rect.x < p_point.x ? p_rect.x : p_point.x;
    const float y = p_rect.y < p_point.y ? p_rect.y : p_point.y;
    const float right = p_rect.x + p_rect.width;
    const float bottom = p_rect.y + p_rect.height;
    p_rect.width = (right > p_point.x ? right : p_point.x) - x;
    p_rect.height = (bottom > p_point.y ? bottom : p_point.y) - y;
    p_rect.x = x;
    p_rect.y = y;
}

// One segment: a line p0-p1 (p2 and p3 repeat p1), a cubic p0..p3, or a box
// record (the four x radii in p0 and p1, the four y radii in p2 and p3).
// Every field lies on a 4-byte boundary: no padding.
struct GPUPathSegment {
    uint32_t type;
    Vector2<float> p0;
    Vector2<float> p1;
    Vector2<float> p2;
    Vector2<float> p3;
    Rect<float> bounds;
    uint32_t contourIndex;

    GPUPathSegment() { clear(); }

    void clear()
    {
        type = VEK_GPU_PATH_SEGMENT_LINE;
        p0 = p1 = p2 = p3 = Vector2<float>();
        bounds = Rect<float>();
        contourIndex = 0;
    }

    // Stores the points and computes bounds around all four.
    void set(uint32_t p_type, const Vector2<float>& p_p0, const Vector2<float>& p_p1, const Vector2<float>& p_p2,
             const Vector2<float>& p_p3, uint32_t p_contourIndex)
    {
        type = p_type;
        p0 = p_p0;
        p1 = p_p1;
        p2 = p_p2;
        p3 = p_p3;
        contourIndex = p_contourIndex;
        bounds = Rect<float>(p_p0.x, p_p0.y, 0, 0);
        vek_extendGPUPathBounds(bounds, p_p1);
        vek_extendGPUPathBounds(bounds, p_p2);
        vek_extendGPUPathBounds(bounds, p_p3);
    }
};
static_assert(sizeof(GPUPathSegment) == 56, "segment record without padding");

// One contour: its run of segments, whether it was closed, where it began
// and ended, and the box around its control points. The points stay on their
// 4-byte boundary (three bytes follow the flag): a packed record would put
// them at odd addresses in an array.
struct GPUPathContour {
    uint32_t firstSegment;
    uint32_t segmentsCount;
    uint8_t closed;
    Vector2<float> startPoint;
    Vector2<float> endPoint;
    Rect<float> bounds;

    GPUPathContour() { clear(); }

    void clear()
    {
        firstSegment = 0;
        segmentsCount = 0;
        closed = 0;
        startPoint = endPoint = Vector2<float>();
        bounds = Rect<float>();
    }
};
static_assert(sizeof(GPUPathContour) == 44, "contour record");

VEK_DECLARE_ARRAY_INSTANCE(GPUPathSegment)
VEK_DECLARE_ARRAY_INSTANCE(GPUPathContour)

// One path: the reference rectangle it was built in, the box around every
// point it was given, the code of the shape it came from, its contours and
// its segments (then the two box records when shapeType is 12).
struct GPUPathData {
    Rect<float> referenceRect;
    Rect<float> bounds;
    uint32_t shapeType;
    Array<GPUPathContour> contours;
    Array<GPUPathSegment> segments;

    GPUPathData() { clear(); }

    // Both rectangles zero, type 0, both arrays freed and back in their
    // default state.
    void clear()
    {
        referenceRect = Rect<float>();
        bounds = Rect<float>();
        shapeType = 0;
        contours.clear();
        segments.clear();
    }

    // No segment (contours are not looked at).
    bool_t isEmpty() const { return segments.isEmpty(); }
};

// The segment record the shaders read: four 16-byte texels, the layout of
// the std430 struct VEKGPUPathSegment.
struct GPUPathSegmentShaderData {
    Vector4<float> p0p1;
    Vector4<float> p2p3;
    Vector4<float> bounds;
    uint32_t type;
    uint32_t contourIndex;
    uint32_t reserved0;
    uint32_t reserved1;

    GPUPathSegmentShaderData() { clear(); }

    void clear()
    {
        p0p1 = p2p3 = bounds = Vector4<float>();
        type = 0;
        contourIndex = 0;
        reserved0 = 0;
        reserved1 = 0;
    }
};
static_assert(sizeof(GPUPathSegmentShaderData) == 64, "segment shader record");
static_assert(offsetof(GPUPathSegmentShaderData, p2p3) == 16 && offsetof(GPUPathSegmentShaderData, bounds) == 32 &&
                  offsetof(GPUPathSegmentShaderData, type) == 48 &&
                  offsetof(GPUPathSegmentShaderData, contourIndex) == 52 &&
                  offsetof(GPUPathSegmentShaderData, reserved0) == 56 &&
                  offsetof(GPUPathSegmentShaderData, reserved1) == 60,
              "segment shader record layout");

// The contour record the shaders read: three 16-byte texels, the layout of
// the std430 struct VEKGPUPathContour.
struct GPUPathContourShaderData {
    Vector4<float> bounds;
    Vector4<float> startEnd;
    uint32_t firstSegment;
    uint32_t segmentsCount;
    uint32_t closed;
    uint32_t reserved0;

    GPUPathContourShaderData() { clear(); }

    void clear()
    {
        bounds = startEnd = Vector4<float>();
        firstSegment = 0;
        segmentsCount = 0;
        closed = 0;
        reserved0 = 0;
    }
};
static_assert(sizeof(GPUPathContourShaderData) == 48, "contour shader record");
static_assert(offsetof(GPUPathContourShaderData, startEnd) == 16 &&
                  offsetof(GPUPathContourShaderData, firstSegment) == 32 &&
                  offsetof(GPUPathContourShaderData, segmentsCount) == 36 &&
                  offsetof(GPUPathContourShaderData, closed) == 40 &&
                  offsetof(GPUPathContourShaderData, reserved0) == 44,
              "contour shader record layout");

VEK_DECLARE_ARRAY_INSTANCE(GPUPathSegmentShaderData)
VEK_DECLARE_ARRAY_INSTANCE(GPUPathContourShaderData)

}  // namespace vek

// "GPUPathSegment", "GPUPathContour", "GPUPathData",
// "GPUPathSegmentShaderData", "GPUPathContourShaderData": the same String on
// every call.
const vek::String& vek_getVariableTypeName(const vek::GPUPathSegment*);
const vek::String& vek_getVariableTypeName(const vek::GPUPathContour*);
const vek::String& vek_getVariableTypeName(const vek::GPUPathData*);
const vek::String& vek_getVariableTypeName(const vek::GPUPathSegmentShaderData*);
const vek::String& vek_getVariableTypeName(const vek::GPUPathContourShaderData*);

#endif
