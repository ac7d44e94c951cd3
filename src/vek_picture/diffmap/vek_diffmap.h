// A grid of blocks over an image with one byte per block, over the core
// module's object base, which it reuses through WObject.
#ifndef VEK_PICTURE_DIFFMAP_VEK_DIFFMAP_H
#define VEK_PICTURE_DIFFMAP_VEK_DIFFMAP_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/picture/vek_i_diffmap.h"

#include <cstdint>

namespace vek {

// A laid-out grid has m_hBlocks x m_vBlocks blocks, (size - 1) / block size
// + 1 in each direction, and m_data holds exactly that many bytes, row by
// row. A new diffmap has no grid. Operations that walk the blocks walk none
// while m_data does not hold the whole grid.
// Stored fields: "imageWidth", "imageHeight", "hBlocks", "vBlocks",
// "blockWidth", "blockHeight" (uint32, attributes in the text encodings) and
// "data" (uint8 array, in the second text pass).
class Diffmap : public WObject, public virtual IDiffmap {
public:
    Diffmap();
    ~Diffmap() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(Diffmap)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_DIFFMAP_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    // The number of blocks when m_data holds the whole grid, else 0.
    uint32_t getWalkableBlocks() const;
    // Whether the stored sizes, block counts and data agree.
    bool_t isConsistent() const;

    uint32_t m_imageWidth;
    uint32_t m_imageHeight;
    uint32_t m_hBlocks;
    uint32_t m_vBlocks;
    uint32_t m_blockWidth;
    uint32_t m_blockHeight;
    Array<unsigned char> m_data;
    DiffmapReserved* m_reservedDiffmap;
};

}  // namespace vek

#endif
