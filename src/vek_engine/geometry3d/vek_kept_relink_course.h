// What decides the course of one kept relinking walk (vek_kept_relinks_3d.h)
// outside the templates it enters: for each element it read, its hidden
// flag, its shortcut and the entries of its child list. Kept in step by the
// elements' walk signals and handed-out flags (KeptElementSignals): while
// the elements that signalled keep these, the walk would reach the same
// instances by the same paths, though something it watches changed (a
// transform, say). A child list that signals changes the course.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_KEPT_RELINK_COURSE_H
#define VEK_ENGINE_GEOMETRY3D_VEK_KEPT_RELINK_COURSE_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_engine/geometry3d/vek_kept_element_signals.h"
#include "vek_engine/geometry3d/vek_kept_walk_reads.h"

#include <cstdint>

namespace vek {

class KeptRelinkCourse : public KeptWalkReads {
public:
    KeptRelinkCourse() = default;
    KeptRelinkCourse(const KeptRelinkCourse&) = delete;
    KeptRelinkCourse& operator=(const KeptRelinkCourse&) = delete;

    // A watched walk begins: the objects it reads are noted.
    void begin();
    // The walk ended: its course is kept when p_kept and nothing noted
    // refuses it.
    void end(bool p_kept);
    bool isKept() const { return m_kept; }
    // The elements that signalled read again: whether the course stays
    // (else it is not kept until recorded again).
    bool stays();
    // Whether an element the last call of stays read hands out other
    // pieces than when read before (newly handed-out ones come with a walk
    // signal).
    bool readHandedOut() const { return m_readHandedOut; }
    void drop();

private:
    struct Facts {
        // Null for a child list.
        IElement* m_element;
        uint8_t m_hidden;
        // The kinds of pieces handed out when last read (handedOutKinds).
        uint8_t m_pieces;
        // The child list's entries, in m_children.
        uint32_t m_start;
        uint32_t m_count;
    };
    uint32_t factsOf(IObject* p_object, IListOfObjects* p_list);
    // The facts of element p_index read now; false for a shortcut. With
    // p_compare, also false when they differ from those read before.
    bool read(uint32_t p_index, bool p_compare);

    KeptElementSignals m_signals;
    ObjectCasts<IElement> m_elementCasts;
    Array<Facts> m_facts;
    Array<IObject*> m_children;
    Array<uint32_t> m_changedFlags;
    bool m_kept = false;
    bool m_readHandedOut = false;
};

}  // namespace vek

#endif
