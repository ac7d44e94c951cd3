// The qoix family of image loaders and savers: the module's own lossless
// format of 1 to 4 channels of 8- or 16-bit integer samples.
#ifndef VEK_PICTURE_FORMATS_VEK_QOIX_IMAGE_FORMATS_H
#define VEK_PICTURE_FORMATS_VEK_QOIX_IMAGE_FORMATS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/storage/vek_i_data_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"
#include "vek_picture/qoix/vek_qoix.h"

namespace vek {

// Only the format name "qoix" is taken; any other gives null or false
// without a log line.
IObject* qoixLoadImageFromData(VariableTypeEnum p_type, const Array<unsigned char>& p_data, const String& p_format,
                               IDataFormatInfo* p_info);
IObject* qoixLoadImageFromFile(VariableTypeEnum p_type, const String& p_path, const String& p_format,
                               IDataFormatInfo* p_info);
// Appends the file after the array's contents, on success only.
bool_t qoixSaveImageToData(IObject* p_image, Array<unsigned char>& p_data, const String& p_format,
                           const IDataFormatInfo* p_info);
// Replaces the file only once it is written whole.
bool_t qoixSaveImageToFile(IObject* p_image, const String& p_path, const String& p_format,
                           const IDataFormatInfo* p_info);

// The decoded pixels as an image with exact rows (16-bit samples turned
// little-endian), or null. Takes the buffer and frees it on every path.
IObject* qoixCreateImage(void* p_pixels, const qoix_desc& p_desc);

}  // namespace vek

#endif
