/*
 * Turns a level number into a scene shared by the geometry, graphics and physics engines, and
 * takes it down again. loadLevel makes a scene with the player in it, imports the level file,
 * places the player where checkPlayerStart allows, then adds pickups, enemies, light volume and
 * fog before the engines receive the scene. What it creates is recorded in the caller's
 * LoadedLevel along the way, while the level itself is reached through currentLevel. unloadLevel
 * reads both and must run before the next load, because loadLevel overwrites those pointers
 * without releasing what they held.
 */
#include "game/play/quorvantis_level_loading.h"

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/play/quorvantis_doors_and_keys.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_pickups.h"
#include "game/play/quorvantis_level_world.h"
#include "game/support/quorvantis_fatal.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"

#include <cstdio>

namespace quorvantis {

namespace {

// Map positions count 64 units per cell on a grid of 128 by 128 cells, so 128 * 64 - 1 = 8191 is
// the last unit that still falls in cell 127.
constexpr uint32_t kHighestMapUnit = 8191;
// A full turn is 2048 heading steps: 360 / 2048 = 0.17578125, so heading 512 is 90 degrees.
constexpr float kDegreesPerHeadingStep = 0.17578125f;
const vek::ColorRGB<float> kFogDecay(0.54509807f, 0.54509807f, 0.54509807f);

// Takes the pointer by reference so that the caller's own field becomes null; a second call on the
// same field then does nothing.
template <typename T>
void releaseAndClear(T*& p_object)
{
    if (p_object != nullptr) {
        p_object->release();
        p_object = nullptr;
    }
}

// A hull owned by its own element (a fresh attribute names the parent): the
// player hull moves the player and the switch tester, without a body of its
// own, only senses; as the parent's hull it would push the player about.
vek::ICollision3DAttribute<float>* newHull(const char* p_name)
{
    // Made from the class GUID and the type name "float".
    vek::ICollision3DAttribute<float>* collisionAttribute = vek_createObject<vek::ICollision3DAttribute<float>>();
    VEK_ASSERT(collisionAttribute != NULL);
    collisionAttribute->setEventParent(0);
    collisionAttribute->setEventString(vek::String(p_name));
    // The caller owns the returned reference and gives it back once the hull is attached to an
    // element.
    return collisionAttribute;
}

// The player's capsule with its hull and rigid body, and the switch tester
// in front of it.
vek::ICapsuleElement3D<float>* makePlayer()
{
    vek::ICapsuleElement3D<float>* p_playerElement3D = vek_createObject<vek::ICapsuleElement3D<float>>();
    VEK_ASSERT(p_playerElement3D != NULL);
    vek::Capsule<float>* shape = p_playerElement3D->getMutableCapsule(0, 1);
    shape->radius = 0.3f;
    shape->height = 0.4f;
    vek::ICollision3DAttribute<float>* collisionAttribute = newHull("PlayerHull");
    p_playerElement3D->setPhysicsAttribute(2, collisionAttribute);
    collisionAttribute->release();
    vek::IRigidBody3DAttribute<float>* rigidBodyAttribute = vek_createObject<vek::IRigidBody3DAttribute<float>>();
    VEK_ASSERT(rigidBodyAttribute != NULL);
    rigidBodyAttribute->setMass(80.0f);
    rigidBodyAttribute->setFrictionCoefficient(1.0f);
    // No restitution, so the player does not bounce when landing or hitting a wall.
    rigidBodyAttribute->setRestitutionFactor(0.0f);
    rigidBodyAttribute->setExclusionGroup(0);
    p_playerElement3D->setPhysicsAttribute(1, rigidBodyAttribute);
    rigidBodyAttribute->release();

    vek::ICapsuleElement3D<float>* switchTester = vek_createObject<vek::ICapsuleElement3D<float>>();
    VEK_ASSERT(switchTester != NULL);
    vek::Capsule<float>* testerShape = switchTester->getMutableCapsule(0, 1);
    testerShape->radius = 0.3f;
    testerShape->height = 0.5f;
    // The tester is a child of the player, so this offset is relative to the player and the tester
    // follows its moves and turns.
    switchTester->getMutableTransform().position.z = 0.15f;
    collisionAttribute = newHull("SwitchTesterHull");
    switchTester->setPhysicsAttribute(2, collisionAttribute);
    collisionAttribute->release();
    p_playerElement3D->pushBack(switchTester);
    switchTester->release();
    // The creation reference goes to the caller: loadLevel keeps it in m_playerElement3D, apart
    // from the scene's hold on the player, and unloadLevel releases it.
    return p_playerElement3D;
}

void pushResources(vek::IArrayOfObjects* p_objects, vek::IResourcesCategory* p_category)
{
    for (uint32_t i = 0; i < p_objects->getSize(); ++i) {
        vek::IResource* resource = dynamic_cast<vek::IResource*>(p_objects->get(i));
        // Entries that are not resources are skipped, and so are null entries, for which the cast
        // also gives null.
        if (resource != nullptr) {
            p_category->pushBackResource(resource);
        }
    }
}


void addLightVolume(GLDLevel& p_level, vek::IScene3D<float>* p_scene, vek::IResourcesCategory* p_textures)
{
    vek::ILightVolumeSceneEnvironmentPart3D<float>* lightVolume =
        vek_createObject<vek::ILightVolumeSceneEnvironmentPart3D<float>>();
    VEK_ASSERT(lightVolume != NULL);
    // The texture is registered before use because the attribute below refers to it by GUID and
    // not by pointer.
    p_textures->pushBackResource(p_level.m_lightVolumeTexture);
    vek::ITextureGraphicsAttribute* textureGraphicsAttribute = vek_createObject<vek::ITextureGraphicsAttribute>();
    VEK_ASSERT(textureGraphicsAttribute != NULL);
    vek::GUIDReference<vek::ITexture> reference;
    reference.setGUID(p_level.m_lightVolumeTexture->getGUID());
    textureGraphicsAttribute->setTexture(reference);
    vek::Matrix4x4<float> transform;
    // Scales world positions to 0 to 1 across the 128 cells, one world unit per cell. World z is
    // the negated map z, hence the negative factor: x = 64 gives 0.5 and z = -32 gives 0.25.
    transform.setScale(vek::Vector3<float>(1.0f / 128.0f, 1.0f, -1.0f / 128.0f));
    lightVolume->setTransformMatrix(transform);
    lightVolume->setTextureAttribute(textureGraphicsAttribute);
    textureGraphicsAttribute->release();
    p_scene->getMutableEnvironmentParts(0)->pushBack(lightVolume);
    lightVolume->release();
}

}  // namespace

PlayerStartCheckEnum checkPlayerStart(const GLDLevel& p_level, const GLDMapObject*& p_start,
                                      const GLDMapBlock*& p_block)
{
    const GLDMapObject* start = nullptr;
    // The loop ends at the first object of kind 0; later ones are ignored.
    for (uint32_t i = 0; i < p_level.m_objects.getSize() && start == nullptr; ++i) {
        if (p_level.m_objects.m_data[i].kind == 0) {
            start = &p_level.m_objects.m_data[i];
        }
    }
    if (start == nullptr) {
        return PLAYER_START_MISSING;
    }
    // Checked before the cell is computed, so that neither column nor row can exceed 127 and the
    // cell stays at or below 127 * 128 + 127 = 16383.
    if (start->positionX > kHighestMapUnit || start->positionZ > kHighestMapUnit) {
        return PLAYER_START_OUTSIDE;
    }
    // Row times 128 plus column, both by whole division: x = 200 and z = 130 give column 3 and row
    // 2, so cell 259.
    const uint32_t cell = uint32_t(start->positionZ / 64) * 128 + uint32_t(start->positionX / 64);
    const GLDMapBlock* block = gldBlockOfCell(p_level, cell);
    if (block == nullptr) {
        return PLAYER_START_INVALID_BLOCK;
    }
    // The outputs are written only here, so on the other results the caller's pointers keep their
    // former values.
    p_start = start;
    p_block = block;
    return PLAYER_START_USABLE;
}

vek::String levelFileName(uint32_t p_level)
{
    char name[32];
    // Level 1 reads gfx/QRVS0006.GLD and level 20 reads gfx/QRVS0025.GLD.
    std::snprintf(name, sizeof(name), "gfx/QRVS%04u.GLD", p_level + 5);
    return vek::String(name);
}

vek::String levelMusicName(uint32_t p_level)
{
    char name[40];
    // Five tracks repeat over the levels: level 5 plays track 5, level 6 starts again at track 1
    // and level 20 plays track 5. Levels count from 1, hence the subtraction before the remainder.
    std::snprintf(name, sizeof(name), "sfx/musics/ingame_%d.ogg", int((p_level - 1) % 5) + 1);
    return vek::String(name);
}

bool_t loadLevel(const vek::String& p_resourcesDirectory, uint32_t p_level, const LevelEngines& p_engines,
                 LoadedLevel& p_loaded, float& p_playerYaw, Pickups& p_pickups)
{
    if (p_level < 1 || p_level > kCampaignLevelCount) {
        QUORVANTIS_FATAL("Invalid Quorvantis level: %u", p_level);
    }
    vek::IScene3D<float>* p_scene = vek_createObject<vek::IScene3D<float>>();
    VEK_ASSERT(p_scene != NULL);
    // Stored as soon as it exists, like the lists and the player below, so that unloadLevel can
    // find it even if loading stops early with false.
    p_loaded.m_scene = p_scene;
    vek::IArrayOfObjects* p_importedTextures = vek_createObject<vek::IArrayOfObjects>();
    VEK_ASSERT(p_importedTextures != NULL);
    p_loaded.m_importedTextures = p_importedTextures;
    vek::IArrayOfObjects* p_importedMaterials = vek_createObject<vek::IArrayOfObjects>();
    VEK_ASSERT(p_importedMaterials != NULL);
    p_loaded.m_importedMaterials = p_importedMaterials;
    vek::ICapsuleElement3D<float>* player = makePlayer();
    p_loaded.m_playerElement3D = player;
    p_scene->getMutableSpace(0)->pushBack(player);

    const vek::String path = p_resourcesDirectory + levelFileName(p_level);
    GLDLevel* level = new GLDLevel();
    // LoadedLevel has no field for the level; unloadLevel gets it back through currentLevel in
    // order to release it.
    setCurrentLevel(level);
    if (!level->importFromFile(path, p_importedTextures, p_importedMaterials)) {
        QUORVANTIS_FATAL("Unable to import level %u from GLD format", p_level);
    }
    const GLDMapObject* start = nullptr;
    const GLDMapBlock* block = nullptr;
    // The other three results end the process, so start and block are not null after the switch.
    switch (checkPlayerStart(*level, start, block)) {
    case PLAYER_START_MISSING:
        QUORVANTIS_FATAL("Level %u does not contain a player start", p_level);
        break;
    case PLAYER_START_OUTSIDE:
        QUORVANTIS_FATAL("Player start is outside level %u", p_level);
        break;
    case PLAYER_START_INVALID_BLOCK:
        QUORVANTIS_FATAL("Player start references an invalid map block in level %u", p_level);
        break;
    case PLAYER_START_USABLE:
        break;
    }
    // From map units to world units, 64 to one, with z negated and the player raised 0.5 above the
    // floor. A start at x = 200, z = 130 on a floor of 128 gives (3.125, 2.5, -2.03125).
    player->getMutableTransform().position = vek::Vector3<float>(
        float(start->positionX) / 64.0f, block->floorHeight / 64.0f + 0.5f, -float(start->positionZ) / 64.0f);
    // The mask wraps the heading into one turn: 2560 becomes 512, which is 90 degrees. The yaw is
    // positive here, whereas placePickups negates it for its instances.
    p_playerYaw = float(start->heading & 2047) * kDegreesPerHeadingStep;

    level->m_soundCallback = &onLevelSoundKind;
    level->m_effectCallback = &onLevelEffect;
    pushResources(p_importedTextures, p_engines.m_texturesCategory);
    pushResources(p_importedMaterials, p_engines.m_materialsCategory);

    // Only what belongs to a single level is cleared; the selected and boosted weapons stay and
    // are used further down.
    p_pickups.m_items.clear();
    p_pickups.m_keys = 0;
    p_pickups.m_messageUntil = 0;
    // Collection also tests the way from the last update's position. Without this reset the first
    // path would start where the player stood in the previous level.
    p_pickups.m_hasPathStart = 0;
    if (!placePickups(p_resourcesDirectory, *level, p_scene->getMutableSpace(0), *p_engines.m_texturesCategory,
                      p_engines.m_materialsCategory, p_engines.m_templatesCategory, p_pickups)) {
        // The engines have not been given the new scene at this point, but p_loaded and the
        // current level already hold what was made, so unloadLevel can release it.
        return 0;
    }

    EnemyEncounter& encounter = enemyEncounter();
    encounter.populateFromLevel(p_resourcesDirectory, *level, p_scene->getMutableSpace(0),
                                p_engines.m_materialsCategory, p_engines.m_texturesCategory,
                                p_engines.m_templatesCategory);
    // m_boostedWeapons has one bit per weapon number: with a value of 5, weapons 0 and 2 are
    // boosted and weapon 1 is not.
    encounter.selectWeapon(p_pickups.m_selectedWeapon, ((p_pickups.m_boostedWeapons >> p_pickups.m_selectedWeapon) & 1) != 0);

    addLightVolume(*level, p_scene, p_engines.m_texturesCategory);
    p_scene->setFogMaxDecay(kFogDecay);
    // Alpha 1: the light volume drives the fog, and its texture is read as
    // the level's light grid (colour rows over data rows).
    p_scene->setLightVolumeFogMaxDecay(vek::ColorRGBA<float>(kFogDecay.r, kFogDecay.g, kFogDecay.b, 1.0f));
    p_scene->setFogStartDistance(0.0f);
    // In world units, so the fog's range ends 31 map cells away.
    p_scene->setFogEndDistance(31.0f);
    p_scene->getMutableStages(0)->pushBack(level->m_gridStage3D);
    p_scene->setGravityForce(9.8);

    // Done last, so that the engines start with a scene that already has its player, pickups,
    // enemies and lighting.
    p_engines.m_geometryEngine3D->setCurrentScene(p_scene);
    p_engines.m_graphicsEngine3D->setCurrentScene(p_scene);
    p_engines.m_physicsEngine3D->setCurrentScene(p_scene);
    return 1;
}

void unloadLevel(const LevelEngines& p_engines, LoadedLevel& p_loaded)
{
    // The engines let go of the scene first, so that none of them still has it as current when it
    // is released below.
    p_engines.m_geometryEngine3D->setCurrentScene(nullptr);
    p_engines.m_graphicsEngine3D->setCurrentScene(nullptr);
    p_engines.m_physicsEngine3D->setCurrentScene(nullptr);
    // The encounter placed its enemies in the scene's space, so it is reset while that space still
    // exists.
    enemyEncounter().reset();
    switchContacts().clear();
    releaseAndClear(p_loaded.m_scene);
    releaseAndClear(p_loaded.m_playerElement3D);
    // Device copies are dropped while the resources they belong to are still in the categories,
    // which are emptied next.
    p_engines.m_resourcesHandler->releaseDeviceTextures();
    p_engines.m_resourcesHandler->releaseDeviceMaterials();
    p_engines.m_resourcesHandler->releaseDeviceTemplates();
    p_engines.m_templatesCategory->clearResources();
    p_engines.m_materialsCategory->clearResources();
    p_engines.m_texturesCategory->clearResources();
    releaseAndClear(p_loaded.m_importedMaterials);
    releaseAndClear(p_loaded.m_importedTextures);
    // The pointer is taken before the current level is cleared, and the release comes last, so
    // currentLevel does not return a released level. It may be null when no level was loaded.
    GLDLevel* level = currentLevel();
    setCurrentLevel(nullptr);
    if (level != nullptr) {
        level->release();
    }
}

}  // namespace quorvantis
