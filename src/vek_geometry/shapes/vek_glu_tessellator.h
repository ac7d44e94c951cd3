// One polygon tessellation on the GLU tessellator, with the results a
// tessellation library hands back: the vertices the triangles use (the input
// points in input order, then the points it made where edges cross or
// points merge, in the order it made them), three vertex indices per
// triangle in the tessellator's order, and for each vertex the index of the
// input point it is (counted over all contours) or kTessellatorUndefined.
#ifndef VEK_GEOMETRY_SHAPES_VEK_GLU_TESSELLATOR_H
#define VEK_GEOMETRY_SHAPES_VEK_GLU_TESSELLATOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

#include <cstdint>

namespace vek {

constexpr uint32_t kTessellatorUndefined = 0xFFFFFFFF;

// The failure statuses.
enum TessellatorStatusEnum : int32_t {
    VEK_TESSELLATOR_STATUS_OK = 0,  // also: nothing to tessellate
    VEK_TESSELLATOR_STATUS_OUT_OF_MEMORY = 1,
    VEK_TESSELLATOR_STATUS_INVALID_INPUT = 2
};

// The largest coordinate magnitude the tessellator takes (2^23).
constexpr double kTessellatorMaxCoordinate = 8388608.0;

// The odd winding rule in the plane z = 0 seen from +z: the triangles run
// counter-clockwise in x and y whatever the direction of the input. The
// tessellator is made with the object and deleted with it.
class GluTessellator {
public:
    GluTessellator();
    ~GluTessellator();
    GluTessellator(const GluTessellator&) = delete;
    GluTessellator& operator=(const GluTessellator&) = delete;

    // Copies one contour of p_count points, (x, y) pairs.
    void addContour(const double* p_coordinates, uint32_t p_count);

    // Tessellates the contours added. False, with the status set and no
    // results, when no contour was added (status 0), a coordinate is not a
    // number within +-2^23 (2, before the tessellator sees it), memory ran out
    // (1) or the tessellator reported another error (2).
    bool_t tessellate();

    int32_t getStatus() const { return m_status; }
    // (x, y) pairs.
    const double* getVertices() const { return m_vertices.m_data; }
    uint32_t getVertexCount() const { return static_cast<uint32_t>(m_vertexIndices.getSize()); }
    const uint32_t* getElements() const { return m_elements.m_data; }
    uint32_t getElementCount() const { return static_cast<uint32_t>(m_elements.getSize() / 3); }
    const uint32_t* getVertexIndices() const { return m_vertexIndices.m_data; }

private:
    bool_t checkCoordinates() const;

    void* m_tessellator;  // GLUtesselator
    Array<double> m_input;
    Array<uint32_t> m_contourSizes;
    Array<double> m_vertices;
    Array<uint32_t> m_elements;
    Array<uint32_t> m_vertexIndices;
    int32_t m_status;
};

}  // namespace vek

#endif
