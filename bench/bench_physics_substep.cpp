// One physics sub-step of the game (beginIteration, updateMovements,
// updateCollisions, endIteration) of the 3D physics engine on float scenes:
// (a) a 128 x 128 level-like grid stage (floors and ceilings everywhere,
// walls on about a third of the edges) with the player's capsule running
// into a wall, its switch tester and a stand-in of the game's contact
// filter; (b) one walled room with 64 or 256 spheres and capsules. The
// bodies are put back where they started before every sub-step (the
// unfolded records stay those of the one geometry update), so every
// sub-step does the same work. Next to each the plain peer: the same bodies
// and blocks in std::vector structs, the same movement, cell range,
// surfaces, pair tests, callbacks and responses written inline for the
// upright capsules and axis-aligned quads these scenes have, sharing no
// engine code. Counter: heap allocations a sub-step (every malloc, calloc
// and realloc of the process).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "vek_bench_allocation_counter.h"
#include "vek_bench_core_setup.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_physics/vek_physics_initialize.h"


namespace {

using namespace vek;

// The engine takes this step as a double, while the peer narrows it to float once before its
// movement.
constexpr double kSubStep = 0.05;
constexpr float kGravity = 9.8f;
constexpr float kRunSpeed = 4.6875f;
constexpr uint32_t kLevelSize = 128;
constexpr float kRoomSize = 16;

// A linear congruential generator modulo 2^32, relying on unsigned wrap-around. The low 8 bits
// have short periods, so they are shifted out and a 24-bit value is returned. The caller owns the
// state, and fixed seeds give the engine and the peer identical scenes.
uint32_t nextRandom(uint32_t& p_state)
{
    p_state = p_state * 1664525u + 1013904223u;
    return p_state >> 8;
}

// Uses 16 of the random bits, so the result is a multiple of 1/65536 that float holds exactly. The
// range is 0 up to 65535/65536, never 1.
float randomUnit(uint32_t& p_state)
{
    return static_cast<float>(nextRandom(p_state) & 0xFFFF) / 65536.0f;
}

// ---------------------------------------------------------------------------
// The scenes' description, shared by the engine's scene and the peer.

// Block k + 1 of a level has the middle walls of the edges whose bit is set
// in k (16 blocks), floor 0, ceiling 2.
struct LevelLayout {
    uint32_t m_columns;
    uint32_t m_rows;
    float m_blockSize;
    // Row by row, one entry a cell, holding the block number plus one. The peer treats 0 and
    // numbers above the block count as a cell without a block.
    std::vector<uint32_t> m_grid;
    uint32_t m_blockCount;
};

// Draws four numbers a cell, one an edge, so an edge has a wall when its draw is divisible by 3.
// Neighbouring cells draw separately, so the edge they share can have a wall from one side, both
// or none.
LevelLayout makeLevel()
{
    LevelLayout level{kLevelSize, kLevelSize, 1.0f, {}, 16};
    uint32_t random = 77;
    for (uint32_t cell = 0; cell < kLevelSize * kLevelSize; ++cell) {
        uint32_t edges = 0;
        for (uint32_t edge = 0; edge < 4; ++edge) {
            if (nextRandom(random) % 3 == 0) {
                edges |= 1u << edge;
            }
        }
        // The mask is 0 to 15, so the entries run from 1 to 16 and stay within the 16 blocks.
        // Edges 0 and 2 give mask 1 + 4 = 5 and entry 6.
        level.m_grid.push_back(edges + 1);
    }
    return level;
}

LevelLayout makeRoom()
{
    // Entry 16 is block k = 15 with all four edge bits set, so this single 16 x 16 cell is closed
    // on every side.
    return LevelLayout{1, 1, kRoomSize, {16}, 16};
}

// One body: an upright sphere (half height 0) or capsule, with its rigid
// body or none; p_parent the index of the body that carries it (-1: none).
struct BodySpec {
    // For a body with a parent this is an offset from the parent's position, otherwise a place in
    // the scene.
    float m_x, m_y, m_z;
    float m_radius;
    // Half the length of the axis between the cap centres, without the caps. An upright capsule
    // therefore reaches m_halfHeight + m_radius above and below its centre.
    float m_halfHeight;
    bool m_rigid;
    float m_mass;
    float m_restitution;
    float m_friction;
    const char* m_name;
    int m_parent;
    float m_speedX, m_speedZ;
};

// The player in the middle of the level, just left of a wall, running at it.
std::vector<BodySpec> makePlayer(const LevelLayout& p_level)
{
    // Find a cell near the middle whose right edge has a wall.
    uint32_t column = 64;
    uint32_t row = 64;
    // The entry minus one is the edge mask, and its lowest bit is edge 0, the one at the cell's
    // larger x. An even mask has no wall there, so the search goes on to the next column.
    while ((p_level.m_grid[row * p_level.m_columns + column] - 1) % 2 == 0) {
        ++column;
    }
    // The wall is at column + 1, 0.15 from the axis, while the radius is 0.3. The capsule thus
    // starts 0.15 deep in the wall, and each sub-step has a real contact to resolve.
    const float x = static_cast<float>(column) + 0.85f;
    // Rows run towards negative z, so row 64 spans z = -65 to -64 and its middle is -64.5.
    const float z = -static_cast<float>(row) - 0.5f;
    // The switch tester is body 1 and names body 0 as its parent. It has no rigid body, so it can
    // report contacts but is not pushed by them; it moves with the player.
    return {{x, 0.45f, z, 0.3f, 0.2f, true, 80, 0, 1, "PlayerHull", -1, kRunSpeed, 0},
            {0, 0, 0.15f, 0.3f, 0.25f, false, 0, 0, 0, "SwitchTesterHull", 0, 0, 0}};
}

// p_count spheres and capsules scattered over the room's floor.
std::vector<BodySpec> makeCrowd(int p_count)
{
    std::vector<BodySpec> bodies;
    uint32_t random = 5;
    for (int index = 0; index < p_count; ++index) {
        // The 0.5 margin keeps the centres at least 0.5 from the walls, more than the radius of
        // 0.3, so no body starts inside a wall. Bodies may overlap each other.
        const float x = 0.5f + randomUnit(random) * (kRoomSize - 1);
        const float z = -0.5f - randomUnit(random) * (kRoomSize - 1);
        const bool capsule = index % 2 == 1;
        // Both heights put the lowest point at -0.01: 0.49 - 0.2 - 0.3 for a capsule and 0.29 -
        // 0.3 for a sphere. Each body thus starts slightly in the floor, deeper than the 0.001 the
        // peer tolerates. Braced initialisers are evaluated from left to right, so the draws for
        // mass and the two speeds keep a fixed order.
        bodies.push_back({x, capsule ? 0.49f : 0.29f, z, 0.3f, capsule ? 0.2f : 0.0f, true, 1 + randomUnit(random),
                          0.5f, 0.5f, "Crowd", -1, randomUnit(random) * 4 - 2, randomUnit(random) * 4 - 2});
    }
    return bodies;
}

// The game's contact filter, as both sides run it: the player keeps only
// wall contacts, the switch tester's wall contacts are listed.
std::vector<std::pair<uint32_t, uint32_t>> s_switchContacts;

// Surface 0 is the floor, 1 the ceiling and 2 to 5 are the walls of edges 0 to 3. Returning false
// drops the contact, so the player gets no support from the floor. The listed pair is the cell and
// the edge, for example surface 4 becomes edge 2.
bool filterContact(bool p_player, bool p_switchTester, uint32_t p_cell, uint32_t p_surface)
{
    if (p_player) {
        return p_surface > 1;
    }
    if (p_switchTester && p_surface >= 2 && p_surface <= 5) {
        s_switchContacts.push_back({p_cell, p_surface - 2});
    }
    return true;
}

// ---------------------------------------------------------------------------
// The engine's side.

bool_t engineFilter(IElement3D<float>*, IElement3D<float>*, ICollision3DAttribute<float>* p_collision,
                    IRigidBody3DAttribute<float>*, IGridSceneStage3D<float>*, ICollision3DAttribute<float>*,
                    IRigidBody3DAttribute<float>*, uint32_t p_cell, uint32_t p_surface, uint32_t,
                    const Vector3<float>&, float)
{
    // The filter recognises the bodies by the event string that EngineScene gave them and compares
    // it at each call. The peer has turned the same names into flags beforehand.
    const String& name = p_collision->getEventString();
    return filterContact(name == "PlayerHull", name == "SwitchTesterHull", p_cell, p_surface) ? 1 : 0;
}

// Runs its work once a process, because a benchmark function can be entered several times and
// builds a new EngineScene each time. The core must be set up first, and both function pointers
// must be stored before the initialise calls that go through them.
void setUpPhysics()
{
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    vek_bench::setUpCore();
    ApplicationData* data = vek_getApplicationData();
    data->m_engineInitialize = &engineInitialize;
    data->m_physicsInitialize = &physicsInitialize;
    if (data->engineInitialize() != 1 || data->physicsInitialize() != 1) {
        std::fprintf(stderr, "engine or physics initialisation failed\n");
        std::exit(1);
    }
}

// Builds the scene once, updates the geometry once, then repeats subStep on the same objects.
// m_elements, m_bodies and m_specs are parallel arrays, so index i means the same body in each.
// The element and body pointers have already been released by this class and rely on the scene's
// own references.
class EngineScene {
public:
    EngineScene(const LevelLayout& p_level, const std::vector<BodySpec>& p_bodies)
    {
        setUpPhysics();
        m_scene = vek_createObject<IScene3D<float>>();
        m_scene->setGravityForce(kGravity);
        IGridSceneStage3D<float>* stage = vek_createObject<IGridSceneStage3D<float>>();
        stage->setHBlocks(p_level.m_columns);
        stage->setVBlocks(p_level.m_rows);
        stage->setBlockWidth(p_level.m_blockSize);
        stage->setBlockDepth(p_level.m_blockSize);
        Array<uint32_t> grid;
        grid.pushBack(p_level.m_grid.data(), p_level.m_grid.size());
        stage->setGrid(grid);
        // Block k is the one that grid entry k + 1 names, the same numbering as in the peer's
        // m_blocks.
        stage->getMutableBlocks().resize(p_level.m_blockCount);
        for (uint32_t k = 0; k < p_level.m_blockCount; ++k) {
            GridStageBlock<float>& block = stage->getMutableBlocks().getData()[k];
            block = GridStageBlock<float>();
            block.floor = 1;
            // The floor, the ceiling and the walls all name rigid body 0, the one surface
            // attribute registered on the stage below.
            block.floorRigidBodyId = 0;
            block.ceil = 1;
            block.ceilHeight = 2;
            block.ceilRigidBodyId = 0;
            for (uint32_t e = 0; e < 4; ++e) {
                // Bit e of k switches edge e on, so block 5 has walls on edges 0 and 2.
                block.edges[e].enabled = (k >> e) & 1u;
                block.edges[e].middle = 1;
                block.edges[e].middleRigidBodyId = 0;
            }
        }
        IRigidBody3DAttribute<float>* surface = vek_createObject<IRigidBody3DAttribute<float>>();
        // Infinite mass, restitution 0 and friction 1 are built into the peer's resolveSurface as
        // constants. Changing them here means changing them there, or the two sides no longer do
        // the same work.
        surface->setInfiniteMass(1);
        surface->setRestitutionFactor(0);
        surface->setFrictionCoefficient(1);
        stage->getMutableRigidBodyAttributes(0)->replace(0, surface);
        surface->release();
        m_scene->getMutableStages(0)->pushBack(stage);
        stage->release();

        for (const BodySpec& spec : p_bodies) {
            IElement3D<float>* element = nullptr;
            if (spec.m_halfHeight > 0) {
                ICapsuleElement3D<float>* capsule = vek_createObject<ICapsuleElement3D<float>>();
                capsule->getMutableCapsule(0, 1)->radius = spec.m_radius;
                // The element wants the full axis length, so a half height of 0.2 becomes 0.4.
                capsule->getMutableCapsule(0, 1)->height = spec.m_halfHeight * 2;
                element = capsule;
            } else {
                ISphereElement3D<float>* sphere = vek_createObject<ISphereElement3D<float>>();
                sphere->getMutableSphere(0, 1)->radius = spec.m_radius;
                element = sphere;
            }
            // A parent is looked up among the elements made so far, so a carrying body must stand
            // before the bodies it carries in the list.
            IElement3D<float>* parent = spec.m_parent >= 0 ? m_elements[spec.m_parent] : m_scene->getMutableSpace(0);
            parent->pushBack(element);
            element->release();
            element->getMutableTransform().position = Vector3<float>(spec.m_x, spec.m_y, spec.m_z);
            ICollision3DAttribute<float>* collision = vek_createObject<ICollision3DAttribute<float>>();
            collision->setEventParent(0);
            collision->setEventString(String(spec.m_name));
            element->setPhysicsAttribute(2, collision);
            collision->release();
            IRigidBody3DAttribute<float>* body = nullptr;
            if (spec.m_rigid) {
                body = vek_createObject<IRigidBody3DAttribute<float>>();
                body->setMass(spec.m_mass);
                body->setRestitutionFactor(spec.m_restitution);
                body->setFrictionCoefficient(spec.m_friction);
                element->setPhysicsAttribute(1, body);
                body->release();
            }
            // A body without a rigid body is stored as a null pointer, which keeps the indices of
            // the three arrays aligned.
            m_elements.push_back(element);
            m_bodies.push_back(body);
        }
        m_specs = p_bodies;

        m_handler = vek_createObject<IResourcesHandler>();
        m_geometry = vek_createObject<IGeometryEngine3D>();
        m_physics = vek_createObject<IPhysicsEngine3D>();
        m_geometry->setResourcesHandler(m_handler);
        m_geometry->setCurrentScene(m_scene);
        m_physics->setResourcesHandler(m_handler);
        m_physics->setCurrentScene(m_scene);
        m_physics->setGridStageCollisionCallbackFloat(&engineFilter);
        // This must come after all elements have their transforms, since the sub-steps work on the
        // records made here. subStep does not repeat it, so geometry work stays out of the
        // measured time.
        if (!m_geometry->beginIteration() || !m_geometry->updateTransforms(0.0)) {
            std::fprintf(stderr, "geometry update failed\n");
            std::exit(1);
        }
        m_geometry->endIteration();
    }
    ~EngineScene()
    {
        // The engines go first, before the scene and the handler they were given.
        m_physics->release();
        m_geometry->release();
        m_scene->release();
        m_handler->release();
    }
    // A copy would release the same four objects a second time.
    EngineScene(const EngineScene&) = delete;
    EngineScene& operator=(const EngineScene&) = delete;

    // The bodies back at their start, then one sub-step.
    bool subStep()
    {
        // Speeds are put back as well as positions, because gravity and the contact responses
        // change both. Otherwise the player would be stopped at the wall after the first sub-step
        // and the later ones would measure something else.
        for (size_t index = 0; index < m_specs.size(); ++index) {
            const BodySpec& spec = m_specs[index];
            m_elements[index]->getMutableTransform().position = Vector3<float>(spec.m_x, spec.m_y, spec.m_z);
            if (m_bodies[index] != nullptr) {
                m_bodies[index]->setLinearSpeed(Vector3<float>(spec.m_speedX, 0, spec.m_speedZ));
            }
        }
        s_switchContacts.clear();
        if (!m_physics->beginIteration(kSubStep)) {
            return false;
        }
        bool_t collided = 0;
        // Collisions are skipped when the movement fails, but endIteration still closes the
        // iteration that was begun. The collided flag is required by the call and not used.
        const bool done = m_physics->updateMovements() && m_physics->updateCollisions(&collided);
        m_physics->endIteration();
        return done;
    }

    Vector3<float> position(size_t p_index) { return m_elements[p_index]->getTransform().position; }

private:
    IScene3D<float>* m_scene;
    IResourcesHandler* m_handler;
    IGeometryEngine3D* m_geometry;
    IPhysicsEngine3D* m_physics;
    std::vector<IElement3D<float>*> m_elements;
    std::vector<IRigidBody3DAttribute<float>*> m_bodies;
    std::vector<BodySpec> m_specs;
};

// ---------------------------------------------------------------------------
// The peer.

struct V3 {
    float x, y, z;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct PeerBlock {
    float floorHeight, ceilHeight;
    // The index is the edge number: 0 at the cell's larger x, 1 at its smaller z, 2 at its smaller
    // x, 3 at its larger z.
    bool walls[4];
};

struct PeerBody {
    // Tests read shape, while responses write position and speed. A correction has to reach both,
    // through translate or the working copy in collideGrid.
    V3 position;  // the transform
    V3 speed;
    V3 shape;  // the primitive's centre, from the geometry update
    float radius, halfHeight;
    bool rigid;
    // The inverse mass makes the impulse formulas plain multiplications; for the player it is 1/80
    // = 0.0125.
    float invMass, restitution, friction;
    bool player, switchTester;
    int parent;
};

// Keeps its own copies of the level and the body specs, so it may be built from temporaries.
// subStep resets the bodies, moves them, places the shapes and then runs the collision passes,
// with bodies referred to by index throughout.
class PeerScene {
public:
    PeerScene(const LevelLayout& p_level, const std::vector<BodySpec>& p_bodies)
        : m_level(p_level), m_specs(p_bodies)
    {
        for (uint32_t k = 0; k < p_level.m_blockCount; ++k) {
            m_blocks.push_back({0, 2, {(k & 1u) != 0, (k & 2u) != 0, (k & 4u) != 0, (k & 8u) != 0}});
        }
        for (const BodySpec& spec : p_bodies) {
            PeerBody body{};
            body.radius = spec.m_radius;
            body.halfHeight = spec.m_halfHeight;
            body.rigid = spec.m_rigid;
            // A mass of 0 would divide by zero and gets 1 instead. In these scenes that is the
            // switch tester, which has no rigid body, so the value takes no part in a response.
            body.invMass = spec.m_mass == 0 ? 1 : 1 / spec.m_mass;
            body.restitution = spec.m_restitution;
            body.friction = spec.m_friction;
            body.player = std::string(spec.m_name) == "PlayerHull";
            body.switchTester = std::string(spec.m_name) == "SwitchTesterHull";
            body.parent = spec.m_parent;
            m_bodies.push_back(body);
        }
    }

    bool subStep()
    {
        for (size_t index = 0; index < m_bodies.size(); ++index) {
            const BodySpec& spec = m_specs[index];
            PeerBody& body = m_bodies[index];
            body.position = {spec.m_x, spec.m_y, spec.m_z};
            body.speed = {spec.m_speedX, 0, spec.m_speedZ};
        }
        s_switchContacts.clear();
        const float dt = static_cast<float>(kSubStep);
        // Movement of the top-level bodies.
        for (PeerBody& body : m_bodies) {
            if (body.rigid && body.parent < 0) {
                // The position advances with the speed from before gravity, so the order of these
                // two lines matters. The player moves 4.6875 * 0.05 = 0.234375 in x, and its
                // vertical speed becomes -0.49 without changing its height yet.
                body.position = body.position + body.speed * dt;
                body.speed.y -= kGravity * dt;
            }
        }
        // The primitives at the places of the last geometry update.
        for (size_t index = 0; index < m_bodies.size(); ++index) {
            const BodySpec& spec = m_specs[index];
            V3 place{spec.m_x, spec.m_y, spec.m_z};
            // One level of parent is added, which suffices for the player's tester. The start
            // positions are used and not the moved ones, since the geometry is not updated after
            // the movement.
            if (spec.m_parent >= 0) {
                const BodySpec& parent = m_specs[spec.m_parent];
                place = place + V3{parent.m_x, parent.m_y, parent.m_z};
            }
            m_bodies[index].shape = place;
        }
        // A correction can push a body into another one, so the tests are repeated until a pass
        // resolves nothing, at most four times. Within a pass each body meets the grid first and
        // then the bodies after it, so each pair is tested once.
        for (int pass = 0; pass < 4; ++pass) {
            bool resolved = false;
            for (size_t i = 0; i < m_bodies.size(); ++i) {
                if (collideGrid(i)) {
                    resolved = true;
                }
                for (size_t j = i + 1; j < m_bodies.size(); ++j) {
                    if (collidePair(i, j)) {
                        resolved = true;
                    }
                }
            }
            if (!resolved) {
                break;
            }
        }
        return true;
    }

    V3 position(size_t p_index) const { return m_bodies[p_index].position; }

private:
    // Moves the primitives of p_owner and of the bodies it carries.
    void translate(size_t p_owner, V3 p_offset)
    {
        for (size_t index = 0; index < m_bodies.size(); ++index) {
            if (index == p_owner || m_bodies[index].parent == static_cast<int>(p_owner)) {
                m_bodies[index].shape = m_bodies[index].shape + p_offset;
            }
        }
    }

    // The response of a rigid body against a surface of infinite mass
    // (restitution 0, friction 1, at rest).
    bool resolveSurface(PeerBody& p_body, V3 p_normal, float p_depth)
    {
        // Overlaps up to 0.001 are left alone, so a resting contact is not corrected again and
        // again. The negated comparison also turns away a NaN depth.
        if (!(p_depth > 0.001f)) {
            return false;
        }
        // Leaves 0.001 of overlap, so the player's 0.15 in the wall moves it back by 0.149.
        p_body.position = p_body.position + p_normal * (p_depth - 0.001f);
        V3 relative = p_body.speed;
        const float vn = dot(relative, p_normal);
        // The body already moves away or along the surface, so its speed stays. The result is
        // still true because the position was changed.
        if (vn >= 0) {
            return true;
        }
        const float e = std::max(p_body.restitution, 0.0f);
        const float mu = static_cast<float>(std::sqrt(static_cast<double>(p_body.friction) * 1.0));
        const float invA = p_body.invMass;
        const float sum = invA;
        // The surface's infinite mass adds nothing to sum. For the player vn = -4.6875 and e = 0,
        // so j = 4.6875 * 80 = 375, and adding normal * 375 / 80 cancels the speed into the wall
        // exactly.
        const float j = -(1 + e) * vn / sum;
        relative = relative + p_normal * (j * invA);
        V3 t = relative - p_normal * dot(relative, p_normal);
        // Sliding slower than 0.001 is ignored, which also avoids dividing by a length near zero.
        if (dot(t, t) >= 1e-6f) {
            t = t * (1 / std::sqrt(dot(t, t)));
            // Friction may stop the sliding but not reverse it, and it is limited to mu times the
            // normal impulse. The player falling at 0.49 along the wall needs 0.49 * 80 = 39.2,
            // within the limit of 375, so the fall is stopped.
            const float jt = std::max(std::min(-dot(relative, t) / sum, mu * j), -mu * j);
            relative = relative + t * (jt * invA);
        }
        p_body.speed = relative;
        return true;
    }

    // One surface against the working copy p_shape of the body's shape: the
    // closest point of the upright axis to the rectangle [p_lo, p_hi] (one
    // of its extents 0), the filter and the response.
    bool collideSurface(size_t p_index, V3& p_shape, V3 p_lo, V3 p_hi, uint32_t p_cell, uint32_t p_surface)
    {
        PeerBody& body = m_bodies[p_index];
        const V3 c = p_shape;
        const float bottom = c.y - body.halfHeight;
        const float top = c.y + body.halfHeight;
        // For a rectangle aligned with the axes, clamping x and z separately gives the closest
        // point. The height is settled below, since the body's axis is a vertical segment and not
        // a point.
        V3 closest{std::min(std::max(c.x, p_lo.x), p_hi.x), 0, std::min(std::max(c.z, p_lo.z), p_hi.z)};
        float axisY = 0;
        if (top < p_lo.y) {
            axisY = top;
            closest.y = p_lo.y;
        } else if (bottom > p_hi.y) {
            axisY = bottom;
            closest.y = p_hi.y;
        } else {
            // The axis and the rectangle share a height range, so the vertical distance is zero.
            // The lowest shared height is taken for both points.
            axisY = std::max(bottom, p_lo.y);
            closest.y = axisY;
        }
        const V3 difference{c.x - closest.x, axisY - closest.y, c.z - closest.z};
        const float distance = std::sqrt(dot(difference, difference));
        // Rejects surfaces out of reach and NaN distances. A distance of exactly 0 has no
        // direction to push along and is rejected too.
        if (!(distance <= body.radius) || distance == 0) {
            return false;
        }
        // Points from the surface to the body, the direction in which the body is pushed out.
        const V3 normal = difference * (1 / distance);
        const float depth = body.radius - distance;
        // The filter has to run before the test for a rigid body, because the switch tester has
        // none and its contacts are listed inside the filter.
        if (!filterContact(body.player, body.switchTester, p_cell, p_surface) || !body.rigid) {
            return false;
        }
        const V3 before = body.position;
        if (!resolveSurface(body, normal, depth)) {
            return false;
        }
        // Carries the correction into the working copy, so the next surfaces of this body are
        // tested at its corrected place and one overlap is not resolved twice.
        p_shape = p_shape + (body.position - before);
        return true;
    }

    bool collideGrid(size_t p_index)
    {
        const PeerBody& body = m_bodies[p_index];
        const float size = m_level.m_blockSize;
        const V3 c = body.shape;
        auto clampCell = [](float p_value, uint32_t p_last, uint32_t& p_cell) {
            const float cell = std::floor(p_value);
            if (!(cell == cell)) {
                return false;
            }
            // Clamping comes before the cast, since converting a negative or too large float to an
            // unsigned integer is undefined. A body beyond the level's border is tested against
            // the border cells.
            p_cell = cell <= 0 ? 0 : cell >= static_cast<float>(p_last) ? p_last : static_cast<uint32_t>(cell);
            return true;
        };
        uint32_t c0, c1, r0, r1;
        // z is negated because rows run towards negative z, so the larger z gives the first row.
        // The player in column c reaches from c + 0.55 to c + 1.15 and covers columns c and c + 1,
        // but only row 64.
        if (!clampCell((c.x - body.radius) / size, m_level.m_columns - 1, c0) ||
            !clampCell((c.x + body.radius) / size, m_level.m_columns - 1, c1) ||
            !clampCell(-(c.z + body.radius) / size, m_level.m_rows - 1, r0) ||
            !clampCell(-(c.z - body.radius) / size, m_level.m_rows - 1, r1)) {
            return false;
        }
        const V3 start = m_bodies[p_index].position;
        // The cell range stays that of the starting shape, while this copy follows the
        // corrections. The stored shape is left as it is until the loops are done.
        V3 shape = c;
        bool hit = false;
        for (uint32_t row = r0; row <= r1; ++row) {
            for (uint32_t column = c0; column <= c1; ++column) {
                const uint32_t cell = row * m_level.m_columns + column;
                const uint32_t entry = m_level.m_grid[cell];
                if (entry == 0 || entry > m_blocks.size()) {
                    continue;
                }
                const PeerBlock& block = m_blocks[entry - 1];
                const float x0 = column * size, x1 = x0 + size;
                const float z0 = -(row + 1.0f) * size, z1 = -(row * size);
                // The call stands to the left of the || so that it runs even when hit is already
                // true.
                hit = collideSurface(p_index, shape, {x0, block.floorHeight, z0}, {x1, block.floorHeight, z1}, cell, 0) || hit;
                hit = collideSurface(p_index, shape, {x0, block.ceilHeight, z0}, {x1, block.ceilHeight, z1}, cell, 1) || hit;
                // Each wall is given by its lowest and highest corner, with one extent of zero in
                // x or z. The order must match the edge bits and the surface numbers 2 to 5 that
                // the filter expects.
                const V3 walls[4][2] = {{{x1, block.floorHeight, z0}, {x1, block.ceilHeight, z1}},
                                        {{x0, block.floorHeight, z0}, {x1, block.ceilHeight, z0}},
                                        {{x0, block.floorHeight, z0}, {x0, block.ceilHeight, z1}},
                                        {{x0, block.floorHeight, z1}, {x1, block.ceilHeight, z1}}};
                for (uint32_t edge = 0; edge < 4; ++edge) {
                    if (block.walls[edge]) {
                        hit = collideSurface(p_index, shape, walls[edge][0], walls[edge][1], cell, 2 + edge) || hit;
                    }
                }
            }
        }
        if (hit) {
            // Passes on the sum of all corrections at once, to the body's own shape and to those
            // it carries. The offset is measured from the position after the movement, so the
            // movement itself is not added to the shapes.
            translate(p_index, m_bodies[p_index].position - start);
        }
        return hit;
    }

    bool collidePair(size_t p_a, size_t p_b)
    {
        PeerBody& a = m_bodies[p_a];
        PeerBody& b = m_bodies[p_b];
        // Closest points of two upright axes.
        const float aBottom = a.shape.y - a.halfHeight, aTop = a.shape.y + a.halfHeight;
        const float bBottom = b.shape.y - b.halfHeight, bTop = b.shape.y + b.halfHeight;
        // The vertical gap between the two axes, signed from a to b, and 0 when their height
        // ranges overlap.
        float dy = 0;
        if (bBottom > aTop) {
            dy = bBottom - aTop;
        } else if (aBottom > bTop) {
            dy = bTop - aBottom;
        }
        const V3 difference{b.shape.x - a.shape.x, dy, b.shape.z - a.shape.z};
        const float distance = std::sqrt(dot(difference, difference));
        const float reach = a.radius + b.radius;
        if (!(distance < reach)) {
            return false;
        }
        // Bodies with touching axes have no direction between them, so the x axis is used and they
        // still get separated.
        const V3 normal = distance > 0 ? difference * (1 / distance) : V3{1, 0, 0};
        const float depth = reach - distance;
        if (!a.rigid || !b.rigid) {
            return false;
        }
        const float invA = a.invMass, invB = b.invMass, sum = invA + invB;
        if (depth > 0.001f) {
            // The overlap beyond 0.001 is shared by inverse mass, so the lighter body moves more.
            // With masses 1 and 2 and a depth of 0.031, sum is 1.5 and the factor 0.02, so a moves
            // back by 0.02 and b forward by 0.01.
            const V3 correction = normal * ((depth - 0.001f) / sum);
            const V3 moveA = correction * -invA, moveB = correction * invB;
            a.position = a.position + moveA;
            b.position = b.position + moveB;
            // The shapes move at once, so the later pairs of the same pass see the corrected
            // places.
            translate(p_a, moveA);
            translate(p_b, moveB);
        }
        V3 vA = a.speed, vB = b.speed;
        const float vn = dot(vB - vA, normal);
        if (vn <= 0) {
            const float e = std::max(a.restitution, b.restitution);
            // Reverses the approach speed and scales it by e: with e = 0.5 and vn = -2 the bodies
            // part at 1. Bodies already moving apart skip this.
            const float j = -(1 + e) * vn / sum;
            vA = vA - normal * (j * invA);
            vB = vB + normal * (j * invB);
            const V3 relative = vB - vA;
            V3 t = relative - normal * dot(relative, normal);
            if (dot(t, t) >= 1e-6f) {
                t = t * (1 / std::sqrt(dot(t, t)));
                // The geometric mean of both frictions; the crowd's 0.5 and 0.5 give 0.5.
                const float mu = static_cast<float>(std::sqrt(static_cast<double>(a.friction) * b.friction));
                const float jt = std::max(std::min(-dot(relative, t) / sum, mu * j), -mu * j);
                vA = vA - t * (jt * invA);
                vB = vB + t * (jt * invB);
            }
            a.speed = vA;
            b.speed = vB;
        }
        // Any overlapping rigid pair counts as resolved, even one within the 0.001 that needs no
        // shift, so touching bodies lead to another pass.
        return true;
    }

    LevelLayout m_level;
    std::vector<BodySpec> m_specs;
    std::vector<PeerBlock> m_blocks;
    std::vector<PeerBody> m_bodies;
};

// p_scene's sub-steps, with the heap allocations each makes.
template <class Scene>
void runSubSteps(benchmark::State& p_state, Scene& p_scene)
{
    uint64_t allocations = 0;
    for (auto _ : p_state) {
        const uint64_t before = s_allocations;
        if (!p_scene.subStep()) {
            // A refused sub-step ends the run with an error, so no time is reported for work that
            // was not done.
            p_state.SkipWithError("sub-step refused");
            break;
        }
        allocations += s_allocations - before;
        benchmark::DoNotOptimize(p_scene.position(0));
    }
    // The divisor is at least 1, so a run that stops before completing an iteration does not
    // divide by zero.
    p_state.counters["allocationsPerSubStep"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(p_state.iterations(), 1));
}

void BM_PhysicsSubStepLevel(benchmark::State& p_state)
{
    const LevelLayout level = makeLevel();
    EngineScene scene(level, makePlayer(level));
    runSubSteps(p_state, scene);
    // The number of contacts listed in the last sub-step. The peer reports the same counter, which
    // lets a reader check that both sides found the same contacts.
    p_state.counters["switchContacts"] = static_cast<double>(s_switchContacts.size());
}
BENCHMARK(BM_PhysicsSubStepLevel)->Unit(benchmark::kMicrosecond);

void BM_PhysicsSubStepLevelPeer(benchmark::State& p_state)
{
    const LevelLayout level = makeLevel();
    PeerScene scene(level, makePlayer(level));
    runSubSteps(p_state, scene);
    p_state.counters["switchContacts"] = static_cast<double>(s_switchContacts.size());
}
BENCHMARK(BM_PhysicsSubStepLevelPeer)->Unit(benchmark::kMicrosecond);

void BM_PhysicsSubStepRoom(benchmark::State& p_state)
{
    EngineScene scene(makeRoom(), makeCrowd(static_cast<int>(p_state.range(0))));
    runSubSteps(p_state, scene);
}
// The peer tests every pair in each pass: 64 * 63 / 2 = 2016 pairs for 64 bodies and 32640 for
// 256.
BENCHMARK(BM_PhysicsSubStepRoom)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

void BM_PhysicsSubStepRoomPeer(benchmark::State& p_state)
{
    PeerScene scene(makeRoom(), makeCrowd(static_cast<int>(p_state.range(0))));
    runSubSteps(p_state, scene);
}
BENCHMARK(BM_PhysicsSubStepRoomPeer)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
