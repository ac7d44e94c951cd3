// A solid swept from a 2D outline (given to the mesh builder beside the
// value) from the start placement to the end placement, with capped and
// filleted ends. Plain fields go to the text encodings as child elements,
// after the origin, and the two transforms after them.
#ifndef VEK_COMMON_GEOMETRY_VEK_EXTRUSION_H
#define VEK_COMMON_GEOMETRY_VEK_EXTRUSION_H

#include "vek_common/geometry/vek_shape3d_solid.h"

namespace vek {
// Declared ahead because the name function below takes a pointer to it. That function sits in the
// global namespace, where argument-dependent lookup on a vek type does not search, so it must be
// declared before the class body that calls it.
template <typename T>
class Extrusion;
}  // namespace vek

// "Extrusion{float}" or "Extrusion{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Extrusion<T>*)
{
    // Built on the first call for each T and then shared. The pointer argument only selects the
    // overload and is not read, so null is fine.
    static const vek::String s_name(vek_buildValueTypeName("Extrusion", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

// Passes itself to its base as a template argument and describes its fields once, in getMembers().
// Construction, copying and comparison here hand over to inherited functions, called through
// this-> because the base depends on T and a bare name would not be looked up in it.
template <typename T>
class Extrusion : public Shape3DSolid<T, Extrusion<T>, Shape3D<T>> {
    typedef Shape3DSolid<T, Extrusion<T>, Shape3D<T>> Base;

public:
    static constexpr uint32_t kShapeType = VEK_SHAPE3D_KIND_EXTRUSION;

    bool_t startCap;
    bool_t startFillet;
    T startFilletRadius;
    FilletTypeEnum startFilletType;
    bool_t endCap;
    bool_t endFillet;
    T endFilletRadius;
    FilletTypeEnum endFilletType;
    ShapeTransform3D<T> startTransform;
    ShapeTransform3D<T> endTransform;

    // The flags, radii and fillet types have no initialisers here, so init_This must run before
    // they are read.
    Extrusion() { this->init_This(); }
    // Gives each field its value directly, so init_This is not called; a new field needs its own
    // parameter and initialiser here.
    Extrusion(const ExtVector3<T>& p_origin, bool_t p_startCap, bool_t p_startFillet, const T& p_startFilletRadius,
              FilletTypeEnum p_startFilletType, bool_t p_endCap, bool_t p_endFillet, const T& p_endFilletRadius,
              FilletTypeEnum p_endFilletType, const ShapeTransform3D<T>& p_startTransform,
              const ShapeTransform3D<T>& p_endTransform)
        : Base(p_origin),
          startCap(p_startCap),
          startFillet(p_startFillet),
          startFilletRadius(p_startFilletRadius),
          startFilletType(p_startFilletType),
          endCap(p_endCap),
          endFillet(p_endFillet),
          endFilletRadius(p_endFilletRadius),
          endFilletType(p_endFilletType),
          startTransform(p_startTransform),
          endTransform(p_endTransform)
    {
    }
    Extrusion(const Extrusion& p_src)
        : Base()
    {
        this->copy_Backwards(p_src);
    }
    Extrusion& operator=(const Extrusion& p_src)
    {
        // Without this test, self-assignment would clear the source before copying from it.
        if (this != &p_src) {
            // The qualified name bypasses virtual dispatch, so an override of clear in a further
            // derived class does not run here.
            Extrusion::clear();
            this->copy_Backwards(p_src);
        }
        return *this;
    }

    // The class's members; the origin takes no part.
    bool_t operator==(const Extrusion& p_o) const { return this->isEqual_This(p_o); }
    bool_t operator!=(const Extrusion& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const Extrusion*>(nullptr));
    }

    static const Shape3DMemberTable<Extrusion, T>& getMembers()
    {
        typedef Shape3DMemberTable<Extrusion, T> Table;
        // Pointers to members, not addresses, let one table serve every instance of the same T.
        // The array is static so that it lasts as long as s_table, which is built from it.
        static const typename Table::Member s_members[10] = {
            Table::flag("startCap", &Extrusion::startCap, 1),
            Table::flag("startFillet", &Extrusion::startFillet, 0),
            Table::number("startFilletRadius", &Extrusion::startFilletRadius, 10),
            Table::fillet("startFilletType", &Extrusion::startFilletType),
            Table::flag("endCap", &Extrusion::endCap, 1),
            Table::flag("endFillet", &Extrusion::endFillet, 0),
            Table::number("endFilletRadius", &Extrusion::endFilletRadius, 10),
            Table::fillet("endFilletType", &Extrusion::endFilletType),
            Table::transform("startTransform", &Extrusion::startTransform),
            Table::transform("endTransform", &Extrusion::endTransform)};
        // The 10 repeats the array size above; adding a field means changing both.
        static const Table s_table(s_members, 10, VEK_SHAPE3D_WRITE_ELEMENTS);
        return s_table;
    }
};

}  // namespace vek

#endif
