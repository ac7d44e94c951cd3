// The private parts of the array, list and tree-node containers: each hook
// runs the owner's step of the same role. Part is the abstract part that the
// container's interface declares (VEK_DECLARE_PRIVATE_PART), X the core
// class, IX its interface; a class's part is
// `class XCoreReserved : public ...ContainerPartReserved<X, IX, XReserved>`
// with the base's constructor.
#ifndef VEK_CORE_COLLECTIONS_VEK_CONTAINER_PART_RESERVED_H
#define VEK_CORE_COLLECTIONS_VEK_CONTAINER_PART_RESERVED_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_core/object/vek_object.h"

namespace vek {

// The state hooks and the copy.
template <class X, class IX, class Part>
class ContainerPartReserved : public Part {
public:
    using Part::Part;

    void init_This() override { this->m_object->init_Backwards(); }
    void release_This() override { this->m_object->release_Backwards(); }
    // The source is an X or a wrapper of one; a null source ends the process
    // in the owner's copy step, a source of another class is refused with a
    // warning.
    void copy_This(const IObject* p_src, bool_t p_deep) override
    {
        const X* source = p_src != nullptr ? dynamic_cast<const X*>(Object::getObjectOf(p_src)) : nullptr;
        if (p_src != nullptr && source == nullptr) {
            VEK_LOG_WARN("Unable to copy from an object of class %s: class %s expected",
                         p_src->getClassName().getData(), this->m_object->getClassName().getData());
            return;
        }
        this->m_object->copy_Backwards(static_cast<const IX*>(source), p_deep);
    }
    bool_t readSerialized_This(IDeserializer* p_deserializer) override
    {
        return this->m_object->readSerialized_Backwards(p_deserializer);
    }
    // Deletes the part itself.
    void destroy() override { delete this; }
};

// The array and the list: the four-flag write.
template <class X, class IX, class Part>
class SerializableContainerPartReserved : public ContainerPartReserved<X, IX, Part> {
public:
    using ContainerPartReserved<X, IX, Part>::ContainerPartReserved;

    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers) override
    {
        return this->m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    }
};

// The tree nodes: p_withoutNodes writes "nodes" as an absent object.
template <class X, class IX, class Part>
class TreeNodeContainerPartReserved : public ContainerPartReserved<X, IX, Part> {
public:
    using ContainerPartReserved<X, IX, Part>::ContainerPartReserved;

    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers, bool_t p_withoutNodes) override
    {
        return this->m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                                         p_withoutNodes);
    }
};

}  // namespace vek

#endif
