// Storing any framework object in one of the framework's encodings (raw,
// vbf, xml, json) and reading it back, from files or byte arrays.
//
// The stored form is the "fileHeader" record (format, version 100, info)
// followed by the object under "fileObject". Text encodings store it as it
// is; the binary encodings put a container in front, little-endian:
//   0  16 bytes  the encoding's identifier (vbf or raw)
//   16  8 bytes  XXH64 of the payload (the encoding's seed)
//   24  8 bytes  payload length
//   32           payload
//
// Formats: a key of the extension registry ("vbf", or an extension
// registered for an encoding). Paths: one starting with '/' is used as it
// is, any other is appended to the directory argument (or, when that is
// empty, to the working directory); backslashes then become '/'. The
// extension of a path is the text after its last '.'.
//
// Every failure is logged (module "common") and reported by the result.
#ifndef VEK_COMMON_SERIALIZATION_VEK_OBJECT_FILES_H
#define VEK_COMMON_SERIALIZATION_VEK_OBJECT_FILES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {
class IObject;
class ISerializer;
class IDeserializer;
}  // namespace vek

// Identifiers and checksum seeds of the binary containers.
inline constexpr uint8_t VEK_VBF_CONTAINER_IDENTIFIER[16] = {0xb1, 0x36, 0xdd, 0x6d, 0x3d, 0x1d, 0x45, 0xe6,
                                                             0x81, 0xab, 0x68, 0x97, 0xc1, 0x40, 0x73, 0x9b};
inline constexpr uint8_t VEK_RAW_CONTAINER_IDENTIFIER[16] = {0x98, 0x88, 0x0c, 0xe6, 0x8e, 0x7d, 0x4d, 0x88,
                                                             0x89, 0xa8, 0x8a, 0x97, 0x99, 0x7c, 0x03, 0xb1};
inline constexpr uint64_t VEK_VBF_CONTAINER_SEED = 0xf3e031aa0b4b71acull;
inline constexpr uint64_t VEK_RAW_CONTAINER_SEED = 0x9375e58bc0c5ba10ull;
inline constexpr size_t VEK_CONTAINER_HEADER_SIZE = 32;

// Files that refer to other files (deferred objects, compressed content)
// are loaded while the enclosing one is read; nesting deeper than this fails.
inline constexpr uint32_t VEK_MAX_NESTED_LOADS = 32;

// One top-level load and everything nested in it (deferred files, compressed
// content) share a budget; once it is spent the top-level load fails.
// Files loaded per top-level load, the top-level file included.
inline constexpr uint32_t VEK_MAX_FILE_LOADS_PER_LOAD = 16384;
// Bytes read from files per top-level load.
inline constexpr uint64_t VEK_MAX_BYTES_READ_PER_LOAD = uint64_t(4) << 30;
// Bytes decompressed per top-level load beyond the ratio times its input.
inline constexpr uint64_t VEK_DECOMPRESSION_FLOOR_PER_LOAD = uint64_t(16) << 20;

// A new serializer or deserializer (count 0) for the encoding registered
// under the extension, or null (logged).
vek::ISerializer* vek_getSerializerFromFileExtension(const vek::String& p_extension);
vek::IDeserializer* vek_getDeserializerFromFileExtension(const vek::String& p_extension);

// Appends the stored form to p_data. On failure p_data is as it was.
bool_t vek_saveToData(vek::IObject* p_object, vek::Array<unsigned char>& p_data, const vek::String& p_format,
                      bool_t p_saveDeferredFiles, const vek::String& p_directory);

// Writes the stored form to the file; an empty format means the path's
// extension. The file is replaced only once the whole content is written
// and synced (through a temporary file in the same directory): on failure
// the previous file, if any, is left as it was. A link is written through
// to the file it names; anything but a regular file is not replaced.
bool_t vek_saveToFile(vek::IObject* p_object, const vek::String& p_path, const vek::String& p_format,
                      bool_t p_saveDeferredFiles, const vek::String& p_directory);

// The object stored in the bytes (count 0, owned by the caller), or null. A
// non-empty format must match the stored header's format. Bytes after a
// binary container's payload are ignored. Called outside any load, it opens
// a load budget (vek_load_budget.h) and fails once that is spent.
vek::IObject* vek_loadFromData(const vek::Array<unsigned char>& p_data, const vek::String& p_format,
                               const vek::String& p_directory);

// The object stored in the file, or null. An empty format means the path's
// extension (and vbf when it has none); the header's format is compared
// with it unless both are empty. A file that is being loaded already on
// this thread (a deferred file referring back to itself) fails, and so does
// anything but a regular file (a named pipe is not waited on), and so does
// a load that spends its budget (vek_load_budget.h).
vek::IObject* vek_loadFromFile(const vek::String& p_path, const vek::String& p_format,
                               const vek::String& p_directory);

// A deferred file's path as stored in a stream, and the stream's directory:
// the file is read or written beneath that directory and never outside it,
// links included (see vek_openBeneath; a link to an absolute path is not
// followed). A path that would leave is logged and fails without reading or
// writing anything. The file's own stored paths resolve beneath its
// directory. Otherwise as vek_loadFromFile and vek_saveToFile with an empty
// format (the path's extension), the save saving deferred files.
vek::IObject* vek_loadFromStoredFile(const vek::String& p_storedPath, const vek::String& p_baseDirectory);
bool_t vek_saveToStoredFile(vek::IObject* p_object, const vek::String& p_storedPath,
                            const vek::String& p_baseDirectory);

#endif
