// The objects a kept recording read, each watched with a signal of its own
// (an element through its walk signals, a child list through its change
// signals) and one signal for them all, with the handed-out flags of the
// elements and their bytes when last read. A recording taken again keeps
// the signals of the objects it reads again. Each watched object holds one
// reference until a recording no longer reads it or the watches go.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_KEPT_ELEMENT_SIGNALS_H
#define VEK_ENGINE_GEOMETRY3D_VEK_KEPT_ELEMENT_SIGNALS_H

#include "vek_common/collections/vek_i_walk_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/object/vek_object_casts.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class IListOfObjects;

// The kinds of the handed-out pieces p_states, as bits: the flags 1, the
// piece at p_first 2, at p_second 4, any other 8.
uint8_t handedOutKinds(const HandedOutWalkState* p_states, size_t p_count, const void* p_first,
                       const void* p_second);

class KeptElementSignals {
public:
    // Handed-out flags and their bytes when last read.
    struct Flags {
        static constexpr size_t kCapacity = 16;
        uint32_t m_watched;
        const unsigned char* m_data;
        size_t m_size;
        unsigned char m_bytes[kCapacity];
    };

    KeptElementSignals();
    ~KeptElementSignals();
    KeptElementSignals(const KeptElementSignals&) = delete;
    KeptElementSignals& operator=(const KeptElementSignals&) = delete;

    // A recording begins: the watches so far are set aside for it to take
    // over.
    void begin();
    // The recording read p_object (its top-level interface), p_source its
    // walk signals, or the child list p_list: its index. Each is added once
    // a recording.
    uint32_t addElement(IObject* p_object, IWalkChangeSignalSource* p_source);
    uint32_t addList(IListOfObjects* p_list);
    // For a recording that may read an object more than once: the index of
    // the child list p_list when given, else of p_object, if the recording
    // read it before.
    bool findRead(IObject* p_object, IListOfObjects* p_list, uint32_t& p_index) const;
    // Its index, added (p_isElement: p_object is an element); false for what
    // raises no signals: a list without its reserved part, an object that is
    // no element, has no walk signals or is not its top-level interface.
    bool addRead(IObject* p_object, IListOfObjects* p_list, bool p_isElement, uint32_t& p_index);
    // The recording ended: what it read is watched from now on (p_kept) or
    // nothing is; what it no longer read is let go.
    void end(bool p_kept);
    // Every watch let go.
    void drop();

    size_t getSize() const { return m_watched.getSize(); }
    IObject* getObject(size_t p_index) const { return at(p_index).m_object; }
    IWalkChangeSignalSource* getSource(size_t p_index) const { return at(p_index).m_source; }
    // Something watched signalled since markAllSignalSeen.
    bool anySignalled() const { return m_allSignal->m_changeCount != m_allSeen; }
    bool hasSignalled(size_t p_index) const { return at(p_index).m_signal->m_changeCount != at(p_index).m_seen; }
    void markSeen(size_t p_index) { at(p_index).m_seen = at(p_index).m_signal->m_changeCount; }
    // The signal for them all (each one's is marked by itself).
    void markAllSignalSeen() { m_allSeen = m_allSignal->m_changeCount; }

    // The handed-out flags of watched element p_index, read now; false when
    // they are too long to keep.
    bool noteFlags(uint32_t p_index, const HandedOutWalkState& p_state);
    // The watched elements whose handed-out flags changed since read, in
    // p_changed (emptied first).
    void findChangedFlags(Array<uint32_t>& p_changed) const;

private:
    struct Watched {
        IObject* m_object;
        IWalkChangeSignalSource* m_source;
        IListOfObjects* m_list;
        ObjectChangeSignal* m_signal;
        uint64_t m_seen;
        // In m_flags, or -1.
        int32_t m_flags;
    };
    Watched& at(size_t p_index) const { return const_cast<Array<Watched>&>(m_watched).getData()[p_index]; }
    uint32_t add(const Watched& p_watched);
    void attach(Watched& p_watched);
    void let(const Watched& p_watched);
    static const void* keyOf(const Watched& p_watched);

    ObjectChangeSignal* m_allSignal;
    uint64_t m_allSeen;
    Array<Watched> m_watched;
    // The last recording's, while one is taken, and their keys in order.
    Array<Watched> m_last;
    Array<Pair<const void*, uint32_t>> m_byKey;
    Array<Flags> m_flags;
    // What findRead and addRead saw of this recording, by key.
    HashMap<const void*, uint32_t> m_read;
    ObjectCasts<IWalkChangeSignalSource> m_sourceCasts;
};

}  // namespace vek

#endif
