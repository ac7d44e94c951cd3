#include "vek_picture/formats/vek_stb_png_checks.h"

#include "vek_picture/formats/vek_header_bytes.h"

#include <climits>
#include <cstring>

#include <zlib.h>

namespace {

constexpr size_t kSignatureBytesOfPng = 8;
// Length, type and CRC around a chunk's data.
constexpr size_t kFrameBytesOfPngChunk = 12;
// The zlib header ahead of the deflate stream; stb_image checks it itself
// and skips the Adler-32 trailer, so the stream is inflated raw.
constexpr size_t kZlibHeaderBytes = 2;

bool_t isPngChunkOfType(const unsigned char* p_chunk, const char* p_type)
{
    return std::memcmp(p_chunk + 4, p_type, 4) == 0;
}

// Inflates one piece of the stream: Z_STREAM_END once the stream ended,
// Z_OK when the piece is used up before that, else the failure.
int inflatePiece(z_stream& p_stream, const unsigned char* p_data, size_t p_size)
{
    unsigned char scratch[16384];
    p_stream.next_in = const_cast<Bytef*>(p_data);
    p_stream.avail_in = static_cast<uInt>(p_size);
    for (;;) {
        p_stream.next_out = scratch;
        p_stream.avail_out = sizeof(scratch);
        const int status = inflate(&p_stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END || (status != Z_OK && status != Z_BUF_ERROR)) {
            return status;
        }
        // Room left in the output: all the input it could take is taken.
        if (p_stream.avail_out != 0) {
            return p_stream.avail_in == 0 ? Z_OK : Z_DATA_ERROR;
        }
    }
}

}  // namespace

namespace vek {

bool_t pngImageDataEnds(const unsigned char* p_data, size_t p_size)
{
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return 0;
    }
    size_t headerLeft = kZlibHeaderBytes;
    int status = Z_OK;
    bool_t whole = 0;
    for (size_t position = kSignatureBytesOfPng; position + kFrameBytesOfPngChunk <= p_size;) {
        if (isPngChunkOfType(p_data + position, "IEND")) {
            whole = 1;
            break;
        }
        // stb_image sizes its buffer of image data by the lengths it reads.
        const size_t length = readBigEndian32(p_data + position);
        if (length > p_size - position - kFrameBytesOfPngChunk) {
            break;
        }
        if (status == Z_OK && isPngChunkOfType(p_data + position, "IDAT") && length > 0) {
            const unsigned char* data = p_data + position + 8;
            const size_t skipped = length < headerLeft ? length : headerLeft;
            headerLeft -= skipped;
            if (length > skipped) {
                status = inflatePiece(stream, data + skipped, length - skipped);
            }
        }
        position += kFrameBytesOfPngChunk + length;
    }
    inflateEnd(&stream);
    return whole && status == Z_STREAM_END ? 1 : 0;
}

}  // namespace vek
