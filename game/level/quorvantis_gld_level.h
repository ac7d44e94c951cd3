// The game's level in memory: the tables of a GLD level file, the effects
// built from its effect list, and the scene objects the import makes of
// them (the grid stage with its mesh, and the light-volume texture).
#ifndef GAME_LEVEL_QUORVANTIS_GLD_LEVEL_H
#define GAME_LEVEL_QUORVANTIS_GLD_LEVEL_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {
class IArrayOfObjects;
class IInputStream;
class IImageTexture2D;
class IImageTexture2DMaterialNode;
template <typename T>
class IGridSceneStage3D;
template <typename T>
class IMeshSlice3D;
template <typename T>
class Vector4;
template <typename T>
struct GridStageBlock;
}  // namespace vek

// One effect of the level's effect list (doors, lifts, lights, teleports
// ...). Every field starts at 0.
class GLDEffect : public vek::RefCountedData {
public:
    GLDEffect();
    ~GLDEffect() override;

    uint16_t id;
    uint32_t type;
    uint8_t requiredKey;
    uint8_t keyUsed;
    float travel;
    float teleportX;
    float teleportZ;
    float liftLow;
    float liftHigh;
    double waitTime;
    double lightPeriod;
    uint8_t terminalKind;
    int8_t lightLevel;
    int16_t linkedEffectId;
    float position;
    float floorDisplacement;
    float ceilingDisplacement;
    uint8_t state;
    int64_t stateTime;
    uint8_t triggerRequest;
    float lightAmount;
    int64_t blinkStartTime;
    uint8_t blinkOn;
};

// One block type; heights in file units (1/64 cell).
struct GLDMapBlock {
    float baseFloorHeight;
    float baseCeilingHeight;
    float floorOffset;
    float ceilingOffset;
    float floorHeight;
    float ceilingHeight;
    float linkedLight;
    int16_t floorMaterial;
    int16_t ceilingMaterial;
    int16_t blockTag;
    uint8_t lightFlag;
    float baseLight;
    float light;
    int32_t sideEdges[4];
    uint8_t triggerGroup;
    uint8_t lightEffectId;
    uint8_t triggerSides;
    uint8_t effectId;
    GLDEffect* effect;
    GLDEffect* lightEffect;
};

// One block side: its wall textures and their alignment bits.
struct GLDMapEdge {
    int32_t wallMaterial;
    int32_t upperMaterial;
    int32_t lowerMaterial;
    uint16_t edgeFlags;
};

// One placed object; positions in file units.
struct GLDMapObject {
    uint16_t kind;
    uint16_t positionX;
    uint16_t positionZ;
    uint16_t heading;
    uint8_t extraByte1;
    uint8_t extraByte2;
};

// The second argument of GLDLevel::fireTrigger: walking in (any value other
// than 2 to 5 counts as one), or the use of the switch on side s (2 + s).
enum TriggerKindEnum : uint32_t {
    TRIGGER_KIND_WALK_IN = 0,
    TRIGGER_KIND_SWITCH_SIDE_0 = 2,
    TRIGGER_KIND_SWITCH_SIDE_1 = 3,
    TRIGGER_KIND_SWITCH_SIDE_2 = 4,
    TRIGGER_KIND_SWITCH_SIDE_3 = 5
};

// The result of GLDLevel::fireTrigger: byte 0 the keys consumed, byte 1 the
// key missing (0 none, above 4 locked; nothing fired then), byte 2 the
// group's terminal kind.
typedef uint32_t FireTriggerResult;

// What the per-frame update keeps of one material's mesh slice during an
// update.
struct GLDUpdateSlice {
    vek::IMeshSlice3D<float>* slice;
    vek::Vector4<float>* texCoords;
    // Fetched at the first change (the slice makes them on demand).
    vek::Array<vek::Pair<uint32_t, uint32_t>>* vertexRanges;
    vek::Array<vek::Pair<uint32_t, uint32_t>>* texCoordRanges;
    uint32_t vertexCount;
    // The material's quads visited so far.
    uint32_t quadCount;
    // gldRepeatHeight of the material, full width.
    float repeat;
    bool visited;
};

// What the update last wrote for one cell: its first quad (global number)
// and quad count, and the switch states its middle walls showed.
struct GLDUpdateCell {
    uint32_t firstQuad;
    uint16_t quadCount;
    uint8_t switchBits;
};

// One quad the update last wrote: its kind, side and material and its
// number within the material's slice.
struct GLDUpdateQuad {
    uint32_t material;
    uint32_t slot;
    uint8_t kind;
    uint8_t side;
};

// The fields of a block the quads of its cell and its neighbours' walls are
// made of, as the last update saw them.
struct GLDUpdateBlockInputs {
    float floorHeight;
    float ceilingHeight;
    float floorOffset;
    float ceilingOffset;
    int32_t sideEdges[4];
    int16_t floorMaterial;
    int16_t ceilingMaterial;
    bool moving;
};

// The most material names a level may have unless GLDLevel::setMaterialBudget
// says otherwise: far above what levels use (each costs a material, a mesh
// slice and a graphics attribute).
constexpr uint32_t GLD_LEVEL_MATERIAL_BUDGET = 4096;

// The texture loader the import uses (the game's createTextureMaterialNodeFromFile
// unless replaced).
typedef vek::IImageTexture2DMaterialNode* (*GLDTextureLoader)(const vek::String& p_directory,
                                                               const vek::String& p_fileName,
                                                               vek::IArrayOfObjects* p_textures);

class GLDLevel : public vek::RefCountedData {
public:
    GLDLevel();
    ~GLDLevel() override;
    GLDLevel(const GLDLevel&) = delete;
    GLDLevel& operator=(const GLDLevel&) = delete;

    // Fills the level from a GLD level file: its tables, one material per
    // texture name (textures and materials go to the two lists, in material
    // order; p_textures must be empty), the grid stage with its mesh and
    // collision attributes, and the light-volume texture. False when the file
    // cannot be opened or read, its magic is wrong, it names more materials
    // than the budget, a texture cannot be made or no cell has geometry; what
    // was read so far stays. Each texture file is loaded once: the materials
    // of one file share its texture, which sits at each of their positions
    // in p_textures.
    bool_t importFromFile(const vek::String& p_path, vek::IArrayOfObjects* p_textures,
                          vek::IArrayOfObjects* p_materials);
    // The same over a file's unpacked level data in memory (read only during
    // the call); the textures are looked for beside p_path as for a file
    // there.
    bool_t importFromLevelData(const vek::String& p_path, const uint8_t* p_data, size_t p_size,
                               vek::IArrayOfObjects* p_textures, vek::IArrayOfObjects* p_materials);
    // Gives up everything the level holds; the construction values return.
    void release_This();
    // Rewrites the light-volume texture from the blocks' light and the
    // dynamic light; marks it changed only when a texel changed.
    void refreshLightVolume();

    // Runs the effects, then brings the stage blocks, the mesh hull, the
    // walls' texture coordinates and the slices' changed runs up to the
    // blocks' current heights. p_time in monotonic nanoseconds (negative:
    // now). False, with nothing done, without a grid stage.
    bool_t updateVertices(vek::IArrayOfObjects* p_textures, int64_t p_time);
    // Makes the next update rewrite every quad, as the first one after the
    // import does (the later ones rewrite only the cells whose inputs
    // changed).
    void resetUpdate();
    // Fires the trigger group of a cell (p_kind a TriggerKindEnum value,
    // p_keys the key set held); the FireTriggerResult bytes.
    uint32_t fireTrigger(uint32_t p_cell, uint32_t p_kind, uint8_t p_keys, bool_t p_allowTerminal,
                         bool_t p_allowTeleport);
    // Sets the request of every door-group effect whose block the body (its
    // bottom at p_position) stands in or reaches.
    void touchDoors(const vek::Vector3<float>* p_position, bool_t p_circular, float p_radius, float p_height);
    // Whether the block has a floor of a liquid material.
    bool_t isLiquidFloor(const GLDMapBlock* p_block) const;

    // Walks a capsule (centre p_oldCentre before the physics step,
    // p_newCentre after it) along the floor, up steps of up to 0.375 and down
    // small ones. True when it stood on the floor: p_newCentre is the walked
    // centre and *p_climb the height walked up. False when it did not stand
    // on the floor (p_newCentre untouched) or walked over a drop (only its x
    // and z moved, to the edge). *p_climb is 0 unless true.
    bool_t followFloor(const vek::Vector3<float>& p_oldCentre, vek::Vector3<float>& p_newCentre, float* p_climb,
                       float p_radius, float p_halfHeight) const;
    // Whether a disc of p_radius - 0.002 moves from p_start by p_move (its y
    // ignored) over cells it may walk on (floors up to p_maxStep above its
    // base, room for p_height); *p_floorOut then is the highest floor under
    // the disc at its end.
    bool_t sweepCircle(const vek::Vector3<float>& p_start, const vek::Vector3<float>& p_move, float* p_floorOut,
                       float p_radius, float p_height, float p_maxStep) const;
    // Keeps a capsule inside the cells it fits in and between the floors and
    // ceilings it overlaps: may put x and z back, change y and clip the
    // vertical speed.
    void clampCapsule(const vek::Vector3<float>& p_oldCentre, vek::Vector3<float>& p_newCentre,
                      float& p_verticalSpeed, float p_radius, float p_halfHeight) const;
    // Adds a point light of p_colour to the cells within p_radius that a
    // wall-free walk at the light's height reaches, weighted by distance.
    void addDynamicLight(const vek::Vector3<float>& p_position, const vek::Vector3<float>& p_colour, float p_radius,
                         float p_intensity);

    // Replaces the import's texture loader (null: the game's); returns the
    // one in force before.
    static GLDTextureLoader setTextureLoader(GLDTextureLoader p_loader);
    // Sets the most material names an imported level may have (a level
    // naming more is refused with a warning); returns the one in force before.
    static uint32_t setMaterialBudget(uint32_t p_budget);

    vek::HashSet<unsigned int> m_shaderMaterials;
    vek::Array<GLDMapBlock> m_blocks;
    vek::Array<GLDMapEdge> m_edges;
    vek::Array<vek::String> m_objectKindNames;
    vek::Array<GLDMapObject> m_objects;
    uint16_t* m_grid;
    vek::HashMultiMap<unsigned int, GLDEffect*> m_effectGroups;
    vek::HashMap<unsigned short, GLDEffect*> m_effects;
    vek::IGridSceneStage3D<float>* m_gridStage3D;
    vek::IImageTexture2D* m_lightVolumeTexture;
    void (*m_soundCallback)(int32_t p_kind);
    void (*m_effectCallback)(GLDMapBlock* p_block, GLDEffect* p_effect, int32_t p_flag);
    int16_t m_switchMaterial;
    int16_t m_skyMaterial;
    uint32_t m_skyNumber;
    int64_t m_lastUpdateTime;
    vek::HashSet<unsigned int> m_liquidMaterials;
    vek::Array<vek::Vector3<float>> m_dynamicLight;
    uint8_t m_dynamicLightChanged;

private:
    void init_This();
    // The effect stage of an update: every effect advanced to p_time, then
    // copied into the blocks that carry it.
    void runEffects(int64_t p_time);
    // Whether the tables and slices are those the last update saw (each
    // taken anew for the next); marks the blocks whose inputs changed.
    bool keepUpdate(const vek::Vector3<float>* p_points, size_t p_pointCount, const vek::Array<uint32_t>& p_stageGrid,
                    const vek::Array<vek::GridStageBlock<float>>& p_stageBlocks);
    // Writes every quad, keeping what it wrote for the next update.
    void rewriteAll(uint32_t p_materialCount, vek::Vector3<float>* p_points, size_t p_pointCount);

    // The update's per-material slices, kept between frames.
    vek::Array<GLDUpdateSlice> m_updateSlices;
    // Per block, what its cells can give the update (quads of their own,
    // walls, an open floor), taken again at every update that rewrites all.
    vek::Array<uint8_t> m_updateBlockQuads;
    // What the last update wrote and read: an update rewrites only the cells
    // whose inputs changed since, and every cell when the tables, the slices
    // or a cell's quads are no longer those it wrote.
    vek::Array<GLDUpdateCell> m_updateCells;
    vek::Array<GLDUpdateQuad> m_updateQuads;
    vek::Array<GLDUpdateBlockInputs> m_updateBlockInputs;
    vek::Array<uint8_t> m_updateBlockChanged;
    vek::Array<GLDMapEdge> m_updateEdges;
    vek::Array<uint16_t> m_updateGrid;
    vek::Array<uint32_t> m_updateStageGrid;
    vek::Array<uint32_t> m_updateDirtyCells;
    // Per material, whether the last full rewrite visited its slice.
    vek::Array<uint8_t> m_updateSliceVisited;
    const vek::Vector3<float>* m_updatePoints;
    size_t m_updatePointCount;
    const void* m_updateStageBlocks;
    size_t m_updateStageBlockCount;
    int16_t m_updateSwitchMaterial;
    bool m_updateKept;
    // Steps 6 on of the import, over the unpacked level data.
    bool_t readAndBuild(const vek::String& p_path, vek::IInputStream* p_data, size_t p_size,
                        vek::IArrayOfObjects* p_textures, vek::IArrayOfObjects* p_materials);
};

// The block a grid entry names, or null when the entry is not below the
// block count (such a cell is closed).
inline const GLDMapBlock* gldBlockOfCell(const GLDLevel& p_level, uint32_t p_cell)
{
    const uint32_t index = p_level.m_grid[p_cell];
    return index < p_level.m_blocks.getSize() ? &p_level.m_blocks.m_data[index] : nullptr;
}

#endif
