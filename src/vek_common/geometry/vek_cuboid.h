// Box solids: Cuboid, a box of three extents centred on its own (0, 0, 0),
// and RoundedCuboid, a cuboid whose edges may be rounded. Plain fields go
// to the text encodings as attributes.
#ifndef VEK_COMMON_GEOMETRY_VEK_CUBOID_H
#define VEK_COMMON_GEOMETRY_VEK_CUBOID_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
// Defines a plain box and a box with fillet settings, the second built on the first. Each class
// lists just its own fields in getMembers, so RoundedCuboid adds two and leaves the three extents
// to Cuboid, whose bounding box and comparison it also calls. Both type-name overloads are global
// functions and have to precede the class bodies, because argument-dependent lookup for vek types
// would not search the global namespace.
template <typename T>
class Cuboid;
template <typename T>
class RoundedCuboid;
}  // namespace vek

// "Cuboid{float}" or "Cuboid{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Cuboid<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Cuboid", vek::ValueElement<T>::kWord));
    return s_name;
}

// "RoundedCuboid{float}" or "RoundedCuboid{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::RoundedCuboid<T>*)
{
    // A RoundedCuboid pointer also converts to a Cuboid pointer, so this closer match is what
    // keeps the Cuboid overload from naming the derived type.
    static const vek::String s_name(vek_buildValueTypeName("RoundedCuboid", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Cuboid : public Shape3DSolid<T, Cuboid<T>, Shape3D<T>> {
    typedef Shape3DSolid<T, Cuboid<T>, Shape3D<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_CUBOID;

    T width;
    T height;
    T depth;

    // The this-> is required: the base depends on T, so an unqualified init_This would not be
    // looked up there.
    Cuboid() { this->init_This(); }
    Cuboid(const ExtVector3<T>& p_origin, const T& p_width, const T& p_height, const T& p_depth)
        : Base(p_origin),
          width(p_width),
          height(p_height),
          depth(p_depth)
    {
    }
    Cuboid(const Cuboid& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Cuboid& operator=(const Cuboid& p_src)
    {
        if (this != &p_src) {
            // The qualified call bypasses virtual dispatch, so assigning to the Cuboid part of a
            // larger object does not run that object's own clear.
            Cuboid::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The box around (0, 0, 0): minus half of each extent, then the extents.
    virtual void getBoundingBox(Box<T>& p_box) const
    {
        // Extents 4, 2 and 6 give a box starting at (-2, -1, -3) with sizes 4, 2 and 6. The origin
        // is not added, and a negative extent is passed on as a negative size.
        p_box = Box<T>(-width * T(0.5), -height * T(0.5), -depth * T(0.5), width, height, depth);
    }

    bool_t operator==(const Cuboid& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Cuboid& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Cuboid*>(nullptr)); }

    static const Shape3DMemberTable<Cuboid, T>& getMembers()
    {
        typedef Shape3DMemberTable<Cuboid, T> Table;
        static const typename Table::Member s_members[3] = {Table::number("width", &Cuboid::width, 0),
                                                            Table::number("height", &Cuboid::height, 0),
                                                            Table::number("depth", &Cuboid::depth, 0)};
        static const Table s_table(s_members, 3, VEK_SHAPE3D_WRITE_ATTRIBUTES);
        return s_table;
    }
};

template <typename T>
class RoundedCuboid : public Shape3DSolid<T, RoundedCuboid<T>, Cuboid<T>> {
    typedef Shape3DSolid<T, RoundedCuboid<T>, Cuboid<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_ROUNDED_CUBOID;

    bool_t fillet;
    T filletRadius;

    RoundedCuboid() { this->init_This(); }
    // Origin and extents travel up through Base; the two fillet fields are set here. The radius is
    // not limited to half the smallest extent, and it is kept even when p_fillet is 0.
    RoundedCuboid(const ExtVector3<T>& p_origin, const T& p_width, const T& p_height, const T& p_depth, bool_t p_fillet,
                  const T& p_filletRadius)
        : Base(p_origin, p_width, p_height, p_depth),
          fillet(p_fillet),
          filletRadius(p_filletRadius)
    {
    }
    // Starts from a default-constructed base and leaves both fillet fields to copy_Backwards, as
    // they have no initialiser of their own.
    RoundedCuboid(const RoundedCuboid& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    RoundedCuboid& operator=(const RoundedCuboid& p_src)
    {
        if (this != &p_src) {
            RoundedCuboid::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The cuboid's box: the rounding stays inside it.
    void getBoundingBox(Box<T>& p_box) const override { Cuboid<T>::getBoundingBox(p_box); }

    // The fillet settings, then the extents.
    bool_t operator==(const RoundedCuboid& p_o) const { return this->isEqual_This(p_o) && Cuboid<T>::operator==(p_o); }
    // Needed although Cuboid has one: the inherited operator would compare as Cuboid and miss a
    // difference in the fillet settings.
    bool_t operator!=(const RoundedCuboid& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const RoundedCuboid*>(nullptr));
    }

    static const Shape3DMemberTable<RoundedCuboid, T>& getMembers()
    {
        typedef Shape3DMemberTable<RoundedCuboid, T> Table;
        // Only the fields added by this class belong here; width, height and depth are already in
        // Cuboid's table.
        static const typename Table::Member s_members[2] = {
            Table::flag("fillet", &RoundedCuboid::fillet, 0),
            Table::number("filletRadius", &RoundedCuboid::filletRadius, 0)};
        static const Table s_table(s_members, 2, VEK_SHAPE3D_WRITE_ATTRIBUTES);
        return s_table;
    }
};

}  // namespace vek

#endif
