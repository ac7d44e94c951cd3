// Common base of the deserializers of every encoding: the state the
// nested-object operations keep, the defaults of the format questions and the
// optional values with their presence flags.
#ifndef VEK_CORE_SERIALIZATION_VEK_DESERIALIZER_H
#define VEK_CORE_SERIALIZATION_VEK_DESERIALIZER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class Deserializer;

class DeserializerReserved : public StateObjectPartReserved<Deserializer> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Abstract: each encoding implements the stream, structure and value readers.
// IObject is a virtual base of Object and IDeserializer, so the object has one
// IObject part and Object's operations serve both views.
//
// Optional values come back as a new value owned by the caller, or null: a
// String is allocated with new (free it with delete), the other types with
// vek_allocateZeroedMemoryOrAbort (free them with vek_freeMemory). Binary
// encodings read the Boolean "exist_" + name first; an absent value leaves
// exists unchanged. Text encodings report an absent value through exists.
class Deserializer : public Object, public IDeserializer {
public:
    Deserializer();
    ~Deserializer() override;

    VEK_OBJECT_IDENTITY(Deserializer)
    // The item count is left as it is: it has no initial value of its own.
    VEK_OBJECT_CLEARING(Deserializer)

    // IDeserializer: the operations shared by every encoding.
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
    // 0, nothing read: only encodings that store bare strings support it.
    bool_t readStringValue(String& p_value) override;
    String& getBaseDirectory() override;
    void setBaseDirectory(const String& p_directory) override;

    // Optional values through the plain readers (see above).
    VEK_SERIALIZER_VALUE_TYPES(VEK_DESERIALIZER_DECLARE_OPTIONAL_READER, OVERRIDE)

    DeserializerReserved* getDeserializerReserved() override;

protected:
    // The class name and class GUID text read last.
    String m_className;
    String m_classGUID;
    // The item count of the array opened last.
    uint32_t m_numberOfItems;
    // Relative paths of deferred files resolve against it.
    String m_baseDirectory;
    DeserializerReserved* m_deserializerReserved;

private:
    template <typename T, typename Read>
    bool_t readOptional(const String& p_name, bool_t& p_exists, T*& p_value, Read p_read);
};

}  // namespace vek

#endif
