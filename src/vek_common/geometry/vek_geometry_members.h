// Member access of the packed geometry values whose members all have one
// element type and lie back to back: member k starts k * sizeof(T) bytes into
// the value. A packed value may sit at any address, so no T* is formed: the
// members travel through local copies, and references get their raw address.
#ifndef VEK_COMMON_GEOMETRY_VEK_GEOMETRY_MEMBERS_H
#define VEK_COMMON_GEOMETRY_VEK_GEOMETRY_MEMBERS_H

#include "vek_common/math/vek_value_type.h"

#include <cstring>

namespace vek {
// int32_t, int64_t, float, double.
template <typename T>
inline constexpr bool kIsFourElementType =
    std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;
}  // namespace vek

// The member named by p_path (nothing after it but an optional '.'): a new
// reference of T's type code to its address, owned by the caller; else null.
template <typename T, uint32_t N>
inline vek::VariableReference* vek_getPackedMemberReference(const vek::String& p_path,
                                                            const vek::HashMap<vek::String, uint32_t>& p_map,
                                                            void* p_value)
{
    vek::String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    uint32_t index = vek_findMemberIndexByPath(p_path, p_map, rest, arrayIndex);
    if (index >= N || !rest.isEmpty()) {
        return nullptr;
    }
    return vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)),
                                     static_cast<unsigned char*>(p_value) + index * sizeof(T));
}

// Reads the N members in member order; false at the first failing reader,
// with the members read before it kept.
template <typename T, uint32_t N>
inline bool_t vek_readPackedMembers(vek::IDeserializer* p_deserializer, const vek::String* p_names, void* p_value)
{
    T values[N];
    std::memcpy(values, p_value, sizeof(values));
    T* members[N];
    for (uint32_t k = 0; k < N; ++k) {
        members[k] = &values[k];
    }
    bool_t result = vek_readPlainMembers(p_deserializer, p_names, members, N);
    std::memcpy(p_value, values, sizeof(values));
    return result;
}

// One write pass over the N attribute members (see
// vek_writePlainAttributeMembers).
template <typename T, uint32_t N>
inline bool_t vek_writePackedMembers(vek::ISerializer* p_serializer, const vek::String* p_names, const void* p_value,
                                     bool_t p_attributesPass, bool_t p_headerPass, bool_t& p_flag)
{
    T values[N];
    std::memcpy(values, p_value, sizeof(values));
    const T* members[N];
    for (uint32_t k = 0; k < N; ++k) {
        members[k] = &values[k];
    }
    return vek_writePlainAttributeMembers(p_serializer, p_names, members, N, p_attributesPass, p_headerPass, p_flag);
}

#endif
