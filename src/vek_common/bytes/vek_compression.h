// LZ4 block and zlib-stream compression into byte arrays.
#ifndef VEK_COMMON_BYTES_VEK_COMPRESSION_H
#define VEK_COMMON_BYTES_VEK_COMPRESSION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"

// Compressors: out is resized to the library's worst-case bound, the data is
// compressed into it and, with p_shrink, out is trimmed to the result.
// Returns the compressed size, or 0 on failure (null or empty input, a size
// the library cannot take, the array refusing the size, a library error).
// Out is left unchanged when the input is rejected before compressing.
size_t vek_compressDataLZ4(const void* p_data, size_t p_size, vek::Array<unsigned char>& p_out, bool_t p_shrink);
size_t vek_compressDataZip(const void* p_data, size_t p_size, vek::Array<unsigned char>& p_out, bool_t p_shrink);

// Decompressors: write at most p_outSize bytes to p_out and return the count
// written; 0 on any failure. Callers compare the result with the size they
// expect. LZ4 data is one block without a header (the caller keeps the
// decompressed size); zip data is a zlib stream (header and checksum).
size_t vek_decompressDataLZ4(const void* p_data, size_t p_size, void* p_out, size_t p_outSize);
size_t vek_decompressDataZip(const void* p_data, size_t p_size, void* p_out, size_t p_outSize);

#endif
