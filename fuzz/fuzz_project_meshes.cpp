// Arbitrary bytes loaded as a stored object with the project classes
// registered; the first byte picks the encoding (raw, vbf, xml, json by its
// two low bits). The rest lies in an exactly sized array so that the
// sanitizer sees any read outside it. A mesh slice that loads is cloned,
// copied, given normals from a small hull, rebuilt from that hull's faces
// and its normals calculated again; mesh vertex attributes are cloned and
// copied; a hull or mesh element gets its bounds and transformed points, is
// cloned with its GUIDs replaced, copied (also as a template source) and
// has its bone channels calculated; every copy is saved and loaded back,
// and everything released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/scenes/vek_i_mesh_vertex_attributes.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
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

template <typename T>
void exerciseHullElement(vek::IPolygonHullElement3D<T>* p_element, const vek::String& p_format)
{
    p_element->updateBoundingBox();
    const size_t corners = p_element->getBoundingBoxCorners().getSize();
    vek_fuzz::check(corners == 0 || corners == 8);
    vek::Matrix4x4<T> matrix;
    matrix.setTranslation(vek::Vector3<T>(1, 2, 3));
    const vek::Array<vek::Vector3<T>>* points = p_element->getTransformedPoints(matrix);
    const vek::PolygonHull3D<T>* hull = p_element->getPolygonHull3D();
    vek_fuzz::check(points != nullptr && points->getSize() == (hull != nullptr ? hull->points.getSize() : 0));
    vek::IObject* clone = p_element->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::turnAroundGUIDs(clone);
    vek::IPolygonHullElement3D<T>* copy = dynamic_cast<vek::IPolygonHullElement3D<T>*>(clone);
    vek_fuzz::check(copy != nullptr);
    p_element->setAsTemplateSource(1);
    copy->copyFromSameClass(p_element);
    vek_fuzz::check(copy->getPolygonHull3D() == p_element->getPolygonHull3D());
    p_element->setAsTemplateSource(0);
    copy->copyFromSameClass(p_element);
    if (vek::IMeshElement3D<T>* mesh = dynamic_cast<vek::IMeshElement3D<T>*>(copy)) {
        // The root may be the element itself or none: its bones start from
        // zero weights either way.
        mesh->getMutableSkeletonRootNode().setGUID(mesh->getGUID());
        mesh->calculateBones();
        vek_fuzz::check(mesh->getPolygonHull3D() == nullptr || !mesh->getSkeletonRootNode().isGUIDSet());
    }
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
        } else if (auto* hullElement = dynamic_cast<vek::IPolygonHullElement3D<float>*>(p_object)) {
            exerciseHullElement<float>(hullElement, p_format);
        } else if (auto* doubleHullElement = dynamic_cast<vek::IPolygonHullElement3D<double>*>(p_object)) {
            exerciseHullElement<double>(doubleHullElement, p_format);
        }
    });
    return 0;
}
