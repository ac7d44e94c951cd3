// The private part of the Object base: the door through which wrappers in
// other modules run Object's steps on the implementation object they hold.
#ifndef VEK_COMMON_OBJECT_VEK_OBJECT_RESERVED_H
#define VEK_COMMON_OBJECT_VEK_OBJECT_RESERVED_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"

namespace vek {

class IObject;
class ISerializer;
class IDeserializer;
class Object;

// One per Object, created by the Object's constructor and destroyed by its
// destructor; holds nothing of its own. Each hook runs the Object step of the
// same role on m_object. The hooks are implemented with Object in the core
// module (ObjectCoreReserved); code elsewhere reaches them through this
// class's virtual table only.
class ObjectReserved {
public:
    explicit ObjectReserved(Object* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }
    virtual ~ObjectReserved() {}

    ObjectReserved(const ObjectReserved&) = delete;
    ObjectReserved& operator=(const ObjectReserved&) = delete;

    // Initial values of the Object members.
    virtual void init_This() = 0;
    // Gives up what the Object members hold.
    virtual void release_This() = 0;
    // Copies the Object members from p_src (an Object implementation, or a
    // wrapper of one).
    virtual void copy_This(const IObject* p_src) = 0;
    // Reads the Object fields, without clearing first.
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer) = 0;
    // Declares or writes the Object fields for one pass.
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers) = 0;
    // Deletes the part itself.
    virtual void destroy() = 0;

    Object* m_object;
};

}  // namespace vek

#endif
