#include "vek_core/storage/vek_deferred_file_object.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_deferred_file_paths.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

const String& fieldFilePath()
{
    static const String s_name("filePath");
    return s_name;
}
const String& fieldReadOnly()
{
    static const String s_name("readOnly");
    return s_name;
}

}  // namespace

DeferredFileObject::DeferredFileObject()
    : Object(), m_referredFilePath(), m_referredReadOnly(0), m_deferredFileObjectReserved(nullptr)
{
    m_deferredFileObjectReserved = new DeferredFileObjectCoreReserved(this);
    init_Backwards();
}

DeferredFileObject::~DeferredFileObject()
{
    release_Backwards();
    m_deferredFileObjectReserved->destroy();
    m_deferredFileObjectReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(DeferredFileObject, Object, IDeferredFileObject, VEK_DEFERRED_FILE_OBJECT_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(DeferredFileObject, Object)
VEK_DEFINE_OBJECT_COPYING(DeferredFileObject)
VEK_DEFINE_OBJECT_WRITING(DeferredFileObject)

bool_t DeferredFileObject::readSerialized(IDeserializer* p_deserializer)
{
    return readSerialized_Backwards(p_deserializer);
}

const String& DeferredFileObject::getReferredFilePath() const
{
    return m_referredFilePath;
}

void DeferredFileObject::setReferredFilePath(const String& p_path)
{
    m_referredFilePath = p_path;
}

bool_t DeferredFileObject::isReferredReadOnly() const
{
    return m_referredReadOnly;
}

void DeferredFileObject::setReferredReadOnly(bool_t p_readOnly)
{
    m_referredReadOnly = p_readOnly;
}

DeferredFileObjectReserved* DeferredFileObject::getDeferredFileObjectReserved()
{
    return m_deferredFileObjectReserved;
}

void DeferredFileObject::init_Backwards()
{
    m_referredReadOnly = 0;
}

void DeferredFileObject::release_Backwards()
{
    m_referredFilePath.clear();
}

void DeferredFileObject::copy_Backwards(const DeferredFileObject* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    m_referredFilePath = p_src->m_referredFilePath;
    m_referredReadOnly = p_src->m_referredReadOnly;
}

bool_t DeferredFileObject::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(fieldFilePath(), exists, m_referredFilePath, nullptr) ||
        !p_deserializer->readSingleBooleanVariable(fieldReadOnly(), exists, m_referredReadOnly, nullptr)) {
        return 0;
    }
    if (!isContainedRelativePath(m_referredFilePath)) {
        VEK_LOG_WARN("Deferred file path %s is not a relative path inside the directory of its stream",
                     m_referredFilePath.getData());
        return 0;
    }
    return 1;
}

// A path that reading would refuse is not stored either: the stream could
// not be loaded again.
bool_t DeferredFileObject::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                     bool_t& p_hasObjectMembers)
{
    if (!p_header && !isContainedRelativePath(m_referredFilePath)) {
        VEK_LOG_WARN("Deferred file path %s is not a relative path inside the directory of its stream, unable to "
                     "store it",
                     m_referredFilePath.getData());
        return 0;
    }
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fieldFilePath(), m_referredFilePath, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(fieldReadOnly(), m_referredReadOnly, p_hasObjectMembers);
    }
    if (p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleStringVariable(fieldFilePath(), m_referredFilePath, 1, nullptr) &&
               p_serializer->writeSingleBooleanVariable(fieldReadOnly(), m_referredReadOnly, 1, nullptr);
    }
    return 1;
}

bool_t DeferredFileObject::isContainedRelativePath(const String& p_path)
{
    return vek_isContainedRelativePath(p_path);
}

}  // namespace vek
