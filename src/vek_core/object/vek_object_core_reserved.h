// The Object base's own private part: its hooks run Object's steps.
#ifndef VEK_CORE_OBJECT_VEK_OBJECT_CORE_RESERVED_H
#define VEK_CORE_OBJECT_VEK_OBJECT_CORE_RESERVED_H

#include "vek_common/object/vek_object_reserved.h"

namespace vek {

class ObjectCoreReserved final : public ObjectReserved {
public:
    explicit ObjectCoreReserved(Object* p_object) : ObjectReserved(p_object) {}

    void init_This() override;
    void release_This() override;
    void copy_This(const IObject* p_src) override;
    bool_t readSerialized_This(IDeserializer* p_deserializer) override;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers) override;
    void destroy() override;
};

}  // namespace vek

#endif
