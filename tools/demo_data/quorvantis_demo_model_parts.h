// The pieces the demo models are built of: metallic-roughness materials
// whose base colour samples a small pattern texture, primitive shape
// elements drawn with one of them, plain group elements, and the model file
// with its embedded "Textures" and "Materials".
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_MODEL_PARTS_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_MODEL_PARTS_H

#include <functional>
#include <string>
#include <vector>

#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_model_textures.h"

#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/math/vek_vector3.h"

namespace vek {
class IImageTexture2D;
class IMaterial;
}  // namespace vek

namespace quorvantis::demo {

// How the game lights a model's materials. The pickups' placement turns
// physically based materials into its own; the enemies are drawn with
// their materials as stored, in levels without scene lights, so theirs
// carry the fixed-light shading (diffuse, ambient, specular) themselves.
enum class ModelLighting { PhysicallyBased, FixedLight };

// The model being built: its root and its materials, in order.
class ModelBuilder {
public:
    explicit ModelBuilder(const std::string& p_name, ModelLighting p_lighting = ModelLighting::PhysicallyBased);
    ~ModelBuilder();
    ModelBuilder(const ModelBuilder&) = delete;
    ModelBuilder& operator=(const ModelBuilder&) = delete;

    vek::IElement3D<float>* root() const { return m_root; }

    // A named material whose colour samples a texture of the pattern in
    // shades of p_color: physically based (shading model 1: base colour,
    // metallic and roughness), or with the fixed light the diffuse colour
    // of the legacy shading with a grey ambient and a faint highlight
    // (metallic and roughness then only choose the automatic pattern);
    // its index for the shapes.
    size_t addMaterial(const std::string& p_name, const Rgb& p_color, float p_metallic, float p_roughness,
                       TexturePattern p_pattern = TexturePattern::Automatic);

    // A group element under p_parent at p_position, turned by p_rotation
    // (degrees); the parent holds it.
    vek::IElement3D<float>* addGroup(vek::IElement3D<float>* p_parent, const std::string& p_name,
                                     const vek::Vector3<float>& p_position,
                                     const vek::Vector3<float>& p_rotation = vek::Vector3<float>(0.0f, 0.0f, 0.0f));
    // Primitive shapes centred on p_position (the cylinders, cones and
    // boxes stand along y, the torus lies in the x-z plane), drawn with the
    // material; the parent holds them.
    vek::IElement3D<float>* addBox(vek::IElement3D<float>* p_parent, const std::string& p_name, size_t p_material,
                                   const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_size,
                                   const vek::Vector3<float>& p_rotation = vek::Vector3<float>(0.0f, 0.0f, 0.0f));
    vek::IElement3D<float>* addSphere(vek::IElement3D<float>* p_parent, const std::string& p_name, size_t p_material,
                                      const vek::Vector3<float>& p_position, float p_radius,
                                      const vek::Vector3<float>& p_scale = vek::Vector3<float>(1.0f, 1.0f, 1.0f));
    vek::IElement3D<float>* addCylinder(vek::IElement3D<float>* p_parent, const std::string& p_name,
                                        size_t p_material, const vek::Vector3<float>& p_position, float p_radius,
                                        float p_height,
                                        const vek::Vector3<float>& p_rotation = vek::Vector3<float>(0.0f, 0.0f, 0.0f));
    vek::IElement3D<float>* addCone(vek::IElement3D<float>* p_parent, const std::string& p_name, size_t p_material,
                                    const vek::Vector3<float>& p_position, float p_lowerRadius, float p_upperRadius,
                                    float p_height,
                                    const vek::Vector3<float>& p_rotation = vek::Vector3<float>(0.0f, 0.0f, 0.0f));
    vek::IElement3D<float>* addTorus(vek::IElement3D<float>* p_parent, const std::string& p_name, size_t p_material,
                                     const vek::Vector3<float>& p_position, float p_ringRadius, float p_tubeRadius,
                                     const vek::Vector3<float>& p_rotation = vek::Vector3<float>(0.0f, 0.0f, 0.0f));

    // Fits the shapes' texture coordinates to their size, moves the
    // textures and materials into the root's embedded pack ("Textures",
    // "Materials"), names every GUID after the model and saves the tree in
    // vbf; false when the file cannot be written.
    bool save(const std::string& p_path);

private:
    // Places the element, gives it the material's attribute, hands it to
    // the parent.
    vek::IElement3D<float>* attach(vek::IElement3D<float>* p_parent, vek::IElement3D<float>* p_element,
                                   const std::string& p_name, size_t p_material, const vek::Vector3<float>& p_position,
                                   const vek::Vector3<float>& p_rotation);

    // A shape whose texture coordinates follow its local size: its
    // largest extent, and what shrinks its dimensions by a factor.
    struct SizedShape {
        vek::IElement3D<float>* m_element;
        float m_extent;
        std::function<void(float)> m_shrink;
    };

    // Draws every box, cylinder, cone and torus at a size whose largest
    // extent spans one texture repeat, scaled back up by its transform;
    // shapes with children or driven by a clip keep their size.
    void fitTextureCoordinates();

    std::string m_name;
    ModelLighting m_lighting;
    vek::IElement3D<float>* m_root;
    std::vector<vek::IMaterial*> m_materials;
    std::vector<vek::IImageTexture2D*> m_textures;
    std::vector<SizedShape> m_shapes;
};

// The model file at p_path (below the resources directory): a builder named
// after the file's base name, filled by p_build and saved.
DemoFile modelFile(const std::string& p_path, std::function<void(ModelBuilder&)> p_build,
                   ModelLighting p_lighting = ModelLighting::PhysicallyBased);
// An enemy model's file: its materials lit by the fixed light.
inline DemoFile enemyModelFile(const std::string& p_path, std::function<void(ModelBuilder&)> p_build)
{
    return modelFile(p_path, std::move(p_build), ModelLighting::FixedLight);
}

}  // namespace quorvantis::demo

#endif
