// The colour table of an indexed image: entries of one pixel format packed
// back to back in one byte array.
#ifndef VEK_COMMON_PICTURE_VEK_I_PALETTE_H
#define VEK_COMMON_PICTURE_VEK_I_PALETTE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_create_registered_object.h"

#include <cstddef>
#include <cstdint>

// The operations of IPalette, in order (vek_operation_lists.h).
#define VEK_I_PALETTE_OPERATIONS(X)                                                                       \
    /* Sizes the entries to p_numOfIndices of p_format; nothing for a format without a descriptor. */    \
    X(void, init, (uint32_t p_numOfIndices, PixelFormatEnum p_format), (p_numOfIndices, p_format), )      \
    X(void, changeSize, (uint32_t p_numOfIndices), (p_numOfIndices), )                                    \
    /* Re-encodes the entries into those p_dst holds, in p_dst's format. */                              \
    X(bool_t, convert, (IPalette * p_dst), (p_dst), const)                                                \
    /* Re-encodes the own entries into p_format, keeping their number. */                                \
    X(bool_t, convertFormat, (PixelFormatEnum p_format), (p_format), )                                    \
    X(uint32_t, getNumOfIndices, (), (), )                                                                \
    /* The first entry byte; null while there is none. */                                                \
    X(uint8_t*, getData, (), (), )                                                                        \
    X(size_t, getDataSize, (), (), )                                                                      \
    X(PixelFormatEnum, getFormat, (), (), )                                                               \
    X(PaletteReserved*, getPaletteReserved, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(PaletteReserved, Palette, SerializablePartSteps)

// Other names met for the same operations:
//   getReserved    getPaletteReserved
class IPalette : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PALETTE_CLASS_GUID; }
    // "Palette", one String for the whole process (vek_picture_class_names.cpp).
    static const String& getClassNameStatic();

    VEK_I_PALETTE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

VEK_DEFINE_CREATE_REGISTERED_OBJECT(IPalette)

#endif
