/*
 * Manages the storage and lifetime of a value whose type code picks what its one 64-bit word
 * means: the number itself, a pointer to an owned object, or a counted pointer. Construction
 * zeroes the word, allocates the owned object and then initialises; destruction releases the
 * content first and frees the storage second. Clearing runs release and initialise without
 * touching the storage. The switches share the kind lists from the header, so a kind added there
 * gets its cases here by macro expansion. Refused accessors end in the logging and fallback
 * functions at the bottom.
 */
#include "vek_common/values/vek_variable_value.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/values/vek_variable_reference.h"

#include <cstring>

// The pointer only selects the overload and is not read, so getClassNameStatic can pass null.
const vek::String& vek_getVariableTypeName(const vek::VariableValue*)
{
    static const vek::String s_name("VariableValue");
    return s_name;
}

namespace vek {

VariableValue::VariableValue() : m_name(), m_type(VEK_VARIABLE_NONE), m_objectShared(1)
{
    // With code NONE the two calls below find no matching case for the word, so it stays 0 and
    // only the flag is set.
    m_value.m_uint64 = 0;
    allocateValueStorage();
    init_This();
}

VariableValue::VariableValue(VariableTypeEnum p_type) : m_name(), m_type(VEK_VARIABLE_NONE), m_objectShared(1)
{
    VEK_ASSERT(p_type != VEK_VARIABLE_NONE);
    m_type = p_type;
    // Must come before allocateValueStorage, which overwrites the word with the pointer to the new
    // object; zeroing afterwards would lose that object.
    m_value.m_uint64 = 0;
    allocateValueStorage();
    init_This();
}

VariableValue::~VariableValue()
{
    // Has to run before the storage is freed, since it calls into the owned object through the
    // word. It is also where a counted String or IObject reference is given up, because
    // freeValueStorage handles owned kinds only.
    release_This();
    freeValueStorage();
}

VariableValue* VariableValue::clone() const
{
    // NONE needs its own path because the constructor taking a code asserts against it.
    if (m_type == VEK_VARIABLE_NONE) {
        VariableValue* copy = new VariableValue();
        copy->m_name = m_name;
        copy->m_objectShared = m_objectShared;
        return copy;
    }
    VariableValue* copy = new VariableValue(m_type);
    copy->copy_This(this);
    return copy;
}

void VariableValue::clear()
{
    // The order matters: release_This still needs the pointer, and init_This then nulls a counted
    // one. Without that second step the next clear, setter call or destruction would release the
    // same reference again.
    release_This();
    init_This();
}

void VariableValue::init_This()
{
    m_objectShared = 1;
    switch (m_type) {
    case VEK_VARIABLE_BOOL:
    case VEK_VARIABLE_INT8:
    case VEK_VARIABLE_UINT8:
    case VEK_VARIABLE_INT16:
    case VEK_VARIABLE_UINT16:
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_UINT32:
    case VEK_VARIABLE_INT64:
    case VEK_VARIABLE_UINT64:
    case VEK_VARIABLE_FLOAT:
    case VEK_VARIABLE_DOUBLE:
    case VEK_VARIABLE_ENUM:
    case VEK_VARIABLE_STRING_REFERENCE:
    case VEK_VARIABLE_OBJECT_REFERENCE:
        m_value.m_uint64 = 0;
        break;
    // Owned kinds land here on purpose: their word is the pointer to storage that stays allocated,
    // and zeroing it would leak the object and leave the getters dereferencing null.
    default:
        break;
    }
}

void VariableValue::release_This()
{
    m_name.clear();
    switch (m_type) {
#define VEK_VARIABLE_VALUE_RELEASE(p_suffix, p_type, p_code)          \
    case p_code:                                                     \
        static_cast<p_type*>(m_value.m_pointer)->release_This();     \
        break;
        VEK_VARIABLE_VALUE_NESTED_KINDS(VEK_VARIABLE_VALUE_RELEASE)
#undef VEK_VARIABLE_VALUE_RELEASE
    case VEK_VARIABLE_STRING:
        m_value.m_string->clear();
        break;
    // Only the content is reset; the GUID_t object stays allocated, so references made to it
    // earlier remain valid.
    case VEK_VARIABLE_GUID:
        *static_cast<GUID_t*>(m_value.m_pointer) = GUID_t{};
        break;
    case VEK_VARIABLE_GUID_OBJECT_REFERENCE:
        static_cast<ObjectGUIDReference*>(m_value.m_pointer)->clear();
        break;
    case VEK_VARIABLE_STRING_REFERENCE:
        if (m_value.m_string != nullptr) {
            m_value.m_string->release();
        }
        break;
    case VEK_VARIABLE_OBJECT_REFERENCE:
        if (m_value.m_object != nullptr) {
            m_value.m_object->release();
        }
        break;
    default:
        break;
    }
}

// Overwrites the code without freeing or allocating storage, so this value must already have been
// built for the same code. If an INT32 value were given a String source, the setter would treat
// the number in the word as a String address.
void VariableValue::copy_This(const VariableValue* p_src)
{
    m_name = p_src->m_name;
    m_type = p_src->m_type;
    m_objectShared = p_src->m_objectShared;
    switch (m_type) {
    case VEK_VARIABLE_BOOL:
    case VEK_VARIABLE_INT8:
    case VEK_VARIABLE_UINT8:
    case VEK_VARIABLE_INT16:
    case VEK_VARIABLE_UINT16:
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_UINT32:
    case VEK_VARIABLE_INT64:
    case VEK_VARIABLE_UINT64:
    case VEK_VARIABLE_FLOAT:
    case VEK_VARIABLE_DOUBLE:
    case VEK_VARIABLE_ENUM:
        // Copying the full 64 bits covers each number type, whichever union field it was written
        // through.
        m_value.m_uint64 = p_src->m_value.m_uint64;
        break;
#define VEK_VARIABLE_VALUE_COPY(p_suffix, p_type, p_code)             \
    case p_code:                                                     \
        setValue##p_suffix(p_src->getValue##p_suffix());             \
        break;
        // Goes through the public setters, whose type check passes because m_type was assigned
        // above. The object's content is copied, and both values keep their own storage.
        VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_COPY)
#undef VEK_VARIABLE_VALUE_COPY
    case VEK_VARIABLE_STRING_REFERENCE:
        // The setter adds a reference for this value and releases whatever pointer the slot held
        // before, so the slot must hold a live pointer or null; a newly constructed value has
        // null.
        setValueStringRef(p_src->m_value.m_string);
        break;
    case VEK_VARIABLE_OBJECT_REFERENCE:
        setValueObjectRef(p_src->m_value.m_object);
        break;
    default:
        break;
    }
}

// Expects m_type to be set and no storage to be held yet, as a second call would overwrite the
// pointer without deleting the first object.
void VariableValue::allocateValueStorage()
{
    switch (m_type) {
#define VEK_VARIABLE_VALUE_ALLOCATE(p_suffix, p_type, p_code)         \
    case p_code:                                                     \
        m_value.m_pointer = new p_type();                            \
        break;
        VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_ALLOCATE)
#undef VEK_VARIABLE_VALUE_ALLOCATE
    default:
        break;
    }
}

// Walks the same kind list as allocateValueStorage. The code must not have changed kind since the
// allocation, because it decides the type through which the object is deleted.
void VariableValue::freeValueStorage()
{
    switch (m_type) {
#define VEK_VARIABLE_VALUE_FREE(p_suffix, p_type, p_code)             \
    case p_code:                                                     \
        delete static_cast<p_type*>(m_value.m_pointer);              \
        m_value.m_pointer = nullptr;                                 \
        break;
        VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_FREE)
#undef VEK_VARIABLE_VALUE_FREE
    default:
        break;
    }
}

VariableReference* VariableValue::createVariableReference()
{
    switch (m_type) {
    case VEK_VARIABLE_BOOL:
    case VEK_VARIABLE_INT8:
    case VEK_VARIABLE_UINT8:
    case VEK_VARIABLE_INT16:
    case VEK_VARIABLE_UINT16:
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_UINT32:
    case VEK_VARIABLE_INT64:
    case VEK_VARIABLE_UINT64:
    case VEK_VARIABLE_FLOAT:
    case VEK_VARIABLE_DOUBLE:
        // Points into this value's own word. Union members share one address, so &m_value suits
        // each number type regardless of its width.
        return new VariableReference(m_type, &m_value);
#define VEK_VARIABLE_VALUE_REFERENCE(p_suffix, p_type, p_code) case p_code:
        // Expands to bare case labels that all fall through to the one return below, which refers
        // to the owned object and not to the word. That object survives clear and the setters, so
        // the reference does too.
        VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_REFERENCE)
#undef VEK_VARIABLE_VALUE_REFERENCE
        return new VariableReference(m_type, m_value.m_pointer);
    default:
        return nullptr;
    }
}

VariableReference* VariableValue::createTargetVariableReference()
{
    switch (m_type) {
    case VEK_VARIABLE_ENUM:
    case VEK_VARIABLE_STRING_REFERENCE:
    case VEK_VARIABLE_OBJECT_REFERENCE:
        // For the two counted kinds this is the address of the slot holding the pointer, not the
        // address of the String or IObject.
        return new VariableReference(m_type, &m_value);
    case VEK_VARIABLE_GUID_OBJECT_REFERENCE:
        // Passes the code GUID instead of m_type, because the target is the GUID_t inside the
        // owned object. The const_cast is needed since getGUID gives read-only access while the
        // reference must be able to write.
        return new VariableReference(
            VEK_VARIABLE_GUID,
            const_cast<GUID_t*>(&static_cast<const ObjectGUIDReference*>(m_value.m_pointer)->getGUID()));
    default:
        return createVariableReference();
    }
}

uint64_t VariableValue::copyValueData(void* p_destination) const
{
    switch (m_type) {
    case VEK_VARIABLE_BOOL:
    case VEK_VARIABLE_INT8:
    case VEK_VARIABLE_UINT8:
    case VEK_VARIABLE_INT16:
    case VEK_VARIABLE_UINT16:
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_UINT32:
    case VEK_VARIABLE_INT64:
    case VEK_VARIABLE_UINT64:
    case VEK_VARIABLE_FLOAT:
    case VEK_VARIABLE_DOUBLE:
    case VEK_VARIABLE_ENUM: {
        // The first bytes of the word are the right ones on any byte order, since each union
        // member starts at the word's first byte. The destination needs room for that many bytes
        // but no particular alignment.
        uint64_t size = vek_getVariableTypeSize(m_type);
        std::memcpy(p_destination, &m_value, size);
        return size;
    }
#define VEK_VARIABLE_VALUE_COPY_DATA(p_suffix, p_type, p_code)                \
    case p_code:                                                             \
        std::memcpy(p_destination, m_value.m_pointer, sizeof(p_type));       \
        return sizeof(p_type);
        VEK_VARIABLE_VALUE_NESTED_KINDS(VEK_VARIABLE_VALUE_COPY_DATA)
        VEK_VARIABLE_VALUE_COPY_DATA(GUID, GUID_t, VEK_VARIABLE_GUID)
#undef VEK_VARIABLE_VALUE_COPY_DATA
    case VEK_VARIABLE_GUID_OBJECT_REFERENCE:
        *static_cast<ObjectGUIDReference*>(p_destination) =
            *static_cast<const ObjectGUIDReference*>(m_value.m_pointer);
        // Assignment was used instead of memcpy, so p_destination must already hold a constructed
        // ObjectGUIDReference. The 0 means that no packed bytes were produced, not that the
        // destination is untouched.
        return 0;
    default:
        return 0;
    }
}

void VariableValue::setValueStringRef(String* p_value)
{
    if (m_type != VEK_VARIABLE_STRING_REFERENCE) {
        logRefusal(__PRETTY_FUNCTION__, "String *");
        return;
    }
    // Adding before releasing keeps the String alive when the same pointer is set again: with this
    // value as sole holder the count goes 1, 2, 1, whereas the other order would reach 0 first.
    if (p_value != nullptr) {
        p_value->addRef();
    }
    if (m_value.m_string != nullptr) {
        m_value.m_string->release();
    }
    m_value.m_string = p_value;
}

void VariableValue::setValueObjectRef(IObject* p_value)
{
    if (m_type != VEK_VARIABLE_OBJECT_REFERENCE) {
        logRefusal(__PRETTY_FUNCTION__, "Object *");
        return;
    }
    // Stores the pointer that addRef returns, and takes it before the old object is released so
    // that setting the same object again cannot destroy it.
    IObject* held = p_value != nullptr ? p_value->addRef() : nullptr;
    if (m_value.m_object != nullptr) {
        m_value.m_object->release();
    }
    m_value.m_object = held;
}

void VariableValue::logRefusal(const char* p_function, const char* p_word)
{
    vek_log(VEK_MODULE_NAME, 0, 2, p_function, "Value is not a %s", p_word);
}

// Used by the refused getters of owned kinds only; setters and number getters log the display name
// directly.
const char* VariableValue::getGetterRefusalWord(VariableTypeEnum p_code)
{
    if (p_code == VEK_VARIABLE_RECT_INT32) {
        return "Rect<int32_t> ";
    }
    return vek_getVariableTypeDisplayName(p_code);
}

// One fallback per refused getter, made on its first refusal.
#define VEK_VARIABLE_VALUE_FALLBACKS(p_suffix, p_type, p_code)                              \
    const p_type& VariableValue::refusedGetValue##p_suffix(const char* p_function)          \
    {                                                                                      \
        logRefusal(p_function, getGetterRefusalWord(p_code));                              \
        static const p_type s_fallback{};                                                  \
        return s_fallback;                                                                 \
    }                                                                                      \
    p_type& VariableValue::refusedGetMutableValue##p_suffix(const char* p_function)         \
    {                                                                                      \
        logRefusal(p_function, getGetterRefusalWord(p_code));                              \
        static p_type s_fallback{};                                                        \
        return s_fallback;                                                                 \
    }
// The fallbacks are function statics, so one object per getter serves all VariableValue instances.
// What a caller writes into a mutable fallback is seen by the next refused call of that getter,
// even on another value, while the const getter has a separate object that stays at its initial
// state.
VEK_VARIABLE_VALUE_OWNED_KINDS(VEK_VARIABLE_VALUE_FALLBACKS)
#undef VEK_VARIABLE_VALUE_FALLBACKS

}  // namespace vek
