// What the image serialization tests share: images with known pixels, their
// pixel rows, data format infos, a save-and-load round trip, arrays read
// from JSON text, and a writer of image fields with any values.
#ifndef TEST_IMAGE_SERIALIZATION_SUPPORT_H
#define TEST_IMAGE_SERIALIZATION_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_common/storage/vek_i_zip_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/image/vek_packed_planes.h"
#include "vek_test_saved_text.h"

namespace vek_test {

// A new image (count 0) of the layout without a colour data format info,
// its bytes a pattern that p_seed shifts.
inline vek::IImage* newPatternImage(uint32_t p_width, uint32_t p_height, vek::PixelFormatEnum p_format,
                                    uint8_t p_seed = 0)
{
    // The caller owns the new image and must release() it, as hasImageCodec does with its probe.
    vek::IImage* image = vek_createObject<vek::IImage>();
    image->init(p_width, p_height, 0, p_format, vek::VEK_COLOR_SPACE_RGB, vek::VEK_PIXEL_FORMAT_NONE, 0);
    // Whatever colour info init has set is cleared here, so a test starts from none and adds its
    // own through giveColorInfo.
    image->setColorDataFormatInfo(nullptr);
    uint8_t* bytes = static_cast<uint8_t*>(const_cast<void*>(image->getData()));
    // The loop covers getDataSize() bytes, so the padding of the rows gets the pattern too. An
    // image without data is returned unfilled.
    for (size_t index = 0; bytes != nullptr && index < image->getDataSize(); ++index) {
        // The factor 37 is odd, so the pattern repeats only after 256 bytes: with seed 0, index 7
        // gives 259, stored as 3. Two seeds that differ as bytes make every byte of the two images
        // differ.
        bytes[index] = static_cast<uint8_t>(index * 37 + p_seed);
    }
    return image;
}

// The bytes of the image's pixel rows, plane after plane, without pitch.
inline std::vector<uint8_t> pixelRows(const vek::IImage* p_image)
{
    vek::PixelFormatDescriptor descriptor = {};
    // A format without a descriptor gives an empty vector and records no test failure.
    if (!vek_getPixelFormatDescriptor(p_image->getFormat(), descriptor)) {
        return {};
    }
    // The pitch goes in here and is gone from the result: m_packedSize counts the pixel bytes
    // alone, so images of one format and size but different pitches can be compared.
    const vek::PackedPlanes planes =
        vek::vek_getPackedPlanes(descriptor, p_image->getWidth(), p_image->getHeight(), p_image->getPitch());
    std::vector<uint8_t> rows(planes.m_packedSize);
    // The source size is passed along with the pointer as the bound for reading. A failed pack is
    // recorded, but the function goes on and returns the vector, which holds zeros wherever
    // nothing was written.
    EXPECT_EQ(1, vek::vek_packPlanes(planes, static_cast<const uint8_t*>(p_image->getData()), p_image->getDataSize(),
                                     rows.data()));
    return rows;
}

// Creates an info the caller owns. Only the exact name "zip" selects the zip type; any other name
// gives the LZ4 type.
inline vek::ICompressionInfo* newCompressionInfo(const char* p_name)
{
    vek::ICompressionInfo* info = nullptr;
    if (std::string(p_name) == "zip") {
        info = vek_createObject<vek::IZipCompressionInfo>();
    } else {
        info = vek_createObject<vek::ILz4CompressionInfo>();
    }
    EXPECT_NE(nullptr, info);
    // The name is set as given, even if it is neither "zip" nor "lz4", so a test can pair the LZ4
    // type with a name of its choice.
    info->setFormatName(vek::String(p_name));
    return info;
}

// Creates an info the caller owns; giveColorInfo or giveAlphaInfo can take that reference over.
// Without a second argument the access type is data.
inline vek::INativeFormatInfo* newNativeInfo(
    const char* p_format, vek::NativeFormatAccessTypeEnum p_access = vek::VEK_NATIVE_FORMAT_ACCESS_DATA)
{
    vek::INativeFormatInfo* info = vek_createObject<vek::INativeFormatInfo>();
    EXPECT_NE(nullptr, info);
    info->setFormatName(vek::String(p_format));
    info->setAccessType(p_access);
    return info;
}

// Hands the info (or null) to the image, which holds the only reference.
inline void giveColorInfo(vek::IImage* p_image, vek::IDataFormatInfo* p_info)
{
    // The image is given the info before the caller's reference is dropped. In the opposite order
    // the info could be destroyed before the image holds it.
    p_image->setColorDataFormatInfo(p_info);
    // Null clears the info of the image, and then there is no reference to drop.
    if (p_info != nullptr) {
        p_info->release();
    }
}

// The alpha counterpart of giveColorInfo, with the same transfer: after the call the caller no
// longer owns p_info and must not release it again.
inline void giveAlphaInfo(vek::IImage* p_image, vek::IDataFormatInfo* p_info)
{
    p_image->setAlphaDataFormatInfo(p_info);
    if (p_info != nullptr) {
        p_info->release();
    }
}

// Whether an image exporter and importer are registered for the format.
inline bool hasImageCodec(const char* p_format)
{
    vek::IImage* probe = newPatternImage(2, 2, vek::VEK_PIXEL_FORMAT_RGBA_32);
    vek::Array<unsigned char> bytes;
    // Only a result of 1 counts as exported, so a codec that refuses a 2x2 RGBA image is reported
    // as absent.
    const bool exported =
        vek_exportToData(vek::IImage::getClassGUIDStatic(), probe, bytes, vek::String(p_format), nullptr) == 1;
    // Released before the result is looked at, so neither of the returns below leaks the probe.
    probe->release();
    if (!exported) {
        return false;
    }
    // The bytes just exported are the input, so a format with an exporter but no importer gives
    // false.
    vek::IObject* imported = vek_importFromData(vek::IImage::getClassGUIDStatic(), vek::VEK_VARIABLE_NONE, bytes,
                                                vek::String(p_format), nullptr);
    if (imported == nullptr) {
        return false;
    }
    // Only the fact that an object came back matters. Its pixels are not compared, so a lossy
    // codec passes as well.
    imported->release();
    return true;
}

// Saves the object in the encoding and loads it back (null on failure).
inline vek::IObject* reload(vek::IObject* p_object, const std::string& p_encoding,
                            const std::string& p_directory = "/tmp/")
{
    vek::Array<unsigned char> bytes;
    // A failed save returns before the load, so null can mean either step failed. Both steps use
    // the same encoding and directory. The result is a separate object that the caller releases in
    // addition to p_object.
    if (!vek_saveToData(p_object, bytes, vek::String(p_encoding.c_str()), 1, vek::String(p_directory.c_str()))) {
        return nullptr;
    }
    return vek_loadFromData(bytes, vek::String(p_encoding.c_str()), vek::String(p_directory.c_str()));
}

// The numbers of the JSON array "p_name":[...]; empty when there is none.
inline std::vector<long> jsonArray(const std::string& p_text, const std::string& p_name)
{
    std::vector<long> values;
    // The match is literal: no space may stand between the name, the colon and the bracket, and
    // the first occurrence wins. The opening quote is part of the key, so "data" does not match
    // inside "alphaData".
    const size_t key = p_text.find("\"" + p_name + "\":[");
    if (key == std::string::npos) {
        return values;
    }
    // The 4 stands for the two quotes, the colon and the bracket. With the key found at 10 and the
    // name "data", the cursor starts at 10 + 4 + 4 = 18, the first character after the bracket.
    const char* cursor = p_text.c_str() + key + p_name.size() + 4;
    // The check for the terminating zero ends the loop on text that is cut off before its closing
    // bracket.
    while (*cursor != '\0' && *cursor != ']') {
        char* end = nullptr;
        const long value = std::strtol(cursor, &end, 10);
        // Nothing was converted, so the cursor stands on a separator and moves one character on;
        // without this step the loop would never end. In "1, 2" the comma is skipped here and the
        // space by strtol itself. Only whole numbers suit this parser: 1.5 would give 1 and 5.
        if (end == cursor) {
            ++cursor;
            continue;
        }
        values.push_back(value);
        cursor = end;
    }
    return values;
}

// Writes the fields of an image with the values given, in one pass (raw
// and vbf): a field without a value is left out, null infos are null
// objects, the palette is always null.
class StoredImageFields : public vek::WObject {
public:
    // A field with m_present false is missing from both the header and the values. The value is
    // held in 32 bits for all four fields and narrowed when written.
    struct Scalar {
        bool m_present;
        uint32_t m_value;
    };

    StoredImageFields() { WObject::initObjectInterface(); }
    // Releases both infos, so a test that assigns one to a member hands its reference over. The
    // same info in both members needs two references.
    ~StoredImageFields() override
    {
        for (vek::IDataFormatInfo* info : {m_colorInfo, m_alphaInfo}) {
            if (info != nullptr) {
                info->release();
            }
        }
    }

    // Together with the class GUID below, the name makes the stored object pass for an image, so
    // loading creates an image and not this writer. The string is static because a reference to it
    // is returned.
    const vek::String& getClassName() const override
    {
        static const vek::String s_name("Image");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return VEK_IMAGE_CLASS_GUID; }

    // Called with p_header set it declares the fields, otherwise it writes their values. Both
    // branches must name the same fields in the same order under the same conditions, so a new
    // field has to be added to both. Each chain stops at the first call that fails and then
    // returns false.
    bool_t writeSerialized(vek::ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        if (!WObject::writeSerialized_This(p_serializer, 0, p_header, p_hasObjectMembers)) {
            return 0;
        }
        // Only the low 16 bits of the format and the low 8 bits of the colour space are stored: a
        // colour space of 257 is written as 1.
        const uint16_t format = static_cast<uint16_t>(m_format.m_value);
        const uint8_t colorSpace = static_cast<uint8_t>(m_colorSpace.m_value);
        bool_t written = 1;
        if (p_header) {
            // An absent field counts as written, which keeps the chain going. The palette and both
            // infos are declared even when null. The two arrays are declared with size 0 and no
            // data here; their real sizes follow with the values.
            written = (!m_width.m_present ||
                       p_serializer->writeHeaderSingleUInt32Variable(vek::String("width"), m_width.m_value,
                                                                     p_hasObjectMembers)) &&
                      (!m_height.m_present ||
                       p_serializer->writeHeaderSingleUInt32Variable(vek::String("height"), m_height.m_value,
                                                                     p_hasObjectMembers)) &&
                      (!m_format.m_present ||
                       p_serializer->writeHeaderSingleUInt16Variable(vek::String("format"), format,
                                                                     p_hasObjectMembers)) &&
                      (!m_colorSpace.m_present ||
                       p_serializer->writeHeaderSingleUInt8Variable(vek::String("colorSpace"), colorSpace,
                                                                    p_hasObjectMembers)) &&
                      p_serializer->writeHeaderSingleObject<vek::IPalette>(vek::String("palette"), nullptr,
                                                                           p_hasObjectMembers) &&
                      p_serializer->writeHeaderSingleObject<vek::IDataFormatInfo>(vek::String("colorDataFormatInfo"),
                                                                                  m_colorInfo, p_hasObjectMembers) &&
                      p_serializer->writeHeaderSingleObject<vek::IDataFormatInfo>(vek::String("alphaDataFormatInfo"),
                                                                                  m_alphaInfo, p_hasObjectMembers) &&
                      (!m_hasData || p_serializer->writeHeaderMultipleUInt8Variables(vek::String("data"), 0, nullptr,
                                                                                     p_hasObjectMembers)) &&
                      (!m_hasAlphaData ||
                       p_serializer->writeHeaderMultipleUInt8Variables(vek::String("alphaData"), 0, nullptr,
                                                                       p_hasObjectMembers));
            return written;
        }
        return (!m_width.m_present ||
                p_serializer->writeSingleUInt32Variable(vek::String("width"), m_width.m_value, 0, 1, nullptr)) &&
               (!m_height.m_present ||
                p_serializer->writeSingleUInt32Variable(vek::String("height"), m_height.m_value, 0, 1, nullptr)) &&
               (!m_format.m_present ||
                p_serializer->writeSingleUInt16Variable(vek::String("format"), format, 0, 1, nullptr)) &&
               (!m_colorSpace.m_present ||
                p_serializer->writeSingleUInt8Variable(vek::String("colorSpace"), colorSpace, 0, 1, nullptr)) &&
               p_serializer->writeSingleObject<vek::IPalette>(vek::String("palette"), nullptr) &&
               p_serializer->writeSingleObject<vek::IDataFormatInfo>(vek::String("colorDataFormatInfo"),
                                                                     m_colorInfo) &&
               p_serializer->writeSingleObject<vek::IDataFormatInfo>(vek::String("alphaDataFormatInfo"),
                                                                     m_alphaInfo) &&
               (!m_hasData ||
                p_serializer->writeMultipleUInt8Variables(vek::String("data"), static_cast<uint32_t>(m_data.size()),
                                                          m_data.data(), 16, 0)) &&
               (!m_hasAlphaData || p_serializer->writeMultipleUInt8Variables(
                                       vek::String("alphaData"), static_cast<uint32_t>(m_alphaData.size()),
                                       m_alphaData.data(), 16, 0));
    }

    // Left at its defaults the writer stores a 0 by 0 luminance image with null infos and two
    // empty arrays, so a test sets just the fields it is about.
    Scalar m_width = {true, 0};
    Scalar m_height = {true, 0};
    Scalar m_format = {true, vek::VEK_PIXEL_FORMAT_LUMINANCE_8};
    Scalar m_colorSpace = {true, vek::VEK_COLOR_SPACE_RGB};
    // Held (released with the writer).
    vek::IDataFormatInfo* m_colorInfo = nullptr;
    vek::IDataFormatInfo* m_alphaInfo = nullptr;
    // False leaves the field out, while true with an empty m_data stores an array of no elements.
    // These are two different inputs for the loader.
    bool m_hasData = true;
    std::vector<uint8_t> m_data;
    bool m_hasAlphaData = true;
    std::vector<uint8_t> m_alphaData;
};

// The stored fields (which are released) saved in the encoding and loaded
// again as an image, or null.
inline vek::IImage* loadStoredImage(StoredImageFields* p_fields, const char* p_encoding)
{
    vek::Array<unsigned char> bytes;
    // A failed save is recorded but does not stop the function, which still tries to load the
    // bytes it has.
    EXPECT_EQ(1, vek_saveToData(p_fields, bytes, vek::String(p_encoding), 0, vek::String("/tmp/")));
    // The infos held by the writer lose its references here too, so the caller must not touch
    // p_fields afterwards.
    p_fields->release();
    vek::IObject* loaded = vek_loadFromData(bytes, vek::String(p_encoding), vek::String("/tmp/"));
    // Null is not recorded as a failure, so a test can use it to check that stored values are
    // refused.
    if (loaded == nullptr) {
        return nullptr;
    }
    // An object of another type is a test failure. It is released below, because the caller gets
    // null and could not do it.
    vek::IImage* image = dynamic_cast<vek::IImage*>(loaded);
    EXPECT_NE(nullptr, image);
    if (image == nullptr) {
        loaded->release();
    }
    return image;
}

}  // namespace vek_test

#endif
