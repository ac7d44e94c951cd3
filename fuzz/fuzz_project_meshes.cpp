// Arbitrary bytes loaded as a stored object with the project classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). The rest lies in an exactly sized array so that the
// sanitizer sees any read outside it. A mesh slice that loads is cloned,
// copied, given normals from a small hull, rebuilt from that hull's faces
// and its normals calculated again; mesh vertex attributes are cloned and
// copied; every copy is saved and loaded back, and everything released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/scenes/vek_i_mesh_vertex_attributes.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"
#include "vek_common/text/vek_string.h"

namespace {

const vek::String& meshesFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-meshes-fuzz/");
    return s_directory;
}

// Four points, two triangles and a quad, whose corners the loaded slice's
// vertex entries may or may not name.
template <typename T>
vek::PolygonHull3D<T> fuzzHull()
{
    vek::PolygonHull3D<T> hull;
    hull.points.resize(4);
    for (uint32_t k = 0; k < 4; ++k) {
        hull.points.m_data[k] = vek::Vector3<T>(T(k & 1), T((k >> 1) & 1), T(k == 3));
    }
    const uint32_t triangles[2][3] = {{0, 1, 2}, {2, 1, 3}};
    hull.triangles.resize(2);
    for (uint32_t t = 0; t < 2; ++t) {
        for (uint32_t k = 0; k < 3; ++k) {
            hull.triangles.m_data[t].indices[k] = triangles[t][k];
        }
    }
    hull.quads.resize(1);
    for (uint32_t k = 0; k < 4; ++k) {
        hull.quads.m_data[0].indices[k] = k;
    }
    return hull;
}

template <typename T>
void exerciseSlice(vek::IMeshSlice3D<T>* p_slice, const vek::String& p_format)
{
    vek::IObject* clone = p_slice->clone();
    vek_fuzz::check(clone != nullptr);
    vek::IMeshSlice3D<T>* copy = dynamic_cast<vek::IMeshSlice3D<T>*>(clone);
    vek_fuzz::check(copy != nullptr);
    copy->copyFromSameClass(p_slice);
    vek::PolygonHull3D<T> hull = fuzzHull<T>();
    const bool_t hadNormals = copy->getNormals() != nullptr;
    vek_fuzz::check(copy->calculateNormals(hull, 1, 35.0f) == hadNormals);
    vek_fuzz::reloadObject(clone, p_format, meshesFuzzDirectory());
    vek_fuzz::check(copy->copyFromPolygonHull3D(hull, 0, -1, 0, -1, copy->getNumberOfVertices() % 2) == 1);
    vek_fuzz::check(copy->getNumberOfVertices() == 10 || copy->getNumberOfVertices() == 4);
    copy->setNumberOfVertices(copy->getNumberOfVertices());
    copy->calculateNormals(hull, 0, 180.0f);
    vek_fuzz::reloadObject(clone, p_format, meshesFuzzDirectory());
    clone->release();
}

void exerciseAttributes(vek::IMeshVertexAttributes* p_attributes, const vek::String& p_format)
{
    vek::IObject* clone = p_attributes->clone();
    vek_fuzz::check(clone != nullptr);
    vek::IMeshVertexAttributes* copy = dynamic_cast<vek::IMeshVertexAttributes*>(clone);
    vek_fuzz::check(copy != nullptr);
    copy->copyFromSameClass(p_attributes);
    vek_fuzz::check(copy->getData().m_size == p_attributes->getData().m_size);
    vek_fuzz::reloadObject(clone, p_format, meshesFuzzDirectory());
    clone->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, meshesFuzzDirectory(), [](vek::IObject* p_object,
                                                                        const vek::String& p_format) {
        if (vek::IMeshSlice3D<float>* slice = dynamic_cast<vek::IMeshSlice3D<float>*>(p_object)) {
            exerciseSlice<float>(slice, p_format);
        } else if (vek::IMeshSlice3D<double>* doubleSlice = dynamic_cast<vek::IMeshSlice3D<double>*>(p_object)) {
            exerciseSlice<double>(doubleSlice, p_format);
        } else if (vek::IMeshVertexAttributes* attributes = dynamic_cast<vek::IMeshVertexAttributes*>(p_object)) {
            exerciseAttributes(attributes, p_format);
        }
    });
    return 0;
}
