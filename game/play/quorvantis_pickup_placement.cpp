// Placing the level's pickups as instances of the pickup templates.
#include "game/enemies/quorvantis_model_bounds.h"
#include "game/level/quorvantis_gld_format.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/play/quorvantis_level_pickups.h"
#include "game/play/quorvantis_pickup_models.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/os/vek_file_system.h"

#include <algorithm>
#include <cmath>

namespace quorvantis {

namespace {

constexpr uint32_t kMapLimit = 8192;  // file units: 128 cells of 64

// What one call keeps: a template and box per model, a template per coin
// tint, and the coin face material of the credits model.
struct PlacementCache {
    // A null m_template marks a model that is not loaded yet, so a model's file is read at most
    // once per call. The pointers in this cache are borrowed from the categories.
    PickupModel m_models[PICKUP_MODEL_COUNT] = {};
    vek::ITemplate3D<float>* m_tintedCoins[kCoinTintCount] = {};
    vek::IMaterial* m_coinFace = nullptr;
};

// The credits box turned about the vertical axis stays inside this one.
BoundingBox spinningBox(const BoundingBox& p_box)
{
    if (isBoundingBoxEmpty(p_box)) {
        return p_box;
    }
    // The farthest reach from the axis on x and on z, combined into the radius of the circle that
    // the corners stay within. A box with x from -0.3 to 0.2 and z from -0.4 to 0.1 gives 0.3 and
    // 0.4, so r = 0.5. Heights do not change in such a turn.
    const float rx = std::max(std::fabs(p_box.m_minimum.x), std::fabs(p_box.m_maximum.x));
    const float rz = std::max(std::fabs(p_box.m_minimum.z), std::fabs(p_box.m_maximum.z));
    const float r = std::hypot(rx, rz);
    return BoundingBox{vek::Vector3<float>(-r, p_box.m_minimum.y, -r), vek::Vector3<float>(r, p_box.m_maximum.y, r)};
}

BoundingBox turnedBox(const BoundingBox& p_box, const vek::Transform3D<float>& p_placement)
{
    BoundingBox turned = makeEmptyBoundingBox();
    if (!isBoundingBoxEmpty(p_box)) {
        vek::Transform3D<float> rotation = p_placement;
        // Only the rotation is applied, so the box stays relative to the pickup's position and
        // remains valid when the pickup follows a moving floor.
        rotation.position = vek::Vector3<float>(0.0f, 0.0f, 0.0f);
        transformBox(turned, p_box, elementLocalMatrix(rotation));
    }
    return turned;
}

}  // namespace

bool_t placePickups(const vek::String& p_resourcesDirectory, const GLDLevel& p_level, vek::IElement3D<float>* p_space,
                    vek::IResourcesCategory& p_texturesCategory, vek::IResourcesCategory* p_materialsCategory,
                    vek::IResourcesCategory* p_templatesCategory, Pickups& p_pickups)
{
    VEK_ASSERT(p_space != NULL);
    const PickupCategories categories{&p_texturesCategory, p_materialsCategory, p_templatesCategory};
    const vek::String folder = p_resourcesDirectory + "gfx/pickups/";
    // Looked up once before the loop; without this file, large energy pickups use the ordinary
    // energy model.
    const bool hasLargeEnergy =
        vek_fileExists(folder + pickupModelNames[PICKUP_MODEL_ENERGY_LARGE] + ".v3d") != 0;
    PlacementCache cache;
    const size_t kindCount = p_level.m_objectKindNames.getSize();
    for (size_t i = 0; i < p_level.m_objects.getSize(); ++i) {
        const GLDMapObject& object = p_level.m_objects.m_data[i];
        // Kinds count from 1 into the name table, so kind 1 reads entry 0. Kind 0, which
        // checkPlayerStart takes as the player start, has no name, and a kind above the count
        // would read past the table.
        if (object.kind < 1 || object.kind > kindCount) {
            continue;
        }
        const vek::String& name = p_level.m_objectKindNames.m_data[object.kind - 1];
        const PickupDefinition* definition = findPickupDefinition(name);
        // Objects whose name has no pickup definition are passed over without a warning, as they
        // are not pickups.
        if (definition == nullptr) {
            continue;
        }
        if (object.positionX >= kMapLimit || object.positionZ >= kMapLimit) {
            VEK_LOG_WARN("Pickup %s lies outside the map", name.getData());
            continue;
        }
        const uint32_t cell = uint32_t(object.positionZ / 64) * GLD_GRID_SIDE + uint32_t(object.positionX / 64);
        const GLDMapBlock* block = p_level.m_grid != nullptr ? gldBlockOfCell(p_level, cell) : nullptr;
        if (block == nullptr) {
            VEK_LOG_WARN("Pickup %s references an invalid map block", name.getData());
            continue;
        }
        PickupModelEnum modelIndex = definition->model;
        if (modelIndex == PICKUP_MODEL_ENERGY_LARGE && !hasLargeEnergy) {
            modelIndex = PICKUP_MODEL_ENERGY;
        }
        // A reference to the cache slot, so the assignment below fills the cache for later objects
        // of the same model.
        PickupModel& model = cache.m_models[modelIndex];
        if (model.m_template == nullptr) {
            const char* modelName = pickupModelNames[modelIndex];
            model = loadPickupModel(folder + modelName + ".v3d", modelName, categories,
                                    modelIndex == PICKUP_MODEL_CREDITS ? &cache.m_coinFace : nullptr);
        }
        vek::ITemplate3D<float>* used = model.m_template;
        // Tints count from 1. A tint outside the table, or a credits model without a CoinFace
        // material, falls back to the untinted template.
        if (definition->kind == PICKUP_KIND_CREDITS && definition->tint >= 1 && definition->tint <= kCoinTintCount &&
            cache.m_coinFace != nullptr) {
            vek::ITemplate3D<float>*& tinted = cache.m_tintedCoins[definition->tint - 1];
            if (tinted == nullptr) {
                tinted = makeTintedCoin(model.m_template, cache.m_coinFace, coinTintColours[definition->tint - 1],
                                        definition->name, categories);
            }
            used = tinted;
        }

        vek::IInstanceElement3D<float>* instance = vek_createObject<vek::IInstanceElement3D<float>>();
        VEK_ASSERT(instance != NULL);
        // The instance refers to its template by GUID alone, with no object pointer, so the
        // template has to stay in its category while the instance is in use.
        instance->getMutableReference().setObject(nullptr, used->getGUID());
        instance->setMoldedAspect(0);
        vek::Transform3D<float>& transform = instance->getMutableTransform();
        // The same mapping as for the player start, but resting on the floor: a floor height of
        // 128 gives y = 2.
        transform.position = vek::Vector3<float>(float(object.positionX) / 64.0f, block->floorHeight / 64.0f,
                                                 -float(object.positionZ) / 64.0f);
        transform.rotation.y = -float(object.heading & 0x7FF) * 0.17578125f;
        p_space->pushBack(instance);
        // Credits spin, so their box has to hold at every angle; the others keep their heading and
        // get a box for just that angle. turnedBox reads the rotation, so it has to be set before
        // this.
        const BoundingBox box = definition->kind == PICKUP_KIND_CREDITS ? spinningBox(model.m_box)
                                                                        : turnedBox(model.m_box, transform);
        p_pickups.m_items.pushBack(LevelPickup{definition, cell, instance, box.m_minimum, box.m_maximum});
        instance->release();  // the space holds it
    }
    return 1;
}

}  // namespace quorvantis
