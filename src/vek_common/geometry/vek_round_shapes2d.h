// The round shapes: Circle (a radius), Ellipse (two semi-axes) and Arc, the
// part of an ellipse between two angles in degrees. Nothing is validated;
// equality leaves the origin out.
#ifndef VEK_COMMON_GEOMETRY_VEK_ROUND_SHAPES2D_H
#define VEK_COMMON_GEOMETRY_VEK_ROUND_SHAPES2D_H

#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/geometry/vek_shape2d_fields.h"

namespace vek {
template <typename T>
class Circle;
template <typename T>
class Ellipse;
template <typename T>
class Arc;
}  // namespace vek

// "Circle{float}" or "Circle{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Circle<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Circle", vek::ValueElement<T>::kWord));
    return s_name;
}

// "Ellipse{float}" or "Ellipse{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Ellipse<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Ellipse", vek::ValueElement<T>::kWord));
    return s_name;
}

// "Arc{float}" or "Arc{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Arc<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Arc", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Circle : public Shape2D<T> {
public:
    T radius;

    Circle() { init_This(); }
    Circle(const ExtVector2<T>& p_origin, const T& p_radius) : Shape2D<T>(p_origin), radius(p_radius) {}
    Circle(const Circle& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    Circle& operator=(const Circle& p_src)
    {
        if (this != &p_src) {
            Circle::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Circle() override { release_This(); }

    RefCountedData* clone() const override { return new Circle(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_CIRCLE; }

    // "radius" (code 10 or 11) with nothing after it; any other head goes to
    // the base.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        if (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex) != 0) {
            return Shape2D<T>::getVariableReferenceByPath(p_path);
        }
        return vek_getShapeScalarReference(vek_getVariableType(static_cast<const T*>(nullptr)), &radius, rest);
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    bool_t operator==(const Circle& p_o) const { return radius == p_o.radius; }
    bool_t operator!=(const Circle& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Circle*>(nullptr)); }

    void init_This() { radius = 0; }
    void release_This() {}
    void copy_Backwards(const Circle& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        radius = p_src.radius;
    }

    // "origin", then "radius"; each kept when absent.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return Shape2D<T>::readSerialized_This(p_deserializer) &&
               vek_readValueMember(p_deserializer, getMemberNames()[0], radius);
    }
    // "origin" nested; "radius" as an attribute.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const T* const members[1] = {&radius};
        return Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 1, p_firstPass, p_header,
                                              p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[1] = {String("radius")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[1] = {"radius"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(1, s_names);
        return *s_map;
    }
};

template <typename T>
class Ellipse : public Shape2D<T> {
public:
    // x: the radius along X; y: along Y.
    Vector2<T> axis;

    Ellipse() { init_This(); }
    Ellipse(const ExtVector2<T>& p_origin, const Vector2<T>& p_axis) : Shape2D<T>(p_origin), axis(p_axis) {}
    Ellipse(const Ellipse& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    Ellipse& operator=(const Ellipse& p_src)
    {
        if (this != &p_src) {
            Ellipse::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Ellipse() override { release_This(); }

    RefCountedData* clone() const override { return new Ellipse(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_ELLIPSE; }

    // "axis" (code 17 or 18) or "axis.x", "axis.y"; any other head goes to
    // the base.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        if (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex) != 0) {
            return Shape2D<T>::getVariableReferenceByPath(p_path);
        }
        return vek_getTransformFieldReference(axis, rest);
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    bool_t operator==(const Ellipse& p_o) const { return axis == p_o.axis; }
    bool_t operator!=(const Ellipse& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Ellipse*>(nullptr)); }

    // The axis's default is its own constructor's.
    void init_This() {}
    void release_This() { axis = Vector2<T>(0, 0); }
    void copy_Backwards(const Ellipse& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        axis = p_src.axis;
    }

    // "origin", then "axis", nested; each kept when absent.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        return Shape2D<T>::readSerialized_This(p_deserializer) &&
               vek_readNestedValueField(p_deserializer, getMemberNames()[0], axis);
    }
    // "origin", then "axis", both nested.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        return Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) &&
               vek_writeTransformField(p_serializer, getMemberNames()[0], axis, p_firstPass, p_header, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[1] = {String("axis")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[1] = {"axis"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(1, s_names);
        return *s_map;
    }
};

// Starts at 0 and ends at 360 degrees by default (the whole ellipse).
template <typename T>
class Arc : public Shape2D<T> {
public:
    Vector2<T> axis;
    T startAngle;
    T endAngle;
    // Closed through the centre (a pie).
    bool_t closed;

    Arc() { init_This(); }
    Arc(const ExtVector2<T>& p_origin, const Vector2<T>& p_axis, const T& p_startAngle, const T& p_endAngle,
        bool_t p_closed)
        : Shape2D<T>(p_origin), axis(p_axis), startAngle(p_startAngle), endAngle(p_endAngle), closed(p_closed)
    {
    }
    Arc(const Arc& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    Arc& operator=(const Arc& p_src)
    {
        if (this != &p_src) {
            Arc::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Arc() override { release_This(); }

    RefCountedData* clone() const override { return new Arc(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_ARC; }

    // "axis" (code 17 or 18) or its members; "startAngle", "endAngle" (10 or
    // 11) and "closed" (3) with nothing after them; any other head goes to
    // the base.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        const VariableTypeEnum angleType = vek_getVariableType(static_cast<const T*>(nullptr));
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return vek_getTransformFieldReference(axis, rest);
        case 1:
            return vek_getShapeScalarReference(angleType, &startAngle, rest);
        case 2:
            return vek_getShapeScalarReference(angleType, &endAngle, rest);
        case 3:
            return vek_getShapeScalarReference(VEK_VARIABLE_UINT8, &closed, rest);
        default:
            return Shape2D<T>::getVariableReferenceByPath(p_path);
        }
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    bool_t operator==(const Arc& p_o) const
    {
        return axis == p_o.axis && startAngle == p_o.startAngle && endAngle == p_o.endAngle && closed == p_o.closed;
    }
    bool_t operator!=(const Arc& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Arc*>(nullptr)); }

    void init_This()
    {
        startAngle = 0;
        endAngle = 360;
        closed = 1;
    }
    void release_This() { axis = Vector2<T>(0, 0); }
    void copy_Backwards(const Arc& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        axis = p_src.axis;
        startAngle = p_src.startAngle;
        endAngle = p_src.endAngle;
        closed = p_src.closed;
    }

    // "origin", "axis", "startAngle", "endAngle", "closed"; each kept when
    // absent.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        const String* names = getMemberNames();
        T* const angles[2] = {&startAngle, &endAngle};
        return Shape2D<T>::readSerialized_This(p_deserializer) &&
               vek_readNestedValueField(p_deserializer, names[0], axis) &&
               vek_readPlainMembers(p_deserializer, names + 1, angles, 2) &&
               vek_readValueMember(p_deserializer, names[3], closed);
    }
    // "origin" and "axis" nested; the angles and "closed" as attributes.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const String* names = getMemberNames();
        const T* const angles[2] = {&startAngle, &endAngle};
        const bool_t* const closedMember[1] = {&closed};
        return Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) &&
               vek_writeTransformField(p_serializer, names[0], axis, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, names + 1, angles, 2, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, names + 3, closedMember, 1, p_firstPass, p_header, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[4] = {String("axis"), String("startAngle"), String("endAngle"), String("closed")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[4] = {"axis", "startAngle", "endAngle", "closed"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(4, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
