// Shared pieces of the anchored rectangle and box (ExtRect, ExtBox): after
// the base value come N anchor bytes, N limits of type T and the origin,
// packed; the limits travel through local copies (memcpy).
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_AREA_MEMBERS_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_AREA_MEMBERS_H

#include "vek_common/geometry/vek_ext_scalar_members.h"
#include "vek_common/geometry/vek_transform_fields.h"

// Member names in field order: the N anchors, the N limits, then "origin".
// A head that is none of them gives p_isOwn false (the base resolves the
// path); an anchor or limit with nothing after it gives a new reference
// (code 3 or T's code), the origin the whole origin or its own member.
template <typename T, uint32_t N, typename O>
inline vek::VariableReference *vek_getExtAreaReference(
    const vek::String &p_path, const vek::HashMap<vek::String, uint32_t> &p_map,
    unsigned char *p_anchors, O &p_origin, bool_t &p_isOwn) {
  vek::String rest;
  uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
  uint32_t index = vek_findMemberIndexByPath(p_path, p_map, rest, arrayIndex);
  p_isOwn = index <= 2 * N;
  if (!p_isOwn) {
    return nullptr;
  }
  if (index == 2 * N) {
    return vek_getTransformFieldReference(p_origin, rest);
  }
  if (!rest.isEmpty()) {
    return nullptr;
  }
  if (index < N) {
    return vek_createMemberReference(vek::VEK_VARIABLE_UINT8,
                                     p_anchors + index);
  }
  return vek_createMemberReference(
      vek_getVariableType(static_cast<const T *>(nullptr)),
      p_anchors + N + (index - N) * sizeof(T));
}

// Reads the N anchors (0 when absent), the N limits (kept when absent) and
// the origin (kept when absent); false at the first failing reader.
template <typename T, uint32_t N, typename O>
inline bool_t vek_readExtArea(vek::IDeserializer *p_deserializer,
                              const vek::String *p_names,
                              const ExtAnchorConverter *p_converters,
                              unsigned char *p_anchors, O &p_origin) {
  for (uint32_t k = 0; k < N; ++k) {
    if (!vek_readExtAnchor(p_deserializer, p_names[k], p_anchors[k],
                           p_converters[k])) {
      return 0;
    }
  }
  return vek_readPackedMembers<T, N>(p_deserializer, p_names + N,
                                     p_anchors + N) &&
         vek_readNestedValueField(p_deserializer, p_names[2 * N], p_origin);
}

// One write pass of the anchors and limits (attribute form) and the origin
// (a nested element, written in a binary encoding or the second pass).
template <typename T, uint32_t N, typename O>
inline bool_t
vek_writeExtArea(vek::ISerializer *p_serializer, const vek::String *p_names,
                 const ExtAnchorConverter *p_converters,
                 const unsigned char *p_anchors, const O &p_origin,
                 bool_t p_firstPass, bool_t p_header, bool_t &p_flag) {
  for (uint32_t k = 0; k < N; ++k) {
    if (!vek_writeExtAnchor(p_serializer, p_names[k], p_anchors[k],
                            p_converters[k], p_firstPass, p_header, p_flag)) {
      return 0;
    }
  }
  return vek_writePackedMembers<T, N>(p_serializer, p_names + N, p_anchors + N,
                                      p_firstPass, p_header, p_flag) &&
         vek_writeTransformField(p_serializer, p_names[2 * N], p_origin,
                                 p_firstPass, p_header, p_flag);
}

#endif
