// The rectangle shapes: Rectangle (width by height) and RoundedRectangle,
// whose corners may be rounded. Nothing is validated; equality leaves the
// origin out.
#ifndef VEK_COMMON_GEOMETRY_VEK_RECTANGLE_SHAPES2D_H
#define VEK_COMMON_GEOMETRY_VEK_RECTANGLE_SHAPES2D_H

#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/geometry/vek_shape2d_fields.h"

namespace vek {
template <typename T>
class Rectangle;
template <typename T>
class RoundedRectangle;
}  // namespace vek

// "Rectangle{float}" or "Rectangle{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Rectangle<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Rectangle", vek::ValueElement<T>::kWord));
    return s_name;
}

// "RoundedRectangle{float}" or "RoundedRectangle{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::RoundedRectangle<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("RoundedRectangle", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Rectangle : public Shape2D<T> {
public:
    T width;
    T height;

    Rectangle() { init_This(); }
    Rectangle(const ExtVector2<T>& p_origin, const T& p_width, const T& p_height)
        : Shape2D<T>(p_origin), width(p_width), height(p_height)
    {
    }
    Rectangle(const Rectangle& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    Rectangle& operator=(const Rectangle& p_src)
    {
        if (this != &p_src) {
            Rectangle::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Rectangle() override { release_This(); }

    RefCountedData* clone() const override { return new Rectangle(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_RECTANGLE; }

    // "width", "height" (code 10 or 11) with nothing after them; any other
    // head goes to the base.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        uint32_t index = vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex);
        if (index >= 2) {
            return Shape2D<T>::getVariableReferenceByPath(p_path);
        }
        return vek_getShapeScalarReference(vek_getVariableType(static_cast<const T*>(nullptr)),
                                           index == 0 ? &width : &height, rest);
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    bool_t operator==(const Rectangle& p_o) const { return width == p_o.width && height == p_o.height; }
    bool_t operator!=(const Rectangle& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const Rectangle*>(nullptr));
    }

    void init_This()
    {
        width = 0;
        height = 0;
    }
    void release_This() {}
    void copy_Backwards(const Rectangle& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        width = p_src.width;
        height = p_src.height;
    }

    // "origin", then "width" and "height"; each kept when absent.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        T* const members[2] = {&width, &height};
        return Shape2D<T>::readSerialized_This(p_deserializer) &&
               vek_readPlainMembers(p_deserializer, getMemberNames(), members, 2);
    }
    // "origin" nested; "width" and "height" as attributes.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const T* const members[2] = {&width, &height};
        return Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, getMemberNames(), members, 2, p_firstPass, p_header,
                                              p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("width"), String("height")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"width", "height"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

template <typename T>
class RoundedRectangle : public Rectangle<T> {
public:
    bool_t fillet;
    T filletRadius;

    RoundedRectangle() { init_This(); }
    RoundedRectangle(const ExtVector2<T>& p_origin, const T& p_width, const T& p_height, bool_t p_fillet,
                     const T& p_filletRadius)
        : Rectangle<T>(p_origin, p_width, p_height), fillet(p_fillet), filletRadius(p_filletRadius)
    {
    }
    RoundedRectangle(const RoundedRectangle& p_src) : Rectangle<T>() { copy_Backwards(p_src); }
    RoundedRectangle& operator=(const RoundedRectangle& p_src)
    {
        if (this != &p_src) {
            RoundedRectangle::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~RoundedRectangle() override { release_This(); }

    RefCountedData* clone() const override { return new RoundedRectangle(*this); }

    void clear() override
    {
        release_This();
        Rectangle<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_ROUNDED_RECTANGLE; }

    // "fillet" (code 3) and "filletRadius" (10 or 11) with nothing after
    // them; any other head goes to the rectangle.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return vek_getShapeScalarReference(VEK_VARIABLE_UINT8, &fillet, rest);
        case 1:
            return vek_getShapeScalarReference(vek_getVariableType(static_cast<const T*>(nullptr)), &filletRadius,
                                               rest);
        default:
            return Rectangle<T>::getVariableReferenceByPath(p_path);
        }
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    bool_t operator==(const RoundedRectangle& p_o) const
    {
        return fillet == p_o.fillet && filletRadius == p_o.filletRadius && Rectangle<T>::operator==(p_o);
    }
    bool_t operator!=(const RoundedRectangle& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const RoundedRectangle*>(nullptr));
    }

    void init_This()
    {
        fillet = 0;
        filletRadius = 0;
    }
    void release_This() {}
    void copy_Backwards(const RoundedRectangle& p_src)
    {
        Rectangle<T>::copy_Backwards(p_src);
        fillet = p_src.fillet;
        filletRadius = p_src.filletRadius;
    }

    // The rectangle's fields, then "fillet" and "filletRadius"; each kept
    // when absent.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        const String* names = getMemberNames();
        return Rectangle<T>::readSerialized_This(p_deserializer) &&
               vek_readValueMember(p_deserializer, names[0], fillet) &&
               vek_readValueMember(p_deserializer, names[1], filletRadius);
    }
    // The rectangle's fields, then "fillet" and "filletRadius" as attributes.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const String* names = getMemberNames();
        const bool_t* const flagMember[1] = {&fillet};
        const T* const radiusMember[1] = {&filletRadius};
        return Rectangle<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, names, flagMember, 1, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, names + 1, radiusMember, 1, p_firstPass, p_header, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("fillet"), String("filletRadius")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"fillet", "filletRadius"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
