// A cylinder along the local Y axis whose upper and lower end faces have
// radii of their own, with the cylinder's cap and slice settings. Plain
// fields go to the text encodings as child elements, after the origin.
#ifndef VEK_COMMON_GEOMETRY_VEK_CONE_H
#define VEK_COMMON_GEOMETRY_VEK_CONE_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
// Describes a cone-shaped solid by fourteen plain fields and supplies what is specific to it: type
// name, shape kind, bounding box and member table. Construction, copying and comparison run
// through the inherited init_This, copy_Backwards and isEqual_This. The order of declarations
// matters: the vek_getVariableTypeName overload sits in the global namespace, where
// argument-dependent lookup for a vek type does not look, so it has to stand before the class body
// for getClassNameStatic to find it, and it in turn needs this forward declaration.
template <typename T>
class Cone;
}  // namespace vek

// "Cone{float}" or "Cone{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Cone<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Cone", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Cone : public Shape3DSolid<T, Cone<T>, Shape3D<T>> {
    typedef Shape3DSolid<T, Cone<T>, Shape3D<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_CONE;

    T upperRadius;
    T lowerRadius;
    T height;
    // Each flag is stored apart from the numbers it governs, so switching a fillet or the slice
    // off leaves its radius or limits in place.
    bool_t upperCap;
    bool_t upperFillet;
    T upperFilletRadius;
    bool_t lowerCap;
    bool_t lowerFillet;
    T lowerFilletRadius;
    bool_t slice;
    T sliceFrom;
    T sliceTo;
    bool_t sliceStartCap;
    bool_t sliceEndCap;

    Cone() { this->init_This(); }
    // Sets every field itself, so init_This is not needed. Values are stored as given: negative
    // sizes or a sliceFrom above sliceTo are not rejected here.
    Cone(const ExtVector3<T>& p_origin, const T& p_upperRadius, const T& p_lowerRadius, const T& p_height,
         bool_t p_upperCap, bool_t p_upperFillet, const T& p_upperFilletRadius, bool_t p_lowerCap, bool_t p_lowerFillet,
         const T& p_lowerFilletRadius, bool_t p_slice, const T& p_sliceFrom, const T& p_sliceTo, bool_t p_sliceStartCap,
         bool_t p_sliceEndCap)
        : Base(p_origin),
          upperRadius(p_upperRadius),
          lowerRadius(p_lowerRadius),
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
    Cone(const Cone& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Cone& operator=(const Cone& p_src)
    {
        // Without this test a self-assignment would clear the source before it is read.
        if (this != &p_src) {
            Cone::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The cylinder of the larger radius.
    virtual void getBoundingBox(Box<T>& p_box) const
    {
        // With radii 0 and 50 and height 100 the larger radius is 50, so the box starts at (-50,
        // -50, -50) and measures 100 each way. Caps, fillets and slices do not affect it.
        const T radius = upperRadius < lowerRadius ? lowerRadius : upperRadius;
        p_box = Box<T>(-radius, -height * T(0.5), -radius, radius * T(2), height, radius * T(2));
    }

    // The class's members; the origin takes no part.
    bool_t operator==(const Cone& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Cone& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Cone*>(nullptr)); }

    static const Shape3DMemberTable<Cone, T>& getMembers()
    {
        typedef Shape3DMemberTable<Cone, T> Table;
        // The entry count appears twice, here and in the s_table constructor call; a new field has
        // to raise both.
        static const typename Table::Member s_members[14] = {
            Table::number("upperRadius", &Cone::upperRadius, 0),
            Table::number("lowerRadius", &Cone::lowerRadius, 50),
            Table::number("height", &Cone::height, 100),
            Table::flag("upperCap", &Cone::upperCap, 1),
            Table::flag("upperFillet", &Cone::upperFillet, 0),
            Table::number("upperFilletRadius", &Cone::upperFilletRadius, 10),
            Table::flag("lowerCap", &Cone::lowerCap, 1),
            Table::flag("lowerFillet", &Cone::lowerFillet, 0),
            Table::number("lowerFilletRadius", &Cone::lowerFilletRadius, 10),
            Table::flag("slice", &Cone::slice, 0),
            Table::number("sliceFrom", &Cone::sliceFrom, 0),
            Table::number("sliceTo", &Cone::sliceTo, 180),
            Table::flag("sliceStartCap", &Cone::sliceStartCap, 1),
            Table::flag("sliceEndCap", &Cone::sliceEndCap, 1)};
        static const Table s_table(s_members, 14, VEK_SHAPE3D_WRITE_ELEMENTS);
        return s_table;
    }
};

}  // namespace vek

#endif
