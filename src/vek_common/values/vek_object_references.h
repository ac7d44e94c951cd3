// References to objects by name or GUID, rank and digest pairs and resource
// identifiers: small value records embedded by value in other classes. They
// are no objects: they copy by value and read and write themselves as named
// fields (vek_record_fields.h).
//
// GUIDs are stored as text, the zero GUID as the empty text; reading an
// empty text leaves the GUID as it is, and a text that is not a GUID fails
// the read.
#ifndef VEK_COMMON_VALUES_VEK_OBJECT_REFERENCES_H
#define VEK_COMMON_VALUES_VEK_OBJECT_REFERENCES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array_item_blocks.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class VariableReference;

// An object referred to by name ("nameRef"), with the object once resolved.
// The reference holds a reference count on its object. The name-set flag is
// 1 after construction and after every change of the key or object; code
// that resolves the reference sets it to 0, and only then is the object
// meant to be used. Copies take the name but not the object.
class ObjectNameReference {
public:
    ObjectNameReference();
    ObjectNameReference(const ObjectNameReference& p_source);
    ObjectNameReference& operator=(const ObjectNameReference& p_source);
    virtual ~ObjectNameReference();

    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    // Holds p_object (which may be null) instead of the current object. With
    // an object the name is taken only when it is not empty; without one it
    // is taken as given.
    virtual void setObject(IObject* p_object, const String& p_name);
    virtual IObject* getObject() const;
    virtual const String& getName() const;
    virtual void setNameSet(bool_t p_set);
    virtual bool_t isNameSet() const;

    void init_This();
    void release_This();
    void copy_This(const ObjectNameReference& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    IObject* m_object;
    String m_name;
    bool_t m_nameSet;
};

// An object referred to by GUID ("guidRef"), like ObjectNameReference; a
// zero GUID counts as an empty key.
class ObjectGUIDReference {
public:
    ObjectGUIDReference();
    ObjectGUIDReference(IObject* p_object, const GUID_t& p_guid);
    ObjectGUIDReference(const ObjectGUIDReference& p_source);
    ObjectGUIDReference& operator=(const ObjectGUIDReference& p_source);
    virtual ~ObjectGUIDReference();

    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    virtual void setObject(IObject* p_object, const GUID_t& p_guid);
    virtual IObject* getObject() const;
    virtual const GUID_t& getGUID() const;
    // Stores the GUID and sets the flag; the object stays.
    virtual void setGUID(const GUID_t& p_guid);
    virtual void setGUIDSet(bool_t p_set);
    virtual bool_t isGUIDSet() const;

    void init_This();
    void release_This();
    void copy_This(const ObjectGUIDReference& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    IObject* m_object;
    GUID_t m_guid;
    bool_t m_guidSet;
};

// A GUID reference to an object of interface I.
template <typename I>
class GUIDReference : public ObjectGUIDReference {
public:
    GUIDReference() {}
    GUIDReference(IObject* p_object, const GUID_t& p_guid) : ObjectGUIDReference(p_object, p_guid) {}
};

// A GUID reference with the index of the referred object's input
// ("inputIndex").
class ObjectInputGUIDReference : public ObjectGUIDReference {
public:
    ObjectInputGUIDReference();
    ObjectInputGUIDReference(IObject* p_object, const GUID_t& p_guid, uint32_t p_index);
    ObjectInputGUIDReference(const ObjectInputGUIDReference& p_source);
    ObjectInputGUIDReference& operator=(const ObjectInputGUIDReference& p_source);
    ~ObjectInputGUIDReference() override;

    void clear() override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) override;

    // setObject, then the index.
    virtual void setObjectAndOutput(IObject* p_object, const GUID_t& p_guid, uint32_t p_index);
    virtual uint32_t getInputIndex() const;

    void init_This();
    void release_This();
    void copy_This(const ObjectInputGUIDReference& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    uint32_t m_inputIndex;
};

// An input GUID reference to an object of interface I.
template <typename I>
class ExpressionNodeReference : public ObjectInputGUIDReference {
public:
    ExpressionNodeReference() {}
    ExpressionNodeReference(IObject* p_object, const GUID_t& p_guid, uint32_t p_index)
        : ObjectInputGUIDReference(p_object, p_guid, p_index)
    {
    }
};

// "rank" and "guidRef".
class RankGUIDPair {
public:
    RankGUIDPair();
    RankGUIDPair(int32_t p_rank, const GUID_t& p_guid);
    RankGUIDPair(const RankGUIDPair& p_source);
    RankGUIDPair& operator=(const RankGUIDPair& p_source);
    virtual ~RankGUIDPair();

    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    void init_This();
    void release_This();
    void copy_This(const RankGUIDPair& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    int32_t m_rank;
    GUID_t m_guid;
};

// "name", "guidRef" and "digestRef".
class GUIDDigestPair {
public:
    GUIDDigestPair();
    GUIDDigestPair(const String& p_name, const GUID_t& p_guid, const GUID_t& p_digest);
    GUIDDigestPair(const GUIDDigestPair& p_source);
    GUIDDigestPair& operator=(const GUIDDigestPair& p_source);
    virtual ~GUIDDigestPair();

    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    void init_This();
    void release_This();
    void copy_This(const GUIDDigestPair& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    String m_name;
    GUID_t m_guid;
    GUID_t m_digest;
};

// Sub-data ids with names.
constexpr uint32_t VEK_SUB_DATA_ID_NONE = 0xFFFFFFFEu;  // "NONE"
constexpr uint32_t VEK_SUB_DATA_ID_MAX = 0xFFFFFFFFu;   // "MAX"

// A resource: "guidRef" and "subDataID" (NONE by default).
class ResourceID {
public:
    ResourceID();
    ResourceID(const GUID_t& p_guid, uint32_t p_subDataID);
    ResourceID(const ResourceID& p_source);
    ResourceID& operator=(const ResourceID& p_source);
    virtual ~ResourceID();

    virtual void clear();
    // "guidRef" and "subDataID"; null for anything else and for paths below
    // them. The caller deletes the reference.
    virtual VariableReference* getVariableReferenceByPath(const String& p_path);
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    void init_This();
    void release_This();
    void copy_This(const ResourceID& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    GUID_t m_guid;
    uint32_t m_subDataID;
};

// A named resource: the ResourceID fields and "name".
class NamedResourceID : public ResourceID {
public:
    NamedResourceID();
    NamedResourceID(const String& p_name, const GUID_t& p_guid, uint32_t p_subDataID);
    NamedResourceID(const NamedResourceID& p_source);
    NamedResourceID& operator=(const NamedResourceID& p_source);
    ~NamedResourceID() override;

    void clear() override;
    // "name", else the ResourceID members.
    VariableReference* getVariableReferenceByPath(const String& p_path) override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) override;

    void init_This();
    void release_This();
    void copy_This(const NamedResourceID& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    String m_name;
};

}  // namespace vek

// The storage steps of Array<ResourceID>: p_count default ResourceIDs from
// p_allocator (the framework allocator when null); a new block with the
// first ones assigned from the old block, which is then destroyed and freed;
// p_count destroyed and the block freed. Null for 0 items.
vek::ResourceID* vek_allocateResourceIDItems(vek::Allocator* p_allocator, size_t p_count);
vek::ResourceID* vek_reallocateResourceIDItems(vek::Allocator* p_allocator, vek::ResourceID* p_block, size_t p_oldCount,
                                               size_t p_newCount);
void vek_destroyResourceIDItems(vek::Allocator* p_allocator, vek::ResourceID* p_block, size_t p_count);

namespace vek {
// Compiled once, in vek_object_references.cpp.
VEK_DECLARE_ARRAY_ITEM_BLOCKS(ResourceID)
}  // namespace vek

// Names of the sub-data ids: "NONE" and "MAX" both ways. False when the text
// or the value has no name (the serializers then use the number).
bool_t vek_convertSubDataIDName(vek::String& p_text, uint32_t& p_value, bool_t p_toValue);

#endif
