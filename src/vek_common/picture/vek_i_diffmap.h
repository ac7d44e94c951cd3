// A grid of blocks over an image with one byte per block: 0 an unchanged
// block, any other value a changed (set) one. Rectangles are in blocks.
#ifndef VEK_COMMON_PICTURE_VEK_I_DIFFMAP_H
#define VEK_COMMON_PICTURE_VEK_I_DIFFMAP_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_create_registered_object.h"

#include <cstddef>
#include <cstdint>

// The operations of IDiffmap, in order (vek_operation_lists.h).
#define VEK_I_DIFFMAP_OPERATIONS(X)                                                                              \
    /* Lays the grid out for the image and block sizes and sets every block to p_value. */                      \
    X(bool_t, init,                                                                                              \
      (uint32_t p_imageWidth, uint32_t p_imageHeight, uint32_t p_blockWidth, uint32_t p_blockHeight,             \
       uint8_t p_value),                                                                                         \
      (p_imageWidth, p_imageHeight, p_blockWidth, p_blockHeight, p_value), )                                     \
    X(void, clearWithValue, (uint8_t p_value), (p_value), )                                                      \
    /* A new image size with the same block size, keeping the overlapping blocks. */                            \
    X(bool_t, changeSize, (uint32_t p_imageWidth, uint32_t p_imageHeight), (p_imageWidth, p_imageHeight), )      \
    X(void, setDataStorageMode, (uint32_t p_mode, uint32_t p_growthPolicy), (p_mode, p_growthPolicy), )          \
    /* Sets to p_value every block of p_dst that covers a pixel of a set block. */                              \
    X(bool_t, convert, (IDiffmap * p_dst, uint8_t p_value), (p_dst, p_value), const)                             \
    X(bool_t, isEmpty, (), (), )                                                                                 \
    /* Appends rectangles covering exactly the set blocks; clears them unless p_keepBlocks. */                  \
    X(void, extractRects, (Array<Rect<int>> & p_rects, bool_t p_keepBlocks), (p_rects, p_keepBlocks), )          \
    X(void, drawRect, (const Rect<int>& p_rect, uint8_t p_value), (p_rect, p_value), )                           \
    X(void, drawRects, (const Array<Rect<int>>& p_rects, uint8_t p_value), (p_rects, p_value), )                 \
    X(bool_t, drawDiffmap, (IDiffmap * p_src, uint8_t p_value), (p_src, p_value), )                              \
    /* A new diffmap of the same geometry with the set blocks of ordinals p_first to p_last set. */             \
    X(IDiffmap*, createSlice, (uint32_t p_first, uint32_t p_last), (p_first, p_last), )                          \
    X(void, printToLog, (LogLevelEnum p_level, bool_t p_echo), (p_level, p_echo), )                              \
    X(uint32_t, getNumOfSetBlocks, (), (), )                                                                     \
    X(uint32_t, getImageWidth, (), (), )                                                                         \
    X(uint32_t, getImageHeight, (), (), )                                                                        \
    X(uint32_t, getHBlocks, (), (), )                                                                            \
    X(uint32_t, getVBlocks, (), (), )                                                                            \
    X(uint32_t, getBlockWidth, (), (), )                                                                         \
    X(uint32_t, getBlockHeight, (), (), )                                                                        \
    /* The block values, row by row, hBlocks a row; null without storage. */                                    \
    X(uint8_t*, getData, (), (), )                                                                               \
    X(size_t, getDataSize, (), (), )                                                                             \
    X(DiffmapReserved*, getDiffmapReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(DiffmapReserved, Diffmap, SerializablePartSteps)

// Other names met for the same operations:
//   getReserved    getDiffmapReserved
class IDiffmap : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_DIFFMAP_CLASS_GUID; }
    // "Diffmap", one String for the whole process (vek_picture_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_DIFFMAP_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IDiffmap)

#endif
