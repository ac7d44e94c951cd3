// What the 2D and 3D stages share: their two arrays of physics attributes,
// "collisionAttributes" and "rigidBodyAttributes", made on demand, cloned by
// copies and stored as object members.
#ifndef VEK_PROJECT_SCENES_VEK_SCENE_STAGE_ATTRIBUTE_ARRAYS_H
#define VEK_PROJECT_SCENES_VEK_SCENE_STAGE_ATTRIBUTE_ARRAYS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/elements/vek_object_members.h"

// Both arrays are stored after the fields of the stage base, this one first. The write step
// repeats the test for a simple-values run even though the base has made it: the base returns 1
// there, which means success and not stop, so without its own test the template would write the
// arrays among the attributes. In a text encoding the header run therefore declares name, pack and
// both arrays, the simple-values run writes the name, and the object run writes pack, collision
// attributes and rigid-body attributes. A failed step returns 0 and the later ones are not tried.
const vek::String& vek_getStageCollisionAttributesField();
// Each array is owned and created separately. Both pointers start null, and
// getMutableRigidBodyAttributes creates just its own array, so a stage can hold one without the
// other. The const getters return null until then, and callers must allow for that. Handing out
// goes through vek_handOutMember with p_addRef, while the stage keeps its own reference until the
// array is released. After a release the next mutable call makes a new array, so a pointer
// borrowed earlier no longer refers to the stage's array. Copying leaves both arrays alone when
// source and target are the same stage.
const vek::String& vek_getStageRigidBodyAttributesField();

// In the source file of the stage template p_class<T> over the stage class
// p_base, inside namespace vek: its steps and the operations of both arrays.
// A stored array whose class cannot be made is read as an ArrayOfObjects.
#define VEK_DEFINE_SCENE_STAGE_ATTRIBUTE_ARRAYS(p_class, p_base)                                             \
    template <typename T>                                                                                    \
    void p_class<T>::init_Backwards()                                                                        \
    {                                                                                                        \
        m_collisionAttributes = nullptr;                                                                     \
        m_rigidBodyAttributes = nullptr;                                                                     \
    }                                                                                                        \
    template <typename T>                                                                                    \
    void p_class<T>::release_Backwards()                                                                     \
    {                                                                                                        \
        vek_releaseMember(m_collisionAttributes);                                                            \
        vek_releaseMember(m_rigidBodyAttributes);                                                            \
    }                                                                                                        \
    template <typename T>                                                                                    \
    void p_class<T>::copy_Backwards(const p_class* p_src)                                                    \
    {                                                                                                        \
        VEK_ASSERT(p_src != NULL);                                                                           \
        p_base::copy_Backwards(p_src);                                                                       \
        if (p_src == this) {                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        vek_cloneObjectMember<IArrayOfObjects>(m_collisionAttributes, p_src->m_collisionAttributes);         \
        vek_cloneObjectMember<IArrayOfObjects>(m_rigidBodyAttributes, p_src->m_rigidBodyAttributes);         \
    }                                                                                                        \
    template <typename T>                                                                                    \
    bool_t p_class<T>::readSerialized_Backwards(IDeserializer* p_deserializer)                               \
    {                                                                                                        \
        static const String s_arrayClass("ArrayOfObjects");                                                  \
        return p_base::readSerialized_Backwards(p_deserializer) &&                                           \
               vek_readObjectMember<IArrayOfObjects>(p_deserializer, vek_getStageCollisionAttributesField(), \
                                                     m_collisionAttributes, s_arrayClass) &&                 \
               vek_readObjectMember<IArrayOfObjects>(p_deserializer, vek_getStageRigidBodyAttributesField(), \
                                                     m_rigidBodyAttributes, s_arrayClass);                   \
    }                                                                                                        \
    template <typename T>                                                                                    \
    bool_t p_class<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues,           \
                                                 bool_t p_header, bool_t& p_hasObjectMembers)                \
    {                                                                                                        \
        if (!p_base::writeSerialized_Backwards(p_serializer, p_simpleValues, p_header, p_hasObjectMembers)) { \
            return 0;                                                                                        \
        }                                                                                                    \
        if (p_simpleValues && !p_header) {                                                                   \
            return 1;                                                                                        \
        }                                                                                                    \
        return vek_writeObjectMember<IArrayOfObjects>(p_serializer, vek_getStageCollisionAttributesField(),  \
                                                      m_collisionAttributes, p_header, p_hasObjectMembers) && \
               vek_writeObjectMember<IArrayOfObjects>(p_serializer, vek_getStageRigidBodyAttributesField(),  \
                                                      m_rigidBodyAttributes, p_header, p_hasObjectMembers);  \
    }                                                                                                        \
    template <typename T>                                                                                    \
    const IArrayOfObjects* p_class<T>::getCollisionAttributes()                                              \
    {                                                                                                        \
        return m_collisionAttributes;                                                                        \
    }                                                                                                        \
    template <typename T>                                                                                    \
    IArrayOfObjects* p_class<T>::getMutableCollisionAttributes(bool_t p_addRef)                              \
    {                                                                                                        \
        if (m_collisionAttributes == nullptr) {                                                              \
            m_collisionAttributes = vek_createObject<IArrayOfObjects>();                                     \
            VEK_ASSERT(m_collisionAttributes != NULL);                                                       \
        }                                                                                                    \
        return vek_handOutMember(m_collisionAttributes, p_addRef);                                           \
    }                                                                                                        \
    template <typename T>                                                                                    \
    void p_class<T>::releaseCollisionAttributes()                                                            \
    {                                                                                                        \
        vek_releaseMember(m_collisionAttributes);                                                            \
    }                                                                                                        \
    template <typename T>                                                                                    \
    const IArrayOfObjects* p_class<T>::getRigidBodyAttributes()                                              \
    {                                                                                                        \
        return m_rigidBodyAttributes;                                                                        \
    }                                                                                                        \
    template <typename T>                                                                                    \
    IArrayOfObjects* p_class<T>::getMutableRigidBodyAttributes(bool_t p_addRef)                              \
    {                                                                                                        \
        if (m_rigidBodyAttributes == nullptr) {                                                              \
            m_rigidBodyAttributes = vek_createObject<IArrayOfObjects>();                                     \
            VEK_ASSERT(m_rigidBodyAttributes != NULL);                                                       \
        }                                                                                                    \
        return vek_handOutMember(m_rigidBodyAttributes, p_addRef);                                           \
    }                                                                                                        \
    template <typename T>                                                                                    \
    void p_class<T>::releaseRigidBodyAttributes()                                                            \
    {                                                                                                        \
        vek_releaseMember(m_rigidBodyAttributes);                                                            \
    }

#endif
