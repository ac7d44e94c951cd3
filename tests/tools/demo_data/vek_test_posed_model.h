// A loaded model posed at an instant of one of its clips: the triangles of
// every shape in model space with the base colour of its material, and the
// places of its elements, as the clip's keys put them.
#ifndef TESTS_TOOLS_DEMO_DATA_VEK_TEST_POSED_MODEL_H
#define TESTS_TOOLS_DEMO_DATA_VEK_TEST_POSED_MODEL_H

#include <string>
#include <vector>

#include "game/enemies/quorvantis_model_bounds.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/engine/vek_animation_node_sampling.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

namespace vek_test {

// Flattens a loaded element tree into coloured triangles by walking it depth first and multiplying
// each element's local matrix onto its parent's. Where the clip has a node for an element, the
// sample is written over the rest transform before the matrix is built. The triangle walk and the
// search for a named place compose matrices in the same way, so their results agree when both
// start from the same parent matrix. Colours come from the root's embedded resources, which is why
// the root travels down the recursion beside the current element. Nothing is cached: each element
// searches the clip again, and each shape its material.
struct PosedTriangle {
    vek::Vector3<float> m_corners[3];
    vek::Vector3<float> m_color;
    std::string m_element;
};

// The base colour of the material of the GUID in the model's embedded
// "Materials" (grey when there is none).
inline vek::Vector3<float> posedMaterialColor(vek::IElement3D<float>* p_root, const GUID_t& p_material)
{
    vek::IResourcesPack* pack = p_root->getEmbeddedResourcesPack();
    // A model without a pack, without the category or without resources in it falls through to the
    // grey at the end.
    vek::IResourcesCategory* materials = pack != nullptr ? pack->findCategory(0, vek::String("Materials")) : nullptr;
    if (materials != nullptr && materials->getResources() != nullptr) {
        vek::IHashMapOfObjects<GUID_t>* resources = materials->getResources();
        // Scans the values and compares each material's own GUID instead of looking up the map's
        // key. A material without nodes is passed over like one that does not match.
        for (auto it = resources->begin(); it != resources->end(); ++it) {
            vek::IMaterial* material = quorvantis::interfaceOf<vek::IMaterial>(it->m_second);
            if (material == nullptr || material->getGUID() != p_material || material->getNodes() == nullptr) {
                continue;
            }
            const vek::IHashMapOfObjects<GUID_t>* nodes = material->getNodes();
            for (auto node = nodes->begin(); node != nodes->end(); ++node) {
                vek::IColorRGBAMaterialNode* color =
                    quorvantis::interfaceOf<vek::IColorRGBAMaterialNode>(node->m_second);
                // The first colour node in the map's iteration order decides, so the result is
                // only definite for a material with a single one. Alpha is dropped.
                if (color != nullptr) {
                    const vek::ColorRGBA<float>& value = color->getValue().staticValue;
                    return vek::Vector3<float>(value.r, value.g, value.b);
                }
            }
        }
    }
    // The same grey that posedTriangles gives a shape without a material attribute; change both
    // together.
    return vek::Vector3<float>(0.5f, 0.5f, 0.5f);
}

// The element's node in the clip, or null.
inline vek::IAnimationNode<float>* posedNodeOf(vek::IAnimationAction<float>* p_clip, const GUID_t& p_element)
{
    // Null here makes the callers keep the rest transform, which is how a null clip yields the
    // rest pose.
    if (p_clip == nullptr || p_clip->getNodes() == nullptr) {
        return nullptr;
    }
    const vek::IArrayOfObjects* nodes = p_clip->getNodes();
    for (uint64_t i = 0; i < nodes->getSize(); ++i) {
        vek::IAnimationNode<float>* node = quorvantis::interfaceOf<vek::IAnimationNode<float>>(nodes->get(uint32_t(i)));
        // Matched by the GUID of the element the node refers to, not by name, so elements that
        // share a name are still told apart. The first match wins.
        if (node != nullptr && node->getNodeRef().getGUID() == p_element) {
            return node;
        }
    }
    return nullptr;
}

// Appends the triangles of the element and its children placed by the
// parent's matrix and the clip at p_time (the rest pose without a clip).
inline void posedTriangles(vek::IElement3D<float>* p_root, vek::IElement3D<float>* p_element,
                           const vek::Matrix4x4<float>& p_parent, vek::IAnimationAction<float>* p_clip, double p_time,
                           std::vector<PosedTriangle>& p_triangles)
{
    // A local transform, so sampling writes here and the pose is not assigned back to the element.
    vek::Transform3D<float> transform = p_element->getTransform();
    if (vek::IAnimationNode<float>* node = posedNodeOf(p_clip, p_element->getGUID())) {
        vek::vek_sampleAnimationNode(node, &transform, p_time);
    }
    // The parent stands on the left: a point goes through the element's own transform first and
    // then through those of its ancestors. Swapping the factors would misplace the children of a
    // rotated parent.
    const vek::Matrix4x4<float> matrix = p_parent * quorvantis::elementLocalMatrix(transform);
    vek::IShapeElement3D<float>* shape = quorvantis::interfaceOf<vek::IShapeElement3D<float>>(p_element);
    // An element that is no shape, or has no hull, adds no triangles, but its matrix still carries
    // its children.
    const vek::PolygonHull3D<float>* hull =
        shape != nullptr ? shape->getShapeElement3DReserved()->getPolygonHull3D() : nullptr;
    if (hull != nullptr) {
        // Only the graphics attribute at index 0 is looked at; if it is not a material attribute,
        // the shape turns grey.
        vek::IMaterialGraphicsAttribute* attribute =
            quorvantis::interfaceOf<vek::IMaterialGraphicsAttribute>(p_element->getGraphicsAttribute(0));
        const vek::Vector3<float> color = attribute != nullptr
                                              ? posedMaterialColor(p_root, attribute->getMaterial().getGUID())
                                              : vek::Vector3<float>(0.5f, 0.5f, 0.5f);
        const std::string name = p_element->getName().getData();
        // Hull points are in the element's own space and are transformed anew for each corner, so
        // a point shared by three triangles is multiplied three times.
        const auto corner = [&](uint32_t p_index) {
            return matrix * hull->points.m_data[p_index];
        };
        for (size_t t = 0; t < hull->triangles.getSize(); ++t) {
            const auto& indices = hull->triangles.m_data[t].indices;
            p_triangles.push_back({{corner(indices[0]), corner(indices[1]), corner(indices[2])}, color, name});
        }
        // Each quad is split along the diagonal from its first to its third corner, which keeps
        // the winding: indices 4, 5, 6, 7 become 4, 5, 6 and 4, 6, 7. A hull of six quads thus
        // adds twelve triangles.
        for (size_t q = 0; q < hull->quads.getSize(); ++q) {
            const auto& indices = hull->quads.m_data[q].indices;
            p_triangles.push_back({{corner(indices[0]), corner(indices[1]), corner(indices[2])}, color, name});
            p_triangles.push_back({{corner(indices[0]), corner(indices[2]), corner(indices[3])}, color, name});
        }
    }
    vek::IListOfObjects* children = p_element->getNodes();
    if (children != nullptr) {
        for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            vek::IElement3D<float>* child = quorvantis::interfaceOf<vek::IElement3D<float>>(*it);
            if (child != nullptr) {
                // Children get this element's matrix, not p_parent, so the motion of a joint
                // reaches everything below it. Their triangles follow the element's own in the
                // list.
                posedTriangles(p_root, child, matrix, p_clip, p_time, p_triangles);
            }
        }
    }
}

// The model-space place at p_time of the clip of the first element named
// p_name below p_element (placed by p_parent); false when there is none.
inline bool posedPlace(vek::IElement3D<float>* p_element, const vek::Matrix4x4<float>& p_parent,
                       const std::string& p_name, vek::IAnimationAction<float>* p_clip, double p_time,
                       vek::Vector3<float>& p_place)
{
    // Has to stay in step with the composition in posedTriangles, or a place would no longer lie
    // on the triangles posed at the same time.
    vek::Transform3D<float> transform = p_element->getTransform();
    if (vek::IAnimationNode<float>* node = posedNodeOf(p_clip, p_element->getGUID())) {
        vek::vek_sampleAnimationNode(node, &transform, p_time);
    }
    const vek::Matrix4x4<float> matrix = p_parent * quorvantis::elementLocalMatrix(transform);
    // The element itself is tested before its children, so p_element can be the match, and of two
    // equal names the one met first in depth-first order wins.
    if (p_name == p_element->getName().getData()) {
        // Transforming the origin leaves just the translation of the matrix, the element's pivot
        // and not the middle of its geometry.
        p_place = matrix * vek::Vector3<float>(0.0f, 0.0f, 0.0f);
        return true;
    }
    vek::IListOfObjects* children = p_element->getNodes();
    if (children != nullptr) {
        for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            vek::IElement3D<float>* child = quorvantis::interfaceOf<vek::IElement3D<float>>(*it);
            // A match ends the search at every level on the way up, so later siblings cannot
            // overwrite p_place.
            if (child != nullptr && posedPlace(child, matrix, p_name, p_clip, p_time, p_place)) {
                return true;
            }
        }
    }
    // p_place is left as the caller set it, so the return value has to be checked before using it.
    return false;
}

// The model's triangles at p_time of the clip (null: the rest pose).
inline std::vector<PosedTriangle> posedModel(vek::IElement3D<float>* p_root, vek::IAnimationAction<float>* p_clip,
                                             double p_time)
{
    std::vector<PosedTriangle> triangles;
    vek::Matrix4x4<float> identity;
    identity.setIdentity();
    // The root is passed both as the source of materials and as the first element. Its own
    // transform still applies on top of the identity, so a scaled root scales the triangles.
    posedTriangles(p_root, p_root, identity, p_clip, p_time, triangles);
    return triangles;
}

}  // namespace vek_test

#endif
