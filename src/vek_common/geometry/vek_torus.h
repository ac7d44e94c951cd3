// A ring about the local Y axis: its centre line of radius ringRadius lies
// in the X-Z plane, its tube has radius tubeRadius. The ring may be cut to
// a sector, with capped and filleted cut faces. Plain fields go to the text
// encodings as child elements, after the origin.
#ifndef VEK_COMMON_GEOMETRY_VEK_TORUS_H
#define VEK_COMMON_GEOMETRY_VEK_TORUS_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
template <typename T>
class Torus;
}  // namespace vek

// "Torus{float}" or "Torus{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Torus<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Torus", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Torus : public Shape3DSolid<T, Torus<T>, Shape3D<T>> {
    typedef Shape3DSolid<T, Torus<T>, Shape3D<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_TORUS;

    T ringRadius;
    T tubeRadius;
    bool_t slice;
    T sliceFrom;
    T sliceTo;
    bool_t sliceStartCap;
    bool_t sliceStartFillet;
    T sliceStartFilletRadius;
    bool_t sliceEndCap;
    bool_t sliceEndFillet;
    T sliceEndFilletRadius;

    Torus() { this->init_This(); }
    Torus(const ExtVector3<T>& p_origin, const T& p_ringRadius, const T& p_tubeRadius, bool_t p_slice,
          const T& p_sliceFrom, const T& p_sliceTo, bool_t p_sliceStartCap, bool_t p_sliceStartFillet,
          const T& p_sliceStartFilletRadius, bool_t p_sliceEndCap, bool_t p_sliceEndFillet,
          const T& p_sliceEndFilletRadius)
        : Base(p_origin),
          ringRadius(p_ringRadius),
          tubeRadius(p_tubeRadius),
          slice(p_slice),
          sliceFrom(p_sliceFrom),
          sliceTo(p_sliceTo),
          sliceStartCap(p_sliceStartCap),
          sliceStartFillet(p_sliceStartFillet),
          sliceStartFilletRadius(p_sliceStartFilletRadius),
          sliceEndCap(p_sliceEndCap),
          sliceEndFillet(p_sliceEndFillet),
          sliceEndFilletRadius(p_sliceEndFilletRadius)
    {
    }
    Torus(const Torus& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Torus& operator=(const Torus& p_src)
    {
        if (this != &p_src) {
            Torus::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The whole ring: y spans the tube's radius; slices, caps and fillets
    // do not change it.
    virtual void getBoundingBox(Box<T>& p_box) const
    {
        p_box = Box<T>(-(ringRadius + tubeRadius), -tubeRadius, -(ringRadius + tubeRadius),
                       (ringRadius + tubeRadius) * T(2), tubeRadius * T(2), (ringRadius + tubeRadius) * T(2));
    }

    // The class's members; the origin takes no part.
    bool_t operator==(const Torus& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Torus& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Torus*>(nullptr)); }

    static const Shape3DMemberTable<Torus, T>& getMembers()
    {
        typedef Shape3DMemberTable<Torus, T> Table;
        static const typename Table::Member s_members[11] = {
            Table::number("ringRadius", &Torus::ringRadius, 200),
            Table::number("tubeRadius", &Torus::tubeRadius, 50),
            Table::flag("slice", &Torus::slice, 0),
            Table::number("sliceFrom", &Torus::sliceFrom, 0),
            Table::number("sliceTo", &Torus::sliceTo, 180),
            Table::flag("sliceStartCap", &Torus::sliceStartCap, 1),
            Table::flag("sliceStartFillet", &Torus::sliceStartFillet, 0),
            Table::number("sliceStartFilletRadius", &Torus::sliceStartFilletRadius, 10),
            Table::flag("sliceEndCap", &Torus::sliceEndCap, 1),
            Table::flag("sliceEndFillet", &Torus::sliceEndFillet, 0),
            Table::number("sliceEndFilletRadius", &Torus::sliceEndFilletRadius, 10)};
        static const Table s_table(s_members, 11, VEK_SHAPE3D_WRITE_ELEMENTS);
        return s_table;
    }
};

}  // namespace vek

#endif
