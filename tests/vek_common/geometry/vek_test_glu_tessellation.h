// The GLU tessellator on rings of 2D points (odd winding, double coordinates,
// normal +z): triangles only (an edge-flag callback), new vertices at
// crossings (a combine callback), or with boundaryOnly the outline loops,
// outer ones counter-clockwise and holes clockwise. And a generator of random
// star-shaped polygons with holes. Used by tests and the benchmark.
#ifndef VEK_TEST_GLU_TESSELLATION_H
#define VEK_TEST_GLU_TESSELLATION_H

#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace vek_test {

typedef std::array<double, 2> GluPoint;
typedef std::vector<GluPoint> GluRing;

struct GluOutput {
    // The input points in ring order, then the points made at crossings.
    std::vector<GluPoint> vertices;
    // Three vertex indices per triangle (not boundaryOnly).
    std::vector<uint32_t> triangles;
    // One list of vertex indices per outline (boundaryOnly).
    std::vector<std::vector<uint32_t>> loops;
    bool failed = false;
};

namespace glu_detail {

struct Vertex {
    GLdouble coordinates[3];
    uint32_t index;
};

struct State {
    GluOutput* output;
    std::deque<Vertex>* vertices;
    bool boundaryOnly;
};

inline void GLAPIENTRY onBegin(GLenum, void* p_state)
{
    State* state = static_cast<State*>(p_state);
    if (state->boundaryOnly) {
        state->output->loops.emplace_back();
    }
}

inline void GLAPIENTRY onVertex(void* p_vertex, void* p_state)
{
    State* state = static_cast<State*>(p_state);
    const uint32_t index = static_cast<Vertex*>(p_vertex)->index;
    if (state->boundaryOnly) {
        state->output->loops.back().push_back(index);
    } else {
        state->output->triangles.push_back(index);
    }
}

inline void GLAPIENTRY onEdgeFlag(GLboolean, void*) {}

inline void GLAPIENTRY onCombine(GLdouble p_coordinates[3], void*[4], GLfloat[4], void** p_out, void* p_state)
{
    State* state = static_cast<State*>(p_state);
    Vertex vertex;
    vertex.coordinates[0] = p_coordinates[0];
    vertex.coordinates[1] = p_coordinates[1];
    vertex.coordinates[2] = 0;
    vertex.index = static_cast<uint32_t>(state->output->vertices.size());
    state->output->vertices.push_back(GluPoint{p_coordinates[0], p_coordinates[1]});
    state->vertices->push_back(vertex);
    *p_out = &state->vertices->back();
}

inline void GLAPIENTRY onError(GLenum, void* p_state) { static_cast<State*>(p_state)->output->failed = true; }

}  // namespace glu_detail

inline GluOutput gluTessellateRings(const std::vector<GluRing>& p_rings, bool p_boundaryOnly)
{
    GluOutput output;
    std::deque<glu_detail::Vertex> vertices;
    glu_detail::State state{&output, &vertices, p_boundaryOnly};
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr) {
        output.failed = true;
        return output;
    }
    typedef void(GLAPIENTRY * Callback)();
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&glu_detail::onBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&glu_detail::onVertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&glu_detail::onEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&glu_detail::onCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&glu_detail::onError));
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, p_boundaryOnly ? GL_TRUE : GL_FALSE);
    gluTessNormal(tess, 0, 0, 1);
    for (const GluRing& ring : p_rings) {
        for (const GluPoint& point : ring) {
            vertices.push_back(glu_detail::Vertex{{point[0], point[1], 0}, static_cast<uint32_t>(output.vertices.size())});
            output.vertices.push_back(point);
        }
    }
    gluTessBeginPolygon(tess, &state);
    size_t next = 0;
    for (const GluRing& ring : p_rings) {
        gluTessBeginContour(tess);
        for (size_t k = 0; k < ring.size(); ++k, ++next) {
            gluTessVertex(tess, vertices[next].coordinates, &vertices[next]);
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return output;
}

// A star-shaped outer ring of p_count points (radius 6 to 10 around the
// origin, counter-clockwise) and up to three round holes of 5 to 24 points
// (radius 0.5 to 1.5, each winding at random) on fixed spots inside it.
inline std::vector<GluRing> randomPolygonWithHoles(std::mt19937& p_random, uint32_t p_count, uint32_t p_holes)
{
    std::uniform_real_distribution<double> radius(6, 10);
    std::vector<GluRing> rings(1);
    for (uint32_t k = 0; k < p_count; ++k) {
        const double angle = 2 * M_PI * k / p_count;
        const double r = radius(p_random);
        rings[0].push_back(GluPoint{r * std::cos(angle), r * std::sin(angle)});
    }
    const GluPoint spots[3] = {{3, 0}, {-3, 0}, {0, 3}};
    std::uniform_real_distribution<double> holeRadius(0.5, 1.5);
    std::uniform_int_distribution<uint32_t> holeCount(5, 24);
    std::bernoulli_distribution clockwise(0.5);
    for (uint32_t h = 0; h < p_holes && h < 3; ++h) {
        const uint32_t count = holeCount(p_random);
        const double r = holeRadius(p_random);
        const bool reverse = clockwise(p_random);
        GluRing hole;
        for (uint32_t k = 0; k < count; ++k) {
            const double angle = 2 * M_PI * (reverse ? count - k : k) / count;
            hole.push_back(GluPoint{spots[h][0] + r * std::cos(angle), spots[h][1] + r * std::sin(angle)});
        }
        rings.push_back(hole);
    }
    return rings;
}

}  // namespace vek_test

#endif
