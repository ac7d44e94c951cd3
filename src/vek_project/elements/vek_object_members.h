// Members held by counted reference: an object member's reading and
// writing (through readSingleObject and writeSingleObject, so deferred
// files and compressed objects too), handing a member out, giving it up and
// replacing it with a clone.
#ifndef VEK_PROJECT_ELEMENTS_VEK_OBJECT_MEMBERS_H
#define VEK_PROJECT_ELEMENTS_VEK_OBJECT_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/text/vek_string.h"

// Reads the object field p_name into p_member (null after clear). An object
// read in part before a failure is kept there too; a field that is absent, or
// whose class cannot be made as a T, leaves the member as it is.
template <typename T>
bool_t vek_readObjectMember(vek::IDeserializer* p_deserializer, const vek::String& p_name, T*& p_member,
                            const vek::String& p_defaultClassName)
{
    bool_t exists = 0;
    T* object = nullptr;
    const bool_t read = p_deserializer->readSingleObject<T>(p_name, exists, &object, p_defaultClassName);
    if (object != nullptr) {
        if (p_member != nullptr) {
            p_member->release();
        }
        p_member = object;
    }
    return read;
}

// An object member's share of a run that is not the simple-values one: its
// declaration in the header run (after raising the flag), else the object
// (a null one as a null object).
template <typename T>
bool_t vek_writeObjectMember(vek::ISerializer* p_serializer, const vek::String& p_name, T* p_member,
                             bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (p_header) {
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<T>(p_name, p_member, p_hasObjectMembers);
    }
    return p_serializer->writeSingleObject<T>(p_name, p_member);
}

// p_member as a mutable getter hands it out: with p_addReference one more
// reference for the caller.
template <typename T>
T* vek_handOutMember(T* p_member, bool_t p_addReference)
{
    if (p_addReference) {
        p_member->addRef();
    }
    return p_member;
}

// Gives up the member's reference, when there is one, and forgets it.
template <typename T>
void vek_releaseMember(T*& p_member)
{
    if (p_member != nullptr) {
        p_member->release();
        p_member = nullptr;
    }
}

// Replaces p_member with a clone of p_source (null for none), releasing the
// object it held.
template <typename T>
void vek_cloneObjectMember(T*& p_member, T* p_source)
{
    T* copy = nullptr;
    if (p_source != nullptr) {
        vek::IObject* clone = p_source->clone();
        copy = dynamic_cast<T*>(clone);
        VEK_ASSERT(copy != NULL);
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = copy;
}

#endif
