// A cursor theme made for a test with xcursorgen: "default" under a private
// folder that XCURSOR_PATH names while the object lives (set it before the
// display loads its theme). Each cursor is one image of its own size and
// hot spot, filled with one colour, so a test tells them apart by what the
// compositor receives.
//
//     vek_test::FixtureCursorTheme theme({{"xterm", 10, 10, 5, 5}});
#ifndef VEK_TEST_CURSOR_THEME_H
#define VEK_TEST_CURSOR_THEME_H

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vek_test_environment.h"
#include "vek_test_temporary_trees.h"

namespace vek_test {

// The bytes of a PNG file of p_width x p_height RGBA pixels (8 bits each,
// rows without padding), its image data in stored deflate blocks.
inline std::vector<uint8_t> pngFileBytes(uint32_t p_width, uint32_t p_height, const std::vector<uint8_t>& p_rgba)
{
    // A growing byte buffer used in three roles: the whole file, the payload of the header chunk,
    // and the four checksum bytes that end the zlib stream.
    struct Writer {
        std::vector<uint8_t> m_bytes;
        // Most significant byte first, as PNG and the zlib checksum want it: 300 becomes 00 00 01
        // 2C.
        void u32(uint32_t p_value)
        {
            for (int shift = 24; shift >= 0; shift -= 8) {
                m_bytes.push_back(uint8_t(p_value >> shift));
            }
        }
        // CRC-32 bit by bit, without a table. 0u - (value & 1u) is all ones when the lowest bit is
        // set and 0 otherwise, so the polynomial is applied without a branch.
        static uint32_t crc(const uint8_t* p_data, size_t p_size)
        {
            uint32_t value = 0xFFFFFFFFu;
            for (size_t i = 0; i < p_size; ++i) {
                value ^= p_data[i];
                for (int bit = 0; bit < 8; ++bit) {
                    value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
                }
            }
            return ~value;
        }
        // The length counts the data alone, while the CRC covers type and data; that is why start
        // is taken after the length is written. p_type must have four characters.
        void chunk(const char* p_type, const std::vector<uint8_t>& p_data)
        {
            u32(uint32_t(p_data.size()));
            const size_t start = m_bytes.size();
            m_bytes.insert(m_bytes.end(), p_type, p_type + 4);
            m_bytes.insert(m_bytes.end(), p_data.begin(), p_data.end());
            u32(crc(m_bytes.data() + start, m_bytes.size() - start));
        }
    };
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < p_height; ++y) {
        raw.push_back(0);  // no filter
        // p_rgba must hold at least width * height * 4 bytes, as nothing checks it here. With its
        // filter byte, a row of 10 pixels takes 41 bytes.
        raw.insert(raw.end(), p_rgba.begin() + std::ptrdiff_t(size_t(y) * p_width * 4),
                   p_rgba.begin() + std::ptrdiff_t(size_t(y + 1) * p_width * 4));
    }
    std::vector<uint8_t> zlib = {0x78, 0x01};
    // A stored block has a 16-bit length, hence 65535 at most: 70000 bytes make blocks of 65535
    // and 4465. The test for offset 0 gives empty input its one final block.
    for (size_t offset = 0; offset == 0 || offset < raw.size(); offset += 65535) {
        const size_t length = std::min<size_t>(65535, raw.size() - offset);
        // 1 marks the last block. The length follows with its low byte first, then its complement,
        // the opposite byte order to the PNG fields.
        zlib.push_back(offset + length >= raw.size() ? 1 : 0);
        zlib.push_back(uint8_t(length));
        zlib.push_back(uint8_t(length >> 8));
        zlib.push_back(uint8_t(~length));
        zlib.push_back(uint8_t(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + std::ptrdiff_t(offset), raw.begin() + std::ptrdiff_t(offset + length));
    }
    // Adler-32 over the uncompressed rows, filter bytes included. Taking the remainder at each
    // step keeps both sums far below 32 bits.
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Writer adler;
    adler.u32((b << 16) | a);
    zlib.insert(zlib.end(), adler.m_bytes.begin(), adler.m_bytes.end());
    Writer file;
    file.m_bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Writer header;
    header.u32(p_width);
    header.u32(p_height);
    header.m_bytes.insert(header.m_bytes.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    file.chunk("IHDR", header.m_bytes);
    file.chunk("IDAT", zlib);
    file.chunk("IEND", {});
    return file.m_bytes;
}

class FixtureCursorTheme {
public:
    struct Cursor {
        std::string m_name;
        uint32_t m_width;
        uint32_t m_height;
        uint32_t m_hotX;
        uint32_t m_hotY;
        // Red is in the top byte and alpha in the lowest, so the default is 20, 40, 80 in hex,
        // fully opaque.
        uint32_t m_rgba = 0x204080FF;
    };

    explicit FixtureCursorTheme(const std::vector<Cursor>& p_cursors)
    {
        // Without a folder XCURSOR_PATH is left as it was, and no cursor is made.
        if (!m_directory.made()) {
            return;
        }
        m_folder = m_directory.path();
        const std::string cursors = m_folder + "/default/cursors";
        // mkdir makes one level at a time, so "default" has to come before "cursors".
        mkdir((m_folder + "/default").c_str(), 0700);
        mkdir(cursors.c_str(), 0700);
        for (const Cursor& cursor : p_cursors) {
            std::vector<uint8_t> rgba;
            for (uint32_t i = 0; i < cursor.m_width * cursor.m_height; ++i) {
                rgba.insert(rgba.end(), {uint8_t(cursor.m_rgba >> 24), uint8_t(cursor.m_rgba >> 16),
                                         uint8_t(cursor.m_rgba >> 8), uint8_t(cursor.m_rgba)});
            }
            const std::string png = m_folder + "/" + cursor.m_name + ".png";
            const std::string config = m_folder + "/" + cursor.m_name + ".cfg";
            const std::vector<uint8_t> bytes = pngFileBytes(cursor.m_width, cursor.m_height, rgba);
            writeFile(png, std::string(bytes.begin(), bytes.end()));
            // 24 is the nominal size and is the same for each cursor; the image keeps its own
            // width and height. The hot spot and the picture's path follow.
            writeFile(config, "24 " + std::to_string(cursor.m_hotX) + " " + std::to_string(cursor.m_hotY) + " " +
                                  png + "\n");
            // The shell splits this line at spaces, so cursor names must be plain words.
            const std::string command = "xcursorgen " + config + " " + cursors + "/" + cursor.m_name;
            // A failing or absent xcursorgen fails the test, but the remaining cursors are still
            // made.
            EXPECT_EQ(0, std::system(command.c_str())) << command;
        }
        m_path.reset(new ScopedEnvironmentVariable("XCURSOR_PATH", m_folder));
    }
    FixtureCursorTheme(const FixtureCursorTheme&) = delete;
    FixtureCursorTheme& operator=(const FixtureCursorTheme&) = delete;

private:
    // ASSERT needs a function that returns void, which a constructor is not. On failure it leaves
    // this function only, and the constructor goes on.
    static void writeFile(const std::string& p_path, const std::string& p_bytes)
    {
        FILE* file = std::fopen(p_path.c_str(), "wb");
        ASSERT_NE(nullptr, file) << p_path;
        std::fwrite(p_bytes.data(), 1, p_bytes.size(), file);
        std::fclose(file);
    }

    TemporaryDirectory m_directory{"vek-test-cursors"};
    std::string m_folder;
    // Declared last and so destroyed first: the variable stops naming the folder before
    // m_directory goes.
    std::unique_ptr<ScopedEnvironmentVariable> m_path;
};

}  // namespace vek_test

#endif
