// The root of the wrapper classes: an object of another module that reuses
// the core module's Object by aggregation.
#ifndef VEK_COMMON_OBJECT_VEK_W_OBJECT_H
#define VEK_COMMON_OBJECT_VEK_W_OBJECT_H

#include "vek_common/base/vek_atomic.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"

namespace vek {

// Holds one implementation object, created by the core module's factory for
// IObject, and forwards every IObject operation to it except the reference
// counting: the wrapper has its own count, and is the implementation's only
// owner (it never adds a reference, and its destructor releases it). The
// implementation's top-level interface is the wrapper, so operations that
// start from the top-level interface see the outermost object. Forwarded,
// clone makes a new implementation object, not a wrapper, and getReserved
// gives the implementation's private part.
//
// A class X of another module derives from the wrapper of its base
// interface; its constructor calls initObjectInterface, then creates its own
// private part, then gives its members their initial values. Its steps use
// the wrapper's steps below as their base level (copy asserts its source
// first), so the implementation's fields come first.
//
// The forwarders do not check for an implementation: a wrapper must not be
// used before initObjectInterface.
class WObject : public virtual IObject {
public:
    WObject();
    // Releases the implementation; asserts that there is one.
    ~WObject() override;

    WObject(const WObject&) = delete;
    WObject& operator=(const WObject&) = delete;

    VEK_I_OBJECT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The implementation's steps, through its private part.
    void init_This();
    void release_This();
    // Copies the implementation members of p_src's implementation.
    void copy_This(const WObject* p_src);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers);

    // Creates the implementation and makes this wrapper its top-level
    // interface; does nothing when there is one already. Without one (no
    // application data, or the core module not initialised) the process ends.
    void initObjectInterface();

protected:
    // Keeps the implementation; each derived wrapper adds its own level.
    void attachInterface(IObject* p_implementation) { m_interfaceObject = p_implementation; }

public:
    IObject* m_interfaceObject;
    Atomic<uint32_t> m_referenceCounter;
};

}  // namespace vek

#endif
