/*
 * Holds the motion and contact settings of a 3D rigid body for float or double, copies them,
 * stores them, and shortens the linear vectors to their limits on request. Setters and reading
 * store values as they come; a limit acts only when limitLinearSpeedAndAcceleration is called.
 * Reading and writing share one table of keys and go through the members in the same order.
 * Scalars get their starting values from init_Backwards, while the vectors are reset by
 * release_Backwards. The accessors are generated by two macros, which must be expanded before the
 * class is instantiated at the end.
 */
#include "vek_physics/attributes/vek_rigid_body_3d_attribute.h"

#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/system/vek_system_record_fields.h"

namespace vek {

namespace {

// The stored keys, in member order.
struct RigidBodyKeys {
    // These strings are the stored format: after a change to one, data written under the old key
    // would no longer be found by the read.
    String m_linearSpeed{"linearSpeed"};
    String m_maxLinearSpeed{"maxLinearSpeed"};
    String m_linearAcceleration{"linearAcceleration"};
    String m_maxLinearAcceleration{"maxLinearAcceleration"};
    String m_angularSpeed{"angularSpeed"};
    String m_angularAcceleration{"angularAcceleration"};
    String m_mass{"mass"};
    String m_infiniteMass{"infiniteMass"};
    String m_immovable{"immovable"};
    String m_restitutionFactor{"restitutionFactor"};
    String m_restitutionCombine{"restitutionCombine"};
    String m_frictionCoefficient{"frictionCoefficient"};
    String m_additionalFriction{"additionalFriction"};
    String m_xLock{"xLock"};
    String m_yLock{"yLock"};
    String m_zLock{"zLock"};
    String m_hLoop{"hLoop"};
    String m_vLoop{"vLoop"};
    String m_exclusionGroup{"exclusionGroup"};
};

const RigidBodyKeys& rigidBodyKeys()
{
    // One table serves both the float and the double class. It is built on the first call, and the
    // reference stays good for the rest of the run.
    static const RigidBodyKeys s_keys;
    return s_keys;
}

// Only inherits the constructors of SerializableClassPart, so that the attribute can build the
// part with itself as the owner.
template <typename T>
class RigidBody3DAttributePart final
    : public SerializableClassPart<RigidBody3DAttribute<T>, RigidBody3DAttributeReserved<T>> {
public:
    using SerializableClassPart<RigidBody3DAttribute<T>, RigidBody3DAttributeReserved<T>>::SerializableClassPart;
};

// Shortens p_vector to p_max when p_max is above 0 and the length exceeds it
// (a length that does not compare stays).
template <typename T>
void limitRigidBodyVector(Vector3<T>& p_vector, T p_max)
{
    // Written as a negated test so that a NaN limit also returns here, which p_max <= 0 would let
    // through. A limit of 0, the starting value, thus means no limit.
    if (!(p_max > 0)) {
        return;
    }
    Vector3<T> copy = p_vector;
    // The test is strict, so a vector exactly at the limit keeps its bits and takes no rounding. A
    // zero vector never gets to normalize, because p_max is above 0 at this point.
    if (copy.getLength() > p_max) {
        copy.normalize();
        // For (3, 4, 0) and a limit of 2, the length 5 exceeds 2, the copy becomes (0.6, 0.8, 0),
        // and the result is (1.2, 1.6, 0): same direction, length 2.
        p_vector = copy * p_max;
    }
}

// The combine travels as a byte (its name in the text encodings); an absent
// field gives 0.
bool_t readRestitutionCombine(IDeserializer* p_deserializer, const String& p_name, RestitutionCombineEnum& p_combine)
{
    // exists is filled in but not consulted, so an absent field replaces the former combine
    // instead of keeping it.
    bool_t exists = 0;
    uint8_t value = 0;
    // A failed read returns before p_combine is assigned, so the member keeps its value. The
    // converter is passed for the encodings that store a name.
    if (!p_deserializer->readSingleUInt8Variable(p_name, exists, value, &vek_convertRestitutionCombineEnum)) {
        return 0;
    }
    p_combine = static_cast<RestitutionCombineEnum>(value);
    return 1;
}

bool_t writeRestitutionCombine(ISerializer* p_serializer, const String& p_name, RestitutionCombineEnum p_combine,
                               bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
{
    const uint8_t value = static_cast<uint8_t>(p_combine);
    // The header is tested before the pass, so a header call writes its entry even in the first
    // pass of a text format.
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt8Variable(p_name, value, p_flag);
    }
    // A text format gets its value in the second run, so its first pass reports success with
    // nothing written; returning 0 would stop the caller's && chain. A binary format writes the
    // value in the first pass. With p_header 0: first pass and text skips, first pass and binary
    // writes, a later pass writes in both.
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(p_name, value, 0, 0, &vek_convertRestitutionCombineEnum);
}

}  // namespace

template <typename T>
RigidBody3DAttribute<T>::RigidBody3DAttribute()
    : WPhysicsAttribute(),
      m_linearSpeed(),
      m_linearAcceleration(),
      m_angularSpeed(),
      m_angularAcceleration(),
      m_reservedRigidBody3DAttribute(nullptr)
{
    WPhysicsAttribute::initObjectInterface();
    // The part receives this attribute while its constructor is still running, before the scalars
    // below are set.
    m_reservedRigidBody3DAttribute = new RigidBody3DAttributePart<T>(this);
    // The scalars are missing from the initialiser list above and get their starting values from
    // this call.
    init_Backwards();
}

template <typename T>
RigidBody3DAttribute<T>::~RigidBody3DAttribute()
{
    // Resets the vectors while the attribute is still whole; the part goes last, through
    // destroy(), since this attribute owns it.
    release_Backwards();
    m_reservedRigidBody3DAttribute->destroy();
}

template <typename T>
const String& RigidBody3DAttribute<T>::getClassName() const
{
    // The typed null pointer is only a selector: it asks for the name of the interface for this T.
    return vek_getVariableTypeName(static_cast<const IRigidBody3DAttribute<T>*>(nullptr));
}

VEK_DEFINE_NUMBER_CLASS_GUID_IDENTITY(RigidBody3DAttribute, WPhysicsAttribute, IRigidBody3DAttribute,
                                      VEK_RIGID_BODY_3D_ATTRIBUTE_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(RigidBody3DAttribute)
VEK_DEFINE_NUMBER_CLASS_CLEARING_AND_COPYING(RigidBody3DAttribute, WPhysicsAttribute)
VEK_DEFINE_NUMBER_CLASS_SERIALIZED(RigidBody3DAttribute)

template <typename T>
void RigidBody3DAttribute<T>::init_Backwards()
{
    // 0 switches the limit off, see limitRigidBodyVector; the same holds for the acceleration
    // limit below.
    m_maxLinearSpeed = 0;
    m_maxLinearAcceleration = 0;
    // A new body has mass 1 and is neither of infinite mass nor immovable.
    m_mass = 1;
    m_infiniteMass = 0;
    m_immovable = 0;
    m_restitutionFactor = 1;
    m_restitutionCombine = VEK_RESTITUTION_COMBINE_MAX;
    m_frictionCoefficient = 0;
    m_additionalFriction = 0;
    m_xLock = 0;
    m_yLock = 0;
    m_zLock = 0;
    m_hLoop = 0;
    m_vLoop = 0;
    m_exclusionGroup = 0;
}

template <typename T>
void RigidBody3DAttribute<T>::release_Backwards()
{
    // Only the vectors are handled here and only the scalars in init_Backwards, so a full reset
    // needs both methods.
    m_linearSpeed.release_This();
    m_linearAcceleration.release_This();
    m_angularSpeed.release_This();
    m_angularAcceleration.release_This();
}

template <typename T>
void RigidBody3DAttribute<T>::copy_Backwards(const RigidBody3DAttribute* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WPhysicsAttribute::copy_Backwards(p_src);
    // Every stored member has its line here, and a new member needs one too, or a copy would
    // silently keep the target's old value. The reserved part is left out because each attribute
    // destroys its own.
    m_linearSpeed = p_src->m_linearSpeed;
    m_maxLinearSpeed = p_src->m_maxLinearSpeed;
    m_linearAcceleration = p_src->m_linearAcceleration;
    m_maxLinearAcceleration = p_src->m_maxLinearAcceleration;
    m_angularSpeed = p_src->m_angularSpeed;
    m_angularAcceleration = p_src->m_angularAcceleration;
    m_mass = p_src->m_mass;
    m_infiniteMass = p_src->m_infiniteMass;
    m_immovable = p_src->m_immovable;
    m_restitutionFactor = p_src->m_restitutionFactor;
    m_restitutionCombine = p_src->m_restitutionCombine;
    m_frictionCoefficient = p_src->m_frictionCoefficient;
    m_additionalFriction = p_src->m_additionalFriction;
    m_xLock = p_src->m_xLock;
    m_yLock = p_src->m_yLock;
    m_zLock = p_src->m_zLock;
    m_hLoop = p_src->m_hLoop;
    m_vLoop = p_src->m_vLoop;
    m_exclusionGroup = p_src->m_exclusionGroup;
}

template <typename T>
bool_t RigidBody3DAttribute<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // When the base part fails, none of this class's members has been changed yet.
    if (!WPhysicsAttribute::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const RigidBodyKeys& keys = rigidBodyKeys();
    // The order is that of writeSerialized_Backwards and the two must change together. The chain
    // stops at the first failure: if the mass cannot be read, the vectors and limits before it may
    // already be new, while the flags after it are still old. Speeds are not shortened here, even
    // when the limit read with them is smaller.
    return vek_readNestedValueField(p_deserializer, keys.m_linearSpeed, m_linearSpeed) &&
           vek_readValueMember(p_deserializer, keys.m_maxLinearSpeed, m_maxLinearSpeed) &&
           vek_readNestedValueField(p_deserializer, keys.m_linearAcceleration, m_linearAcceleration) &&
           vek_readValueMember(p_deserializer, keys.m_maxLinearAcceleration, m_maxLinearAcceleration) &&
           vek_readNestedValueField(p_deserializer, keys.m_angularSpeed, m_angularSpeed) &&
           vek_readNestedValueField(p_deserializer, keys.m_angularAcceleration, m_angularAcceleration) &&
           vek_readValueMember(p_deserializer, keys.m_mass, m_mass) &&
           vek_readValueMember(p_deserializer, keys.m_infiniteMass, m_infiniteMass) &&
           vek_readValueMember(p_deserializer, keys.m_immovable, m_immovable) &&
           vek_readValueMember(p_deserializer, keys.m_restitutionFactor, m_restitutionFactor) &&
           readRestitutionCombine(p_deserializer, keys.m_restitutionCombine, m_restitutionCombine) &&
           vek_readValueMember(p_deserializer, keys.m_frictionCoefficient, m_frictionCoefficient) &&
           vek_readValueMember(p_deserializer, keys.m_additionalFriction, m_additionalFriction) &&
           vek_readValueMember(p_deserializer, keys.m_xLock, m_xLock) &&
           vek_readValueMember(p_deserializer, keys.m_yLock, m_yLock) &&
           vek_readValueMember(p_deserializer, keys.m_zLock, m_zLock) &&
           vek_readValueMember(p_deserializer, keys.m_hLoop, m_hLoop) &&
           vek_readValueMember(p_deserializer, keys.m_vLoop, m_vLoop) &&
           vek_readValueMember(p_deserializer, keys.m_exclusionGroup, m_exclusionGroup);
}

// Every field in the value run (the second run of the text encodings).
template <typename T>
bool_t RigidBody3DAttribute<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                          bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!WPhysicsAttribute::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const RigidBodyKeys& keys = rigidBodyKeys();
    // The name depends on T, so float and double bodies label their nested vectors differently.
    const String& vectorType = Vector3<T>::getClassNameStatic();
    // Another name for the caller's variable, not a copy: what the helpers set through it reaches
    // the caller.
    bool_t& flag = p_hasObjectMembers;
    // Vectors go out as nested values with their type name, the other members as single fields.
    // Each call hands on p_firstPass and p_header, so the whole list is walked in every run and it
    // is left to the helpers what a run writes. A new member needs a line at the same place here
    // and in the read.
    return vek_writeNestedValueField(p_serializer, keys.m_linearSpeed, vectorType, m_linearSpeed, p_firstPass,
                                     p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_maxLinearSpeed, m_maxLinearSpeed, 0, p_firstPass,
                                      p_header, flag) &&
           vek_writeNestedValueField(p_serializer, keys.m_linearAcceleration, vectorType, m_linearAcceleration,
                                     p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_maxLinearAcceleration, m_maxLinearAcceleration, 0,
                                      p_firstPass, p_header, flag) &&
           vek_writeNestedValueField(p_serializer, keys.m_angularSpeed, vectorType, m_angularSpeed, p_firstPass,
                                     p_header, flag) &&
           vek_writeNestedValueField(p_serializer, keys.m_angularAcceleration, vectorType, m_angularAcceleration,
                                     p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_mass, m_mass, 0, p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_infiniteMass, m_infiniteMass, 0, p_firstPass, p_header,
                                      flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_immovable, m_immovable, 0, p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_restitutionFactor, m_restitutionFactor, 0, p_firstPass,
                                      p_header, flag) &&
           writeRestitutionCombine(p_serializer, keys.m_restitutionCombine, m_restitutionCombine, p_firstPass,
                                   p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_frictionCoefficient, m_frictionCoefficient, 0,
                                      p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_additionalFriction, m_additionalFriction, 0, p_firstPass,
                                      p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_xLock, m_xLock, 0, p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_yLock, m_yLock, 0, p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_zLock, m_zLock, 0, p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_hLoop, m_hLoop, 0, p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_vLoop, m_vLoop, 0, p_firstPass, p_header, flag) &&
           vek_writeSystemRecordField(p_serializer, keys.m_exclusionGroup, m_exclusionGroup, 0, p_firstPass,
                                      p_header, flag);
}

template <typename T>
void RigidBody3DAttribute<T>::limitLinearSpeedAndAcceleration()
{
    // Each linear vector has its own limit; the angular ones have none. With a speed of (0, 0,
    // 10), a speed limit of 4 and an acceleration limit of 0, the speed becomes (0, 0, 4) and the
    // acceleration stays. Call it again after changing a vector or a limit, because the setters do
    // not.
    limitRigidBodyVector(m_linearSpeed, m_maxLinearSpeed);
    limitRigidBodyVector(m_linearAcceleration, m_maxLinearAcceleration);
}

template <typename T>
RigidBody3DAttributeReserved<T>* RigidBody3DAttribute<T>::getRigidBody3DAttributeReserved()
{
    // The attribute keeps ownership, so the pointer must not be used after the attribute is gone.
    return m_reservedRigidBody3DAttribute;
}

// The accessors: a vector has a const and a modifiable getter and a setter,
// the other members a getter and a setter.
#define VEK_RIGID_BODY_VECTOR_ACCESSORS(p_name, p_member)                   \
    template <typename T>                                                   \
    const Vector3<T>& RigidBody3DAttribute<T>::get##p_name() const          \
    {                                                                       \
        return p_member;                                                    \
    }                                                                       \
    template <typename T>                                                   \
    Vector3<T>& RigidBody3DAttribute<T>::getMutable##p_name()               \
    {                                                                       \
        return p_member;                                                    \
    }                                                                       \
    template <typename T>                                                   \
    void RigidBody3DAttribute<T>::set##p_name(const Vector3<T>& p_value)    \
    {                                                                       \
        p_member = p_value;                                                 \
    }
// p_type is passed and returned by value and must match the declaration in the class. Values are
// stored without a range check, so a negative limit is accepted and then acts as no limit.
#define VEK_RIGID_BODY_PLAIN_ACCESSORS(p_type, p_name, p_member) \
    template <typename T>                                        \
    p_type RigidBody3DAttribute<T>::get##p_name() const          \
    {                                                            \
        return p_member;                                         \
    }                                                            \
    template <typename T>                                        \
    void RigidBody3DAttribute<T>::set##p_name(p_type p_value)    \
    {                                                            \
        p_member = p_value;                                      \
    }

// Each name must have its accessors declared in the class, or the expansion does not compile. The
// getMutable form gives direct access to the member, so a change made through it passes neither
// the setter nor a limit.
VEK_RIGID_BODY_VECTOR_ACCESSORS(LinearSpeed, m_linearSpeed)
VEK_RIGID_BODY_PLAIN_ACCESSORS(T, MaxLinearSpeed, m_maxLinearSpeed)
VEK_RIGID_BODY_VECTOR_ACCESSORS(LinearAcceleration, m_linearAcceleration)
VEK_RIGID_BODY_PLAIN_ACCESSORS(T, MaxLinearAcceleration, m_maxLinearAcceleration)
VEK_RIGID_BODY_VECTOR_ACCESSORS(AngularSpeed, m_angularSpeed)
VEK_RIGID_BODY_VECTOR_ACCESSORS(AngularAcceleration, m_angularAcceleration)
VEK_RIGID_BODY_PLAIN_ACCESSORS(T, Mass, m_mass)
VEK_RIGID_BODY_PLAIN_ACCESSORS(bool_t, InfiniteMass, m_infiniteMass)
VEK_RIGID_BODY_PLAIN_ACCESSORS(bool_t, Immovable, m_immovable)
VEK_RIGID_BODY_PLAIN_ACCESSORS(T, RestitutionFactor, m_restitutionFactor)
VEK_RIGID_BODY_PLAIN_ACCESSORS(RestitutionCombineEnum, RestitutionCombine, m_restitutionCombine)
VEK_RIGID_BODY_PLAIN_ACCESSORS(T, FrictionCoefficient, m_frictionCoefficient)
VEK_RIGID_BODY_PLAIN_ACCESSORS(T, AdditionalFriction, m_additionalFriction)
VEK_RIGID_BODY_PLAIN_ACCESSORS(bool_t, XLock, m_xLock)
VEK_RIGID_BODY_PLAIN_ACCESSORS(bool_t, YLock, m_yLock)
VEK_RIGID_BODY_PLAIN_ACCESSORS(bool_t, ZLock, m_zLock)
VEK_RIGID_BODY_PLAIN_ACCESSORS(bool_t, HLoop, m_hLoop)
VEK_RIGID_BODY_PLAIN_ACCESSORS(bool_t, VLoop, m_vLoop)
VEK_RIGID_BODY_PLAIN_ACCESSORS(uint32_t, ExclusionGroup, m_exclusionGroup)

#undef VEK_RIGID_BODY_VECTOR_ACCESSORS
#undef VEK_RIGID_BODY_PLAIN_ACCESSORS

template class RigidBody3DAttribute<float>;
// An explicit instantiation emits only the members defined before it, so the accessor expansions
// must stay above these two lines; moved below, they would be missing when other files link.
template class RigidBody3DAttribute<double>;

}  // namespace vek
