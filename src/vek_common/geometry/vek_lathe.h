// A solid turned from a 2D outline (given to the mesh builder beside the
// value; x is the distance from the local Y axis, y runs along it), which
// may be cut to a sector with capped and filleted cut faces, and placed at
// the start and the end of the turn by two transforms. Plain fields go to
// the text encodings as child elements, after the origin, and the two
// transforms after them.
#ifndef VEK_COMMON_GEOMETRY_VEK_LATHE_H
#define VEK_COMMON_GEOMETRY_VEK_LATHE_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
template <typename T>
class Lathe;
}  // namespace vek

// "Lathe{float}" or "Lathe{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Lathe<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Lathe", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Lathe : public Shape3DSolid<T, Lathe<T>, Shape3D<T>> {
    typedef Shape3DSolid<T, Lathe<T>, Shape3D<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_LATHE;

    bool_t slice;
    T sliceFrom;
    T sliceTo;
    bool_t sliceStartCap;
    bool_t sliceStartFillet;
    T sliceStartFilletRadius;
    FilletTypeEnum sliceStartFilletType;
    bool_t sliceEndCap;
    bool_t sliceEndFillet;
    T sliceEndFilletRadius;
    FilletTypeEnum sliceEndFilletType;
    ShapeTransform3D<T> startTransform;
    ShapeTransform3D<T> endTransform;

    Lathe() { this->init_This(); }
    Lathe(const ExtVector3<T>& p_origin, bool_t p_slice, const T& p_sliceFrom, const T& p_sliceTo,
          bool_t p_sliceStartCap, bool_t p_sliceStartFillet, const T& p_sliceStartFilletRadius,
          FilletTypeEnum p_sliceStartFilletType, bool_t p_sliceEndCap, bool_t p_sliceEndFillet,
          const T& p_sliceEndFilletRadius, FilletTypeEnum p_sliceEndFilletType,
          const ShapeTransform3D<T>& p_startTransform, const ShapeTransform3D<T>& p_endTransform)
        : Base(p_origin),
          slice(p_slice),
          sliceFrom(p_sliceFrom),
          sliceTo(p_sliceTo),
          sliceStartCap(p_sliceStartCap),
          sliceStartFillet(p_sliceStartFillet),
          sliceStartFilletRadius(p_sliceStartFilletRadius),
          sliceStartFilletType(p_sliceStartFilletType),
          sliceEndCap(p_sliceEndCap),
          sliceEndFillet(p_sliceEndFillet),
          sliceEndFilletRadius(p_sliceEndFilletRadius),
          sliceEndFilletType(p_sliceEndFilletType),
          startTransform(p_startTransform),
          endTransform(p_endTransform)
    {
    }
    Lathe(const Lathe& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Lathe& operator=(const Lathe& p_src)
    {
        if (this != &p_src) {
            Lathe::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The class's members; the origin takes no part.
    bool_t operator==(const Lathe& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Lathe& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Lathe*>(nullptr)); }

    static const Shape3DMemberTable<Lathe, T>& getMembers()
    {
        typedef Shape3DMemberTable<Lathe, T> Table;
        static const typename Table::Member s_members[13] = {
            Table::flag("slice", &Lathe::slice, 0),
            Table::number("sliceFrom", &Lathe::sliceFrom, 0),
            Table::number("sliceTo", &Lathe::sliceTo, 180),
            Table::flag("sliceStartCap", &Lathe::sliceStartCap, 1),
            Table::flag("sliceStartFillet", &Lathe::sliceStartFillet, 0),
            Table::number("sliceStartFilletRadius", &Lathe::sliceStartFilletRadius, 10),
            Table::fillet("sliceStartFilletType", &Lathe::sliceStartFilletType),
            Table::flag("sliceEndCap", &Lathe::sliceEndCap, 1),
            Table::flag("sliceEndFillet", &Lathe::sliceEndFillet, 0),
            Table::number("sliceEndFilletRadius", &Lathe::sliceEndFilletRadius, 10),
            Table::fillet("sliceEndFilletType", &Lathe::sliceEndFilletType),
            Table::transform("startTransform", &Lathe::startTransform),
            Table::transform("endTransform", &Lathe::endTransform)};
        static const Table s_table(s_members, 13, VEK_SHAPE3D_WRITE_ELEMENTS);
        return s_table;
    }
};

}  // namespace vek

#endif
