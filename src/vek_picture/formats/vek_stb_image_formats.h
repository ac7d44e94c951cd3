// The stb family of image loaders and savers: BMP, JPEG, PNG, TGA, PSD, PNM,
// PIC and Radiance HDR in; BMP, JPEG, PNG, TGA and HDR out. Registered with
// the application data under the Image class GUID; loaded images are RGB
// images of 8-bit samples, or 32-bit float RGB for HDR.
#ifndef VEK_PICTURE_FORMATS_VEK_STB_IMAGE_FORMATS_H
#define VEK_PICTURE_FORMATS_VEK_STB_IMAGE_FORMATS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/storage/vek_i_data_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {

// "hdr" goes to the float loader; any other non-empty name lets stb_image
// recognise the format from the bytes.
IObject* stbLoadImageFromData(VariableTypeEnum p_type, const Array<unsigned char>& p_data, const String& p_format,
                              IDataFormatInfo* p_info);
IObject* stbLoadImageFromFile(VariableTypeEnum p_type, const String& p_path, const String& p_format,
                              IDataFormatInfo* p_info);
// The array ends up holding exactly the file, and is left as it was on
// failure. A JpegFormatInfo gives the JPEG quality (else 80).
bool_t stbSaveImageToData(IObject* p_image, Array<unsigned char>& p_data, const String& p_format,
                          const IDataFormatInfo* p_info);
// Replaces the file only once it is written whole.
bool_t stbSaveImageToFile(IObject* p_image, const String& p_path, const String& p_format,
                          const IDataFormatInfo* p_info);

// A Radiance HDR file as an RGB_96_LE_FLOAT image, or null; logs nothing.
IObject* stbLoadHDRImageFromData(const Array<unsigned char>& p_data);
// stb_image_write's write function; p_context is an IOutputStreamMemory.
void stbWriteToOutputStream(void* p_context, void* p_data, int p_size);

}  // namespace vek

#endif
