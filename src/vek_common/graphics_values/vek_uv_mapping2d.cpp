/*
 * Resets, copies, looks up and serializes a texture placement made of a matrix, an anchored origin
 * and three flags. The five field names keep one order across the path lookup, the reader and the
 * writer, so an index means the same member in each. The matrix and the origin are handed to their
 * own types' operations, while the flags are handled here one by one.
 */
#include "vek_common/graphics_values/vek_uv_mapping2d.h"

#include "vek_common/graphics_values/vek_value_record_elements.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/typeinfo/vek_name_index_map.h"

namespace {

// Indices 0 and 1 are the class members and 2 to 4 the flags; the lookup and the writer convert
// between field index and flag position with an offset of 2.
const char* const kUVMappingMembers[] = {"transform", "origin", "absoluteCoords", "hDisplayScaling", "vDisplayScaling"};

// p_index is not checked: 0 to 4 are valid.
const vek::String& uvMappingField(uint32_t p_index)
{
    static const vek::String s_names[5] = {vek::String("transform"), vek::String("origin"),
                                           vek::String("absoluteCoords"), vek::String("hDisplayScaling"),
                                           vek::String("vDisplayScaling")};
    return s_names[p_index];
}

}  // namespace

const vek::String& vek_getVariableTypeName(const vek::UVMapping2D*)
{
    static const vek::String s_name("UVMapping2D");
    return s_name;
}

namespace vek {

// Null is enough here, because the pointer selects the overload and is not read.
const String& UVMapping2D::getTypeName()
{
    return vek_getVariableTypeName(static_cast<const UVMapping2D*>(nullptr));
}

// In the default constructor the matrix and the origin have already been set by their own
// constructors, so only the flags need a value. When operator= releases the record, both keep
// their old contents until copy_This assigns all five members.
void UVMapping2D::init_This()
{
    absoluteCoords = 0;
    hDisplayScaling = 0;
    vDisplayScaling = 0;
}

void UVMapping2D::copy_This(const UVMapping2D& p_src)
{
    transform = p_src.transform;
    origin = p_src.origin;
    absoluteCoords = p_src.absoluteCoords;
    hDisplayScaling = p_src.hDisplayScaling;
    vDisplayScaling = p_src.vDisplayScaling;
}

VariableReference* UVMapping2D::getVariableReferenceByPath(const String& p_path)
{
    static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(5, kUVMappingMembers);
    String rest;
    uint32_t arrayIndex = 0;
    const uint32_t index = vek_findMemberIndexByPath(p_path, *s_map, rest, arrayIndex);
    switch (index) {
    case 0:
        // An empty rest gives a reference to the whole matrix; otherwise the matrix resolves the
        // rest itself. The origin below works the same way.
        if (rest.isEmpty()) {
            return vek_createMemberReference(vek_getVariableType(static_cast<const Matrix3x3<float>*>(nullptr)),
                                             &transform);
        }
        return transform.getVariableReferenceByPath(rest);
    case 1:
        if (rest.isEmpty()) {
            return vek_createMemberReference(vek_getVariableType(static_cast<const ExtVector2<float>*>(nullptr)),
                                             &origin);
        }
        return origin.getVariableReferenceByPath(rest);
    case 2:
    case 3:
    case 4: {
        if (!rest.isEmpty()) {
            return nullptr;
        }
        // Index 2 becomes position 0, absoluteCoords, and index 4 becomes position 2,
        // vDisplayScaling.
        bool_t* const flags[3] = {&absoluteCoords, &hDisplayScaling, &vDisplayScaling};
        return vek_createMemberReference(VEK_VARIABLE_UINT8, flags[index - 2]);
    }
    default:
        return nullptr;
    }
}

bool_t UVMapping2D::readSerialized_This(IDeserializer* p_deserializer)
{
    // The order matters: if the matrix fails, the origin and the flags are not read.
    if (!ValueRecordElement<Matrix3x3<float>>::readNested(p_deserializer, uvMappingField(0), transform) ||
        !ValueRecordElement<ExtVector2<float>>::readNested(p_deserializer, uvMappingField(1), origin)) {
        return 0;
    }
    bool_t exists = 0;
    // The flags are read straight into the record, since a single byte has no alignment that
    // packing could break. The three reads share one exists variable, which is not consulted, and
    // the first failure stops the rest.
    return p_deserializer->readSingleBooleanVariable(uvMappingField(2), exists, absoluteCoords, nullptr) &&
           p_deserializer->readSingleBooleanVariable(uvMappingField(3), exists, hDisplayScaling, nullptr) &&
           p_deserializer->readSingleBooleanVariable(uvMappingField(4), exists, vDisplayScaling, nullptr);
}

bool_t UVMapping2D::writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
{
    return vek_writeValuePasses(*this, p_serializer, p_headerPass, p_flag);
}

bool_t UVMapping2D::writeSerialized_This(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_headerPass,
                                         bool_t& p_flag) const
{
    // In a text encoding's attribute run both calls return success without writing, so control
    // still reaches the flags.
    if (!ValueRecordElement<Matrix3x3<float>>::writeNested(p_serializer, uvMappingField(0), transform, p_attributePass,
                                                           p_headerPass, p_flag) ||
        !ValueRecordElement<ExtVector2<float>>::writeNested(p_serializer, uvMappingField(1), origin, p_attributePass,
                                                            p_headerPass, p_flag)) {
        return 0;
    }
    const bool_t* const flags[3] = {&absoluteCoords, &hDisplayScaling, &vDisplayScaling};
    // Position k belongs to field 2 + k: k = 1 writes hDisplayScaling under name 3.
    for (uint32_t k = 0; k < 3; ++k) {
        // The header run is tested first, so the flags are declared in either run; their values
        // are skipped only in a text encoding's attribute run.
        if (p_headerPass) {
            if (!p_serializer->writeHeaderSingleBooleanVariable(uvMappingField(2 + k), *flags[k], p_flag)) {
                return 0;
            }
        } else if (!p_attributePass || p_serializer->isBinaryFormat()) {
            if (!p_serializer->writeSingleBooleanVariable(uvMappingField(2 + k), *flags[k], 0, nullptr)) {
                return 0;
            }
        }
    }
    // Also the result of a text encoding's attribute run, in which no value was written.
    return 1;
}

}  // namespace vek
