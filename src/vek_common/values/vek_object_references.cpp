#include "vek_common/values/vek_object_references.h"

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_common/typeinfo/vek_name_index_map.h"
#include "vek_common/values/vek_variable_reference.h"

namespace vek {

namespace {

const String& fieldNameRef()
{
    static const String s_name("nameRef");
    return s_name;
}
const String& fieldGUIDRef()
{
    static const String s_name("guidRef");
    return s_name;
}
const String& fieldInputIndex()
{
    static const String s_name("inputIndex");
    return s_name;
}
const String& fieldRank()
{
    static const String s_name("rank");
    return s_name;
}
const String& fieldName()
{
    static const String s_name("name");
    return s_name;
}
const String& fieldDigestRef()
{
    static const String s_name("digestRef");
    return s_name;
}
const String& fieldSubDataID()
{
    static const String s_name("subDataID");
    return s_name;
}

bool_t isZeroGUID(const GUID_t& p_guid)
{
    return p_guid == GUID_t{};
}

// The text form of a GUID; the zero GUID is the empty text.
String guidText(const GUID_t& p_guid)
{
    return isZeroGUID(p_guid) ? String() : vek_convertGUIDToString(p_guid);
}

// Reads a GUID stored as text. An empty text leaves the GUID as it is; a
// text that is not a GUID fails the read and leaves it too.
bool_t readGUIDField(IDeserializer* p_deserializer, const String& p_name, GUID_t& p_guid)
{
    String text;
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(p_name, exists, text, nullptr)) {
        return 0;
    }
    return text.isEmpty() ? 1 : vek_parseGUID(p_guid, text.getData());
}

// Holds p_object in place of p_current: the new reference is taken before
// the old one is given up, so setting the same object again keeps it alive.
void replaceHeldObject(IObject*& p_current, IObject* p_object)
{
    IObject* held = p_object != nullptr ? p_object->addRef() : nullptr;
    if (p_current != nullptr) {
        p_current->release();
    }
    p_current = held;
}

// The two name tables of the sub-data ids, built once.
struct SubDataIDNames {
    SubDataIDNames()
    {
        m_valuesLock.writeLock();
        m_namesLock.writeLock();
        m_values.insert(String("NONE"), VEK_SUB_DATA_ID_NONE);
        m_names.insert(VEK_SUB_DATA_ID_NONE, String("NONE"));
        m_values.insert(String("MAX"), VEK_SUB_DATA_ID_MAX);
        m_names.insert(VEK_SUB_DATA_ID_MAX, String("MAX"));
        m_filled = 1;
        m_namesLock.unlock();
        m_valuesLock.unlock();
    }

    HashMap<String, uint32_t> m_values;
    RWLock m_valuesLock;
    HashMap<uint32_t, String> m_names;
    RWLock m_namesLock;
    bool_t m_filled = 0;
};

SubDataIDNames& getSubDataIDNames()
{
    static SubDataIDNames s_names;
    return s_names;
}

// Member names by path, built once.
enum : uint32_t { RESOURCE_ID_GUID = 0, RESOURCE_ID_SUB_DATA_ID = 1 };
enum : uint32_t { NAMED_RESOURCE_ID_NAME = 0 };

const HashMap<String, uint32_t>& getResourceIDMembers()
{
    static const char* const s_names[] = {"guidRef", "subDataID"};
    static const HashMap<String, uint32_t>* s_map = vek_createNameIndexMap(2, s_names);
    return *s_map;
}

const HashMap<String, uint32_t>& getNamedResourceIDMembers()
{
    static const char* const s_names[] = {"name"};
    static const HashMap<String, uint32_t>* s_map = vek_createNameIndexMap(1, s_names);
    return *s_map;
}

}  // namespace

// ObjectNameReference

ObjectNameReference::ObjectNameReference() : m_object(nullptr), m_name(), m_nameSet(1) {}

ObjectNameReference::ObjectNameReference(const ObjectNameReference& p_source) : ObjectNameReference()
{
    copy_This(p_source);
}

ObjectNameReference& ObjectNameReference::operator=(const ObjectNameReference& p_source)
{
    if (&p_source != this) {
        clear();
        copy_This(p_source);
    }
    return *this;
}

ObjectNameReference::~ObjectNameReference()
{
    release_This();
}

void ObjectNameReference::clear()
{
    release_This();
    init_This();
}

bool_t ObjectNameReference::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_This(p_deserializer);
}

bool_t ObjectNameReference::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

void ObjectNameReference::setObject(IObject* p_object, const String& p_name)
{
    replaceHeldObject(m_object, p_object);
    if (p_object == nullptr || !p_name.isEmpty()) {
        m_name = p_name;
    }
    m_nameSet = 1;
}

IObject* ObjectNameReference::getObject() const
{
    return m_object;
}

const String& ObjectNameReference::getName() const
{
    return m_name;
}

void ObjectNameReference::setNameSet(bool_t p_set)
{
    m_nameSet = p_set;
}

bool_t ObjectNameReference::isNameSet() const
{
    return m_nameSet;
}

void ObjectNameReference::init_This()
{
    m_object = nullptr;
    m_name.clear();
    m_nameSet = 1;
}

void ObjectNameReference::release_This()
{
    if (m_object != nullptr) {
        m_object->release();
        m_object = nullptr;
    }
    m_name.clear();
}

// The copy has to be resolved again: no object, flag set.
void ObjectNameReference::copy_This(const ObjectNameReference& p_source)
{
    replaceHeldObject(m_object, nullptr);
    m_name = p_source.m_name;
    m_nameSet = 1;
}

bool_t ObjectNameReference::readSerialized_This(IDeserializer* p_deserializer)
{
    return vek_readRecordStringField(p_deserializer, fieldNameRef(), m_name);
}

bool_t ObjectNameReference::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                 bool_t& p_flag)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldNameRef(), m_name, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleStringVariable(fieldNameRef(), m_name, 1, nullptr);
}

const String& ObjectNameReference::getClassNameStatic()
{
    static const String s_name("ObjectNameReference");
    return s_name;
}

// ObjectGUIDReference

ObjectGUIDReference::ObjectGUIDReference() : m_object(nullptr), m_guid{}, m_guidSet(1) {}

ObjectGUIDReference::ObjectGUIDReference(IObject* p_object, const GUID_t& p_guid) : ObjectGUIDReference()
{
    setObject(p_object, p_guid);
}

ObjectGUIDReference::ObjectGUIDReference(const ObjectGUIDReference& p_source) : ObjectGUIDReference()
{
    copy_This(p_source);
}

ObjectGUIDReference& ObjectGUIDReference::operator=(const ObjectGUIDReference& p_source)
{
    if (&p_source != this) {
        clear();
        copy_This(p_source);
    }
    return *this;
}

ObjectGUIDReference::~ObjectGUIDReference()
{
    release_This();
}

void ObjectGUIDReference::clear()
{
    release_This();
    init_This();
}

bool_t ObjectGUIDReference::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_This(p_deserializer);
}

bool_t ObjectGUIDReference::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

void ObjectGUIDReference::setObject(IObject* p_object, const GUID_t& p_guid)
{
    replaceHeldObject(m_object, p_object);
    if (p_object == nullptr || !isZeroGUID(p_guid)) {
        m_guid = p_guid;
    }
    m_guidSet = 1;
}

IObject* ObjectGUIDReference::getObject() const
{
    return m_object;
}

const GUID_t& ObjectGUIDReference::getGUID() const
{
    return m_guid;
}

void ObjectGUIDReference::setGUID(const GUID_t& p_guid)
{
    m_guid = p_guid;
    m_guidSet = 1;
}

void ObjectGUIDReference::setGUIDSet(bool_t p_set)
{
    m_guidSet = p_set;
}

bool_t ObjectGUIDReference::isGUIDSet() const
{
    return m_guidSet;
}

void ObjectGUIDReference::init_This()
{
    m_object = nullptr;
    m_guid = GUID_t{};
    m_guidSet = 1;
}

void ObjectGUIDReference::release_This()
{
    if (m_object != nullptr) {
        m_object->release();
        m_object = nullptr;
    }
    m_guid = GUID_t{};
}

void ObjectGUIDReference::copy_This(const ObjectGUIDReference& p_source)
{
    replaceHeldObject(m_object, nullptr);
    m_guid = p_source.m_guid;
    m_guidSet = 1;
}

bool_t ObjectGUIDReference::readSerialized_This(IDeserializer* p_deserializer)
{
    return readGUIDField(p_deserializer, fieldGUIDRef(), m_guid);
}

bool_t ObjectGUIDReference::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                 bool_t& p_flag)
{
    const String text = guidText(m_guid);
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldGUIDRef(), text, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleStringVariable(fieldGUIDRef(), text, 1, nullptr);
}

const String& ObjectGUIDReference::getClassNameStatic()
{
    static const String s_name("ObjectGUIDReference");
    return s_name;
}

// ObjectInputGUIDReference

ObjectInputGUIDReference::ObjectInputGUIDReference() : ObjectGUIDReference(), m_inputIndex(0) {}

ObjectInputGUIDReference::ObjectInputGUIDReference(IObject* p_object, const GUID_t& p_guid, uint32_t p_index)
    : ObjectInputGUIDReference()
{
    setObjectAndOutput(p_object, p_guid, p_index);
}

ObjectInputGUIDReference::ObjectInputGUIDReference(const ObjectInputGUIDReference& p_source)
    : ObjectInputGUIDReference()
{
    copy_This(p_source);
}

ObjectInputGUIDReference& ObjectInputGUIDReference::operator=(const ObjectInputGUIDReference& p_source)
{
    if (&p_source != this) {
        clear();
        copy_This(p_source);
    }
    return *this;
}

ObjectInputGUIDReference::~ObjectInputGUIDReference()
{
    release_This();
}

void ObjectInputGUIDReference::clear()
{
    ObjectGUIDReference::clear();
    release_This();
    init_This();
}

bool_t ObjectInputGUIDReference::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_This(p_deserializer);
}

bool_t ObjectInputGUIDReference::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

void ObjectInputGUIDReference::setObjectAndOutput(IObject* p_object, const GUID_t& p_guid, uint32_t p_index)
{
    setObject(p_object, p_guid);
    m_inputIndex = p_index;
}

uint32_t ObjectInputGUIDReference::getInputIndex() const
{
    return m_inputIndex;
}

void ObjectInputGUIDReference::init_This()
{
    m_inputIndex = 0;
}

void ObjectInputGUIDReference::release_This() {}

void ObjectInputGUIDReference::copy_This(const ObjectInputGUIDReference& p_source)
{
    ObjectGUIDReference::copy_This(p_source);
    m_inputIndex = p_source.m_inputIndex;
}

bool_t ObjectInputGUIDReference::readSerialized_This(IDeserializer* p_deserializer)
{
    return ObjectGUIDReference::readSerialized_This(p_deserializer) &&
           vek_readRecordUInt32Field(p_deserializer, fieldInputIndex(), m_inputIndex, nullptr);
}

bool_t ObjectInputGUIDReference::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                      bool_t& p_flag)
{
    if (!ObjectGUIDReference::writeSerialized_This(p_serializer, p_firstRun, p_header, p_flag)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(fieldInputIndex(), m_inputIndex, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleUInt32Variable(fieldInputIndex(), m_inputIndex, 0, 1, nullptr);
}

const String& ObjectInputGUIDReference::getClassNameStatic()
{
    static const String s_name("ObjectInputGUIDReference");
    return s_name;
}

// RankGUIDPair

RankGUIDPair::RankGUIDPair() : m_rank(0), m_guid{} {}

RankGUIDPair::RankGUIDPair(int32_t p_rank, const GUID_t& p_guid) : m_rank(p_rank), m_guid(p_guid) {}

RankGUIDPair::RankGUIDPair(const RankGUIDPair& p_source) : RankGUIDPair()
{
    copy_This(p_source);
}

RankGUIDPair& RankGUIDPair::operator=(const RankGUIDPair& p_source)
{
    if (&p_source != this) {
        clear();
        copy_This(p_source);
    }
    return *this;
}

RankGUIDPair::~RankGUIDPair() {}

void RankGUIDPair::clear()
{
    release_This();
    init_This();
}

bool_t RankGUIDPair::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_This(p_deserializer);
}

bool_t RankGUIDPair::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

void RankGUIDPair::init_This()
{
    m_rank = 0;
    m_guid = GUID_t{};
}

void RankGUIDPair::release_This() {}

void RankGUIDPair::copy_This(const RankGUIDPair& p_source)
{
    m_rank = p_source.m_rank;
    m_guid = p_source.m_guid;
}

bool_t RankGUIDPair::readSerialized_This(IDeserializer* p_deserializer)
{
    bool_t exists = 0;
    return p_deserializer->readSingleInt32Variable(fieldRank(), exists, m_rank, nullptr) &&
           readGUIDField(p_deserializer, fieldGUIDRef(), m_guid);
}

bool_t RankGUIDPair::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                          bool_t& p_flag)
{
    const String text = guidText(m_guid);
    if (p_header) {
        return p_serializer->writeHeaderSingleInt32Variable(fieldRank(), m_rank, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(fieldGUIDRef(), text, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleInt32Variable(fieldRank(), m_rank, 0, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(fieldGUIDRef(), text, 1, nullptr);
}

const String& RankGUIDPair::getClassNameStatic()
{
    static const String s_name("RankGUIDPair");
    return s_name;
}

// GUIDDigestPair

GUIDDigestPair::GUIDDigestPair() : m_name(), m_guid{}, m_digest{} {}

GUIDDigestPair::GUIDDigestPair(const String& p_name, const GUID_t& p_guid, const GUID_t& p_digest)
    : m_name(p_name), m_guid(p_guid), m_digest(p_digest)
{
}

GUIDDigestPair::GUIDDigestPair(const GUIDDigestPair& p_source) : GUIDDigestPair()
{
    copy_This(p_source);
}

GUIDDigestPair& GUIDDigestPair::operator=(const GUIDDigestPair& p_source)
{
    if (&p_source != this) {
        clear();
        copy_This(p_source);
    }
    return *this;
}

GUIDDigestPair::~GUIDDigestPair() {}

void GUIDDigestPair::clear()
{
    release_This();
    init_This();
}

bool_t GUIDDigestPair::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_This(p_deserializer);
}

bool_t GUIDDigestPair::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

void GUIDDigestPair::init_This()
{
    m_guid = GUID_t{};
    m_digest = GUID_t{};
}

void GUIDDigestPair::release_This()
{
    m_name.clear();
}

void GUIDDigestPair::copy_This(const GUIDDigestPair& p_source)
{
    m_name = p_source.m_name;
    m_guid = p_source.m_guid;
    m_digest = p_source.m_digest;
}

bool_t GUIDDigestPair::readSerialized_This(IDeserializer* p_deserializer)
{
    return vek_readRecordStringField(p_deserializer, fieldName(), m_name) &&
           readGUIDField(p_deserializer, fieldGUIDRef(), m_guid) &&
           readGUIDField(p_deserializer, fieldDigestRef(), m_digest);
}

bool_t GUIDDigestPair::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                            bool_t& p_flag)
{
    const String guid = guidText(m_guid);
    const String digest = guidText(m_digest);
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldName(), m_name, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(fieldGUIDRef(), guid, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(fieldDigestRef(), digest, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleStringVariable(fieldName(), m_name, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(fieldGUIDRef(), guid, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(fieldDigestRef(), digest, 1, nullptr);
}

const String& GUIDDigestPair::getClassNameStatic()
{
    static const String s_name("GUIDDigestPair");
    return s_name;
}

// ResourceID

ResourceID::ResourceID() : m_guid{}, m_subDataID(VEK_SUB_DATA_ID_NONE) {}

ResourceID::ResourceID(const GUID_t& p_guid, uint32_t p_subDataID) : m_guid(p_guid), m_subDataID(p_subDataID) {}

ResourceID::ResourceID(const ResourceID& p_source) : ResourceID()
{
    copy_This(p_source);
}

ResourceID& ResourceID::operator=(const ResourceID& p_source)
{
    if (&p_source != this) {
        clear();
        copy_This(p_source);
    }
    return *this;
}

ResourceID::~ResourceID() {}

void ResourceID::clear()
{
    release_This();
    init_This();
}

VariableReference* ResourceID::getVariableReferenceByPath(const String& p_path)
{
    String member;
    String rest;
    p_path.splitAtFirstDot(member, rest);
    uint32_t arrayIndex = 0;
    const uint32_t index = member.findNameIndex(arrayIndex, getResourceIDMembers());
    if (!rest.isEmpty()) {
        return nullptr;
    }
    if (index == RESOURCE_ID_GUID) {
        return new VariableReference(VEK_VARIABLE_GUID, &m_guid);
    }
    if (index == RESOURCE_ID_SUB_DATA_ID) {
        return new VariableReference(VEK_VARIABLE_UINT32, &m_subDataID);
    }
    return nullptr;
}

bool_t ResourceID::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_This(p_deserializer);
}

bool_t ResourceID::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

void ResourceID::init_This()
{
    m_guid = GUID_t{};
    m_subDataID = VEK_SUB_DATA_ID_NONE;
}

void ResourceID::release_This() {}

void ResourceID::copy_This(const ResourceID& p_source)
{
    m_guid = p_source.m_guid;
    m_subDataID = p_source.m_subDataID;
}

bool_t ResourceID::readSerialized_This(IDeserializer* p_deserializer)
{
    return readGUIDField(p_deserializer, fieldGUIDRef(), m_guid) &&
           vek_readRecordUInt32Field(p_deserializer, fieldSubDataID(), m_subDataID, &vek_convertSubDataIDName);
}

bool_t ResourceID::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                        bool_t& p_flag)
{
    const String text = guidText(m_guid);
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldGUIDRef(), text, p_flag) &&
               p_serializer->writeHeaderSingleUInt32Variable(fieldSubDataID(), m_subDataID, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleStringVariable(fieldGUIDRef(), text, 1, nullptr) &&
           p_serializer->writeSingleUInt32Variable(fieldSubDataID(), m_subDataID, 0, 1, &vek_convertSubDataIDName);
}

const String& ResourceID::getClassNameStatic()
{
    static const String s_name("ResourceID");
    return s_name;
}

// NamedResourceID

NamedResourceID::NamedResourceID() : ResourceID(), m_name() {}

NamedResourceID::NamedResourceID(const String& p_name, const GUID_t& p_guid, uint32_t p_subDataID)
    : ResourceID(p_guid, p_subDataID), m_name(p_name)
{
}

NamedResourceID::NamedResourceID(const NamedResourceID& p_source) : NamedResourceID()
{
    copy_This(p_source);
}

NamedResourceID& NamedResourceID::operator=(const NamedResourceID& p_source)
{
    if (&p_source != this) {
        clear();
        copy_This(p_source);
    }
    return *this;
}

NamedResourceID::~NamedResourceID() {}

void NamedResourceID::clear()
{
    ResourceID::clear();
    release_This();
    init_This();
}

VariableReference* NamedResourceID::getVariableReferenceByPath(const String& p_path)
{
    String member;
    String rest;
    p_path.splitAtFirstDot(member, rest);
    uint32_t arrayIndex = 0;
    if (member.findNameIndex(arrayIndex, getNamedResourceIDMembers()) == NAMED_RESOURCE_ID_NAME) {
        return rest.isEmpty() ? new VariableReference(VEK_VARIABLE_STRING, &m_name) : nullptr;
    }
    return ResourceID::getVariableReferenceByPath(p_path);
}

bool_t NamedResourceID::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    return readSerialized_This(p_deserializer);
}

bool_t NamedResourceID::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

void NamedResourceID::init_This() {}

void NamedResourceID::release_This()
{
    m_name.clear();
}

void NamedResourceID::copy_This(const NamedResourceID& p_source)
{
    ResourceID::copy_This(p_source);
    m_name = p_source.m_name;
}

bool_t NamedResourceID::readSerialized_This(IDeserializer* p_deserializer)
{
    return ResourceID::readSerialized_This(p_deserializer) && vek_readRecordStringField(p_deserializer, fieldName(), m_name);
}

bool_t NamedResourceID::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                             bool_t& p_flag)
{
    if (!ResourceID::writeSerialized_This(p_serializer, p_firstRun, p_header, p_flag)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldName(), m_name, p_flag);
    }
    if (!vek_isSimpleValueRun(p_serializer, p_firstRun)) {
        return 1;
    }
    return p_serializer->writeSingleStringVariable(fieldName(), m_name, 1, nullptr);
}

const String& NamedResourceID::getClassNameStatic()
{
    static const String s_name("NamedResourceID");
    return s_name;
}

}  // namespace vek

bool_t vek_convertSubDataIDName(vek::String& p_text, uint32_t& p_value, bool_t p_toValue)
{
    vek::SubDataIDNames& names = vek::getSubDataIDNames();
    if (p_toValue) {
        names.m_valuesLock.readLock();
        vek::HashMap<vek::String, uint32_t>::iterator it = names.m_values.find(p_text);
        const bool_t found = it != names.m_values.end() ? 1 : 0;
        if (found) {
            p_value = it->m_second;
        }
        names.m_valuesLock.unlock();
        return found;
    }
    names.m_namesLock.readLock();
    vek::HashMap<uint32_t, vek::String>::iterator it = names.m_names.find(p_value);
    const bool_t found = it != names.m_names.end() ? 1 : 0;
    if (found) {
        p_text = it->m_second;
    }
    names.m_namesLock.unlock();
    return found;
}

vek::ResourceID* vek_allocateResourceIDItems(vek::Allocator* p_allocator, size_t p_count)
{
    return vek_allocateConstructedItems<vek::ResourceID>(p_allocator, p_count);
}

vek::ResourceID* vek_reallocateResourceIDItems(vek::Allocator* p_allocator, vek::ResourceID* p_block, size_t p_oldCount,
                                               size_t p_newCount)
{
    return vek_reallocateConstructedItems(p_allocator, p_block, p_oldCount, p_newCount);
}

void vek_destroyResourceIDItems(vek::Allocator* p_allocator, vek::ResourceID* p_block, size_t p_count)
{
    vek_freeConstructedItems(p_allocator, p_block, p_count);
}

namespace vek {
VEK_DEFINE_ARRAY_ITEM_BLOCKS(ResourceID, vek_allocateResourceIDItems, vek_destroyResourceIDItems)
}  // namespace vek
