/*
 * Wraps the one-call functions of LZ4 and zlib behind a common shape where 0 means failure. Sizes
 * are checked before they are narrowed to the library's own types. Compression sizes the output
 * array for the worst case first and may trim it afterwards, while decompression fills a buffer
 * the caller has already sized.
 */
#include "vek_common/bytes/vek_compression.h"

#include <climits>

#include <lz4.h>
#include <zlib.h>

namespace {

// zlib's one-call functions are used with sizes of less than 4 GiB only.
constexpr uint64_t kZipSizeLimit = uint64_t(1) << 32;

}  // namespace

size_t vek_compressDataLZ4(const void* p_data, size_t p_size, vek::Array<unsigned char>& p_out, bool_t p_shrink)
{
    // The upper limit also makes the casts to int below lossless.
    if (p_data == nullptr || p_size == 0 || p_size > static_cast<size_t>(LZ4_MAX_INPUT_SIZE)) {
        return 0;
    }
    int bound = LZ4_compressBound(static_cast<int>(p_size));
    if (bound <= 0 || !p_out.resize(static_cast<size_t>(bound))) {
        return 0;
    }
    int written = LZ4_compress_default(static_cast<const char*>(p_data), reinterpret_cast<char*>(p_out.getData()),
                                       static_cast<int>(p_size), bound);
    if (written <= 0) {
        return 0;
    }
    size_t result = static_cast<size_t>(written);
    // Without p_shrink the array keeps its worst-case size, and only the returned number of bytes
    // at its start is compressed data.
    if (p_shrink && result < p_out.getSize()) {
        p_out.resize(result);
    }
    return result;
}

size_t vek_decompressDataLZ4(const void* p_data, size_t p_size, void* p_out, size_t p_outSize)
{
    if (p_data == nullptr || p_out == nullptr || p_size == 0 || p_outSize == 0) {
        return 0;
    }
    // LZ4 takes both sizes as int, so larger ones are refused rather than cut off.
    if (p_size > static_cast<size_t>(INT_MAX) || p_outSize > static_cast<size_t>(INT_MAX)) {
        return 0;
    }
    int written = LZ4_decompress_safe(static_cast<const char*>(p_data), static_cast<char*>(p_out),
                                      static_cast<int>(p_size), static_cast<int>(p_outSize));
    // A negative result is the library's error code, not a count.
    return written > 0 ? static_cast<size_t>(written) : 0;
}

size_t vek_compressDataZip(const void* p_data, size_t p_size, vek::Array<unsigned char>& p_out, bool_t p_shrink)
{
    if (p_data == nullptr || p_size == 0 || p_size >= kZipSizeLimit) {
        return 0;
    }
    uLong bound = compressBound(static_cast<uLong>(p_size));
    if (!p_out.resize(static_cast<size_t>(bound))) {
        return 0;
    }
    // Passed in as the capacity of the output and changed by compress to the size it produced.
    uLongf written = static_cast<uLongf>(p_out.getSize());
    if (compress(p_out.getData(), &written, static_cast<const Bytef*>(p_data), static_cast<uLong>(p_size)) != Z_OK) {
        return 0;
    }
    size_t result = static_cast<size_t>(written);
    if (p_shrink && result < p_out.getSize()) {
        p_out.resize(result);
    }
    return result;
}

size_t vek_decompressDataZip(const void* p_data, size_t p_size, void* p_out, size_t p_outSize)
{
    if (p_data == nullptr || p_out == nullptr || p_size == 0 || p_outSize == 0) {
        return 0;
    }
    // uLong has 32 bits on some platforms, Windows among them; sizes below the limit fit there
    // too.
    if (p_size >= kZipSizeLimit || p_outSize >= kZipSizeLimit) {
        return 0;
    }
    uLongf written = static_cast<uLongf>(p_outSize);
    const Bytef* data = static_cast<const Bytef*>(p_data);
    // A stream that is damaged, cut short or larger than p_outSize gives an error and so 0. The
    // buffer may have been partly written by then, so its content must not be used.
    if (uncompress(static_cast<Bytef*>(p_out), &written, data, static_cast<uLong>(p_size)) != Z_OK) {
        return 0;
    }
    return static_cast<size_t>(written);
}
