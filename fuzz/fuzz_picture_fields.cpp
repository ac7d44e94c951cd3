// Palettes and diffmaps read from raw and vbf streams whose fields hold
// arbitrary values, then used: the reading must refuse what does not agree,
// and nothing that loads may reach outside its bytes. The first byte
// chooses the encoding (bit 0) and the class (bit 1); then come the 32-bit
// fields (little endian: a palette's count and format, a diffmap's six
// sizes) and the rest is the "data" array.
#include <cstdint>
#include <cstring>
#include <vector>

#include "../tests/vek_picture/palette/vek_test_stored_fields.h"
#include "fuzz_basics.h"
#include "fuzz_picture_setup.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/picture/vek_i_diffmap.h"
#include "vek_common/picture/vek_i_palette.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace {

using vek_fuzz::QuietPicture;

// Builds a stored palette or diffmap with arbitrary field values, loads it and works on whatever
// the loader accepts. The entry point reads the fields with fieldAt, saves them through a
// StoredFields object that carries the class name and GUID of the wanted class, and loads the
// saved bytes back. The result goes to usePalette or useDiffmap, which run conversions and drawing
// mainly for the memory they touch and check a few results. Fields past the end of the input read
// as zero, so a short input still gives a full set.
uint32_t fieldAt(const uint8_t* p_data, size_t p_size, size_t p_offset)
{
    uint32_t value = 0;
    for (size_t index = 0; index < 4; ++index) {
        // A field cut off by the end keeps the bytes it has: 01 02 and then nothing gives 0x0201 =
        // 513.
        if (p_offset + index < p_size) {
            value |= uint32_t(p_data[p_offset + index]) << (8 * index);
        }
    }
    return value;
}

void usePalette(vek::IPalette* p_palette)
{
    const vek::PixelFormatEnum formats[] = {vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_RGBA_128_LE_FLOAT,
                                            vek::VEK_PIXEL_FORMAT_LUMINANCE_64_LE_DOUBLE,
                                            vek::VEK_PIXEL_FORMAT_RGB_565_16_LE};
    for (vek::PixelFormatEnum format : formats) {
        vek::IPalette* destination = vek_createObject<vek::IPalette>();
        vek_fuzz::check(destination != nullptr);
        // The 64 is fixed whatever the loaded count is, so the two conversions below can meet
        // palettes of different lengths.
        destination->init(64, format);
        p_palette->convert(destination);
        destination->convert(p_palette);
        destination->release();
    }
    // Source and destination are the same object here, so the conversion must cope with reading
    // what it writes.
    p_palette->convert(p_palette);
    // Comes last because it changes the palette itself. A refusal is accepted; after success each
    // index takes 3 bytes, so 256 of them need 768.
    if (p_palette->convertFormat(vek::VEK_PIXEL_FORMAT_BGR_24)) {
        vek_fuzz::check(p_palette->getDataSize() == size_t(p_palette->getNumOfIndices()) * 3);
    }
}

void useDiffmap(vek::IDiffmap* p_diffmap)
{
    vek::Array<vek::Rect<int>> rects;
    p_diffmap->extractRects(rects, 1);
    vek::IDiffmap* other = vek_createObject<vek::IDiffmap>();
    vek_fuzz::check(other != nullptr);
    // Neither 7 nor 5 divides 256 (256 = 36 x 7 + 4 = 51 x 5 + 1), and the values do not follow
    // the loaded diffmap, so the calls below can meet two different layouts.
    other->init(256, 256, 7, 5, 0);
    p_diffmap->convert(other, 2);
    other->convert(p_diffmap, 3);
    other->drawDiffmap(p_diffmap, 4);
    p_diffmap->drawDiffmap(other, 5);
    other->release();
    vek::IDiffmap* slice = p_diffmap->createSlice(1, 3);
    vek_fuzz::check(slice != nullptr);
    p_diffmap->drawDiffmap(slice, 6);
    slice->release();
    // The rectangle begins at a negative coordinate, and its 1000s can exceed a small image, so
    // drawing has to clip it.
    p_diffmap->drawRect(vek::Rect<int>(-5, 1, 1000, 1000), 7);
    p_diffmap->printToLog(vek::LOG_LEVEL_DEBUG, 0);
    // At 0xFFFFFFFF, adding one would wrap to 0 in 32 bits, so such a size is left alone.
    if (p_diffmap->getImageWidth() < 0xFFFFFFFFu && p_diffmap->getImageHeight() < 0xFFFFFFFFu) {
        p_diffmap->changeSize(p_diffmap->getImageWidth() + 1, p_diffmap->getImageHeight() + 1);
    }
    // Kept to the end because, with 0 as the second argument, extraction must leave the diffmap
    // empty, as the next line checks.
    p_diffmap->extractRects(rects, 0);
    vek_fuzz::check(p_diffmap->isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietPicture s_picture;
    if (p_size == 0) {
        return 0;
    }
    // The two bits are independent: first byte 3 means a diffmap in vbf, 0 a palette in raw.
    const bool diffmap = (p_data[0] & 2) != 0;
    const vek::String format((p_data[0] & 1) != 0 ? "vbf" : "raw");
    const size_t fieldCount = diffmap ? 6 : 2;
    std::vector<vek_test::StoredField> fields;
    static const char* const s_diffmapNames[6] = {"imageWidth", "imageHeight", "hBlocks",
                                                  "vBlocks",    "blockWidth",  "blockHeight"};
    for (size_t index = 0; index < fieldCount; ++index) {
        // Fields start at byte 1, four bytes apart: a diffmap's sixth is at 21 to 24 and its data
        // at 25, while a palette's data starts at 9.
        const uint32_t value = fieldAt(p_data, p_size, 1 + 4 * index);
        if (diffmap) {
            fields.push_back({s_diffmapNames[index], false, value});
        } else {
            fields.push_back({index == 0 ? "numOfIndices" : "format", index == 1, value});
        }
    }
    const size_t dataStart = 1 + 4 * fieldCount;
    std::vector<uint8_t> bytes;
    // An input that ends within or right after the fields leaves the array empty.
    if (p_size > dataStart) {
        bytes.assign(p_data + dataStart, p_data + p_size);
    }
    vek_test::StoredFields* stored =
        new vek_test::StoredFields(diffmap ? "Diffmap" : "Palette",
                                   diffmap ? VEK_DIFFMAP_CLASS_GUID : VEK_PALETTE_CLASS_GUID, fields, bytes);
    vek::Array<unsigned char> saved;
    const vek::String directory("/nonexistent-picture-fuzz/");
    // Saving must succeed whatever the values are; refusing bad ones is the loader's part, so a
    // null object below is a normal outcome.
    vek_fuzz::check(vek_saveToData(stored, saved, format, 0, directory) == 1);
    stored->release();
    vek::IObject* object = vek_loadFromData(saved, format, directory);
    if (object == nullptr) {
        return 0;
    }
    if (diffmap) {
        vek::IDiffmap* loaded = dynamic_cast<vek::IDiffmap*>(object);
        // Once something loads, it must be of the class whose GUID was stored.
        vek_fuzz::check(loaded != nullptr);
        useDiffmap(loaded);
    } else {
        vek::IPalette* loaded = dynamic_cast<vek::IPalette*>(object);
        vek_fuzz::check(loaded != nullptr);
        usePalette(loaded);
    }
    object->release();
    return 0;
}
