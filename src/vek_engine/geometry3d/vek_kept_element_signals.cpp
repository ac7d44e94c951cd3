/*
 * Watches the objects a walk read, so that one counter tells whether anything changed and one
 * counter per object tells which. A recording runs from begin through the adds, which give each
 * object an index in the order added, to end. Only end attaches signals: an object the previous
 * recording also read passes its signal on, a new one gets its own, and one no longer read is let
 * go. Handed-out flags are followed by comparing their bytes with a copy instead.
 */
#include "vek_engine/geometry3d/vek_kept_element_signals.h"

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/object/vek_i_object.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace vek {

// The flags test comes first, so a flags piece counts as 1 whatever its address. Flags together
// with the piece at p_second give 1 | 4 = 5, and no pieces give 0.
uint8_t handedOutKinds(const HandedOutWalkState* p_states, size_t p_count, const void* p_first,
                       const void* p_second)
{
    uint8_t kinds = 0;
    for (size_t index = 0; index < p_count; ++index) {
        if (p_states[index].m_flags) {
            kinds |= 1;
        } else if (p_states[index].m_data == p_first) {
            kinds |= 2;
        } else if (p_states[index].m_data == p_second) {
            kinds |= 4;
        } else {
            kinds |= 8;
        }
    }
    return kinds;
}

KeptElementSignals::KeptElementSignals() : m_allSignal(new ObjectChangeSignal()), m_allSeen(0)
{
}

KeptElementSignals::~KeptElementSignals()
{
    // Letting a watch go also takes the shared signal off its object, so this must come before
    // that signal's own release.
    drop();
    m_allSignal->release();
}

// A list is keyed one byte past its address: an element that is its own
// child list is watched both ways.
const void* KeptElementSignals::keyOf(const Watched& p_watched)
{
    if (p_watched.m_list != nullptr) {
        return reinterpret_cast<const char*>(p_watched.m_list) + 1;
    }
    return p_watched.m_object;
}

// The old watches stay attached in m_last while the new recording is taken, so that end can pass
// their signals on. Indices start from 0 again, which is why the flags and read keys that refer to
// the old ones are emptied too.
void KeptElementSignals::begin()
{
    for (size_t index = 0; index < m_last.getSize(); ++index) {
        let(m_last.getData()[index]);
    }
    m_last.setSizeWithinCapacity(0);
    m_last.swap(m_watched);
    m_flags.setSizeWithinCapacity(0);
    m_read.clear();
}

// Takes no reference and makes no signal: m_signal stays null until end attaches the entry or
// takes a signal over.
uint32_t KeptElementSignals::add(const Watched& p_watched)
{
    m_watched.pushBack(p_watched);
    return static_cast<uint32_t>(m_watched.getSize() - 1);
}

uint32_t KeptElementSignals::addElement(IObject* p_object, IWalkChangeSignalSource* p_source)
{
    return add(Watched{p_object, p_source, nullptr, nullptr, 0, -1});
}

uint32_t KeptElementSignals::addList(IListOfObjects* p_list)
{
    return add(Watched{p_list, nullptr, p_list, nullptr, 0, -1});
}

// The temporary serves only to form the key, so p_object may be null when p_list is given. On a
// miss p_index is left as it was.
bool KeptElementSignals::findRead(IObject* p_object, IListOfObjects* p_list, uint32_t& p_index) const
{
    auto found = m_read.find(keyOf(Watched{p_object, nullptr, p_list, nullptr, 0, -1}));
    if (found == m_read.end()) {
        return false;
    }
    p_index = found->m_second;
    return true;
}

bool KeptElementSignals::addRead(IObject* p_object, IListOfObjects* p_list, bool p_isElement, uint32_t& p_index)
{
    if (p_list != nullptr) {
        // attach and let both go through the reserved part, so a list without one cannot be
        // watched.
        if (p_list->getReserved() == nullptr) {
            return false;
        }
        p_index = addList(p_list);
    } else {
        IWalkChangeSignalSource* source = m_sourceCasts.cast(p_object);
        // Elements are keyed by address; another interface pointer to the same object would give
        // it a second key.
        if (source == nullptr || !p_isElement || p_object->getTopLevelInterface() != p_object) {
            return false;
        }
        p_index = addElement(p_object, source);
    }
    m_read.insert(keyOf(at(p_index)), p_index);
    return true;
}

void KeptElementSignals::attach(Watched& p_watched)
{
    p_watched.m_object->addRef();
    p_watched.m_signal = new ObjectChangeSignal();
    if (p_watched.m_source != nullptr) {
        p_watched.m_source->addWalkChangeSignal(p_watched.m_signal);
        p_watched.m_source->addWalkChangeSignal(m_allSignal);
    } else {
        p_watched.m_list->getReserved()->addChangeSignal(p_watched.m_signal);
        p_watched.m_list->getReserved()->addChangeSignal(m_allSignal);
    }
}

void KeptElementSignals::let(const Watched& p_watched)
{
    if (p_watched.m_source != nullptr) {
        p_watched.m_source->removeWalkChangeSignal(p_watched.m_signal);
        p_watched.m_source->removeWalkChangeSignal(m_allSignal);
    } else {
        p_watched.m_list->getReserved()->removeChangeSignal(p_watched.m_signal);
        p_watched.m_list->getReserved()->removeChangeSignal(m_allSignal);
    }
    p_watched.m_signal->release();
    // Comes last, as it may be the final reference and the source or list is still needed above.
    p_watched.m_object->release();
}

void KeptElementSignals::end(bool p_kept)
{
    if (!p_kept) {
        // Not attached yet: nothing to let go of but the last watches.
        m_watched.setSizeWithinCapacity(0);
        drop();
        return;
    }
    // The last watches by key, taken over by the objects read again.
    m_byKey.resize(m_last.getSize());
    Pair<const void*, uint32_t>* sorted = m_byKey.getData();
    for (size_t index = 0; index < m_last.getSize(); ++index) {
        sorted[index] = Pair<const void*, uint32_t>(keyOf(m_last.getData()[index]), static_cast<uint32_t>(index));
    }
    const auto byKey = [](const Pair<const void*, uint32_t>& p_a, const Pair<const void*, uint32_t>& p_b) {
        // std::less orders pointers to unrelated objects consistently, which the built-in
        // comparison does not promise.
        return std::less<const void*>()(p_a.m_first, p_b.m_first);
    };
    Pair<const void*, uint32_t>* const sortedEnd = sorted + m_byKey.getSize();
    std::sort(sorted, sortedEnd, byKey);
    for (size_t index = 0; index < m_watched.getSize(); ++index) {
        Watched& watched = m_watched.getData()[index];
        const Pair<const void*, uint32_t> key(keyOf(watched), 0);
        const Pair<const void*, uint32_t>* found = std::lower_bound(sorted, sortedEnd, key, byKey);
        Watched* last = found != sortedEnd && found->m_first == key.m_first ? &m_last.getData()[found->m_second]
                                                                            : nullptr;
        // The object's reference and its link to the shared signal move over with its own signal,
        // so nothing is added or released. The cleared pointer marks the old watch as taken: the
        // loop below skips it, and a second entry with the same key would attach a signal of its
        // own.
        if (last != nullptr && last->m_signal != nullptr) {
            watched.m_signal = last->m_signal;
            last->m_signal = nullptr;
        } else {
            attach(watched);
        }
        // Signals raised while the recording was taken count as seen, so what is remembered of the
        // object has to be read before end.
        watched.m_seen = watched.m_signal->m_changeCount;
    }
    for (size_t index = 0; index < m_last.getSize(); ++index) {
        if (m_last.getData()[index].m_signal != nullptr) {
            let(m_last.getData()[index]);
        }
    }
    m_last.setSizeWithinCapacity(0);
    m_allSeen = m_allSignal->m_changeCount;
}

void KeptElementSignals::drop()
{
    for (Array<Watched>* watches : {&m_last, &m_watched}) {
        for (size_t index = 0; index < watches->getSize(); ++index) {
            // Entries added since begin have no signal yet and hold no reference.
            if (watches->getData()[index].m_signal != nullptr) {
                let(watches->getData()[index]);
            }
        }
        watches->setSizeWithinCapacity(0);
    }
    m_flags.setSizeWithinCapacity(0);
    m_read.clear();
}

bool KeptElementSignals::noteFlags(uint32_t p_index, const HandedOutWalkState& p_state)
{
    // Tested before a slot is made, so a 17-byte piece against the capacity of 16 leaves the entry
    // unchanged.
    if (p_state.m_size > Flags::kCapacity) {
        return false;
    }
    Watched& watched = at(p_index);
    // The first reading makes a slot; later ones overwrite it, which renews the bytes that
    // findChangedFlags compares against.
    if (watched.m_flags < 0) {
        watched.m_flags = static_cast<int32_t>(m_flags.getSize());
        m_flags.pushBack(Flags());
    }
    Flags& flags = m_flags.getData()[watched.m_flags];
    flags.m_watched = p_index;
    flags.m_data = static_cast<const unsigned char*>(p_state.m_data);
    flags.m_size = p_state.m_size;
    std::memcpy(flags.m_bytes, p_state.m_data, p_state.m_size);
    return true;
}

// Only compares: a change is reported on every call until noteFlags reads the entry again.
void KeptElementSignals::findChangedFlags(Array<uint32_t>& p_changed) const
{
    p_changed.setSizeWithinCapacity(0);
    const Flags* flags = const_cast<Array<Flags>&>(m_flags).getData();
    for (size_t index = 0; index < m_flags.getSize(); ++index) {
        if (std::memcmp(flags[index].m_bytes, flags[index].m_data, flags[index].m_size) != 0) {
            p_changed.pushBack(flags[index].m_watched);
        }
    }
}

}  // namespace vek
