// The shape value protocol of the solids, spelled once over each class's
// member table. D is the solid, B its base (Shape3D<T>, or Cuboid<T> for
// RoundedCuboid). D gives
//   static constexpr uint32_t kShapeType;
//   static const String& getClassNameStatic();
//   static const Shape3DMemberTable<D, T>& getMembers();
// and its constructors, which end with init_This. Path heads the table lacks
// go to the base with the whole path; the base's fields are written and
// read before the class's own.
#ifndef VEK_COMMON_GEOMETRY_VEK_SHAPE3D_SOLID_H
#define VEK_COMMON_GEOMETRY_VEK_SHAPE3D_SOLID_H

#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_shape3d.h"
#include "vek_common/geometry/vek_shape3d_members.h"

namespace vek {

template <typename T, typename D, typename B>
class Shape3DSolid : public B {
public:
    Shape3DSolid() = default;
    // The base's value constructor.
    template <typename... A>
    explicit Shape3DSolid(const ExtVector3<T>& p_origin, const A&... p_args)
        : B(p_origin, p_args...)
    {
    }

    // A copy, count 0. Other names: newInstance.
    RefCountedData* clone() const override { return new D(derived()); }

    void clear() override
    {
        release_This();
        B::clear();
        init_This();
    }

    const String& getTypeName() const override { return D::getClassNameStatic(); }
    uint32_t getShapeType() const override { return D::kShapeType; }

    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        const uint32_t index = D::getMembers().find(p_path, rest);
        if (index >= D::getMembers().getCount()) {
            return B::getVariableReferenceByPath(p_path);
        }
        return D::getMembers().getReference(derived(), index, rest);
    }

    // No reset first: members the data lacks keep their values.
    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    void init_This() { D::getMembers().setDefaults(derived()); }
    void release_This() { D::getMembers().releaseTransforms(derived()); }
    void copy_Backwards(const D& p_src)
    {
        B::copy_Backwards(p_src);
        D::getMembers().copy(derived(), p_src);
    }
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return B::readSerialized_This(p_deserializer) && D::getMembers().read(derived(), p_deserializer);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return B::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) &&
               D::getMembers().write(derived(), p_serializer, p_firstPass, p_header, p_flag);
    }

protected:
    // The class's own members only; the origin takes no part.
    bool_t isEqual_This(const D& p_o) const { return D::getMembers().isEqual(derived(), p_o); }

private:
    D& derived() { return static_cast<D&>(*this); }
    const D& derived() const { return static_cast<const D&>(*this); }
};

}  // namespace vek

#endif
