// The input of a fuzz target read front to back: bytes, little-endian
// integers and runs of bytes; past the end every byte reads as 0.
#ifndef VEK_FUZZ_READER_H
#define VEK_FUZZ_READER_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vek_fuzz {

class Reader {
public:
    Reader(const uint8_t* p_data, size_t p_size) : m_data(p_data), m_size(p_size) {}

    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    uint16_t u16()
    {
        const uint16_t low = byte();
        return static_cast<uint16_t>(low | static_cast<uint16_t>(byte() << 8));
    }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    uint32_t u32()
    {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            value |= uint32_t(byte()) << shift;
        }
        return value;
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    std::vector<uint8_t> bytes(size_t p_count)
    {
        std::vector<uint8_t> read;
        while (read.size() < p_count) {
            read.push_back(byte());
        }
        return read;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

}  // namespace vek_fuzz

#endif
