// qoix files: encode and write, read and decode.
#include "vek_picture/qoix/vek_qoix.h"

#include "vek_picture/qoix/vek_qoix_ops.h"

#include <cstdio>
#include <cstdlib>

// Moves complete qoix files between disk and memory and leaves the format itself to qoix_encode
// and qoix_decode. Writing encodes first, so pixels that cannot be encoded never create or
// truncate a file. Reading loads the whole file into a temporary buffer, which is freed as soon as
// the decoder has returned.
int qoix_write(const char* p_path, const void* p_pixels, const qoix_desc* p_desc)
{
    size_t length = 0;
    void* encoded = qoix_encode(p_pixels, p_desc, &length);
    if (encoded == nullptr) {
        return 0;
    }
    std::FILE* file = p_path != nullptr ? std::fopen(p_path, "wb") : nullptr;
    if (file == nullptr) {
        std::free(encoded);
        return 0;
    }
    const size_t written = std::fwrite(encoded, 1, length, file);
    // fclose flushes buffered bytes and can fail by itself, so its result counts as much as the
    // number written.
    const int closed = std::fclose(file);
    std::free(encoded);
    return closed == 0 && written == length ? 1 : 0;
}

void* qoix_read(const char* p_path, qoix_desc* p_desc)
{
    if (p_path == nullptr || p_desc == nullptr) {
        return nullptr;
    }
    std::FILE* file = std::fopen(p_path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    void* pixels = nullptr;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        const long smallest = long(vek::kQoixHeaderSize + vek::kQoixTrailerSize);
        // A result of -1 from ftell lies below smallest and is refused here too.
        if (size >= smallest && size <= 2147483647L && std::fseek(file, 0, SEEK_SET) == 0) {
            void* bytes = std::malloc(size_t(size));
            if (bytes != nullptr) {
                if (std::fread(bytes, 1, size_t(size), file) == size_t(size)) {
                    pixels = qoix_decode(bytes, size_t(size), p_desc);
                }
                std::free(bytes);
            }
        }
    }
    std::fclose(file);
    return pixels;
}
