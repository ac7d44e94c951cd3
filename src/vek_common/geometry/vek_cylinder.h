// A cylinder along the local Y axis, from -height/2 to +height/2, with end
// faces that may be closed and filleted, and which may be cut to a sector.
// Plain fields go to the text encodings as child elements, after the
// origin.
#ifndef VEK_COMMON_GEOMETRY_VEK_CYLINDER_H
#define VEK_COMMON_GEOMETRY_VEK_CYLINDER_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
// Describes a cylinder of one radius by thirteen plain fields, together with its type name, shape
// kind, bounding box and member table. The constructors and assignment fill the fields either
// directly or through the inherited init_This and copy_Backwards, and equality goes through
// isEqual_This. The global type-name overload is declared between this forward declaration and the
// class body, since getClassNameStatic could not find it by argument-dependent lookup if it came
// later.
template <typename T>
class Cylinder;
}  // namespace vek

// "Cylinder{float}" or "Cylinder{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Cylinder<T>*)
{
    // Built once for each T, on the first call, and shared by later callers through the reference.
    static const vek::String s_name(vek_buildValueTypeName("Cylinder", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

// The class passes itself to its base as the second argument, which gives the base the concrete
// type at compile time.
template <typename T>
class Cylinder : public Shape3DSolid<T, Cylinder<T>, Shape3D<T>> {
    typedef Shape3DSolid<T, Cylinder<T>, Shape3D<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_CYLINDER;

    T radius;
    T height;
    bool_t upperCap;
    bool_t upperFillet;
    T upperFilletRadius;
    bool_t lowerCap;
    bool_t lowerFillet;
    T lowerFilletRadius;
    // The limits and the two end-cap flags keep their values while slice is 0.
    bool_t slice;
    T sliceFrom;
    T sliceTo;
    bool_t sliceStartCap;
    bool_t sliceEndCap;

    Cylinder() { this->init_This(); }
    // Takes every field, so nothing is left for init_This. No relation between the values is
    // checked, such as a fillet radius larger than p_radius or p_height.
    Cylinder(const ExtVector3<T>& p_origin, const T& p_radius, const T& p_height, bool_t p_upperCap,
             bool_t p_upperFillet, const T& p_upperFilletRadius, bool_t p_lowerCap, bool_t p_lowerFillet,
             const T& p_lowerFilletRadius, bool_t p_slice, const T& p_sliceFrom, const T& p_sliceTo,
             bool_t p_sliceStartCap, bool_t p_sliceEndCap)
        : Base(p_origin),
          radius(p_radius),
          height(p_height),
          upperCap(p_upperCap),
          upperFillet(p_upperFillet),
          upperFilletRadius(p_upperFilletRadius),
          lowerCap(p_lowerCap),
          lowerFillet(p_lowerFillet),
          lowerFilletRadius(p_lowerFilletRadius),
          slice(p_slice),
          sliceFrom(p_sliceFrom),
          sliceTo(p_sliceTo),
          sliceStartCap(p_sliceStartCap),
          sliceEndCap(p_sliceEndCap)
    {
    }
    Cylinder(const Cylinder& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Cylinder& operator=(const Cylinder& p_src)
    {
        // Assignment clears the target first; for an object assigned to itself that would destroy
        // the values about to be copied.
        if (this != &p_src) {
            Cylinder::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The whole cylinder; caps, fillets and slices do not change it.
    virtual void getBoundingBox(Box<T>& p_box) const
    {
        // Box takes a corner and then sizes, not two corners: radius 50 and height 80 give the
        // corner (-50, -40, -50) and the sizes 100, 80, 100.
        p_box = Box<T>(-radius, -height * T(0.5), -radius, radius * T(2), height, radius * T(2));
    }

    // The class's members; the origin takes no part.
    bool_t operator==(const Cylinder& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Cylinder& p_o) const { return !(*this == p_o); }

    // The null pointer only selects the overload by its type and is never dereferenced.
    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Cylinder*>(nullptr)); }

    static const Shape3DMemberTable<Cylinder, T>& getMembers()
    {
        typedef Shape3DMemberTable<Cylinder, T> Table;
        // The array is static like the table built on it, so it lasts beyond this call. Its size
        // and the count passed to s_table have to change together.
        static const typename Table::Member s_members[13] = {
            Table::number("radius", &Cylinder::radius, 50),
            Table::number("height", &Cylinder::height, 100),
            Table::flag("upperCap", &Cylinder::upperCap, 1),
            Table::flag("upperFillet", &Cylinder::upperFillet, 0),
            Table::number("upperFilletRadius", &Cylinder::upperFilletRadius, 10),
            Table::flag("lowerCap", &Cylinder::lowerCap, 1),
            Table::flag("lowerFillet", &Cylinder::lowerFillet, 0),
            Table::number("lowerFilletRadius", &Cylinder::lowerFilletRadius, 10),
            Table::flag("slice", &Cylinder::slice, 0),
            Table::number("sliceFrom", &Cylinder::sliceFrom, 0),
            Table::number("sliceTo", &Cylinder::sliceTo, 180),
            Table::flag("sliceStartCap", &Cylinder::sliceStartCap, 1),
            Table::flag("sliceEndCap", &Cylinder::sliceEndCap, 1)};
        static const Table s_table(s_members, 13, VEK_SHAPE3D_WRITE_ELEMENTS);
        return s_table;
    }
};

}  // namespace vek

#endif
