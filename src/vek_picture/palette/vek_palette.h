// The colour table of an indexed image over the core module's object base,
// which it reuses through WObject.
#ifndef VEK_PICTURE_PALETTE_VEK_PALETTE_H
#define VEK_PICTURE_PALETTE_VEK_PALETTE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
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

    static const GUID_t& getClassGUIDOf();
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

    void clear() override;
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;

    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const Palette* p_src);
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
