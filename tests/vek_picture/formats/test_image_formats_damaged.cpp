// Damaged and crafted image files, a few bytes each: headers claiming more
// pixels than the data holds, files cut short, palettes with entries
// missing, 16-bit PNM samples and images without pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "vek_common/picture/vek_i_image.h"
#include "vek_picture/formats/vek_stb_png_checks.h"
#include "vek_picture/formats/vek_test_image_files.h"
#include "vek_picture/image/vek_test_picture_setup.h"

namespace test_image_formats_damaged {

using namespace vek;
using namespace vek_test;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low p_count bytes of the value, least significant first: 0x0102 with a count of 2
// gives 02 01. Higher bytes are dropped without notice, and a count above 4 would shift a 32-bit
// value too far.
void putLittle(Bytes& p_bytes, uint32_t p_value, int p_count)
{
    for (int index = 0; index < p_count; ++index) {
        p_bytes.push_back(uint8_t(p_value >> (8 * index)));
    }
}

// Appends the low p_count bytes with the most significant first, as PSD, PIC, PNG and JPEG store
// their numbers: 16384 in two bytes gives 40 00.
void putBig(Bytes& p_bytes, uint32_t p_value, int p_count)
{
    for (int index = p_count - 1; index >= 0; --index) {
        p_bytes.push_back(uint8_t(p_value >> (8 * index)));
    }
}

// Adds the characters alone, with no length before them and no zero after them, so signatures and
// chunk types keep their exact size.
void putText(Bytes& p_bytes, const std::string& p_text)
{
    p_bytes.insert(p_bytes.end(), p_text.begin(), p_text.end());
}

// Takes the first part by value and extends that copy, so the caller's bytes stay as they are and
// calls can be nested to chain several parts.
Bytes joined(Bytes p_first, const Bytes& p_second)
{
    p_first.insert(p_first.end(), p_second.begin(), p_second.end());
    return p_first;
}

// A BMP of the header size 40 or 12, its colour table and rows as given.
Bytes bmp(int32_t p_width, int32_t p_height, uint32_t p_bits, const Bytes& p_table, const Bytes& p_rows,
          uint32_t p_headerSize = 40)
{
    Bytes file;
    putText(file, "BM");
    // The file size field counts the 14-byte file header too: a 4 x 1 picture of 8 bits with a
    // 4-byte table and one 4-byte row gives 14 + 40 + 4 + 4 = 62.
    putLittle(file, uint32_t(14 + p_headerSize + p_table.size() + p_rows.size()), 4);
    putLittle(file, 0, 4);
    // Offset of the pixel rows from the start of the file, stored at byte 10. It grows with the
    // colour table, so a short table leaves no gap before the rows.
    putLittle(file, uint32_t(14 + p_headerSize + p_table.size()), 4);
    putLittle(file, p_headerSize, 4);
    // The 12-byte header stores width and height in 16 bits and ends after the bit count: 4 + 2 +
    // 2 + 2 + 2 = 12.
    if (p_headerSize == 12) {
        putLittle(file, uint32_t(p_width), 2);
        putLittle(file, uint32_t(p_height), 2);
        putLittle(file, 1, 2);
        putLittle(file, p_bits, 2);
    } else {
        putLittle(file, uint32_t(p_width), 4);
        putLittle(file, uint32_t(p_height), 4);
        putLittle(file, 1, 2);
        putLittle(file, p_bits, 2);
        // Sixteen bytes of the header are written by now, and 24 zeros complete the 40. They mean
        // uncompressed rows and leave the count of colours used at zero, so the header doesn't
        // tell how many entries the table really has.
        file.resize(file.size() + 24, 0);
    }
    return joined(joined(file, p_table), p_rows);
}

// A top-down TGA without colour map.
Bytes tga(uint32_t p_width, uint32_t p_height, uint8_t p_type, uint8_t p_bits, const Bytes& p_data)
{
    // Twelve bytes up to the picture size, with the type at index 2: 2 is plain true colour, 10 is
    // run-length coded. Two sizes, the bit count and the descriptor make it 18 bytes, the length
    // from which a cut TGA must be named.
    Bytes file = {0, 0, p_type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    putLittle(file, p_width, 2);
    putLittle(file, p_height, 2);
    file.push_back(p_bits);
    // Bit 5 of the descriptor puts the first row at the top, so the data is given in reading
    // order.
    file.push_back(0x20);
    return joined(file, p_data);
}

// An RGB PSD of 8-bit samples with empty mode, resource and layer sections.
Bytes psd(uint32_t p_channels, uint32_t p_width, uint32_t p_height, uint32_t p_compression, const Bytes& p_data)
{
    Bytes file;
    putText(file, "8BPS");
    putBig(file, 1, 2);
    file.resize(file.size() + 6, 0);
    putBig(file, p_channels, 2);
    // PSD stores the height before the width, the reverse of this function's parameters.
    putBig(file, p_height, 4);
    putBig(file, p_width, 4);
    putBig(file, 8, 2);
    putBig(file, 3, 2);
    // Three zero lengths of four bytes, one for each empty section. With the 26-byte header before
    // them and the compression field after them the pixel data starts at byte 40.
    file.resize(file.size() + 12, 0);
    putBig(file, p_compression, 2);
    return joined(file, p_data);
}

// Turns a text header into a buffer of its own, ready for joined(). The terminating zero is left
// out, as it would count as the first byte of the pixel data.
Bytes text(const std::string& p_text)
{
    return Bytes(p_text.begin(), p_text.end());
}

// A baseline JPEG frame of one component, without any scan.
Bytes jpegWithoutScan(uint32_t p_width, uint32_t p_height)
{
    // Start of image, then a baseline frame header. Its length of 11 counts itself (2), the
    // precision (1), height and width (4), the component count (1) and one component (3).
    Bytes file = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8};
    putBig(file, p_height, 2);
    putBig(file, p_width, 2);
    // One component with number 1, sampling 1 x 1 and quantisation table 0, followed directly by
    // the end-of-image marker.
    const Bytes rest = {1, 1, 0x11, 0, 0xFF, 0xD9};
    return joined(file, rest);
}

// A Softimage PIC whose one packet holds its RGB values as mixed runs,
// which follow.
Bytes picOfMixedRuns(uint32_t p_width, uint32_t p_height, const Bytes& p_runs = {})
{
    Bytes file = {0x53, 0x80, 0xF6, 0x34};
    // Pads to an absolute size of 88, not by 88 bytes, because the "PICT" mark has a fixed place
    // in the file.
    file.resize(88, 0);
    putText(file, "PICT");
    putBig(file, p_width, 2);
    putBig(file, p_height, 2);
    file.resize(file.size() + 8, 0);
    // The packet entry says that no other packet follows, 8 bits per channel, mixed run-length
    // coding, and the red, green and blue channels in the top three bits of the mask.
    const Bytes packet = {0, 8, 2, 0xE0};
    return joined(joined(file, packet), p_runs);
}

// Writes a complete chunk whose length and checksum are right, so a test that hands it odd
// contents is refused for those contents and not for the chunk around them.
void putPngChunk(Bytes& p_png, const char* p_type, const Bytes& p_data)
{
    putBig(p_png, uint32_t(p_data.size()), 4);
    // Remembered after the length is written, because the CRC covers the type and the data but not
    // the length.
    const size_t start = p_png.size();
    putText(p_png, p_type);
    p_png.insert(p_png.end(), p_data.begin(), p_data.end());
    putBig(p_png, uint32_t(crc32(0, p_png.data() + start, uInt(p_png.size() - start))), 4);
}

// One row of 8-bit indices into the palette.
Bytes indexedPng(const Bytes& p_indices, const Bytes& p_palette)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    // The picture is as wide as there are indices and one row high, so a test spells out its
    // pixels directly.
    putBig(header, uint32_t(p_indices.size()), 4);
    putBig(header, 1, 4);
    const Bytes rest = {8, 3, 0, 0, 0};
    putPngChunk(png, "IHDR", joined(header, rest));
    putPngChunk(png, "PLTE", p_palette);
    // A PNG row starts with a filter byte; 0 means the indices follow unchanged.
    const Bytes row = joined({0}, p_indices);
    // compress() needs room for the worst case. It stores the real length in size, and the buffer
    // is trimmed to it so that no unused bytes end up in the IDAT chunk.
    Bytes packed(compressBound(uLong(row.size())));
    uLongf size = uLongf(packed.size());
    EXPECT_EQ(Z_OK, compress(packed.data(), &size, row.data(), uLong(row.size())));
    packed.resize(size);
    putPngChunk(png, "IDAT", packed);
    putPngChunk(png, "IEND", {});
    return png;
}

// Builds the 13 data bytes of an IHDR chunk: two sizes of four bytes, then depth, colour type,
// compression 0, filter method 0 and interlacing.
Bytes pngHeader(uint32_t p_width, uint32_t p_height, uint8_t p_depth, uint8_t p_colourType, uint8_t p_interlace)
{
    Bytes header;
    putBig(header, p_width, 4);
    putBig(header, p_height, 4);
    const Bytes rest = {p_depth, p_colourType, 0, 0, p_interlace};
    return joined(header, rest);
}

using PngChunks = std::vector<std::pair<std::string, Bytes>>;

// Writes the signature and then the given chunks in their order. It adds nothing by itself, IHDR
// and IEND included, so a test can place a chunk before the header, after the image data or
// several times.
Bytes pngOf(const PngChunks& p_chunks)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& chunk : p_chunks) {
        putPngChunk(png, chunk.first.c_str(), chunk.second);
    }
    return png;
}

// Compresses the bytes into a complete zlib stream: a two-byte header, the deflate data and four
// bytes of Adler-32. The tests cut or alter those parts by counting from either end.
Bytes zlibOf(const Bytes& p_bytes)
{
    Bytes packed(compressBound(uLong(p_bytes.size())));
    uLongf size = uLongf(packed.size());
    EXPECT_EQ(Z_OK, compress2(packed.data(), &size, p_bytes.data(), uLong(p_bytes.size()), 9));
    packed.resize(size);
    return packed;
}

// The rows of an image (the seven passes of an interlaced one), each with a
// filter byte going through the five filters, then pseudo-random samples.
Bytes pngRows(uint32_t p_width, uint32_t p_height, uint32_t p_bitsPerPixel, bool p_interlaced)
{
    // The Adam7 pattern of PNG: the first row of each table is for x, the second for y. Pass p
    // takes the columns start, start + step and so on, and the rows likewise.
    static const uint32_t s_start[2][7] = {{0, 4, 0, 2, 0, 1, 0}, {0, 0, 4, 0, 2, 0, 1}};
    static const uint32_t s_step[2][7] = {{8, 8, 4, 4, 2, 2, 1}, {8, 8, 8, 4, 4, 2, 2}};
    Bytes rows;
    uint32_t seed = 7;
    for (int pass = 0; pass < (p_interlaced ? 7 : 1); ++pass) {
        // Columns of this pass, rounded up. At width 13 the second pass starts at 4 with step 8,
        // so (13 + 7 - 4) / 8 = 2, the columns 4 and 12. The start is below the step, so the
        // unsigned subtraction can't wrap.
        const uint32_t width = p_interlaced ? (p_width + s_step[0][pass] - 1 - s_start[0][pass]) / s_step[0][pass] : p_width;
        const uint32_t height = p_interlaced ? (p_height + s_step[1][pass] - 1 - s_start[1][pass]) / s_step[1][pass] : p_height;
        // A pass without columns contributes nothing, not even filter bytes, as PNG demands.
        for (uint32_t y = 0; width > 0 && y < height; ++y) {
            // The filter follows from the bytes written so far. For 37 x 5 RGBA each row takes 149
            // bytes, so the five rows get the filters 0, 4, 3, 2 and 1.
            rows.push_back(uint8_t(rows.size() % 5));
            // Rows are padded to whole bytes: 19 pixels of 1 bit take (19 + 7) / 8 = 3 bytes.
            for (uint32_t x = 0; x < (width * p_bitsPerPixel + 7) / 8; ++x) {
                // The seed starts at a fixed value and wraps as unsigned arithmetic does, so each
                // run of the tests sees the same samples.
                seed = seed * 1103515245u + 12345u;
                rows.push_back(uint8_t(seed >> 16));
            }
        }
    }
    return rows;
}

// The resolution line names the height first and the width second, so the two parameters change
// places in the text.
std::string radianceHeader(uint32_t p_width, uint32_t p_height)
{
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(p_height) + " +X " + std::to_string(p_width) +
           "\n";
}

// The position just past the first occurrence of the pattern.
size_t after(const Bytes& p_bytes, const Bytes& p_pattern)
{
    // Compares at each position where the pattern still fits, so the iterators stay inside the
    // file. A missing pattern fails the test and gives the end of the bytes as a usable position.
    for (size_t at = 0; at + p_pattern.size() <= p_bytes.size(); ++at) {
        if (std::equal(p_pattern.begin(), p_pattern.end(), p_bytes.begin() + long(at))) {
            return at + p_pattern.size();
        }
    }
    ADD_FAILURE() << "pattern not found";
    return p_bytes.size();
}

// Encodes a test picture with the library's own saver. A failed export is only reported, so the
// caller still gets whatever bytes there are; the picture is released here in either case.
Bytes saved(PixelFormatEnum p_format, uint32_t p_width, uint32_t p_height, const char* p_extension)
{
    IImage* image = makeImage(p_format, p_width, p_height);
    Bytes bytes;
    EXPECT_TRUE(exportData(image, bytes, p_extension));
    image->release();
    return bytes;
}

// The log lines written while the call ran.
template <typename Call>
std::string loggedBy(const PictureSetup& p_setup, Call p_call)
{
    // The log length before the call marks where the new text starts. A call that logs nothing
    // gives an empty string.
    const size_t before = p_setup.logText().size();
    p_call();
    return p_setup.logText().substr(before);
}

// The messages of log lines, without their times and threads.
std::vector<std::string> messagesOf(const std::string& p_logged)
{
    std::vector<std::string> messages;
    std::istringstream lines(p_logged);
    for (std::string line; std::getline(lines, line);) {
        // Cuts at the first " - " and keeps the separator. A line without one is kept whole, so no
        // text is lost from the comparison.
        const size_t start = line.find(" - ");
        messages.push_back(start == std::string::npos ? line : line.substr(start));
    }
    return messages;
}

// A short file whose header promises a huge picture. m_kind is the format name that must stand in
// front of the words of the refusal.
struct Claim {
    const char* m_label;
    const char* m_extension;
    Bytes m_bytes;
    const char* m_kind;
};

// A complete, loadable file that the test shortens byte by byte. It has to load as a whole first,
// or the refusal of its cuts would prove nothing.
struct Damaged {
    const char* m_label;
    const char* m_extension;
    Bytes m_bytes;
    // The name in the warning of every cut from this length on.
    const char* m_kind;
    // Usually the length of the header. Shorter cuts must be refused too, but their message isn't
    // checked for the name. A value equal to the file size turns the name check off, since a cut
    // is always shorter.
    size_t m_namedFrom;
};

}  // namespace

// First the promises a file can't keep must be refused by name, then files at the dense end of
// each coding must still load. The two halves hold the size check from both sides: loosening it
// breaks the first, tightening it the second.
TEST(ImageFormatsDamaged, HeadersClaimingMorePixelsThanTheDataHoldsAreRefused)
{
    PictureSetup setup;
    const uint32_t side = 16384;
    // At 16384 x 16384 each header claims 268435456 pixels. The width of 40000 is for the flat HDR
    // path: Radiance run-length rows only go up to a width of 32767, so wider rows are read as
    // four plain bytes a pixel.
    const Claim cases[] = {
        {"19-byte PPM", "ppm", text("P6\n16384 16384\n255\n"), "PNM"},
        {"18-byte TGA", "tga", tga(side, side, 2, 24, {}), "TGA"},
        {"18-byte run-length TGA", "tga", tga(side, side, 10, 24, {}), "TGA"},
        {"54-byte BMP", "bmp", bmp(int32_t(side), int32_t(side), 24, {}, {}), "BMP"},
        {"40-byte PSD", "psd", psd(3, side, side, 0, {}), "PSD"},
        {"40-byte run-length PSD", "psd", psd(3, side, side, 1, {}), "PSD"},
        {"HDR header", "hdr", text(radianceHeader(side, side)), "HDR"},
        {"flat HDR header", "hdr", text(radianceHeader(40000, 4096)), "HDR"},
        {"JPEG frame", "jpg", jpegWithoutScan(side, side), "JPEG"},
        {"PIC packets", "pic", picOfMixedRuns(side, side, {0}), "PIC"},
    };
    for (const Claim& test : cases) {
        SCOPED_TRACE(test.m_label);
        // The second round gives an extension that names no format, so the file must be recognised
        // by its contents and refused with the same words.
        for (const char* extension : {test.m_extension, "???"}) {
            const std::string logged = loggedBy(setup, [&] { EXPECT_EQ(nullptr, importData(test.m_bytes, extension)); });
            EXPECT_NE(std::string::npos,
                      logged.find(std::string(test.m_kind) + " header claims more pixels than its data holds"))
                << logged;
        }
    }
    // stb_image allocates a PIC picture before it reads the packet list.
    const std::string logged = loggedBy(setup, [&] { EXPECT_EQ(nullptr, importData(picOfMixedRuns(side, side), "pic")); });
    EXPECT_NE(std::string::npos, logged.find("bad PIC packets")) << logged;

    // The densest codings still load: runs of 128 pixels in TGA and PSD
    // files exactly as long as the bound, and flat pictures saved by each
    // saver.
    const Bytes run = {0xFF, 1, 2, 3};
    // The packet byte 0xFF has its high bit set for a run and a count of 127 + 1 = 128 pixels.
    // Five packets fill the width of 640 with 20 bytes.
    Bytes runs;
    for (int packet = 0; packet < 5; ++packet) {
        runs.insert(runs.end(), run.begin(), run.end());
    }
    // Room for the row length table of a run-length PSD: two bytes for each of the three channels'
    // single row.
    Bytes planes(6, 0);
    for (int channel = 0; channel < 3; ++channel) {
        // In PackBits a byte of 129 repeats the next one 257 - 129 = 128 times, so two pairs fill
        // one channel row of 256 pixels.
        const Bytes twoRuns = {129, uint8_t(channel * 40), 129, uint8_t(channel * 40)};
        planes.insert(planes.end(), twoRuns.begin(), twoRuns.end());
    }
    for (const auto& [bytes, extension] : {std::pair{tga(640, 1, 10, 24, runs), "tga"},
                                           std::pair{psd(3, 256, 1, 1, planes), "psd"}}) {
        IImage* loaded = importData(bytes, extension);
        ASSERT_NE(nullptr, loaded) << extension;
        EXPECT_EQ(1u, loaded->getHeight());
        loaded->release();
    }
    IImage* flat = vek_createObject<IImage>();
    flat->init(512, 96, 0, VEK_PIXEL_FORMAT_RGB_24, VEK_COLOR_SPACE_RGB, VEK_PIXEL_FORMAT_NONE, 0);
    // One value in all bytes makes the picture flat, which lets the run-length savers reach their
    // longest runs.
    std::memset(const_cast<void*>(flat->getData()), 0x40, flat->getDataSize());
    for (const char* extension : {"tga", "hdr", "jpg", "png", "bmp", "qoi"}) {
        Bytes bytes;
        ASSERT_TRUE(exportData(flat, bytes, extension)) << extension;
        IImage* loaded = importData(bytes, extension);
        ASSERT_NE(nullptr, loaded) << extension;
        EXPECT_EQ(512u, loaded->getWidth());
        loaded->release();
    }
    // Released only here because each saver in the loop encodes the same picture.
    flat->release();
}

// Tries all lengths from one byte up to one less than the whole file, so a cut falls inside each
// header field, each row and any end marker.
TEST(ImageFormatsDamaged, EveryCutOfAFileIsRefusedNamingItsFormat)
{
    PictureSetup setup;
    const Bytes jpeg = saved(VEK_PIXEL_FORMAT_RGB_24, 8, 3, "jpg");
    const Bytes hdr = saved(VEK_PIXEL_FORMAT_RGB_24, 8, 3, "hdr");
    const Bytes flatHdr = saved(VEK_PIXEL_FORMAT_RGB_24, 4, 3, "hdr");
    // Two rows: two raw pixels, then a run of two.
    const Bytes pic = picOfMixedRuns(2, 2, {1, 10, 20, 30, 40, 50, 60, 129, 70, 80, 90});
    Bytes pixels(4 * 3 * 3);
    // Gives the values 1, 8, 15 up to 246, all different and none zero, so a row filled up with
    // zeros couldn't pass for real data.
    for (size_t index = 0; index < pixels.size(); ++index) {
        pixels[index] = uint8_t(index * 7 + 1);
    }
    // The last number is where the pixel data starts for most formats: 14 + 40 for BMP, 18 for
    // TGA, the text length for PNM. For JPEG it is the end of the scan header, which for three
    // components is 12 bytes after the marker. PNG is named from the end of its 8-byte signature.
    const Damaged cases[] = {
        {"BMP", "bmp", saved(VEK_PIXEL_FORMAT_RGB_24, 8, 3, "bmp"), "BMP", 54},
        {"run-length TGA", "tga", saved(VEK_PIXEL_FORMAT_RGB_24, 8, 3, "tga"), "TGA", 18},
        // Uncompressed rows were read short without notice.
        {"TGA", "tga", tga(4, 3, 2, 24, pixels), "TGA", 18},
        {"PPM", "ppm", joined(text("P6\n4 3\n255\n"), pixels), "PNM", 11},
        {"16-bit PGM", "pgm", joined(text("P5 3 2 65535\n"), Bytes(pixels.begin(), pixels.begin() + 12)), "PNM", 13},
        {"PSD", "psd", psd(3, 4, 3, 0, Bytes(pixels.begin(), pixels.begin() + 36)), "PSD", 40},
        {"QOI", "qoi", saved(VEK_PIXEL_FORMAT_RGB_24, 8, 3, "qoi"), "QOI", 14},
        {"HDR", "hdr", hdr, "HDR", after(hdr, text("+X 8\n"))},
        {"flat HDR", "hdr", flatHdr, "HDR", after(flatHdr, text("+X 4\n"))},
        {"JPEG", "jpg", jpeg, "JPEG", after(jpeg, {0xFF, 0xDA}) + 12},
        // stb_image grew its image data by a cut chunk's length.
        {"PNG", "png", saved(VEK_PIXEL_FORMAT_RGB_24, 8, 3, "png"), "PNG", 8},
        // stb_image refuses these itself, without naming the format, but
        // crashed on a failed decode of 3 channels.
        {"PIC", "pic", pic, "PIC", pic.size()},
    };
    for (const Damaged& test : cases) {
        SCOPED_TRACE(test.m_label);
        // Proves that the uncut file loads, so the refusals below come from the missing bytes.
        IImage* whole = importData(test.m_bytes, test.m_extension);
        ASSERT_NE(nullptr, whole);
        whole->release();
        for (size_t size = 1; size < test.m_bytes.size(); ++size) {
            SCOPED_TRACE(size);
            const Bytes cut(test.m_bytes.begin(), test.m_bytes.begin() + long(size));
            const std::string logged = loggedBy(setup, [&] { EXPECT_EQ(nullptr, importData(cut, test.m_extension)); });
            // The log folds a line repeating the one before.
            if (size >= test.m_namedFrom && !logged.empty()) {
                EXPECT_NE(std::string::npos, logged.find(test.m_kind)) << logged;
            }
        }
    }

    IImage* rgb = importData(pic, "pic");
    ASSERT_NE(nullptr, rgb);
    EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, rgb->getFormat());
    // The count byte 1 introduces two raw pixels, and 129 a run of 129 - 127 = 2, so the second
    // row is 70, 80, 90 twice.
    EXPECT_EQ((Bytes{10, 20, 30, 40, 50, 60, 70, 80, 90, 70, 80, 90}), packedRows(rgb));
    rgb->release();

    // The warning of a file names its path; a QOI file needs its end marker
    // after the ops, and may have bytes after it.
    TemporaryDirectory directory;
    const Bytes bytes = saved(VEK_PIXEL_FORMAT_RGB_24, 8, 3, "bmp");
    writeFile(directory.file("cut.bmp"), Bytes(bytes.begin(), bytes.end() - 30));
    const std::string logged = loggedBy(setup, [&] { EXPECT_EQ(nullptr, importFile(directory.file("cut.bmp"), "bmp")); });
    EXPECT_NE(std::string::npos, logged.find("Unable to load image from file:" + directory.file("cut.bmp") + " with error:"));
    EXPECT_NE(std::string::npos, logged.find("BMP"));
    Bytes qoi = saved(VEK_PIXEL_FORMAT_RGBA_32, 8, 3, "qoi");
    // The QOI end marker is seven zero bytes and a 1. Changing the last byte leaves the length
    // right, so only a check of the marker itself can refuse the file.
    qoi.back() = 2;
    writeFile(directory.file("bad.qoi"), qoi);
    EXPECT_EQ(nullptr, importData(qoi, "qoi"));
    EXPECT_EQ(nullptr, importFile(directory.file("bad.qoi"), "qoi"));
    EXPECT_NE(std::string::npos, setup.logText().find("Unable to load image from data with error:truncated QOI data"));
    EXPECT_NE(std::string::npos, setup.logText().find("bad.qoi with error:truncated QOI data"));
    // Restores the marker and adds a byte after it, so the marker is no longer the end of the file
    // but still follows the ops.
    qoi.back() = 1;
    qoi.push_back(0x55);
    IImage* longer = importData(qoi, "qoi");
    ASSERT_NE(nullptr, longer);
    longer->release();
}

// stb_image takes a PNG chunk's length before it reads the chunk (a few
// hundred bytes asked for gigabytes), and inflates zeros past the end of a
// deflate stream that does not end.
TEST(ImageFormatsDamaged, PngChunksPastTheDataAndEndlessImageDataAreRefused)
{
    PictureSetup setup;
    const Bytes red = {200, 30, 10};
    const Bytes png = indexedPng({0, 0, 0, 0}, red);
    // An IEND chunk has no data, so it is always 12 bytes long: length, type and CRC.
    const Bytes iend(png.end() - 12, png.end());
    const Bytes body(png.begin(), png.end() - 12);
    Bytes longChunk;
    // Claims 1140850706 bytes of data while 16 follow. A loader that allocates by this number
    // would ask for over a gigabyte before it found the file too short.
    putBig(longChunk, 0x44000012u, 4);
    putText(longChunk, "IDAT");
    longChunk.insert(longChunk.end(), 16, 0);
    // An IDAT that starts a deflate stream and stops: a zlib header, then a
    // dynamic Huffman block cut after its first bytes.
    const Bytes zlibStart = {0x78, 0x9c, 0x05, 0xc1};
    // after() gives the position behind the type, and the length and type take eight bytes, so
    // this keeps everything before the IDAT chunk: signature, header and palette.
    Bytes endless(png.begin(), png.begin() + long(after(png, text("IDAT"))) - 8);
    // The chunk's own length and CRC are right, so what is wrong lies in the deflate stream alone.
    putPngChunk(endless, "IDAT", zlibStart);
    endless.insert(endless.end(), iend.begin(), iend.end());
    const std::pair<const char*, Bytes> cases[] = {
        {"chunk past the data", joined(body, longChunk)},
        {"chunk past the data before IEND", joined(joined(body, longChunk), iend)},
        {"endless image data", endless},
    };
    IImage* whole = importData(png, "png");
    ASSERT_NE(nullptr, whole);
    whole->release();
    for (const auto& item : cases) {
        SCOPED_TRACE(item.first);
        // A setup of its own: the log folds a line repeating the one before.
        PictureSetup caseSetup;
        const std::string logged = loggedBy(caseSetup, [&] { EXPECT_EQ(nullptr, importData(item.second, "png")); });
        EXPECT_NE(std::string::npos, logged.find("truncated PNG data")) << logged;
    }
}

// The check hands stb_image the image data it inflated, in stored blocks,
// or leaves the file to it: either way a file decodes to the same pixels or
// is refused with the same words.
TEST(ImageFormatsDamaged, PngImageDataStoredOrInflatedAgainDecodesTheSame)
{
    const Bytes end;
    const Bytes rgbaHeader = pngHeader(37, 5, 8, 6, 0);
    // Each row is one filter byte and 37 x 4 samples, 149 bytes, so the picture has 745 bytes
    // before compression.
    const Bytes rgbaRows = pngRows(37, 5, 32, false);
    const Bytes rgba = zlibOf(rgbaRows);
    const auto rgbaWith = [&](const Bytes& p_stream) {
        return pngOf({{"IHDR", rgbaHeader}, {"IDAT", p_stream}, {"IEND", end}});
    };
    // Nine bytes more than the rows need, inside the compressed stream. The case of bytes after
    // the stream adds them behind it instead.
    const Bytes bytesMore = zlibOf(joined(rgbaRows, Bytes(9, 1)));
    // Without its last 149 bytes the stream is complete and valid but holds four rows of five.
    const Bytes rowLess = zlibOf(Bytes(rgbaRows.begin(), rgbaRows.end() - 149));
    const Bytes interlacedHeader = pngHeader(13, 11, 16, 4, 1);
    const Bytes interlacedRows = pngRows(13, 11, 32, true);
    const Bytes interlaced = zlibOf(interlacedRows);
    const Bytes interlacedBytesMore = zlibOf(joined(interlacedRows, Bytes(9, 1)));
    Bytes presetDictionary = rgba;
    // Sets the preset dictionary bit. The header check still holds, because 0x7820 is 30752, or 31
    // x 992, so the dictionary flag itself is what gets tested.
    presetDictionary[1] = 0x20;
    Bytes badHeader = rgba;
    // A zlib header read as one big-endian number must be a multiple of 31. Flipping the lowest
    // bit moves it by one and breaks that.
    badHeader[1] ^= 1;
    const Bytes red = {200, 30, 10};
    const size_t third = rgba.size() / 3;
    // Two cases sit on the limit of a stored deflate block, 65535 bytes: 256 x 255 grey has 257 x
    // 255 = 65535 bytes with its filter bytes, and 513 x 255 has 514 x 255 = 131070, exactly two
    // blocks. The next byte would need another block.
    const struct {
        const char* m_label;
        Bytes m_bytes;
        // The answer expected from the check alone. It is separate from decoding: a stream a row
        // short, for example, is STORED and refused later.
        PngImageDataEnum m_check;
        bool m_decodes;
    } cases[] = {
        {"RGBA", rgbaWith(rgba), PngImageDataEnum::STORED, true},
        {"image data split, the zlib header too",
         pngOf({{"IHDR", rgbaHeader},
                {"IDAT", {}},
                {"IDAT", Bytes(rgba.begin(), rgba.begin() + 1)},
                {"tEXt", text("a")},
                {"IDAT", {}},
                {"IDAT", Bytes(rgba.begin() + 1, rgba.begin() + long(third))},
                {"IDAT", Bytes(rgba.begin() + long(third), rgba.end())},
                {"IEND", end}}),
         PngImageDataEnum::STORED, true},
        {"interlaced 16-bit grey and alpha", pngOf({{"IHDR", interlacedHeader}, {"IDAT", interlaced}, {"IEND", end}}),
         PngImageDataEnum::STORED, true},
        {"interlaced with bytes more", pngOf({{"IHDR", interlacedHeader}, {"IDAT", interlacedBytesMore}, {"IEND", end}}),
         PngImageDataEnum::STORED, true},
        {"1-bit grey", pngOf({{"IHDR", pngHeader(19, 3, 1, 0, 0)}, {"IDAT", zlibOf(pngRows(19, 3, 1, false))}, {"IEND", end}}),
         PngImageDataEnum::STORED, true},
        {"one whole stored block",
         pngOf({{"IHDR", pngHeader(256, 255, 8, 0, 0)}, {"IDAT", zlibOf(pngRows(256, 255, 8, false))}, {"IEND", end}}),
         PngImageDataEnum::STORED, true},
        {"two whole stored blocks",
         pngOf({{"IHDR", pngHeader(513, 255, 8, 0, 0)}, {"IDAT", zlibOf(pngRows(513, 255, 8, false))}, {"IEND", end}}),
         PngImageDataEnum::STORED, true},
        {"indexed, palette short", indexedPng({0, 1, 2, 0}, red), PngImageDataEnum::STORED, true},
        {"bytes after the stream", rgbaWith(joined(rgba, Bytes(7, 0x5A))), PngImageDataEnum::STORED, true},
        {"bytes more", rgbaWith(bytesMore), PngImageDataEnum::STORED, true},
        {"a row less", rgbaWith(rowLess), PngImageDataEnum::STORED, false},
        {"preset dictionary", rgbaWith(presetDictionary), PngImageDataEnum::STORED, false},
        {"bad zlib header", rgbaWith(badHeader), PngImageDataEnum::STORED, false},
        {"tRNS after IDAT",
         pngOf({{"IHDR", pngHeader(19, 3, 8, 0, 0)}, {"IDAT", zlibOf(pngRows(19, 3, 8, false))}, {"tRNS", {0, 1}}, {"IEND", end}}),
         PngImageDataEnum::STORED, false},
        {"no Adler-32", rgbaWith(Bytes(rgba.begin(), rgba.end() - 4)), PngImageDataEnum::ENDS, true},
        {"two bytes of the Adler-32", rgbaWith(Bytes(rgba.begin(), rgba.end() - 2)), PngImageDataEnum::ENDS, true},
        {"more than the rows need",
         pngOf({{"IHDR", pngHeader(4, 1, 8, 0, 0)}, {"IDAT", zlibOf(Bytes(100000, 0))}, {"IEND", end}}),
         PngImageDataEnum::ENDS, true},
        {"CgBI", pngOf({{"CgBI", Bytes(4, 0)}, {"IHDR", rgbaHeader}, {"IDAT", rgba}, {"IEND", end}}),
         PngImageDataEnum::ENDS, false},
        {"stream cut", rgbaWith(Bytes(rgba.begin(), rgba.end() - 9)), PngImageDataEnum::UNENDED, false},
        {"stream cut, the Adler-32 there", rgbaWith(joined(Bytes(rgba.begin(), rgba.end() - 9), Bytes(rgba.end() - 4, rgba.end()))),
         PngImageDataEnum::UNENDED, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_label);
        Array<unsigned char> stored;
        EXPECT_EQ(test.m_check, checkPngImageData(test.m_bytes.data(), test.m_bytes.size(), stored));
        std::string logged[2];
        // Index 0 is the result with storing on, index 1 with storing off.
        bool decoded[2] = {};
        std::vector<uint32_t> shape[2];
        Bytes pixels[2];
        for (int way = 0; way < 2; ++way) {
            // This setting outlives the call and import reads it, so it has to be set before the
            // image is loaded.
            setPngImageDataStoring(way == 0);
            // A setup of its own: the log folds a line repeating the one before.
            PictureSetup setup;
            IImage* image = nullptr;
            logged[way] = loggedBy(setup, [&] { image = importData(test.m_bytes, "png"); });
            decoded[way] = image != nullptr;
            if (image != nullptr) {
                shape[way] = {image->getWidth(), image->getHeight(), uint32_t(image->getFormat())};
                pixels[way] = packedRows(image);
                image->release();
            }
        }
        // Turns storing on again for the next case and for later tests. The loop above has no
        // ASSERT that could leave the function before this line.
        setPngImageDataStoring(1);
        EXPECT_EQ(test.m_decodes, decoded[0]) << logged[0];
        // A refusal in both ways leaves shape and pixels empty on both sides, so the comparisons
        // below hold for refused files too.
        EXPECT_EQ(decoded[0], decoded[1]);
        EXPECT_EQ(shape[0], shape[1]);
        EXPECT_EQ(pixels[0], pixels[1]);
        // Compared without times and threads, which differ between two runs even when the words
        // agree.
        EXPECT_EQ(messagesOf(logged[0]), messagesOf(logged[1]));
        if (test.m_check == PngImageDataEnum::UNENDED) {
            EXPECT_NE(std::string::npos, logged[0].find("truncated PNG data")) << logged[0];
        }
    }
}

// Indices beyond the palette must give black pixels and not stray memory, while files that leave
// no place for a palette or never code a component must be refused by name.
TEST(ImageFormatsDamaged, MissingPaletteEntriesAreBlackAndUncodedComponentsRefused)
{
    PictureSetup setup;
    const Bytes red = {200, 30, 10};
    const Bytes redBlackBlackRed = {200, 30, 10, 0, 0, 0, 0, 0, 0, 200, 30, 10};
    // BMP colour tables hold blue, green, red (and a fourth byte but in the
    // 12-byte header).
    const Bytes blueTable = {10, 30, 200, 0};
    // Two entries of three bytes, blue first: 10, 30, 200 is the colour 200, 30, 10, and 90, 80,
    // 70 is 70, 80, 90.
    const Bytes twoEntries = {10, 30, 200, 90, 80, 70};
    struct Paletted {
        const char* m_label;
        const char* m_extension;
        Bytes m_bytes;
        Bytes m_pixels;
    };
    // The 4-bit row packs two indices a byte, high half first, so 0x01 0x20 is 0, 1, 2, 0. The
    // 1-bit row 0x40 is 0, 1, 0 from the top bit on. Zeros pad the BMP rows to four bytes.
    const Paletted cases[] = {
        // A palette shorter than its indices is legal PNG.
        {"PNG", "png", indexedPng({0, 1, 2, 0}, red), redBlackBlackRed},
        {"BMP of 8 bits", "bmp", bmp(4, 1, 8, blueTable, {0, 1, 2, 0}), redBlackBlackRed},
        {"BMP of 4 bits", "bmp", bmp(4, 1, 4, blueTable, {0x01, 0x20, 0, 0}), redBlackBlackRed},
        // stb_image counts no entry of so short a table after a 12-byte
        // header; both are read now.
        {"BMP of 1 bit, 12-byte header", "bmp", bmp(3, 1, 1, twoEntries, {0x40, 0, 0, 0}, 12),
         {200, 30, 10, 70, 80, 90, 200, 30, 10}},
    };
    for (const Paletted& test : cases) {
        SCOPED_TRACE(test.m_label);
        IImage* loaded = importData(test.m_bytes, test.m_extension);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(VEK_PIXEL_FORMAT_RGB_24, loaded->getFormat());
        EXPECT_EQ(test.m_pixels, packedRows(loaded));
        loaded->release();
    }

    // Refused: pixel data inside the header of an indexed BMP, and a JPEG
    // frame whose component no scan codes (stb_image would hand out its
    // buffer unwritten).
    Bytes inside = bmp(4, 1, 8, blueTable, {0, 1, 2, 0});
    // Byte 10 is the low byte of the pixel data offset, 14 + 40 + 4 = 58 before. An offset of 40
    // lies inside the 54 bytes of headers and leaves no room for a colour table.
    inside[10] = 40;
    std::string logged = loggedBy(setup, [&] { EXPECT_EQ(nullptr, importData(inside, "bmp")); });
    EXPECT_NE(std::string::npos, logged.find("BMP without a colour table")) << logged;
    logged = loggedBy(setup, [&] { EXPECT_EQ(nullptr, importData(jpegWithoutScan(16, 16), "jpg")); });
    EXPECT_NE(std::string::npos, logged.find("JPEG component without a scan")) << logged;
}

// PNM samples take two bytes, high byte first, once the maximum is above 255. The loader must keep
// the first byte of each pair, so 0x12 0x34 becomes 0x12.
TEST(ImageFormatsDamaged, SixteenBitPnmSamplesGiveTheirHighByte)
{
    PictureSetup setup;
    const Bytes samples = {0x12, 0x34, 0xAB, 0xCD, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0x01, 0x7F, 0xFE};
    struct Pnm {
        Bytes m_bytes;
        PixelFormatEnum m_format;
        Bytes m_pixels;
    };
    // The second case has a maximum of 1023, and its expected pixels are still the plain high
    // bytes: the samples aren't scaled by the maximum.
    const Pnm cases[] = {
        {joined(text("P5 2 1 65535\n"), Bytes(samples.begin(), samples.begin() + 4)), VEK_PIXEL_FORMAT_LUMINANCE_8,
         {0x12, 0xAB}},
        {joined(text("P6\n2 1\n1023\n"), samples), VEK_PIXEL_FORMAT_RGB_24, {0x12, 0xAB, 0x00, 0xFF, 0x80, 0x7F}},
    };
    for (const Pnm& test : cases) {
        IImage* loaded = importData(test.m_bytes, "pnm");
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(test.m_format, loaded->getFormat());
        EXPECT_EQ(test.m_pixels, packedRows(loaded));
        loaded->release();
    }
}

// A width or height of zero must end in a refusal and not in an empty image object. Only the
// general wording is checked, as the reasons differ between formats.
TEST(ImageFormatsDamaged, ImagesWithoutPixelsAreRefused)
{
    PictureSetup setup;
    Bytes qoi = saved(VEK_PIXEL_FORMAT_RGB_24, 2, 2, "qoi");
    // Bytes 8 to 11 of a QOI header hold the height, after the signature and the width, so the
    // file now claims 2 x 0 pixels.
    std::memset(qoi.data() + 8, 0, 4);
    const std::pair<Bytes, const char*> cases[] = {
        {bmp(16, 0, 24, {}, {}), "bmp"},
        {text("P6\n0 0\n255\n"), "ppm"},
        {psd(3, 0, 0, 0, {}), "psd"},
        {tga(0, 0, 2, 24, {}), "tga"},
        {qoi, "qoi"},
    };
    for (const std::pair<Bytes, const char*>& test : cases) {
        SCOPED_TRACE(test.second);
        const std::string logged = loggedBy(setup, [&] { EXPECT_EQ(nullptr, importData(test.first, test.second)); });
        EXPECT_NE(std::string::npos, logged.find("Unable to load image")) << logged;
    }
}

}  // namespace test_image_formats_damaged
