// The Object base of every implementation class of the core module.
#ifndef VEK_CORE_OBJECT_VEK_OBJECT_H
#define VEK_CORE_OBJECT_VEK_OBJECT_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_reserved.h"
#include "vek_common/object/vek_operation_lists.h"

namespace vek {

// Implements every IObject operation once. An implementation class derives
// from Object (or from another implementation class), overrides what it
// changes and declares its interface's further operations after these.
// clone makes a plain Object, whatever the class of this one.
//
// Each class level has its steps: initialise, release, copy, read fields and
// write fields (here init_Backwards, release_Backwards, copy_This,
// readSerialized_Backwards, writeSerialized_Backwards). Construction,
// copying, reading and writing run the base level's step first; release and
// clearing run it last.
//
// Member names follow the interface: m_attachedObject is the compression
// descriptor, m_filePath / m_readOnly the deferred file and its read-only
// flag, m_flagged the deleted flag.
class Object : public virtual IObject {
public:
    Object();
    ~Object() override;

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    VEK_I_OBJECT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The Object part of an implementation object, or of the implementation
    // a wrapper holds; null for null or for an object without an Object part.
    static const Object* getObjectOf(const IObject* p_object);

    // Object's steps, used by derived classes and by ObjectReserved.
    void init_Backwards();
    void release_Backwards();
    // Copies the Object members from p_src; the object is cleared already.
    void copy_This(const Object* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the first of the two passes of a text format; a binary
    // format runs one pass with it clear.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    IObject* m_attachedObject;
    ObjectReserved* m_reserved;
    GUID_t m_guid;
    String* m_filePath;
    bool_t m_readOnly;
    Atomic<uint32_t> m_referenceCounter;
    bool_t m_changed;
    bool_t m_flagged;
    IObject* m_tli;

private:
    // Shared by regenerateGUIDs and renumberGUIDs.
    void replaceAllGUIDs(bool_t p_recursive, bool_t p_sequential);
};

}  // namespace vek

#endif
