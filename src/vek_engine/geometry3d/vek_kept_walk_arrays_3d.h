// What one kept top-level walk of the transform pass reads of each element,
// in flat arrays in the walk's order, so that a walk that must be done again
// (something it read changed) runs over the arrays instead of through the
// elements' interfaces. Recorded by a watched walk; kept in step by the
// elements' own walk signals and handed-out flags (KeptElementSignals): an
// element that signalled is read again, and a change to what decides the
// walk's course (a child order or list, a hidden flag, a template shown, a
// loop or clear-depth flag, an animation) records the arrays again by a
// walk. A walk that reads a shortcut target, a multi-aspect element, a
// handed-out draw order or instance overrides is not arrayed.
//
// A run makes, in the walk's order, the same element state, records (with
// their references), poses and instance budget calls as the walk; a state
// setter is called only when the value differs from the one the element
// holds (a setter given the value held changes nothing), and a world matrix
// whose inputs are those of the last run is that run's.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_KEPT_WALK_ARRAYS_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_KEPT_WALK_ARRAYS_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_engine/geometry3d/vek_kept_element_signals.h"
#include "vek_engine/geometry3d/vek_kept_walk_reads.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"

#include <cstdint>

namespace vek {

template <typename T>
class IInstanceElement3D;

template <typename T>
class KeptWalkArrays3D : public KeptWalkReads {
public:
    KeptWalkArrays3D() = default;
    KeptWalkArrays3D(const KeptWalkArrays3D&) = delete;
    KeptWalkArrays3D& operator=(const KeptWalkArrays3D&) = delete;

    // A watched walk begins: it records the arrays.
    void begin();
    // The walk entered p_element (through an instance's template when
    // p_traversal) below the element entered last and not yet left; a
    // record is made unless p_hidden. Its index, for leave.
    int32_t enter(IElement3D<T>* p_element, bool p_traversal, bool p_hidden, IInstanceElement3D<T>* p_recordInstance,
                  IElement3D<T>* p_recordParent);
    void leave(int32_t p_entry);
    // The next element entered is a template's root, walked with a new
    // pose.
    void openPose() { m_poseOpened = true; }
    // The walk ended: the arrays are kept when p_kept and nothing noted
    // refuses them.
    void end(bool p_kept);
    bool isKept() const { return m_kept; }
    // The elements that signalled read again; false when the walk's course
    // changed (the arrays are not kept then, until recorded again).
    bool refresh();
    // Whether an element the last refresh read hands out other pieces of
    // its state than when read before (a newly handed-out piece comes with
    // a walk signal).
    bool refreshReadHandedOut() const { return m_readHandedOut; }
    // The walk's work over the arrays.
    void run(UnfoldedScene3DData<T>& p_data, InstanceWalkBudget& p_budget, uint64_t& p_posesMade);
    void drop();

private:
    struct Entry {
        IElement3D<T>* m_element;
        IInstanceElement3D<T>* m_recordInstance;
        IElement3D<T>* m_recordParent;
        ElementReserved* m_reserved;
        Element3DReserved<T>* m_reserved3D;
        int32_t m_parent;
        // In the facts.
        uint32_t m_facts;
        uint8_t m_traversal;
        uint8_t m_hidden;
        uint8_t m_opensPose;
    };
    // Bits of an element's own flags and of the state a walk gives it.
    enum : uint8_t {
        kVisible = 1,
        kCollision = 2,
        kEnabled = 4,
        kHLoop = 8,
        kVLoop = 16,
        kClear = 32,
        kHiddenApplied = 64,
        kParentTransform = 128,
    };
    // What the walk read of one watched object (an element, or a child
    // list: then only m_owner).
    struct Facts {
        IElement3D<T>* m_element;
        // The facts of the element whose list it is, or -1.
        int32_t m_owner;
        // The element's own transform when handed out, else the copy.
        const Transform3D<T>* m_transform;
        uint8_t m_own;
        uint8_t m_held;
        uint8_t m_hidden;
        uint8_t m_worldHandedOut;
        uint8_t m_transformHandedOut;
        // The kinds of pieces handed out when last read (bits of
        // handedOutKinds).
        uint8_t m_pieces;
        // Read again since the last run.
        uint8_t m_changed;
        uint8_t m_molded;
        IElement3D<T>* m_templateRoot;
        // In m_children: the draw order's entries, then the child list's.
        uint32_t m_orderStart;
        uint32_t m_orderCount;
        uint32_t m_nodesCount;
    };

    // The facts of element p_index read now; false for what the arrays do
    // not follow. With p_compare, also false when what decides the walk's
    // course differs from what was read before.
    bool read(uint32_t p_index, bool p_compare);
    uint32_t factsOf(IObject* p_object, IListOfObjects* p_list);

    KeptElementSignals m_signals;
    ObjectCasts<IElement3D<T>> m_elementCasts;
    Array<Entry> m_entries;
    Array<Facts> m_facts;
    Array<Transform3D<T>> m_copies;
    // The world matrices the elements hold; the local matrices of their
    // transforms when read (not of those handed out).
    Array<Matrix4x4<T>> m_worlds;
    Array<Matrix4x4<T>> m_locals;
    Array<IObject*> m_children;
    // A run's world matrices, states and poses by entry; an entry's world
    // matrix is made again when its local matrix or its parent's world
    // matrix may differ from the last run's.
    Array<Matrix4x4<T>> m_entryWorlds;
    Array<uint8_t> m_entryStates;
    Array<uint8_t> m_entryRemade;
    bool m_remakeAll = false;
    Array<InstancePose3D<T>*> m_entryPoses;
    Array<uint32_t> m_changedFlags;
    bool m_poseOpened = false;
    bool m_readHandedOut = false;
    bool m_recording = false;
    bool m_kept = false;
};

extern template class KeptWalkArrays3D<float>;
extern template class KeptWalkArrays3D<double>;

}  // namespace vek

#endif
