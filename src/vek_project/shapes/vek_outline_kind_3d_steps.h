// The steps of the 2D shape element m_shape2D that the extrusion and lathe
// elements hold (VEK_SHAPE_KIND_3D_OUTLINE): cleared, given up, cloned,
// read and written under "shape2D" between the value and the counts, and
// its three accessors. Inside the definitions of the kind's class p_class.
#ifndef VEK_PROJECT_SHAPES_VEK_OUTLINE_KIND_3D_STEPS_H
#define VEK_PROJECT_SHAPES_VEK_OUTLINE_KIND_3D_STEPS_H

#include "vek_common/object/vek_create_object.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/elements/vek_object_members.h"

// The stored key of the outline, built once.
inline const vek::String& vek_getOutlineShapeField()
{
    static const vek::String s_key("shape2D");
    return s_key;
}

#define VEK_OUTLINE_KIND_3D_INIT(p_class) m_shape2D = nullptr;
#define VEK_OUTLINE_KIND_3D_RELEASE(p_class) vek_releaseMember(m_shape2D);
// Copies own a clone of the source's outline, whatever the source is.
#define VEK_OUTLINE_KIND_3D_COPY(p_class) vek_cloneObjectMember(m_shape2D, p_src->m_shape2D);
// Any 2D shape element by its stored class; an object of another class
// leaves none.
#define VEK_OUTLINE_KIND_3D_READ(p_class)                                                                    \
    {                                                                                                        \
        static const String s_noDefaultClass;                                                                \
        if (!vek_readObjectMember<IShapeElement2D<T>>(p_deserializer, vek_getOutlineShapeField(), m_shape2D, \
                                                      s_noDefaultClass)) {                                   \
            return 0;                                                                                        \
        }                                                                                                    \
    }
// Declared as an object in the header pass; written (a null one as the null
// object) in the single pass of a binary encoding and in the second of a
// text one.
#define VEK_OUTLINE_KIND_3D_WRITE(p_class)                                                                        \
    if ((p_header || !p_firstPass || p_serializer->isBinaryFormat()) &&                                           \
        !vek_writeObjectMember<IShapeElement2D<T>>(p_serializer, vek_getOutlineShapeField(), m_shape2D, p_header, \
                                                   p_hasObjectMembers)) {                                         \
        return 0;                                                                                                 \
    }
// The mutable getter makes a plain 2D shape element when there is none;
// the setter keeps a clone of the given element (none for null) and flags
// the change in both cases.
#define VEK_OUTLINE_KIND_3D_ACCESSORS(p_class)                                           \
    template <typename T>                                                                \
    const IShapeElement2D<T>* p_class<T>::getShape2D() const                             \
    {                                                                                    \
        return m_shape2D;                                                                \
    }                                                                                    \
    template <typename T>                                                                \
    IShapeElement2D<T>* p_class<T>::getMutableShape2D(bool_t p_addRef, bool_t p_changed) \
    {                                                                                    \
        if (m_shape2D == nullptr) {                                                      \
            m_shape2D = vek_createObject<IShapeElement2D<T>>();                          \
            VEK_ASSERT(m_shape2D != NULL);                                               \
        }                                                                                \
        if (p_changed) {                                                                 \
            this->setShapeChanged();                                                     \
        }                                                                                \
        return vek_handOutMember(m_shape2D, p_addRef);                                   \
    }                                                                                    \
    template <typename T>                                                                \
    void p_class<T>::setShape2D(IShapeElement2D<T>* p_shape)                             \
    {                                                                                    \
        vek_cloneObjectMember(m_shape2D, p_shape);                                       \
        this->setShapeChanged();                                                         \
    }

#endif
