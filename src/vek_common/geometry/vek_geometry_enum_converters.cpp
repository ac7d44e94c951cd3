/*
 * Defines nine converters between enumeration names and codes, with one macro supplying the same
 * body for each and only the name table differing. Each function keeps its own maps, so the
 * converters share none, and passes the direction flag straight on to them. The maps are allocated
 * with new and not deleted, so they stay usable while static objects are destroyed at exit.
 */
#include "vek_common/geometry/vek_geometry_enum_converters.h"

#include "vek_common/geometry/vek_geometry_enum_tables.h"
#include "vek_common/geometry/vek_enum_converter_maps.h"

// A converter over one name table: its maps are built on the first call
// (other first callers wait) and kept for the whole process.
#define VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(p_function, p_table)                               \
    bool_t p_function(vek::String& p_name, uint8_t& p_value, bool_t p_toValue)               \
    {                                                                                        \
        static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(vek::p_table);   \
        return s_maps.convert(p_name, p_value, p_toValue);                                   \
    }

// The table named here decides which x anchor names are accepted, including the spelling for code
// 13. The macro adds the vek:: prefix, so tables are given unqualified.
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertPositionXAnchorEnum, kPositionXAnchorTextNameTable)
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertPositionYAnchorEnum, kPositionYAnchorNameTable)
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertPositionZAnchorEnum, kPositionZAnchorNameTable)
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertSizeWidthAnchorEnum, kSizeWidthAnchorNameTable)
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertSizeHeightAnchorEnum, kSizeHeightAnchorNameTable)
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertSizeDepthAnchorEnum, kSizeDepthAnchorNameTable)
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertSplineTypeEnum, kSplineTypeNameTable)
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertGraphInterpolationEnum, kGraphInterpolationNameTable)
VEK_DEFINE_GEOMETRY_ENUM_CONVERTER(vek_convertFilletTypeEnum, kFilletTypeNameTable)
