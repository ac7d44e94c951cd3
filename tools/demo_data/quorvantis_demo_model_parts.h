// The pieces the demo models are built of: metallic-roughness materials
// with a base colour, primitive shape elements drawn with one of them, plain
// group elements, and the model file with its embedded "Materials".
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_MODEL_PARTS_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_MODEL_PARTS_H

#include <functional>
#include <string>
#include <vector>

#include "tools/demo_data/quorvantis_demo_data.h"

#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/math/vek_vector3.h"

namespace vek {
class IMaterial;
}  // namespace vek

namespace quorvantis::demo {

struct Rgb {
    float r, g, b;
};

// The model being built: its root and its materials, in order.
class ModelBuilder {
public:
    explicit ModelBuilder(const std::string& p_name);
    ~ModelBuilder();
    ModelBuilder(const ModelBuilder&) = delete;
    ModelBuilder& operator=(const ModelBuilder&) = delete;

    vek::IElement3D<float>* root() const { return m_root; }

    // A named material (shading model 1: base colour, metallic and
    // roughness); its index for the shapes.
    size_t addMaterial(const std::string& p_name, const Rgb& p_color, float p_metallic, float p_roughness);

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

    // Moves the materials into the root's embedded pack ("Materials"), names
    // every GUID after the model and saves the tree in vbf; false when the
    // file cannot be written.
    bool save(const std::string& p_path);

private:
    // Places the element, gives it the material's attribute, hands it to
    // the parent.
    vek::IElement3D<float>* attach(vek::IElement3D<float>* p_parent, vek::IElement3D<float>* p_element,
                                   const std::string& p_name, size_t p_material, const vek::Vector3<float>& p_position,
                                   const vek::Vector3<float>& p_rotation);

    std::string m_name;
    vek::IElement3D<float>* m_root;
    std::vector<vek::IMaterial*> m_materials;
};

// The model file at p_path (below the resources directory): a builder named
// after the file's base name, filled by p_build and saved.
DemoFile modelFile(const std::string& p_path, std::function<void(ModelBuilder&)> p_build);

}  // namespace quorvantis::demo

#endif
