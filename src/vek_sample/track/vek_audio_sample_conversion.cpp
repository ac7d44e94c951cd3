/*
 * Converts a run of audio values by choosing one specialised loop up front, so no format is tested
 * per sample. The entry point at the end turns each format into a type index and a swap flag.
 * Control then passes through convertFrom, which picks the destination type, and convertOrders,
 * which picks the byte orders, to convertAll. That loop loads a value, maps it with the matching
 * convertSample specialisation and stores it. No state is kept between calls.
 */
#include "vek_sample/track/vek_audio_sample_conversion.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using vek::AudioFormatEnum;

// Copying through memcpy means p_bytes needs no alignment. A swapped value is reversed as raw
// bytes before it becomes a T: bytes 01 02 turn into 02 01, which a little-endian host reads as
// 258.
template <typename T>
T loadSample(const uint8_t* p_bytes, bool p_swap)
{
    T value;
    if (!p_swap) {
        std::memcpy(&value, p_bytes, sizeof(T));
        return value;
    }
    uint8_t reversed[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) {
        reversed[i] = p_bytes[sizeof(T) - 1 - i];
    }
    std::memcpy(&value, reversed, sizeof(T));
    return value;
}

template <typename T>
void storeSample(uint8_t* p_bytes, T p_value, bool p_swap)
{
    if (!p_swap) {
        std::memcpy(p_bytes, &p_value, sizeof(T));
        return;
    }
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &p_value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i) {
        p_bytes[i] = bytes[sizeof(T) - 1 - i];
    }
}

// For integer T only, since numeric_limits gives the smallest positive value, not the lowest, as
// min() of a floating type.
template <typename T>
T clampTo(int64_t p_value)
{
    const int64_t low = std::numeric_limits<T>::min();
    const int64_t high = std::numeric_limits<T>::max();
    return static_cast<T>(p_value < low ? low : (p_value > high ? high : p_value));
}

// A float sample scaled and truncated, within [p_low, p_high]; NaN as 0.
template <typename F>
int64_t floatToInteger(F p_value, F p_scale, int64_t p_low, int64_t p_high)
{
    // This must come first: NaN fails every comparison below and would reach the integer cast,
    // which is undefined for it.
    if (std::isnan(p_value)) {
        p_value = 0;
    }
    if (p_value < F(-1)) {
        return p_low;
    }
    if (p_value > F(1)) {
        return p_high;
    }
    const F scaled = p_value * p_scale;
    // F(p_high) can round up: as a float, INT32_MAX becomes 2147483648. An input of 1.0 scaled by
    // that number is caught here, before a cast that would give one more than p_high.
    if (scaled >= F(p_high)) {
        return p_high;
    }
    if (scaled <= F(p_low)) {
        return p_low;
    }
    return static_cast<int64_t>(scaled);
}

// One sample of the conversion table.
template <typename S, typename D>
D convertSample(S p_value);

template <>
uint8_t convertSample<uint8_t, uint8_t>(uint8_t p_value) { return p_value; }
// 0 gives -127 * 257 = -32639 and 127 gives 0, while 255 gives 32896 and is clamped to 32767.
template <>
int16_t convertSample<uint8_t, int16_t>(uint8_t p_value) { return clampTo<int16_t>((int64_t(p_value) - 127) * 257); }
template <>
int32_t convertSample<uint8_t, int32_t>(uint8_t p_value)
{
    // The product needs 64 bits: for 255 it is 128 * 16843009 = 2155905152, above INT32_MAX, and
    // is clamped.
    return clampTo<int32_t>((int64_t(p_value) - 127) * 16843009);
}
template <>
float convertSample<uint8_t, float>(uint8_t p_value) { return float(int(p_value) - 127) * 0.00390625f; }
template <>
double convertSample<uint8_t, double>(uint8_t p_value) { return double(int(p_value) - 127) * 0.00390625; }

// Division truncates toward zero, so -255 to 255 all land on 127. -32768 gives -128 + 127 = -1,
// clamped to 0, and 32767 gives 254.
template <>
uint8_t convertSample<int16_t, uint8_t>(int16_t p_value) { return clampTo<uint8_t>(p_value / 256 + 127); }
template <>
int16_t convertSample<int16_t, int16_t>(int16_t p_value) { return p_value; }
template <>
int32_t convertSample<int16_t, int32_t>(int16_t p_value) { return clampTo<int32_t>(int64_t(p_value) * 65793); }
template <>
float convertSample<int16_t, float>(int16_t p_value) { return float(p_value) * (1.0f / 32768.0f); }
template <>
double convertSample<int16_t, double>(int16_t p_value) { return double(p_value) * (1.0 / 32768.0); }

template <>
uint8_t convertSample<int32_t, uint8_t>(int32_t p_value) { return clampTo<uint8_t>(p_value / 16777216 + 127); }
template <>
int16_t convertSample<int32_t, int16_t>(int32_t p_value) { return clampTo<int16_t>(p_value / 65536); }
template <>
int32_t convertSample<int32_t, int32_t>(int32_t p_value) { return p_value; }
// The cast to float rounds to 24 significant bits, so INT32_MAX becomes exactly 1.0; the double
// version below keeps it just under 1.0.
template <>
float convertSample<int32_t, float>(int32_t p_value) { return float(p_value) * (1.0f / 2147483648.0f); }
template <>
double convertSample<int32_t, double>(int32_t p_value) { return double(p_value) * (1.0 / 2147483648.0); }

template <>
uint8_t convertSample<float, uint8_t>(float p_value)
{
    // NaN takes the 8-bit centre, the same result as 0.0.
    if (std::isnan(p_value)) {
        return 127;
    }
    // -1.0 gives 0, 0.0 gives 127 and 1.0 gives 254, so 255 is never produced. 0.5 scales to 63.5,
    // is cut to 63 and gives 190.
    return p_value < -1.0f ? 0 : (p_value > 1.0f ? 254 : uint8_t(int(p_value * 127.0f) + 127));
}
template <>
int16_t convertSample<float, int16_t>(float p_value)
{
    // The range is symmetric: -1.0 gives -32767, and -32768 is never produced.
    return int16_t(floatToInteger<float>(p_value, 32767.0f, -32767, 32767));
}
template <>
int32_t convertSample<float, int32_t>(float p_value)
{
    // A float cannot hold 2147483647, so the scale is 2 to the power 31. -1.0 gives INT32_MIN, and
    // 1.0 is held at INT32_MAX by the limit test.
    return int32_t(floatToInteger<float>(p_value, 2147483648.0f, INT32_MIN, INT32_MAX));
}
template <>
float convertSample<float, float>(float p_value) { return p_value; }
template <>
double convertSample<float, double>(float p_value) { return p_value; }

template <>
uint8_t convertSample<double, uint8_t>(double p_value)
{
    if (std::isnan(p_value)) {
        return 127;
    }
    return p_value < -1.0 ? 0 : (p_value > 1.0 ? 254 : uint8_t(int(p_value * 127.0) + 127));
}
template <>
int16_t convertSample<double, int16_t>(double p_value)
{
    return int16_t(floatToInteger<double>(p_value, 32767.0, -32767, 32767));
}
template <>
int32_t convertSample<double, int32_t>(double p_value)
{
    // A double holds 2147483647 exactly, so scale and limits are symmetric here, and -1.0 gives
    // -2147483647 where the float version gives INT32_MIN.
    return int32_t(floatToInteger<double>(p_value, 2147483647.0, -2147483647, INT32_MAX));
}
template <>
float convertSample<double, float>(double p_value) { return float(p_value); }
template <>
double convertSample<double, double>(double p_value) { return p_value; }

// The swap flags are template arguments, so they are constants inside each loop. The pointers
// advance by their own type's size, and a count of 0 touches neither buffer.
template <typename S, typename D, bool SrcSwap, bool DstSwap>
void convertAll(const uint8_t* p_src, uint8_t* p_dst, uint64_t p_count)
{
    for (uint64_t i = 0; i < p_count; ++i) {
        storeSample<D>(p_dst, convertSample<S, D>(loadSample<S>(p_src, SrcSwap)), DstSwap);
        p_src += sizeof(S);
        p_dst += sizeof(D);
    }
}

// The numeric type of a format as an index: 0 uint8, 1 int16, 2 int32,
// 3 float, 4 double; -1 for half floats and unknown values.
int typeIndex(AudioFormatEnum p_format)
{
    switch (p_format) {
        case vek::VEK_AUDIO_FORMAT_UINT_8:
            return 0;
        case vek::VEK_AUDIO_FORMAT_INT_16_LE:
        case vek::VEK_AUDIO_FORMAT_INT_16_BE:
            return 1;
        case vek::VEK_AUDIO_FORMAT_INT_32_LE:
        case vek::VEK_AUDIO_FORMAT_INT_32_BE:
            return 2;
        case vek::VEK_AUDIO_FORMAT_FLOAT_32_LE:
        case vek::VEK_AUDIO_FORMAT_FLOAT_32_BE:
            return 3;
        case vek::VEK_AUDIO_FORMAT_DOUBLE_64_LE:
        case vek::VEK_AUDIO_FORMAT_DOUBLE_64_BE:
            return 4;
        default:
            return -1;
    }
}

bool isBigEndian(AudioFormatEnum p_format)
{
    return p_format == vek::VEK_AUDIO_FORMAT_INT_16_BE || p_format == vek::VEK_AUDIO_FORMAT_INT_32_BE ||
           p_format == vek::VEK_AUDIO_FORMAT_FLOAT_32_BE || p_format == vek::VEK_AUDIO_FORMAT_DOUBLE_64_BE;
}

// Turns the two run-time flags into template arguments, one instantiation for each pair.
template <typename S, typename D>
void convertOrders(bool p_srcSwap, bool p_dstSwap, const uint8_t* p_src, uint8_t* p_dst, uint64_t p_count)
{
    if (p_srcSwap) {
        p_dstSwap ? convertAll<S, D, true, true>(p_src, p_dst, p_count)
                  : convertAll<S, D, true, false>(p_src, p_dst, p_count);
    } else {
        p_dstSwap ? convertAll<S, D, false, true>(p_src, p_dst, p_count)
                  : convertAll<S, D, false, false>(p_src, p_dst, p_count);
    }
}

// Any index other than 0 to 3 is taken as double, so the caller must have rejected -1 already.
template <typename S>
void convertFrom(int p_dstType, bool p_srcSwap, bool p_dstSwap, const uint8_t* p_src, uint8_t* p_dst,
                 uint64_t p_count)
{
    switch (p_dstType) {
        case 0:
            convertOrders<S, uint8_t>(p_srcSwap, p_dstSwap, p_src, p_dst, p_count);
            break;
        case 1:
            convertOrders<S, int16_t>(p_srcSwap, p_dstSwap, p_src, p_dst, p_count);
            break;
        case 2:
            convertOrders<S, int32_t>(p_srcSwap, p_dstSwap, p_src, p_dst, p_count);
            break;
        case 3:
            convertOrders<S, float>(p_srcSwap, p_dstSwap, p_src, p_dst, p_count);
            break;
        default:
            convertOrders<S, double>(p_srcSwap, p_dstSwap, p_src, p_dst, p_count);
            break;
    }
}

}  // namespace

// p_count counts single values, not frames: 100 frames of interleaved stereo need 200. The caller
// provides p_dst with room for p_count values of the destination type.
bool_t vek_convertAudioSamples(AudioFormatEnum p_srcFormat, const uint8_t* p_src, AudioFormatEnum p_dstFormat,
                               uint8_t* p_dst, uint64_t p_count)
{
    const int srcType = typeIndex(p_srcFormat);
    const int dstType = typeIndex(p_dstFormat);
    // Both formats are checked before any dispatch, because the default branches would otherwise
    // treat -1 as double.
    if (srcType < 0 || dstType < 0) {
        return 0;
    }
    // The host is little-endian (x86-64).
    const bool srcSwap = isBigEndian(p_srcFormat);
    const bool dstSwap = isBigEndian(p_dstFormat);
    switch (srcType) {
        // A single byte has no order, so the source flag is fixed to false.
        case 0:
            convertFrom<uint8_t>(dstType, false, dstSwap, p_src, p_dst, p_count);
            break;
        case 1:
            convertFrom<int16_t>(dstType, srcSwap, dstSwap, p_src, p_dst, p_count);
            break;
        case 2:
            convertFrom<int32_t>(dstType, srcSwap, dstSwap, p_src, p_dst, p_count);
            break;
        case 3:
            convertFrom<float>(dstType, srcSwap, dstSwap, p_src, p_dst, p_count);
            break;
        default:
            convertFrom<double>(dstType, srcSwap, dstSwap, p_src, p_dst, p_count);
            break;
    }
    return 1;
}
