/*
 * Gives every element of a tree its world matrix and effective visibility, and repeats that over
 * flat arrays while the tree keeps its shape. run first lets refresh reread the entries that
 * changed and then has runArrays recompute all of them; when that fails, it records the tree by a
 * new walk or walks it plainly for a while. The arrays share one index per element, with a parent
 * always before its children. m_signals watches the recorded elements between passes and tells
 * refresh which entries to reread.
 */
#include "vek_engine/geometry3d/vek_kept_element_pass_3d.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_engine/geometry3d/vek_local_matrix_3d.h"

#include <cstring>

namespace vek {

namespace {

// A tree that cannot be kept, or whose child orders changed on two passes
// in a row, is recorded again after this many passes.
constexpr uint32_t kPlainPasses = 15;
// An element hands out at most its flags, draw order, transform and world
// matrix.
constexpr size_t kHandedOutPerElement = 4;
// The transforms read this many entries ahead are asked for in memory.
constexpr size_t kPrefetchAhead = 8;

// Compares bits, not numbers: 0.0 and -0.0 count as different, which costs one extra write, while
// a NaN with unchanged bits counts as the same.
template <typename T>
bool sameMatrix(const Matrix4x4<T>& p_a, const Matrix4x4<T>& p_b)
{
    return std::memcmp(p_a.v, p_b.v, sizeof(p_a.v)) == 0;
}

}  // namespace

template <typename T>
KeptElementPass3D<T>::KeptElementPass3D()
    : m_keep(1),
      m_ranKept(0),
      m_root(nullptr),
      m_recording(false),
      m_refused(false),
      m_kept(false),
      m_recordedLast(false),
      m_plainPasses(0)
{
}

template <typename T>
KeptElementPass3D<T>::~KeptElementPass3D()
{
    drop();
}

template <typename T>
void KeptElementPass3D<T>::run(IElement3D<T>* p_root, const Matrix4x4<T>& p_parentWorld, bool_t p_parentVisible)
{
    m_ranKept = 0;
    // True only if the pass just before this one recorded. It is cleared at once, so any other
    // pass in between breaks the row.
    const bool recordedLast = m_recordedLast;
    m_recordedLast = false;
    if (p_root == nullptr) {
        return;
    }
    const bool parentVisible = p_parentVisible != 0;
    // With keeping off nothing recorded is left behind, so switching it on again starts with a new
    // recording.
    if (!m_keep) {
        drop();
        walk(p_root, p_parentWorld, parentVisible, -1);
        return;
    }
    if (p_root == m_root) {
        // A failed refresh may leave some entries already rewritten; both ways on from there
        // discard the arrays.
        if (m_kept && refresh()) {
            runArrays(p_parentWorld, parentVisible);
            m_ranKept = 1;
            return;
        }
        // If pass 1 records and pass 2 finds other children, passes 2 to 16 walk plainly and pass
        // 17 records again.
        if (m_kept && recordedLast) {
            // Changing on every pass: walked plainly for a while.
            drop();
            // drop() forgot the root. Without setting it again the next pass would take the tree
            // for a new one and record at once.
            m_root = p_root;
            m_plainPasses = kPlainPasses;
        }
        if (!m_kept && m_plainPasses > 0) {
            --m_plainPasses;
            walk(p_root, p_parentWorld, parentVisible, -1);
            return;
        }
    }
    // Reached with a new root, after a failed refresh that did not follow a recording, or when the
    // plain passes have run out.
    record(p_root, p_parentWorld, parentVisible);
    m_recordedLast = true;
}

template <typename T>
void KeptElementPass3D<T>::record(IElement3D<T>* p_root, const Matrix4x4<T>& p_parentWorld, bool p_parentVisible)
{
    // The last recording's watches, taken over by the elements still walked.
    if (!m_kept) {
        m_signals.drop();
    }
    m_signals.begin();
    m_kept = false;
    m_entries.setSizeWithinCapacity(0);
    m_worlds.setSizeWithinCapacity(0);
    m_visibles.setSizeWithinCapacity(0);
    m_copies.setSizeWithinCapacity(0);
    m_watched.setSizeWithinCapacity(0);
    m_root = p_root;
    m_plainPasses = 0;
    // While this is set, walk adds an entry for each element. A refusal midway stops the adding
    // but not the walk, so the tree is fully updated either way.
    m_recording = true;
    m_refused = false;
    walk(p_root, p_parentWorld, p_parentVisible, -1);
    m_recording = false;
    // The arrays may be partly filled and are emptied. m_root stays, so that the plain passes are
    // counted for this tree.
    if (m_refused) {
        m_signals.end(false);
        m_entries.clear();
        m_worlds.clear();
        m_visibles.clear();
        m_copies.clear();
        m_watched.clear();
        m_plainPasses = kPlainPasses;
        return;
    }
    // Watched from here: the walk's own writes and order rebuilds are in the
    // arrays.
    Entry* entries = m_entries.getData();
    // Entries whose element handed out no transform read the copy. The address is taken only now
    // because m_copies may have moved its buffer while it grew.
    for (size_t index = 0; index < m_entries.getSize(); ++index) {
        if (entries[index].m_transform == nullptr) {
            entries[index].m_transform = &m_copies.getData()[index];
        }
    }
    m_signals.end(true);
    m_kept = true;
}

// Updates the element, then its children in draw order, depth first. p_parent is the index of the
// parent's entry, or -1 at the root and wherever nothing is recorded.
template <typename T>
void KeptElementPass3D<T>::walk(IElement3D<T>* p_element, const Matrix4x4<T>& p_parentWorld, bool p_parentVisible,
                                int32_t p_parent)
{
    IWalkChangeSignalSource* source = nullptr;
    if (m_recording && !m_refused) {
        IObject* object = static_cast<IObject*>(p_element);
        source = m_sourceCasts.cast(object);
        // An element that raises no change signals, or that is wrapped by another top-level
        // object, cannot be followed between passes, so one of them refuses the whole tree.
        if (source == nullptr || object->getTopLevelInterface() != object) {
            m_refused = true;
        }
    }
    const Matrix4x4<T> local = vek_localMatrixOf3D(p_element->getTransform());
    Element3DReserved<T>* reserved3D = p_element->getElement3DReserved();
    const bool parentTransform = p_element->isParentTransform() != 0;
    // With plain shifts of 5 for the parent and 2 for the element along one axis, the world shift
    // is 7, or 2 when the element ignores its parent's transform.
    const Matrix4x4<T> world = parentTransform ? p_parentWorld * local : local;
    reserved3D->setWorldMatrix(world);
    // Under a hidden parent only a recorded element is asked.
    const bool recorded = m_recording && !m_refused;
    // The entry needs the element's own answer even below a hidden parent, because a later pass
    // over the arrays may find that parent shown.
    const bool ownVisible = (p_parentVisible || recorded) && p_element->isVisible(0) != 0;
    const bool visible = p_parentVisible && ownVisible;
    ElementReserved* reserved = p_element->getElementReserved();
    reserved->setEffectivelyVisible(visible ? 1 : 0);
    int32_t index = -1;
    if (recorded) {
        index = static_cast<int32_t>(m_entries.getSize());
        m_entries.pushBack(Entry{nullptr, reserved3D, reserved, p_parent, parentTransform, ownVisible, 0});
        m_worlds.pushBack(world);
        m_visibles.pushBack(visible ? 1 : 0);
        m_copies.pushBack(p_element->getTransform());
        m_watched.pushBack(Watched{p_element, 0});
        m_signals.addElement(static_cast<IObject*>(p_element), source);
        if (!noteHandedOut(static_cast<size_t>(index))) {
            m_refused = true;
        }
    }
    const IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
    if (order != nullptr) {
        const Matrix4x4<T>& held = reserved3D->getWorldMatrix();
        const uint64_t size = order->getSize();
        for (uint64_t child = 0; child < size; ++child) {
            if (IElement3D<T>* element = m_elementCasts.cast(order->get(static_cast<uint32_t>(child)))) {
                walk(element, held, visible, index);
            }
        }
    }
    if (index >= 0 && !m_refused) {
        // One past the last entry of this subtree. For a root with children A and B, where A has
        // one child, the order is root, A, A's child, B and the ends are 4, 3, 3, 4.
        m_watched.getData()[index].m_end = static_cast<uint32_t>(m_entries.getSize());
    }
}

// Tells the handed-out states apart by address: flags go to m_signals, a transform is read in
// place from now on, and a world matrix is marked for writing on every pass. Any other state
// returns false, since the arrays could not follow it.
template <typename T>
bool KeptElementPass3D<T>::noteHandedOut(size_t p_index)
{
    Entry& entry = m_entries.getData()[p_index];
    Watched& watched = m_watched.getData()[p_index];
    HandedOutWalkState states[kHandedOutPerElement];
    const size_t count = m_signals.getSource(p_index)->getHandedOutWalkState(states, kHandedOutPerElement);
    for (size_t state = 0; state < count; ++state) {
        const void* data = states[state].m_data;
        if (states[state].m_flags) {
            if (!m_signals.noteFlags(static_cast<uint32_t>(p_index), states[state])) {
                return false;
            }
        } else if (data == static_cast<const void*>(&watched.m_element->getTransform())) {
            entry.m_transform = static_cast<const Transform3D<T>*>(data);
        } else if (data == static_cast<const void*>(&entry.m_reserved3D->getWorldMatrix())) {
            entry.m_worldHandedOut = 1;
        } else {
            return false;
        }
    }
    return true;
}

// Returns false at the first entry that no longer fits the recording; the caller must then not run
// the arrays.
template <typename T>
bool KeptElementPass3D<T>::refresh()
{
    if (m_signals.anySignalled()) {
        for (size_t index = 0; index < m_signals.getSize(); ++index) {
            if (m_signals.hasSignalled(index) && !refreshEntry(index)) {
                return false;
            }
        }
    }
    // Handed-out flags can change without a signal, so they are compared separately. The result
    // lists entry indexes.
    m_signals.findChangedFlags(m_changedFlags);
    for (size_t index = 0; index < m_changedFlags.getSize(); ++index) {
        if (!refreshEntry(m_changedFlags.getData()[index])) {
            return false;
        }
    }
    m_signals.markAllSignalSeen();
    return true;
}

// Rereads one element into its entry and checks that its direct children are the recorded ones.
// Deeper levels are left to their own entries.
template <typename T>
bool KeptElementPass3D<T>::refreshEntry(size_t p_index)
{
    Entry& entry = m_entries.getData()[p_index];
    Watched& watched = m_watched.getData()[p_index];
    IElement3D<T>* element = watched.m_element;
    entry.m_parentTransform = element->isParentTransform() != 0;
    entry.m_visible = element->isVisible(0) != 0;
    m_copies.getData()[p_index] = element->getTransform();
    // Back to the copy first: noteHandedOut puts the element's own address in again only if the
    // element still reports it.
    entry.m_transform = &m_copies.getData()[p_index];
    entry.m_worldHandedOut = 0;
    if (!noteHandedOut(p_index)) {
        return false;
    }
    // What the element holds now, written again when the pass makes it
    // differ.
    m_worlds.getData()[p_index] = entry.m_reserved3D->getWorldMatrix();
    m_visibles.getData()[p_index] = entry.m_reserved->isEffectivelyVisible() ? 1 : 0;
    // The children as recorded, in order.
    const IArrayOfObjects* order = element->getUnfoldedDrawOrder();
    const Watched* all = m_watched.getData();
    // Jumps from child to child by their subtree ends. With the ends 4, 3, 3, 4 the root's check
    // visits entries 1 and 3 and stops at 4, its own end.
    size_t next = p_index + 1;
    const uint64_t size = order != nullptr ? order->getSize() : 0;
    for (uint64_t child = 0; child < size; ++child) {
        IElement3D<T>* childElement = m_elementCasts.cast(order->get(static_cast<uint32_t>(child)));
        if (childElement == nullptr) {
            continue;
        }
        // Either there are more children than recorded or another element stands in this place.
        if (next >= watched.m_end || all[next].m_element != childElement) {
            return false;
        }
        next = all[next].m_end;
    }
    // Stopping short of the end means that a recorded child is gone.
    if (next != watched.m_end) {
        return false;
    }
    // Marked after the reads above, so that a signal raised by those calls is not taken for a new
    // change.
    m_signals.markSeen(p_index);
    return true;
}

template <typename T>
void KeptElementPass3D<T>::runArrays(const Matrix4x4<T>& p_parentWorld, bool p_parentVisible)
{
    const size_t count = m_entries.getSize();
    const Entry* entries = m_entries.getData();
    Matrix4x4<T>* worlds = m_worlds.getData();
    uint8_t* visibles = m_visibles.getData();
    for (size_t index = 0; index < count; ++index) {
        if (index + kPrefetchAhead < count) {
            // Every cache line of the transform.
            const uintptr_t ahead = reinterpret_cast<uintptr_t>(entries[index + kPrefetchAhead].m_transform);
            // Starts at the 64-byte line that holds the first byte. A transform of 200 bytes at
            // address 1000 takes the lines at 960, 1024, 1088 and 1152.
            for (uintptr_t line = ahead & ~uintptr_t(63); line < ahead + sizeof(Transform3D<T>); line += 64) {
                __builtin_prefetch(reinterpret_cast<const void*>(line));
            }
        }
        const Entry& entry = entries[index];
        const Matrix4x4<T> local = vek_localMatrixOf3D(*entry.m_transform);
        const int32_t parent = entry.m_parent;
        // The parent's entry comes earlier in the loop, so its matrix and visibility are already
        // those of this pass. The root has parent -1 and takes the arguments.
        const Matrix4x4<T>& parentWorld = parent >= 0 ? worlds[parent] : p_parentWorld;
        const bool parentVisible = parent >= 0 ? visibles[parent] != 0 : p_parentVisible;
        const Matrix4x4<T> world = entry.m_parentTransform ? parentWorld * local : local;
        bool written = false;
        // A handed-out matrix may have been changed by its holder without m_worlds showing it, so
        // it is written even when the result is the same.
        if (entry.m_worldHandedOut || !sameMatrix(world, worlds[index])) {
            entry.m_reserved3D->setWorldMatrix(world);
            worlds[index] = world;
            written = true;
        }
        const uint8_t visible = parentVisible && entry.m_visible ? 1 : 0;
        if (visible != visibles[index]) {
            entry.m_reserved->setEffectivelyVisible(visible);
            visibles[index] = visible;
            written = true;
        }
        // The setters may signal too; without this mark the next refresh could reread entries that
        // only this pass has changed.
        if (written) {
            m_signals.markSeen(index);
        }
    }
    m_signals.markAllSignalSeen();
}

// Forgets the root and the plain passes as well, so the next run that keeps its walk records at
// once.
template <typename T>
void KeptElementPass3D<T>::drop()
{
    m_signals.drop();
    m_entries.setSizeWithinCapacity(0);
    m_worlds.setSizeWithinCapacity(0);
    m_visibles.setSizeWithinCapacity(0);
    m_copies.setSizeWithinCapacity(0);
    m_watched.setSizeWithinCapacity(0);
    m_root = nullptr;
    m_kept = false;
    m_plainPasses = 0;
}

// The member templates are defined in this source file, so both number types are instantiated here
// for other files to link against.
template class KeptElementPass3D<float>;
template class KeptElementPass3D<double>;

}  // namespace vek
