// The graphics module's four functions outside its classes, reached through
// slots 67 to 70 of its function table: device selection and GPU path data.
#ifndef VEK_COMMON_RENDERING_VEK_GRAPHICS_FUNCTIONS_H
#define VEK_COMMON_RENDERING_VEK_GRAPHICS_FUNCTIONS_H

#include <cstddef>

#include "vek_common/base/vek_types.h"

namespace vek {

class IGraphicsDevice;
// A device kind; 32-bit, as the graphics device reports it.
enum GraphicsDeviceTypeEnum : uint32_t;
struct GPUPathData;
struct GPUPathContourShaderData;
struct GPUPathSegmentShaderData;
template <typename T>
class Array;
template <typename T>
class Shape2D;
template <typename T>
class Rect;

// The types of slots 67 to 70, in slot order.
typedef IGraphicsDevice* (*CreateGPUGraphicsDeviceFunction)(bool_t, const GraphicsDeviceTypeEnum*, size_t, bool_t,
                                                             bool_t, const GraphicsDeviceTypeEnum*, size_t, bool_t*);
typedef IGraphicsDevice* (*CreateSoftwareGraphicsDeviceFunction)(bool_t, const GraphicsDeviceTypeEnum*, size_t);
typedef bool_t (*BuildGPUPathShaderDataFunction)(const GPUPathData&, Array<GPUPathContourShaderData>&,
                                                 Array<GPUPathSegmentShaderData>&);
typedef bool_t (*BuildGPUPathDataFromShape2DFunction)(Shape2D<float>*, const Rect<float>&, GPUPathData&);

}  // namespace vek

// Each dispatcher reads its slot under the table's read lock and calls the
// function after releasing it, with the arguments unchanged, and returns its
// result unchanged. Without application data, or while the slot is empty, it
// logs a warning under "common" and returns null (false). A missing graphics
// table is a violated precondition.

// Slot 67: a GPU device of the first kind in p_deviceTypes (null: the
// default order) that can be created (with capability 9 when
// p_checkCapability), else, when p_softwareFallback, a software device chosen
// by the last three arguments before the flag; *p_softwareFallbackUsed
// (optional) tells whether the fallback was tried.
vek::IGraphicsDevice* vek_graphics_createGPUGraphicsDevice(bool_t p_checkCapability,
                                                           const vek::GraphicsDeviceTypeEnum* p_deviceTypes,
                                                           size_t p_deviceTypesCount, bool_t p_softwareFallback,
                                                           bool_t p_softwareCheckCapability,
                                                           const vek::GraphicsDeviceTypeEnum* p_softwareDeviceTypes,
                                                           size_t p_softwareDeviceTypesCount,
                                                           bool_t* p_softwareFallbackUsed);

// Slot 68: a software device, chosen as slot 67 chooses a GPU device.
vek::IGraphicsDevice* vek_graphics_createSoftwareGraphicsDevice(bool_t p_checkCapability,
                                                                const vek::GraphicsDeviceTypeEnum* p_deviceTypes,
                                                                size_t p_deviceTypesCount);

// Slot 69: the contour and segment records the path shaders read.
bool_t vek_graphics_buildGPUPathShaderData(const vek::GPUPathData& p_pathData,
                                           vek::Array<vek::GPUPathContourShaderData>& p_contours,
                                           vek::Array<vek::GPUPathSegmentShaderData>& p_segments);

// Slot 70: the GPU path data of a 2D shape within p_rect.
bool_t vek_graphics_buildGPUPathDataFromShape2D(vek::Shape2D<float>* p_shape, const vek::Rect<float>& p_rect,
                                                vek::GPUPathData& p_pathData);

#endif
