// Common base of the serializers of every encoding: the state the nested-object
// operations keep, the defaults of the format questions, the header
// declarations of values and the optional values with their presence flags.
#ifndef VEK_CORE_SERIALIZATION_VEK_SERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_SERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class Serializer;

class SerializerReserved : public StateObjectPartReserved<Serializer> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Abstract: each encoding implements the stream, structure and value writers.
// IObject is a virtual base of Object and ISerializer, so the object has one
// IObject part and Object's operations serve both views.
//
// Optional values: binary encodings write the Boolean "exist_" + name first
// and, for an absent value, the type's zero value in its place; text
// encodings write a present value only.
class Serializer : public Object, public ISerializer {
public:
    Serializer();
    ~Serializer() override;

    VEK_OBJECT_IDENTITY(Serializer)
    // The item count is left as it is: it has no initial value of its own.
    VEK_OBJECT_CLEARING(Serializer)

    // ISerializer: the operations shared by every encoding.
    String& getObjectClassName() override;
    String& getObjectClassGUID() override;
    // Undefined until an encoding stores a count (0 after construction).
    uint32_t getNumberOfItems() override;
    // 1 unless an encoding answers otherwise.
    bool_t isBinaryFormat() override;
    // 0 unless an encoding answers otherwise.
    bool_t isHeaderPassRequired() override;
    // Empty unless an encoding answers otherwise.
    const String& getFormatName() override;
    // 0 unless an encoding answers otherwise.
    bool_t hasXmlDeclaration() override;
    // 0: only encodings that store bare strings support it.
    bool_t writeStringValue(const String& p_value) override;
    String& getBaseDirectory() override;
    void setBaseDirectory(const String& p_directory) override;
    bool_t isSavingDeferredFiles() override;
    void setSavingDeferredFiles(bool_t p_saving) override;

    // Header declarations of values: the member's type code (an optional
    // value's presence flag first, an array with its element code).
    VEK_SERIALIZER_VALUE_TYPES(VEK_SERIALIZER_DECLARE_OPTIONAL_HEADER_WRITER, OVERRIDE)
    VEK_SERIALIZER_VALUE_TYPES(VEK_SERIALIZER_DECLARE_HEADER_WRITER, OVERRIDE)
    VEK_SERIALIZER_VALUE_TYPES(VEK_SERIALIZER_DECLARE_MULTIPLE_HEADER_WRITER, OVERRIDE)
    // Optional values through the plain writers (see above).
    VEK_SERIALIZER_INTEGER_TYPES(VEK_SERIALIZER_DECLARE_OPTIONAL_INTEGER_WRITER, OVERRIDE)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_SERIALIZER_DECLARE_OPTIONAL_WRITER, OVERRIDE)

    SerializerReserved* getSerializerReserved() override;

protected:
    // The class name and class GUID text of the object written last.
    String m_className;
    String m_classGUID;
    // The item count of the array opened last.
    uint32_t m_numberOfItems;
    // Relative paths of deferred files resolve against it.
    String m_baseDirectory;
    bool_t m_savingDeferredFiles;
    SerializerReserved* m_serializerReserved;

private:
    template <typename T, typename Write>
    bool_t writeOptional(const String& p_name, const T* p_value, Write p_write);
};

}  // namespace vek

#endif
