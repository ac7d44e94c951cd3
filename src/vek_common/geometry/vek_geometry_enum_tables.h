// The code and name tables of the geometry enumerations, shared by their name
// functions, name lists and converters.
#ifndef VEK_COMMON_GEOMETRY_VEK_GEOMETRY_ENUM_TABLES_H
#define VEK_COMMON_GEOMETRY_VEK_GEOMETRY_ENUM_TABLES_H

#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// The codes m_firstCode to m_firstCode + m_count - 1, named m_names[0] onwards.
struct EnumNameRange {
    uint32_t m_firstCode;
    uint32_t m_count;
    const char* const* m_names;
};

// Every code of an enumeration with its name: ranges in ascending code order.
struct EnumNameTable {
    const EnumNameRange* m_ranges;
    uint32_t m_rangeCount;

    // The name of p_code, or null when the table has no such code.
    const char* findName(int64_t p_code) const;
    // Appends a copy of every name to p_names, in ascending code order.
    void appendNames(List<String>& p_names) const;
};

// The names as the name functions give them.
extern const EnumNameTable kPositionXAnchorNameTable;
extern const EnumNameTable kPositionYAnchorNameTable;
extern const EnumNameTable kPositionZAnchorNameTable;
extern const EnumNameTable kSizeWidthAnchorNameTable;
extern const EnumNameTable kSizeHeightAnchorNameTable;
extern const EnumNameTable kSizeDepthAnchorNameTable;
extern const EnumNameTable kSplineTypeNameTable;
extern const EnumNameTable kGraphInterpolationNameTable;
extern const EnumNameTable kFilletTypeNameTable;
extern const EnumNameTable kHorizontalPlacementNameTable;
extern const EnumNameTable kVerticalPlacementNameTable;
extern const EnumNameTable kAxisNameTable;

// The x anchors as text files store them: the same but for code 13,
// "RIGHT_MINUS_SIZE" instead of "RIGHT_MINUS_WIDTH".
extern const EnumNameTable kPositionXAnchorTextNameTable;

}  // namespace vek

#endif
