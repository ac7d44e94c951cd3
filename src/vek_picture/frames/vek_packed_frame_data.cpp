#include "vek_picture/frames/vek_packed_frame_data.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

#include <cmath>

namespace vek {

// The private part: the steps, and plain stores of single members.
class PackedFrameDataPart : public SerializableClassPart<PackedFrameData, PackedFrameDataReserved> {
public:
    using SerializableClassPart<PackedFrameData, PackedFrameDataReserved>::SerializableClassPart;

    void setWidth(uint32_t p_width) override { m_object->m_width = p_width; }
    void setHeight(uint32_t p_height) override { m_object->m_height = p_height; }
    void setVideoFrameID(uint64_t p_videoFrameID) override { m_object->m_videoFrameID = p_videoFrameID; }
    Array<unsigned char>* getMutablePackedData() override { return &m_object->m_packedData; }
    // The object's own array given back keeps its bytes.
    void setPackedData(const Array<unsigned char>& p_packedData) override
    {
        if (&p_packedData == &m_object->m_packedData) {
            return;
        }
        copyBytes(m_object->m_packedData, p_packedData);
    }
    void setDiffmap(IDiffmap* p_diffmap) override
    {
        if (p_diffmap != nullptr) {
            p_diffmap->addRef();
        }
        releaseDiffmap(m_object->m_diffmap);
        m_object->m_diffmap = p_diffmap;
    }
    void setUncompressedSize(uint32_t p_uncompressedSize) override
    {
        m_object->m_uncompressedSize = p_uncompressedSize;
    }

    // Empties p_dst (owned, default growth and allocator), then copies
    // p_src's bytes into it.
    static void copyBytes(Array<unsigned char>& p_dst, const Array<unsigned char>& p_src)
    {
        p_dst.clear();
        if (p_src.m_data == nullptr || p_src.m_size == 0) {
            return;
        }
        p_dst.copy(p_src);
        if (p_dst.m_size != p_src.m_size) {
            VEK_LOG_WARN("Unable to copy %zu bytes of packed frame data", p_src.m_size);
            p_dst.clear();
        }
    }

    static void releaseDiffmap(IDiffmap*& p_diffmap)
    {
        if (p_diffmap != nullptr) {
            p_diffmap->release();
            p_diffmap = nullptr;
        }
    }
};

VEK_DEFINE_CLASS_LIFETIME(PackedFrameData, WObject, PackedFrameDataPart, PackedFrameDataReserved,
                          getPackedFrameDataReserved, VEK_PACKED_FRAME_DATA_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(PackedFrameData, WObject)

namespace {

enum FrameKeyEnum : uint32_t {
    FRAME_KEY_WIDTH,
    FRAME_KEY_HEIGHT,
    FRAME_KEY_VIDEO_FRAME_ID,
    FRAME_KEY_PACKED_DATA,
    FRAME_KEY_DIFFMAP,
    FRAME_KEY_UNCOMPRESSED_SIZE,
    FRAME_KEY_COUNT
};

const String& frameKey(FrameKeyEnum p_field)
{
    static const String s_names[FRAME_KEY_COUNT] = {String("width"),      String("height"),
                                                    String("videoFrameID"), String("packedData"),
                                                    String("diffmap"),    String("uncompressedSize")};
    return s_names[p_field];
}

}  // namespace

VEK_DEFINE_CLASS_READ(PackedFrameData)

VEK_DEFINE_CLASS_WRITE(PackedFrameData)

// The packed bytes are left alone: release_Backwards frees them.
void PackedFrameData::init_Backwards()
{
    m_width = 0;
    m_height = 0;
    m_videoFrameID = 0;
    m_diffmap = nullptr;
    m_uncompressedSize = 0;
}

void PackedFrameData::release_Backwards()
{
    m_packedData.clear();
    PackedFrameDataPart::releaseDiffmap(m_diffmap);
}

// Also reached through the private part without a clear first: a diffmap
// the frame still holds is given up before the clone takes its place, and a
// copy from the frame itself changes nothing. The video frame identifier is
// not copied.
void PackedFrameData::copy_Backwards(const PackedFrameData* p_src)
{
    VEK_ASSERT(p_src != NULL);
    if (p_src == this) {
        return;
    }
    WObject::copy_This(p_src);
    m_width = p_src->m_width;
    m_height = p_src->m_height;
    PackedFrameDataPart::copyBytes(m_packedData, p_src->m_packedData);
    PackedFrameDataPart::releaseDiffmap(m_diffmap);
    if (p_src->m_diffmap != nullptr) {
        IObject* copy = p_src->m_diffmap->clone();
        m_diffmap = dynamic_cast<IDiffmap*>(copy);
        if (m_diffmap == nullptr) {
            VEK_LOG_WARN("Unable to clone the diffmap of packed frame data");
            if (copy != nullptr) {
                copy->release();
            }
        }
    }
    m_uncompressedSize = p_src->m_uncompressedSize;
}

// The first failing read ends it; what was read before keeps its new value.
// A field missing from a keyed encoding leaves its member as clear left it;
// a stored diffmap whose class cannot be created leaves no diffmap.
bool_t PackedFrameData::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleUInt32Variable(frameKey(FRAME_KEY_WIDTH), exists, m_width, nullptr) ||
        !p_deserializer->readSingleUInt32Variable(frameKey(FRAME_KEY_HEIGHT), exists, m_height, nullptr) ||
        !p_deserializer->readSingleUInt64Variable(frameKey(FRAME_KEY_VIDEO_FRAME_ID), exists, m_videoFrameID,
                                                  nullptr) ||
        !p_deserializer->readMultipleUInt8Variables(frameKey(FRAME_KEY_PACKED_DATA), exists, m_packedData, nullptr)) {
        return 0;
    }
    static const String s_noDefaultClass;
    IDiffmap* diffmap = nullptr;
    if (!p_deserializer->readSingleObject<IDiffmap>(frameKey(FRAME_KEY_DIFFMAP), exists, &diffmap, s_noDefaultClass)) {
        if (diffmap != nullptr) {
            diffmap->release();
        }
        return 0;
    }
    if (diffmap != nullptr) {
        PackedFrameDataPart::releaseDiffmap(m_diffmap);
        m_diffmap = diffmap;
    }
    return p_deserializer->readSingleUInt32Variable(frameKey(FRAME_KEY_UNCOMPRESSED_SIZE), exists, m_uncompressedSize,
                                                    nullptr);
}

// The binary encodings take every field in one pass, in the order of the
// stored fields; the text ones the four numbers as attributes in the first
// pass, the bytes and the diffmap in the second.
bool_t PackedFrameData::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_header,
                                                  bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_attributePass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (m_packedData.m_size > UINT32_MAX) {
        VEK_LOG_WARN("Unable to serialize packed frame data: %zu bytes exceed one array field", m_packedData.m_size);
        return 0;
    }
    const uint32_t byteCount = static_cast<uint32_t>(m_packedData.m_size);
    if (p_header) {
        if (!p_serializer->writeHeaderSingleUInt32Variable(frameKey(FRAME_KEY_WIDTH), m_width, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt32Variable(frameKey(FRAME_KEY_HEIGHT), m_height, p_hasObjectMembers) ||
            !p_serializer->writeHeaderSingleUInt64Variable(frameKey(FRAME_KEY_VIDEO_FRAME_ID), m_videoFrameID,
                                                           p_hasObjectMembers) ||
            !p_serializer->writeHeaderMultipleUInt8Variables(frameKey(FRAME_KEY_PACKED_DATA), byteCount,
                                                             m_packedData.m_data, p_hasObjectMembers)) {
            return 0;
        }
        p_hasObjectMembers = 1;
        return p_serializer->writeHeaderSingleObject<IDiffmap>(frameKey(FRAME_KEY_DIFFMAP), m_diffmap,
                                                               p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(frameKey(FRAME_KEY_UNCOMPRESSED_SIZE), m_uncompressedSize,
                                                             p_hasObjectMembers);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    const bool_t numbers = binary || p_attributePass;
    const bool_t objects = !p_attributePass;
    if (numbers && (!p_serializer->writeSingleUInt32Variable(frameKey(FRAME_KEY_WIDTH), m_width, 0, 1, nullptr) ||
                    !p_serializer->writeSingleUInt32Variable(frameKey(FRAME_KEY_HEIGHT), m_height, 0, 1, nullptr) ||
                    !p_serializer->writeSingleUInt64Variable(frameKey(FRAME_KEY_VIDEO_FRAME_ID), m_videoFrameID, 0, 1,
                                                             nullptr))) {
        return 0;
    }
    if (objects) {
        // Lines of about the square root of the count in the text encodings.
        const uint32_t perLine = static_cast<uint32_t>(std::sqrt(static_cast<double>(byteCount)));
        if (!p_serializer->writeMultipleUInt8Variables(frameKey(FRAME_KEY_PACKED_DATA), byteCount, m_packedData.m_data,
                                                       perLine, 0) ||
            !p_serializer->writeSingleObject<IDiffmap>(frameKey(FRAME_KEY_DIFFMAP), m_diffmap)) {
            return 0;
        }
    }
    if (numbers) {
        return p_serializer->writeSingleUInt32Variable(frameKey(FRAME_KEY_UNCOMPRESSED_SIZE), m_uncompressedSize, 0, 1,
                                                       nullptr);
    }
    return 1;
}

uint32_t PackedFrameData::getWidth() const
{
    return m_width;
}

uint32_t PackedFrameData::getHeight() const
{
    return m_height;
}

uint64_t PackedFrameData::getVideoFrameID() const
{
    return m_videoFrameID;
}

const Array<unsigned char>* PackedFrameData::getPackedData() const
{
    return &m_packedData;
}

IDiffmap* PackedFrameData::getDiffmap(bool_t p_addRef)
{
    if (p_addRef && m_diffmap != nullptr) {
        m_diffmap->addRef();
    }
    return m_diffmap;
}

uint32_t PackedFrameData::getUncompressedSize() const
{
    return m_uncompressedSize;
}

}  // namespace vek
