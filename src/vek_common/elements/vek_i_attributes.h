// The three attribute families an element holds in its attribute arrays:
// graphics (with the material operations every graphics attribute offers),
// physics and audio. The attribute kinds of other modules derive from their
// wrappers and give the operations their meaning.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_ATTRIBUTES_H
#define VEK_COMMON_ELEMENTS_VEK_I_ATTRIBUTES_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

// The IObject operations the three attribute interfaces declare again.
#define VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(X)        \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)          \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)               \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)           \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)                \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X)     \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X)     \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

// The operations of IGraphicsAttribute after those of IObject, in order
// (vek_operation_lists.h). The base class answers null, false or an empty
// array; the material, mesh and drawing attributes store the data.
#define VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(X)                                                                  \
    /* The uniform value at that index, or null. */                                                             \
    X(VariableValue*, getMaterialUniform, (uint32_t p_index), (p_index), )                                      \
    /* Stores a uniform value (the uniform buffer made on first use). */                                        \
    X(bool_t, insertMaterialUniform, (uint32_t p_index, VariableValue* p_value), (p_index, p_value), )          \
    X(void, clearMaterialUniforms, (), (), )                                                                    \
    /* Textures by slot; a setter grows the array with empty references. */                                     \
    X(const Array<ObjectGUIDReference>&, getTextureSlots, (), (), )                                             \
    X(bool_t, setTextureSlot, (uint32_t p_slot, const ObjectGUIDReference& p_texture), (p_slot, p_texture), )   \
    X(void, clearTextureSlots, (), (), )                                                                        \
    X(const Array<uint32_t>&, getSubImageIDSlots, (), (), )                                                     \
    X(bool_t, setSubImageIDSlot, (uint32_t p_slot, uint32_t p_id), (p_slot, p_id), )                            \
    X(void, clearSubImageIDSlots, (), (), )                                                                     \
    X(const Array<Rect<float>>&, getSrcRectSlots, (), (), )                                                     \
    X(bool_t, setSrcRectSlot, (uint32_t p_slot, const Rect<float>& p_rect), (p_slot, p_rect), )                 \
    X(void, clearSrcRectSlots, (), (), )                                                                        \
    X(GraphicsAttributeReserved*, getGraphicsAttributeReserved, (), (), )

#define VEK_I_PHYSICS_ATTRIBUTE_OPERATIONS(X) \
    X(PhysicsAttributeReserved*, getPhysicsAttributeReserved, (), (), )

#define VEK_I_AUDIO_ATTRIBUTE_OPERATIONS(X) \
    X(AudioAttributeReserved*, getAudioAttributeReserved, (), (), )

namespace vek {

class VariableValue;

// The private parts: the five steps, nothing else.
VEK_DECLARE_PRIVATE_PART(GraphicsAttributeReserved, GraphicsAttribute, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(PhysicsAttributeReserved, PhysicsAttribute, SerializablePartSteps)
VEK_DECLARE_PRIVATE_PART(AudioAttributeReserved, AudioAttribute, SerializablePartSteps)

// A graphics attribute of an element: material uniforms, texture slots,
// sub-image identifiers and source rectangles by slot.
//
// Other names met for the same operations:
//   clearMaterialUniforms          releaseMaterialUniforms
//   getGraphicsAttributeReserved   getReserved
class IGraphicsAttribute : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID; }

    virtual ~IGraphicsAttribute() = 0;

    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IGraphicsAttribute::~IGraphicsAttribute()
{
}

// Other names met for the same operations:
//   getPhysicsAttributeReserved    getReserved
class IPhysicsAttribute : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PHYSICS_ATTRIBUTE_CLASS_GUID; }

    virtual ~IPhysicsAttribute() = 0;

    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_PHYSICS_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IPhysicsAttribute::~IPhysicsAttribute()
{
}

// Other names met for the same operations:
//   getAudioAttributeReserved      getReserved
class IAudioAttribute : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_AUDIO_ATTRIBUTE_CLASS_GUID; }

    virtual ~IAudioAttribute() = 0;

    VEK_I_ATTRIBUTE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_AUDIO_ATTRIBUTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IAudioAttribute::~IAudioAttribute()
{
}

}  // namespace vek

template <>
inline vek::IGraphicsAttribute* vek_createObject<vek::IGraphicsAttribute>()
{
    return vek_createProjectObjectFromSlot<vek::IGraphicsAttribute>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE, "GraphicsAttribute");
}

template <>
inline vek::IAudioAttribute* vek_createObject<vek::IAudioAttribute>()
{
    return vek_createProjectObjectFromSlot<vek::IAudioAttribute>(__PRETTY_FUNCTION__,
                                                                 vek::VEK_PROJECT_SLOT_AUDIO_ATTRIBUTE, "AudioAttribute");
}

template <>
inline vek::IPhysicsAttribute* vek_createObject<vek::IPhysicsAttribute>()
{
    return vek_createProjectObjectFromSlot<vek::IPhysicsAttribute>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_PHYSICS_ATTRIBUTE, "PhysicsAttribute");
}

#endif
