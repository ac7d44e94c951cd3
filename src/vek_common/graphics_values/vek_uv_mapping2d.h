// How a texture lies over a 2D drawing: a transform of the texture
// coordinates, an anchored origin and three flags.
#ifndef VEK_COMMON_GRAPHICS_VALUES_VEK_UV_MAPPING2D_H
#define VEK_COMMON_GRAPHICS_VALUES_VEK_UV_MAPPING2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>

namespace vek {

class VariableReference;

// The fields lie back to back; the record keeps the matrix's alignment.
#pragma pack(push, 1)
struct alignas(alignof(Matrix3x3<float>)) UVMapping2D {
    Matrix3x3<float> transform;
    ExtVector2<float> origin;
    bool_t absoluteCoords;
    bool_t hDisplayScaling;
    bool_t vDisplayScaling;

    // The identity, origin (0, 0) with anchors 0, the flags 0.
    UVMapping2D() { init_This(); }
    UVMapping2D(const Matrix3x3<float>& p_transform, const ExtVector2<float>& p_origin, bool_t p_absoluteCoords,
                bool_t p_hDisplayScaling, bool_t p_vDisplayScaling)
        : transform(p_transform), origin(p_origin), absoluteCoords(p_absoluteCoords),
          hDisplayScaling(p_hDisplayScaling), vDisplayScaling(p_vDisplayScaling)
    {
    }
    UVMapping2D(const UVMapping2D& p_src) { copy_This(p_src); }
    ~UVMapping2D() {}
    UVMapping2D& operator=(const UVMapping2D& p_src)
    {
        if (this != &p_src) {
            release_This();
            copy_This(p_src);
        }
        return *this;
    }

    // The flags to 0; transform and origin keep their values.
    void init_This();
    void release_This() { init_This(); }
    void copy_This(const UVMapping2D& p_src);

    // "transform" (the matrix, or its member by the rest of the path),
    // "origin" (likewise), the three flags (uint8, nothing after them). The
    // caller deletes the reference; null for any other path.
    VariableReference* getVariableReferenceByPath(const String& p_path);

    // transform and origin as nested values (an absent one kept), then the
    // flags; false at the first failing read, the members before it kept.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Binary encodings: one run; text encodings: nothing in the attribute
    // run, all five members as elements in the second.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_headerPass,
                                bool_t& p_flag) const;

    // "UVMapping2D".
    static const String& getTypeName();
};
#pragma pack(pop)

static_assert(offsetof(UVMapping2D, origin) == 36 && offsetof(UVMapping2D, absoluteCoords) == 46 &&
                  offsetof(UVMapping2D, vDisplayScaling) == 48,
              "the members lie back to back");

}  // namespace vek

const vek::String& vek_getVariableTypeName(const vek::UVMapping2D*);

#endif
