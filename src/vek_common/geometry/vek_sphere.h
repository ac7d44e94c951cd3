// A sphere of a radius centred on its own (0, 0, 0), which may be cut to a
// sector of its revolution. Plain fields go to the text encodings as
// attributes.
#ifndef VEK_COMMON_GEOMETRY_VEK_SPHERE_H
#define VEK_COMMON_GEOMETRY_VEK_SPHERE_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
// Holds the parameters of a sphere and lists them once in a static member table. Through
// Shape3DSolid that table drives defaults, copying, comparison, path lookup and serialization, so
// the class itself adds only its constructors, assignment, bounding box and names. A member
// missing from the table would be skipped by all of those steps.
template <typename T>
class Sphere;
}  // namespace vek

// "Sphere{float}" or "Sphere{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Sphere<T>*)
{
    // Built on the first call for each T and shared afterwards, so the returned reference stays
    // valid.
    static const vek::String s_name(vek_buildValueTypeName("Sphere", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Sphere : public Shape3DSolid<T, Sphere<T>, Shape3D<T>> {
    typedef Shape3DSolid<T, Sphere<T>, Shape3D<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_SPHERE;

    // None of these has an initializer, so each constructor must fill them all.
    T radius;
    bool_t slice;
    T sliceFrom;
    T sliceTo;
    bool_t sliceStartCap;
    bool_t sliceEndCap;

    // The base constructor does not set the defaults, because these fields do not exist until it
    // has finished.
    Sphere() { this->init_This(); }
    Sphere(const ExtVector3<T>& p_origin, const T& p_radius, bool_t p_slice, const T& p_sliceFrom, const T& p_sliceTo,
           bool_t p_sliceStartCap, bool_t p_sliceEndCap)
        : Base(p_origin),
          radius(p_radius),
          slice(p_slice),
          sliceFrom(p_sliceFrom),
          sliceTo(p_sliceTo),
          sliceStartCap(p_sliceStartCap),
          sliceEndCap(p_sliceEndCap)
    {
    }
    // Starts from an empty base; copy_Backwards then copies the base's part before the table's
    // members.
    Sphere(const Sphere& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Sphere& operator=(const Sphere& p_src)
    {
        // Without this test, self-assignment would clear the source before copying it.
        if (this != &p_src) {
            // The qualified call runs this class's clear even when the object is of a subclass.
            Sphere::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The whole sphere's box, sliced or not.
    virtual void getBoundingBox(Box<T>& p_box) const
    {
        // Radius 100 gives the corner (-100, -100, -100) and the size 200 on each axis.
        p_box = Box<T>(-radius, -radius, -radius, radius * T(2), radius * T(2), radius * T(2));
    }

    // The class's members; the origin takes no part.
    bool_t operator==(const Sphere& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Sphere& p_o) const { return !(*this == p_o); }

    // The null pointer only selects the overload by type and is never dereferenced.
    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Sphere*>(nullptr)); }

    static const Shape3DMemberTable<Sphere, T>& getMembers()
    {
        typedef Shape3DMemberTable<Sphere, T> Table;
        static const typename Table::Member s_members[6] = {Table::number("radius", &Sphere::radius, 100),
                                                            Table::flag("slice", &Sphere::slice, 0),
                                                            Table::number("sliceFrom", &Sphere::sliceFrom, 0),
                                                            Table::number("sliceTo", &Sphere::sliceTo, 180),
                                                            Table::flag("sliceStartCap", &Sphere::sliceStartCap, 1),
                                                            Table::flag("sliceEndCap", &Sphere::sliceEndCap, 1)};
        // The count must follow the array: left at 6 after a seventh entry, it would hide that
        // entry.
        static const Table s_table(s_members, 6, VEK_SHAPE3D_WRITE_ATTRIBUTES);
        return s_table;
    }
};

}  // namespace vek

#endif
