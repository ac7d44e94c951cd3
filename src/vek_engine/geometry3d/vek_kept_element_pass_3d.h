// A pass over a tree of 3D elements: each element's world matrix (the
// parent's world matrix times its local matrix when it takes its parent's
// transform, else the local matrix) and its effective visibility, the
// children walked in their unfolded draw order (null entries passed over).
//
// Kept, what the pass reads of each element lies in flat arrays in the
// walk's order, recorded by a walk and kept in step by the elements' walk
// signals: one signal for the tree tells whether anything changed, one per
// element which entries to read again. A pass then runs over the arrays and
// gives an element only the values that differ from those it holds (a
// setter given the value held changes nothing). Transforms and world
// matrices the elements handed out are read and written on every pass, the
// handed-out flags compared. A changed child order records the arrays
// again; a tree whose child orders change on two passes in a row is walked
// plainly for a while, as is one with an element that raises no walk
// signals (a wrapped one) or whose draw order was handed out. Each recorded
// element holds one reference of the pass until a recording no longer
// walks it or the pass goes.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_KEPT_ELEMENT_PASS_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_KEPT_ELEMENT_PASS_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_walk_change_signal_source.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/geometry/vek_transform3d.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_engine/geometry3d/vek_element_casts_3d.h"
#include "vek_engine/geometry3d/vek_kept_element_signals.h"

#include <cstdint>

namespace vek {

template <typename T>
class KeptElementPass3D {
public:
    KeptElementPass3D();
    ~KeptElementPass3D();
    KeptElementPass3D(const KeptElementPass3D&) = delete;
    KeptElementPass3D& operator=(const KeptElementPass3D&) = delete;

    // p_root's world matrix from p_parentWorld, its visibility under
    // p_parentVisible, and the same for everything below it.
    void run(IElement3D<T>* p_root, const Matrix4x4<T>& p_parentWorld, bool_t p_parentVisible);

    // False: every pass walks the tree (tests compare both).
    bool_t m_keep;
    // Whether the last run went over the arrays.
    bool_t m_ranKept;

private:
    // What the pass over the arrays reads and writes.
    struct Entry {
        // The element's own transform when handed out, else the copy.
        const Transform3D<T>* m_transform;
        Element3DReserved<T>* m_reserved3D;
        ElementReserved* m_reserved;
        // In the arrays; -1 for the root.
        int32_t m_parent;
        uint8_t m_parentTransform;
        uint8_t m_visible;
        uint8_t m_worldHandedOut;
    };
    // What reads an entry again (its signals are those of the same index).
    struct Watched {
        IElement3D<T>* m_element;
        // Past the entry's descendants.
        uint32_t m_end;
    };

    void walk(IElement3D<T>* p_element, const Matrix4x4<T>& p_parentWorld, bool p_parentVisible, int32_t p_parent);
    void record(IElement3D<T>* p_root, const Matrix4x4<T>& p_parentWorld, bool p_parentVisible);
    // The handed-out pieces of entry p_index noted; false for a piece the
    // arrays cannot follow.
    bool noteHandedOut(size_t p_index);
    // The entries that signalled or whose flags changed read again; false
    // when a child order changed.
    bool refresh();
    bool refreshEntry(size_t p_index);
    void runArrays(const Matrix4x4<T>& p_parentWorld, bool p_parentVisible);
    void drop();

    KeptElementSignals m_signals;
    ObjectCasts<IWalkChangeSignalSource> m_sourceCasts;
    ElementCasts3D<T> m_elementCasts;
    IElement3D<T>* m_root;
    // The walk under way records the arrays.
    bool m_recording;
    bool m_refused;
    bool m_kept;
    // The last pass recorded the arrays.
    bool m_recordedLast;
    // Passes left to walk without recording after a refusal.
    uint32_t m_plainPasses;
    Array<Entry> m_entries;
    // The world matrices and effective visibilities the elements hold.
    Array<Matrix4x4<T>> m_worlds;
    Array<uint8_t> m_visibles;
    Array<Transform3D<T>> m_copies;
    Array<Watched> m_watched;
    Array<uint32_t> m_changedFlags;
};

extern template class KeptElementPass3D<float>;
extern template class KeptElementPass3D<double>;

}  // namespace vek

#endif
