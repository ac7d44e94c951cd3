// What the transform pass keeps of a scene between frames: for each shown
// top-level element of the space, the records and poses its last walk made
// and the objects that walk read. A walk whose watch stayed quiet gives the
// same records, poses and element state again, so the pass copies them
// instead of walking.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_KEPT_WALKS_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_KEPT_WALKS_3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_engine/geometry3d/vek_kept_walk_arrays_3d.h"
#include "vek_engine/geometry3d/vek_kept_walk_watch.h"

#include <cstdint>

namespace vek {

template <typename T>
struct KeptWalk3D {
    KeptWalkWatch m_watch;
    // What the walk reads of each element, for a walk done again.
    KeptWalkArrays3D<T> m_arrays;
    // The last walk may be copied while the watch is quiet: it read only
    // what raises walk signals, played no animation and did not run out of
    // the instance budget.
    bool m_kept = false;
    // Met in this frame's order already; walked once at least.
    bool m_met = false;
    bool m_walked = false;
    // The instance budget the walk took.
    uint32_t m_budgetTaken = 0;
    // After a walk that could not be kept: the frames still walked without
    // a watch before the next try.
    uint32_t m_plainFrames = 0;
    // Its records (no references held); their poses are in the scene's
    // list during a frame and in m_poses between frames.
    Array<UnfoldedElement3DMetadata<T>> m_records;
    List<InstancePose3D<T>> m_poses;
    uint64_t m_poseCount = 0;
    // Where the kept records' poses are: a pose list changed between frames
    // (cleared by the scene) gives other nodes back, and the walk is not
    // copied.
    Array<const InstancePose3D<T>*> m_poseAddresses;

    // The last m_poseCount nodes of p_poses are the walk's.
    void notePoses(List<InstancePose3D<T>>& p_poses)
    {
        m_poseAddresses.resize(m_poseCount);
        typename List<InstancePose3D<T>>::iterator it = p_poses.end();
        for (uint64_t index = m_poseCount; index > 0; --index) {
            --it;
            m_poseAddresses.getData()[index - 1] = &*it;
        }
    }
    // Whether m_poses holds those nodes, in order.
    bool holdsItsPoses()
    {
        uint64_t index = 0;
        for (const InstancePose3D<T>& pose : m_poses) {
            if (index >= m_poseCount || m_poseAddresses.getData()[index] != &pose) {
                return false;
            }
            ++index;
        }
        return index == m_poseCount;
    }
};

template <typename T>
struct KeptWalks3D {
    KeptWalks3D() = default;
    KeptWalks3D(const KeptWalks3D&) = delete;
    KeptWalks3D& operator=(const KeptWalks3D&) = delete;
    ~KeptWalks3D() { drop(); }

    // Everything kept let go.
    void drop()
    {
        for (size_t index = 0; index < m_order.getSize(); ++index) {
            delete m_order.getData()[index].m_second;
        }
        m_order.clear();
        m_byRoot.clear();
        m_scene = nullptr;
        m_leadingPoses = 0;
    }

    // The scene the walks are of (not held).
    const void* m_scene = nullptr;
    // Last frame's walks in order, by their top-level element (not held:
    // the watch holds it).
    Array<Pair<const void*, KeptWalk3D<T>*>> m_order;
    HashMap<const void*, KeptWalk3D<T>*> m_byRoot;
    // The poses the grid stages' walks made before the space's.
    uint64_t m_leadingPoses = 0;
};

}  // namespace vek

#endif
