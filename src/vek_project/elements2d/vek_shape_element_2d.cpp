/*
 * Manages the counted reference to a device path buffer that a shape element holds for a drawing
 * engine. References are taken and dropped in setDevicePathBuffer, which the release step also
 * uses. Copy, read and write pass straight to Element2D, so the buffer stays with its own element.
 */
#include "vek_project/elements2d/vek_shape_element_2d.h"

#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_project/elements2d/vek_element_2d_attribute_paths.h"

namespace vek {

VEK_DEFINE_ELEMENT_2D_KIND_WITH_STEPS_PART(ShapeElement2D, Element2D, SHAPE_ELEMENT_2D)
VEK_DEFINE_ELEMENT_2D_KIND_ATTRIBUTE_SLOTS(ShapeElement2D, 2u, 1u)
VEK_DEFINE_ELEMENT_2D_FILL_AND_STROKE_PATHS(ShapeElement2D, Element2D)

template <typename T>
void ShapeElement2D<T>::init_Backwards()
{
    // Must run before the first setDevicePathBuffer, which releases whatever the member points to.
    m_devicePathBuffer = nullptr;
}

template <typename T>
void ShapeElement2D<T>::release_Backwards()
{
    // Leaves the member null, so a second release, as when a cleared element is destroyed, does
    // nothing.
    setDevicePathBuffer(nullptr);
}

// The source's buffer is the source's.
template <typename T>
void ShapeElement2D<T>::copy_Backwards(const ShapeElement2D* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Element2D<T>::copy_Backwards(p_src);
}

template <typename T>
bool_t ShapeElement2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    return Element2D<T>::readSerialized_Backwards(p_deserializer);
}

template <typename T>
bool_t ShapeElement2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                    bool_t& p_hasObjectMembers)
{
    return Element2D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers, 0);
}

template <typename T>
IDevicePathBuffer* ShapeElement2D<T>::getDevicePathBuffer(bool_t p_addRef)
{
    // With p_addRef the caller owes a release. Without it the pointer is borrowed and is only sure
    // to last until the buffer is replaced or the element is cleared or destroyed.
    if (p_addRef && m_devicePathBuffer != nullptr) {
        m_devicePathBuffer->addRef();
    }
    return m_devicePathBuffer;
}

template <typename T>
void ShapeElement2D<T>::setDevicePathBuffer(IDevicePathBuffer* p_buffer)
{
    // The new buffer is counted before the old one is released, in case they are the same. With
    // this element holding the only reference the count goes 1, 2, 1; the other order would reach
    // 0 and destroy the buffer while it is being stored.
    if (p_buffer != nullptr) {
        p_buffer->addRef();
    }
    if (m_devicePathBuffer != nullptr) {
        m_devicePathBuffer->release();
    }
    m_devicePathBuffer = p_buffer;
}

template class ShapeElement2D<float>;
template class ShapeElement2D<double>;

}  // namespace vek
