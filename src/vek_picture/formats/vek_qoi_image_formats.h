// The QOI family of image loaders and savers, through the qoi library.
// Loaded images are RGB_24 or RGBA_32; saved files always carry colour
// space 1 in their header.
#ifndef VEK_PICTURE_FORMATS_VEK_QOI_IMAGE_FORMATS_H
#define VEK_PICTURE_FORMATS_VEK_QOI_IMAGE_FORMATS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/storage/vek_i_data_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {

IObject* qoiLoadImageFromData(VariableTypeEnum p_type, const Array<unsigned char>& p_data, const String& p_format,
                              IDataFormatInfo* p_info);
IObject* qoiLoadImageFromFile(VariableTypeEnum p_type, const String& p_path, const String& p_format,
                              IDataFormatInfo* p_info);
// Appends the file after the array's contents, on success only.
bool_t qoiSaveImageToData(IObject* p_image, Array<unsigned char>& p_data, const String& p_format,
                          const IDataFormatInfo* p_info);
// Replaces the file only once it is written whole.
bool_t qoiSaveImageToFile(IObject* p_image, const String& p_path, const String& p_format,
                          const IDataFormatInfo* p_info);

}  // namespace vek

#endif
