/*
 * Decides whether a recorded walk would still take the same course, by remembering a few facts of
 * each element it read and reading them again only where something signalled or flags changed.
 * Between begin and end the noted objects and lists merely gather; end then turns them into
 * watched entries and reads their facts. Facts and watches share one index, so both must grow
 * together. After that stays is the cheap test, and once it fails a new recording is needed.
 */
#include "vek_engine/geometry3d/vek_kept_relink_course.h"

#include "vek_common/collections/vek_i_list_of_objects.h"

#include <cstring>

namespace vek {

namespace {

// An element hands out at most its flags, draw order, transform and world
// matrix.
constexpr size_t kCoursePieces = 4;

}  // namespace

void KeptRelinkCourse::begin()
{
    m_signals.begin();
    m_kept = false;
    m_refused = false;
    m_objects.setSizeWithinCapacity(0);
    m_lists.setSizeWithinCapacity(0);
    m_facts.setSizeWithinCapacity(0);
    m_children.setSizeWithinCapacity(0);
}

uint32_t KeptRelinkCourse::factsOf(IObject* p_object, IListOfObjects* p_list)
{
    uint32_t index = 0;
    if (m_signals.findRead(p_object, p_list, index)) {
        return index;
    }
    // An object noted twice never gets here again, which keeps one facts entry per watch.
    Facts facts{};
    if (p_list == nullptr) {
        facts.m_element = m_elementCasts.cast(p_object);
    }
    if (!m_signals.addRead(p_object, p_list, facts.m_element != nullptr, index)) {
        m_refused = true;
        // Index 0 is only a filler here; m_refused carries the result.
        return 0;
    }
    m_facts.pushBack(facts);
    return index;
}

bool KeptRelinkCourse::read(uint32_t p_index, bool p_compare)
{
    Facts& facts = m_facts.getData()[p_index];
    IElement* element = facts.m_element;
    if (!element->getShortcutDepartureTargetParentKeyword().isEmpty() ||
        !element->getShortcutDepartureTargetName().isEmpty()) {
        return false;
    }
    const uint8_t hidden = element->isHidden(0) ? 1 : 0;
    const size_t before = m_children.getSize();
    IListOfObjects* nodes = element->getNodes();
    if (nodes != nullptr) {
        // Entries are always appended, also for a comparison. With 10 entries held and facts at
        // start 3, count 2, the new ones land at 10 and 11, are compared with 3 and 4, and are
        // then cut off again.
        for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
            m_children.pushBack(*it);
        }
    }
    const uint32_t count = static_cast<uint32_t>(m_children.getSize() - before);
    if (p_compare) {
        // The entries are compared by address and in order, so a reordered child list counts as a
        // change.
        const bool same = hidden == facts.m_hidden && count == facts.m_count &&
                          (count == 0 || std::memcmp(m_children.getData() + facts.m_start,
                                                     m_children.getData() + before, sizeof(IObject*) * count) == 0);
        m_children.setSizeWithinCapacity(before);
        if (!same) {
            return false;
        }
    } else {
        facts.m_hidden = hidden;
        facts.m_start = static_cast<uint32_t>(before);
        facts.m_count = count;
    }
    HandedOutWalkState states[kCoursePieces];
    const size_t pieces = m_signals.getSource(p_index)->getHandedOutWalkState(states, kCoursePieces);
    for (size_t piece = 0; piece < pieces; ++piece) {
        // Also renews the kept bytes, so the same flag change is not reported again by the next
        // stays.
        if (states[piece].m_flags && !m_signals.noteFlags(p_index, states[piece])) {
            return false;
        }
    }
    const uint8_t kinds = handedOutKinds(states, pieces, nullptr, nullptr);
    // Other pieces do not end the course; they are only reported through readHandedOut.
    if (p_compare && kinds != facts.m_pieces) {
        m_readHandedOut = true;
    }
    facts.m_pieces = kinds;
    return true;
}

void KeptRelinkCourse::end(bool p_kept)
{
    if (p_kept && !m_refused) {
        for (size_t index = 0; index < m_objects.getSize(); ++index) {
            factsOf(m_objects.getData()[index], nullptr);
        }
        for (size_t index = 0; index < m_lists.getSize(); ++index) {
            factsOf(nullptr, m_lists.getData()[index].m_list);
        }
    }
    // Lists have no facts to read: any signal from one ends the course.
    for (uint32_t index = 0; p_kept && !m_refused && index < m_facts.getSize(); ++index) {
        if (m_facts.getData()[index].m_element != nullptr && !read(index, false)) {
            m_refused = true;
        }
    }
    if (!p_kept || m_refused) {
        m_signals.end(false);
        m_facts.setSizeWithinCapacity(0);
        m_kept = false;
        return;
    }
    // Comes after the reads, because it marks the signals so far as seen.
    m_signals.end(true);
    m_kept = true;
}

bool KeptRelinkCourse::stays()
{
    if (!m_kept) {
        return false;
    }
    m_readHandedOut = false;
    // Gathered before any element is read, since read overwrites the bytes this compares.
    m_signals.findChangedFlags(m_changedFlags);
    bool stays = true;
    if (m_signals.anySignalled()) {
        for (uint32_t index = 0; stays && index < m_signals.getSize(); ++index) {
            if (m_signals.hasSignalled(index)) {
                // Short-circuits for a list, which has no element to read.
                stays = m_facts.getData()[index].m_element != nullptr && read(index, true);
                m_signals.markSeen(index);
            }
        }
    }
    for (size_t index = 0; stays && index < m_changedFlags.getSize(); ++index) {
        stays = read(m_changedFlags.getData()[index], true);
    }
    if (!stays) {
        // The watches stay attached for the next recording to take over, but until then each call
        // returns false at once.
        m_kept = false;
        return false;
    }
    // Reached only when every signalled entry was read and found unchanged, so no pending change
    // is hidden.
    m_signals.markAllSignalSeen();
    return true;
}

void KeptRelinkCourse::drop()
{
    m_signals.drop();
    m_facts.setSizeWithinCapacity(0);
    m_kept = false;
}

}  // namespace vek
