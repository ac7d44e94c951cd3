// Hands bytes and files in foreign formats (images, sounds) to the import
// and export callbacks that modules registered for a class GUID and a format
// name, and raw bytes to the registered compression methods ("lz4", "zip").
//
// The callback used is the one registered last for the key; it runs with no
// registry lock held. An unknown key gives null or 0 without a log line;
// without application data each function logs a warning.
#ifndef VEK_COMMON_SERIALIZATION_VEK_DATA_CALLBACKS_H
#define VEK_COMMON_SERIALIZATION_VEK_DATA_CALLBACKS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

namespace vek {
class IObject;
class IDataFormatInfo;
}  // namespace vek

vek::IObject* vek_importFromData(const GUID_t& p_classGUID, vek::VariableTypeEnum p_type,
                                 const vek::Array<unsigned char>& p_data, const vek::String& p_format,
                                 vek::IDataFormatInfo* p_info);
bool_t vek_exportToData(const GUID_t& p_classGUID, vek::IObject* p_object, vek::Array<unsigned char>& p_data,
                        const vek::String& p_format, const vek::IDataFormatInfo* p_info);

// Relative paths resolve against the working directory; an empty format
// means the path's extension.
vek::IObject* vek_importFromFile(const GUID_t& p_classGUID, vek::VariableTypeEnum p_type, const vek::String& p_path,
                                 const vek::String& p_format, vek::IDataFormatInfo* p_info);
bool_t vek_exportToFile(const GUID_t& p_classGUID, vek::IObject* p_object, const vek::String& p_path,
                        const vek::String& p_format, const vek::IDataFormatInfo* p_info);

// The compressed byte count (p_output sized to the method's worst case, and
// cut to the result with p_shrink), or 0.
size_t vek_compressData(const vek::String& p_format, const void* p_data, size_t p_size,
                        vek::Array<unsigned char>& p_output, bool_t p_shrink);
// The byte count written to p_output (at most p_outputSize), or 0.
size_t vek_decompressData(const vek::String& p_format, const void* p_data, size_t p_size, void* p_output,
                          size_t p_outputSize);

#endif
