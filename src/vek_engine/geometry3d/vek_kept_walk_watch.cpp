/*
 * Keeps a change signal attached to the objects and child lists that a walk read, and remembers
 * the bytes of state they hand out by pointer, which can change without a signal. begin() opens a
 * new set, watchElement() and watchList() add to it, and end() exchanges it for the set watched
 * before, touching only the differences. endAsBefore() is the shorter close for a walk that read
 * the same objects. handedOutStayed() then tells whether the handed-out bytes are still those
 * noted.
 */
#include "vek_engine/geometry3d/vek_kept_walk_watch.h"

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/object/vek_i_object.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace vek {

namespace {

// A 3D element hands out its transform and its world matrix.
constexpr size_t kHandedOutPerObject = 4;

}  // namespace

KeptWalkWatch::KeptWalkWatch(bool p_flagsOnly)
    : m_signal(new ObjectChangeSignal()), m_seenCount(0), m_flagsOnly(p_flagsOnly)
{
}

// The signal is taken off the watched objects before this object's own reference to it is
// released.
KeptWalkWatch::~KeptWalkWatch()
{
    withdraw();
    m_signal->release();
}

// The count is taken before the walk reads anything, so a signal raised during the walk comes
// after it and is not mistaken for one already seen.
void KeptWalkWatch::begin()
{
    m_read.setSizeWithinCapacity(0);
    m_seenCount = m_signal->m_changeCount;
}

// Answers false for an object that cannot signal or is not its own top-level interface. Only the
// bare pointer is stored here; the reference is taken in end(), so the object must live until
// then.
bool KeptWalkWatch::watchElement(IObject* p_object, ObjectCasts<IWalkChangeSignalSource>& p_casts)
{
    IWalkChangeSignalSource* source = p_casts.cast(p_object);
    if (source == nullptr || p_object->getTopLevelInterface() != p_object) {
        return false;
    }
    m_read.pushBack(Watched{p_object, source, nullptr});
    return true;
}

bool KeptWalkWatch::watchList(IListOfObjects* p_list)
{
    // An element without a child list has nothing to watch, which is no failure.
    if (p_list == nullptr) {
        return true;
    }
    if (p_list->getReserved() == nullptr) {
        return false;
    }
    m_read.pushBack(Watched{p_list, nullptr, p_list});
    return true;
}

// A list is keyed one byte past its address: an element that is its own
// child list is watched both ways.
const void* KeptWalkWatch::keyOf(const Watched& p_watched)
{
    if (p_watched.m_list != nullptr) {
        return reinterpret_cast<const char*>(p_watched.m_list) + 1;
    }
    return p_watched.m_object;
}

void KeptWalkWatch::add(const Watched& p_watched)
{
    p_watched.m_object->addRef();
    if (p_watched.m_source != nullptr) {
        p_watched.m_source->addWalkChangeSignal(m_signal);
    } else {
        p_watched.m_list->getReserved()->addChangeSignal(m_signal);
    }
}

// Undoes add() in reverse: the signal comes off first, because the release may be the last one and
// destroy the object.
void KeptWalkWatch::let(const Watched& p_watched)
{
    if (p_watched.m_source != nullptr) {
        p_watched.m_source->removeWalkChangeSignal(m_signal);
    } else {
        p_watched.m_list->getReserved()->removeChangeSignal(m_signal);
    }
    p_watched.m_object->release();
}

// Sorts what was read and merges it with the sorted set from last time. With A, B and D watched
// and B, C and D read, C is added, A is let go, and the answer is false. It is true when nothing
// was added, even if something was let go.
bool KeptWalkWatch::end()
{
    // What was read, by key, once each; the watched objects are kept so.
    Watched* read = m_read.getData();
    // std::less gives a total order even for pointers into unrelated objects, which the plain <
    // operator does not promise.
    const auto byKey = [](const Watched& p_a, const Watched& p_b) {
        return std::less<const void*>()(keyOf(p_a), keyOf(p_b));
    };
    std::sort(read, read + m_read.getSize(), byKey);
    size_t count = 0;
    for (size_t index = 0; index < m_read.getSize(); ++index) {
        // Equal keys are neighbours after the sort, so comparing with the last one kept is enough:
        // keys 5, 5, 9 become 5, 9.
        if (count == 0 || keyOf(read[count - 1]) != keyOf(read[index])) {
            read[count++] = read[index];
        }
    }
    m_read.setSizeWithinCapacity(count);
    // The new ones in first, then the old ones no longer read let go: an
    // object read again stays.
    bool nothingNew = true;
    const Watched* watched = m_watched.getData();
    const size_t watchedCount = m_watched.getSize();
    size_t old = 0;
    for (size_t index = 0; index < count; ++index) {
        while (old < watchedCount && byKey(watched[old], read[index])) {
            ++old;
        }
        if (old == watchedCount || keyOf(watched[old]) != keyOf(read[index])) {
            add(read[index]);
            nothingNew = false;
        }
    }
    size_t next = 0;
    for (size_t index = 0; index < watchedCount; ++index) {
        while (next < count && byKey(read[next], watched[index])) {
            ++next;
        }
        if (next == count || keyOf(read[next]) != keyOf(watched[index])) {
            let(watched[index]);
        }
    }
    // The new set is already sorted and becomes the one the next end() merges against. References
    // belong to the objects, not to these entries, so the swap moves none.
    m_watched.swap(m_read);
    m_read.setSizeWithinCapacity(0);
    noteHandedOut();
    return nothingNew;
}

// Leaves the watched set alone. When the same pieces are handed out, only their bytes are copied
// again, from the addresses already noted; otherwise the pieces are asked for anew.
void KeptWalkWatch::endAsBefore(bool p_handedOutSame)
{
    m_read.setSizeWithinCapacity(0);
    if (!p_handedOutSame) {
        noteHandedOut();
        return;
    }
    unsigned char* kept = m_handedOutBytes.getData();
    for (size_t index = 0; index < m_handedOut.getSize(); ++index) {
        const HandedOutWalkState& state = m_handedOut.getData()[index];
        std::memcpy(kept, state.m_data, state.m_size);
        kept += state.m_size;
    }
}

// The bytes as the walk left them.
void KeptWalkWatch::noteHandedOut()
{
    m_handedOut.setSizeWithinCapacity(0);
    size_t bytes = 0;
    for (size_t index = 0; index < m_watched.getSize(); ++index) {
        const Watched& entry = m_watched.getData()[index];
        if (entry.m_source == nullptr) {
            continue;
        }
        HandedOutWalkState states[kHandedOutPerObject];
        const size_t found = entry.m_source->getHandedOutWalkState(states, kHandedOutPerObject);
        for (size_t state = 0; state < found; ++state) {
            // With m_flagsOnly set, handed-out transforms and matrices are left out and only the
            // flags are compared later.
            if (m_flagsOnly && !states[state].m_flags) {
                continue;
            }
            m_handedOut.pushBack(states[state]);
            bytes += states[state].m_size;
        }
    }
    // The total is known before copying, so one resize is enough. The pieces lie back to back
    // without stored offsets: after sizes 4 and 40, the second starts at byte 4 of 44.
    m_handedOutBytes.resize(bytes);
    unsigned char* kept = m_handedOutBytes.getData();
    for (size_t index = 0; index < m_handedOut.getSize(); ++index) {
        const HandedOutWalkState& state = m_handedOut.getData()[index];
        std::memcpy(kept, state.m_data, state.m_size);
        kept += state.m_size;
    }
}

// Goes over the pieces in the order noteHandedOut() packed them and stops at the first difference.
// With nothing handed out the answer is true.
bool KeptWalkWatch::handedOutStayed() const
{
    const unsigned char* kept = const_cast<Array<unsigned char>&>(m_handedOutBytes).getData();
    const HandedOutWalkState* states = const_cast<Array<HandedOutWalkState>&>(m_handedOut).getData();
    for (size_t index = 0; index < m_handedOut.getSize(); ++index) {
        if (std::memcmp(states[index].m_data, kept, states[index].m_size) != 0) {
            return false;
        }
        kept += states[index].m_size;
    }
    return true;
}

// Lets go of each watched object once and empties the sets, so a second call, or the destructor
// after it, finds nothing left to release.
void KeptWalkWatch::withdraw()
{
    for (size_t index = 0; index < m_watched.getSize(); ++index) {
        let(m_watched.getData()[index]);
    }
    // The storage stays for the next walk that is watched.
    m_watched.setSizeWithinCapacity(0);
    m_read.setSizeWithinCapacity(0);
    m_handedOut.setSizeWithinCapacity(0);
    m_handedOutBytes.setSizeWithinCapacity(0);
}

}  // namespace vek
