// A hollow cylinder along the local Y axis between an inner and an outer
// radius, with the cylinder's cap settings and a slice whose cut faces may
// be filleted. Plain fields go to the text encodings as child elements,
// after the origin.
#ifndef VEK_COMMON_GEOMETRY_VEK_TUBE_H
#define VEK_COMMON_GEOMETRY_VEK_TUBE_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
// Describes a tube by 18 plain settings added to the origin kept in its base, and leaves
// initialising, clearing, copying and comparing to inherited methods. The table from getMembers
// ties each setting's name to its field and default value, so it must stay in step with the field
// declarations. Tube itself supplies the constructors, assignment, bounding box and type name
// around that table.
template <typename T>
class Tube;
}  // namespace vek

// "Tube{float}" or "Tube{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Tube<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Tube", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Tube : public Shape3DSolid<T, Tube<T>, Shape3D<T>> {
    // Tube passes itself as a template argument, which lets the base reach the static getMembers
    // of the concrete class without a virtual call.
    typedef Shape3DSolid<T, Tube<T>, Shape3D<T>> Base;

public:
    // The kind is the same for float and double; the element type shows only in the type name.
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_TUBE;

    T innerRadius;
    T outerRadius;
    // The full length, centred on local zero: half lies above and half below.
    T height;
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
    bool_t sliceStartFillet;
    T sliceStartFilletRadius;
    bool_t sliceEndCap;
    bool_t sliceEndFillet;
    T sliceEndFilletRadius;

    // The this-> is required: init_This is inherited from a base that depends on T, where an
    // unqualified name would not be found.
    Tube() { this->init_This(); }
    // Stores every argument as given, so the caller is responsible for radii, fillets and slice
    // limits that fit together.
    Tube(const ExtVector3<T>& p_origin, const T& p_innerRadius, const T& p_outerRadius, const T& p_height,
         bool_t p_upperCap, bool_t p_upperFillet, const T& p_upperFilletRadius, bool_t p_lowerCap, bool_t p_lowerFillet,
         const T& p_lowerFilletRadius, bool_t p_slice, const T& p_sliceFrom, const T& p_sliceTo, bool_t p_sliceStartCap,
         bool_t p_sliceStartFillet, const T& p_sliceStartFilletRadius, bool_t p_sliceEndCap, bool_t p_sliceEndFillet,
         const T& p_sliceEndFilletRadius)
        : Base(p_origin),
          innerRadius(p_innerRadius),
          outerRadius(p_outerRadius),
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
          sliceStartFillet(p_sliceStartFillet),
          sliceStartFilletRadius(p_sliceStartFilletRadius),
          sliceEndCap(p_sliceEndCap),
          sliceEndFillet(p_sliceEndFillet),
          sliceEndFilletRadius(p_sliceEndFilletRadius)
    {
    }
    // The base starts from its default constructor, and copy_Backwards then brings over the
    // source's state. Tube's own fields are indeterminate until that call.
    Tube(const Tube& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Tube& operator=(const Tube& p_src)
    {
        // Clearing comes before copying, so self-assignment has to be skipped or it would wipe the
        // source.
        if (this != &p_src) {
            // The qualified name binds the call to this class's version, even when the object is
            // of a derived type.
            Tube::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The cylinder of the outer radius.
    virtual void getBoundingBox(Box<T>& p_box) const
    {
        // The arguments are the minimum corner followed by the sizes. With outerRadius 50 and
        // height 80 the corner is (-50, -40, -50) and the sizes are 100, 80 and 100. The inner
        // radius, caps, fillets and slice have no effect, and the origin is not added.
        p_box = Box<T>(-outerRadius, -height * T(0.5), -outerRadius, outerRadius * T(2), height, outerRadius * T(2));
    }

    // The class's members; the origin takes no part.
    bool_t operator==(const Tube& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Tube& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Tube*>(nullptr)); }

    static const Shape3DMemberTable<Tube, T>& getMembers()
    {
        typedef Shape3DMemberTable<Tube, T> Table;
        // One row per field, in declaration order; a new field needs its own row here. The last
        // argument is the default, so a default tube has radii 30 and 50, height 100, both end
        // caps on and no slice.
        static const typename Table::Member s_members[18] = {
            Table::number("innerRadius", &Tube::innerRadius, 30),
            Table::number("outerRadius", &Tube::outerRadius, 50),
            Table::number("height", &Tube::height, 100),
            Table::flag("upperCap", &Tube::upperCap, 1),
            Table::flag("upperFillet", &Tube::upperFillet, 0),
            Table::number("upperFilletRadius", &Tube::upperFilletRadius, 10),
            Table::flag("lowerCap", &Tube::lowerCap, 1),
            Table::flag("lowerFillet", &Tube::lowerFillet, 0),
            Table::number("lowerFilletRadius", &Tube::lowerFilletRadius, 10),
            Table::flag("slice", &Tube::slice, 0),
            Table::number("sliceFrom", &Tube::sliceFrom, 0),
            Table::number("sliceTo", &Tube::sliceTo, 180),
            Table::flag("sliceStartCap", &Tube::sliceStartCap, 1),
            Table::flag("sliceStartFillet", &Tube::sliceStartFillet, 0),
            Table::number("sliceStartFilletRadius", &Tube::sliceStartFilletRadius, 10),
            Table::flag("sliceEndCap", &Tube::sliceEndCap, 1),
            Table::flag("sliceEndFillet", &Tube::sliceEndFillet, 0),
            Table::number("sliceEndFilletRadius", &Tube::sliceEndFilletRadius, 10)};
        // The count must equal the number of rows above. The write mode selects child elements for
        // the text encodings.
        static const Table s_table(s_members, 18, VEK_SHAPE3D_WRITE_ELEMENTS);
        return s_table;
    }
};

}  // namespace vek

#endif
