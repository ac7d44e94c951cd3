// Shared pieces of the anchored vectors (ExtVector2, ExtVector3): the solving
// of one axis, and member access by path for the anchor bytes after the
// vector's components.
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_VECTOR_MEMBERS_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_VECTOR_MEMBERS_H

#include "vek_common/geometry/vek_ext_scalar_members.h"

#include <type_traits>

// One component v against a parent of extent p_extent at p_origin and the
// previous point's component p_previous: anchors 0 v, 1 P + v, 2 half of P
// plus v, 3 (P * v) / 100, 4 O + v, 5 R + v. Floating types take the half
// as 0.5 * P; integers as P / 2, truncating toward zero, and wrap on
// overflow. False, p_out untouched, for any other anchor.
template <typename T>
inline bool_t vek_solveExtVectorAxis(T& p_out, T p_value, uint8_t p_anchor, T p_extent, T p_origin, T p_previous)
{
    switch (p_anchor) {
    case 0:
        p_out = p_value;
        return 1;
    case 1:
        p_out = vek_elementAdd(p_extent, p_value);
        return 1;
    case 2:
        if constexpr (std::is_integral_v<T>) {
            p_out = vek_elementAdd(vek_elementDivide(p_extent, T(2)), p_value);
        } else {
            p_out = T(0.5) * p_extent + p_value;
        }
        return 1;
    case 3:
        p_out = vek_elementDivide(vek_elementMultiply(p_extent, p_value), T(100));
        return 1;
    case 4:
        p_out = vek_elementAdd(p_origin, p_value);
        return 1;
    case 5:
        p_out = vek_elementAdd(p_previous, p_value);
        return 1;
    default:
        return 0;
    }
}

// A path whose head names one of the N anchors (p_map) gives, with nothing
// after it, a new reference of code 3 to that anchor (p_anchors + index),
// and null with something after it; p_isAnchor tells whether the head named
// an anchor at all.
inline vek::VariableReference* vek_getExtAnchorReference(const vek::String& p_path,
                                                         const vek::HashMap<vek::String, uint32_t>& p_map,
                                                         uint32_t p_count, unsigned char* p_anchors, bool_t& p_isAnchor)
{
    vek::String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    uint32_t index = vek_findMemberIndexByPath(p_path, p_map, rest, arrayIndex);
    p_isAnchor = index < p_count;
    if (!p_isAnchor || !rest.isEmpty()) {
        return nullptr;
    }
    return vek_createMemberReference(vek::VEK_VARIABLE_UINT8, p_anchors + index);
}

// The reference the vector V (a copy of the components at p_components)
// gives for p_path, moved to the same member at p_components; null where
// the vector knows no such member.
template <typename V>
inline vek::VariableReference* vek_getExtComponentReference(const vek::String& p_path, unsigned char* p_components)
{
    V copy;
    std::memcpy(static_cast<void*>(&copy), p_components, sizeof(V));
    vek::VariableTypeEnum type;
    void* address = nullptr;
    if (!copy.findMemberByPath(p_path, type, address)) {
        return nullptr;
    }
    size_t offset = static_cast<size_t>(static_cast<unsigned char*>(address) - reinterpret_cast<unsigned char*>(&copy));
    return vek_createMemberReference(type, p_components + offset);
}

#endif
