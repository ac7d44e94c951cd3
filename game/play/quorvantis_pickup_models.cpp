// Loading the pickup models and making the tinted coins.
#include "game/play/quorvantis_pickup_models.h"

#include "game/enemies/quorvantis_model_bounds.h"
#include "game/support/quorvantis_fatal.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"

namespace quorvantis {

// The function's name must match the one given to setMainFunction in adaptMaterial. Both pulse and
// flow run from 0 to 1, so intensity stays between 0.06 and 0.43. Green is at most 0.26 of it and
// blue 0.04, which makes the glow red.
const char* const kShieldFluidGlowCode =
    "\n"
    "vec4 shieldFluidGlow(vec2 uv, vec2 size)\n"
    "{\n"
    "    float t = environment.time;\n"
    "    float pulse = 0.5 + 0.5 * sin(t * 6.0);\n"
    "    float flow = 0.5 + 0.5 * sin(uv.x * 25.0 + 1.7 * sin(uv.y * 14.0 - t * 2.8) - t * 3.0);\n"
    "    float intensity = 0.06 + (0.15 + 0.22 * flow) * pulse;\n"
    "    return vec4(intensity, intensity * (0.08 + 0.18 * flow), intensity * 0.04, 1.0);\n"
    "}\n";

namespace {

// Adds the node to the material's nodes (the material holds it) and gives
// the caller a reference to which the stage input can point.
template <typename N>
N* addNode(vek::IMaterial* p_material)
{
    N* node = vek_createObject<N>();
    VEK_ASSERT(node != NULL);
    p_material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
    // From here the material's node list keeps the node alive; the returned pointer is borrowed
    // and callers must not release it.
    node->release();
    return node;
}

template <typename N>
void pointAt(vek::ExpressionNodeReference<vek::IMaterialNode>& p_input, N* p_node)
{
    // The input receives the node's address together with its GUID, and reads the node's output 0.
    p_input.setObjectAndOutput(p_node, p_node->getGUID(), 0);
}

vek::IColorRGBAMaterialNode* addColourNode(vek::IMaterial* p_material, float p_r, float p_g, float p_b, float p_a)
{
    vek::IColorRGBAMaterialNode* node = addNode<vek::IColorRGBAMaterialNode>(p_material);
    node->getMutableValue().staticValue = vek::ColorRGBA<float>(p_r, p_g, p_b, p_a);
    return node;
}

// The game's lighting of a pickup material: Phong in place of the model's
// physically based shading, a grey ambient, and the shield's glass and glow.
void adaptMaterial(vek::IMaterial* p_material)
{
    vek::ILightingMaterialStage* lighting = p_material->getMutableLightingStage(0);
    const vek::IBaseColorMaterialStage* baseColor = p_material->getBaseColorStage();
    // Materials without a base colour stage, or with another shading model, keep their own diffuse
    // and specular inputs and get only the changes further down.
    if (baseColor != nullptr && p_material->getShadingModel() == vek::ShadingModelEnum(1)) {
        // The input is passed on before the base colour stage is released, because baseColor
        // points to that stage and cannot be used afterwards.
        lighting->setDiffuse(baseColor->getInput());
        p_material->releaseBaseColorStage();
        p_material->setShadingModel(vek::ShadingModelEnum(0));
        pointAt(lighting->getMutableSpecular(), addColourNode(p_material, 0.12f, 0.12f, 0.12f, 1.0f));
        lighting->setShininess(32.0f);
    }
    // Applied to every material that comes through here, whether or not its shading was changed
    // above.
    vek::IVector4MaterialNode* ambient = addNode<vek::IVector4MaterialNode>(p_material);
    ambient->getMutableValue().staticValue = vek::Vector4<float>(0.8f, 0.8f, 0.8f, 1.0f);
    pointAt(lighting->getMutableAmbient(), ambient);
    // The match is on the exact material name in the model file; renaming the material there drops
    // the effect without an error.
    if (p_material->getName() == "ShieldGlass") {
        vek::IScalarMaterialNode* opacity = addNode<vek::IScalarMaterialNode>(p_material);
        // The glass covers 22 percent of what lies behind it.
        opacity->getMutableValue().staticValue = 0.22f;
        vek::IOpacityMaterialStage* stage = p_material->getMutableOpacityStage(0);
        pointAt(stage->getMutableInput(), opacity);
        stage->setEnabled(1);
        p_material->setAlphaMode(vek::AlphaModeEnum(3));
    } else if (p_material->getName() == "ShieldCore") {
        vek::IShaderProgramTexture2DMaterialNode* glow = addNode<vek::IShaderProgramTexture2DMaterialNode>(p_material);
        glow->setTexCoordIndex(0);
        glow->setTextureSize(vek::RectSize<float>(1.0f, 1.0f));
        glow->setMainFunction(vek::String("shieldFluidGlow"));
        glow->setShaderCode(vek::String(kShieldFluidGlowCode));
        vek::IEmissiveMaterialStage* stage = p_material->getMutableEmissiveStage(0);
        pointAt(stage->getMutableInput(), glow);
        stage->setEnabled(1);
    }
    // Comes after all nodes are added and all inputs connected, so that it sees the finished set;
    // makeTintedCoin keeps the same order.
    p_material->relocateMaterialNodes();
}

vek::ITemplate3D<float>* pushTemplate(vek::IElement3D<float>* p_content, const char* p_name,
                                      vek::IResourcesCategory* p_templates)
{
    // The templates category is required, while the textures and materials categories may be null
    // in makePickupModel.
    VEK_ASSERT(p_templates != NULL);
    vek::ITemplate3D<float>* modelTemplate = vek_createObject<vek::ITemplate3D<float>>();
    VEK_ASSERT(modelTemplate != NULL);
    modelTemplate->setName(vek::String(p_name));
    modelTemplate->setContent(p_content);
    p_templates->pushBackResource(modelTemplate);
    // The category now holds the template, so the returned pointer stays good until the category
    // is emptied, which unloadLevel does.
    modelTemplate->release();
    return modelTemplate;
}

BoundingBox measure(vek::IElement3D<float>* p_root)
{
    ModelBounds bounds;
    bounds.addNode(p_root, 0);
    // Walks by index and reads the size anew on each pass, so nodes appended during the walk are
    // covered too. It stops as soon as the bounds turn invalid, and the result is then the empty
    // box instead of a partial one.
    for (size_t k = 0; k < bounds.m_nodes.size() && bounds.m_valid; ++k) {
        bounds.includeNode(k);
    }
    return bounds.m_valid ? bounds.computeBounds(0.0, 0.0) : makeEmptyBoundingBox();
}

}  // namespace

PickupModel makePickupModel(vek::IObject* p_loaded, const char* p_name, const PickupCategories& p_categories,
                            vek::IMaterial** p_coinFace)
{
    vek::IElement3D<float>* root = interfaceOf<vek::IElement3D<float>>(p_loaded);
    vek::IResourcesPack* pack = root != nullptr ? root->getEmbeddedResourcesPack() : nullptr;
    vek::IResourcesCategory* materials = pack != nullptr ? pack->findCategory(0, vek::String("Materials")) : nullptr;
    // A null object, one that is no 3D element and one without a pack all arrive here with
    // materials null, so this single test covers every rejected model. Nothing has been put in the
    // categories yet.
    if (materials == nullptr || materials->getResources() == nullptr || materials->getResources()->isEmpty()) {
        if (p_loaded != nullptr) {
            p_loaded->release();
        }
        return PickupModel{nullptr, makeEmptyBoundingBox()};
    }
    // Textures are optional: a model without them is still accepted.
    vek::IResourcesCategory* textures = pack->findCategory(0, vek::String("Textures"));
    if (textures != nullptr && textures->getResources() != nullptr && p_categories.m_textures != nullptr) {
        vek::IHashMapOfObjects<GUID_t>* resources = textures->getResources();
        for (auto it = resources->begin(); it != resources->end(); ++it) {
            vek::IResource* texture = interfaceOf<vek::IResource>(it->m_second);
            if (texture != nullptr) {
                p_categories.m_textures->pushBackResource(texture);
            }
        }
    }
    vek::IHashMapOfObjects<GUID_t>* resources = materials->getResources();
    for (auto it = resources->begin(); it != resources->end(); ++it) {
        vek::IMaterial* material = interfaceOf<vek::IMaterial>(it->m_second);
        if (material == nullptr) {
            continue;
        }
        adaptMaterial(material);
        if (p_categories.m_materials != nullptr) {
            p_categories.m_materials->pushBackResource(material);
        }
        // The pointer handed out carries no reference of its own, so a caller who asks for it
        // needs a materials category to keep the material alive once the pack is cleared. If
        // several materials have this name, the last one visited is returned.
        if (p_coinFace != nullptr && material->getName() == "CoinFace") {
            *p_coinFace = material;
        }
    }
    // Must follow both loops: until they have run, the pack may be the only holder of the textures
    // and materials. The template's content then goes without its own copy of the pack.
    root->clearEmbeddedResourcesPack();
    PickupModel model{nullptr, measure(root)};
    model.m_template = pushTemplate(root, p_name, p_categories.m_templates);
    // Gives up the reference taken over from the loader; the template keeps the element as its
    // content.
    root->release();
    return model;
}

PickupModel loadPickupModel(const vek::String& p_path, const char* p_name, const PickupCategories& p_categories,
                            vek::IMaterial** p_coinFace)
{
    vek::IObject* loaded = vek_loadFromFile(p_path, vek::String("v3d"), vek::String());
    const PickupModel model = makePickupModel(loaded, p_name, p_categories, p_coinFace);
    // Ends the process here, so callers can use m_template without a null test.
    if (model.m_template == nullptr) {
        QUORVANTIS_FATAL("Unable to load pickup model %s", p_path.getData());
    }
    return model;
}

vek::ITemplate3D<float>* makeTintedCoin(vek::ITemplate3D<float>* p_credits, vek::IMaterial* p_coinFace,
                                        const float p_colour[4], const char* p_name,
                                        const PickupCategories& p_categories)
{
    // The credits template's content is only the source of a clone and is not changed, so plain
    // credits keep their look.
    vek::IElement3D<float>* element = interfaceOf<vek::IElement3D<float>>(p_credits->getContent(0));
    vek::IMaterial* material = interfaceOf<vek::IMaterial>(p_coinFace->clone());
    VEK_ASSERT(element != NULL && material != NULL);
    vek::IElement3D<float>* coin = interfaceOf<vek::IElement3D<float>>(element->clone());
    VEK_ASSERT(coin != NULL);
    // The copy needs an identity of its own. If it kept the coin face's GUID, the replacement
    // below would map that GUID to itself and the coin would not change colour.
    material->clearGUID(0);
    const GUID_t tinted = material->getGUID();
    // Only the diffuse input is pointed at the new colour; specular and ambient stay as
    // adaptMaterial left them.
    pointAt(material->getMutableLightingStage(0)->getMutableDiffuse(),
            addColourNode(material, p_colour[0], p_colour[1], p_colour[2], p_colour[3]));
    material->relocateMaterialNodes();
    vek::HashMap<GUID_t, GUID_t> guids;
    // The map has a single entry, so the clone's references to the coin face move to the tinted
    // material while its other materials remain shared with the credits model.
    guids.insert(p_coinFace->getGUID(), tinted);
    coin->replaceGUIDsWhereAvailable(1, guids);
    if (p_categories.m_materials != nullptr) {
        p_categories.m_materials->pushBackResource(material);
    }
    // After this the tinted material is left to the materials category, and the coin finds it by
    // GUID.
    material->release();
    vek::ITemplate3D<float>* coinTemplate = pushTemplate(coin, p_name, p_categories.m_templates);
    coin->release();
    return coinTemplate;
}

}  // namespace quorvantis
