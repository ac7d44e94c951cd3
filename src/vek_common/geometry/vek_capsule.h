// A cylinder along the local Y axis whose straight part is height long,
// with ends that may be closed and filleted (no fillet radius), and which
// may be cut to a sector. Plain fields go to the text encodings as child
// elements, after the origin.
#ifndef VEK_COMMON_GEOMETRY_VEK_CAPSULE_H
#define VEK_COMMON_GEOMETRY_VEK_CAPSULE_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
// Needed early because the name function takes a pointer to Capsule and has to be visible before
// the class uses it.
template <typename T>
class Capsule;
}  // namespace vek

// "Capsule{float}" or "Capsule{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Capsule<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Capsule", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

// Supplies the fields, the bounding box and the member table; passing Capsule itself to
// Shape3DSolid lets that base work on the derived type at compile time. The 11 fields appear in
// the same order in the full constructor and in getMembers, and a new one has to be added to both.
template <typename T>
class Capsule : public Shape3DSolid<T, Capsule<T>, Shape3D<T>> {
    typedef Shape3DSolid<T, Capsule<T>, Shape3D<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_CAPSULE;

    T radius;
    T height;
    bool_t upperCap;
    bool_t upperFillet;
    bool_t lowerCap;
    bool_t lowerFillet;
    bool_t slice;
    T sliceFrom;
    T sliceTo;
    bool_t sliceStartCap;
    bool_t sliceEndCap;

    Capsule() { this->init_This(); }
    // Stores the arguments as given: radius and height are not range-checked, and sliceFrom and
    // sliceTo are not put in order.
    Capsule(const ExtVector3<T>& p_origin, const T& p_radius, const T& p_height, bool_t p_upperCap,
            bool_t p_upperFillet, bool_t p_lowerCap, bool_t p_lowerFillet, bool_t p_slice, const T& p_sliceFrom,
            const T& p_sliceTo, bool_t p_sliceStartCap, bool_t p_sliceEndCap)
        : Base(p_origin),
          radius(p_radius),
          height(p_height),
          upperCap(p_upperCap),
          upperFillet(p_upperFillet),
          lowerCap(p_lowerCap),
          lowerFillet(p_lowerFillet),
          slice(p_slice),
          sliceFrom(p_sliceFrom),
          sliceTo(p_sliceTo),
          sliceStartCap(p_sliceStartCap),
          sliceEndCap(p_sliceEndCap)
    {
    }
    // Starts from a default-constructed Base and leaves the copying to copy_Backwards, the same
    // step the assignment uses, so the two stay alike.
    Capsule(const Capsule& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Capsule& operator=(const Capsule& p_src)
    {
        // Without this test, self-assignment would run clear() on the source before it is copied.
        if (this != &p_src) {
            Capsule::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The straight part plus one radius at each end.
    virtual void getBoundingBox(Box<T>& p_box) const
    {
        // Minimum corner first, then full extents, centred on the local origin: radius 50 and
        // height 100 give the corner (-50, -100, -50) and the extents 100, 200, 100. Caps, fillets
        // and slice are not consulted, so a flat-ended or cut capsule gets the same box.
        p_box =
            Box<T>(-radius, -(height * T(0.5) + radius), -radius, radius * T(2), height + radius * T(2), radius * T(2));
    }

    // The class's members; the origin takes no part.
    bool_t operator==(const Capsule& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Capsule& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Capsule*>(nullptr)); }

    static const Shape3DMemberTable<Capsule, T>& getMembers()
    {
        typedef Shape3DMemberTable<Capsule, T> Table;
        // The array size and the count passed to the table must both follow the number of rows.
        // Rows and table are static, so they are built once for each T and the returned reference
        // outlives the call.
        static const typename Table::Member s_members[11] = {Table::number("radius", &Capsule::radius, 50),
                                                             Table::number("height", &Capsule::height, 100),
                                                             Table::flag("upperCap", &Capsule::upperCap, 1),
                                                             Table::flag("upperFillet", &Capsule::upperFillet, 0),
                                                             Table::flag("lowerCap", &Capsule::lowerCap, 1),
                                                             Table::flag("lowerFillet", &Capsule::lowerFillet, 0),
                                                             Table::flag("slice", &Capsule::slice, 0),
                                                             Table::number("sliceFrom", &Capsule::sliceFrom, 0),
                                                             Table::number("sliceTo", &Capsule::sliceTo, 180),
                                                             Table::flag("sliceStartCap", &Capsule::sliceStartCap, 1),
                                                             Table::flag("sliceEndCap", &Capsule::sliceEndCap, 1)};
        static const Table s_table(s_members, 11, VEK_SHAPE3D_WRITE_ELEMENTS);
        return s_table;
    }
};

}  // namespace vek

#endif
