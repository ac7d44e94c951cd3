// The text writers' byte output: whatever the pieces' sizes and the array's
// storage mode, the array ends with exactly the bytes appended, also when a
// long piece makes the array move while the output writes into its spare
// room.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_core/io/vek_text_output.h"

namespace test_text_output {

using namespace vek;

TEST(TextOutput, PiecesOfEverySizeArriveInOrder)
{
    struct Mode {
        const char* m_name;
        uint32_t m_storageMode;
        uint32_t m_growthPolicy;
    };
    const Mode modes[] = {
        {"default", 0, 0},
        {"grow only", ARRAY_STORAGE_GROW_ONLY, 0},
        {"fitted, powers of two", ARRAY_STORAGE_FITTED, ARRAY_GROWTH_POWER_OF_TWO},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.m_name);
        Array<unsigned char> output;
        if (mode.m_storageMode != 0) {
            ASSERT_EQ(output.setStorageMode(mode.m_storageMode, mode.m_growthPolicy), 1);
        }
        std::string expected;
        {
            TextOutput text(output);
            for (uint32_t piece = 0; piece < 3000; ++piece) {
                // Sizes from 1 to 700: mostly short, now and then past the room left.
                const size_t size = piece % 7 == 0 ? (piece * 37) % 700 + 1 : piece % 13 + 1;
                const std::string bytes(size, static_cast<char>('a' + piece % 26));
                if (size == 1) {
                    text.append(bytes[0]);
                } else {
                    text.append(bytes.data(), bytes.size());
                }
                expected += bytes;
                if (piece % 101 == 0) {
                    text.appendBlanks(piece % 40);
                    expected.append(piece % 40, ' ');
                }
            }
        }
        ASSERT_EQ(output.getSize(), expected.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(output.getData()), output.getSize()), expected);
    }
}

}  // namespace test_text_output
