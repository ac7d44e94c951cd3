// The placement of one item in a laid-out view: fixed size, fitting and
// content flags, placements, margins and size limits.
#ifndef VEK_COMMON_PROJECT_VEK_ITEM_BOUNDARY_H
#define VEK_COMMON_PROJECT_VEK_ITEM_BOUNDARY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

class VariableReference;

// Instances for float and double. No virtual operations.
template <typename T>
struct ItemBoundary {
    RectSize<T> fixedSize;
    bool_t fitColumnWidth;
    bool_t fitRowHeight;
    bool_t addContentWidth;
    bool_t addContentHeight;
    uint8_t hPlacement;  // HorizontalPlacementEnum
    uint8_t vPlacement;  // VerticalPlacementEnum
    T marginLeft;
    T marginRight;
    T marginTop;
    T marginBottom;
    T minWidth;
    T maxWidth;
    T minHeight;
    T maxHeight;

    ItemBoundary() { init_This(); }
    // Copies every argument; nothing is checked.
    ItemBoundary(const RectSize<T>& p_fixedSize, bool_t p_fitColumnWidth, bool_t p_fitRowHeight,
                 bool_t p_addContentWidth, bool_t p_addContentHeight, uint8_t p_hPlacement, uint8_t p_vPlacement,
                 T p_marginLeft, T p_marginRight, T p_marginTop, T p_marginBottom, T p_minWidth, T p_maxWidth,
                 T p_minHeight, T p_maxHeight);
    ItemBoundary(const ItemBoundary& p_src) : fixedSize(p_src.fixedSize) { copy_This(p_src); }
    ItemBoundary& operator=(const ItemBoundary& p_src)
    {
        if (this != &p_src) {
            clear();
            copy_This(p_src);
        }
        return *this;
    }

    // Flags false, placements 0, margins and minimums 0, maximums 65536;
    // fixedSize untouched.
    void init_This();
    void release_This() { fixedSize.release_This(); }
    void clear()
    {
        init_This();
        release_This();
    }
    void copy_This(const ItemBoundary& p_src);

    // Numbers compare as numbers: a NaN makes records unequal, +0 equals -0.
    bool_t operator==(const ItemBoundary& p_other) const;
    bool_t operator!=(const ItemBoundary& p_other) const { return !(*this == p_other); }

    static const String& getTypeName()
    {
        return vek_getVariableTypeName(static_cast<const ItemBoundary*>(nullptr));
    }
    static const String& getClassNameStatic() { return getTypeName(); }

    // "fixedSize" (RECT_SIZE_FLOAT/DOUBLE, or with a rest the size's own
    // lookup), the flags and placements (UINT8), the eight numbers (FLOAT or
    // DOUBLE); those only without a rest. The caller deletes the reference.
    VariableReference* getVariableReferenceByPath(const String& p_path);

    // An absent placement reads as 0; any other absent member keeps its value.
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    // Text encodings: the fourteen attributes in the first pass, fixedSize in
    // the second; binary encodings: all fifteen once, fixedSize first.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;
};

extern template struct ItemBoundary<float>;
extern template struct ItemBoundary<double>;

}  // namespace vek

#endif
