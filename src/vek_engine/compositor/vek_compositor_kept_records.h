// The last pass's canvas records while a layout pass makes the new ones:
// a record of a planned element under a planned parent (or none) cannot
// free its objects while the plan it was made under stays in step, since
// the planned child lists hold them. Such a record is released after the
// pass instead of before it (or before code outside the layout runs in
// the pass), or hands its references on to the same record made again;
// every other record is released first, in order, as a cleared record
// list releases them.
#ifndef VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_KEPT_RECORDS_H
#define VEK_ENGINE_COMPOSITOR_VEK_COMPOSITOR_KEPT_RECORDS_H

#include <cstdint>

#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/scenes/vek_unfolded_scene_records.h"

namespace vek {

template <typename T>
class CompositorKeptRecords {
public:
    using Record = UnfoldedCanvasElementMetadata<T>;

    CompositorKeptRecords()
    {
        m_planned.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
        m_kept.setStorageMode(ARRAY_STORAGE_GROW_ONLY, ARRAY_GROWTH_POWER_OF_TWO);
    }
    CompositorKeptRecords(const CompositorKeptRecords&) = delete;
    CompositorKeptRecords& operator=(const CompositorKeptRecords&) = delete;

    // A pass starts over p_records. With p_planBuild the build of the plan
    // in step now (0: none) and the records made under it, they move here
    // (p_records left as a cleared list) and all but the planned ones are
    // released, in order; else p_records is left to be cleared.
    void begin(Array<Record>& p_records, uint64_t p_planBuild)
    {
        const size_t count = p_records.getSize();
        const bool_t keeping = p_planBuild != 0 && p_planBuild == m_build && m_planned.getSize() == count;
        m_last.clear();
        m_kept.resize(0);
        if (keeping) {
            // The records move here with their storage; p_records is left
            // as a cleared list.
            m_last.swap(p_records);
            m_kept.resize(count);
            const Record* planned = m_planned.getData();
            const Record* last = m_last.getData();
            uint8_t* kept = m_kept.getData();
            for (size_t index = 0; index < count; ++index) {
                const bool_t same = planned[index].m_element != nullptr && sameRecord(planned[index], last[index]);
                kept[index] = same;
                if (!same) {
                    releaseRecord(last[index]);
                }
            }
        }
        m_planned.resize(0);
        m_build = 0;
        m_next = 0;
    }

    // Whether p_record (a planned record about to be appended) can take
    // the references of a kept record equal to it: then that one is no
    // longer released after the pass. The kept records are searched in
    // order from the last one taken, a few ahead (records of elements
    // hidden since are passed over).
    bool_t take(const Record& p_record)
    {
        constexpr size_t kSearchAhead = 64;
        const Record* last = m_last.getData();
        uint8_t* kept = m_kept.getData();
        const size_t count = m_last.getSize();
        const size_t end = count - m_next > kSearchAhead ? m_next + kSearchAhead : count;
        for (size_t index = m_next; index < end; ++index) {
            if (kept[index] != 0 && sameRecord(last[index], p_record)) {
                kept[index] = 0;
                m_next = index + 1;
                return 1;
            }
        }
        return 0;
    }

    // The record just appended, planned or not (p_planned 0).
    void note(const Record& p_record, bool_t p_planned)
    {
        m_planned.pushBack(p_planned ? p_record : Record{0, nullptr, nullptr});
    }

    // The pass ended: the kept records nobody took are released in order;
    // the records just made are kept next time under p_planBuild (0: none)
    // when p_records still are the ones noted.
    void end(const Array<Record>& p_records, uint64_t p_planBuild)
    {
        releaseKept();
        m_build = p_records.getSize() == m_planned.getSize() ? p_planBuild : 0;
    }

    // The kept records nobody took yet released now, in order: code outside
    // the layout is about to run, and what it does to the child lists must
    // free what it would free with the records released before the pass.
    // Nothing is kept afterwards.
    void releaseKept()
    {
        const Record* last = m_last.getData();
        const uint8_t* kept = m_kept.getData();
        for (size_t index = 0; index < m_last.getSize(); ++index) {
            if (kept[index] != 0) {
                releaseRecord(last[index]);
            }
        }
        m_last.clear();
        m_kept.resize(0);
        m_next = 0;
    }

    // Nothing is kept from the records made so far.
    void forget()
    {
        m_build = 0;
        m_planned.clear();
    }

private:
    static bool_t sameRecord(const Record& p_a, const Record& p_b)
    {
        return p_a.m_kind == p_b.m_kind && p_a.m_element == p_b.m_element && p_a.m_parent == p_b.m_parent;
    }

    static void releaseRecord(const Record& p_record)
    {
        if (p_record.m_element != nullptr) {
            p_record.m_element->release();
        }
        if (p_record.m_parent != nullptr) {
            p_record.m_parent->release();
        }
    }

    // The last pass's records while a pass runs, whether each is still
    // kept, and where take looks next.
    Array<Record> m_last;
    Array<uint8_t> m_kept;
    size_t m_next = 0;
    // The records of the pass as made (planned ones, else empty), and the
    // plan build they were made under (0: none).
    Array<Record> m_planned;
    uint64_t m_build = 0;
};

}  // namespace vek

#endif
