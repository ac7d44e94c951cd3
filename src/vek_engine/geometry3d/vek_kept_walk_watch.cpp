#include "vek_engine/geometry3d/vek_kept_walk_watch.h"

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/object/vek_i_object.h"

#include <cstring>

namespace vek {

namespace {

// A 3D element hands out its transform and its world matrix.
constexpr size_t kHandedOutPerObject = 4;

}  // namespace

KeptWalkWatch::KeptWalkWatch() : m_signal(new ObjectChangeSignal()), m_seenCount(0) {}

KeptWalkWatch::~KeptWalkWatch()
{
    withdraw();
    m_signal->release();
}

void KeptWalkWatch::begin()
{
    m_read.clear();
    m_readSet.clear();
    m_seenCount = m_signal->m_changeCount;
}

bool KeptWalkWatch::watchElement(IObject* p_object, ObjectCasts<IWalkChangeSignalSource>& p_casts)
{
    IWalkChangeSignalSource* source = p_casts.cast(p_object);
    if (source == nullptr || p_object->getTopLevelInterface() != p_object) {
        return false;
    }
    if (m_readSet.pushBack(p_object)) {
        m_read.pushBack(Watched{p_object, source, nullptr});
    }
    return true;
}

// A list is keyed one byte past its address: an element that is its own
// child list is watched both ways.
void KeptWalkWatch::watchList(IListOfObjects* p_list)
{
    if (p_list != nullptr && m_readSet.pushBack(reinterpret_cast<const char*>(p_list) + 1)) {
        m_read.pushBack(Watched{p_list, nullptr, p_list});
    }
}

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

void KeptWalkWatch::let(const Watched& p_watched)
{
    if (p_watched.m_source != nullptr) {
        p_watched.m_source->removeWalkChangeSignal(m_signal);
    } else {
        p_watched.m_list->getReserved()->removeChangeSignal(m_signal);
    }
    p_watched.m_object->release();
}

bool KeptWalkWatch::end()
{
    bool nothingNew = true;
    for (size_t index = 0; index < m_read.getSize(); ++index) {
        if (!m_watchedSet.contains(keyOf(m_read.getData()[index]))) {
            add(m_read.getData()[index]);
            nothingNew = false;
        }
    }
    // Let go after the new ones are in: an object read again stays.
    for (size_t index = 0; index < m_watched.getSize(); ++index) {
        if (!m_readSet.contains(keyOf(m_watched.getData()[index]))) {
            let(m_watched.getData()[index]);
        }
    }
    m_watched.swap(m_read);
    m_watchedSet.swap(m_readSet);
    m_read.clear();
    m_readSet.clear();
    // The bytes as the walk left them.
    m_handedOut.clear();
    m_handedOutBytes.clear();
    for (size_t index = 0; index < m_watched.getSize(); ++index) {
        const Watched& watched = m_watched.getData()[index];
        if (watched.m_source == nullptr) {
            continue;
        }
        HandedOutWalkState states[kHandedOutPerObject];
        const size_t count = watched.m_source->getHandedOutWalkState(states, kHandedOutPerObject);
        for (size_t state = 0; state < count; ++state) {
            m_handedOut.pushBack(states[state]);
            const unsigned char* bytes = static_cast<const unsigned char*>(states[state].m_data);
            for (size_t byte = 0; byte < states[state].m_size; ++byte) {
                m_handedOutBytes.pushBack(bytes[byte]);
            }
        }
    }
    return nothingNew;
}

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

void KeptWalkWatch::withdraw()
{
    for (size_t index = 0; index < m_watched.getSize(); ++index) {
        let(m_watched.getData()[index]);
    }
    m_watched.clear();
    m_watchedSet.clear();
    m_read.clear();
    m_readSet.clear();
    m_handedOut.clear();
    m_handedOutBytes.clear();
}

}  // namespace vek
