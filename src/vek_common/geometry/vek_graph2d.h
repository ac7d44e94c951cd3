// A value graph: a width by height box in which a series of samples is
// plotted between a lower and an upper range value. The ranges and the
// samples are double in both instances; only the box size follows T.
// Equality leaves the origin out and compares the samples as bytes.
#ifndef VEK_COMMON_GEOMETRY_VEK_GRAPH2D_H
#define VEK_COMMON_GEOMETRY_VEK_GRAPH2D_H

#include "vek_common/geometry/vek_geometry_enum_converters.h"
#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/geometry/vek_shape2d_fields.h"

#include <cmath>

namespace vek {
template <typename T>
class Graph2D;
}  // namespace vek

// "Graph2D{float}" or "Graph2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Graph2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Graph2D", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Graph2D : public Shape2D<T> {
public:
    T width;
    T height;
    // The sample drawn on the edge y = height.
    double minRange;
    // The sample drawn on the edge y = 0.
    double maxRange;
    GraphInterpolationEnum interpolation;
    Array<double> values;

    Graph2D() { init_This(); }
    Graph2D(const ExtVector2<T>& p_origin, const T& p_width, const T& p_height, double p_minRange, double p_maxRange,
            GraphInterpolationEnum p_interpolation, const Array<double>& p_values)
        : Shape2D<T>(p_origin),
          width(p_width),
          height(p_height),
          minRange(p_minRange),
          maxRange(p_maxRange),
          interpolation(p_interpolation)
    {
        values.copy(p_values);
    }
    Graph2D(const Graph2D& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    Graph2D& operator=(const Graph2D& p_src)
    {
        if (this != &p_src) {
            Graph2D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Graph2D() override { release_This(); }

    RefCountedData* clone() const override { return new Graph2D(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_GRAPH; }

    // "width", "height" (code 10 or 11), "minRange", "maxRange" (11) with
    // nothing after them; "interpolation" (6) whatever follows; "values"
    // (11: the first sample, whatever follows); "values[n]" with nothing
    // after it. Any other head goes to the base.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        const VariableTypeEnum sizeType = vek_getVariableType(static_cast<const T*>(nullptr));
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return vek_getShapeScalarReference(sizeType, &width, rest);
        case 1:
            return vek_getShapeScalarReference(sizeType, &height, rest);
        case 2:
            return vek_getShapeScalarReference(VEK_VARIABLE_DOUBLE, &minRange, rest);
        case 3:
            return vek_getShapeScalarReference(VEK_VARIABLE_DOUBLE, &maxRange, rest);
        case 4:
            return vek_createMemberReference(VEK_VARIABLE_INT32, &interpolation);
        case 5:
            return values.getSize() == 0 ? nullptr : vek_createMemberReference(VEK_VARIABLE_DOUBLE, values.getData());
        case 6:
            if (arrayIndex >= values.getSize()) {
                return nullptr;
            }
            return vek_getShapeScalarReference(VEK_VARIABLE_DOUBLE, values.getData() + arrayIndex, rest);
        default:
            return Shape2D<T>::getVariableReferenceByPath(p_path);
        }
    }

    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    bool_t operator==(const Graph2D& p_o) const
    {
        return width == p_o.width && height == p_o.height && minRange == p_o.minRange && maxRange == p_o.maxRange &&
               interpolation == p_o.interpolation && vek_isSameArrayBytes(values, p_o.values);
    }
    bool_t operator!=(const Graph2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Graph2D*>(nullptr)); }

    // The samples are left as they are.
    void init_This()
    {
        width = 0;
        height = 0;
        minRange = 0;
        maxRange = 0;
        interpolation = VEK_GRAPH_INTERPOLATION_LINEAR;
    }
    void release_This() { values.clear(); }
    void copy_Backwards(const Graph2D& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        width = p_src.width;
        height = p_src.height;
        minRange = p_src.minRange;
        maxRange = p_src.maxRange;
        interpolation = p_src.interpolation;
        values.copy(p_src.values);
    }

    // "origin", "width", "height", "minRange", "maxRange" (each kept when
    // absent), "interpolation" (0 when absent), "values" (kept when absent,
    // else the stored samples).
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        const String* names = getMemberNames();
        T* const sizes[2] = {&width, &height};
        double* const ranges[2] = {&minRange, &maxRange};
        bool_t exists = 0;
        return Shape2D<T>::readSerialized_This(p_deserializer) &&
               vek_readPlainMembers(p_deserializer, names, sizes, 2) &&
               vek_readPlainMembers(p_deserializer, names + 2, ranges, 2) &&
               vek_readShapeEnumField(p_deserializer, names[4], interpolation, vek_convertGraphInterpolationEnum) &&
               p_deserializer->readMultipleDoubleVariables(names[5], exists, values, nullptr);
    }
    // "origin" nested; the sizes, ranges and interpolation (by name in the
    // text encodings) as attributes; "values" as a list of doubles, in lines
    // of the square root of their count in the text encodings.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const String* names = getMemberNames();
        const T* const sizes[2] = {&width, &height};
        const double* const ranges[2] = {&minRange, &maxRange};
        if (!Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag) ||
            !vek_writePlainAttributeMembers(p_serializer, names, sizes, 2, p_firstPass, p_header, p_flag) ||
            !vek_writePlainAttributeMembers(p_serializer, names + 2, ranges, 2, p_firstPass, p_header, p_flag) ||
            !vek_writeShapeEnumField(p_serializer, names[4], interpolation, vek_convertGraphInterpolationEnum,
                                     p_firstPass, p_header, p_flag)) {
            return 0;
        }
        const uint32_t count = static_cast<uint32_t>(values.getSize());
        if (p_header) {
            return p_serializer->writeHeaderMultipleDoubleVariables(names[5], count, values.m_data, p_flag);
        }
        if (p_firstPass && !p_serializer->isBinaryFormat()) {
            return 1;
        }
        const uint32_t perLine = static_cast<uint32_t>(std::sqrt(static_cast<double>(count)));
        return p_serializer->writeMultipleDoubleVariables(names[5], count, values.m_data, perLine);
    }

private:
    static const String* getMemberNames()
    {
        static const String s_names[6] = {String("width"),    String("height"),        String("minRange"),
                                          String("maxRange"), String("interpolation"), String("values")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[7] = {"width",         "height", "minRange", "maxRange",
                                               "interpolation", "values", "values[i]"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(7, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
