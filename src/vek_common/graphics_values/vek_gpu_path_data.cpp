/*
 * Instantiates the arrays of path records and defines the type names of the path types.
 */
#include "vek_common/graphics_values/vek_gpu_path_data.h"

namespace vek {

// Keep these four in step with the array instances declared in the header.
template class Array<GPUPathSegment>;
template class Array<GPUPathContour>;
template class Array<GPUPathSegmentShaderData>;
template class Array<GPUPathContourShaderData>;

}  // namespace vek

// The pointer only selects the overload and is not read, so null will do.
const vek::String& vek_getVariableTypeName(const vek::GPUPathSegment*)
{
    // Built on the first call, so the name is ready even during another file's static
    // initialization.
    static const vek::String s_name("GPUPathSegment");
    return s_name;
}

const vek::String& vek_getVariableTypeName(const vek::GPUPathContour*)
{
    static const vek::String s_name("GPUPathContour");
    return s_name;
}

const vek::String& vek_getVariableTypeName(const vek::GPUPathData*)
{
    static const vek::String s_name("GPUPathData");
    return s_name;
}

const vek::String& vek_getVariableTypeName(const vek::GPUPathSegmentShaderData*)
{
    static const vek::String s_name("GPUPathSegmentShaderData");
    return s_name;
}

const vek::String& vek_getVariableTypeName(const vek::GPUPathContourShaderData*)
{
    static const vek::String s_name("GPUPathContourShaderData");
    return s_name;
}
