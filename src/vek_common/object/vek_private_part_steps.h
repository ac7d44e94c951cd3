// The steps a private part offers to the wrappers of other modules.
//
// An implementation class X of the core module keeps its per-class steps in
// a private part, reached through its interface's accessor. The interface's
// module declares the part as an abstract class with the steps X has (one of
// the step sets below), and the core module implements it: a wrapper runs
// the steps of the implementation it holds without knowing the core class.
#ifndef VEK_COMMON_OBJECT_VEK_PRIVATE_PART_STEPS_H
#define VEK_COMMON_OBJECT_VEK_PRIVATE_PART_STEPS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_operation_lists.h"

namespace vek {

class IObject;
class ISerializer;
class IDeserializer;

// Every part: deleted by its owner through destroy.
class PartSteps {
public:
    PartSteps() {}
    virtual ~PartSteps() {}
    PartSteps(const PartSteps&) = delete;
    PartSteps& operator=(const PartSteps&) = delete;

    virtual void destroy() = 0;
};

// Gives the class's members their initial values; gives up what they hold.
class StatePartSteps : public PartSteps {
public:
    virtual void init_This() = 0;
    virtual void release_This() = 0;
};

// Copies the class's members from the implementation p_src.
class CopyablePartSteps : public StatePartSteps {
public:
    virtual void copy_This(const IObject* p_src) = 0;
};

// Reads (without clearing first) or writes, for one pass, the class's fields.
class SerializablePartSteps : public CopyablePartSteps {
public:
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer) = 0;
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers) = 0;
};

// Object containers: the copy takes the deep flag (clones, or the same
// objects with a reference added).
class ContainerPartSteps : public StatePartSteps {
public:
    virtual void copy_This(const IObject* p_src, bool_t p_deep) = 0;
};

class SerializableContainerPartSteps : public ContainerPartSteps {
public:
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer) = 0;
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers) = 0;
};

// Tree nodes: with p_withoutNodes set, the node is written with its child
// container as an absent object.
class TreeNodeContainerPartSteps : public ContainerPartSteps {
public:
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer) = 0;
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers, bool_t p_withoutNodes) = 0;
};

// Tree nodes that aggregate one (elements, view items): a copy without
// the deep flag, and a write with p_withoutNodes as above.
class AggregatedTreeNodePartSteps : public CopyablePartSteps {
public:
    virtual bool_t readSerialized_This(IDeserializer* p_deserializer) = 0;
    virtual bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                        bool_t& p_hasObjectMembers, bool_t p_withoutNodes) = 0;
};

}  // namespace vek

// Declares, inside namespace vek, the abstract private part p_part of the
// core class p_owner with the step set p_steps: it keeps its owner and
// asserts that there is one.
#define VEK_DECLARE_PRIVATE_PART(p_part, p_owner, p_steps)                                   \
    class p_owner;                                                                          \
    class p_part : public p_steps {                                                         \
    public:                                                                                 \
        explicit p_part(p_owner* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); } \
                                                                                            \
        p_owner* m_object;                                                                  \
    };

// Declares, inside namespace vek, the abstract private part p_part<T> of the
// class template p_owner<T> with the step set p_steps: it keeps its owner
// and asserts that there is one. A further argument names the operation
// list (vek_operation_lists.h) of the part's own operations, declared pure.
#define VEK_DECLARE_TEMPLATE_PRIVATE_PART(p_part, p_owner, p_steps, ...)                              \
    template <typename T>                                                                            \
    class p_owner;                                                                                   \
    template <typename T>                                                                            \
    class p_part : public p_steps {                                                                  \
    public:                                                                                          \
        explicit p_part(p_owner<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); } \
                                                                                                     \
        __VA_OPT__(__VA_ARGS__(VEK_DECLARE_PURE_OPERATION))                                          \
                                                                                                     \
        p_owner<T>* m_object;                                                                        \
    };

#endif
