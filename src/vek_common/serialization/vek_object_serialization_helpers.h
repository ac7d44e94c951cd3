// Nested objects in a stream: the member templates of ISerializer and
// IDeserializer that store one object or an array of objects with their
// class identity, create them again on reading, and handle objects kept in
// files of their own (DeferredFileObject) and objects stored compressed
// (CompressedObject). Each unit compiles the instances it needs; they log
// under that unit's module.
#ifndef VEK_COMMON_SERIALIZATION_VEK_OBJECT_SERIALIZATION_HELPERS_H
#define VEK_COMMON_SERIALIZATION_VEK_OBJECT_SERIALIZATION_HELPERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_load_budget.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_i_compressed_object.h"
#include "vek_common/storage/vek_i_compression_info.h"
#include "vek_common/storage/vek_i_deferred_file_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

#include <cstdint>

// Objects nested in one another while they are written or read on one
// thread (loads of deferred files and compressed content included); one more
// level fails with a warning instead of recursing further.
inline constexpr uint32_t VEK_MAXIMUM_OBJECT_NESTING = 256;

// No compression method the framework registers ("lz4", "zip") expands one
// byte into more than this many; a stored decompressed size above it is
// refused before anything is allocated for it. Across the levels of one
// load, LoadBudget bounds the sum by the load's input.
inline constexpr uint64_t VEK_MAXIMUM_DECOMPRESSION_RATIO = 1032;

namespace vek {

// The levels of objects being written or read on this thread. A level is
// held from enter until the guard goes.
class ObjectNesting {
public:
    ObjectNesting() : m_entered(0) {}
    ~ObjectNesting()
    {
        if (m_entered) {
            --getState().m_depth;
        }
    }
    ObjectNesting(const ObjectNesting&) = delete;
    ObjectNesting& operator=(const ObjectNesting&) = delete;

    // Opens a level for p_object, the object written at it (null when
    // reading). Fails with a warning when the levels would exceed
    // VEK_MAXIMUM_OBJECT_NESTING, or when p_object is open already on an
    // outer level (an object that contains itself).
    bool_t enter(const IObject* p_object)
    {
        State& state = getState();
        if (state.m_depth >= VEK_MAXIMUM_OBJECT_NESTING) {
            VEK_LOG_WARN("Objects nest deeper than %u levels, unable to go on", VEK_MAXIMUM_OBJECT_NESTING);
            return 0;
        }
        if (p_object != nullptr) {
            for (uint32_t level = 0; level < state.m_depth; ++level) {
                if (state.m_objects[level] == p_object) {
                    VEK_LOG_WARN("Object of class %s contains itself, unable to go on",
                                 p_object->getClassName().getData());
                    return 0;
                }
            }
        }
        state.m_objects[state.m_depth++] = p_object;
        m_entered = 1;
        return 1;
    }

    // Levels open on this thread.
    static uint32_t getDepth() { return getState().m_depth; }

private:
    struct State {
        uint32_t m_depth;
        const IObject* m_objects[VEK_MAXIMUM_OBJECT_NESTING];
    };

    static State& getState()
    {
        static thread_local State s_state{};
        return s_state;
    }

    bool_t m_entered;
};

// The serializer name and the class names of the four encodings.
struct SerializationEncoding {
    const char* m_name;
    const char* m_serializer;
    const char* m_deserializer;
};

inline constexpr SerializationEncoding SERIALIZATION_ENCODINGS[] = {
    {"raw", "RawSerializer", "RawDeserializer"},
    {"vbf", "VbfSerializer", "VbfDeserializer"},
    {"xml", "XmlSerializer", "XmlDeserializer"},
    {"json", "JsonSerializer", "JsonDeserializer"},
};

}  // namespace vek

// Steps shared by the template operations below.

// "raw", "vbf", "xml" or "json" for the serializer class names of the four
// encodings (the deserializer class names with p_deserializer), looked up
// with the name cut at its first '.'; "" for any other.
const char* vek_getSerializationFormatName(const vek::String& p_className, bool_t p_deserializer);

// The top-level interface of the (de)serializer when it is one, else the
// (de)serializer itself.
inline vek::ISerializer* vek_getTopLevelSerializer(vek::ISerializer* p_serializer)
{
    vek::IObject* top = p_serializer->getTopLevelInterface();
    if (top == nullptr || top == static_cast<vek::IObject*>(p_serializer)) {
        return p_serializer;
    }
    vek::ISerializer* serializer = dynamic_cast<vek::ISerializer*>(top);
    return serializer != nullptr ? serializer : p_serializer;
}

inline vek::IDeserializer* vek_getTopLevelDeserializer(vek::IDeserializer* p_deserializer)
{
    vek::IObject* top = p_deserializer->getTopLevelInterface();
    if (top == nullptr || top == static_cast<vek::IObject*>(p_deserializer)) {
        return p_deserializer;
    }
    vek::IDeserializer* deserializer = dynamic_cast<vek::IDeserializer*>(top);
    return deserializer != nullptr ? deserializer : p_deserializer;
}

// A path as stored, resolved: unchanged when it starts with '/', else after
// p_baseDirectory; backslashes then become '/'. p_directory gets the result
// up to its last '/' included.
void vek_resolveStoredFilePath(const vek::String& p_path, const vek::String& p_baseDirectory, vek::String& p_fullPath,
                               vek::String& p_directory);

// Header pass: declares the structure of what writeSingleObject stores for
// p_object (a non-null object): the DeferredFileObject or CompressedObject
// standing for it, or its own class.
bool_t vek_declareStoredObjectStructure(vek::ISerializer* p_serializer, vek::IObject* p_object,
                                        bool_t& p_hasObjectMembers);

// What to store in p_object's place: p_wrapper gets a new DeferredFileObject
// naming its file (p_deferred 1), or a new CompressedObject holding its
// stored form compressed, or stays null (the object itself). The caller
// releases the wrapper. False when the compressed form cannot be made; the
// object keeps its descriptor on every path.
bool_t vek_prepareStoredObject(vek::ISerializer* p_serializer, vek::IObject* p_object, vek::IObject*& p_wrapper,
                               bool_t& p_deferred);

// Writes p_object with its class identity through p_top, as the member
// p_name or (p_item) as item p_index; the object writes its members to
// p_serializer.
bool_t vek_writeStoredObject(vek::ISerializer* p_top, vek::ISerializer* p_serializer, const vek::String& p_name,
                             bool_t p_item, uint32_t p_index, vek::IObject* p_object);

// Saves a deferred object into its own file (stored inline there), unless
// saving deferred files is off or the object is read-only; its file path is
// the same afterwards.
bool_t vek_saveDeferredObjectFile(vek::ISerializer* p_serializer, vek::IObject* p_object);

// An object field (p_name, or item p_index of it with p_item) that p_top has
// begun and that gives nothing to hand out: p_otherKind, made for the stored
// class but not of the field's kind, or null for an unknown class. Where
// the content cannot be left unread (raw), p_otherKind reads it from
// p_deserializer to keep the stream in step, with a warning, and an unknown
// class fails with a warning naming it. p_otherKind is released. The caller
// closes the object and, on true, takes the field as absent.
bool_t vek_passOverStoredObject(vek::IDeserializer* p_top, vek::IDeserializer* p_deserializer,
                                vek::IObject* p_otherKind, const vek::String& p_name, bool_t p_item,
                                uint32_t p_index);

// Whether an object may be handed out as a T.
template <typename T>
bool_t vek_isObjectOfInterface(vek::IObject* p_object)
{
    return p_object->findClassGUID(T::getClassGUIDStatic()) && dynamic_cast<T*>(p_object) != nullptr ? 1 : 0;
}

// A new object for the class identity the last begin operation of
// p_deserializer read: by class GUID and type name (the one between braces
// in the class name, then the default class name's), then by class name,
// each kept only when it is a T, a DeferredFileObject or a CompressedObject;
// then by p_defaultClassName (kept as it is; creating nothing there is a
// violated precondition). Null when nothing fits and there is no default;
// p_otherKind then gets the first object made that is not a T (null when
// the class is unknown), which the caller releases.
template <typename T>
vek::IObject* vek_createStoredObject(vek::IDeserializer* p_deserializer, const vek::String& p_defaultClassName,
                                     vek::IObject*& p_otherKind)
{
    vek::IObject* otherKind = nullptr;
    auto accepted = [&otherKind](vek::IObject* p_object) -> vek::IObject* {
        if (p_object == nullptr) {
            return nullptr;
        }
        const GUID_t& classGUID = p_object->getClassGUID();
        if (classGUID == VEK_DEFERRED_FILE_OBJECT_CLASS_GUID || classGUID == VEK_COMPRESSED_OBJECT_CLASS_GUID ||
            vek_isObjectOfInterface<T>(p_object)) {
            return p_object;
        }
        if (otherKind == nullptr) {
            otherKind = p_object;
        } else {
            p_object->release();
        }
        return nullptr;
    };
    const vek::String& className = p_deserializer->getObjectClassName();
    const vek::String& classGUIDText = p_deserializer->getObjectClassGUID();
    vek::IObject* object = nullptr;
    if (!classGUIDText.isEmpty()) {
        GUID_t classGUID{};
        if (vek_parseGUID(classGUID, classGUIDText.getData())) {
            const vek::String typeName = vek_getEnclosedSubString(className, '{', '}', nullptr);
            object = accepted(vek_createObjectFromGUIDAndTypeName(classGUID, typeName));
            if (object == nullptr && !p_defaultClassName.isEmpty()) {
                const vek::String defaultTypeName = vek_getEnclosedSubString(p_defaultClassName, '{', '}', nullptr);
                if (defaultTypeName != typeName) {
                    object = accepted(vek_createObjectFromGUIDAndTypeName(classGUID, defaultTypeName));
                }
            }
        }
    }
    bool_t triedName = 0;
    if (object == nullptr && !className.isEmpty()) {
        triedName = 1;
        object = accepted(vek_createObjectFromName(className));
    }
    if (object == nullptr && !p_defaultClassName.isEmpty()) {
        object = vek_createObjectFromName(p_defaultClassName);
        if (object == nullptr) {
            vek_assertionFailed(VEK_MODULE_NAME, __PRETTY_FUNCTION__, triedName ? "object != NULL" : "*p_element != NULL");
        }
    }
    if (object != nullptr && otherKind != nullptr) {
        otherKind->release();
        otherKind = nullptr;
    }
    p_otherKind = otherKind;
    return object;
}

// The object to hand out for one that was just read: a DeferredFileObject
// is replaced by the object loaded from its file, a CompressedObject by the
// object decompressed from it, each only when that is a T; any other object
// is itself. Null on failure. p_object is released whenever it is not the
// result.
template <typename T>
vek::IObject* vek_resolveStoredObject(vek::IDeserializer* p_deserializer, vek::IObject* p_object)
{
    const GUID_t& classGUID = p_object->getClassGUID();
    if (classGUID == VEK_DEFERRED_FILE_OBJECT_CLASS_GUID) {
        vek::IDeferredFileObject* reference = dynamic_cast<vek::IDeferredFileObject*>(p_object);
        vek::IObject* loaded = nullptr;
        if (reference != nullptr) {
            const vek::String storedPath(reference->getReferredFilePath());
            loaded = vek_loadFromStoredFile(storedPath, p_deserializer->getBaseDirectory());
            if (loaded != nullptr && !vek_isObjectOfInterface<T>(loaded)) {
                loaded->release();
                loaded = nullptr;
            }
            if (loaded != nullptr) {
                // Writing it again writes the same reference.
                loaded->setFilePath(storedPath);
                loaded->setReadOnly(reference->isReferredReadOnly());
            }
        }
        p_object->release();
        return loaded;
    }
    if (classGUID == VEK_COMPRESSED_OBJECT_CLASS_GUID) {
        vek::ICompressedObject* compressed = dynamic_cast<vek::ICompressedObject*>(p_object);
        vek::IObject* info = p_object->getAttachedObject(0);
        vek::ICompressionInfo* compressionInfo = info != nullptr ? dynamic_cast<vek::ICompressionInfo*>(info) : nullptr;
        if (compressed == nullptr || compressionInfo == nullptr) {
            p_object->release();
            return nullptr;
        }
        const vek::String& formatName = compressionInfo->getFormatName();
        const vek::Array<unsigned char>& data = compressed->getCompressedData();
        const uint64_t size = compressionInfo->getDecompressSize();
        if (size / VEK_MAXIMUM_DECOMPRESSION_RATIO > data.getSize()) {
            VEK_LOG_WARN("The object cannot be deserialized from data in %s: %llu bytes cannot come from %llu "
                         "compressed bytes",
                         formatName.getData(), static_cast<unsigned long long>(size),
                         static_cast<unsigned long long>(data.getSize()));
            p_object->release();
            return nullptr;
        }
        // Read outside any load, the compressed bytes are the load's input.
        vek::LoadBudget budget;
        budget.countOutsideInput(data.getSize());
        if (!budget.takeDecompressed(size, formatName.getData())) {
            p_object->release();
            return nullptr;
        }
        vek::Array<unsigned char> bytes;
        size_t produced = 0;
        if (size > 0 && bytes.resize(size) && bytes.getSize() == size) {
            produced = vek_decompressData(formatName, data.m_data, data.getSize(), bytes.getData(), size);
        }
        if (produced != size) {
            VEK_LOG_WARN("The object cannot be deserialized from data in %s: unable to decompress data",
                         formatName.getData());
            p_object->release();
            return nullptr;
        }
        const vek::String& format = p_deserializer->getFormatName();
        vek::IObject* loaded = vek_loadFromData(bytes, format, p_deserializer->getBaseDirectory());
        if (loaded == nullptr) {
            VEK_LOG_WARN("The object cannot be deserialized from data in %s: file object is null",
                         formatName.getData());
            p_object->release();
            return nullptr;
        }
        if (!vek_isObjectOfInterface<T>(loaded)) {
            loaded->release();
            p_object->release();
            return nullptr;
        }
        loaded->setAttachedObject(info);
        p_object->setAttachedObject(nullptr);
        p_object->release();
        return loaded;
    }
    return p_object;
}

namespace vek {

template <typename T>
bool_t ISerializer::writeHeaderSingleObject(const String& p_name, T* p_object, bool_t& p_hasObjectMembers)
{
    static const String s_noStructure;
    if (p_object != nullptr && !vek_declareStoredObjectStructure(this, p_object, p_hasObjectMembers)) {
        return 0;
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_OBJECT, 0, s_noStructure);
}

template <typename T>
bool_t ISerializer::writeSingleObject(const String& p_name, T* p_object)
{
    ISerializer* top = vek_getTopLevelSerializer(this);
    if (p_object == nullptr) {
        return top->writeNullSingleObject();
    }
    IObject* object = p_object;
    IObject* wrapper = nullptr;
    bool_t deferred = 0;
    if (!vek_prepareStoredObject(this, object, wrapper, deferred)) {
        return 0;
    }
    const bool_t written = vek_writeStoredObject(top, this, p_name, 0, 0, wrapper != nullptr ? wrapper : object);
    if (wrapper != nullptr) {
        wrapper->release();
    }
    if (!written) {
        return 0;
    }
    return deferred ? vek_saveDeferredObjectFile(this, object) : 1;
}

template <typename T>
bool_t ISerializer::writeHeaderMultipleObjects(const String& p_name, uint32_t p_count, T** p_objects,
                                               bool_t& p_hasObjectMembers)
{
    static const String s_noStructure;
    if (p_objects != nullptr) {
        for (uint32_t index = 0; index < p_count; ++index) {
            if (p_objects[index] != nullptr &&
                !vek_declareStoredObjectStructure(this, p_objects[index], p_hasObjectMembers)) {
                return 0;
            }
        }
    }
    return writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_OBJECT, s_noStructure);
}

// Text encodings write a null element as an item without a class, binary
// ones as the null-object record alone.
template <typename T>
bool_t ISerializer::writeMultipleObjects(const String& p_name, uint32_t p_count, T** p_objects)
{
    static const String s_noClass;
    ISerializer* top = vek_getTopLevelSerializer(this);
    const uint32_t count = p_objects != nullptr ? p_count : 0;
    if (!top->beginWriteMultipleVariables(p_name, count, VEK_RAW_TYPE_OBJECT)) {
        return 0;
    }
    const bool_t binary = count != 0 ? top->isBinaryFormat() : 1;
    for (uint32_t index = 0; index < count; ++index) {
        bool_t written = 0;
        if (p_objects[index] == nullptr) {
            if (binary) {
                written = top->writeNullSingleObject();
            } else if (top->beginWriteSingleObjectItem(index, s_noClass, s_noClass)) {
                written = top->writeNullSingleObject();
                top->endWriteSingleObjectItem();
            }
        } else {
            IObject* object = p_objects[index];
            IObject* wrapper = nullptr;
            bool_t deferred = 0;
            if (vek_prepareStoredObject(this, object, wrapper, deferred)) {
                written = vek_writeStoredObject(top, this, p_name, 1, index, wrapper != nullptr ? wrapper : object);
                if (wrapper != nullptr) {
                    wrapper->release();
                }
                if (written && deferred) {
                    written = vek_saveDeferredObjectFile(this, object);
                }
            }
        }
        if (!written) {
            top->endWriteMultipleVariables();
            return 0;
        }
    }
    top->endWriteMultipleVariables();
    return 1;
}

template <typename T>
bool_t IDeserializer::readSingleObject(const String& p_name, bool_t& p_exists, T** p_element,
                                       const String& p_defaultClassName)
{
    IDeserializer* top = vek_getTopLevelDeserializer(this);
    bool_t found = 0;
    if (!top->beginReadSingleObject(p_name, found)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    ObjectNesting nesting;
    if (!nesting.enter(nullptr)) {
        return 0;
    }
    *p_element = nullptr;
    IObject* otherKind = nullptr;
    IObject* object = vek_createStoredObject<T>(top, p_defaultClassName, otherKind);
    if (object == nullptr) {
        const bool_t passed = vek_passOverStoredObject(top, this, otherKind, p_name, 0, 0);
        top->endReadSingleObject();
        if (passed) {
            p_exists = 0;
        }
        return passed;
    }
    const bool_t read = object->readSerialized(this);
    top->endReadSingleObject();
    if (!read) {
        // Left to the caller when it is a T at all.
        *p_element = dynamic_cast<T*>(object);
        if (*p_element == nullptr) {
            object->release();
        }
        return 0;
    }
    object = vek_resolveStoredObject<T>(this, object);
    T* element = object != nullptr ? dynamic_cast<T*>(object) : nullptr;
    if (element == nullptr) {
        if (object != nullptr) {
            VEK_LOG_WARN("Object of class %s read for %s is not of the requested kind",
                         object->getClassName().getData(), p_name.getData());
            object->release();
        }
        p_exists = 0;
        return 0;
    }
    *p_element = element;
    p_exists = 1;
    return 1;
}

template <typename T>
bool_t IDeserializer::readMultipleObjects(const String& p_name, bool_t& p_exists, uint32_t* p_count, T*** p_objects,
                                          const String& p_defaultClassName)
{
    IDeserializer* top = vek_getTopLevelDeserializer(this);
    bool_t found = 0;
    if (!top->beginReadMultipleVariables(p_name, found, nullptr)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    const uint32_t count = top->getNumberOfItems();
    *p_count = count;
    if (count == 0) {
        *p_objects = nullptr;
        p_exists = 1;
        top->endReadMultipleVariables(VEK_RAW_TYPE_OBJECT);
        return 1;
    }
    // The array grows with the items actually read: a stored count is no
    // promise that the stream holds that many.
    T** items = nullptr;
    uint32_t capacity = 0;
    uint32_t handled = 0;
    bool_t success = 1;
    for (uint32_t index = 0; index < count; ++index) {
        bool_t foundItem = 0;
        if (!top->beginReadSingleObjectItem(index, foundItem)) {
            success = 0;
            break;
        }
        if (index == capacity) {
            capacity = capacity == 0 ? (count < 16 ? count : 16) : (capacity > count / 2 ? count : capacity * 2);
            items = static_cast<T**>(vek_reallocateMemoryOrAbort(items, sizeof(T*) * capacity));
        }
        items[index] = nullptr;
        handled = index + 1;
        // An item without a class is null; one found empty is left already.
        if (!foundItem || top->getObjectClassName().isEmpty()) {
            continue;
        }
        ObjectNesting nesting;
        if (!nesting.enter(nullptr)) {
            handled = index;
            success = 0;
            break;
        }
        IObject* otherKind = nullptr;
        IObject* object = vek_createStoredObject<T>(top, p_defaultClassName, otherKind);
        if (object == nullptr) {
            const bool_t passed = vek_passOverStoredObject(top, this, otherKind, p_name, 1, index);
            top->endReadSingleObjectItem();
            if (!passed) {
                handled = index;
                success = 0;
                break;
            }
            continue;
        }
        const bool_t read = object->readSerialized(this);
        top->endReadSingleObjectItem();
        if (!read) {
            object->release();
            handled = index;
            success = 0;
            break;
        }
        object = vek_resolveStoredObject<T>(this, object);
        if (object != nullptr) {
            items[index] = dynamic_cast<T*>(object);
            if (items[index] == nullptr) {
                object->release();
            }
        }
    }
    top->endReadMultipleVariables(VEK_RAW_TYPE_OBJECT);
    *p_count = handled;
    *p_objects = items;
    if (success) {
        p_exists = 1;
    }
    return success;
}

}  // namespace vek

#endif
