/*
 * Turns contours into indexed triangles by running GLU with callbacks that record vertex ids.
 * Contours pile up in flat arrays, are checked, then wrapped as vertices whose addresses GLU
 * passes back for each triangle corner. One run record on the stack carries the callbacks' shared
 * state: points made, next id, corner ids and first error. Once GLU finishes without error, the
 * ids in use are renumbered without gaps and the result arrays filled.
 */
#include "vek_geometry/shapes/vek_glu_tessellator.h"

#include "vek_common/containers/vek_list.h"

#include <GL/glu.h>

#include <cmath>

namespace vek {

namespace {

// A vertex handed to GLU: its coordinates (z = 0) and its id, the input
// index for input points, the input count plus the creation index for the
// points GLU makes.
struct GluVertex {
    GLdouble coordinates[3];
    uint32_t id;
};

// What the callbacks of one tessellation share.
struct GluRun {
    // GLU keeps pointers to these elements until the polygon ends, so adding one must not move the
    // others; an array that reallocates would break this.
    List<GluVertex> created;
    uint32_t nextId;
    Array<uint32_t> triangleIds;
    GLenum error;
};

void GLAPIENTRY onBegin(GLenum, void*)
{
}

void GLAPIENTRY onVertex(void* p_vertex, void* p_run)
{
    static_cast<GluRun*>(p_run)->triangleIds.pushBack(static_cast<GluVertex*>(p_vertex)->id);
}

// With an edge-flag callback GLU hands out separate triangles only.
void GLAPIENTRY onEdgeFlag(GLboolean, void*)
{
}

void GLAPIENTRY onCombine(GLdouble p_coordinates[3], void*[4], GLfloat[4], void** p_out, void* p_run)
{
    GluRun* run = static_cast<GluRun*>(p_run);
    GluVertex vertex;
    vertex.coordinates[0] = p_coordinates[0];
    vertex.coordinates[1] = p_coordinates[1];
    vertex.coordinates[2] = 0;
    // Ids continue after the input: with 4 input points the first created point gets id 4, the
    // second 5.
    vertex.id = run->nextId++;
    run->created.pushBack(vertex);
    *p_out = &run->created.back();
}

void GLAPIENTRY onError(GLenum p_error, void* p_run)
{
    GluRun* run = static_cast<GluRun*>(p_run);
    // Keeps the first error, so later ones can't change the status reported.
    if (run->error == 0) {
        run->error = p_error;
    }
}

GLUtesselator* tessellatorOf(void* p_tessellator)
{
    return static_cast<GLUtesselator*>(p_tessellator);
}

}  // namespace

GluTessellator::GluTessellator() : m_tessellator(gluNewTess()), m_status(VEK_TESSELLATOR_STATUS_OK)
{
}

GluTessellator::~GluTessellator()
{
    if (m_tessellator != nullptr) {
        gluDeleteTess(tessellatorOf(m_tessellator));
    }
}

void GluTessellator::addContour(const double* p_coordinates, uint32_t p_count)
{
    // Two doubles per point: a contour of 4 points appends 8 values.
    m_input.pushBack(p_coordinates, static_cast<size_t>(p_count) * 2);
    m_contourSizes.pushBack(p_count);
}

bool_t GluTessellator::checkCoordinates() const
{
    for (size_t k = 0; k < m_input.getSize(); ++k) {
        const double value = m_input.m_data[k];
        // Also false for a NaN.
        if (!(std::fabs(value) <= kTessellatorMaxCoordinate)) {
            return 0;
        }
    }
    return 1;
}

bool_t GluTessellator::tessellate()
{
    // Results are emptied before any early return, so a failed call leaves none from an earlier
    // one. The input stays, so another call tessellates all contours added so far.
    m_vertices.clear();
    m_elements.clear();
    m_vertexIndices.clear();
    if (m_contourSizes.isEmpty()) {
        m_status = VEK_TESSELLATOR_STATUS_OK;
        return 0;
    }
    if (!checkCoordinates()) {
        m_status = VEK_TESSELLATOR_STATUS_INVALID_INPUT;
        return 0;
    }
    // gluNewTess returns null when memory runs out; the constructor has no return value, so it is
    // reported here.
    if (m_tessellator == nullptr) {
        m_status = VEK_TESSELLATOR_STATUS_OUT_OF_MEMORY;
        return 0;
    }
    const uint32_t inputCount = static_cast<uint32_t>(m_input.getSize() / 2);
    Array<GluVertex> input;
    // Sized once before GLU gets addresses into it, and not resized afterwards.
    input.resize(inputCount);
    for (uint32_t k = 0; k < inputCount; ++k) {
        input.m_data[k].coordinates[0] = m_input.m_data[2 * k];
        input.m_data[k].coordinates[1] = m_input.m_data[2 * k + 1];
        input.m_data[k].coordinates[2] = 0;
        input.m_data[k].id = k;
    }
    GluRun run;
    run.nextId = inputCount;
    run.error = 0;

    GLUtesselator* tessellator = tessellatorOf(m_tessellator);
    typedef void(GLAPIENTRY * Callback)();
    gluTessCallback(tessellator, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&onBegin));
    gluTessCallback(tessellator, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&onVertex));
    gluTessCallback(tessellator, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&onEdgeFlag));
    gluTessCallback(tessellator, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&onCombine));
    gluTessCallback(tessellator, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&onError));
    gluTessProperty(tessellator, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessProperty(tessellator, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    // A given normal stops GLU from deriving one from the points, which could flip the triangles'
    // direction.
    gluTessNormal(tessellator, 0, 0, 1);
    // GLU passes this pointer to each callback as its last argument.
    gluTessBeginPolygon(tessellator, &run);
    // Runs on across contours: with sizes 4 and 3, the second contour starts at input point 4.
    uint32_t next = 0;
    for (size_t c = 0; c < m_contourSizes.getSize(); ++c) {
        gluTessBeginContour(tessellator);
        for (uint32_t k = 0; k < m_contourSizes.m_data[c]; ++k, ++next) {
            gluTessVertex(tessellator, input.m_data[next].coordinates, &input.m_data[next]);
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);

    if (run.error != 0) {
        m_status = run.error == GLU_OUT_OF_MEMORY ? VEK_TESSELLATOR_STATUS_OUT_OF_MEMORY
                                                  : VEK_TESSELLATOR_STATUS_INVALID_INPUT;
        return 0;
    }
    m_status = VEK_TESSELLATOR_STATUS_OK;

    // The used vertices: the input ones by input index, then the created ones
    // in the order GLU made them; ids map to their place in that order.
    const uint32_t idCount = run.nextId;
    Array<uint32_t> placeOfId;
    placeOfId.resize(idCount);
    for (uint32_t id = 0; id < idCount; ++id) {
        placeOfId.m_data[id] = kTessellatorUndefined;
    }
    // Rounds down to whole triangles: 7 ids would give 6 corners.
    const size_t cornerCount = run.triangleIds.getSize() / 3 * 3;
    for (size_t k = 0; k < cornerCount; ++k) {
        // Zero only marks the id as used; the real place is assigned below.
        placeOfId.m_data[run.triangleIds.m_data[k]] = 0;
    }
    const GluVertex* const* createdById = nullptr;
    // Pointers by creation index, so that a created point is found at its id minus inputCount
    // without walking the list.
    Array<const GluVertex*> created;
    created.resize(idCount - inputCount);
    {
        size_t k = 0;
        for (List<GluVertex>::iterator it = run.created.begin(); it != run.created.end(); ++it, ++k) {
            created.m_data[k] = &*it;
        }
        createdById = created.m_data;
    }
    uint32_t place = 0;
    for (uint32_t id = 0; id < idCount; ++id) {
        if (placeOfId.m_data[id] == kTessellatorUndefined) {
            continue;
        }
        // Ascending ids put input points before created ones. With 4 input points and ids 0, 2, 3
        // and 4 used, the places are 0, 1, 2 and 3.
        placeOfId.m_data[id] = place++;
        const GluVertex& vertex = id < inputCount ? input.m_data[id] : *createdById[id - inputCount];
        // Copies x and y, leaving out z.
        m_vertices.pushBack(vertex.coordinates, 2);
        m_vertexIndices.pushBack(id < inputCount ? id : kTessellatorUndefined);
    }
    m_elements.resize(cornerCount);
    for (size_t k = 0; k < cornerCount; ++k) {
        m_elements.m_data[k] = placeOfId.m_data[run.triangleIds.m_data[k]];
    }
    return 1;
}

}  // namespace vek
