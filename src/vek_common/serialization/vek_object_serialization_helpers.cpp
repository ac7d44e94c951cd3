/*
 * Stores an object in a stream as itself, as a reference to its own file or as compressed bytes,
 * and puts header records in front of a whole file. Where a header pass is required,
 * vek_declareStoredObjectStructure declares the structures first; the data pass then runs
 * vek_prepareStoredObject, vek_writeStoredObject and, for a reference, vek_saveDeferredObjectFile.
 * Both passes must pick the same wrapper for an object, so their tests have to change together.
 * Nested objects come back here through writeSerialized, and ObjectNesting keeps the per-thread
 * list of open ones. On reading, readHeaderFromFile takes the leading records and
 * vek_passOverStoredObject handles objects that cannot be handed out.
 */
#include "vek_common/serialization/vek_object_serialization_helpers.h"

#include "vek_common/serialization/vek_file_format_header.h"

#include <cstring>

namespace {

using namespace vek;

// These accessors hold function-local statics, built on first use, so they do not depend on the
// order in which units initialise their globals.
const String& getEmptyString()
{
    static const String s_empty;
    return s_empty;
}

// Writer and reader take the record name from this one place; a file is only found to have a
// header when both use the same text.
const String& getFileHeaderName()
{
    static const String s_name("fileHeader");
    return s_name;
}

const String& getFileObjectName()
{
    static const String s_name("fileObject");
    return s_name;
}

const String& getXmlDeclarationName()
{
    static const String s_name("xml");
    return s_name;
}

}  // namespace

const char* vek_getSerializationFormatName(const vek::String& p_className, bool_t p_deserializer)
{
    size_t length = p_className.getLength();
    // The search is bounded by the length, and a name without a dot keeps its full length.
    // "XmlSerializer.2" is cut to 13 characters and matches "XmlSerializer".
    const char* dot = static_cast<const char*>(std::memchr(p_className.getData(), '.', length));
    if (dot != nullptr) {
        length = static_cast<size_t>(dot - p_className.getData());
    }
    for (const vek::SerializationEncoding& encoding : vek::SERIALIZATION_ENCODINGS) {
        const char* name = p_deserializer ? encoding.m_deserializer : encoding.m_serializer;
        // Lengths are compared first, so a mere prefix such as "Xml" does not match and memcmp
        // stays inside both strings.
        if (std::strlen(name) == length && std::memcmp(name, p_className.getData(), length) == 0) {
            return encoding.m_name;
        }
    }
    return "";
}

void vek_resolveStoredFilePath(const vek::String& p_path, const vek::String& p_baseDirectory, vek::String& p_fullPath,
                               vek::String& p_directory)
{
    // The base directory is joined without a separator, so it must end with one itself. With
    // "/data/" and "a\b.vek" the full path becomes "/data/a/b.vek" and the directory "/data/a/".
    // The test for an absolute path sees the path before its backslashes are converted.
    p_fullPath = vek_isAbsolutePath(p_path) ? p_path : p_baseDirectory + p_path;
    p_fullPath.convertBackslashesToSlashes();
    size_t slash = 0;
    if (p_fullPath.findCharacter('/', 1, 0, slash)) {
        p_directory.assign(p_fullPath.getData(), slash + 1);
    } else {
        // Without a slash there is no directory part; clearing drops whatever the caller's string
        // held before.
        p_directory.clear();
    }
}

// A failing declaration of the object's members fails the declaration: the
// members may hold an object that contains itself.
bool_t vek_declareStoredObjectStructure(vek::ISerializer* p_serializer, vek::IObject* p_object,
                                        bool_t& p_hasObjectMembers)
{
    // The level stays open until this function returns, so it covers the members declared through
    // writeSerialized below, which may come back here for nested objects.
    ObjectNesting nesting;
    if (!nesting.enter(p_object)) {
        return 0;
    }
    IObject* wrapper = nullptr;
    // A file path wins over a compression descriptor, as in vek_prepareStoredObject. An object
    // that is itself a DeferredFileObject is declared as it is, otherwise the reference would be
    // wrapped in another one. The wrapper gets no path here, because this pass declares structure
    // and not values.
    if (p_object->getFilePath() != nullptr && !p_object->findClassGUID(VEK_DEFERRED_FILE_OBJECT_CLASS_GUID)) {
        IDeferredFileObject* deferredFileObject = vek_createObject<IDeferredFileObject>();
        VEK_ASSERT(deferredFileObject != NULL);
        wrapper = deferredFileObject;
    } else {
        IObject* info = p_object->getAttachedObject(1);
        if (info != nullptr) {
            if (!p_object->findClassGUID(VEK_COMPRESSED_OBJECT_CLASS_GUID)) {
                ICompressedObject* compressedObject = vek_createObject<ICompressedObject>();
                VEK_ASSERT(compressedObject != NULL);
                compressedObject->setAttachedObject(info);
                wrapper = compressedObject;
            }
            // Balances the reference that getAttachedObject(1) handed out.
            info->release();
        }
    }
    IObject* declared = wrapper != nullptr ? wrapper : p_object;
    bool_t declaredMembers = 1;
    // A structure that does not begin is no error: its members are skipped and the result stays 1.
    if (p_serializer->beginWriteHeaderStructure(declared->getClassName())) {
        declaredMembers = declared->writeSerialized(p_serializer, 1, p_hasObjectMembers);
        p_serializer->endWriteHeaderStructure();
    }
    if (wrapper != nullptr) {
        // The descriptor belongs to p_object; the wrapper carried it just for the declaration and
        // gives it up before it goes.
        wrapper->setAttachedObject(nullptr);
        wrapper->release();
    }
    return declaredMembers;
}

bool_t vek_prepareStoredObject(vek::ISerializer* p_serializer, vek::IObject* p_object, vek::IObject*& p_wrapper,
                               bool_t& p_deferred)
{
    p_wrapper = nullptr;
    p_deferred = 0;
    const String* path = p_object->getFilePath();
    // Tested before compression: an object with both a path and a descriptor is stored here as a
    // reference alone, and its content is left to vek_saveDeferredObjectFile.
    if (path != nullptr && !p_object->findClassGUID(VEK_DEFERRED_FILE_OBJECT_CLASS_GUID)) {
        IDeferredFileObject* deferredFileObject = vek_createObject<IDeferredFileObject>();
        VEK_ASSERT(deferredFileObject != NULL);
        deferredFileObject->setReferredFilePath(*path);
        deferredFileObject->setReferredReadOnly(p_object->isReadOnly());
        p_wrapper = deferredFileObject;
        p_deferred = 1;
        return 1;
    }
    // This reference keeps the descriptor alive while it is detached from p_object further down,
    // so every return after this point has to release it.
    IObject* info = p_object->getAttachedObject(1);
    if (info == nullptr) {
        return 1;
    }
    // An object that is already a CompressedObject carries the descriptor of its own data and is
    // stored as it is, not compressed a second time.
    if (p_object->findClassGUID(VEK_COMPRESSED_OBJECT_CLASS_GUID)) {
        info->release();
        return 1;
    }
    ICompressedObject* compressedObject = vek_createObject<ICompressedObject>();
    VEK_ASSERT(compressedObject != NULL);
    ICompressionInfo* compressionInfo = dynamic_cast<ICompressionInfo*>(info);
    if (compressionInfo == nullptr) {
        VEK_LOG_WARN("Object of class %s carries a %s, not a compression descriptor, unable to store it",
                     p_object->getClassName().getData(), info->getClassName().getData());
        compressedObject->release();
        info->release();
        return 0;
    }
    // The nested stored form is the object itself, uncompressed.
    p_object->setAttachedObject(nullptr);
    Array<unsigned char> bytes;
    const String& format = p_serializer->getFormatName();
    // Zero stands for failure of either step, saving to memory or compressing. The descriptor is
    // detached during the save, since otherwise the nested write would come back to this function
    // and try to compress again without end.
    size_t compressedSize = 0;
    if (vek_saveToData(p_object, bytes, format, p_serializer->isSavingDeferredFiles(),
                       p_serializer->getBaseDirectory())) {
        compressedSize = vek_compressData(compressionInfo->getFormatName(), bytes.getData(), bytes.getSize(),
                                          compressedObject->getMutableCompressedData(), 1);
    }
    if (compressedSize != 0) {
        // The reader sizes its buffer from this value and expects exactly that many bytes back. If
        // 5000 bytes shrink to 1200, 5000 is recorded here, and the reader's ratio check passes as
        // 5000 / 1032 = 4 does not exceed 1200.
        compressionInfo->setDecompressSize(bytes.getSize());
        compressedObject->setAttachedObject(info);
        p_wrapper = compressedObject;
    } else {
        compressedObject->release();
    }
    // Runs after success and failure alike, so the caller's object gets its descriptor back before
    // the local reference is dropped.
    p_object->setAttachedObject(info);
    info->release();
    return compressedSize != 0 ? 1 : 0;
}

bool_t vek_writeStoredObject(vek::ISerializer* p_top, vek::ISerializer* p_serializer, const vek::String& p_name,
                             bool_t p_item, uint32_t p_index, vek::IObject* p_object)
{
    ObjectNesting nesting;
    if (!nesting.enter(p_object)) {
        return 0;
    }
    const String& className = p_object->getClassName();
    const String classGUID = vek_convertGUIDToString(p_object->getClassGUID());
    // The identity goes through p_top, which also has to close the object, while the members go to
    // p_serializer; the two differ when a serializer has another one as its top-level interface.
    const bool_t begun = p_item ? p_top->beginWriteSingleObjectItem(p_index, className, classGUID)
                                : p_top->beginWriteSingleObject(p_name, className, classGUID);
    if (!begun) {
        return 0;
    }
    bool_t hasObjectMembers = 0;
    // The result is kept rather than returned at once, so that an object that was begun is closed
    // even when its members fail.
    const bool_t written = p_object->writeSerialized(p_serializer, 0, hasObjectMembers);
    if (p_item) {
        p_top->endWriteSingleObjectItem();
    } else {
        p_top->endWriteSingleObject();
    }
    return written;
}

bool_t vek_saveDeferredObjectFile(vek::ISerializer* p_serializer, vek::IObject* p_object)
{
    // Nothing to save counts as success, because the reference itself is already in the stream.
    if (!p_serializer->isSavingDeferredFiles() || p_object->isReadOnly()) {
        return 1;
    }
    // A copy, since the path is replaced on the object next and must be put back afterwards. The
    // object must have a path here; callers ensure this by calling only when
    // vek_prepareStoredObject set p_deferred.
    const String storedPath(*p_object->getFilePath());
    // Without its path the object is stored inline in its own file.
    p_object->setFilePath(getEmptyString());
    const bool_t saved = vek_saveToStoredFile(p_object, storedPath, p_serializer->getBaseDirectory());
    // Put back before the result is looked at, so a failed save leaves the object with its path
    // too.
    p_object->setFilePath(storedPath);
    return saved;
}

// Encodings with names or a structure table find the next member past an
// object left unread; a binary stream without a header pass (raw) holds
// neither names nor lengths.
bool_t vek_passOverStoredObject(vek::IDeserializer* p_top, vek::IDeserializer* p_deserializer,
                                vek::IObject* p_otherKind, const vek::String& p_name, bool_t p_item,
                                uint32_t p_index)
{
    // Nothing is read in this case; the caller's end call closes the object.
    if (!p_top->isBinaryFormat() || p_top->isHeaderPassRequired()) {
        if (p_otherKind != nullptr) {
            p_otherKind->release();
        }
        return 1;
    }
    if (p_otherKind != nullptr) {
        // Reading moves the stream to the end of the unwanted object. If that fails the position
        // is unknown, so the failure is returned and not taken as an absent field.
        const bool_t read = p_otherKind->readSerialized(p_deserializer);
        if (p_item) {
            VEK_LOG_WARN("Object of class %s read for item %u of %s is not of the requested kind",
                         p_otherKind->getClassName().getData(), p_index, p_name.getData());
        } else {
            VEK_LOG_WARN("Object of class %s read for %s is not of the requested kind",
                         p_otherKind->getClassName().getData(), p_name.getData());
        }
        p_otherKind->release();
        return read;
    }
    const String& className = p_top->getObjectClassName();
    // The stored class name may be empty, in which case the GUID text identifies the class in the
    // warning.
    const char* shown = !className.isEmpty() ? className.getData() : p_top->getObjectClassGUID().getData();
    const char* format = p_top->getFormatName().getData();
    if (p_item) {
        VEK_LOG_WARN("Item %u of %s is of the unknown class %s: unable to read the %s stream past it", p_index,
                     p_name.getData(), shown, format);
    } else {
        VEK_LOG_WARN("The object %s is of the unknown class %s: unable to read the %s stream past it",
                     p_name.getData(), shown, format);
    }
    return 0;
}

namespace vek {

bool_t ISerializer::writeFileContent(const FileFormatHeader& p_header, IObject* p_object)
{
    if (p_object == nullptr) {
        return 0;
    }
    // The records write themselves through non-constant operations.
    FileFormatHeader header(p_header);
    if (isHeaderPassRequired()) {
        if (!beginWriteHeader()) {
            return 0;
        }
        bool_t hasObjectMembers = 1;
        if (beginWriteHeaderStructure(FileFormatHeader::getClassNameStatic())) {
            const bool_t declared = header.writeSerialized(this, 1, hasObjectMembers);
            endWriteHeaderStructure();
            if (!declared) {
                return 0;
            }
        }
        // The declarations follow the order in which the data is written below: the header record,
        // then the object.
        if (!writeHeaderSingleVariable(getFileHeaderName(), VEK_RAW_TYPE_STRUCTURE, 0,
                                       FileFormatHeader::getClassNameStatic()) ||
            !writeHeaderSingleObject<IObject>(getFileObjectName(), p_object, hasObjectMembers)) {
            return 0;
        }
        endWriteHeader();
    }
    bool_t hasObjectMembers = 0;
    // The declaration record comes ahead of the file header, and readHeaderFromFile expects the
    // same order.
    if (hasXmlDeclaration()) {
        if (!beginWriteSingleVariable(getXmlDeclarationName(), 1)) {
            return 0;
        }
        XmlFormatHeader declaration;
        const bool_t written = declaration.writeSerialized(this, 0, hasObjectMembers);
        endWriteSingleVariable();
        if (!written) {
            return 0;
        }
    }
    if (!beginWriteSingleVariable(getFileHeaderName(), 0)) {
        return 0;
    }
    const bool_t written = header.writeSerialized(this, 0, hasObjectMembers);
    endWriteSingleVariable();
    if (!written) {
        return 0;
    }
    // An object that still has a file path is stored here as a reference and not inline, which is
    // why vek_saveDeferredObjectFile takes the path away before saving.
    return writeSingleObject<IObject>(getFileObjectName(), p_object);
}

bool_t IDeserializer::readHeaderFromFile(bool_t& p_exists, FileFormatHeader& p_header)
{
    bool_t found = 0;
    if (hasXmlDeclaration()) {
        if (!beginReadSingleVariable(getXmlDeclarationName(), found)) {
            return 0;
        }
        // A missing XML declaration fails the read, whereas a missing file header below is a
        // success with p_exists 0. On failure p_exists is left as the caller set it.
        if (!found) {
            VEK_LOG_WARN("Xml header not found, non standard xml format");
            return 0;
        }
        XmlFormatHeader declaration;
        // The declaration is read to move past it; its values are not kept.
        if (!declaration.readSerialized(this)) {
            return 0;
        }
        endReadSingleVariable();
    }
    if (!beginReadSingleVariable(getFileHeaderName(), found)) {
        return 0;
    }
    if (!found) {
        p_exists = 0;
        return 1;
    }
    if (!p_header.readSerialized(this)) {
        return 0;
    }
    endReadSingleVariable();
    p_exists = 1;
    return 1;
}

}  // namespace vek
