// A rectangle placed inside a parent by anchors: each of x, y, width and
// height is measured as its anchor says, the solved extents stay between
// the limits, and the origin is the pivot. Packed: the anchors, limits and
// origin follow the base rectangle directly.
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_RECT_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_RECT_H

#include "vek_common/geometry/vek_ext_area_members.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_solver.h"

// "ExtRect{int32}", "ExtRect{int64}", "ExtRect{float}", "ExtRect{double}".
template <typename T>
inline const vek::String &vek_getVariableTypeName(const vek::ExtRect<T> *) {
  static const vek::String s_name(
      vek_buildValueTypeName("ExtRect", vek::ValueElement<T>::kWord));
  return s_name;
}

namespace vek {

template <typename T> class __attribute__((packed)) ExtRect : public Rect<T> {
public:
  uint8_t xAnchor;      // PositionXAnchorEnum
  uint8_t yAnchor;      // PositionYAnchorEnum
  uint8_t widthAnchor;  // SizeWidthAnchorEnum
  uint8_t heightAnchor; // SizeHeightAnchorEnum
  T minWidth;
  T maxWidth;
  T minHeight;
  T maxHeight;
  ExtVector2<T> origin;

  ExtRect() { init_This(); }
  ExtRect(const Rect<T> &p_rect, uint8_t p_xAnchor, uint8_t p_yAnchor,
          uint8_t p_widthAnchor, uint8_t p_heightAnchor, T p_minWidth,
          T p_maxWidth, T p_minHeight, T p_maxHeight,
          const ExtVector2<T> &p_origin)
      : Rect<T>(p_rect), xAnchor(p_xAnchor), yAnchor(p_yAnchor),
        widthAnchor(p_widthAnchor), heightAnchor(p_heightAnchor),
        minWidth(p_minWidth), maxWidth(p_maxWidth), minHeight(p_minHeight),
        maxHeight(p_maxHeight), origin(p_origin) {}
  // Member-wise copies (the same as copy_This, and as release_This followed
  // by copy_This); self-assignment changes nothing.
  ExtRect(const ExtRect &p_src) = default;
  ExtRect &operator=(const ExtRect &p_src) = default;

  // Anchors to 0, minima to 0, maxima to 65536; the rectangle and the
  // origin stay.
  void init_This() {
    xAnchor = 0;
    yAnchor = 0;
    widthAnchor = 0;
    heightAnchor = 0;
    minWidth = 0;
    maxWidth = T(65536);
    minHeight = 0;
    maxHeight = T(65536);
  }
  void release_This() {
    origin.release_This();
    Rect<T>::release_This();
    init_This();
  }
  void copy_This(const ExtRect &p_src) { *this = p_src; }

  bool_t operator==(const ExtRect &p_o) const {
    return Rect<T>::operator==(p_o) && origin == p_o.origin &&
           xAnchor == p_o.xAnchor && yAnchor == p_o.yAnchor &&
           widthAnchor == p_o.widthAnchor && heightAnchor == p_o.heightAnchor &&
           minWidth == p_o.minWidth && maxWidth == p_o.maxWidth &&
           minHeight == p_o.minHeight && maxHeight == p_o.maxHeight;
  }
  bool_t operator!=(const ExtRect &p_o) const { return !(*this == p_o); }

  static const String &getClassNameStatic() {
    return vek_getVariableTypeName(static_cast<const ExtRect *>(nullptr));
  }
  const String &getTypeName() const { return getClassNameStatic(); }

  // An anchor, a limit, "origin" (whole, or "origin.<member>") or a member
  // of the base rectangle: a new reference (the caller deletes it), or null.
  VariableReference *getVariableReferenceByPath(const String &p_path) {
    bool_t isOwn = 0;
    VariableReference *own = vek_getExtAreaReference<T, 4>(
        p_path, getMemberNameMap(), getAnchorBytes(), origin, isOwn);
    return isOwn ? own : Rect<T>::getVariableReferenceByPath(p_path);
  }

  // The rectangle, the anchors (0 when absent), the limits and the origin
  // (kept when absent); false at the first failing reader.
  bool_t readSerialized_This(IDeserializer *p_deserializer) {
    return Rect<T>::readSerialized_This(p_deserializer) &&
           vek_readExtArea<T, 4>(p_deserializer, getMemberNames(),
                                 getConverters(), getAnchorBytes(), origin);
  }
  bool_t readSerialized(IDeserializer *p_deserializer) {
    return readSerialized_This(p_deserializer);
  }

  // First pass (or binary): the rectangle, anchors and limits as attributes;
  // second pass (or binary): the nested "origin".
  bool_t writeSerialized_This(ISerializer *p_serializer, bool_t p_firstPass,
                              bool_t p_header, bool_t &p_flag) const {
    const unsigned char *anchors =
        reinterpret_cast<const unsigned char *>(this) + sizeof(Rect<T>);
    return Rect<T>::writeSerialized_This(p_serializer, p_firstPass, p_header,
                                         p_flag) &&
           vek_writeExtArea<T, 4>(p_serializer, getMemberNames(),
                                  getConverters(), anchors, origin, p_firstPass,
                                  p_header, p_flag);
  }
  bool_t writeSerialized(ISerializer *p_serializer, bool_t p_header,
                         bool_t &p_flag) const {
    return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
  }

  // Lays the rectangle out inside p_parent (see vek_solveExtRect): true when
  // all four anchors were known; false after a warning at the first unknown
  // one, with the fields solved before it written.
  bool_t solveRect(Rect<T> &p_solved, const Rect<T> &p_parent,
                   const Rect<T> &p_previous, const Rect<T> &p_next,
                   const RectSize<T> &p_contentSize, double p_displayScaling,
                   const Array<T> *p_hSeparators,
                   const Array<T> *p_vSeparators, T p_spacing) const {
    return vek_solveExtRect(*this, p_solved, p_parent, p_previous, p_next,
                            p_contentSize, p_displayScaling, p_hSeparators,
                            p_vSeparators, p_spacing, __PRETTY_FUNCTION__);
  }

private:
  unsigned char *getAnchorBytes() {
    return reinterpret_cast<unsigned char *>(this) + sizeof(Rect<T>);
  }

  static const ExtAnchorConverter *getConverters() {
    static const ExtAnchorConverter s_converters[4] = {
        vek_convertPositionXAnchorEnum, vek_convertPositionYAnchorEnum,
        vek_convertSizeWidthAnchorEnum, vek_convertSizeHeightAnchorEnum};
    return s_converters;
  }

  static const String *getMemberNames() {
    static const String s_names[9] = {
        String("xAnchor"),      String("yAnchor"),   String("widthAnchor"),
        String("heightAnchor"), String("minWidth"),  String("maxWidth"),
        String("minHeight"),    String("maxHeight"), String("origin")};
    return s_names;
  }

  static const HashMap<String, uint32_t> &getMemberNameMap() {
    static const char *const s_names[9] = {
        "xAnchor",  "yAnchor",   "widthAnchor", "heightAnchor", "minWidth",
        "maxWidth", "minHeight", "maxHeight",   "origin"};
    static HashMap<String, uint32_t> *const s_map =
        vek_createNameIndexMap(9, s_names);
    return *s_map;
  }
};

} // namespace vek

#endif
