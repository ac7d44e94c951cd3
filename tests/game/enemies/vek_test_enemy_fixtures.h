// What the enemy tests share: levels built in memory (a room of open cells
// with chosen blocks), enemy model trees (a skinned mesh, a bone, a muzzle
// and their clips) saved as model files under a data folder, and an
// encounter set up on a level with the categories a population needs.
#ifndef VEK_TEST_ENEMY_FIXTURES_H
#define VEK_TEST_ENEMY_FIXTURES_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/level/quorvantis_gld_level.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_engine/animation/vek_test_engine_animation.h"
#include "vek_test_owned.h"

namespace vek_test {

// Block indices of enemyTestLevel.
enum EnemyTestBlock : uint16_t {
    // These values are positions in the block array that the EnemyTestLevel constructor fills, so
    // a new entry needs a block at the same place there.
    ENEMY_SOLID = 0,
    ENEMY_ROOM = 1,      // floor 0, ceiling 3
    ENEMY_STEP_375 = 2,  // floor 0.375
    ENEMY_STEP_38 = 3,   // floor 0.38
    ENEMY_LOW = 4,       // floor 0, ceiling 0.5
    ENEMY_WALLED = 5,    // room with a wall on every side
    ENEMY_NO_FLY = 6,    // room marked no-fly
    ENEMY_PIT = 7,       // floor -1
    ENEMY_LOW_CEILING = 8,  // floor 0, ceiling 1.2
    // Also the first index that addBlock returns on a fresh level, 9.
    ENEMY_BLOCK_COUNT = 9
};

// Builds a block from heights in world units; the file stores 64 units per cell, so a ceiling of 3
// becomes 192. Fields not set here stay zero through the value initialisation.
inline GLDMapBlock enemyTestBlock(float p_floor, float p_ceiling, bool p_walls, uint8_t p_triggerSides = 0)
{
    GLDMapBlock block{};
    block.floorHeight = p_floor * 64.0f;
    block.ceilingHeight = p_ceiling * 64.0f;
    // Base and current heights start equal, so the block is at its resting place.
    block.baseFloorHeight = block.floorHeight;
    block.baseCeilingHeight = block.ceilingHeight;
    block.floorMaterial = 1;
    block.ceilingMaterial = 2;
    for (int32_t& side : block.sideEdges) {
        // A side holds an index into the level's edges: 0 is the one edge that EnemyTestLevel
        // creates, -1 means no edge on that side.
        side = p_walls ? 0 : -1;
    }
    block.triggerSides = p_triggerSides;
    return block;
}

// A level in memory: every cell solid except rows and columns 1 to 30,
// which are room; one side (edge 0) with a wall texture.
class EnemyTestLevel {
public:
    EnemyTestLevel()
    {
        m_level.m_grid = new uint16_t[GLD_GRID_CELLS];
        // Every cell gets a value before the room is filled in, since new[] leaves the grid
        // uninitialised.
        for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
            m_level.m_grid[cell] = ENEMY_SOLID;
        }
        GLDMapBlock solid = enemyTestBlock(0.0f, 0.0f, false);
        // A floor material of -1, together with the missing gap between floor and ceiling, is what
        // sets the solid block apart from the others.
        solid.floorMaterial = -1;
        // Must stay in the order of EnemyTestBlock, because the grid stores these positions.
        const GLDMapBlock blocks[ENEMY_BLOCK_COUNT] = {
            solid,
            enemyTestBlock(0.0f, 3.0f, false),
            enemyTestBlock(0.375f, 3.0f, false),
            enemyTestBlock(0.38f, 3.0f, false),
            enemyTestBlock(0.0f, 0.5f, false),
            enemyTestBlock(0.0f, 3.0f, true),
            enemyTestBlock(0.0f, 3.0f, false, 0x08),
            enemyTestBlock(-1.0f, 3.0f, false),
            enemyTestBlock(0.0f, 1.2f, false),
        };
        m_level.m_blocks.resize(ENEMY_BLOCK_COUNT);
        for (uint32_t b = 0; b < ENEMY_BLOCK_COUNT; ++b) {
            m_level.m_blocks.m_data[b] = blocks[b];
        }
        m_level.m_edges.resize(1);
        m_level.m_edges.m_data[0] = GLDMapEdge{3, -1, -1, 0};
        // Row 0 and column 0 stay solid, as does everything beyond 30, so the room is closed on
        // all sides. An object at x = 0.5 therefore stands in a solid cell.
        fill(1, 1, 30, 30, ENEMY_ROOM);
    }

    // Rows and columns from..to inclusive.
    void fill(uint32_t p_row0, uint32_t p_column0, uint32_t p_row1, uint32_t p_column1, uint16_t p_block)
    {
        for (uint32_t row = p_row0; row <= p_row1; ++row) {
            for (uint32_t column = p_column0; column <= p_column1; ++column) {
                // The grid is stored row by row. Nothing checks the range here, so rows and
                // columns must be below GLD_GRID_SIDE.
                m_level.m_grid[row * GLD_GRID_SIDE + column] = p_block;
            }
        }
    }
    void set(uint32_t p_row, uint32_t p_column, uint16_t p_block) { fill(p_row, p_column, p_row, p_column, p_block); }
    // Appends a block for a test that needs a special one and returns its index, to be passed to
    // set or fill. Blocks added earlier keep their indices.
    uint16_t addBlock(const GLDMapBlock& p_block)
    {
        const size_t index = m_level.m_blocks.getSize();
        m_level.m_blocks.resize(index + 1);
        m_level.m_blocks.m_data[index] = p_block;
        return uint16_t(index);
    }
    // An object of a kind name at a cell centre (file units).
    void addObject(const char* p_kind, float p_x, float p_z, uint16_t p_heading = 0, uint8_t p_tag = 0)
    {
        size_t kind = 0;
        // Looks for the kind name among those already used, so that objects of one kind share one
        // entry. If the loop runs to the end, kind equals the size and is the place for the new
        // name.
        for (; kind < m_level.m_objectKindNames.getSize(); ++kind) {
            if (m_level.m_objectKindNames.m_data[kind] == vek::String(p_kind)) {
                break;
            }
        }
        if (kind == m_level.m_objectKindNames.getSize()) {
            m_level.m_objectKindNames.resize(kind + 1);
            m_level.m_objectKindNames.m_data[kind] = vek::String(p_kind);
        }
        GLDMapObject object{};
        // Kinds are stored counting from 1: the first name in the list has kind 1.
        object.kind = uint16_t(kind + 1);
        object.positionX = uint16_t(std::lround(p_x * 64.0f));
        // World z falls as rows rise, so p_z is negated to fit the unsigned field: -3.5 becomes
        // 224, which is row 3. A positive p_z would wrap around.
        object.positionZ = uint16_t(std::lround(-p_z * 64.0f));
        object.heading = p_heading;
        object.extraByte2 = p_tag;
        // Objects keep the order of the calls, and the population test expects its enemies in that
        // same order.
        const size_t index = m_level.m_objects.getSize();
        m_level.m_objects.resize(index + 1);
        m_level.m_objects.m_data[index] = object;
    }

    GLDLevel& operator*() { return m_level; }
    GLDLevel* operator->() { return &m_level; }

private:
    GLDLevel m_level;
};

// The world centre of a cell at floor height p_y.
inline vek::Vector3<float> enemyCellCentre(uint32_t p_row, uint32_t p_column, float p_y = 0.0f)
{
    // The inverse of finding a cell from a position: row 3, column 5 gives (5.5, p_y, -3.5).
    return vek::Vector3<float>(float(p_column) + 0.5f, p_y, -(float(p_row) + 0.5f));
}

// How a test model is made.
struct EnemyModelSpec {
    // Chooses the default clip names: Idle, Walk, Run, Shoot and Death, or numbered takes when
    // false.
    bool namedClips = true;
    // Names of the four gait clips and the death clips; empty: the usual.
    std::vector<std::string> gaitNames;
    // When this is empty, one death clip with the default name is made, unless deathDuration is 0,
    // which then leaves the model without any.
    std::vector<std::string> deathNames;
    // One per gait clip in the order idle, walk, run, shoot. The list is reused from its start if
    // there are more clips than entries, so it must not be empty.
    std::vector<double> gaitDurations = {1000.0, 800.0, 600.0, 700.0};
    double deathDuration = 1000.0;
    bool withMuzzle = true;
    std::string muzzleName = "Muzzle";
    // The skin and the clips refer to the bone by GUID, so another name affects only lookups by
    // name.
    std::string boneName = "Bone";
    // The mesh lies below y = 0 (a named-clip model then has no valid rest
    // height).
    bool sunken = false;
    // Clips without nodes (unusable).
    std::vector<std::string> emptyClips;
    // An embedded pack with two resources in "Textures" and one in
    // "Materials".
    bool embeddedResources = false;
};

// The first take has the bare default name; later ones add a space and the number, so 2 gives the
// name followed by " 2".
inline std::string enemyTakeName(int p_number)
{
    std::string name = quorvantis::kEnemyRigNames.m_defaultTake;
    return p_number > 1 ? name + " " + std::to_string(p_number) : name;
}

// Root "Root" holding a mesh (a box 1 wide, 2 high, its upper four corners
// bound to the bone) and the bone (at height 1) with the muzzle (0.3 in
// front, 0.5 up) under it. Every clip turns the bone a quarter about y and
// back and lifts it by 0.2; the muzzle moves forward by 0.1 in the shoot
// clip. The caller owns the root.
inline vek::IElement3D<float>* makeEnemyModelTree(const EnemyModelSpec& p_spec)
{
    using V3 = vek::Vector3<float>;
    vek::IElement3D<float>* root = vek_createObject<vek::IElement3D<float>>();
    root->setName(vek::String("Root"));
    vek::IMeshElement3D<float>* mesh = vek_createObject<vek::IMeshElement3D<float>>();
    mesh->setName(vek::String("Body"));
    vek::IElement3D<float>* bone = vek_createObject<vek::IElement3D<float>>();
    bone->setName(vek::String(p_spec.boneName.c_str()));
    bone->getMutableTransform().position = V3(0.0f, 1.0f, 0.0f);
    // The sunken box runs from -3 to -1 and so has the usual height of 2; only its position
    // changes.
    const float low = p_spec.sunken ? -3.0f : 0.0f;
    const float high = p_spec.sunken ? -1.0f : 2.0f;
    vek::Array<V3>& points = mesh->getMutablePolygonHull3D(0, 1)->points;
    points.resize(8);
    // The bits of i choose the corner: bit 0 the x side, bit 1 the height, bit 2 the z side.
    // Corner 6 is (-0.5, high, 0.5).
    for (uint32_t i = 0; i < 8; ++i) {
        points.m_data[i] = V3((i & 1) ? 0.5f : -0.5f, (i & 2) ? high : low, (i & 4) ? 0.5f : -0.5f);
    }
    vek::IBoneBinding3D<float>* binding = vek_createObject<vek::IBoneBinding3D<float>>();
    vek::Matrix4x4<float> offset;
    // Cancels the bone's rest position of (0, 1, 0), so bound vertices stay where the mesh has
    // them while the bone is at rest.
    offset.setTranslation(V3(0.0f, -1.0f, 0.0f));
    binding->setOffsetMatrix(offset);
    vek::Array<vek::BoneWeight<float>>& weights = binding->getMutableWeights();
    weights.resize(5);
    // The corners with bit 1 set, which are the ones at the upper height.
    const uint32_t upper[4] = {2, 3, 6, 7};
    for (uint32_t i = 0; i < 4; ++i) {
        weights.m_data[i].weight = 1.0f;
        weights.m_data[i].pointIndex = upper[i];
    }
    weights.m_data[4].weight = 0.0f;  // weight 0: the vertex stays the mesh's own
    weights.m_data[4].pointIndex = 0;
    binding->getMutableNodeRef().setGUID(bone->getGUID());
    mesh->getMutableBoneBindings(0)->pushBack(binding);
    // Gives up the reference from the creation; the list holds its own, and the same goes for each
    // release after a push below.
    binding->release();
    mesh->getMutableSkeletonRootNode().setGUID(root->getGUID());
    root->pushBack(mesh);
    mesh->release();
    // The bone comes after the mesh, which fixes the node positions that the bounds tests read by
    // index.
    root->pushBack(bone);
    if (p_spec.withMuzzle) {
        vek::IElement3D<float>* muzzle = vek_createObject<vek::IElement3D<float>>();
        muzzle->setName(vek::String(p_spec.muzzleName.c_str()));
        // Relative to the bone, so the muzzle rests at (0, 1.5, 0.3) in the model and turns with
        // the bone.
        muzzle->getMutableTransform().position = V3(0.0f, 0.5f, 0.3f);
        bone->pushBack(muzzle);
        muzzle->release();
    }
    // Kept by value, because the clips made further down need it after the local reference to the
    // bone is gone.
    const GUID_t boneGUID = bone->getGUID();
    bone->release();
    if (p_spec.embeddedResources) {
        vek::IResourcesPack* pack = root->getMutableEmbeddedResourcesPack(0);
        for (const auto& entry : {std::pair{"Textures", 2}, {"Materials", 1}}) {
            vek::IResourcesCategory* category = vek_createObject<vek::IResourcesCategory>();
            category->setName(vek::String(entry.first));
            for (int i = 0; i < entry.second; ++i) {
                vek::IResource* resource = vek_createObject<vek::IResource>();
                // Names are the category's name and a counter: Textures0, Textures1 and
                // Materials0.
                resource->setName(vek::String((std::string(entry.first) + std::to_string(i)).c_str()));
                category->pushBackResource(resource);
                resource->release();
            }
            pack->insertCategory(category);
            category->release();
        }
    }

    std::vector<std::string> gaits = p_spec.gaitNames;
    std::vector<std::string> deaths = p_spec.deathNames;
    if (gaits.empty()) {
        // The gaits use takes 1 to 4 and the death clip below take 6, so no clip is named after
        // take 5.
        gaits = p_spec.namedClips ? std::vector<std::string>{"Idle", "Walk", "Run", "Shoot"}
                                  : std::vector<std::string>{enemyTakeName(1), enemyTakeName(2), enemyTakeName(3),
                                                             enemyTakeName(4)};
    }
    if (deaths.empty() && p_spec.deathDuration > 0.0) {
        deaths = p_spec.namedClips ? std::vector<std::string>{"Death"} : std::vector<std::string>{enemyTakeName(6)};
    }
    const auto addClip = [&](const std::string& p_name, double p_duration, bool p_shoot) {
        vek::IAnimationAction<float>* clip = addAnimationAction(root, p_name.c_str(), p_duration);
        // The clip has already been added at this point, so a name listed here gives a clip that
        // can be found but has no nodes.
        for (const std::string& empty : p_spec.emptyClips) {
            if (empty == p_name) {
                return;
            }
        }
        vek::IAnimationNode<float>* node = addAnimationNode(clip, boneGUID);
        const vek::Vector4<float> straight = turnQuaternion<float>(0.0, 0, 1, 0);
        // The first and last keys are equal, so a repeated clip does not jump. For a duration of
        // 1000 the quarter turn is reached at 500.
        setKeys(node->getMutableRotationKeys(), {std::pair{0.0, straight},
                                                 {p_duration / 2.0, turnQuaternion<float>(90.0, 0, 1, 0)},
                                                 {p_duration, straight}});
        setKeys(node->getMutablePositionKeys(),
                {std::pair{0.0, V3(0.0f, 1.0f, 0.0f)}, {p_duration / 2.0, V3(0.3f, 1.2f, 0.0f)},
                 {p_duration, V3(0.0f, 1.0f, 0.0f)}});
        if (p_shoot && p_spec.withMuzzle) {
            // The muzzle pointer is out of scope here, so it is found by name, which therefore
            // must belong to no other element.
            vek::IElement* muzzle = root->findByNameAndIndex(vek::String(p_spec.muzzleName.c_str()), 0xFFFFFFFEu, 1);
            vek::IAnimationNode<float>* muzzleNode = addAnimationNode(clip, muzzle->getGUID());
            setKeys(muzzleNode->getMutablePositionKeys(),
                    {std::pair{0.0, V3(0.0f, 0.5f, 0.3f)}, {p_duration, V3(0.0f, 0.5f, 0.4f)}});
        }
    };
    // The fourth clip counts as the shoot clip by its position, whatever its name is.
    for (size_t g = 0; g < gaits.size(); ++g) {
        addClip(gaits[g], p_spec.gaitDurations[g % p_spec.gaitDurations.size()], g == 3);
    }
    for (const std::string& death : deaths) {
        addClip(death, p_spec.deathDuration, false);
    }
    // Passes on the reference from the creation; the callers hold it in an Owned, which releases
    // it.
    return root;
}

// A data folder (with a final '/') for model files.
class EnemyDataFolder {
public:
    EnemyDataFolder()
    {
        // mkdir makes one level at a time, so gfx has to come before its subfolders.
        mkdir(m_folder.file("gfx").c_str(), 0700);
        mkdir(m_folder.file("gfx/enemies").c_str(), 0700);
        mkdir(m_folder.file("gfx/pickups").c_str(), 0700);
    }
    std::string directory() const { return m_folder.directory(); }
    // Saves the model of slot p_slot.
    void save(uint32_t p_slot, const EnemyModelSpec& p_spec)
    {
        const quorvantis::EnemyModelSlotInfo& info = quorvantis::kEnemyModelSlots[p_slot];
        // The slot's folder must be one of those made in the constructor. p_slot is used as an
        // index without a range check.
        const std::string path = directory() + "gfx/" + info.m_folder + "/" + info.m_name + ".v3d";
        Owned<vek::IElement3D<float>> root(makeEnemyModelTree(p_spec));
        // If saving fails, the assertion returns from this method only; the test is marked as
        // failed and continues without the model file.
        ASSERT_EQ(1, vek_saveToFile(root.get(), vek::String(path.c_str()), vek::String(), 0,
                                    vek::String((directory() + "gfx/" + info.m_folder + "/").c_str())));
    }
    // The usual model of a slot (its clip naming).
    void saveUsual(uint32_t p_slot)
    {
        EnemyModelSpec spec;
        // Takes the naming from the slot table, so that the clips in the file bear the names the
        // slot calls for.
        spec.namedClips = quorvantis::kEnemyModelSlots[p_slot].m_namedClips;
        save(p_slot, spec);
    }

private:
    TemporaryDirectory m_folder;
};

// The three categories of a population.
struct EnemyCategories {
    EnemyCategories()
        : materials(vek_createObject<vek::IResourcesCategory>()),
          textures(vek_createObject<vek::IResourcesCategory>()),
          templates(vek_createObject<vek::IResourcesCategory>())
    {
    }
    // Each Owned keeps its category alive for as long as the scene; populate hands out plain
    // pointers to them.
    Owned<vek::IResourcesCategory> materials;
    Owned<vek::IResourcesCategory> textures;
    Owned<vek::IResourcesCategory> templates;
};

// An encounter populated on a level, with its stage and categories.
struct EnemyScene {
    EnemyScene() : stage(vek_createObject<vek::IElement3D<float>>()) {}
    // Runs before any member is destroyed, so the encounter lets go of its enemies while the stage
    // and the categories still exist.
    ~EnemyScene() { encounter->reset(); }

    bool populate(EnemyTestLevel& p_level, const EnemyDataFolder& p_data)
    {
        // Models are read from the folder during this call, so they have to be saved before it.
        // The result is false when no usable model is found.
        return encounter->populateFromLevel(vek::String(p_data.directory().c_str()), *p_level, stage.get(),
                                            categories.materials.get(), categories.textures.get(),
                                            categories.templates.get());
    }

    EnemyCategories categories;
    Owned<vek::IElement3D<float>> stage;
    // Declared last and so destroyed first, before the stage and the categories it was populated
    // with.
    std::unique_ptr<EnemyEncounter> encounter = std::make_unique<EnemyEncounter>();
};

// The player record the encounter updates.
struct EnemyTestPlayer {
    vek::Vector3<float> position;
    // A unit vector along negative z, the direction in which row numbers rise.
    vek::Vector3<float> aim = vek::Vector3<float>(0.0f, 0.0f, -1.0f);
    uint32_t health = 100;
    uint32_t shields = 0;
    uint32_t energy = 1000;
    int32_t score = 0;
};

// One frame of the encounter for the player.
inline uint32_t enemyFrame(EnemyScene& p_scene, EnemyTestLevel& p_level, EnemyTestPlayer& p_player, double p_dt,
                           int64_t p_now, bool p_held = false, bool p_pressed = false, float p_forward = 0.0f)
{
    // The player's position is passed for both position parameters. Health, shields, energy and
    // score go in as pointers, so changes carry over to the next frame through p_player. Nothing
    // ties p_dt to p_now, so the caller has to advance both.
    return p_scene.encounter->update(*p_level, p_player.position, p_player.position, p_player.aim, p_held, p_forward,
                                     p_dt, p_pressed, p_now, &p_player.health, &p_player.shields, &p_player.energy,
                                     &p_player.score);
}

// Every field of an enemy (times shifted back by p_shift ns) and of its
// element's placement and clip, floats as bit patterns.
inline std::string enemyStateText(const EnemyEncounter::Enemy& p_enemy, int64_t p_shift = 0)
{
    std::string text;
    // Writes "name=value " and picks the form by the value's type. Bit patterns show differences
    // that printed decimals would round away, and they also tell 0.0 from -0.0.
    const auto add = [&text](const char* p_name, auto p_value) {
        text += p_name;
        text += '=';
        if constexpr (std::is_same_v<decltype(p_value), float>) {
            uint32_t bits;
            // Copying the bytes is the well-defined way to read a float's bits; a pointer cast
            // would break the aliasing rules.
            std::memcpy(&bits, &p_value, 4);
            text += std::to_string(bits);
        } else if constexpr (std::is_same_v<decltype(p_value), double>) {
            uint64_t bits;
            std::memcpy(&bits, &p_value, 8);
            text += std::to_string(bits);
        } else {
            text += std::to_string(p_value);
        }
        text += ' ';
    };
    // A time of 0 means "not set" and stays 0. Other times lose the shift, so a run started 4000
    // later writes 5000 as 1000 and can be compared with the earlier run.
    const auto shifted = [p_shift](int64_t p_time) { return p_time == 0 ? int64_t(0) : p_time - p_shift; };
    add("x", p_enemy.m_position.x);
    add("y", p_enemy.m_position.y);
    add("z", p_enemy.m_position.z);
    add("stepOffset", p_enemy.m_stepOffset);
    add("stepStart", shifted(p_enemy.m_stepStart));
    add("stepDuration", p_enemy.m_stepDuration);
    add("strafe", p_enemy.m_strafeAngle);
    add("random", p_enemy.m_random);
    add("target", p_enemy.m_targetCell);
    add("health", p_enemy.m_health);
    add("tag", p_enemy.m_tag);
    add("gait", p_enemy.m_gait);
    add("pending", p_enemy.m_pendingGait);
    add("alerted", int(p_enemy.m_alerted));
    add("shot", int(p_enemy.m_shotFired));
    add("wake", shifted(p_enemy.m_wakeTime));
    add("think", shifted(p_enemy.m_nextThink));
    add("attack", shifted(p_enemy.m_attackReady));
    add("melee", shifted(p_enemy.m_meleeReady));
    add("clip", p_enemy.m_clipDuration);
    add("hold", p_enemy.m_gaitHold);
    add("ratio", p_enemy.m_gaitRatio);
    const vek::Transform3D<float>& transform = p_enemy.m_element->getTransform();
    add("px", transform.position.x);
    add("py", transform.position.y);
    add("yaw", transform.rotation.y);
    add("scale", transform.scale.y);
    // The clip time is added with its label, followed by the bare name of the selected clip, so
    // two enemies differ in text if they play different clips at the same time.
    add("time", p_enemy.m_element->getAnimationTime());
    text += std::string(p_enemy.m_element->getSelectedAnimationAction().getData());
    return text;
}

inline std::string boltStateText(const EnemyEncounter::Bolt& p_bolt, int64_t p_shift = 0)
{
    char text[512];
    // %a prints the exact value in hexadecimal, so two texts are equal only if the floats are. The
    // arguments must keep the order and types of the format; the integer casts serve that. The
    // text is cut at 511 characters, well above what these fields need.
    std::snprintf(text, sizeof(text), "%a %a %a %a %a %a %a %a %a %a %a %d %u %lld %d", p_bolt.m_position.x,
                  p_bolt.m_position.y, p_bolt.m_position.z, p_bolt.m_direction.x, p_bolt.m_direction.y,
                  p_bolt.m_direction.z, p_bolt.m_speed, p_bolt.m_topSpeed, p_bolt.m_rangeLeft, p_bolt.m_travelled,
                  p_bolt.m_radius, p_bolt.m_damage, unsigned(p_bolt.m_type),
                  static_cast<long long>(p_bolt.m_spawnTime - p_shift), int(p_bolt.m_playerShot));
    return text;
}

// The state of the whole encounter.
inline std::string encounterStateText(const EnemyEncounter& p_encounter, int64_t p_shift = 0)
{
    std::string text;
    // Enemies and bolts are written in the order of their vectors, one per line, so the same items
    // in another order give a different text.
    for (const EnemyEncounter::Enemy& enemy : p_encounter.m_enemies) {
        text += enemyStateText(enemy, p_shift) + "\n";
    }
    for (const EnemyEncounter::Bolt& bolt : p_encounter.m_bolts) {
        text += boltStateText(bolt, p_shift) + "\n";
    }
    return text;
}

}  // namespace vek_test

#endif
