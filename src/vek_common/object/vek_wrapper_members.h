// The members every wrapper class repeats, written once.
//
// A wrapper WX of interface IX derives from the wrapper of IX's base (WObject
// for IObject) and from IX, and keeps the implementation it holds as an IX*
// in m_interfaceX, set with every base level's pointer by attachInterface.
// Its forwarders come from IX's operation list (vek_operation_lists.h); the
// macros here give the rest:
//
//   in the class body              in the source file (namespace vek)
//   VEK_WRAPPER_CLASS(WX, IX, X)   VEK_DEFINE_WRAPPER_CLASS(WX, WBase, IX, X, variable)
//   VEK_WRAPPER_STATE_STEPS        VEK_DEFINE_WRAPPER_STATE_STEPS(WX, part)
//   VEK_WRAPPER_COPY_STEP(WX)      VEK_DEFINE_WRAPPER_COPY_STEP(WX, part)
//   VEK_WRAPPER_SERIALIZATION_STEPS  VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WX, part)
//
// where part is the expression that reaches the private part through IX's
// own accessor (m_interfaceX->getXReserved()), so that a derived wrapper's
// steps reach the derived class's part. A class template uses the VEK_INLINE_
// forms in its body instead. The steps do not test for an implementation:
// initObjectInterface comes first.
#ifndef VEK_COMMON_OBJECT_VEK_WRAPPER_MEMBERS_H
#define VEK_COMMON_OBJECT_VEK_WRAPPER_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_w_object.h"

// The constructor (no implementation yet), the destructor (the base
// releases the implementation), initObjectInterface, and the typed pointer.
#define VEK_WRAPPER_CLASS(p_class, p_interface, p_name)                                      \
public:                                                                                      \
    p_class();                                                                               \
    ~p_class() override;                                                                     \
    p_class(const p_class&) = delete;                                                        \
    p_class& operator=(const p_class&) = delete;                                             \
    /* Creates the implementation through the interface's factory and makes the   */       \
    /* wrapper its top-level interface; does nothing when attached. Without an    */       \
    /* implementation (no application data, an empty factory slot) the process   */       \
    /* ends.                                                                      */       \
    void initObjectInterface();                                                              \
                                                                                             \
protected:                                                                                   \
    /* Keeps the implementation at this level and every level below. */                    \
    void attachInterface(p_interface* p_implementation);                                     \
                                                                                             \
public:                                                                                      \
    p_interface* m_interface##p_name;

// p_variable names the created implementation in the assertion that fails
// when the factory gives none ("interfaceX != NULL").
#define VEK_DEFINE_WRAPPER_CLASS(p_class, p_base, p_interface, p_name, p_variable) \
    p_class::p_class() : p_base(), m_interface##p_name(nullptr)                    \
    {                                                                              \
    }                                                                              \
    p_class::~p_class()                                                            \
    {                                                                              \
    }                                                                              \
    void p_class::initObjectInterface()                                            \
    {                                                                              \
        if (m_interfaceObject != nullptr) {                                        \
            return;                                                                \
        }                                                                          \
        p_interface* p_variable = vek_createObject<p_interface>();                 \
        VEK_ASSERT(p_variable != NULL);                                            \
        p_variable->setTopLevelInterface(this);                                    \
        attachInterface(p_variable);                                               \
    }                                                                              \
    void p_class::attachInterface(p_interface* p_implementation)                   \
    {                                                                              \
        p_base::attachInterface(p_implementation);                                 \
        m_interface##p_name = p_implementation;                                    \
    }

#define VEK_WRAPPER_STATE_STEPS \
    void init_Backwards();      \
    void release_Backwards();

#define VEK_DEFINE_WRAPPER_STATE_STEPS(p_class, p_part) \
    void p_class::init_Backwards()                      \
    {                                                   \
        p_part->init_This();                            \
    }                                                   \
    void p_class::release_Backwards()                   \
    {                                                   \
        p_part->release_This();                         \
    }

// The source wrapper's implementation, never the wrapper, reaches the part.
// A copy from the wrapper itself changes nothing (a part's copy may walk
// the members it fills, as an element's does its children).
#define VEK_WRAPPER_COPY_STEP(p_class) void copy_Backwards(const p_class* p_src);

#define VEK_DEFINE_WRAPPER_COPY_STEP(p_class, p_part)  \
    void p_class::copy_Backwards(const p_class* p_src) \
    {                                                  \
        VEK_ASSERT(p_src != NULL);                     \
        if (p_src == this) {                           \
            return;                                    \
        }                                              \
        p_part->copy_This(p_src->m_interfaceObject);   \
    }

#define VEK_WRAPPER_SERIALIZATION_STEPS                                                                   \
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);                                       \
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,      \
                                     bool_t& p_hasObjectMembers);

#define VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(p_class, p_part)                                            \
    bool_t p_class::readSerialized_Backwards(IDeserializer* p_deserializer)                                \
    {                                                                                                      \
        return p_part->readSerialized_This(p_deserializer);                                                \
    }                                                                                                      \
    bool_t p_class::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, \
                                              bool_t& p_hasObjectMembers)                                  \
    {                                                                                                      \
        return p_part->writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers);      \
    }

// Tree nodes: with p_withoutNodes set, the node is written with its "nodes"
// member as an absent object.
#define VEK_WRAPPER_TREE_NODE_SERIALIZATION_STEPS                                                         \
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);                                       \
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,      \
                                     bool_t& p_hasObjectMembers, bool_t p_withoutNodes);

#define VEK_DEFINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(p_class, p_part)                                  \
    bool_t p_class::readSerialized_Backwards(IDeserializer* p_deserializer)                                \
    {                                                                                                      \
        return p_part->readSerialized_This(p_deserializer);                                                \
    }                                                                                                      \
    bool_t p_class::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, \
                                              bool_t& p_hasObjectMembers, bool_t p_withoutNodes)           \
    {                                                                                                      \
        return p_part->writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers,       \
                                            p_withoutNodes);                                               \
    }

// Object containers: the copy passes the deep flag on.
#define VEK_WRAPPER_CONTAINER_COPY_STEP(p_class) void copy_Backwards(const p_class* p_src, bool_t p_deep);

#define VEK_DEFINE_WRAPPER_CONTAINER_COPY_STEP(p_class, p_part)      \
    void p_class::copy_Backwards(const p_class* p_src, bool_t p_deep) \
    {                                                                \
        VEK_ASSERT(p_src != NULL);                                   \
        if (p_src == this) {                                         \
            return;                                                  \
        }                                                            \
        p_part->copy_This(p_src->m_interfaceObject, p_deep);         \
    }

// The class-template forms, written in the class body; p_class is the
// template's own name with its arguments (WHashMapOfObjects<K>).
#define VEK_INLINE_WRAPPER_CLASS(p_class, p_base, p_interface, p_name, p_variable) \
public:                                                                            \
    p_class() : p_base(), m_interface##p_name(nullptr) {}                          \
    ~p_class() override {}                                                         \
    p_class(const p_class&) = delete;                                              \
    p_class& operator=(const p_class&) = delete;                                   \
    void initObjectInterface()                                                     \
    {                                                                              \
        if (this->m_interfaceObject != nullptr) {                                  \
            return;                                                                \
        }                                                                          \
        p_interface* p_variable = vek_createObject<p_interface>();                 \
        VEK_ASSERT(p_variable != NULL);                                            \
        p_variable->setTopLevelInterface(this);                                    \
        attachInterface(p_variable);                                               \
    }                                                                              \
                                                                                   \
protected:                                                                         \
    void attachInterface(p_interface* p_implementation)                            \
    {                                                                              \
        p_base::attachInterface(p_implementation);                                 \
        m_interface##p_name = p_implementation;                                    \
    }                                                                              \
                                                                                   \
public:                                                                            \
    p_interface* m_interface##p_name;

#define VEK_INLINE_WRAPPER_STATE_STEPS(p_part) \
    void init_Backwards() { p_part->init_This(); } \
    void release_Backwards() { p_part->release_This(); }

#define VEK_INLINE_WRAPPER_CONTAINER_COPY_STEP(p_class, p_part)  \
    void copy_Backwards(const p_class* p_src, bool_t p_deep)     \
    {                                                            \
        VEK_ASSERT(p_src != NULL);                               \
        if (p_src == this) {                                     \
            return;                                              \
        }                                                        \
        p_part->copy_This(p_src->m_interfaceObject, p_deep);     \
    }

#define VEK_INLINE_WRAPPER_COPY_STEP(p_class, p_part)     \
    void copy_Backwards(const p_class* p_src)             \
    {                                                     \
        VEK_ASSERT(p_src != NULL);                        \
        if (p_src == this) {                              \
            return;                                       \
        }                                                 \
        p_part->copy_This(p_src->m_interfaceObject);      \
    }

#define VEK_INLINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(p_part)                                           \
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer)                                         \
    {                                                                                                      \
        return p_part->readSerialized_This(p_deserializer);                                                \
    }                                                                                                      \
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,       \
                                     bool_t& p_hasObjectMembers, bool_t p_withoutNodes)                    \
    {                                                                                                      \
        return p_part->writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers,       \
                                            p_withoutNodes);                                               \
    }

#define VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(p_part)                                                     \
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer)                                         \
    {                                                                                                      \
        return p_part->readSerialized_This(p_deserializer);                                                \
    }                                                                                                      \
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,       \
                                     bool_t& p_hasObjectMembers)                                           \
    {                                                                                                      \
        return p_part->writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers);      \
    }

#endif
