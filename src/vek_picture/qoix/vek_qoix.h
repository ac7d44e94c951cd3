// qoix: the module's lossless image file format, QOI's op stream over 1 to 4
// channels of 8- or 16-bit samples. Plain functions over memory and C files;
// buffers come from malloc and go back with free. Nothing is logged: null or
// 0 is the only report.
#ifndef VEK_PICTURE_QOIX_VEK_QOIX_H
#define VEK_PICTURE_QOIX_VEK_QOIX_H

#include <cstddef>
#include <cstdint>

// A raw qoix image: rows top to bottom without gaps, pixels of `channels`
// samples (L; L A; R G B; R G B A), 16-bit samples big-endian.
struct qoix_desc {
    uint32_t width;
    uint32_t height;
    uint8_t channels;
    uint8_t bits;
    uint8_t colorspace;
};

// The complete file for the pixels, or null; *p_length its length.
void* qoix_encode(const void* p_pixels, const qoix_desc* p_desc, size_t* p_length);
// The raw pixels of a file, or null; fills *p_desc on success only.
void* qoix_decode(const void* p_data, size_t p_size, qoix_desc* p_desc);
// 1 when the whole file was written and closed.
int qoix_write(const char* p_path, const void* p_pixels, const qoix_desc* p_desc);
// The decoded pixels of the file at p_path, or null.
void* qoix_read(const char* p_path, qoix_desc* p_desc);

#endif
