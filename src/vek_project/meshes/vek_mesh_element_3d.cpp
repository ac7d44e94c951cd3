/*
 * Adds slices, UV seams and a device storage buffer to a polygon hull element. The slices are
 * either shared with other holders or the element's own, and m_slicesShared records which, since
 * copying and GUID replacement depend on it. Slices and buffer are held by counted references, so
 * a setter takes the new one before it releases the old. Setting slices or attributes, asking for
 * mutable slices and reaching variables by path raise change signals first; setting the buffer or
 * the seams raises none here.
 */
#include "vek_project/meshes/vek_mesh_element_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_project/elements/vek_element_level_members.h"

namespace vek {

// The mesh element's private part: the class level's steps.
template <typename T>
class MeshElement3DPrivatePart final : public SerializableClassPart<MeshElement3D<T>, MeshElement3DReserved<T>> {
public:
    using SerializableClassPart<MeshElement3D<T>, MeshElement3DReserved<T>>::SerializableClassPart;
};

template <typename T>
MeshElement3D<T>::MeshElement3D() : PolygonHullElement3D<T>(), m_uvSeams(), m_reservedMeshElement3D(nullptr)
{
    m_reservedMeshElement3D = new MeshElement3DPrivatePart<T>(this);
    // This call sets the slices and buffer pointers, which the initialiser list leaves out, so it
    // must come before any step that tests or releases them.
    init_Backwards();
}

VEK_DEFINE_ELEMENT_CLASS_BASICS(MeshElement3D, PolygonHullElement3D<T>, VEK_MESH_ELEMENT_3D_CLASS_GUID,
                                IMeshElement3D)
VEK_DEFINE_NUMBER_CLASS_TYPE(MeshElement3D)

template <typename T>
void MeshElement3D<T>::init_Backwards()
{
    m_slices = nullptr;
    m_slicesShared = 0;
    m_uvSeams.clear();
    m_deviceStorageBuffer = nullptr;
}

template <typename T>
void MeshElement3D<T>::release_Backwards()
{
    // Each pointer is nulled after its release, so running this step again releases nothing twice.
    if (m_slices != nullptr) {
        m_slices->release();
        m_slices = nullptr;
    }
    if (m_deviceStorageBuffer != nullptr) {
        m_deviceStorageBuffer->release();
        m_deviceStorageBuffer = nullptr;
    }
}

// The storage buffer stays the engine's: it is not copied.
template <typename T>
void MeshElement3D<T>::copy_Backwards(const MeshElement3D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    PolygonHullElement3D<T>::copy_Backwards(p_src);
    m_uvSeams.copy(p_src->m_uvSeams);
    if (p_src->m_slices == nullptr) {
        return;
    }
    // The copy shares the array when the source's slices are shared already or its
    // m_templateSource is set; otherwise it gets a clone of its own.
    const bool_t share = p_src->m_slicesShared || p_src->m_templateSource ? 1 : 0;
    if (share) {
        p_src->m_slices->addRef();
        m_slices = p_src->m_slices;
    } else {
        IObject* clone = p_src->m_slices->clone();
        m_slices = clone != nullptr ? dynamic_cast<IArrayOfObjects*>(clone) : nullptr;
        // A clone that is not an array of objects cannot be kept, so its reference is released
        // here instead of being lost.
        if (m_slices == nullptr && clone != nullptr) {
            clone->release();
        }
    }
    m_slicesShared = m_slices != nullptr ? share : 0;
}

// ---- walks and paths

template <typename T>
void MeshElement3D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                     HashMultiSet<String, GUID_t>& p_references) const
{
    PolygonHullElement3D<T>::collectResourceGUIDReferences(p_recursive, p_references);
    // Shared slices are visited too, because collecting does not depend on who owns them;
    // replaceGUIDsWhereAvailable has to leave them out.
    if (m_slices != nullptr) {
        m_slices->collectResourceGUIDReferences(p_recursive, p_references);
    }
}

// The slices' own GUIDs are not collected.
template <typename T>
void MeshElement3D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    PolygonHullElement3D<T>::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

template <typename T>
void MeshElement3D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    PolygonHullElement3D<T>::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    // Shared slices are skipped: new GUIDs written into them would show up in the other holders of
    // the array.
    if (m_slices != nullptr && !m_slicesShared) {
        m_slices->replaceGUIDsWhereAvailable(p_recursive, p_guids);
    }
}

template <typename T>
VariableReference* MeshElement3D<T>::getVariableReferenceByPath(const String& p_path)
{
    // The signals go out before the lookup, whether or not the path is found, because the caller
    // may write through the reference it receives.
    this->raiseChangeSignals();
    return PolygonHullElement3D<T>::getVariableReferenceByPath(p_path);
}

template <typename T>
bool_t MeshElement3D<T>::setVariableValueByPath(const String& p_path, VariableValue* p_value)
{
    this->raiseChangeSignals();
    return PolygonHullElement3D<T>::setVariableValueByPath(p_path, p_value);
}

// ---- graphics attributes by the slices' IDs

template <typename T>
IGraphicsAttribute* MeshElement3D<T>::getGraphicsAttribute(uint32_t p_index)
{
    // A missing array, an empty entry and an entry of another type all give null, so the caller
    // cannot tell them apart.
    if (m_graphicsAttributes == nullptr) {
        return nullptr;
    }
    IObject* attribute = m_graphicsAttributes->get(p_index);
    return attribute != nullptr ? dynamic_cast<IGraphicsAttribute*>(attribute) : nullptr;
}

// The entries before p_index that did not exist are null.
template <typename T>
void MeshElement3D<T>::setGraphicsAttribute(uint32_t p_index, IGraphicsAttribute* p_attribute)
{
    this->raiseChangeSignals();
    // The array is made on the first write; until then getGraphicsAttribute answers null for any
    // index.
    if (m_graphicsAttributes == nullptr) {
        m_graphicsAttributes = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_graphicsAttributes != NULL);
    }
    m_graphicsAttributes->replace(p_index, p_attribute);
}

// ---- slices, storage buffer, seams

template <typename T>
const IArrayOfObjects* MeshElement3D<T>::getSlices() const
{
    return m_slices;
}

template <typename T>
IArrayOfObjects* MeshElement3D<T>::getMutableSlices(bool_t p_addRef)
{
    // A missing array is created, so the caller has one to fill. With p_addRef the caller must
    // release the result; without it, the pointer is good only while something else holds the
    // array. Shared slices are handed out as they are, so edits reach their other holders.
    this->raiseChangeSignals();
    if (m_slices == nullptr) {
        m_slices = vek_createObject<IArrayOfObjects>();
        VEK_ASSERT(m_slices != NULL);
        m_slicesShared = 0;
    }
    if (p_addRef) {
        m_slices->addRef();
    }
    return m_slices;
}

// The new array (or its clone) is taken before the held one goes: it may be
// the same object, held by this element alone.
template <typename T>
void MeshElement3D<T>::setSlices(IArrayOfObjects* p_slices, bool_t p_share)
{
    this->raiseChangeSignals();
    IArrayOfObjects* next = nullptr;
    if (p_slices != nullptr) {
        if (p_share) {
            p_slices->addRef();
            next = p_slices;
        } else {
            IObject* clone = p_slices->clone();
            next = clone != nullptr ? dynamic_cast<IArrayOfObjects*>(clone) : nullptr;
            if (next == nullptr && clone != nullptr) {
                clone->release();
            }
        }
    }
    // If the held array, with a count of 1, is passed again with p_share, the count goes from 1 to
    // 2 and back to 1; releasing first would have destroyed it. When cloning fails, next is null:
    // the old slices still go and the flag becomes 0.
    IArrayOfObjects* previous = m_slices;
    m_slices = next;
    m_slicesShared = next != nullptr && p_share ? 1 : 0;
    if (previous != nullptr) {
        previous->release();
    }
}

template <typename T>
IDeviceStorageBuffer* MeshElement3D<T>::getDeviceStorageBuffer()
{
    return m_deviceStorageBuffer;
}

template <typename T>
void MeshElement3D<T>::setDeviceStorageBuffer(IDeviceStorageBuffer* p_buffer)
{
    // Taking the new reference first keeps a buffer alive when it is set again to itself. Null
    // just lets the held one go.
    if (p_buffer != nullptr) {
        p_buffer->addRef();
    }
    IDeviceStorageBuffer* previous = m_deviceStorageBuffer;
    m_deviceStorageBuffer = p_buffer;
    if (previous != nullptr) {
        previous->release();
    }
}

template <typename T>
const Array<uint64_t>& MeshElement3D<T>::getUVSeams() const
{
    return m_uvSeams;
}

// An owned copy of p_seams (power-of-two growth, the default allocator);
// given the element's own array, the seams stay.
template <typename T>
void MeshElement3D<T>::setUVSeams(const Array<uint64_t>& p_seams)
{
    m_uvSeams.copy(p_seams);
}

// The method bodies are in this source file, so the code for both number types is generated here.
template class MeshElement3D<float>;
template class MeshElement3D<double>;

}  // namespace vek
