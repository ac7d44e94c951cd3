#include "vek_engine/geometry3d/vek_kept_element_pass_3d.h"

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_walk_change_signal_source.h"
#include "vek_engine/geometry3d/vek_local_matrix_3d.h"

#include <cstring>

namespace vek {

namespace {

// A tree that cannot be kept is recorded again after this many passes.
constexpr uint32_t kPlainPassesAfterRefusal = 15;
// An element hands out at most its flags, draw order, transform and world
// matrix.
constexpr size_t kHandedOutPerElement = 4;
// The transforms read this many entries ahead are asked for in memory.
constexpr size_t kPrefetchAhead = 8;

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
      m_watch(true),
      m_root(nullptr),
      m_recording(false),
      m_refused(false),
      m_kept(false),
      m_plainPasses(0)
{
}

template <typename T>
void KeptElementPass3D<T>::run(IElement3D<T>* p_root, const Matrix4x4<T>& p_parentWorld, bool_t p_parentVisible)
{
    m_ranKept = 0;
    if (p_root == nullptr) {
        return;
    }
    const bool parentVisible = p_parentVisible != 0;
    if (!m_keep) {
        if (m_root != nullptr) {
            drop();
        }
        walk(p_root, p_parentWorld, parentVisible, -1);
        return;
    }
    if (p_root == m_root) {
        if (m_kept && m_watch.isQuiet()) {
            runArrays(p_parentWorld, parentVisible);
            // What the arrays wrote is what they hold.
            m_watch.begin();
            m_ranKept = 1;
            return;
        }
        if (m_plainPasses > 0) {
            --m_plainPasses;
            walk(p_root, p_parentWorld, parentVisible, -1);
            return;
        }
    }
    m_entries.setSizeWithinCapacity(0);
    m_worlds.setSizeWithinCapacity(0);
    m_visibles.setSizeWithinCapacity(0);
    m_transforms.clear();
    m_copiedEntries.setSizeWithinCapacity(0);
    m_root = p_root;
    m_kept = false;
    m_recording = true;
    m_refused = false;
    m_watch.begin();
    walk(p_root, p_parentWorld, parentVisible, -1);
    m_recording = false;
    if (m_refused) {
        m_watch.withdraw();
        m_entries.clear();
        m_worlds.clear();
        m_visibles.clear();
        m_transforms.clear();
        m_copiedEntries.clear();
        m_plainPasses = kPlainPassesAfterRefusal;
        return;
    }
    m_watch.end();
    // The walk's own writes and order rebuilds are in the arrays.
    m_watch.begin();
    Entry* entries = m_entries.getData();
    const Transform3D<T>* copies = m_transforms.getData();
    for (size_t copy = 0; copy < m_copiedEntries.getSize(); ++copy) {
        entries[m_copiedEntries.getData()[copy]].m_transform = &copies[copy];
    }
    m_kept = true;
}

template <typename T>
void KeptElementPass3D<T>::walk(IElement3D<T>* p_element, const Matrix4x4<T>& p_parentWorld, bool p_parentVisible,
                                int32_t p_parent)
{
    if (m_recording && !m_refused && !m_watch.watchElement(static_cast<IObject*>(p_element), m_sourceCasts)) {
        m_refused = true;
    }
    const Matrix4x4<T> local = vek_localMatrixOf3D(p_element->getTransform());
    Element3DReserved<T>* reserved3D = p_element->getElement3DReserved();
    const bool parentTransform = p_element->isParentTransform() != 0;
    const Matrix4x4<T> world = parentTransform ? p_parentWorld * local : local;
    reserved3D->setWorldMatrix(world);
    const bool ownVisible = p_element->isVisible(0) != 0;
    const bool visible = p_parentVisible && ownVisible;
    ElementReserved* reserved = p_element->getElementReserved();
    reserved->setEffectivelyVisible(visible ? 1 : 0);
    int32_t index = -1;
    if (m_recording && !m_refused) {
        Entry entry{nullptr, reserved3D, reserved, p_parent, parentTransform, ownVisible, 0};
        if (!noteHandedOut(p_element, entry)) {
            m_refused = true;
        } else {
            index = static_cast<int32_t>(m_entries.getSize());
            if (entry.m_transform == nullptr) {
                m_copiedEntries.pushBack(static_cast<uint32_t>(index));
                m_transforms.pushBack(p_element->getTransform());
            }
            m_entries.pushBack(entry);
            m_worlds.pushBack(world);
            m_visibles.pushBack(visible ? 1 : 0);
        }
    }
    const IArrayOfObjects* order = p_element->getUnfoldedDrawOrder();
    if (order == nullptr) {
        return;
    }
    const Matrix4x4<T>& held = reserved3D->getWorldMatrix();
    const uint64_t size = order->getSize();
    for (uint64_t child = 0; child < size; ++child) {
        if (IElement3D<T>* element = m_elementCasts.cast(order->get(static_cast<uint32_t>(child)))) {
            walk(element, held, visible, index);
        }
    }
}

template <typename T>
bool KeptElementPass3D<T>::noteHandedOut(IElement3D<T>* p_element, Entry& p_entry)
{
    IWalkChangeSignalSource* source = m_sourceCasts.cast(static_cast<IObject*>(p_element));
    HandedOutWalkState states[kHandedOutPerElement];
    const size_t count = source->getHandedOutWalkState(states, kHandedOutPerElement);
    for (size_t index = 0; index < count; ++index) {
        const void* data = states[index].m_data;
        if (states[index].m_flags) {
            // The watch compares them.
            continue;
        }
        if (data == static_cast<const void*>(&p_element->getTransform())) {
            p_entry.m_transform = static_cast<const Transform3D<T>*>(data);
        } else if (data == static_cast<const void*>(&p_entry.m_reserved3D->getWorldMatrix())) {
            p_entry.m_worldHandedOut = 1;
        } else {
            return false;
        }
    }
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
            const char* ahead = reinterpret_cast<const char*>(entries[index + kPrefetchAhead].m_transform);
            for (size_t line = 0; line < sizeof(Transform3D<T>); line += 64) {
                __builtin_prefetch(ahead + line);
            }
        }
        const Entry& entry = entries[index];
        const Matrix4x4<T> local = vek_localMatrixOf3D(*entry.m_transform);
        const int32_t parent = entry.m_parent;
        const Matrix4x4<T>& parentWorld = parent >= 0 ? worlds[parent] : p_parentWorld;
        const bool parentVisible = parent >= 0 ? visibles[parent] != 0 : p_parentVisible;
        const Matrix4x4<T> world = entry.m_parentTransform ? parentWorld * local : local;
        if (entry.m_worldHandedOut || !sameMatrix(world, worlds[index])) {
            entry.m_reserved3D->setWorldMatrix(world);
            worlds[index] = world;
        }
        const uint8_t visible = parentVisible && entry.m_visible ? 1 : 0;
        if (visible != visibles[index]) {
            entry.m_reserved->setEffectivelyVisible(visible);
            visibles[index] = visible;
        }
    }
}

template <typename T>
void KeptElementPass3D<T>::drop()
{
    m_watch.withdraw();
    m_entries.clear();
    m_worlds.clear();
    m_visibles.clear();
    m_transforms.clear();
    m_copiedEntries.clear();
    m_root = nullptr;
    m_kept = false;
    m_plainPasses = 0;
}

template class KeptElementPass3D<float>;
template class KeptElementPass3D<double>;

}  // namespace vek
