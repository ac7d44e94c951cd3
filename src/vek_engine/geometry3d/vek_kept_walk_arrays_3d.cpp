/*
 * Records one walk over 3D elements as flat entries and replays it without going through the child
 * lists again. A recording runs from begin() through nested enter() and leave() calls to end(),
 * which reads the facts of the elements met and decides whether the arrays are kept. After that
 * refresh() reads again what signalled, and run() goes over the entries once, parents before
 * children, writing changed state to the elements and pushing records and poses. Entries are per
 * visit but facts are per object, so an element visited twice has two entries sharing one set of
 * facts. Call run() only after refresh() has returned true.
 */
#include "vek_engine/geometry3d/vek_kept_walk_arrays_3d.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/object/vek_object_casts.h"
#include "vek_engine/geometry3d/vek_local_matrix_3d.h"

#include <cstring>

namespace vek {

namespace {

// An element hands out at most its flags, draw order, transform and world
// matrix.
constexpr size_t kHandedOutPieces = 4;
// The handed-out transforms read this many entries ahead are asked for in
// memory.
constexpr size_t kTransformsAhead = 8;

// Compares bytes, not numbers: 0.0 and -0.0 count as different and cost one extra write, while a
// NaN with the same bits counts as equal and is not written again and again.
template <typename T>
bool sameWorld(const Matrix4x4<T>& p_a, const Matrix4x4<T>& p_b)
{
    return std::memcmp(p_a.v, p_b.v, sizeof(p_a.v)) == 0;
}

uint8_t flagBit(bool_t p_value, uint8_t p_bit)
{
    return p_value ? p_bit : 0;
}

}  // namespace

// Clears the arrays together with the signals' own reads, because an index given by m_signals is
// also the index into m_facts, m_copies, m_worlds and m_locals. With m_kept false, refresh()
// answers false until end() accepts the new recording.
template <typename T>
void KeptWalkArrays3D<T>::begin()
{
    m_signals.begin();
    m_kept = false;
    m_recording = true;
    m_refused = false;
    m_poseOpened = false;
    m_current = -1;
    m_objects.setSizeWithinCapacity(0);
    m_lists.setSizeWithinCapacity(0);
    m_entries.setSizeWithinCapacity(0);
    m_facts.setSizeWithinCapacity(0);
    m_copies.setSizeWithinCapacity(0);
    m_worlds.setSizeWithinCapacity(0);
    m_locals.setSizeWithinCapacity(0);
    m_children.setSizeWithinCapacity(0);
}

// Finds or makes the facts of one object or one list; callers pass one of the two and null for the
// other. Each successful addRead is matched by one pushBack to each of the four arrays below,
// which keeps them parallel to m_signals.
template <typename T>
uint32_t KeptWalkArrays3D<T>::factsOf(IObject* p_object, IListOfObjects* p_list)
{
    uint32_t index = 0;
    if (m_signals.findRead(p_object, p_list, index)) {
        return index;
    }
    Facts facts{};
    facts.m_owner = -1;
    // For a list m_element stays null, and that is how read() later tells a list from an element.
    if (p_list == nullptr) {
        facts.m_element = m_elementCasts.cast(p_object);
    }
    // The 0 returned here is not a usable index. It does no harm because m_refused makes end()
    // throw the entries away before run() could follow it.
    if (!m_signals.addRead(p_object, p_list, facts.m_element != nullptr, index)) {
        m_refused = true;
        return 0;
    }
    m_facts.pushBack(facts);
    m_copies.pushBack(Transform3D<T>());
    m_worlds.pushBack(Matrix4x4<T>());
    m_locals.pushBack(Matrix4x4<T>());
    return index;
}

// Appends the entry below m_current and then becomes m_current itself. A parent is therefore
// stored at a lower index than its children, which run() depends on when it looks up the parent's
// state, world matrix and pose.
template <typename T>
int32_t KeptWalkArrays3D<T>::enter(IElement3D<T>* p_element, bool p_traversal, bool p_hidden,
                                   IInstanceElement3D<T>* p_recordInstance, IElement3D<T>* p_recordParent)
{
    const int32_t index = static_cast<int32_t>(m_entries.getSize());
    Entry entry{};
    entry.m_element = p_element;
    entry.m_recordInstance = p_recordInstance;
    entry.m_recordParent = p_recordParent;
    entry.m_reserved = p_element->getElementReserved();
    entry.m_reserved3D = p_element->getElement3DReserved();
    entry.m_parent = m_current;
    entry.m_facts = factsOf(static_cast<IObject*>(p_element), nullptr);
    entry.m_traversal = p_traversal;
    entry.m_hidden = p_hidden;
    entry.m_opensPose = m_poseOpened;
    // An opened pose has to be taken up by a template's root. If an ordinary element comes next,
    // the recording is refused.
    if (m_poseOpened && !p_traversal) {
        m_refused = true;
    }
    m_poseOpened = false;
    m_entries.pushBack(entry);
    m_current = index;
    return index;
}

// The parent stored in the entry serves as the stack, so calls must nest like the walk. After
// enter gives 0 and then 1, leave(1) sets m_current back to 0, and the next element entered
// becomes a sibling of 1.
template <typename T>
void KeptWalkArrays3D<T>::leave(int32_t p_entry)
{
    m_current = m_entries.getData()[p_entry].m_parent;
}

// Fills the facts of one element from its interfaces, either for the first time or, with
// p_compare, against what was recorded. A false answer means that the arrays cannot stand for this
// element: end() then refuses the recording and refresh() stops keeping it.
template <typename T>
bool KeptWalkArrays3D<T>::read(uint32_t p_index, bool p_compare)
{
    Facts& facts = m_facts.getData()[p_index];
    // A list has no facts of its own to compare. Its owner is read instead, since the recorded
    // children belong to the owner's facts.
    if (facts.m_element == nullptr) {
        return facts.m_owner >= 0 && read(static_cast<uint32_t>(facts.m_owner), p_compare);
    }
    IElement3D<T>* element = facts.m_element;
    IObject* object = static_cast<IObject*>(element);
    if (element->getAnimation() != nullptr || !element->getShortcutDepartureTargetParentKeyword().isEmpty() ||
        !element->getShortcutDepartureTargetName().isEmpty() ||
        object->findClassGUID(IMultiAspectElement3D<T>::getClassGUIDStatic())) {
        return false;
    }
    ElementReserved* reserved = element->getElementReserved();
    Element3DReserved<T>* reserved3D = element->getElement3DReserved();
    const uint8_t own = flagBit(element->isVisible(0), kVisible) | flagBit(element->hasCollision(), kCollision) |
                        flagBit(element->isEnabled(), kEnabled) | flagBit(element->getHLoop(), kHLoop) |
                        flagBit(element->getVLoop(), kVLoop) | flagBit(element->isClearDepthBuffer(), kClear) |
                        flagBit(reserved->isHiddenApplied(), kHiddenApplied) |
                        flagBit(element->isParentTransform(), kParentTransform);
    // Kept apart from the own flags because all eight bits are taken, and because it decides which
    // entries make records, which run() cannot work out anew.
    const uint8_t hidden = element->isHidden(0) ? 1 : 0;
    IElement3D<T>* templateRoot = nullptr;
    uint8_t molded = 0;
    if (object->findClassGUID(IInstanceElement3D<T>::getClassGUIDStatic())) {
        if (IInstanceElement3D<T>* instance = dynamic_cast<IInstanceElement3D<T>*>(element)) {
            templateRoot = instance->getUnfoldedAspect();
            molded = instance->isMoldedAspect() ? 1 : 0;
        }
    }
    // The children the walk's course follows: the draw order's entries,
    // then the child list's.
    const size_t childrenBefore = m_children.getSize();
    const IArrayOfObjects* order = element->getUnfoldedDrawOrder();
    const uint64_t orderCount = order != nullptr ? order->getSize() : 0;
    for (uint64_t child = 0; child < orderCount; ++child) {
        m_children.pushBack(order->get(static_cast<uint32_t>(child)));
    }
    IListOfObjects* nodes = element->getNodes();
    if (nodes != nullptr) {
        for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
            m_children.pushBack(*it);
        }
    }
    // What was pushed after the draw order's entries came from the child list. With 10 children
    // stored before, 2 in the draw order and 15 stored now, 15 - 10 - 2 gives 3 nodes.
    const uint32_t nodesCount = static_cast<uint32_t>(m_children.getSize() - childrenBefore - orderCount);
    if (p_compare) {
        // Only these own flags force a new recording. Visibility, collision, enabling and the
        // parent transform flag may change freely, because run() works out their effect on every
        // pass.
        constexpr uint8_t course = kHLoop | kVLoop | kClear;
        const bool same =
            hidden == facts.m_hidden && (own & course) == (facts.m_own & course) &&
            templateRoot == facts.m_templateRoot && molded == facts.m_molded && orderCount == facts.m_orderCount &&
            nodesCount == facts.m_nodesCount &&
            (orderCount + nodesCount == 0 ||
             std::memcmp(m_children.getData() + facts.m_orderStart, m_children.getData() + childrenBefore,
                         sizeof(IObject*) * (orderCount + nodesCount)) == 0);
        // On a comparison the children just pushed are only scratch at the end of the array.
        // Cutting them off leaves the recorded ranges, which the facts address by offset, as they
        // were.
        m_children.setSizeWithinCapacity(childrenBefore);
        if (!same) {
            return false;
        }
    } else {
        facts.m_orderStart = static_cast<uint32_t>(childrenBefore);
        facts.m_orderCount = static_cast<uint32_t>(orderCount);
        facts.m_nodesCount = nodesCount;
        facts.m_hidden = hidden;
        facts.m_templateRoot = templateRoot;
        facts.m_molded = molded;
    }
    facts.m_own = own;
    // The state the element holds at this moment. run() compares its result with these bits to
    // decide which setters to call, so they have to be read again whenever the element is.
    facts.m_held = flagBit(reserved->isEffectivelyVisible(), kVisible) |
                   flagBit(reserved->hasEffectiveCollision(), kCollision) |
                   flagBit(reserved->isEffectivelyEnabled(), kEnabled) | flagBit(reserved->getEffectiveHLoop(), kHLoop) |
                   flagBit(reserved->getEffectiveVLoop(), kVLoop) |
                   flagBit(reserved3D->isInheritedClearDepthBuffer(), kClear) |
                   flagBit(reserved->isEffectiveHiddenApplied(), kHiddenApplied);
    m_worlds.getData()[p_index] = reserved3D->getWorldMatrix();
    m_copies.getData()[p_index] = element->getTransform();
    // On a first read this stays null and end() fills it in. On a later read m_copies no longer
    // grows, so the address of the copy holds.
    facts.m_transform = p_compare ? &m_copies.getData()[p_index] : nullptr;
    facts.m_worldHandedOut = 0;
    facts.m_transformHandedOut = 0;
    facts.m_changed = 1;
    HandedOutWalkState states[kHandedOutPieces];
    const size_t count = m_signals.getSource(p_index)->getHandedOutWalkState(states, kHandedOutPieces);
    // The local matrix must match the copy beside it: run() detects a changed handed-out transform
    // by comparing it with this copy and otherwise reuses the matrix.
    m_locals.getData()[p_index] = vek_localMatrixOf3D(m_copies.getData()[p_index]);
    // Each handed-out piece is recognised by its address. Flags go to m_signals, the transform and
    // the world matrix are marked in the facts, and any other piece makes the element one the
    // arrays cannot follow.
    for (size_t state = 0; state < count; ++state) {
        const void* data = states[state].m_data;
        if (states[state].m_flags) {
            if (!m_signals.noteFlags(p_index, states[state])) {
                return false;
            }
        } else if (data == static_cast<const void*>(&element->getTransform())) {
            facts.m_transform = static_cast<const Transform3D<T>*>(data);
            facts.m_transformHandedOut = 1;
        } else if (data == static_cast<const void*>(&reserved3D->getWorldMatrix())) {
            facts.m_worldHandedOut = 1;
        } else {
            return false;
        }
    }
    const uint8_t pieces = handedOutKinds(states, count, &element->getTransform(), &reserved3D->getWorldMatrix());
    // A different set of pieces does not fail the read; it is only reported through
    // refreshReadHandedOut().
    if (p_compare && pieces != facts.m_pieces) {
        m_readHandedOut = true;
    }
    facts.m_pieces = pieces;
    return true;
}

// Completes the facts in steps whose order matters: first the noted objects and lists get theirs,
// so that the arrays stop growing, then each element is read, and only then are pointers into
// m_copies stored.
template <typename T>
void KeptWalkArrays3D<T>::end(bool p_kept)
{
    m_recording = false;
    if (p_kept && !m_refused) {
        for (size_t index = 0; index < m_objects.getSize(); ++index) {
            factsOf(m_objects.getData()[index], nullptr);
        }
        for (size_t index = 0; index < m_lists.getSize(); ++index) {
            const ListRead& read = m_lists.getData()[index];
            const uint32_t facts = factsOf(nullptr, read.m_list);
            // A list noted outside any entry has no owner whose facts could be read when the list
            // changes, so the recording is refused. The test also comes before the index from
            // factsOf is used.
            if (read.m_entry < 0 || m_refused) {
                m_refused = true;
                break;
            }
            m_facts.getData()[facts].m_owner = static_cast<int32_t>(m_entries.getData()[read.m_entry].m_facts);
        }
    }
    if (p_kept && !m_refused) {
        for (uint32_t index = 0; index < m_facts.getSize() && !m_refused; ++index) {
            if (m_facts.getData()[index].m_element != nullptr && !read(index, false)) {
                m_refused = true;
            }
        }
    }
    if (!p_kept || m_refused) {
        // A refused recording leaves no entries or facts behind, and the signals are told that
        // nothing is kept.
        m_signals.end(false);
        m_entries.setSizeWithinCapacity(0);
        m_facts.setSizeWithinCapacity(0);
        m_kept = false;
        return;
    }
    for (size_t index = 0; index < m_facts.getSize(); ++index) {
        Facts& facts = m_facts.getData()[index];
        if (facts.m_transform == nullptr) {
            facts.m_transform = &m_copies.getData()[index];
        }
    }
    m_signals.end(true);
    const size_t count = m_entries.getSize();
    m_entryWorlds.resize(count);
    m_entryStates.resize(count);
    m_entryPoses.resize(count);
    m_entryRemade.resize(count);
    // The arrays by entry hold nothing usable yet, so the first run makes each world matrix before
    // any child reads it.
    m_remakeAll = true;
    m_kept = true;
}

// Brings the facts up to date before a run. With no signal and no changed flags it returns true
// without reading an element; otherwise it reads only the objects concerned and stops at the first
// one that no longer fits the recording.
template <typename T>
bool KeptWalkArrays3D<T>::refresh()
{
    if (!m_kept) {
        return false;
    }
    m_readHandedOut = false;
    m_signals.findChangedFlags(m_changedFlags);
    if (!m_signals.anySignalled() && m_changedFlags.getSize() == 0) {
        return true;
    }
    bool kept = true;
    for (uint32_t index = 0; kept && index < m_signals.getSize(); ++index) {
        if (m_signals.hasSignalled(index)) {
            kept = read(index, true);
            m_signals.markSeen(index);
        }
    }
    for (size_t index = 0; kept && index < m_changedFlags.getSize(); ++index) {
        // Flags that were handed out can change without a signal being seen, so their owners are
        // read through this second list.
        kept = read(m_changedFlags.getData()[index], true);
    }
    if (!kept) {
        // The signals stay for the next recording to take over.
        m_kept = false;
        return false;
    }
    m_signals.markAllSignalSeen();
    return true;
}

// Replays the walk in one forward pass. Each entry takes its parent's results from the arrays by
// entry, combines them with its own facts, and stores its results for its children.
template <typename T>
void KeptWalkArrays3D<T>::run(UnfoldedScene3DData<T>& p_data, InstanceWalkBudget& p_budget, uint64_t& p_posesMade)
{
    const size_t count = m_entries.getSize();
    const Entry* entries = m_entries.getData();
    Facts* allFacts = m_facts.getData();
    Matrix4x4<T>* worlds = m_worlds.getData();
    Matrix4x4<T>* locals = m_locals.getData();
    Transform3D<T>* copies = m_copies.getData();
    Matrix4x4<T>* entryWorlds = m_entryWorlds.getData();
    uint8_t* entryRemade = m_entryRemade.getData();
    uint8_t* entryStates = m_entryStates.getData();
    InstancePose3D<T>** entryPoses = m_entryPoses.getData();
    for (size_t index = 0; index < count; ++index) {
        const Entry& entry = entries[index];
        Facts& facts = allFacts[entry.m_facts];
        const int32_t parent = entry.m_parent;
        const bool hasParent = parent >= 0;
        const uint8_t parentState = hasParent ? entryStates[parent] : 0;
        const uint8_t own = facts.m_own;
        InstancePose3D<T>* pose = nullptr;
        // A template's root starts a new pose, and the traversal entries below it inherit the
        // pointer from their parent. An entry outside a template keeps a null pose.
        if (entry.m_opensPose) {
            p_budget.enterTemplate();
            p_data.m_instancePoses.pushBack(InstancePose3D<T>());
            ++p_posesMade;
            pose = &p_data.m_instancePoses.back();
        } else if (entry.m_traversal && hasParent) {
            pose = entryPoses[parent];
        }
        entryPoses[index] = pose;
        if (index + kTransformsAhead < count) {
            const Facts& ahead = allFacts[entries[index + kTransformsAhead].m_facts];
            if (ahead.m_transformHandedOut) {
                const uintptr_t start = reinterpret_cast<uintptr_t>(ahead.m_transform);
                // Steps over each 64-byte line the transform touches, starting from the line that
                // holds its first byte. For a transform of 100 bytes at address 1000, the lines
                // asked for are 960, 1024 and 1088.
                for (uintptr_t line = start & ~uintptr_t(63); line < start + sizeof(Transform3D<T>); line += 64) {
                    __builtin_prefetch(reinterpret_cast<const void*>(line));
                }
            }
        }
        // A handed-out transform is compared with the copy its local
        // matrix was made of.
        if (facts.m_transformHandedOut &&
            std::memcmp(static_cast<const void*>(facts.m_transform), static_cast<const void*>(&copies[entry.m_facts]),
                        sizeof(Transform3D<T>)) != 0) {
            // The copy is updated before the matrix is made from it. A second entry with the same
            // facts then finds the copy equal, but m_changed is still set and makes it remake its
            // world matrix too.
            copies[entry.m_facts] = *facts.m_transform;
            locals[entry.m_facts] = vek_localMatrixOf3D(copies[entry.m_facts]);
            facts.m_changed = 1;
        }
        // Without the parent transform flag, or at the top, the local matrix is the world matrix,
        // and a moved parent does not cause a remake.
        const bool chained = (own & kParentTransform) != 0 && hasParent;
        // A remake passes down through chained entries: if entry 0 changes and 1 is chained to it,
        // 1 is remade as well, and so is whatever is chained to 1.
        const bool remade = m_remakeAll || facts.m_changed || (chained && entryRemade[parent]);
        entryRemade[index] = remade;
        if (remade) {
            const Matrix4x4<T>& local = locals[entry.m_facts];
            entryWorlds[index] = chained ? entryWorlds[parent] * local : local;
        }
        const Matrix4x4<T>& world = entryWorlds[index];
        uint8_t state = 0;
        if (!entry.m_traversal) {
            // Visibility, collision and enabling need both the parent and the element, while
            // hidden-applied, the loops and clear-depth pass down from either. A parent state of 7
            // and own flags of 13 give visible, enabled and horizontal loop, which is 13 again.
            const bool hiddenApplied = (hasParent && (parentState & kHiddenApplied)) || (own & kHiddenApplied);
            const bool visible = (!hasParent || (parentState & kVisible)) && (own & kVisible);
            const bool collision = (!hasParent || (parentState & kCollision)) && (own & kCollision);
            const bool enabled = (!hasParent || (parentState & kEnabled)) && (own & kEnabled);
            const bool hLoop = (hasParent && (parentState & kHLoop)) || (own & kHLoop);
            const bool vLoop = (hasParent && (parentState & kVLoop)) || (own & kVLoop);
            const bool clear = (hasParent && (parentState & kClear)) || (own & kClear);
            state = flagBit(hiddenApplied, kHiddenApplied) | flagBit(visible, kVisible) | flagBit(collision, kCollision) |
                    flagBit(enabled, kEnabled) | flagBit(hLoop, kHLoop) | flagBit(vLoop, kVLoop) | flagBit(clear, kClear);
            // The bits that differ from what the element holds. With a state of 13 and 7 held the
            // result is 10, so only the collision and horizontal loop setters are called.
            const uint8_t changed = state ^ facts.m_held;
            if (changed != 0) {
                ElementReserved* reserved = entry.m_reserved;
                if (changed & kHiddenApplied) {
                    reserved->setEffectiveHiddenApplied(hiddenApplied);
                }
                if (changed & kVisible) {
                    reserved->setEffectivelyVisible(visible);
                }
                if (changed & kCollision) {
                    reserved->setEffectiveCollision(collision);
                }
                if (changed & kEnabled) {
                    reserved->setEffectivelyEnabled(enabled);
                }
                if (changed & kHLoop) {
                    reserved->setEffectiveHLoop(hLoop);
                }
                if (changed & kVLoop) {
                    reserved->setEffectiveVLoop(vLoop);
                }
                if (changed & kClear) {
                    entry.m_reserved3D->setInheritedClearDepthBuffer(clear);
                }
                facts.m_held = state;
                m_signals.markSeen(entry.m_facts);
            }
            // A handed-out world matrix may have been written by its holder, so the copy in
            // m_worlds proves nothing and the matrix is set on each run. Otherwise it is set only
            // when its bytes differ.
            if (facts.m_worldHandedOut || !sameWorld(world, worlds[entry.m_facts])) {
                entry.m_reserved3D->setWorldMatrix(world);
                worlds[entry.m_facts] = world;
                m_signals.markSeen(entry.m_facts);
            }
        } else {
            // Entries inside a template write nothing to their elements. They count against the
            // budget, hidden ones too, and leave their matrix in the pose.
            p_budget.takeElement();
            const bool visible = !entry.m_hidden && (parentState & kVisible) && (own & kVisible);
            // Collision and enabling are not carried inside a template. A parent state of 7 and
            // own flags of 39 give 33, visible and clear-depth.
            state = flagBit(visible, kVisible) | ((parentState | own) & (kHLoop | kVLoop | kClear));
            if (pose != nullptr) {
                pose->m_matrices.insert(entry.m_element, world);
            }
        }
        // Stored for hidden entries as well: they make no record, but their children still build
        // on their state and world matrix.
        entryStates[index] = state;
        if (!entry.m_hidden) {
            UnfoldedElement3DMetadata<T> record;
            record.m_kind = VEK_UNFOLDED_3D_ELEMENT;
            record.m_matrix = world;
            record.m_instance = entry.m_recordInstance;
            record.m_element = entry.m_element;
            record.m_parent = entry.m_recordParent;
            record.m_clearDepthBuffer = (state & kClear) ? 1 : 0;
            record.m_visible = (state & kVisible) ? 1 : 0;
            record.m_pose = pose;
            // The record holds a counted reference to each element it names. The instance and the
            // parent may be null, but the element cannot be, as enter() has already called it.
            if (record.m_instance != nullptr) {
                record.m_instance->addRef();
            }
            record.m_element->addRef();
            if (record.m_parent != nullptr) {
                record.m_parent->addRef();
            }
            p_data.m_elements.pushBack(record);
        }
    }
    // The writes' own signals.
    m_signals.markAllSignalSeen();
    // Cleared only after the whole pass, because several entries can share one set of facts and
    // each must see the change. Changes read by several refreshes before one run add up for the
    // same reason.
    for (size_t index = 0; index < m_facts.getSize(); ++index) {
        allFacts[index].m_changed = 0;
    }
    m_remakeAll = false;
}

template <typename T>
void KeptWalkArrays3D<T>::drop()
{
    m_signals.drop();
    m_entries.setSizeWithinCapacity(0);
    m_facts.setSizeWithinCapacity(0);
    m_kept = false;
}

// The member definitions are in this source file, so a number type not listed here would not link.
template class KeptWalkArrays3D<float>;
template class KeptWalkArrays3D<double>;

}  // namespace vek
