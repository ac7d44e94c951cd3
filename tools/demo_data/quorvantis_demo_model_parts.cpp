/*
 * Builds a 3D model as a tree of elements with generated textures and materials, then writes it to
 * one file. A ModelBuilder owns the root and gathers textures, materials and sized shapes in lists
 * as parts are added; the save step rescales the shapes to fit their textures, moves the resources
 * into the root's embedded pack, renames the GUIDs and writes the tree. Materials have to be added
 * before the parts that use them, since a part names its material by index into the list. Clips
 * have to be on the root before the save, which looks there for the elements they drive. A model
 * can also be wrapped as a job that builds and saves it later.
 */
#include "tools/demo_data/quorvantis_demo_model_parts.h"

#include <algorithm>

#include "tools/demo_data/quorvantis_demo_model_kit.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_cone_element_3d.h"
#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_common/shapes/vek_i_cylinder_element_3d.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_common/shapes/vek_i_torus_element_3d.h"

namespace quorvantis::demo {

namespace {

// A node in the material's map; the map holds it.
template <typename Node>
Node* addNode(vek::IMaterial* p_material)
{
    // The node is keyed by its own GUID, the same GUID that refer() writes into an input. The
    // release gives up the creating reference once the map has its own, so the returned pointer is
    // borrowed and lives as long as the material keeps the node.
    Node* node = vek_createObject<Node>();
    p_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    node->release();
    return node;
}

// Connects a material input to output 0 of a node, by pointer and by GUID. The node should already
// be in the map of the same material, as addNode() leaves it.
void refer(vek::ExpressionNodeReference<vek::IMaterialNode>& p_reference, vek::IMaterialNode* p_node)
{
    p_reference.setObjectAndOutput(p_node, p_node->getGUID(), 0);
}

// Sampler values of the texture node.
constexpr int16_t kExtendRepeat = 1;
constexpr int16_t kFilteringLinear = 1;

// The resources moved into a category of the root's embedded pack; the
// pack holds them.
template <typename Resource>
void embed(vek::IElement3D<float>* p_root, const char* p_category, std::vector<Resource*>& p_resources)
{
    // An empty list adds no category to the pack.
    if (p_resources.empty()) {
        return;
    }
    vek::IResourcesCategory* category = vek_createObject<vek::IResourcesCategory>();
    category->setName(vek::String(p_category));
    for (Resource* resource : p_resources) {
        category->pushBackResource(resource);
        // Ends the builder's reference, after the category has taken the resource.
        resource->release();
    }
    // The pointers are no longer the builder's to release; if they stayed in the list, the
    // destructor would release them a second time.
    p_resources.clear();
    p_root->getMutableEmbeddedResourcesPack(0)->insertCategory(category);
    category->release();
}

// The GUIDs of the elements the root's clips drive.
std::vector<GUID_t> drivenElements(vek::IElement3D<float>* p_root)
{
    std::vector<GUID_t> driven;
    // A root without an animation, or with one that has no clip map, drives nothing and gives an
    // empty list.
    vek::IAnimation<float>* animation = p_root->getAnimation();
    const vek::IHashMapOfObjects<vek::String>* clips = animation != nullptr ? animation->getActions() : nullptr;
    if (clips == nullptr) {
        return driven;
    }
    for (auto it = clips->begin(); it != clips->end(); ++it) {
        vek::IAnimationAction<float>* clip = dynamic_cast<vek::IAnimationAction<float>*>(it->m_second);
        // An entry that is not a clip leaves this null, and the loop below then runs zero times.
        const vek::IArrayOfObjects* nodes = clip != nullptr ? clip->getNodes() : nullptr;
        for (uint64_t i = 0; nodes != nullptr && i < nodes->getSize(); ++i) {
            vek::IAnimationNode<float>* node = dynamic_cast<vek::IAnimationNode<float>*>(nodes->get(uint32_t(i)));
            if (node != nullptr) {
                // An element driven by two clips is listed twice, which does no harm because the
                // list is only searched.
                driven.push_back(node->getNodeRef().getGUID());
            }
        }
    }
    return driven;
}

}  // namespace

// The root starts with one reference, which the builder keeps until its destructor. The name
// serves twice: as the root's name and, in save(), as the seed of the GUIDs.
ModelBuilder::ModelBuilder(const std::string& p_name, ModelLighting p_lighting)
    : m_name(p_name), m_lighting(p_lighting), m_root(vek_createObject<vek::IElement3D<float>>())
{
    m_root->setName(vek::String(p_name.c_str()));
}

// Releases what save() has not handed to the pack. After a save both lists are empty and only the
// root is left to release; without one, the materials and textures still belong to the builder.
// The elements in m_shapes are not released here, as the tree holds them.
ModelBuilder::~ModelBuilder()
{
    for (vek::IMaterial* material : m_materials) {
        material->release();
    }
    for (vek::IImageTexture2D* texture : m_textures) {
        texture->release();
    }
    m_root->release();
}

// Makes a texture and a material that samples it, and returns the index by which the add methods
// take the material. The index is good until save() empties the list. With FixedLight the metallic
// and roughness values count only toward the choice of an automatic pattern; otherwise they also
// become constant nodes of the material.
size_t ModelBuilder::addMaterial(const std::string& p_name, const Rgb& p_color, float p_metallic, float p_roughness,
                                 TexturePattern p_pattern)
{
    vek::IMaterial* material = vek_createObject<vek::IMaterial>();
    material->setName(vek::String(p_name.c_str()));
    material->setShadingModel(m_lighting == ModelLighting::FixedLight ? vek::VEK_SHADING_MODEL_LEGACY
                                                                      : vek::VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    material->setAlphaMode(vek::VEK_ALPHA_MODE_OPAQUE);

    const TexturePattern pattern =
        p_pattern == TexturePattern::Automatic ? patternFor(p_metallic, p_roughness) : p_pattern;
    vek::IImageTexture2D* texture = createPatternTexture(p_name, pattern, p_color);
    VEK_ASSERT(texture != NULL);
    m_textures.push_back(texture);
    vek::IImageTexture2DMaterialNode* sample = addNode<vek::IImageTexture2DMaterialNode>(material);
    // The texture is named by GUID with no object pointer. The texture itself goes into the root's
    // pack in save(), and nameGUIDs() then replaces the GUID here and on the texture alike, so the
    // two still match.
    sample->getMutableTexture().staticValue.setObject(nullptr, texture->getGUID());
    sample->setTexCoordIndex(0);
    // Repeating matters for shapes that fitTextureCoordinates() leaves at their built size: at
    // half a repeat per unit, a driven box 5 units long runs over 2.5 repeats.
    sample->getMutableHExtend().staticValue = kExtendRepeat;
    sample->getMutableVExtend().staticValue = kExtendRepeat;
    sample->getMutableFiltering().staticValue = kFilteringLinear;
    vek::ILightingMaterialStage* lighting = material->getMutableLightingStage(0);
    if (m_lighting == ModelLighting::FixedLight) {
        // The legacy model takes the texture as its diffuse colour, with constant grey ambient and
        // specular terms.
        refer(lighting->getMutableDiffuse(), sample);
        vek::IVector4MaterialNode* ambient = addNode<vek::IVector4MaterialNode>(material);
        ambient->getMutableValue().staticValue = vek::Vector4<float>(0.8f, 0.8f, 0.8f, 1.0f);
        refer(lighting->getMutableAmbient(), ambient);
        vek::IColorRGBAMaterialNode* specular = addNode<vek::IColorRGBAMaterialNode>(material);
        specular->getMutableValue().staticValue = vek::ColorRGBA<float>(0.12f, 0.12f, 0.12f, 1.0f);
        refer(lighting->getMutableSpecular(), specular);
        lighting->setShininess(32.0f);
    } else {
        // The metallic-roughness model takes the same texture as its base colour, through a stage
        // of its own that has to be enabled besides the lighting stage.
        vek::IBaseColorMaterialStage* baseColor = material->getMutableBaseColorStage(0);
        refer(baseColor->getMutableInput(), sample);
        baseColor->setEnabled(1);
        vek::IScalarMaterialNode* metallic = addNode<vek::IScalarMaterialNode>(material);
        metallic->getMutableValue().staticValue = p_metallic;
        vek::IScalarMaterialNode* roughness = addNode<vek::IScalarMaterialNode>(material);
        roughness->getMutableValue().staticValue = p_roughness;
        refer(lighting->getMutableMetallic(), metallic);
        refer(lighting->getMutableRoughness(), roughness);
    }
    lighting->setEnabled(1);

    // The vertex data the material reads: positions, normals for the lighting and one set of 2D
    // coordinates for the texture.
    vek::IVertexAttributesLayout* layout = material->getMutableVertexAttributesLayout(0);
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, vek::VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, vek::VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, vek::VEK_VARIABLE_VECTOR2_FLOAT, 0, 1);
    material->relocateMaterialNodes();
    m_materials.push_back(material);
    return m_materials.size() - 1;
}

// The common last step of the add methods. It takes over the caller's creating reference: the
// parent gets the element first and the release follows, so the returned pointer is borrowed from
// the tree. It sets position and rotation but leaves the scale alone, which addSphere() relies on.
vek::IElement3D<float>* ModelBuilder::attach(vek::IElement3D<float>* p_parent, vek::IElement3D<float>* p_element,
                                             const std::string& p_name, size_t p_material,
                                             const vek::Vector3<float>& p_position,
                                             const vek::Vector3<float>& p_rotation)
{
    p_element->setName(vek::String(p_name.c_str()));
    p_element->getMutableTransform().position = p_position;
    p_element->getMutableTransform().rotation = p_rotation;
    // An index past the end of the list means no material: the element gets no graphics attribute
    // and no error is raised. addGroup() uses this on purpose, but a mistaken index has the same
    // quiet result.
    if (p_material < m_materials.size()) {
        vek::IMeshGraphicsAttribute* attribute = vek_createObject<vek::IMeshGraphicsAttribute>();
        attribute->setGenerateNormals(1);
        attribute->setNormalsAngle(35.0f);
        attribute->getMutableMaterial().setObject(nullptr, m_materials[p_material]->getGUID());
        p_element->setGraphicsAttribute(0, attribute);
        attribute->release();
    }
    p_parent->pushBack(p_element);
    p_element->release();
    return p_element;
}

// Passes the size of the material list as the index, which is one past the last material, so
// attach() adds no graphics and the group just carries a transform for its children.
vek::IElement3D<float>* ModelBuilder::addGroup(vek::IElement3D<float>* p_parent, const std::string& p_name,
                                               const vek::Vector3<float>& p_position,
                                               const vek::Vector3<float>& p_rotation)
{
    return attach(p_parent, vek_createObject<vek::IElement3D<float>>(), p_name, m_materials.size(), p_position,
                  p_rotation);
}

vek::IElement3D<float>* ModelBuilder::addBox(vek::IElement3D<float>* p_parent, const std::string& p_name,
                                             size_t p_material, const vek::Vector3<float>& p_position,
                                             const vek::Vector3<float>& p_size, const vek::Vector3<float>& p_rotation)
{
    vek::ICuboidElement3D<float>* box = vek_createObject<vek::ICuboidElement3D<float>>();
    vek::RoundedCuboid<float>* shape = box->getMutableRoundedCuboid(0, 1);
    shape->width = p_size.x;
    shape->height = p_size.y;
    shape->depth = p_size.z;
    // Remembers the longest side and a way to resize the box for fitTextureCoordinates(). The
    // callback holds a bare pointer, so the box must stay in the tree until the save.
    m_shapes.push_back({box, std::max({p_size.x, p_size.y, p_size.z}), [box](float p_factor) {
                            vek::RoundedCuboid<float>* cuboid = box->getMutableRoundedCuboid(0, 1);
                            cuboid->width *= p_factor;
                            cuboid->height *= p_factor;
                            cuboid->depth *= p_factor;
                        }});
    return attach(p_parent, box, p_name, p_material, p_position, p_rotation);
}

// Adds no entry to m_shapes, because a sphere wraps the texture once around whatever its size. A
// scale that differs by axis makes an ellipsoid.
vek::IElement3D<float>* ModelBuilder::addSphere(vek::IElement3D<float>* p_parent, const std::string& p_name,
                                                size_t p_material, const vek::Vector3<float>& p_position,
                                                float p_radius, const vek::Vector3<float>& p_scale)
{
    vek::ISphereElement3D<float>* sphere = vek_createObject<vek::ISphereElement3D<float>>();
    sphere->getMutableSphere(0, 1)->radius = p_radius;
    sphere->setRotationSegments(20);
    sphere->setVerticalSegments(12);
    sphere->getMutableTransform().scale = p_scale;
    return attach(p_parent, sphere, p_name, p_material, p_position, vek::Vector3<float>(0.0f, 0.0f, 0.0f));
}

vek::IElement3D<float>* ModelBuilder::addCylinder(vek::IElement3D<float>* p_parent, const std::string& p_name,
                                                  size_t p_material, const vek::Vector3<float>& p_position,
                                                  float p_radius, float p_height,
                                                  const vek::Vector3<float>& p_rotation)
{
    vek::ICylinderElement3D<float>* cylinder = vek_createObject<vek::ICylinderElement3D<float>>();
    vek::Cylinder<float>* shape = cylinder->getMutableCylinder(0, 1);
    shape->radius = p_radius;
    shape->height = p_height;
    shape->upperCap = 1;
    shape->lowerCap = 1;
    cylinder->setRotationSegments(20);
    // The extent is the larger of diameter and height: radius 0.5 and height 3 give 3, radius 2
    // and height 1 give 4.
    m_shapes.push_back({cylinder, std::max(2.0f * p_radius, p_height), [cylinder](float p_factor) {
                            vek::Cylinder<float>* shape = cylinder->getMutableCylinder(0, 1);
                            shape->radius *= p_factor;
                            shape->height *= p_factor;
                        }});
    return attach(p_parent, cylinder, p_name, p_material, p_position, p_rotation);
}

vek::IElement3D<float>* ModelBuilder::addCone(vek::IElement3D<float>* p_parent, const std::string& p_name,
                                              size_t p_material, const vek::Vector3<float>& p_position,
                                              float p_lowerRadius, float p_upperRadius, float p_height,
                                              const vek::Vector3<float>& p_rotation)
{
    vek::IConeElement3D<float>* cone = vek_createObject<vek::IConeElement3D<float>>();
    vek::Cone<float>* shape = cone->getMutableCone(0, 1);
    shape->lowerRadius = p_lowerRadius;
    shape->upperRadius = p_upperRadius;
    shape->height = p_height;
    shape->upperCap = 1;
    shape->lowerCap = 1;
    cone->setRotationSegments(20);
    // Either end may be the wider one, so both diameters are compared with the height.
    m_shapes.push_back({cone, std::max({2.0f * p_lowerRadius, 2.0f * p_upperRadius, p_height}), [cone](float p_factor) {
                            vek::Cone<float>* shape = cone->getMutableCone(0, 1);
                            shape->lowerRadius *= p_factor;
                            shape->upperRadius *= p_factor;
                            shape->height *= p_factor;
                        }});
    return attach(p_parent, cone, p_name, p_material, p_position, p_rotation);
}

vek::IElement3D<float>* ModelBuilder::addTorus(vek::IElement3D<float>* p_parent, const std::string& p_name,
                                               size_t p_material, const vek::Vector3<float>& p_position,
                                               float p_ringRadius, float p_tubeRadius,
                                               const vek::Vector3<float>& p_rotation)
{
    vek::ITorusElement3D<float>* torus = vek_createObject<vek::ITorusElement3D<float>>();
    vek::Torus<float>* shape = torus->getMutableTorus(0, 1);
    shape->ringRadius = p_ringRadius;
    shape->tubeRadius = p_tubeRadius;
    torus->setRotationSegments(24);
    torus->setTubeSegments(10);
    // The full width across the ring, with the tube counted on both sides: ring radius 1 and tube
    // radius 0.25 give 2.5.
    m_shapes.push_back({torus, 2.0f * (p_ringRadius + p_tubeRadius), [torus](float p_factor) {
                            vek::Torus<float>* shape = torus->getMutableTorus(0, 1);
                            shape->ringRadius *= p_factor;
                            shape->tubeRadius *= p_factor;
                        }});
    return attach(p_parent, torus, p_name, p_material, p_position, p_rotation);
}

// Resizes the geometry of each eligible shape so that its longest extent is 2 local units, one
// texture repeat, and puts the inverse into the element's scale so that the size seen stays the
// same. A box of 8 x 4 x 2 has factor 2 / 8 = 0.25: its geometry becomes 2 x 1 x 0.5 and its scale
// is multiplied by 4. A shape smaller than 2 units grows instead: an extent of 0.5 gives factor 4
// and scale 0.25.
void ModelBuilder::fitTextureCoordinates()
{
    // The mesh of a shape maps half a texture repeat to each local unit
    // (spheres wrap it once around, whatever their size).
    constexpr float kUnitsPerRepeat = 2.0f;
    const std::vector<GUID_t> driven = drivenElements(m_root);
    for (const SizedShape& shape : m_shapes) {
        vek::IListOfObjects* children = shape.m_element->getNodes();
        // Three kinds of shape keep their built size. An extent that is zero, negative or not a
        // number would make the factor useless, and the negated test catches all three. An element
        // with children would pass the new scale on to them. An element driven by a clip is left
        // alone whichever of its tracks have keys.
        if (!(shape.m_extent > 0.0f) || (children != nullptr && children->begin() != children->end()) ||
            std::find(driven.begin(), driven.end(), shape.m_element->getGUID()) != driven.end()) {
            continue;
        }
        const float factor = kUnitsPerRepeat / shape.m_extent;
        shape.m_shrink(factor);
        // Multiplies rather than assigns, so a scale set on the element beforehand is kept.
        shape.m_element->getMutableTransform().scale *= 1.0f / factor;
    }
    // The recorded extents are now out of date. Going over them again would apply the same factor
    // to geometry already resized, so a second save has to find the list empty.
    m_shapes.clear();
}

// The order matters: the resources are embedded before nameGUIDs() runs, so that one pass renames
// them together with the references to them. The embedding empties the builder's lists, so
// materials and parts belong before this call. Returns false when the file could not be written.
bool ModelBuilder::save(const std::string& p_path)
{
    fitTextureCoordinates();
    embed(m_root, "Textures", m_textures);
    embed(m_root, "Materials", m_materials);
    model_kit::nameGUIDs(m_root, m_name);
    // The directory keeps its closing slash: "out/models/crate.bin" gives "out/models/", and a
    // path without a slash gives an empty string.
    const size_t slash = p_path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : p_path.substr(0, slash + 1);
    return vek_saveToFile(m_root, vek::String(p_path.c_str()), vek::String(), 0, vek::String(directory.c_str())) != 0;
}

// Nothing is built here: the returned entry holds a function that makes a fresh builder, runs
// p_build on it and saves. The function keeps copies of the name, p_build and the lighting, so it
// may run after this call has returned.
DemoFile modelFile(const std::string& p_path, std::function<void(ModelBuilder&)> p_build, ModelLighting p_lighting)
{
    const size_t slash = p_path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    // The file name without directory and extension: for "models/crate.bin" the start is 7 and the
    // last dot is at 12, which gives the 5 characters "crate". With no dot the count is huge and
    // substr() stops at the end of the path.
    const std::string name = p_path.substr(start, p_path.rfind('.') - start);
    // The name comes from p_path and not from p_file, so the GUIDs do not depend on where the file
    // is written.
    return DemoFile{p_path, [name, p_build, p_lighting](const std::string& p_file, Lettering&) {
                        ModelBuilder builder(name, p_lighting);
                        p_build(builder);
                        return builder.save(p_file);
                    }};
}

}  // namespace quorvantis::demo
