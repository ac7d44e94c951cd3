#include "vek_common/geometry/vek_geometry_enum_tables.h"

namespace vek {

namespace {

const char* const kGeometryVSeparatorNames[16] = {
    "V_SEPARATOR_1", "V_SEPARATOR_2", "V_SEPARATOR_3", "V_SEPARATOR_4", "V_SEPARATOR_5", "V_SEPARATOR_6",
    "V_SEPARATOR_7", "V_SEPARATOR_8", "V_SEPARATOR_9", "V_SEPARATOR_10", "V_SEPARATOR_11", "V_SEPARATOR_12",
    "V_SEPARATOR_13", "V_SEPARATOR_14", "V_SEPARATOR_15", "V_SEPARATOR_16",
};

const char* const kGeometryHSeparatorNames[16] = {
    "H_SEPARATOR_1", "H_SEPARATOR_2", "H_SEPARATOR_3", "H_SEPARATOR_4", "H_SEPARATOR_5", "H_SEPARATOR_6",
    "H_SEPARATOR_7", "H_SEPARATOR_8", "H_SEPARATOR_9", "H_SEPARATOR_10", "H_SEPARATOR_11", "H_SEPARATOR_12",
    "H_SEPARATOR_13", "H_SEPARATOR_14", "H_SEPARATOR_15", "H_SEPARATOR_16",
};

const char* const kGeometryDSeparatorNames[16] = {
    "D_SEPARATOR_1", "D_SEPARATOR_2", "D_SEPARATOR_3", "D_SEPARATOR_4", "D_SEPARATOR_5", "D_SEPARATOR_6",
    "D_SEPARATOR_7", "D_SEPARATOR_8", "D_SEPARATOR_9", "D_SEPARATOR_10", "D_SEPARATOR_11", "D_SEPARATOR_12",
    "D_SEPARATOR_13", "D_SEPARATOR_14", "D_SEPARATOR_15", "D_SEPARATOR_16",
};

const char* const kGeometryPositionXNames[16] = {
    "LEFT", "RIGHT", "CENTER", "PARENT_WIDTH_PERCENT", "ABSOLUTE", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER",
    "PREV_LEFT_PLUS_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_LEFT_PLUS_WIDTH_PERCENT",
    "RIGHT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_WITHOUT_WIDTH",
};

// Code 13 as text files store it.
const char* const kGeometryPositionXTextNames[16] = {
    "LEFT", "RIGHT", "CENTER", "PARENT_WIDTH_PERCENT", "ABSOLUTE", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER",
    "PREV_LEFT_PLUS_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_LEFT_PLUS_WIDTH_PERCENT",
    "RIGHT_MINUS_SIZE", "PARENT_WIDTH_PERCENT_MINUS_WIDTH", "PARENT_WIDTH_PERCENT_WITHOUT_WIDTH",
};

const char* const kGeometryPositionYNames[16] = {
    "TOP", "BOTTOM", "CENTER", "PARENT_HEIGHT_PERCENT", "ABSOLUTE", "PREV_TOP", "PREV_BOTTOM", "PREV_CENTER",
    "PREV_TOP_PLUS_HEIGHT_PERCENT", "NEXT_TOP", "NEXT_BOTTOM", "NEXT_CENTER", "NEXT_TOP_PLUS_HEIGHT_PERCENT",
    "BOTTOM_MINUS_HEIGHT", "PARENT_HEIGHT_PERCENT_MINUS_HEIGHT", "PARENT_HEIGHT_PERCENT_WITHOUT_HEIGHT",
};

const char* const kGeometryPositionZNames[16] = {
    "NEAR", "FAR", "CENTER", "PARENT_DEPTH_PERCENT", "ABSOLUTE", "PREV_NEAR", "PREV_FAR", "PREV_CENTER",
    "PREV_NEAR_PLUS_DEPTH_PERCENT", "NEXT_NEAR", "NEXT_FAR", "NEXT_CENTER", "NEXT_NEAR_PLUS_DEPTH_PERCENT",
    "FAR_MINUS_DEPTH", "PARENT_DEPTH_PERCENT_MINUS_DEPTH", "PARENT_DEPTH_PERCENT_WITHOUT_DEPTH",
};

const char* const kGeometrySizeWidthNames[23] = {
    "WIDTH", "PARENT_WIDTH", "PARENT_WIDTH_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "LEFT", "RIGHT", "CENTER", "PREV_LEFT", "PREV_RIGHT", "PREV_CENTER", "PREV_WIDTH",
    "PREV_WIDTH_PERCENT", "NEXT_LEFT", "NEXT_RIGHT", "NEXT_CENTER", "NEXT_WIDTH", "NEXT_WIDTH_PERCENT",
    "WIDTH_NEWLINE", "CONTENT_WIDTH", "CONTENT_WIDTH_NO_DS",
};

const char* const kGeometrySizeHeightNames[23] = {
    "HEIGHT", "PARENT_HEIGHT", "PARENT_HEIGHT_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "TOP", "BOTTOM", "CENTER", "PREV_TOP", "PREV_BOTTOM", "PREV_CENTER", "PREV_HEIGHT",
    "PREV_HEIGHT_PERCENT", "NEXT_TOP", "NEXT_BOTTOM", "NEXT_CENTER", "NEXT_HEIGHT", "NEXT_HEIGHT_PERCENT",
    "HEIGHT_NEWLINE", "CONTENT_HEIGHT", "CONTENT_HEIGHT_NO_DS",
};

const char* const kGeometrySizeDepthNames[22] = {
    "DEPTH", "PARENT_DEPTH", "PARENT_DEPTH_PERCENT", "RATIO", "RATIO_ASPECT", "RATIO_ASPECT_UPPER_LIMIT",
    "RATIO_ASPECT_LOWER_LIMIT", "NEAR", "FAR", "CENTER", "PREV_NEAR", "PREV_FAR", "PREV_CENTER", "PREV_DEPTH",
    "PREV_DEPTH_PERCENT", "NEXT_NEAR", "NEXT_FAR", "NEXT_CENTER", "NEXT_DEPTH", "NEXT_DEPTH_PERCENT", "DEPTH_NEWLINE",
    "CONTENT_DEPTH",
};

const char* const kGeometrySplineTypeNames[7] = {
    "LINEAR", "QUADRATIC", "CUBIC", "BEZIER_QUADRATIC", "BEZIER_CUBIC", "NURBS_QUADRATIC", "NURBS_CUBIC",
};

const char* const kGeometryGraphInterpolationNames[7] = {
    "NEAREST", "LINEAR", "QUADRATIC", "CUBIC", "BEZIER_QUADRATIC", "BEZIER_CUBIC", "ROUND",
};

const char* const kGeometryFilletTypeNames[7] = {
    "LINEAR", "CONVEX", "CONCAVE", "HALFCIRCLE", "ONESTEP", "TWOSTEPS", "ENGRAVED",
};

const char* const kGeometryHorizontalPlacementNames[3] = {
    "LEFT", "RIGHT", "CENTER",
};

const char* const kGeometryVerticalPlacementNames[3] = {
    "TOP", "BOTTOM", "CENTER",
};

const char* const kGeometryAxisNames[3] = {
    "X", "Y", "Z",
};

const EnumNameRange kGeometryPositionXAnchorRanges[2] = {{0, 16, kGeometryPositionXNames},
                                                         {128, 16, kGeometryVSeparatorNames}};
const EnumNameRange kGeometryPositionXAnchorTextRanges[2] = {{0, 16, kGeometryPositionXTextNames},
                                                             {128, 16, kGeometryVSeparatorNames}};
const EnumNameRange kGeometryPositionYAnchorRanges[2] = {{0, 16, kGeometryPositionYNames},
                                                         {128, 16, kGeometryHSeparatorNames}};
const EnumNameRange kGeometryPositionZAnchorRanges[2] = {{0, 16, kGeometryPositionZNames},
                                                         {128, 16, kGeometryDSeparatorNames}};
const EnumNameRange kGeometrySizeWidthAnchorRanges[2] = {{0, 23, kGeometrySizeWidthNames},
                                                         {128, 16, kGeometryVSeparatorNames}};
const EnumNameRange kGeometrySizeHeightAnchorRanges[2] = {{0, 23, kGeometrySizeHeightNames},
                                                          {128, 16, kGeometryHSeparatorNames}};
const EnumNameRange kGeometrySizeDepthAnchorRanges[2] = {{0, 22, kGeometrySizeDepthNames},
                                                         {128, 16, kGeometryDSeparatorNames}};
const EnumNameRange kGeometrySplineTypeRanges[1] = {{0, 7, kGeometrySplineTypeNames}};
const EnumNameRange kGeometryGraphInterpolationRanges[1] = {{0, 7, kGeometryGraphInterpolationNames}};
const EnumNameRange kGeometryFilletTypeRanges[1] = {{0, 7, kGeometryFilletTypeNames}};
const EnumNameRange kGeometryHorizontalPlacementRanges[1] = {{0, 3, kGeometryHorizontalPlacementNames}};
const EnumNameRange kGeometryVerticalPlacementRanges[1] = {{0, 3, kGeometryVerticalPlacementNames}};
const EnumNameRange kGeometryAxisRanges[1] = {{0, 3, kGeometryAxisNames}};

}  // namespace

const EnumNameTable kPositionXAnchorNameTable = {kGeometryPositionXAnchorRanges, 2};
const EnumNameTable kPositionXAnchorTextNameTable = {kGeometryPositionXAnchorTextRanges, 2};
const EnumNameTable kPositionYAnchorNameTable = {kGeometryPositionYAnchorRanges, 2};
const EnumNameTable kPositionZAnchorNameTable = {kGeometryPositionZAnchorRanges, 2};
const EnumNameTable kSizeWidthAnchorNameTable = {kGeometrySizeWidthAnchorRanges, 2};
const EnumNameTable kSizeHeightAnchorNameTable = {kGeometrySizeHeightAnchorRanges, 2};
const EnumNameTable kSizeDepthAnchorNameTable = {kGeometrySizeDepthAnchorRanges, 2};
const EnumNameTable kSplineTypeNameTable = {kGeometrySplineTypeRanges, 1};
const EnumNameTable kGraphInterpolationNameTable = {kGeometryGraphInterpolationRanges, 1};
const EnumNameTable kFilletTypeNameTable = {kGeometryFilletTypeRanges, 1};
const EnumNameTable kHorizontalPlacementNameTable = {kGeometryHorizontalPlacementRanges, 1};
const EnumNameTable kVerticalPlacementNameTable = {kGeometryVerticalPlacementRanges, 1};
const EnumNameTable kAxisNameTable = {kGeometryAxisRanges, 1};

const char* EnumNameTable::findName(int64_t p_code) const
{
    for (uint32_t index = 0; index < m_rangeCount; ++index) {
        const EnumNameRange& range = m_ranges[index];
        if (p_code >= range.m_firstCode && p_code < static_cast<int64_t>(range.m_firstCode) + range.m_count) {
            return range.m_names[p_code - range.m_firstCode];
        }
    }
    return nullptr;
}

void EnumNameTable::appendNames(List<String>& p_names) const
{
    for (uint32_t index = 0; index < m_rangeCount; ++index) {
        const EnumNameRange& range = m_ranges[index];
        for (uint32_t offset = 0; offset < range.m_count; ++offset) {
            p_names.pushBack(String(range.m_names[offset]));
        }
    }
}

}  // namespace vek
