/*
 * Holds compressed bytes and stores them together with the descriptor that belongs to them. The
 * descriptor has no member here: it is looked up as attached object 0 when writing and attached
 * again when reading. Copying, reading and writing run the Object part first and then add this
 * class's fields, and a failed base read or write ends the call before those fields are touched.
 */
#include "vek_core/storage/vek_compressed_object.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_core/storage/vek_byte_array_field.h"

namespace vek {

namespace {

// The String is built on the first call and then shared, so the header, the value writer and the
// reader use the same name.
const String& fieldCompressionInfo()
{
    static const String s_name("compressionInfo");
    return s_name;
}
const String& fieldCompressedData()
{
    static const String s_name("compressedData");
    return s_name;
}

}  // namespace

CompressedObject::CompressedObject() : Object(), m_compressedData(), m_compressedObjectReserved(nullptr)
{
    m_compressedObjectReserved = new CompressedObjectCoreReserved(this);
    init_Backwards();
}

CompressedObject::~CompressedObject()
{
    // Called in a destructor, this runs the version of this class even when a derived class has
    // its own. It empties the bytes before the reserved part is destroyed.
    release_Backwards();
    m_compressedObjectReserved->destroy();
    m_compressedObjectReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(CompressedObject, Object, ICompressedObject, VEK_COMPRESSED_OBJECT_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(CompressedObject, Object)
VEK_DEFINE_OBJECT_COPYING(CompressedObject)
VEK_DEFINE_OBJECT_WRITING(CompressedObject)

bool_t CompressedObject::readSerialized(IDeserializer* p_deserializer)
{
    return readSerialized_Backwards(p_deserializer);
}

const Array<uint8_t>& CompressedObject::getCompressedData() const
{
    return m_compressedData;
}

// Gives the member itself, so changes through the reference take effect at once and it must not be
// used after the object is gone.
Array<uint8_t>& CompressedObject::getMutableCompressedData()
{
    return m_compressedData;
}

void CompressedObject::setCompressedData(const Array<uint8_t>& p_bytes)
{
    // Passing the object's own array changes nothing. If memory cannot be obtained the array ends
    // up empty and no status is given, so a caller who must know compares the sizes afterwards.
    vek_copyByteArray(m_compressedData, p_bytes);
}

CompressedObjectReserved* CompressedObject::getCompressedObjectReserved()
{
    return m_compressedObjectReserved;
}

void CompressedObject::init_Backwards() {}

void CompressedObject::release_Backwards()
{
    m_compressedData.clear();
}

void CompressedObject::copy_Backwards(const CompressedObject* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Object::copy_This(p_src);
    vek_copyByteArray(m_compressedData, p_src->m_compressedData);
}

// The descriptor read replaces the attached one (which is released); the
// new object's creation reference passes to the attachment.
bool_t CompressedObject::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!Object::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    ICompressionInfo* info = nullptr;
    const bool_t infoRead =
        p_deserializer->readSingleObject<ICompressionInfo>(fieldCompressionInfo(), exists, &info, String());
    if (!infoRead) {
        // A failed read may still have delivered an object; its reference is given up here so that
        // it does not leak.
        if (info != nullptr) {
            info->release();
        }
        return 0;
    }
    if (exists && info != nullptr) {
        // Attach first, release second: in the other order the release could drop the last
        // reference before the attachment holds its own.
        setAttachedObject(info);
        info->release();
    }
    return p_deserializer->readMultipleUInt8Variables(fieldCompressedData(), exists, m_compressedData, nullptr);
}

bool_t CompressedObject::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    if (!Object::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    IObject* attached = getAttachedObject(0);
    // With no attachment, or one that is not an ICompressionInfo, info is null and is passed on as
    // an absent object.
    ICompressionInfo* info = attached != nullptr ? dynamic_cast<ICompressionInfo*>(attached) : nullptr;
    if (p_header) {
        const uint32_t count = static_cast<uint32_t>(m_compressedData.m_size);
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<ICompressionInfo>(fieldCompressionInfo(), info,
                                                                       p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleUInt8Variables(fieldCompressedData(), count, m_compressedData.m_data,
                                                               p_hasObjectMembers);
    }
    // Text encodings write these fields in the pass after the first, because they become child
    // elements and the XML form accepts no attribute once a child has been written. A binary
    // format writes them whatever p_firstPass says. The first text pass falls through to return 1,
    // which means success with nothing written.
    if (!p_firstPass || p_serializer->isBinaryFormat()) {
        return p_serializer->writeSingleObject<ICompressionInfo>(fieldCompressionInfo(), info) &&
               vek_writeByteArrayField(p_serializer, fieldCompressedData(), m_compressedData);
    }
    return 1;
}

}  // namespace vek
