#include "vek_common/geometry/vek_geometry_enum_names.h"

#include "vek_common/geometry/vek_geometry_enum_tables.h"

namespace {

const char* nameOrUnknown(const vek::EnumNameTable& p_table, int64_t p_code)
{
    const char* name = p_table.findName(p_code);
    return name != nullptr ? name : "Unknown";
}

}  // namespace

const char* vek_getPositionXAnchorName(vek::PositionXAnchorEnum p_code)
{
    return nameOrUnknown(vek::kPositionXAnchorNameTable, p_code);
}

const char* vek_getPositionYAnchorName(vek::PositionYAnchorEnum p_code)
{
    return nameOrUnknown(vek::kPositionYAnchorNameTable, p_code);
}

const char* vek_getPositionZAnchorName(vek::PositionZAnchorEnum p_code)
{
    return nameOrUnknown(vek::kPositionZAnchorNameTable, p_code);
}

const char* vek_getSizeWidthAnchorName(vek::SizeWidthAnchorEnum p_code)
{
    return nameOrUnknown(vek::kSizeWidthAnchorNameTable, p_code);
}

const char* vek_getSizeHeightAnchorName(vek::SizeHeightAnchorEnum p_code)
{
    return nameOrUnknown(vek::kSizeHeightAnchorNameTable, p_code);
}

const char* vek_getSizeDepthAnchorName(vek::SizeDepthAnchorEnum p_code)
{
    return nameOrUnknown(vek::kSizeDepthAnchorNameTable, p_code);
}

const char* vek_getHorizontalPlacementName(vek::HorizontalPlacementEnum p_code)
{
    return nameOrUnknown(vek::kHorizontalPlacementNameTable, p_code);
}

const char* vek_getVerticalPlacementName(vek::VerticalPlacementEnum p_code)
{
    return nameOrUnknown(vek::kVerticalPlacementNameTable, p_code);
}

const char* vek_getAxisName(vek::AxisEnum p_code)
{
    return nameOrUnknown(vek::kAxisNameTable, p_code);
}

void vek_appendPositionXAnchorNames(vek::List<vek::String>& p_names)
{
    vek::kPositionXAnchorNameTable.appendNames(p_names);
}

void vek_appendPositionYAnchorNames(vek::List<vek::String>& p_names)
{
    vek::kPositionYAnchorNameTable.appendNames(p_names);
}

void vek_appendPositionZAnchorNames(vek::List<vek::String>& p_names)
{
    vek::kPositionZAnchorNameTable.appendNames(p_names);
}

void vek_appendSizeWidthAnchorNames(vek::List<vek::String>& p_names)
{
    vek::kSizeWidthAnchorNameTable.appendNames(p_names);
}

void vek_appendSizeHeightAnchorNames(vek::List<vek::String>& p_names)
{
    vek::kSizeHeightAnchorNameTable.appendNames(p_names);
}

void vek_appendSizeDepthAnchorNames(vek::List<vek::String>& p_names)
{
    vek::kSizeDepthAnchorNameTable.appendNames(p_names);
}

void vek_appendHorizontalPlacementNames(vek::List<vek::String>& p_names)
{
    vek::kHorizontalPlacementNameTable.appendNames(p_names);
}

void vek_appendVerticalPlacementNames(vek::List<vek::String>& p_names)
{
    vek::kVerticalPlacementNameTable.appendNames(p_names);
}

void vek_appendAxisNames(vek::List<vek::String>& p_names)
{
    vek::kAxisNameTable.appendNames(p_names);
}
