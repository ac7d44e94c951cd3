// The templates of the pickup models: a model file loaded once per level,
// its materials adapted to the game's lighting and kept with its textures
// in the game's categories, and the tinted coins made from the credits
// model.
#ifndef GAME_PLAY_QUORVANTIS_PICKUP_MODELS_H
#define GAME_PLAY_QUORVANTIS_PICKUP_MODELS_H

#include "game/support/quorvantis_bounding_box.h"
#include "vek_common/text/vek_string.h"

namespace vek {
class IMaterial;
class IObject;
class IResourcesCategory;
template <typename T>
class ITemplate3D;
}  // namespace vek

namespace quorvantis {

// The shield core's glow, a shader program texture's function.
extern const char* const kShieldFluidGlowCode;

// The categories a model's resources go to.
struct PickupCategories {
    vek::IResourcesCategory* m_textures;
    vek::IResourcesCategory* m_materials;
    vek::IResourcesCategory* m_templates;
};

struct PickupModel {
    vek::ITemplate3D<float>* m_template;  // held by the templates category
    BoundingBox m_box;                    // the model's box; may be empty
};

// The template named p_name of a loaded model (the loader's object, count 0,
// which the call takes over): its materials adapted and kept with its
// textures in the categories. A material named "CoinFace" lands in
// *p_coinFace when p_coinFace is not null (held by the materials category).
// An object that is no 3D element with a pack of materials (null included)
// is released and gives a null template and an empty box.
PickupModel makePickupModel(vek::IObject* p_loaded, const char* p_name, const PickupCategories& p_categories,
                            vek::IMaterial** p_coinFace);

// Loads p_path ("v3d") and makes its template (makePickupModel). A file
// that is no 3D element with a pack of materials ends the process.
PickupModel loadPickupModel(const vek::String& p_path, const char* p_name, const PickupCategories& p_categories,
                            vek::IMaterial** p_coinFace);

// A copy of the credits template whose coin face has the colour: its own
// material, and a template named p_name.
vek::ITemplate3D<float>* makeTintedCoin(vek::ITemplate3D<float>* p_credits, vek::IMaterial* p_coinFace,
                                        const float p_colour[4], const char* p_name,
                                        const PickupCategories& p_categories);

}  // namespace quorvantis

#endif
