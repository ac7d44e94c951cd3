// Contacts of a sphere or capsule with the blocks of a 3D grid stage: the
// floors, ceilings and wall parts of the cells under the body become quads
// tested against its working capsule; each accepted contact moves only the
// body, relative to the surface's own speed.
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_physics/engines/vek_physics_contact_math.h"
#include "vek_physics/engines/vek_physics_engine_3d.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vek {

// The body's extent, grown by its radius, against a surface's box given by
// its lowest and highest value along x, y and z: whether both are surely
// apart along some axis, as vek_physicsSurelyApart tells of both gaps of
// every axis (the axes of a float extent at once). load() takes the body's
// extent again after it moved.
template <typename T>
class GridStageWalkExtent {
public:
    explicit GridStageWalkExtent(T p_radius) : m_margin(vek_physicsApartMargin(p_radius)) {}

    void load(const T (&p_from)[3], const T (&p_to)[3])
    {
        for (int axis = 0; axis < 3; ++axis) {
            m_from[axis] = p_from[axis];
            m_to[axis] = p_to[axis];
        }
    }

    [[gnu::always_inline]] bool apart(T p_lowX, T p_lowY, T p_lowZ, T p_highX, T p_highY, T p_highZ) const
    {
        return m_from[0] - p_highX > m_margin || p_lowX - m_to[0] > m_margin || m_from[1] - p_highY > m_margin ||
               p_lowY - m_to[1] > m_margin || m_from[2] - p_highZ > m_margin || p_lowZ - m_to[2] > m_margin;
    }

private:
    T m_margin;
    T m_from[3] = {0, 0, 0};
    T m_to[3] = {0, 0, 0};
};

#if defined(__SSE2__)
// The same comparisons in the lanes x, y and z; the fourth is not read.
template <>
class GridStageWalkExtent<float> {
public:
    explicit GridStageWalkExtent(float p_radius) : m_margin(_mm_set1_ps(vek_physicsApartMargin(p_radius))) {}

    void load(const float (&p_from)[3], const float (&p_to)[3])
    {
        m_from = _mm_setr_ps(p_from[0], p_from[1], p_from[2], 0.0f);
        m_to = _mm_setr_ps(p_to[0], p_to[1], p_to[2], 0.0f);
    }

    [[gnu::always_inline]] bool apart(float p_lowX, float p_lowY, float p_lowZ, float p_highX, float p_highY,
                                      float p_highZ) const
    {
        const __m128 low = _mm_setr_ps(p_lowX, p_lowY, p_lowZ, 0.0f);
        const __m128 high = _mm_setr_ps(p_highX, p_highY, p_highZ, 0.0f);
        const __m128 wide = _mm_or_ps(_mm_cmpgt_ps(_mm_sub_ps(m_from, high), m_margin),
                                      _mm_cmpgt_ps(_mm_sub_ps(low, m_to), m_margin));
        return (_mm_movemask_ps(wide) & 7) != 0;
    }

private:
    __m128 m_margin;
    __m128 m_from = _mm_setzero_ps();
    __m128 m_to = _mm_setzero_ps();
};
#endif

namespace {

// Surface and part codes handed to the callback.
constexpr uint32_t kSurfaceFloor = 0;
constexpr uint32_t kSurfaceCeiling = 1;
constexpr uint32_t kSurfaceFirstEdge = 2;
constexpr uint32_t kPartFace = 0;
constexpr uint32_t kPartLow = 1;
constexpr uint32_t kPartMiddle = 2;
constexpr uint32_t kPartHigh = 3;

// floor(p_value) clamped to 0 ... p_last, compared in floating point so that
// a huge value converts safely; false for a value that is not a number. The
// floor is at most 0 exactly when the value is below 1, and at least p_last
// (an integer also as a T) exactly when the value is; between them it is
// the truncation.
// One part of an edge: whether it is there, its span and its ids.
template <typename T>
struct EdgePart {
    bool_t m_present;
    uint32_t m_part;
    T m_from;
    T m_to;
    uint32_t m_collisionId;
    uint32_t m_rigidBodyId;
};

// An edge's parts in the order middle, low, high.
template <typename T>
std::array<EdgePart<T>, 3> edgeParts(const GridStageBlock<T>& p_block, const GridStageEdge<T>& p_edge)
{
    return {{
        {p_edge.middle, kPartMiddle, p_block.floorHeight, p_block.ceilHeight, p_edge.middleCollisionId,
         p_edge.middleRigidBodyId},
        {p_edge.low, kPartLow, p_block.floorHeight, p_block.floorHeight + p_edge.lowHeight, p_edge.lowCollisionId,
         p_edge.lowRigidBodyId},
        {p_edge.high, kPartHigh, p_block.ceilHeight, p_block.ceilHeight + p_edge.highHeight, p_edge.highCollisionId,
         p_edge.highRigidBodyId},
    }};
}

template <typename T>
bool clampedCell(T p_value, uint32_t p_last, uint32_t& p_cell)
{
    if (!(p_value == p_value)) {
        return false;
    }
    if (p_value < 1) {
        p_cell = 0;
    } else if (p_value >= static_cast<T>(p_last)) {
        p_cell = p_last;
    } else {
        p_cell = static_cast<uint32_t>(p_value);
    }
    return true;
}

// Whether a surface with rigid body p_surface is excluded from p_body's
// contacts: both present, in one group that is not 0.
template <typename T>
bool excludedSurface(const IRigidBody3DAttribute<T>* p_body, const IRigidBody3DAttribute<T>* p_surface)
{
    if (p_body == nullptr || p_surface == nullptr) {
        return false;
    }
    const uint32_t group = p_body->getExclusionGroup();
    return group != 0 && group == p_surface->getExclusionGroup();
}

// Whether the capsule's extent p_from to p_to along one axis, grown by its
// radius p_radius, and the span of the quad's corners p_v0 ... p_v3 along it
// are surely apart.
template <typename T>
[[gnu::always_inline]] inline bool extentSurelyApartAlong(T p_from, T p_to, T p_radius, T p_v0, T p_v1, T p_v2,
                                                          T p_v3)
{
    T low = p_v0;
    T high = p_v0;
    low = std::min(low, p_v1);
    high = std::max(high, p_v1);
    low = std::min(low, p_v2);
    high = std::max(high, p_v2);
    low = std::min(low, p_v3);
    high = std::max(high, p_v3);
    return vek_physicsSurelyApart(p_from - high, p_radius) || vek_physicsSurelyApart(low - p_to, p_radius);
}

// Whether the capsule whose extent along x, y and z, grown by its radius
// p_radius, is p_from to p_to and the quad's box are surely apart along
// some axis; the detector need not be asked then.
template <typename T>
[[gnu::always_inline]] inline bool extentSurelyApartFromQuad(const T (&p_from)[3], const T (&p_to)[3], T p_radius,
                                                             const Vector3<T> (&p_corners)[4])
{
    return extentSurelyApartAlong(p_from[0], p_to[0], p_radius, p_corners[0].x, p_corners[1].x, p_corners[2].x,
                                  p_corners[3].x) ||
           extentSurelyApartAlong(p_from[1], p_to[1], p_radius, p_corners[0].y, p_corners[1].y, p_corners[2].y,
                                  p_corners[3].y) ||
           extentSurelyApartAlong(p_from[2], p_to[2], p_radius, p_corners[0].z, p_corners[1].z, p_corners[2].z,
                                  p_corners[3].z);
}

// extentSurelyApartAlong for a quad whose corners take only the values
// p_first (corner 0's) and p_other along the axis: the lowest and highest
// of the four corners are those of the two, in that order (a minimum or
// maximum with a value already taken gives the same).
template <typename T>
[[gnu::always_inline]] inline bool spanSurelyApart(T p_from, T p_to, T p_radius, T p_first, T p_other)
{
    const T low = std::min(p_first, p_other);
    const T high = std::max(p_first, p_other);
    return vek_physicsSurelyApart(p_from - high, p_radius) || vek_physicsSurelyApart(low - p_to, p_radius);
}

// extentSurelyApartFromQuad for the floor or ceiling at p_height of the cell
// p_x0 ... p_x1, p_z0 ... p_z1.
template <typename T>
[[gnu::always_inline]] inline bool faceSurelyApart(const T (&p_from)[3], const T (&p_to)[3], T p_radius, T p_height,
                                                   T p_x0, T p_z0, T p_x1, T p_z1)
{
    return spanSurelyApart(p_from[0], p_to[0], p_radius, p_x0, p_x1) ||
           spanSurelyApart(p_from[1], p_to[1], p_radius, p_height, p_height) ||
           spanSurelyApart(p_from[2], p_to[2], p_radius, p_z0, p_z1);
}

// extentSurelyApartFromQuad for the wall of edge p_edge (as
// gridStageEdgeCorners places it) between p_bottom and p_top; false for an
// edge index beyond the four.
template <typename T>
[[gnu::always_inline]] inline bool edgeSurelyApart(const T (&p_from)[3], const T (&p_to)[3], T p_radius,
                                                   uint32_t p_edge, T p_x0, T p_z0, T p_x1, T p_z1, T p_bottom,
                                                   T p_top)
{
    if (p_edge > 3) {
        return false;
    }
    if (spanSurelyApart(p_from[1], p_to[1], p_radius, p_bottom, p_top)) {
        return true;
    }
    if (p_edge == 0 || p_edge == 2) {
        const T plane = p_edge == 0 ? p_x1 : p_x0;
        return spanSurelyApart(p_from[0], p_to[0], p_radius, plane, plane) ||
               spanSurelyApart(p_from[2], p_to[2], p_radius, p_z0, p_z1);
    }
    const T plane = p_edge == 1 ? p_z0 : p_z1;
    return spanSurelyApart(p_from[0], p_to[0], p_radius, p_x0, p_x1) ||
           spanSurelyApart(p_from[2], p_to[2], p_radius, plane, plane);
}

// The capsule's extent along x, y and z grown by its radius.
template <typename T>
void capsuleExtent(const PhysicsWorkingCapsule3D<T>& p_capsule, T (&p_from)[3], T (&p_to)[3])
{
    const T r = p_capsule.radius;
    const T axes[3][2] = {{p_capsule.pointA.x, p_capsule.pointB.x},
                          {p_capsule.pointA.y, p_capsule.pointB.y},
                          {p_capsule.pointA.z, p_capsule.pointB.z}};
    for (int axis = 0; axis < 3; ++axis) {
        p_from[axis] = std::min(axes[axis][0], axes[axis][1]) - r;
        p_to[axis] = std::max(axes[axis][0], axes[axis][1]) + r;
    }
}

// Whether the capsule's box, grown by its radius, and the quad's box are
// surely apart along some axis.
template <typename T>
bool surelyApartFromQuad(const PhysicsWorkingCapsule3D<T>& p_capsule, const Vector3<T> (&p_corners)[4])
{
    T from[3];
    T to[3];
    capsuleExtent(p_capsule, from, to);
    return extentSurelyApartFromQuad(from, to, p_capsule.radius, p_corners);
}

// A floor's corners (facing +y) or a ceiling's (facing -y), counter-clockwise
// seen from the side the surface faces.
template <typename T>
[[gnu::always_inline]] inline void gridStageFaceCorners(T p_height, T p_x0, T p_z0, T p_x1, T p_z1, bool_t p_floor,
                                                        Vector3<T> (&p_corners)[4])
{
    if (p_floor) {
        p_corners[0] = Vector3<T>(p_x0, p_height, p_z0);
        p_corners[1] = Vector3<T>(p_x0, p_height, p_z1);
        p_corners[2] = Vector3<T>(p_x1, p_height, p_z1);
        p_corners[3] = Vector3<T>(p_x1, p_height, p_z0);
    } else {
        p_corners[0] = Vector3<T>(p_x0, p_height, p_z0);
        p_corners[1] = Vector3<T>(p_x1, p_height, p_z0);
        p_corners[2] = Vector3<T>(p_x1, p_height, p_z1);
        p_corners[3] = Vector3<T>(p_x0, p_height, p_z1);
    }
}

// A wall's corners in the plane x = p_plane (p_alongX false) or z =
// p_plane, counter-clockwise seen from the side p_facing names.
template <typename T>
[[gnu::always_inline]] inline void gridStageWallCorners(T p_plane, T p_from, T p_to, T p_bottom, T p_top,
                                                        int32_t p_facing, bool_t p_alongX, Vector3<T> (&p_corners)[4])
{
    if (!p_alongX) {
        const Vector3<T> b0(p_plane, p_bottom, p_from), t0(p_plane, p_top, p_from);
        const Vector3<T> t1(p_plane, p_top, p_to), b1(p_plane, p_bottom, p_to);
        if (p_facing > 0) {
            p_corners[0] = b0, p_corners[1] = t0, p_corners[2] = t1, p_corners[3] = b1;
        } else {
            p_corners[0] = b0, p_corners[1] = b1, p_corners[2] = t1, p_corners[3] = t0;
        }
    } else {
        const Vector3<T> b0(p_from, p_bottom, p_plane), t0(p_from, p_top, p_plane);
        const Vector3<T> t1(p_to, p_top, p_plane), b1(p_to, p_bottom, p_plane);
        if (p_facing > 0) {
            p_corners[0] = b0, p_corners[1] = b1, p_corners[2] = t1, p_corners[3] = t0;
        } else {
            p_corners[0] = b0, p_corners[1] = t0, p_corners[2] = t1, p_corners[3] = b1;
        }
    }
}

// The wall of edge p_edge (0: +x side, 1: -z, 2: -x, 3: +z) of the cell
// p_x0 ... p_x1, p_z0 ... p_z1; false for an edge index beyond them.
template <typename T>
[[gnu::always_inline]] inline bool gridStageEdgeCorners(uint32_t p_edge, T p_x0, T p_z0, T p_x1, T p_z1, T p_bottom,
                                                        T p_top, Vector3<T> (&p_corners)[4])
{
    switch (p_edge) {
    case 0:
        gridStageWallCorners(p_x1, p_z0, p_z1, p_bottom, p_top, 1, 0, p_corners);
        return true;
    case 1:
        gridStageWallCorners(p_z0, p_x0, p_x1, p_bottom, p_top, -1, 1, p_corners);
        return true;
    case 2:
        gridStageWallCorners(p_x0, p_z0, p_z1, p_bottom, p_top, -1, 0, p_corners);
        return true;
    case 3:
        gridStageWallCorners(p_z1, p_x0, p_x1, p_bottom, p_top, 1, 1, p_corners);
        return true;
    default:
        return false;
    }
}

// The body's last answer p_found when it is for p_id, else p_find()'s, kept
// when not null.
template <class A, class Find>
[[gnu::always_inline]] inline A* lastOrFoundAttribute(A*& p_found, uint32_t& p_foundId, uint32_t p_id, Find p_find)
{
    if (p_found != nullptr && p_foundId == p_id) {
        return p_found;
    }
    A* attribute = p_find();
    if (attribute != nullptr) {
        p_foundId = p_id;
        p_found = attribute;
    }
    return attribute;
}

// The stage's attribute p_id through the body's last answers.
template <typename T>
ICollision3DAttribute<T>* foundGridStageCollision(PhysicsEngine3D& p_engine, GridStageBody3D<T>& p_body,
                                                  uint32_t p_id)
{
    return lastOrFoundAttribute(p_body.foundCollision, p_body.foundCollisionId, p_id,
                                [&] { return p_engine.getGridStageCollision3D(p_body.stage, p_id); });
}

template <typename T>
IRigidBody3DAttribute<T>* foundGridStageRigidBody(PhysicsEngine3D& p_engine, GridStageBody3D<T>& p_body,
                                                  uint32_t p_id)
{
    return lastOrFoundAttribute(p_body.foundRigidBody, p_body.foundRigidBodyId, p_id,
                                [&] { return p_engine.getGridStageRigidBody3D(p_body.stage, p_id); });
}

// The vtable pointer of p_object: its class.
inline const void* classOf(const IObject* p_object)
{
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(p_object), sizeof vtable);
    return vtable;
}

// The lookups of the ranged walk: the body's last answers until a callback
// runs, else the following. The id of no attribute, a missing array, index
// or entry read nothing more (and log nothing); an entry that is the one
// found last in the call, of the same class, gives the answer found then;
// others go through the engine's lookup. An answer that is not null becomes
// the body's last and, from the engine's lookup, the call's.
template <class A, typename T>
[[gnu::noinline]] A* keptStageAttribute(PhysicsEngine3D& p_engine, GridStageBody3D<T>& p_body, uint32_t p_id)
{
    constexpr bool kCollision = std::is_same_v<A, ICollision3DAttribute<T>>;
    GridStageLookups3D<T>& kept = *p_body.capsule->stageLookups;
    const IArrayOfObjects* array =
        kCollision ? p_body.stage->getCollisionAttributes() : p_body.stage->getRigidBodyAttributes();
    if (array == nullptr || p_id >= array->getSize()) {
        return nullptr;
    }
    const IObject* entry = array->get(p_id);
    if (entry == nullptr) {
        return nullptr;
    }
    const void* entryClass = classOf(entry);
    const IObject*& keptEntry = kCollision ? kept.collisionEntry : kept.rigidBodyEntry;
    const void*& keptClass = kCollision ? kept.collisionClass : kept.rigidBodyClass;
    A* attribute = nullptr;
    if (entry == keptEntry && entryClass == keptClass) {
        if constexpr (kCollision) {
            attribute = kept.collision;
        } else {
            attribute = kept.rigidBody;
        }
    } else {
        if constexpr (kCollision) {
            attribute = p_engine.getGridStageCollision3D(p_body.stage, p_id);
        } else {
            attribute = p_engine.getGridStageRigidBody3D(p_body.stage, p_id);
        }
        if (attribute == nullptr) {
            return nullptr;
        }
        keptEntry = entry;
        keptClass = entryClass;
        if constexpr (kCollision) {
            kept.collision = attribute;
        } else {
            kept.rigidBody = attribute;
        }
    }
    // Not null: a kept answer never is.
    if constexpr (kCollision) {
        p_body.foundCollisionId = p_id;
        p_body.foundCollision = attribute;
    } else {
        p_body.foundRigidBodyId = p_id;
        p_body.foundRigidBody = attribute;
    }
    return attribute;
}

template <typename T>
[[gnu::always_inline]] inline ICollision3DAttribute<T>* keptGridStageCollision(PhysicsEngine3D& p_engine,
                                                                              GridStageBody3D<T>& p_body, uint32_t p_id)
{
    if (p_body.capsule->stageLookups == nullptr) {
        return p_id == VEK_GRID_STAGE_NO_ID ? nullptr : foundGridStageCollision(p_engine, p_body, p_id);
    }
    if (p_id == VEK_GRID_STAGE_NO_ID) {
        return nullptr;
    }
    if (p_body.foundCollision != nullptr && p_body.foundCollisionId == p_id) {
        return p_body.foundCollision;
    }
    return keptStageAttribute<ICollision3DAttribute<T>>(p_engine, p_body, p_id);
}

template <typename T>
[[gnu::always_inline]] inline IRigidBody3DAttribute<T>* keptGridStageRigidBody(PhysicsEngine3D& p_engine,
                                                                              GridStageBody3D<T>& p_body, uint32_t p_id)
{
    if (p_body.capsule->stageLookups == nullptr) {
        return p_id == VEK_GRID_STAGE_NO_ID ? nullptr : foundGridStageRigidBody(p_engine, p_body, p_id);
    }
    if (p_id == VEK_GRID_STAGE_NO_ID) {
        return nullptr;
    }
    if (p_body.foundRigidBody != nullptr && p_body.foundRigidBodyId == p_id) {
        return p_body.foundRigidBody;
    }
    return keptStageAttribute<IRigidBody3DAttribute<T>>(p_engine, p_body, p_id);
}

// excludedSurface with the body's group read once until a callback runs.
template <typename T>
[[gnu::always_inline]] inline bool keptExcludedSurface(GridStageBody3D<T>& p_body,
                                                       const IRigidBody3DAttribute<T>* p_surface)
{
    if (p_body.rigidBody == nullptr || p_surface == nullptr) {
        return false;
    }
    if (!p_body.groupRead) {
        p_body.group = p_body.rigidBody->getExclusionGroup();
        p_body.groupRead = 1;
    }
    return p_body.group != 0 && p_body.group == p_surface->getExclusionGroup();
}

// Whether the kept inputs p_kept (both ends, the four corners, the radius)
// have the bits of p_points and p_radius. Read a word at a time, as the
// corners were just written: a wider read of them would wait for the
// writes. The ends first, which tell a moving body's calls apart.
template <typename T>
[[gnu::always_inline]] inline bool keptInputsMatch(const T* p_kept, const Vector3<T>* const (&p_points)[6], T p_radius)
{
    using Bits = std::conditional_t<sizeof(T) == sizeof(uint32_t), uint32_t, uint64_t>;
    static_assert(sizeof(T) == sizeof(Bits));
    const auto differs = [&](uint32_t p_point) __attribute__((always_inline)) {
        const T* kept = p_kept + p_point * 3;
        const Vector3<T>& point = *p_points[p_point];
        return ((std::bit_cast<Bits>(kept[0]) ^ std::bit_cast<Bits>(point.x)) |
                (std::bit_cast<Bits>(kept[1]) ^ std::bit_cast<Bits>(point.y)) |
                (std::bit_cast<Bits>(kept[2]) ^ std::bit_cast<Bits>(point.z))) != 0;
    };
    for (uint32_t point = 0; point < 6; ++point) {
        if (differs(point)) {
            return false;
        }
    }
    return std::bit_cast<Bits>(p_kept[18]) == std::bit_cast<Bits>(p_radius);
}

// The detector's answer for the working capsule against the quad, through
// the capsule's memo of earlier answers to the same inputs.
template <typename T>
bool_t detectQuadContact(ICollisionDetector<T>& p_detector, const PhysicsWorkingCapsule3D<T>& p_capsule,
                         const Vector3<T> (&p_corners)[4], Vector3<T>& p_normal, T& p_depth)
{
    PhysicsQuadContactMemo3D<T>* memo = p_capsule.quadMemo;
    if (memo == nullptr) {
        return p_detector.collideCapsuleWithQuad(p_capsule.pointA, p_capsule.pointB, p_corners[0], p_corners[1],
                                                 p_corners[2], p_corners[3], p_capsule.radius, &p_normal, &p_depth);
    }
    typedef typename PhysicsQuadContactMemo3D<T>::Entry Entry;
    const Vector3<T>* const points[6] = {&p_capsule.pointA, &p_capsule.pointB, &p_corners[0],
                                         &p_corners[1],     &p_corners[2],     &p_corners[3]};
    // No two entries have the same inputs: the scan may start anywhere. It
    // starts after the last entry taken, which a body meeting the same quads
    // in the same order from call to call asks for next.
    const uint32_t used = memo->used;
    uint32_t index = memo->start < used ? memo->start : 0;
    for (uint32_t step = 0; step < used; ++step) {
        const Entry& entry = memo->entries[index];
        index = index + 1 < used ? index + 1 : 0;
        if (keptInputsMatch(entry.inputs, points, p_capsule.radius)) {
            memo->start = index;
            if (entry.hit) {
                p_normal = entry.normal;
                p_depth = entry.depth;
            }
            return entry.hit;
        }
    }
    const bool_t hit = p_detector.collideCapsuleWithQuad(p_capsule.pointA, p_capsule.pointB, p_corners[0],
                                                         p_corners[1], p_corners[2], p_corners[3], p_capsule.radius,
                                                         &p_normal, &p_depth);
    uint32_t slot = memo->used;
    if (slot < PhysicsQuadContactMemo3D<T>::kEntries) {
        ++memo->used;
    } else {
        slot = memo->next;
        memo->next = (slot + 1) % PhysicsQuadContactMemo3D<T>::kEntries;
    }
    memo->start = slot + 1 < memo->used ? slot + 1 : 0;
    Entry& entry = memo->entries[slot];
    for (uint32_t point = 0; point < 6; ++point) {
        entry.inputs[point * 3] = points[point]->x;
        entry.inputs[point * 3 + 1] = points[point]->y;
        entry.inputs[point * 3 + 2] = points[point]->z;
    }
    entry.inputs[18] = p_capsule.radius;
    entry.hit = hit;
    entry.normal = p_normal;
    entry.depth = p_depth;
    return hit;
}

// The buffers of the stage's grid and blocks as they are now, taken into
// the body.
template <typename T>
[[gnu::always_inline]] inline void takeGridStageArrays(GridStageBody3D<T>& p_body)
{
    p_body.cells = p_body.grid->m_data;
    p_body.cellCount = p_body.grid->getSize();
    p_body.blocks = p_body.blockArray->m_data;
    p_body.blockCount = p_body.blockArray->getSize();
}

// A block with no surfaces.
template <typename T>
const GridStageBlock<T>& emptyGridStageBlock()
{
    static const GridStageBlock<T> s_block;
    return s_block;
}

// The block of a cell's entry p_entry (not 0) in the body's blocks, read
// again after a callback; one with no surfaces once the entry lies beyond
// them, which ends the cell.
template <typename T>
[[gnu::always_inline]] inline const GridStageBlock<T>* entryBlock(const GridStageBody3D<T>& p_body, uint32_t p_entry)
{
    return p_entry <= p_body.blockCount ? p_body.blocks + (p_entry - 1) : &emptyGridStageBlock<T>();
}

}  // namespace

template <typename T>
bool_t PhysicsEngine3D::updateGridStageCollisions(IElement3D<T>* p_owner, IElement3D<T>* p_element,
                                                  IGridSceneStage3D<T>* p_stage, PhysicsWorkingCapsule3D<T>& p_capsule,
                                                  ICollisionDetector<T>* p_detector, Transform3D<T>* p_transform,
                                                  ICollision3DAttribute<T>* p_collision,
                                                  IRigidBody3DAttribute<T>* p_rigidBody)
{
    const uint32_t hBlocks = p_stage->getHBlocks();
    const uint32_t vBlocks = p_stage->getVBlocks();
    const T width = p_stage->getBlockWidth();
    const T depth = p_stage->getBlockDepth();
    const Array<uint32_t>& grid = p_stage->getGrid();
    const Array<GridStageBlock<T>>& blocks = p_stage->getBlocks();
    // The product of the two counts is taken in 64 bits: two stored counts
    // whose 32-bit product wraps would pass a small grid.
    if (hBlocks == 0 || vBlocks == 0 || width == 0 || depth == 0 ||
        static_cast<uint64_t>(grid.getSize()) < static_cast<uint64_t>(hBlocks) * static_cast<uint64_t>(vBlocks) ||
        blocks.isEmpty()) {
        return 0;
    }
    const Vector3<T>& a = p_capsule.pointA;
    const Vector3<T>& b = p_capsule.pointB;
    const T radius = p_capsule.radius;
    uint32_t c0 = 0;
    uint32_t c1 = 0;
    uint32_t r0 = 0;
    uint32_t r1 = 0;
    if (!clampedCell((std::min(a.x, b.x) - radius) / width, hBlocks - 1, c0) ||
        !clampedCell((std::max(a.x, b.x) + radius) / width, hBlocks - 1, c1) ||
        !clampedCell(-(std::max(a.z, b.z) + radius) / depth, vBlocks - 1, r0) ||
        !clampedCell(-(std::min(a.z, b.z) - radius) / depth, vBlocks - 1, r1) || r1 < r0 || c1 < c0) {
        return 0;
    }

    GridStageBody3D<T> body = {p_owner, p_element, p_stage, &p_capsule, p_detector, p_transform, p_collision,
                               p_rigidBody};
    // A callback may resize or replace the grid and the blocks: the walk
    // reads them through the body, which takes them again after each, and
    // the rest of the walk reads the new ones. The arrays themselves stay
    // the stage's.
    body.grid = &grid;
    body.blockArray = &blocks;
    takeGridStageArrays(body);
    if (m_walkGridStageByRanges) {
        const GridStageCellRange3D<T> range = {r0, r1, c0, c1, hBlocks, width, depth};
        return walkGridStageCellsByRanges(range, body);
    }
    bool_t hit = 0;
    for (uint32_t row = r0; row <= r1; ++row) {
        for (uint32_t column = c0; column <= c1; ++column) {
            // Below hBlocks x vBlocks, hence below the grid's size until a
            // callback changes the grid.
            const uint64_t cellIndex = static_cast<uint64_t>(row) * hBlocks + column;
            const uint32_t cell = static_cast<uint32_t>(cellIndex);
            if (cellIndex >= body.cellCount) {
                continue;
            }
            const uint32_t entry = body.cells[cellIndex];
            if (entry == 0 || entry > body.blockCount) {
                continue;
            }
            const GridStageBlock<T>* block = body.blocks + (entry - 1);
            const T x0 = static_cast<T>(column) * width;
            const T x1 = width + static_cast<T>(column) * width;
            const T z0 = -static_cast<T>(row + 1) * depth;
            const T z1 = -static_cast<T>(row) * depth;
            if (block->floor) {
                ICollision3DAttribute<T>* collision = foundGridStageCollision(*this, body, block->floorCollisionId);
                IRigidBody3DAttribute<T>* rigidBody = foundGridStageRigidBody(*this, body, block->floorRigidBodyId);
                if (!excludedSurface(p_rigidBody, rigidBody) &&
                    collideGridStageFace(block->floorHeight, x0, z0, x1, z1, block->floorSpeed, 1, cell, collision,
                                         rigidBody, body)) {
                    hit = 1;
                }
                block = entryBlock(body, entry);
            }
            if (block->ceil) {
                ICollision3DAttribute<T>* collision = foundGridStageCollision(*this, body, block->ceilCollisionId);
                IRigidBody3DAttribute<T>* rigidBody = foundGridStageRigidBody(*this, body, block->ceilRigidBodyId);
                if (!excludedSurface(p_rigidBody, rigidBody) &&
                    collideGridStageFace(block->ceilHeight, x0, z0, x1, z1, block->ceilSpeed, 0, cell, collision,
                                         rigidBody, body)) {
                    hit = 1;
                }
                block = entryBlock(body, entry);
            }
            for (uint32_t edgeIndex = 0; edgeIndex < 4; ++edgeIndex) {
                const GridStageEdge<T>& edge = block->edges[edgeIndex];
                if (!edge.enabled) {
                    continue;
                }
                // The parts in the order middle, low, high, each with its span.
                const std::array<EdgePart<T>, 3> parts = edgeParts(*block, edge);
                for (const auto& part : parts) {
                    if (!part.m_present) {
                        continue;
                    }
                    ICollision3DAttribute<T>* collision = foundGridStageCollision(*this, body, part.m_collisionId);
                    IRigidBody3DAttribute<T>* rigidBody = foundGridStageRigidBody(*this, body, part.m_rigidBodyId);
                    if (!excludedSurface(p_rigidBody, rigidBody)) {
                        collideGridStageEdge(x0, z0, x1, z1, part.m_from, part.m_to, edgeIndex, part.m_part, cell,
                                             collision, rigidBody, body, hit);
                    }
                }
                block = entryBlock(body, entry);
            }
        }
    }
    return hit;
}

template <typename T>
bool_t PhysicsEngine3D::collideGridStageFace(T p_height, T p_x0, T p_z0, T p_x1, T p_z1, T p_surfaceSpeed,
                                             bool_t p_floor, uint32_t p_cell,
                                             ICollision3DAttribute<T>* p_surfaceCollision,
                                             IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body)
{
    Vector3<T> corners[4];
    gridStageFaceCorners(p_height, p_x0, p_z0, p_x1, p_z1, p_floor, corners);
    return collideGridStageQuad(corners, p_surfaceSpeed,
                                p_floor ? kSurfaceFloor : kSurfaceCeiling, kPartFace, p_cell, p_surfaceCollision,
                                p_surfaceRigidBody, p_body);
}

template <typename T>
void PhysicsEngine3D::collideGridStageEdge(T p_x0, T p_z0, T p_x1, T p_z1, T p_y1, T p_y2, uint32_t p_edge,
                                           uint32_t p_part, uint32_t p_cell,
                                           ICollision3DAttribute<T>* p_surfaceCollision,
                                           IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body,
                                           bool_t& p_hit)
{
    if (p_y1 == p_y2) {
        return;
    }
    const T bottom = std::min(p_y1, p_y2);
    const T top = std::max(p_y1, p_y2);
    const uint32_t surface = kSurfaceFirstEdge + p_edge;
    bool_t hit = 0;
    switch (p_edge) {
    case 0:
        hit = collideGridStageWall(p_x1, p_z0, p_z1, bottom, top, 1, 0, surface, p_part, p_cell, p_surfaceCollision,
                                   p_surfaceRigidBody, p_body);
        break;
    case 1:
        hit = collideGridStageWall(p_z0, p_x0, p_x1, bottom, top, -1, 1, surface, p_part, p_cell, p_surfaceCollision,
                                   p_surfaceRigidBody, p_body);
        break;
    case 2:
        hit = collideGridStageWall(p_x0, p_z0, p_z1, bottom, top, -1, 0, surface, p_part, p_cell, p_surfaceCollision,
                                   p_surfaceRigidBody, p_body);
        break;
    case 3:
        hit = collideGridStageWall(p_z1, p_x0, p_x1, bottom, top, 1, 1, surface, p_part, p_cell, p_surfaceCollision,
                                   p_surfaceRigidBody, p_body);
        break;
    default:
        break;
    }
    if (hit) {
        p_hit = 1;
    }
}

template <typename T>
bool_t PhysicsEngine3D::collideGridStageWall(T p_plane, T p_from, T p_to, T p_bottom, T p_top, int32_t p_facing,
                                             bool_t p_alongX, uint32_t p_surface, uint32_t p_part, uint32_t p_cell,
                                             ICollision3DAttribute<T>* p_surfaceCollision,
                                             IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body)
{
    Vector3<T> corners[4];
    gridStageWallCorners(p_plane, p_from, p_to, p_bottom, p_top, p_facing, p_alongX, corners);
    return collideGridStageQuad(corners, T(0), p_surface, p_part, p_cell, p_surfaceCollision, p_surfaceRigidBody,
                                p_body);
}

template <typename T>
bool_t PhysicsEngine3D::collideGridStageQuad(const Vector3<T> (&p_corners)[4], T p_surfaceSpeed, uint32_t p_surface,
                                             uint32_t p_part, uint32_t p_cell,
                                             ICollision3DAttribute<T>* p_surfaceCollision,
                                             IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body)
{
    if (surelyApartFromQuad(*p_body.capsule, p_corners)) {
        return 0;
    }
    return touchGridStageQuad(p_corners, p_surfaceSpeed, p_surface, p_part, p_cell, p_surfaceCollision,
                              p_surfaceRigidBody, p_body);
}

template <typename T>
bool_t PhysicsEngine3D::touchGridStageQuad(const Vector3<T> (&p_corners)[4], T p_surfaceSpeed, uint32_t p_surface,
                                           uint32_t p_part, uint32_t p_cell,
                                           ICollision3DAttribute<T>* p_surfaceCollision,
                                           IRigidBody3DAttribute<T>* p_surfaceRigidBody, GridStageBody3D<T>& p_body)
{
    PhysicsWorkingCapsule3D<T>& capsule = *p_body.capsule;
    Vector3<T> normal(0, 0, 0);
    T depth = 0;
    if (!detectQuadContact(*p_body.detector, capsule, p_corners, normal, depth)) {
        return 0;
    }
    // Heights that are not numbers give contacts that are not numbers: no
    // callback sees them and the body does not take them.
    if (!vek_physicsIsFinite(normal) || !std::isfinite(depth)) {
        return 0;
    }
    p_body.foundCollision = nullptr;
    p_body.foundRigidBody = nullptr;
    p_body.groupRead = 0;
    const bool_t accepted =
        callGridStageCollisionCallback<T>(p_body.owner, p_body.element, p_body.collision, p_body.rigidBody,
                                          p_body.stage, p_surfaceCollision, p_surfaceRigidBody, p_cell, p_surface,
                                          p_part, normal, depth);
    takeGridStageArrays(p_body);
    if (!accepted || p_body.rigidBody == nullptr || p_surfaceRigidBody == nullptr) {
        return 0;
    }
    const Vector3<T> before = p_body.transform->position;
    if (!resolveGridStageContact(depth, p_surfaceSpeed, normal, p_body.transform, p_body.rigidBody,
                                 p_surfaceRigidBody)) {
        return 0;
    }
    const Vector3<T> moved = p_body.transform->position - before;
    capsule.pointA += moved;
    capsule.pointB += moved;
    capsuleExtent(capsule, p_body.from, p_body.to);
    return 1;
}

template <typename T>
bool_t PhysicsEngine3D::walkGridStageCellsByRanges(const GridStageCellRange3D<T>& p_cells, GridStageBody3D<T>& p_body)
{
    capsuleExtent(*p_body.capsule, p_body.from, p_body.to);
    const T radius = p_body.capsule->radius;
    const bool byLanes = m_testGridStageBoxesByLanes != 0;
    GridStageWalkExtent<T> extent(radius);
    extent.load(p_body.from, p_body.to);
    bool_t hit = 0;
    for (uint32_t row = p_cells.r0; row <= p_cells.r1; ++row) {
        for (uint32_t column = p_cells.c0; column <= p_cells.c1; ++column) {
            // Below hBlocks x vBlocks, hence below the grid's size until a
            // callback changes the grid.
            const uint64_t cellIndex = static_cast<uint64_t>(row) * p_cells.hBlocks + column;
            const uint32_t cell = static_cast<uint32_t>(cellIndex);
            if (cellIndex >= p_body.cellCount) {
                continue;
            }
            const uint32_t entry = p_body.cells[cellIndex];
            if (entry == 0 || entry > p_body.blockCount) {
                continue;
            }
            const GridStageBlock<T>* block = p_body.blocks + (entry - 1);
            const T x0 = static_cast<T>(column) * p_cells.width;
            const T x1 = p_cells.width + static_cast<T>(column) * p_cells.width;
            const T z0 = -static_cast<T>(row + 1) * p_cells.depth;
            const T z1 = -static_cast<T>(row) * p_cells.depth;
            // The spans of the cell's faces along x and z (the lower and
            // higher of each pair, as the box tests take them).
            const T lowX = std::min(x0, x1);
            const T highX = std::max(x0, x1);
            const T lowZ = std::min(z0, z1);
            const T highZ = std::max(z0, z1);
            Vector3<T> corners[4];
            // A surface surely apart: the box test reads nothing of the stage,
            // and of its lookups only those the body's last answers do not
            // give are made (they may log); no exclusion needs a look.
            const auto lookUpOnly = [&](uint32_t p_collisionId, uint32_t p_rigidBodyId)
                                        __attribute__((always_inline)) {
                if (p_collisionId != VEK_GRID_STAGE_NO_ID &&
                    !(p_body.foundCollision != nullptr && p_body.foundCollisionId == p_collisionId)) {
                    keptGridStageCollision(*this, p_body, p_collisionId);
                }
                if (p_rigidBodyId != VEK_GRID_STAGE_NO_ID &&
                    !(p_body.foundRigidBody != nullptr && p_body.foundRigidBodyId == p_rigidBodyId)) {
                    keptGridStageRigidBody(*this, p_body, p_rigidBodyId);
                }
            };
            const auto touchFace = [&](T p_height, T p_speed, bool_t p_floor, uint32_t p_collisionId,
                                       uint32_t p_rigidBodyId) __attribute__((always_inline)) {
                if (byLanes ? extent.apart(lowX, p_height, lowZ, highX, p_height, highZ)
                            : faceSurelyApart(p_body.from, p_body.to, radius, p_height, x0, z0, x1, z1)) {
                    lookUpOnly(p_collisionId, p_rigidBodyId);
                    return;
                }
                gridStageFaceCorners(p_height, x0, z0, x1, z1, p_floor, corners);
                ICollision3DAttribute<T>* collision = keptGridStageCollision(*this, p_body, p_collisionId);
                IRigidBody3DAttribute<T>* rigidBody = keptGridStageRigidBody(*this, p_body, p_rigidBodyId);
                if (keptExcludedSurface(p_body, rigidBody)) {
                    return;
                }
                if (touchGridStageQuad(corners, p_speed, p_floor ? kSurfaceFloor : kSurfaceCeiling, kPartFace, cell,
                                       collision, rigidBody, p_body)) {
                    hit = 1;
                }
                extent.load(p_body.from, p_body.to);
                block = entryBlock(p_body, entry);
            };
            if (block->floor) {
                touchFace(block->floorHeight, block->floorSpeed, 1, block->floorCollisionId, block->floorRigidBodyId);
            }
            if (block->ceil) {
                touchFace(block->ceilHeight, block->ceilSpeed, 0, block->ceilCollisionId, block->ceilRigidBodyId);
            }
            for (uint32_t edgeIndex = 0; edgeIndex < 4; ++edgeIndex) {
                const GridStageEdge<T>& edge = block->edges[edgeIndex];
                if (!edge.enabled) {
                    continue;
                }
                // The wall's box: its plane along x or z, the cell's span
                // along the other, its heights along y.
                const auto edgeApart = [&](T p_bottom, T p_top) __attribute__((always_inline)) {
                    if (!byLanes) {
                        return edgeSurelyApart(p_body.from, p_body.to, radius, edgeIndex, x0, z0, x1, z1, p_bottom,
                                               p_top);
                    }
                    const T lowY = std::min(p_bottom, p_top);
                    const T highY = std::max(p_bottom, p_top);
                    switch (edgeIndex) {
                    case 0:
                        return extent.apart(x1, lowY, lowZ, x1, highY, highZ);
                    case 1:
                        return extent.apart(lowX, lowY, z0, highX, highY, z0);
                    case 2:
                        return extent.apart(x0, lowY, lowZ, x0, highY, highZ);
                    default:
                        return extent.apart(lowX, lowY, z1, highX, highY, z1);
                    }
                };
                const auto touchPart = [&](uint32_t p_part, T p_from, T p_to, uint32_t p_collisionId,
                                           uint32_t p_rigidBodyId) __attribute__((always_inline)) {
                    // No wall between equal heights.
                    const T bottom = std::min(p_from, p_to);
                    const T top = std::max(p_from, p_to);
                    if (p_from == p_to || edgeApart(bottom, top) ||
                        !gridStageEdgeCorners(edgeIndex, x0, z0, x1, z1, bottom, top, corners)) {
                        lookUpOnly(p_collisionId, p_rigidBodyId);
                        return;
                    }
                    ICollision3DAttribute<T>* collision = keptGridStageCollision(*this, p_body, p_collisionId);
                    IRigidBody3DAttribute<T>* rigidBody = keptGridStageRigidBody(*this, p_body, p_rigidBodyId);
                    if (keptExcludedSurface(p_body, rigidBody)) {
                        return;
                    }
                    if (touchGridStageQuad(corners, T(0), kSurfaceFirstEdge + edgeIndex, p_part, cell, collision,
                                           rigidBody, p_body)) {
                        hit = 1;
                    }
                    extent.load(p_body.from, p_body.to);
                    block = entryBlock(p_body, entry);
                };
                if (!edge.low && !edge.high) {
                    // One part: nothing of it is read after its callback.
                    if (edge.middle) {
                        touchPart(kPartMiddle, block->floorHeight, block->ceilHeight, edge.middleCollisionId,
                                  edge.middleRigidBodyId);
                    }
                    continue;
                }
                // The parts in the order middle, low, high, each with its span,
                // read before any of their callbacks runs.
                const std::array<EdgePart<T>, 3> parts = edgeParts(*block, edge);
                for (const auto& part : parts) {
                    if (part.m_present) {
                        touchPart(part.m_part, part.m_from, part.m_to, part.m_collisionId, part.m_rigidBodyId);
                    }
                }
            }
        }
    }
    return hit;
}

template <typename T>
bool_t PhysicsEngine3D::resolveGridStageContact(T p_depth, T p_surfaceSpeed, const Vector3<T>& p_normal,
                                                Transform3D<T>* p_transform, IRigidBody3DAttribute<T>* p_rigidBody,
                                                IRigidBody3DAttribute<T>* p_surfaceRigidBody)
{
    const T slop = static_cast<T>(kPhysicsContactSlop);
    if (!(p_depth > slop)) {
        return 0;
    }
    p_transform->position += p_normal * (p_depth - slop);
    Vector3<T> surfaceSpeed =
        p_surfaceRigidBody != nullptr ? p_surfaceRigidBody->getLinearSpeed() : Vector3<T>(0, 0, 0);
    surfaceSpeed.y += p_surfaceSpeed;
    Vector3<T> relative = p_rigidBody->getLinearSpeed() - surfaceSpeed;
    const T approach = relative.dotProduct(p_normal);
    if (approach >= 0) {
        return 1;
    }
    T restitution = p_rigidBody->getRestitutionFactor();
    T mu = p_rigidBody->getFrictionCoefficient();
    const T invA = vek_physicsInverseMass(*p_rigidBody);
    T invS = 0;
    if (p_surfaceRigidBody != nullptr) {
        invS = vek_physicsInverseMass(*p_surfaceRigidBody);
        restitution = vek_physicsCombinedRestitution(vek_physicsCombineMode(*p_rigidBody, *p_surfaceRigidBody),
                                                     restitution, p_surfaceRigidBody->getRestitutionFactor(),
                                                     restitution);
        mu = vek_physicsPairFriction(mu, p_surfaceRigidBody->getFrictionCoefficient());
    }
    const T sum = invA + invS;
    if (sum == 0 || invA == 0) {
        return 1;
    }
    const T j = -(1 + restitution) * approach / sum;
    relative += p_normal * (j * invA);
    Vector3<T> tangent;
    if (vek_physicsContactTangent(relative, p_normal, tangent)) {
        relative += tangent * (vek_physicsFrictionImpulse(relative, tangent, sum, mu, j) * invA);
    }
    p_rigidBody->setLinearSpeed(surfaceSpeed + relative);
    p_rigidBody->limitLinearSpeedAndAcceleration();
    return 1;
}

#define VEK_PHYSICS_GRID_STAGE_INSTANCES(T)                                                                           \
    template bool_t PhysicsEngine3D::updateGridStageCollisions(IElement3D<T>*, IElement3D<T>*, IGridSceneStage3D<T>*, \
                                                               PhysicsWorkingCapsule3D<T>&, ICollisionDetector<T>*,   \
                                                               Transform3D<T>*, ICollision3DAttribute<T>*,            \
                                                               IRigidBody3DAttribute<T>*);                            \
    template bool_t PhysicsEngine3D::collideGridStageFace(T, T, T, T, T, T, bool_t, uint32_t,                         \
                                                          ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*,       \
                                                          GridStageBody3D<T>&);                                       \
    template void PhysicsEngine3D::collideGridStageEdge(T, T, T, T, T, T, uint32_t, uint32_t, uint32_t,               \
                                                        ICollision3DAttribute<T>*, IRigidBody3DAttribute<T>*,         \
                                                        GridStageBody3D<T>&, bool_t&);                                \
    template bool_t PhysicsEngine3D::collideGridStageWall(T, T, T, T, T, int32_t, bool_t, uint32_t, uint32_t,         \
                                                          uint32_t, ICollision3DAttribute<T>*,                        \
                                                          IRigidBody3DAttribute<T>*, GridStageBody3D<T>&);            \
    template bool_t PhysicsEngine3D::resolveGridStageContact(T, T, const Vector3<T>&, Transform3D<T>*,                \
                                                             IRigidBody3DAttribute<T>*, IRigidBody3DAttribute<T>*);

VEK_PHYSICS_GRID_STAGE_INSTANCES(float)
VEK_PHYSICS_GRID_STAGE_INSTANCES(double)

#undef VEK_PHYSICS_GRID_STAGE_INSTANCES

}  // namespace vek
