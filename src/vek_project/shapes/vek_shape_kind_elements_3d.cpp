/*
 * Defines the ten 3D shape element classes from one list, VEK_SHAPE_KINDS_3D, by expanding a
 * single class macro over each of its rows. A row brings its own list of segment counts, and that
 * list is expanded again with a different step macro inside init, copy, read and write, so these
 * steps visit the same counts in the same order. Copying, reading and writing run the
 * ShapeElement3D step first, then the shape value, then the outline if the kind has one, then the
 * counts. A second pass over the kinds instantiates each class for float and double.
 */
#include "vek_project/shapes/vek_shape_kind_elements_3d.h"

#include "vek_project/elements/vek_object_members.h"
#include "vek_project/elements2d/vek_element_2d_kind_fields.h"
#include "vek_project/shapes/vek_outline_kind_3d_steps.h"

// The steps of a count: its default, its copy, its reading (a count the data
// lacks keeps its default), its writing, and its two accessors (the setter
// stores any value and flags the change, even with the value held).
#define VEK_SHAPE_KIND_3D_COUNT_INIT(p_name, p_member, p_key, p_default) p_member = p_default;
// Uses the name p_src of the enclosing copy_Backwards, so it expands only where a parameter of
// that name exists. The counts are copied even when the source holds no shape value: a source
// sphere with 48 and 24 segments replaces the target's 32 and 16 whether or not its value was ever
// made. Nothing is flagged as changed by this step itself.
#define VEK_SHAPE_KIND_3D_COUNT_COPY(p_name, p_member, p_key, p_default) p_member = p_src->p_member;
// Expands inside readSerialized_Backwards, and its return leaves that whole method. A failure
// therefore stops the read halfway: if "tubeSegments" of a torus fails, its rotation count is
// already stored while the fillet count keeps what it had. The braces give each count a scope of
// its own; without them the second count of a list would declare s_key again and not compile. The
// key is static, so it is built once per class instantiation and not on each read.
#define VEK_SHAPE_KIND_3D_COUNT_READ(p_name, p_member, p_key, p_default) \
    {                                                                    \
        static const String s_key(p_key);                                \
        if (!vek_readValueMember(p_deserializer, s_key, p_member)) {     \
            return 0;                                                    \
        }                                                                \
    }
// The key comes from the same list row as in the reading step, so the two cannot drift apart. Both
// pass flags go to the field writer untouched and p_hasObjectMembers is handed on from field to
// field. For a sphere the order of calls is the base's fields, "sphere", "rotationSegments",
// "verticalSegments"; the first one to fail ends the method with 0.
#define VEK_SHAPE_KIND_3D_COUNT_WRITE(p_name, p_member, p_key, p_default)                           \
    {                                                                                               \
        static const String s_key(p_key);                                                           \
        if (!vek_writeElement2DKindPlainField(p_serializer, s_key, p_member, p_firstPass, p_header, \
                                              p_hasObjectMembers)) {                                \
            return 0;                                                                               \
        }                                                                                           \
    }
// The names are pasted together: the stem Rotation gives getRotationSegments and
// setRotationSegments. These are definitions outside the class, so each needs its own template
// header. The call goes through this-> because the base class depends on T; an unqualified
// setShapeChanged would not be looked up there when the template is parsed.
#define VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(p_class, p_name, p_member)   \
    template <typename T>                                              \
    uint32_t p_class<T>::get##p_name##Segments() const                 \
    {                                                                  \
        return p_member;                                               \
    }                                                                  \
    template <typename T>                                              \
    void p_class<T>::set##p_name##Segments(uint32_t p_segments)        \
    {                                                                  \
        p_member = p_segments;                                         \
        this->setShapeChanged();                                       \
    }
// A count list calls its macro with four arguments, none of them the class, so each kind has an
// adapter that fills in the class name and drops the key and the default. The class macro builds
// the adapter's name by pasting the row's upper-case stem between VEK_SHAPE_KIND_3D_ and
// _COUNT_ACCESSORS. A new row in the kinds list therefore needs an adapter spelled exactly that
// way, or its expansion does not compile. For the cuboid, the row Fillet becomes getFilletSegments
// and setFilletSegments of CuboidElement3D.
#define VEK_SHAPE_KIND_3D_CUBOID_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(CuboidElement3D, p_name, p_member)
#define VEK_SHAPE_KIND_3D_SPHERE_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(SphereElement3D, p_name, p_member)
// Tube is a count stem here, not the tube kind: it yields TorusElement3D's getTubeSegments, which
// starts at 24. The tube element itself has rotation, vertical and fillet counts.
#define VEK_SHAPE_KIND_3D_TORUS_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(TorusElement3D, p_name, p_member)
// The capsule, cylinder, cone and tube share one count list, VEK_ROUND_SOLID_ELEMENT_3D_COUNTS,
// which is why the class name cannot stand in the list. Changing a key, a default or the order
// there changes all four kinds at once, in what they store as well as in their accessors.
#define VEK_SHAPE_KIND_3D_CAPSULE_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(CapsuleElement3D, p_name, p_member)
#define VEK_SHAPE_KIND_3D_CYLINDER_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(CylinderElement3D, p_name, p_member)
#define VEK_SHAPE_KIND_3D_CONE_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(ConeElement3D, p_name, p_member)
#define VEK_SHAPE_KIND_3D_TUBE_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(TubeElement3D, p_name, p_member)
// The plane's value class is Rectangle, so its value accessors are getRectangle,
// getMutableRectangle and releaseRectangle, and its stored key is "rectangle". Only the count
// accessors follow the pattern of the other kinds.
#define VEK_SHAPE_KIND_3D_PLANE_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(PlaneElement3D, p_name, p_member)
// The extrusion and the lathe also carry an outline, whose accessors come from the outline step at
// the end of the class macro and not from this list.
#define VEK_SHAPE_KIND_3D_EXTRUSION_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(ExtrusionElement3D, p_name, p_member)
#define VEK_SHAPE_KIND_3D_LATHE_COUNT_ACCESSORS(p_name, p_member, p_key, p_default) \
    VEK_SHAPE_KIND_3D_COUNT_ACCESSORS(LatheElement3D, p_name, p_member)

// The definitions of one kind. Its own release step gives the value (and
// the outline) up without flagging a change: the shape element's init step
// that follows in a clear flags it once.
#define VEK_DEFINE_SHAPE_KIND_ELEMENT_3D_CLASS(p_stem, p_upper, p_shape, p_member, p_key, p_counts, p_outline) \
    VEK_DEFINE_ELEMENT_2D_KIND_WITH_STEPS_PART(p_stem##Element3D, ShapeElement3D, p_upper##_ELEMENT_3D)        \
    VEK_DEFINE_ELEMENT_2D_KIND_BASE_PATHS(p_stem##Element3D, ShapeElement3D)                                   \
    p_counts(VEK_SHAPE_KIND_3D_##p_upper##_COUNT_ACCESSORS)                                                    \
    template <typename T>                                                                                      \
    void p_stem##Element3D<T>::init_Backwards()                                                                \
    {                                                                                                          \
        p_member = nullptr;                                                                                    \
        p_outline(INIT, p_stem##Element3D)                                                                     \
        p_counts(VEK_SHAPE_KIND_3D_COUNT_INIT)                                                                 \
    }                                                                                                          \
    template <typename T>                                                                                      \
    void p_stem##Element3D<T>::release_Backwards()                                                             \
    {                                                                                                          \
        vek_releaseMember(p_member);                                                                           \
        p_outline(RELEASE, p_stem##Element3D)                                                                  \
    }                                                                                                          \
    template <typename T>                                                                                      \
    void p_stem##Element3D<T>::copy_Backwards(const p_stem##Element3D* p_src)                                  \
    {                                                                                                          \
        VEK_ASSERT(p_src != NULL);                                                                             \
        ShapeElement3D<T>::copy_Backwards(p_src);                                                              \
        if (p_src->p_member != nullptr) {                                                                      \
            vek_releaseMember(p_member);                                                                       \
            p_member = new p_shape<T>();                                                                       \
            *p_member = *p_src->p_member;                                                                      \
        }                                                                                                      \
        p_outline(COPY, p_stem##Element3D)                                                                     \
        p_counts(VEK_SHAPE_KIND_3D_COUNT_COPY)                                                                 \
    }                                                                                                          \
    template <typename T>                                                                                      \
    bool_t p_stem##Element3D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)                       \
    {                                                                                                          \
        static const String s_valueKey(p_key);                                                                 \
        if (!ShapeElement3D<T>::readSerialized_Backwards(p_deserializer) ||                                    \
            !vek_readShapeValueField(p_deserializer, s_valueKey, p_member)) {                                  \
            return 0;                                                                                          \
        }                                                                                                      \
        p_outline(READ, p_stem##Element3D)                                                                     \
        p_counts(VEK_SHAPE_KIND_3D_COUNT_READ) return 1;                                                       \
    }                                                                                                          \
    template <typename T>                                                                                      \
    bool_t p_stem##Element3D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,      \
                                                           bool_t p_header, bool_t& p_hasObjectMembers)        \
    {                                                                                                          \
        static const String s_valueKey(p_key);                                                                 \
        if (!ShapeElement3D<T>::writeSerialized_Backwards(p_serializer, p_firstPass, p_header,                 \
                                                          p_hasObjectMembers) ||                               \
            !vek_writeShapeValueField<p_shape<T>>(p_serializer, s_valueKey, p_member, p_firstPass, p_header,   \
                                                  p_hasObjectMembers)) {                                       \
            return 0;                                                                                          \
        }                                                                                                      \
        p_outline(WRITE, p_stem##Element3D)                                                                    \
        p_counts(VEK_SHAPE_KIND_3D_COUNT_WRITE) return 1;                                                      \
    }                                                                                                          \
    template <typename T>                                                                                      \
    void p_stem##Element3D<T>::updateBoundingBox()                                                             \
    {                                                                                                          \
        ShapeElement3D<T>::updateBoundingBox();                                                                \
    }                                                                                                          \
    template <typename T>                                                                                      \
    const p_shape<T>* p_stem##Element3D<T>::get##p_shape() const                                               \
    {                                                                                                          \
        return p_member;                                                                                       \
    }                                                                                                          \
    template <typename T>                                                                                      \
    p_shape<T>* p_stem##Element3D<T>::getMutable##p_shape(bool_t p_addRef, bool_t p_changed)                   \
    {                                                                                                          \
        if (p_member == nullptr) {                                                                             \
            p_member = new p_shape<T>();                                                                       \
        }                                                                                                      \
        if (p_changed) {                                                                                       \
            this->setShapeChanged();                                                                           \
        }                                                                                                      \
        if (p_addRef) {                                                                                        \
            p_member->addRef();                                                                                \
        }                                                                                                      \
        return p_member;                                                                                       \
    }                                                                                                          \
    template <typename T>                                                                                      \
    void p_stem##Element3D<T>::release##p_shape()                                                              \
    {                                                                                                          \
        if (p_member != nullptr) {                                                                             \
            vek_releaseMember(p_member);                                                                       \
            this->setShapeChanged();                                                                           \
        }                                                                                                      \
    }                                                                                                          \
    p_outline(ACCESSORS, p_stem##Element3D)

// Matches the extern template declarations in the header, which stop other sources from
// instantiating these classes themselves. The member definitions exist only in this source, so
// without these two lines their users would fail to link. All seven parameters are taken, though
// only the stem is used, because the kinds list passes seven to whatever macro it is given.
#define VEK_INSTANTIATE_SHAPE_KIND_ELEMENT_3D_CLASS(p_stem, p_upper, p_shape, p_member, p_key, p_counts, \
                                                    p_outline)                                           \
    template class p_stem##Element3D<float>;                                                             \
    template class p_stem##Element3D<double>;

namespace vek {

// The definitions must be expanded before the instantiations, since instantiating a class covers
// only the members defined by that point. In the cuboid's expansion, getMutableRoundedCuboid makes
// a missing value but flags a change only if p_changed is set, and adds a reference for the caller
// only if p_addRef is set. releaseRoundedCuboid flags a change only if there was a value to drop.
// copy_Backwards gives the target a new value of its own, but leaves the target's value alone when
// the source has none, so an exact copy needs a cleared target.
VEK_SHAPE_KINDS_3D(VEK_DEFINE_SHAPE_KIND_ELEMENT_3D_CLASS)
VEK_SHAPE_KINDS_3D(VEK_INSTANTIATE_SHAPE_KIND_ELEMENT_3D_CLASS)

}  // namespace vek
