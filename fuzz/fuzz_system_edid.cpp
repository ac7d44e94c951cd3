// EDID monitor names from arbitrary bytes, in an exactly sized heap buffer:
// fewer than 128 bytes give no name; otherwise the name is the first
// monitor-name descriptor's text, at most 13 bytes, without a line feed or
// zero, and never read from outside the buffer. The first bytes also drive
// the refresh-rate and scale rules, which must stay in range.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "vek_system/x11/vek_xrandr_monitor_rules.h"

namespace {

using vek_fuzz::check;

// The name the descriptors give, worked out independently.
std::vector<uint8_t> expectedName(const std::vector<uint8_t>& p_data)
{
    if (p_data.size() < 128) {
        return {};
    }
    for (size_t offset = 54; offset <= 108; offset += 18) {
        if (p_data[offset] == 0 && p_data[offset + 3] == 0xFC) {
            std::vector<uint8_t> name;
            for (size_t index = 0; index < 13; ++index) {
                const uint8_t byte = p_data[offset + 5 + index];
                if (byte == 0x0A || byte == 0) {
                    break;
                }
                name.push_back(byte);
            }
            return name;
        }
    }
    return {};
}

uint64_t readValue(const uint8_t* p_data, size_t p_size, size_t p_offset, size_t p_bytes)
{
    uint64_t value = 0;
    for (size_t index = 0; index < p_bytes && p_offset + index < p_size; ++index) {
        value |= static_cast<uint64_t>(p_data[p_offset + index]) << (8 * index);
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
    const std::vector<uint8_t> bytes(p_data, p_data + p_size);
    uint8_t* copy = new uint8_t[p_size > 0 ? p_size : 1];
    if (p_size > 0) {
        std::memcpy(copy, p_data, p_size);
    }
    const vek::String name = vek::vek_getEdidMonitorName(p_size > 0 ? copy : nullptr, p_size);
    delete[] copy;
    const std::vector<uint8_t> expected = expectedName(bytes);
    const size_t length = std::strlen(name.getData());
    check(length <= 13);
    check(length == expected.size());
    check(length == 0 || std::memcmp(name.getData(), expected.data(), length) == 0);

    const vek::Rational<int32_t> rate = vek::vek_getModeRefreshRate(
        readValue(p_data, p_size, 0, 8), static_cast<uint32_t>(readValue(p_data, p_size, 8, 4)),
        static_cast<uint32_t>(readValue(p_data, p_size, 12, 4)));
    check((rate.n == 0 && rate.d == 1) || (rate.n >= 0 && rate.d == 1000));
    const double scale = vek::vek_getMonitorScaleFactor(static_cast<int32_t>(readValue(p_data, p_size, 16, 4)),
                                                        static_cast<int32_t>(readValue(p_data, p_size, 20, 4)));
    check(scale == scale);
    return 0;
}
