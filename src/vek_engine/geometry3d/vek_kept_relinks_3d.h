// What beginIteration's relinking walk keeps of a scene between frames: for
// each shown top-level element of the space, the instance elements its last
// walk reached (in order, each with the walk's path down to it) and the
// objects that walk read outside the templates it entered. While the watch
// stays quiet the walk would reach the same instances by the same paths, so
// only their relinking is done again.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_KEPT_RELINKS_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_KEPT_RELINKS_3D_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_engine/geometry3d/vek_kept_relink_course.h"
#include "vek_engine/geometry3d/vek_kept_walk_watch.h"

#include <cstdint>

namespace vek {

// One instance a relinking walk reached: the path's entries from
// m_pathStart in the walk's path array, the instance last.
struct RelinkReached {
    const void* m_instance;
    uint32_t m_pathStart;
    uint32_t m_pathSize;
};

// The reached instances and their paths of the walk under way (not held).
struct RelinkRecording {
    Array<RelinkReached> m_reached;
    Array<const void*> m_paths;
};

struct KeptRelink {
    // The walk reads the hidden flags, not the transforms.
    KeptRelink() : m_watch(true) {}

    KeptWalkWatch m_watch;
    // The recording may also stand for the walk while its course stays.
    KeptRelinkCourse m_course;
    // The recording may stand for the walk while the watch is quiet.
    bool m_kept = false;
    bool m_met = false;
    bool m_walked = false;
    // After a walk that could not be kept: the frames still walked without
    // a watch before the next try.
    uint32_t m_plainFrames = 0;
    RelinkRecording m_recording;
};

struct KeptRelinks {
    KeptRelinks() = default;
    KeptRelinks(const KeptRelinks&) = delete;
    KeptRelinks& operator=(const KeptRelinks&) = delete;
    ~KeptRelinks() { drop(); }

    void drop()
    {
        for (size_t index = 0; index < m_order.getSize(); ++index) {
            delete m_order.getData()[index].m_second;
        }
        m_order.clear();
        m_next.clear();
        m_byRoot.clear();
        m_scene = nullptr;
    }

    // The scene the walks are of (not held).
    const void* m_scene = nullptr;
    // Last frame's walks in order, by their top-level element (not held:
    // the watch holds it).
    Array<Pair<const void*, KeptRelink*>> m_order;
    HashMap<const void*, KeptRelink*> m_byRoot;
    // This frame's order while it is built (its buffer kept).
    Array<Pair<const void*, KeptRelink*>> m_next;
};

}  // namespace vek

#endif
