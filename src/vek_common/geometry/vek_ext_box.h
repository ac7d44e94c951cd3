// A box placed inside a parent by anchors: each coordinate and extent is
// measured as its anchor says, the solved extents stay between the limits,
// and the origin is the pivot. Packed: the anchors, limits and origin follow
// the base box directly.
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_BOX_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_BOX_H

#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_box_solver.h"
#include "vek_common/geometry/vek_ext_area_members.h"
#include "vek_common/geometry/vek_ext_vector3.h"

// "ExtBox{float}", "ExtBox{double}".
template <typename T>
inline const vek::String &vek_getVariableTypeName(const vek::ExtBox<T> *) {
  static const vek::String s_name(
      vek_buildValueTypeName("ExtBox", vek::ValueElement<T>::kWord));
  return s_name;
}

namespace vek {

template <typename T> class __attribute__((packed)) ExtBox : public Box<T> {
public:
  uint8_t xAnchor;      // PositionXAnchorEnum
  uint8_t yAnchor;      // PositionYAnchorEnum
  uint8_t zAnchor;      // PositionZAnchorEnum
  uint8_t widthAnchor;  // SizeWidthAnchorEnum
  uint8_t heightAnchor; // SizeHeightAnchorEnum
  uint8_t depthAnchor;  // SizeDepthAnchorEnum
  T minWidth;
  T maxWidth;
  T minHeight;
  T maxHeight;
  T minDepth;
  T maxDepth;
  ExtVector3<T> origin;

  ExtBox() { init_This(); }
  ExtBox(const Box<T> &p_box, uint8_t p_xAnchor, uint8_t p_yAnchor,
         uint8_t p_zAnchor, uint8_t p_widthAnchor, uint8_t p_heightAnchor,
         uint8_t p_depthAnchor, T p_minWidth, T p_maxWidth, T p_minHeight,
         T p_maxHeight, T p_minDepth, T p_maxDepth,
         const ExtVector3<T> &p_origin)
      : Box<T>(p_box), xAnchor(p_xAnchor), yAnchor(p_yAnchor),
        zAnchor(p_zAnchor), widthAnchor(p_widthAnchor),
        heightAnchor(p_heightAnchor), depthAnchor(p_depthAnchor),
        minWidth(p_minWidth), maxWidth(p_maxWidth), minHeight(p_minHeight),
        maxHeight(p_maxHeight), minDepth(p_minDepth), maxDepth(p_maxDepth),
        origin(p_origin) {}
  // Member-wise copies (the same as copy_This, and as release_This followed
  // by copy_This); self-assignment changes nothing.
  ExtBox(const ExtBox &p_src) = default;
  ExtBox &operator=(const ExtBox &p_src) = default;

  // Anchors to 0, minima to 0, maxima to 65535; the box and the origin
  // stay.
  void init_This() {
    xAnchor = 0;
    yAnchor = 0;
    zAnchor = 0;
    widthAnchor = 0;
    heightAnchor = 0;
    depthAnchor = 0;
    minWidth = 0;
    maxWidth = T(65535);
    minHeight = 0;
    maxHeight = T(65535);
    minDepth = 0;
    maxDepth = T(65535);
  }
  void release_This() {
    origin.release_This();
    Box<T>::release_This();
    init_This();
  }
  void copy_This(const ExtBox &p_src) { *this = p_src; }

  bool_t operator==(const ExtBox &p_o) const {
    return Box<T>::operator==(p_o) && xAnchor == p_o.xAnchor &&
           yAnchor == p_o.yAnchor && zAnchor == p_o.zAnchor &&
           widthAnchor == p_o.widthAnchor && heightAnchor == p_o.heightAnchor &&
           depthAnchor == p_o.depthAnchor && minWidth == p_o.minWidth &&
           maxWidth == p_o.maxWidth && minHeight == p_o.minHeight &&
           maxHeight == p_o.maxHeight && minDepth == p_o.minDepth &&
           maxDepth == p_o.maxDepth && origin == p_o.origin;
  }
  bool_t operator!=(const ExtBox &p_o) const { return !(*this == p_o); }

  static const String &getClassNameStatic() {
    return vek_getVariableTypeName(static_cast<const ExtBox *>(nullptr));
  }
  const String &getTypeName() const { return getClassNameStatic(); }

  // An anchor, a limit, "origin" (whole, or "origin.<member>") or a member
  // of the base box: a new reference (the caller deletes it), or null.
  VariableReference *getVariableReferenceByPath(const String &p_path) {
    bool_t isOwn = 0;
    VariableReference *own = vek_getExtAreaReference<T, 6>(
        p_path, getMemberNameMap(), getAnchorBytes(), origin, isOwn);
    return isOwn ? own : Box<T>::getVariableReferenceByPath(p_path);
  }

  // The box, the anchors (0 when absent), the limits and the origin (kept
  // when absent); false at the first failing reader.
  bool_t readSerialized_This(IDeserializer *p_deserializer) {
    return Box<T>::readSerialized_This(p_deserializer) &&
           vek_readExtArea<T, 6>(p_deserializer, getMemberNames(),
                                 getConverters(), getAnchorBytes(), origin);
  }
  bool_t readSerialized(IDeserializer *p_deserializer) {
    return readSerialized_This(p_deserializer);
  }

  // First pass (or binary): the box, anchors and limits as attributes;
  // second pass (or binary): the nested "origin".
  bool_t writeSerialized_This(ISerializer *p_serializer, bool_t p_firstPass,
                              bool_t p_header, bool_t &p_flag) const {
    const unsigned char *anchors =
        reinterpret_cast<const unsigned char *>(this) + sizeof(Box<T>);
    return Box<T>::writeSerialized_This(p_serializer, p_firstPass, p_header,
                                        p_flag) &&
           vek_writeExtArea<T, 6>(p_serializer, getMemberNames(),
                                  getConverters(), anchors, origin, p_firstPass,
                                  p_header, p_flag);
  }
  bool_t writeSerialized(ISerializer *p_serializer, bool_t p_header,
                         bool_t &p_flag) const {
    return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
  }

  // Lays the box out inside p_parent (see vek_solveExtBox): false at the
  // first unknown anchor, nothing logged.
  bool_t solveBox(Box<T> &p_solved, const Box<T> &p_parent) const {
    return vek_solveExtBox(*this, p_solved, p_parent);
  }

private:
  unsigned char *getAnchorBytes() {
    return reinterpret_cast<unsigned char *>(this) + sizeof(Box<T>);
  }

  static const ExtAnchorConverter *getConverters() {
    static const ExtAnchorConverter s_converters[6] = {
        vek_convertPositionXAnchorEnum,  vek_convertPositionYAnchorEnum,
        vek_convertPositionZAnchorEnum,  vek_convertSizeWidthAnchorEnum,
        vek_convertSizeHeightAnchorEnum, vek_convertSizeDepthAnchorEnum};
    return s_converters;
  }

  static const String *getMemberNames() {
    static const String s_names[13] = {
        String("xAnchor"),     String("yAnchor"),      String("zAnchor"),
        String("widthAnchor"), String("heightAnchor"), String("depthAnchor"),
        String("minWidth"),    String("maxWidth"),     String("minHeight"),
        String("maxHeight"),   String("minDepth"),     String("maxDepth"),
        String("origin")};
    return s_names;
  }

  static const HashMap<String, uint32_t> &getMemberNameMap() {
    static const char *const s_names[13] = {
        "xAnchor",     "yAnchor",  "zAnchor",  "widthAnchor", "heightAnchor",
        "depthAnchor", "minWidth", "maxWidth", "minHeight",   "maxHeight",
        "minDepth",    "maxDepth", "origin"};
    static HashMap<String, uint32_t> *const s_map =
        vek_createNameIndexMap(13, s_names);
    return *s_map;
  }
};

} // namespace vek

#endif
