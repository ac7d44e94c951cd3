// An image's pixels stored as the bytes of an image file, by a native
// format info's access type: the file bytes in the stream ("DATA"), the
// info's copy of the original file ("ORIGINAL_FILE") or a file of its own
// beside the stream ("FILE_PATH"). Warnings go out under p_signature, the
// operation that stores or reads the image; p_role ("color" or "alpha")
// names the pixels in them.
#ifndef VEK_PICTURE_IMAGE_VEK_NATIVE_IMAGE_DATA_H
#define VEK_PICTURE_IMAGE_VEK_NATIVE_IMAGE_DATA_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class IImage;
class INativeFormatInfo;
class ISerializer;
class IDeserializer;

// The file of "FILE_PATH" beneath p_baseDirectory, as stored paths of
// deferred files are: the path must be relative (not beginning with '/' or
// '\'), not empty, without a ".." component and without NUL. False, with a
// warning, for any other path.
bool_t vek_resolveNativeImageFilePath(const String& p_storedPath, const String& p_baseDirectory, String& p_fullPath,
                                      const char* p_signature);

// Writing: p_bytes gets the file bytes in "DATA" mode and stays empty in
// the others; in "FILE_PATH" mode the file is written when the serializer
// saves deferred files and the info is not read-only. False ends the pass.
bool_t vek_writeNativeImageData(ISerializer* p_serializer, IImage* p_image, INativeFormatInfo* p_info,
                                Array<uint8_t>& p_bytes, const char* p_role, const char* p_signature);

// Reading: the imported image (count 0, the caller's) taken from p_data in
// "DATA" mode, or null after a warning. An access type without a meaning
// gives null with p_unsupported set.
IImage* vek_readNativeImage(IDeserializer* p_deserializer, INativeFormatInfo* p_info, const Array<uint8_t>& p_data,
                            const char* p_role, const char* p_signature, bool_t& p_unsupported);

// The alpha values of an image imported for the alpha data, as a new
// image of one byte a pixel (count 0, the caller's): its alpha channel when
// it has one (files made from an ALPHA_8 image), else its grey or red
// values (files made from the LUMINANCE_8 form the writer exports). Null
// when the image cannot be converted.
IImage* vek_getNativeAlphaSamples(const IImage* p_imported);

}  // namespace vek

#endif
