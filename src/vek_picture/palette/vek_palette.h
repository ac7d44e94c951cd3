// The colour table of an indexed image over the core module's object base,
// which it reuses through WObject.
#ifndef VEK_PICTURE_PALETTE_VEK_PALETTE_H
#define VEK_PICTURE_PALETTE_VEK_PALETTE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/picture/vek_i_palette.h"

#include <cstdint>

namespace vek {

// Holds m_numOfIndices entries of m_format back to back: numOfIndices x bits
// per pixel / 8 bytes. A new palette has no entries and the format ABGR_32.
// Stored fields: "numOfIndices" (uint32), "format" (int32, by name in the
// text encodings) and "data" (uint8 array, in the second text pass).
class Palette : public WObject, public virtual IPalette {
public:
    Palette();
    ~Palette() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(Palette)
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

    VEK_I_PALETTE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    uint32_t m_numOfIndices;
    PixelFormatEnum m_format;
    Array<unsigned char> m_data;
    PaletteReserved* m_reservedPalette;
};

}  // namespace vek

#endif
