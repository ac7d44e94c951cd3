/*
 * Saves an object to memory or to a file and loads it back, with the encoding chosen by format
 * name or file extension. A save builds the whole payload in memory, puts a container header in
 * front of it for binary encodings and, for files, writes a temporary file that replaces the
 * target at the end. A load checks a binary container, checksum included, before the deserializer
 * gets the payload, then reads the file header and the object. Because a load can start further
 * loads, it joins the thread's shared budget and a bounded stack of nested levels.
 */
#include "vek_common/serialization/vek_object_files.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/bytes/vek_hashing.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_deferred_file_paths.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_load_budget.h"
#include "vek_common/serialization/vek_object_file_paths.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Must stay the name under which writeFileContent stores the object, since encodings with names
// look the member up by it.
const vek::String& fileObjectName()
{
    static const vek::String s_name("fileObject");
    return s_name;
}

// The serializer name registered for the extension, under the read side of
// the callbacks lock, and the object made for its class while that is held.
// p_found tells whether the extension is registered, p_known whether its
// serializer name is one of the four.
vek::IObject* createForExtension(vek::ApplicationData* p_data, const vek::String& p_extension, bool_t p_deserializer,
                                 bool_t& p_found, bool_t& p_known, vek::String& p_serializerName)
{
    vek::IObject* object = nullptr;
    p_data->m_callbacksLock.readLock();
    vek::HashMap<vek::String, vek::String>::iterator it = p_data->m_fileExtensionSerializers.find(p_extension);
    p_found = it != p_data->m_fileExtensionSerializers.end() ? 1 : 0;
    p_known = 0;
    if (p_found) {
        // Taken before the unlock, because the iterator may not be used once another thread can
        // change the map.
        p_serializerName = it->m_second;
        // Only a class listed in the encodings table is created. An unlisted name leaves p_known
        // 0, while p_known 1 with a null result means that the creation itself failed, so the
        // callers can tell the two apart.
        for (const vek::SerializationEncoding& encoding : vek::SERIALIZATION_ENCODINGS) {
            if (p_serializerName == encoding.m_name) {
                p_known = 1;
                object = vek_createObjectFromName(
                    vek::String(p_deserializer ? encoding.m_deserializer : encoding.m_serializer));
                break;
            }
        }
    }
    p_data->m_callbacksLock.unlock();
    return object;
}

// Puts the number together from the highest byte down, so the stored order is least significant
// byte first whatever the host uses, and p_bytes needs no alignment. The bytes 2C 01 followed by
// six zeros give 1, then 1 * 256 + 44 = 300.
uint64_t readUInt64(const unsigned char* p_bytes)
{
    uint64_t value = 0;
    for (int index = 7; index >= 0; --index) {
        value = (value << 8) | p_bytes[index];
    }
    return value;
}

// The 32 bytes in front of a binary payload.
void makeContainerHeader(vek::ISerializer* p_serializer, const uint8_t* p_payload, size_t p_size,
                         unsigned char p_header[VEK_CONTAINER_HEADER_SIZE])
{
    const bool_t vbf = p_serializer->getFormatName() == "vbf" ? 1 : 0;
    // Gives the hash a valid address when there is no payload. The callers pass size 0 in that
    // case, so this byte is not part of the checksum.
    static const uint8_t s_nothing = 0;
    // The identifier fills bytes 0 to 15, the checksum bytes 16 to 23 and the payload length bytes
    // 24 to 31. The loaders read these offsets directly, so a change of layout has to be made in
    // both of them too.
    std::memcpy(p_header, vbf ? VEK_VBF_CONTAINER_IDENTIFIER : VEK_RAW_CONTAINER_IDENTIFIER, 16);
    const uint64_t checksum = vek_xxHash64(p_payload != nullptr ? p_payload : &s_nothing, p_size,
                                           vbf ? VEK_VBF_CONTAINER_SEED : VEK_RAW_CONTAINER_SEED);
    for (int index = 0; index < 8; ++index) {
        p_header[16 + index] = static_cast<unsigned char>(checksum >> (8 * index));
        p_header[24 + index] = static_cast<unsigned char>(static_cast<uint64_t>(p_size) >> (8 * index));
    }
}

// Which checksum seed a container's identifier selects for the deserializer
// in use; false (logged) for a container of the other binary encoding or an
// unknown identifier. p_source is "data" or "file: <path>".
bool_t checkContainerIdentifier(vek::IDeserializer* p_deserializer, const unsigned char* p_identifier,
                                const char* p_source, uint64_t& p_seed)
{
    // The comparisons below look at 16 bytes, so the caller must have that many in hand before it
    // asks.
    const vek::String& format = p_deserializer->getFormatName();
    if (std::memcmp(p_identifier, VEK_VBF_CONTAINER_IDENTIFIER, 16) == 0) {
        if (format == "raw") {
            VEK_LOG_WARN("Unable to deserialize raw format because file format is vbf");
            return 0;
        }
        p_seed = VEK_VBF_CONTAINER_SEED;
        return 1;
    }
    if (std::memcmp(p_identifier, VEK_RAW_CONTAINER_IDENTIFIER, 16) == 0) {
        if (format == "vbf") {
            VEK_LOG_WARN("Unable to deserialize vbf format because file format is raw");
            return 0;
        }
        p_seed = VEK_RAW_CONTAINER_SEED;
        return 1;
    }
    VEK_LOG_WARN("Unable to deserialize %s. Corrupted header identifier", p_source);
    return 0;
}

// Reads the header and the object from a begun deserializer; ends it in
// every case. p_loaded selects the wording of the messages.
vek::IObject* readFileContent(vek::IDeserializer* p_deserializer, const vek::String& p_format, bool_t p_loaded)
{
    bool_t exists = 0;
    vek::FileFormatHeader header;
    // A stream without a header answers true with exists 0, so both results have to be tested.
    if (!p_deserializer->readHeaderFromFile(exists, header) || !exists) {
        VEK_LOG_WARN("The file header cannot be deserialized from data: bad data format");
        p_deserializer->end();
        return nullptr;
    }
    // An empty p_format accepts whatever format the header names. Otherwise the two texts must be
    // equal, so the name used for saving is also the one to ask for when loading.
    if (!p_format.isEmpty() && header.m_format != p_format) {
        VEK_LOG_WARN("The file format: %s doesn't match the requested format: %s", header.m_format.getData(),
                     p_format.getData());
        p_deserializer->end();
        return nullptr;
    }
    // Has to start as null: an absent member leaves the pointer untouched, and the release at the
    // end goes by its value.
    vek::IObject* rtnObject = nullptr;
    exists = 0;
    const bool_t read = p_deserializer->readSingleObject<vek::IObject>(fileObjectName(), exists, &rtnObject,
                                                                       vek::String());
    if (read && exists) {
        VEK_ASSERT(rtnObject != NULL);
        p_deserializer->end();
        return rtnObject;
    }
    if (p_loaded) {
        VEK_LOG_WARN("The object cannot be deserialized from loaded data: bad data format");
    } else {
        VEK_LOG_WARN("The object cannot be deserialized from data: bad data format");
    }
    p_deserializer->end();
    // An object whose own reading failed is still handed over and belongs to this function, so it
    // is released rather than returned half read.
    if (rtnObject != nullptr) {
        rtnObject->release();
    }
    return nullptr;
}

// Loads nested in one another on this thread (files referring to files,
// compressed content): a bounded stack of the files being loaded.
class NestedLoad {
public:
    NestedLoad() : m_entered(0) {}
    ~NestedLoad()
    {
        // Removes only a level that this instance added. After a refused enter, counting down
        // would drop the entry of an outer load that is still running.
        if (m_entered) {
            --getState().m_depth;
        }
    }
    NestedLoad(const NestedLoad&) = delete;
    NestedLoad& operator=(const NestedLoad&) = delete;

    // Opens a level for the file (p_isFile) or bytes being loaded; false
    // (logged) beyond the depth limit or for a file that is being loaded on
    // an outer level already.
    bool_t enter(bool_t p_isFile, dev_t p_device, ino_t p_inode, const char* p_description)
    {
        State& state = getState();
        // This test also guards the array: m_entries has exactly VEK_MAX_NESTED_LOADS places, so
        // past this point m_depth is a valid index for the new entry.
        if (state.m_depth >= VEK_MAX_NESTED_LOADS) {
            VEK_LOG_WARN("Unable to load %s: files and data nest deeper than %u levels", p_description,
                         VEK_MAX_NESTED_LOADS);
            return 0;
        }
        if (p_isFile) {
            // Files are compared by device and inode, so links and different spellings of a path
            // count as the same file. If A refers to B and B to A, the stack holds A and B when A
            // comes up again, and level 0 matches. Loading one file twice in a row is allowed,
            // because its level is gone by the second time.
            for (uint32_t level = 0; level < state.m_depth; ++level) {
                const Entry& entry = state.m_entries[level];
                if (entry.m_isFile && entry.m_device == p_device && entry.m_inode == p_inode) {
                    VEK_LOG_WARN("Unable to load %s: it refers back to itself", p_description);
                    return 0;
                }
            }
        }
        state.m_entries[state.m_depth++] = Entry{p_isFile, p_device, p_inode};
        m_entered = 1;
        return 1;
    }

private:
    struct Entry {
        bool_t m_isFile;
        dev_t m_device;
        ino_t m_inode;
    };
    struct State {
        uint32_t m_depth;
        Entry m_entries[VEK_MAX_NESTED_LOADS];
    };

    static State& getState()
    {
        // One stack per thread, so loads running at the same time on different threads neither use
        // up each other's depth nor look like cycles.
        static thread_local State s_state{};
        return s_state;
    }

    bool_t m_entered;
};

// Reads exactly p_size bytes; false on an error or an early end.
bool_t readFully(int p_descriptor, void* p_buffer, size_t p_size)
{
    unsigned char* buffer = static_cast<unsigned char*>(p_buffer);
    while (p_size > 0) {
        // The system may deliver fewer bytes than asked for, so the loop goes on with the rest: a
        // request for 100 bytes may arrive as 60 and then 40.
        const ssize_t count = read(p_descriptor, buffer, p_size);
        // A signal arrived before any byte was transferred, so the same request is simply
        // repeated.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the end of the file. The callers take the size from fstat, so this happens
        // when the file has become shorter since then.
        if (count <= 0) {
            return 0;
        }
        buffer += count;
        p_size -= static_cast<size_t>(count);
    }
    return 1;
}

bool_t writeFully(int p_descriptor, const void* p_data, size_t p_size)
{
    const unsigned char* data = static_cast<const unsigned char*>(p_data);
    while (p_size > 0) {
        const ssize_t count = write(p_descriptor, data, p_size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes sets no error, so errno is cleared to keep an older, unrelated
        // code from being reported. saveFile then prints "short write".
        if (count == 0) {
            errno = 0;
        }
        if (count <= 0) {
            return 0;
        }
        data += count;
        p_size -= static_cast<size_t>(count);
    }
    return 1;
}

// A file written beside its target and moved over it once complete.
class ReplacementFile {
public:
    // The calls go in one order: create or createBeneath once, then write as often as needed, then
    // commit. Leaving the scope before a successful commit removes the temporary file. A
    // descriptor of -1 stands for none open.
    ReplacementFile() : m_directory(-1), m_descriptor(-1), m_error(0) {}
    ~ReplacementFile()
    {
        // Must come before the directory is closed, since discard removes the temporary file
        // relative to m_directory.
        discard();
        if (m_directory >= 0) {
            close(m_directory);
        }
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates a new, uniquely named file in the target's directory (a link
    // is followed to the file it names). False when the directory takes no
    // new file, or when the target exists but may not be written.
    bool_t create(const vek::String& p_target)
    {
        vek::String target = p_target;
        struct stat targetStatus;
        // A rename replaces the link itself and not the file behind it, so the target is first
        // changed to the file the link names. When that cannot be resolved, as with a link to a
        // missing file, the link's own path stays the target.
        if (lstat(p_target.getData(), &targetStatus) == 0 && S_ISLNK(targetStatus.st_mode)) {
            char* resolved = realpath(p_target.getData(), nullptr);
            if (resolved != nullptr) {
                target = resolved;
                std::free(resolved);
            }
        }
        size_t slash = 0;
        if (target.findCharacter('/', 1, 0, slash)) {
            // For "/tmp/a.xml" the slash is at 4, which gives the directory "/tmp" and the name
            // "a.xml". For "/a.xml" it is at 0, and the length of 1 keeps the root "/" instead of
            // an empty text.
            const vek::String directory(target.getData(), slash == 0 ? 1 : slash);
            // The descriptor only anchors the calls that work relative to it. Creation, rename and
            // removal therefore all happen in the same directory, even if its path is renamed in
            // the meantime.
            m_directory = open(directory.getData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            m_name = vek::String(target.getData() + slash + 1);
        } else {
            m_directory = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
            m_name = target;
        }
        return m_directory >= 0 && createBeside();
    }

    // The same for a stored deferred-file path: the target resolves beneath
    // the stream's directory (a link in the last place followed while it
    // stays beneath). False, logged when it would leave, otherwise.
    bool_t createBeneath(const vek::String& p_storedPath, const vek::String& p_baseDirectory)
    {
        // Also fills m_name with the name to use inside the returned directory, so createBeside
        // can only run after it.
        m_directory = vek_openDeferredFileDirectory(p_storedPath, p_baseDirectory, m_name);
        return m_directory >= 0 && createBeside();
    }

    bool_t write(const void* p_data, size_t p_size)
    {
        if (!writeFully(m_descriptor, p_data, p_size)) {
            // Saved at once, because later system calls, such as those of the cleanup, may
            // overwrite errno.
            m_error = errno;
            return 0;
        }
        return 1;
    }

    // Syncs and closes the file, then moves it over the target. On failure
    // the file is removed and the target left as it was.
    bool_t commit()
    {
        bool_t success = 1;
        // Synced before the rename, so that a crash cannot leave the target's name on a file whose
        // contents never reached the disk.
        if (fsync(m_descriptor) != 0) {
            m_error = errno;
            success = 0;
        }
        // The close runs even after a failed sync, so that the descriptor is not leaked. Testing
        // success afterwards keeps the first error as the one reported.
        if (close(m_descriptor) != 0 && success) {
            m_error = errno;
            success = 0;
        }
        // The descriptor is gone whatever close returned. Without this, discard would close the
        // number again, which may by then belong to another file.
        m_descriptor = -1;
        // Both names lie in one directory and so on one file system, where the rename swaps the
        // file in a single step: others opening the target find the old contents or the new, never
        // a part.
        if (success && renameat(m_directory, m_temporaryName.getData(), m_directory, m_name.getData()) != 0) {
            m_error = errno;
            success = 0;
        }
        if (success) {
            // An empty name marks the file as committed, and discard then removes nothing. After a
            // failure the name stays, so the destructor still cleans up.
            m_temporaryName.clear();
        }
        return success;
    }

    // The system error of the failed write, sync, close or rename (0 for a
    // short write).
    int getError() const { return m_error; }

    // Closes and removes the file unless it was committed.
    void discard()
    {
        if (m_descriptor >= 0) {
            close(m_descriptor);
            m_descriptor = -1;
        }
        if (!m_temporaryName.isEmpty()) {
            unlinkat(m_directory, m_temporaryName.getData(), 0);
            m_temporaryName.clear();
        }
    }

private:
    // The temporary file in m_directory, beside the target m_name: a
    // regular file that may be written (its mode goes to the new file), or
    // none yet.
    bool_t createBeside()
    {
        struct stat targetStatus;
        bool_t targetExists = 0;
        if (fstatat(m_directory, m_name.getData(), &targetStatus, 0) == 0) {
            // A rename asks only for rights on the directory, so without this test a save would
            // replace a file that is itself write-protected. Directories, pipes and devices are
            // refused as targets as well.
            if (!S_ISREG(targetStatus.st_mode) || faccessat(m_directory, m_name.getData(), W_OK, 0) != 0) {
                return 0;
            }
            targetExists = 1;
        }
        for (int attempt = 0; attempt < 16; ++attempt) {
            GUID_t random{};
            vek_generateGUID(random);
            vek::String name(".vek-save-");
            name += vek_convertGUIDToString(random);
            name += ".tmp";
            // O_EXCL makes the call fail when the name is taken instead of opening the file
            // already there. Only that failure leads to another attempt, with a new GUID; any
            // other error would come back under every name. The process's umask narrows the mode
            // 0666.
            m_descriptor = openat(m_directory, name.getData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_descriptor >= 0) {
                m_temporaryName = name;
                if (targetExists) {
                    // The rename brings in a new file, so the old permissions would be lost
                    // without this. The mask drops the file type and keeps the mode bits: 0100640
                    // becomes 0640.
                    fchmod(m_descriptor, targetStatus.st_mode & 07777);
                }
                return 1;
            }
            if (errno != EEXIST) {
                return 0;
            }
        }
        return 0;
    }

    // The directory of the target (O_PATH) and the names in it.
    int m_directory;
    int m_descriptor;
    int m_error;
    vek::String m_name;
    vek::String m_temporaryName;
};

}  // namespace

vek::ISerializer* vek_getSerializerFromFileExtension(const vek::String& p_extension)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot get serializer from file format: %s", p_extension.getData());
        return nullptr;
    }
    bool_t found = 0;
    bool_t known = 0;
    vek::String serializerName;
    vek::IObject* object = createForExtension(data, p_extension, 0, found, known, serializerName);
    if (!found) {
        VEK_LOG_WARN("Serializer not found for file format: %s", p_extension.getData());
        return nullptr;
    }
    if (!known) {
        VEK_LOG_WARN("Unable to find serializer (%s) for format: %s", serializerName.getData(), p_extension.getData());
        return nullptr;
    }
    // IObject is a virtual base, so the way down to the interface needs a dynamic cast. An object
    // that lacks the interface is released just below, and the result is null. A serializer that
    // is returned belongs to the caller.
    vek::ISerializer* serializer = object != nullptr ? dynamic_cast<vek::ISerializer*>(object) : nullptr;
    if (serializer == nullptr && object != nullptr) {
        object->release();
    }
    return serializer;
}

vek::IDeserializer* vek_getDeserializerFromFileExtension(const vek::String& p_extension)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot get deserializer from file format: %s", p_extension.getData());
        return nullptr;
    }
    bool_t found = 0;
    bool_t known = 0;
    vek::String serializerName;
    // The flag 1 selects the deserializer class of the encoding. Both directions share one
    // registration, so an extension registered for saving is found for loading too.
    vek::IObject* object = createForExtension(data, p_extension, 1, found, known, serializerName);
    if (!found) {
        VEK_LOG_WARN("Deserializer not found for file format: %s", p_extension.getData());
        return nullptr;
    }
    if (!known) {
        VEK_LOG_WARN("Unable to find deserializer (%s) for format: %s", serializerName.getData(),
                     p_extension.getData());
        return nullptr;
    }
    vek::IDeserializer* deserializer = object != nullptr ? dynamic_cast<vek::IDeserializer*>(object) : nullptr;
    if (deserializer == nullptr && object != nullptr) {
        object->release();
    }
    return deserializer;
}

bool_t vek_saveToData(vek::IObject* p_object, vek::Array<unsigned char>& p_data, const vek::String& p_format,
                      bool_t p_saveDeferredFiles, const vek::String& p_directory)
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot save file format %s to data", p_format.getData());
        return 0;
    }
    vek::ISerializer* serializer = vek_getSerializerFromFileExtension(p_format);
    if (serializer == nullptr) {
        VEK_LOG_WARN("Unable to find serializer for format: %s", p_format.getData());
        return 0;
    }
    if (!serializer->begin()) {
        VEK_LOG_WARN("The serializer cannot be initialized: bad internal state");
        serializer->release();
        return 0;
    }
    serializer->setBaseDirectory(vek_getObjectFileBaseDirectory(p_directory));
    serializer->setSavingDeferredFiles(p_saveDeferredFiles);
    vek::FileFormatHeader header;
    header.m_format = p_format;
    if (!serializer->writeFileContent(header, p_object)) {
        VEK_LOG_WARN("The object cannot be serialized into data: bad object content");
        serializer->end();
        serializer->release();
        return 0;
    }
    const uint8_t* payload = serializer->getData();
    const size_t size = payload != nullptr ? serializer->getDataSize() : 0;
    // The result is appended: bytes already in p_data stay in front, and this size is the point to
    // return to if the append fails.
    const size_t previousSize = p_data.getSize();
    size_t expectedSize = previousSize + size;
    if (serializer->isBinaryFormat()) {
        unsigned char container[VEK_CONTAINER_HEADER_SIZE];
        makeContainerHeader(serializer, payload, size, container);
        p_data.pushBack(container, VEK_CONTAINER_HEADER_SIZE);
        expectedSize += VEK_CONTAINER_HEADER_SIZE;
    }
    if (size > 0) {
        p_data.pushBack(payload, size);
    }
    // The payload lies in the serializer's own storage, so the serializer is ended only after the
    // bytes have been added to p_data.
    serializer->end();
    serializer->release();
    // A failed append shows in the size. With 10 bytes present and a binary payload of 100, 10 +
    // 32 + 100 = 142 are expected, and 110 for a text encoding. Anything less is cut back to the
    // first 10, so the caller never keeps a partial container.
    if (p_data.getSize() != expectedSize) {
        VEK_LOG_WARN("The serialized object cannot be added to the data");
        if (p_data.getSize() > previousSize) {
            p_data.resize(previousSize);
        }
        return 0;
    }
    return 1;
}

namespace {

// A deferred file's path as stored, and the directory of the stream that
// stores it: the file is opened beneath that directory.
struct StoredFile {
    // Both members are references, so a StoredFile may be used only while the two strings it was
    // made from exist. Here it lives for a single call.
    const vek::String& m_path;
    const vek::String& m_directory;
};

// Saves to the resolved path (opened beneath its stream's directory for a
// stored file); stored paths inside resolve from p_base.
bool_t saveFile(vek::IObject* p_object, const vek::String& p_path, const vek::String& p_format,
                bool_t p_saveDeferredFiles, const vek::String& p_base, const StoredFile* p_stored)
{
    const vek::String& base = p_base;
    const vek::String& path = p_path;
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot export file format %s to file %s", p_format.getData(),
                     path.getData());
        return 0;
    }
    // The extension stands in for a missing format, so "a.xml" is saved as "xml". Unlike in
    // loadFile, no encoding is assumed when the path has no extension either.
    const vek::String format = p_format.isEmpty() ? vek_getObjectFileExtension(path) : p_format;
    vek::ISerializer* serializer = vek_getSerializerFromFileExtension(format);
    if (serializer == nullptr) {
        VEK_LOG_WARN("Unable to find serializer for format: %s", format.getData());
        return 0;
    }
    // Made before anything is serialized, so a target that cannot be written is found out early.
    // Each return before the commit destroys this object, which removes the temporary file and
    // leaves the target as it was.
    ReplacementFile file;
    const bool_t created =
        p_stored != nullptr ? file.createBeneath(p_stored->m_path, p_stored->m_directory) : file.create(path);
    if (!created) {
        VEK_LOG_WARN("Unable to open file: %s for writing", path.getData());
        serializer->release();
        return 0;
    }
    if (!serializer->begin()) {
        VEK_LOG_WARN("The serializer cannot be initialized: bad internal state");
        serializer->release();
        return 0;
    }
    serializer->setBaseDirectory(base);
    serializer->setSavingDeferredFiles(p_saveDeferredFiles);
    vek::FileFormatHeader header;
    header.m_format = format;
    if (!serializer->writeFileContent(header, p_object)) {
        VEK_LOG_WARN("The object cannot be serialized into data: bad object content");
        serializer->end();
        serializer->release();
        return 0;
    }
    // Points into the serializer, which therefore stays alive until both writes below are done.
    // The container header goes out separately, so the payload need not be copied behind it.
    const uint8_t* payload = serializer->getData();
    const size_t size = payload != nullptr ? serializer->getDataSize() : 0;
    bool_t written = 1;
    if (serializer->isBinaryFormat()) {
        unsigned char container[VEK_CONTAINER_HEADER_SIZE];
        makeContainerHeader(serializer, payload, size, container);
        written = file.write(container, VEK_CONTAINER_HEADER_SIZE);
    }
    if (written && size > 0) {
        written = file.write(payload, size);
    }
    serializer->end();
    serializer->release();
    // After a failed write the commit is skipped, and the destructor of file discards what was
    // written. The error printed is then that of the write.
    if (!written || !file.commit()) {
        VEK_LOG_WARN("Unable to write file: %s (%s)", path.getData(),
                     file.getError() != 0 ? std::strerror(file.getError()) : "short write");
        return 0;
    }
    return 1;
}

}  // namespace

bool_t vek_saveToFile(vek::IObject* p_object, const vek::String& p_path, const vek::String& p_format,
                      bool_t p_saveDeferredFiles, const vek::String& p_directory)
{
    // Worked out once and used twice, so the file itself and the stored paths inside it resolve
    // from the same directory even if the working directory changes during the save.
    const vek::String base = vek_getObjectFileBaseDirectory(p_directory);
    return saveFile(p_object, vek_resolveObjectFilePath(p_path, base), p_format, p_saveDeferredFiles, base, nullptr);
}

bool_t vek_saveToStoredFile(vek::IObject* p_object, const vek::String& p_storedPath,
                            const vek::String& p_baseDirectory)
{
    vek::String path;
    vek::String directory;
    // With a stored file, saveFile uses path only for the extension and the messages. The file
    // itself is opened through the stored pair, so the confinement beneath the base directory does
    // not depend on this text.
    vek_resolveStoredFilePath(p_storedPath, p_baseDirectory, path, directory);
    const StoredFile stored{p_storedPath, p_baseDirectory};
    return saveFile(p_object, path, vek::String(), 1, vek_getObjectFileBaseDirectory(directory), &stored);
}

vek::IObject* vek_loadFromData(const vek::Array<unsigned char>& p_data, const vek::String& p_format,
                               const vek::String& p_directory)
{
    // Held until the return, so that everything loaded or decompressed while the object is read is
    // charged to the same account.
    vek::LoadBudget budget;
    budget.countOutsideInput(p_data.m_data != nullptr ? p_data.getSize() : 0);
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot load file format %s from data", p_format.getData());
        return nullptr;
    }
    NestedLoad nesting;
    // Data in memory has no device or inode, so zeros are passed and only the depth limit applies
    // to it.
    if (!nesting.enter(0, 0, 0, "data")) {
        return nullptr;
    }
    vek::IDeserializer* deserializer = vek_getDeserializerFromFileExtension(p_format);
    if (deserializer == nullptr) {
        VEK_LOG_WARN("Unable to find deserializer for format: %s", p_format.getData());
        return nullptr;
    }
    const unsigned char* bytes = p_data.m_data;
    size_t count = bytes != nullptr ? p_data.getSize() : 0;
    if (deserializer->isBinaryFormat()) {
        uint64_t seed = 0;
        bool_t valid = 0;
        // Checked in two steps, so that data with a wrong identifier is reported as such even when
        // it is also too short for a whole header.
        if (count < 16) {
            VEK_LOG_WARN("Unable to deserialize data. Not enough data");
        } else if (checkContainerIdentifier(deserializer, bytes, "data", seed)) {
            if (count < VEK_CONTAINER_HEADER_SIZE) {
                VEK_LOG_WARN("Unable to deserialize data. Not enough data");
            } else {
                const uint64_t checksum = readUInt64(bytes + 16);
                const uint64_t storedLength = readUInt64(bytes + 24);
                const size_t available = count - VEK_CONTAINER_HEADER_SIZE;
                // Takes the smaller of the stored and the present length. With 150 bytes in all,
                // 118 follow the header: a stored length of 100 ignores the last 18, while a
                // stored 500 is cut to 118 and left to the checksum to reject. The hash thus never
                // reads past the data.
                const size_t length = storedLength < available ? static_cast<size_t>(storedLength) : available;
                if (length == 0) {
                    VEK_LOG_WARN("Unable to deserialize data. Not enough data");
                } else if (vek_xxHash64(bytes + VEK_CONTAINER_HEADER_SIZE, length, seed) != checksum) {
                    VEK_LOG_WARN("Unable to deserialize data. Corrupted data");
                } else {
                    bytes += VEK_CONTAINER_HEADER_SIZE;
                    count = length;
                    valid = 1;
                }
            }
        }
        if (!valid) {
            deserializer->release();
            return nullptr;
        }
    }
    // The deserializer reads directly from p_data's storage, so the array may not be changed or
    // freed before the reading is over.
    if (!deserializer->begin(bytes, count)) {
        VEK_LOG_WARN("The deserializer cannot be initialized from data: bad data content");
        deserializer->release();
        return nullptr;
    }
    deserializer->setBaseDirectory(vek_getObjectFileBaseDirectory(p_directory));
    vek::IObject* object = readFileContent(deserializer, p_format, 0);
    deserializer->release();
    // A nested load refused by the budget may show only as a missing member, so an object that was
    // read without an error can still be incomplete. finish drops it in that case.
    return budget.finish(object, "data");
}

namespace {

// Loads from the resolved path (opened beneath its stream's directory for a
// stored file); stored paths inside resolve from p_base.
vek::IObject* loadFile(const vek::String& p_path, const vek::String& p_format, const vek::String& p_base,
                       const StoredFile* p_stored)
{
    const vek::String& base = p_base;
    const vek::String& path = p_path;
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot import file format %s from file %s", p_format.getData(),
                     path.getData());
        return nullptr;
    }
    vek::LoadBudget budget;
    // Counted before the file is opened, so attempts that fail later use up the allowance as well.
    if (!budget.countFileLoad(path.getData())) {
        return nullptr;
    }
    const vek::String format = p_format.isEmpty() ? vek_getObjectFileExtension(path) : p_format;
    // A path without an extension is tried as "vbf". format itself stays empty, and since it is
    // what readFileContent receives, the format named in the file header is then not compared.
    const vek::String lookupFormat = format.isEmpty() ? vek::String("vbf") : format;
    vek::IDeserializer* deserializer = vek_getDeserializerFromFileExtension(lookupFormat);
    if (deserializer == nullptr) {
        VEK_LOG_WARN("Unable to find deserializer for format: %s", lookupFormat.getData());
        return nullptr;
    }
    // Not blocking in the open: a named pipe waits there for a writer.
    const int descriptor = p_stored != nullptr ? vek_openDeferredFile(p_stored->m_path, p_stored->m_directory)
                                               : open(path.getData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status;
    // The open descriptor is examined and not the path, so the file that was checked is the file
    // that is read. status holds values only when this succeeded, which is why regular tests
    // examined first.
    const bool_t examined = descriptor >= 0 && fstat(descriptor, &status) == 0 ? 1 : 0;
    const bool_t regular = examined && S_ISREG(status.st_mode) ? 1 : 0;
    // The flag was needed only for the open. It is taken off again so that reads wait for their
    // data, since readFully treats a "would block" answer as an error.
    if (!regular || fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        if (examined && !regular) {
            VEK_LOG_WARN("Unable to open file: %s for reading: not a regular file", path.getData());
        } else {
            VEK_LOG_WARN("Unable to open file: %s for reading", path.getData());
        }
        if (descriptor >= 0) {
            close(descriptor);
        }
        deserializer->release();
        return nullptr;
    }
    const vek::String description = vek::String("file: ") + path;
    NestedLoad nesting;
    // Comes after the open because the file's identity is known only from fstat. A refusal has to
    // close the descriptor by hand, as no object owns it.
    if (!nesting.enter(1, status.st_dev, status.st_ino, description.getData())) {
        close(descriptor);
        deserializer->release();
        return nullptr;
    }
    // The size is fixed at this point: bytes added to the file later are not read, and a file that
    // shrinks makes readFully fail.
    const uint64_t size = static_cast<uint64_t>(status.st_size);
    uint64_t count = size;
    bool_t valid = 1;
    uint64_t seed = 0;
    uint64_t checksum = 0;
    if (deserializer->isBinaryFormat()) {
        unsigned char container[VEK_CONTAINER_HEADER_SIZE];
        valid = 0;
        if (size < 16) {
            VEK_LOG_WARN("Unable to deserialize file: %s. Not enough data", path.getData());
        } else if (!readFully(descriptor, container, 16)) {
            VEK_LOG_WARN("Unable to read file: %s", path.getData());
        } else if (checkContainerIdentifier(deserializer, container, description.getData(), seed)) {
            if (size < VEK_CONTAINER_HEADER_SIZE) {
                VEK_LOG_WARN("Unable to deserialize file: %s. Not enough data", path.getData());
            } else if (!readFully(descriptor, container + 16, 16)) {
                VEK_LOG_WARN("Unable to read file: %s", path.getData());
            } else {
                checksum = readUInt64(container + 16);
                const uint64_t storedLength = readUInt64(container + 24);
                const uint64_t available = size - VEK_CONTAINER_HEADER_SIZE;
                // Bounded by the real file size, so a huge stored length cannot lead to a huge
                // allocation. The descriptor now stands just behind the header, where the payload
                // read below begins.
                count = storedLength < available ? storedLength : available;
                valid = 1;
            }
        }
    }
    // Applies to text encodings too: an empty file ends here, before malloc is asked for zero
    // bytes.
    if (valid && count == 0) {
        VEK_LOG_WARN("Unable to deserialize file: %s. Not enough data", path.getData());
        valid = 0;
    }
    // The container header is charged as well, so a binary payload of 100 bytes counts as 132. The
    // charge comes before the allocation, so a refused file costs no memory.
    const uint64_t readCount = deserializer->isBinaryFormat() ? VEK_CONTAINER_HEADER_SIZE + count : count;
    if (valid && !budget.countBytesRead(readCount, path.getData())) {
        valid = 0;
    }
    unsigned char* buffer = nullptr;
    if (valid) {
        // The comparison matters where size_t is narrower than 64 bits: the cast would otherwise
        // cut the count and allocate too small a buffer.
        buffer = count <= SIZE_MAX ? static_cast<unsigned char*>(std::malloc(static_cast<size_t>(count))) : nullptr;
        if (buffer == nullptr) {
            VEK_LOG_WARN("Unable to deserialize file: %s. Not enough memory for %llu bytes", path.getData(),
                         static_cast<unsigned long long>(count));
            valid = 0;
        } else if (!readFully(descriptor, buffer, static_cast<size_t>(count))) {
            VEK_LOG_WARN("Unable to read file: %s", path.getData());
            valid = 0;
        }
    }
    close(descriptor);
    // The hash needs the complete payload, so it is compared only after the read. valid is tested
    // first, because buffer may be null or partly filled otherwise.
    if (valid && deserializer->isBinaryFormat() &&
        vek_xxHash64(buffer, static_cast<size_t>(count), seed) != checksum) {
        VEK_LOG_WARN("Unable to deserialize file: %s. Corrupted data", path.getData());
        valid = 0;
    }
    if (!valid) {
        // buffer is still null when the failure came before the allocation, and free accepts that.
        std::free(buffer);
        deserializer->release();
        return nullptr;
    }
    if (!deserializer->begin(buffer, static_cast<size_t>(count))) {
        VEK_LOG_WARN("The deserializer cannot be initialized from loaded data: bad data content");
        std::free(buffer);
        deserializer->release();
        return nullptr;
    }
    deserializer->setBaseDirectory(base);
    vek::IObject* object = readFileContent(deserializer, format, 1);
    // The deserializer reads from this buffer, so it is freed only after readFileContent, which
    // has ended the reading on each of its paths.
    std::free(buffer);
    deserializer->release();
    return budget.finish(object, description.getData());
}

}  // namespace

vek::IObject* vek_loadFromFile(const vek::String& p_path, const vek::String& p_format, const vek::String& p_directory)
{
    // An empty p_directory becomes the working directory here, before the path is resolved, so
    // paths stored in the file resolve from that same place.
    const vek::String base = vek_getObjectFileBaseDirectory(p_directory);
    return loadFile(vek_resolveObjectFilePath(p_path, base), p_format, base, nullptr);
}

vek::IObject* vek_loadFromStoredFile(const vek::String& p_storedPath, const vek::String& p_baseDirectory)
{
    vek::String path;
    vek::String directory;
    vek_resolveStoredFilePath(p_storedPath, p_baseDirectory, path, directory);
    const StoredFile stored{p_storedPath, p_baseDirectory};
    // The empty format lets the extension of path choose the encoding. directory, and not
    // p_baseDirectory, is passed as the base, so files named inside this one resolve from the
    // directory worked out for it.
    return loadFile(path, vek::String(), vek_getObjectFileBaseDirectory(directory), &stored);
}
