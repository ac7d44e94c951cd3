/*
 * Brings a folder of generated demo files up to a given version without overwriting files that
 * were changed by hand. A stamp file in the folder records the version and a digest of each file
 * written; writeDemoFiles reads it, compares the digests with the files on disk, writes what is
 * absent or outdated, and then replaces the stamp. The stamp comes last because it has to describe
 * what is really on disk, even after a run that stopped halfway. Failures return false with a
 * message in p_error.
 */
#include "tools/demo_data/quorvantis_demo_data.h"

#include "tools/demo_data/quorvantis_demo_lettering.h"
#include "tools/demo_data/quorvantis_demo_stamp.h"
#include "quorvantis_demo_data_version.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_whole_file_io.h"
#include "vek_common/text/vek_string.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace quorvantis::demo {

namespace {

// Makes every folder of the path that does not exist yet (the last part
// only when p_last).
bool makeFolders(const std::string& p_path, bool p_last, std::string& p_error)
{
    // The search starts at 1 so that the leading '/' does not yield an empty folder name. "/a/b/"
    // with p_last makes "/a" and "/a/b"; "/a/b/c.png" without it makes the same two and stops
    // before the file name.
    size_t end = p_path.find('/', 1);
    while (true) {
        const bool last = end == std::string::npos;
        if (last && !p_last) {
            return true;
        }
        const std::string folder = p_path.substr(0, end);
        struct stat status;
        if (stat(folder.c_str(), &status) != 0) {
            // EEXIST counts as success, since another process may make the folder between the stat
            // and this call.
            if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
                p_error = "Unable to create the folder " + folder + ": " + std::strerror(errno);
                return false;
            }
        } else if (!S_ISDIR(status.st_mode)) {
            p_error = folder + " is not a folder";
            return false;
        }
        if (last || end + 1 >= p_path.size()) {
            return true;
        }
        end = p_path.find('/', end + 1);
    }
}

// Reads the stamp at p_path: p_found false when there is none.
bool readStamp(const std::string& p_path, bool& p_found, std::string& p_text, DemoStamp& p_stamp,
               std::string& p_error)
{
    // A missing stamp is a success with p_found still false; an unreadable or damaged one is an
    // error, so that a run does not take the folder for a fresh one and overwrite changed files.
    p_found = false;
    struct stat status;
    if (stat(p_path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return true;
        }
        p_error = "Unable to read " + p_path + ": " + std::strerror(errno);
        return false;
    }
    vek::Array<unsigned char> bytes;
    if (!vek_readWholeFile(vek::String(p_path.c_str()), bytes)) {
        p_error = "Unable to read " + p_path + " (--regenerate writes a fresh set)";
        return false;
    }
    p_text.assign(reinterpret_cast<const char*>(bytes.m_data), bytes.m_size);
    std::string reason;
    if (!parseStamp(p_text, p_stamp, reason)) {
        p_error = "The stamp " + p_path + " is damaged: " + reason + " (--regenerate writes a fresh set)";
        return false;
    }
    p_found = true;
    return true;
}

}  // namespace

std::vector<DemoFile> demoDataFiles()
{
    std::vector<DemoFile> files;
    addSoundFiles(files);
    addMusicFiles(files);
    addPictureFiles(files);
    addLevelFiles(files);
    addModelFiles(files);
    addEffectFiles(files);
    return files;
}

const char* demoDataVersion()
{
    return QUORVANTIS_DEMO_DATA_VERSION;
}

bool writeDemoFiles(const std::string& p_directory, const std::vector<DemoFile>& p_files,
                    const std::string& p_version, bool p_regenerate, DemoDataReport& p_report, std::string& p_error)
{
    p_report = DemoDataReport();
    // File paths are appended to the directory as they are, without a separator.
    if (p_directory.empty() || p_directory.back() != '/') {
        p_error = "The resources directory must end with '/': " + p_directory;
        return false;
    }
    if (!makeFolders(p_directory, true, p_error)) {
        return false;
    }
    const std::string stampPath = p_directory + kStampFile;
    std::string oldText;
    DemoStamp old;
    bool stamped = false;
    if (p_regenerate) {
        // Gone before the first write: a run that fails leaves no stamp, and
        // the next run writes every file.
        if (unlink(stampPath.c_str()) != 0 && errno != ENOENT) {
            p_error = "Unable to remove " + stampPath + ": " + std::strerror(errno);
            return false;
        }
    } else if (!readStamp(stampPath, stamped, oldText, old, p_error)) {
        return false;
    }
    // What the folder holds: the stamp's digests of this version's files,
    // updated with each file written.
    DemoStamp stamp;
    // Digests of files that this version no longer has are dropped from the stamp; the files
    // themselves stay on disk.
    for (const DemoFile& file : p_files) {
        const auto entry = old.m_digests.find(file.m_path);
        if (entry != old.m_digests.end()) {
            stamp.m_digests.insert(*entry);
        }
    }
    std::unique_ptr<Lettering> lettering;
    bool written = true;
    for (const DemoFile& file : p_files) {
        const std::string path = p_directory + file.m_path;
        struct stat status;
        // With a stamp, an existing file is kept if its digest is unknown or differs, skipped if
        // it matches and the version is the same, and rewritten if it matches an older version. A
        // missing file is written, and without a stamp all are.
        if (stamped && stat(path.c_str(), &status) == 0) {
            const auto entry = old.m_digests.find(file.m_path);
            const std::string digest = fileDigest(path);
            if (entry == old.m_digests.end() || entry->second != digest) {
                // The flag tells a file changed since it was stamped (true) from one the stamp
                // does not know (false). A changed file's old digest stays in the stamp, so the
                // next run recognises it as changed again.
                p_report.m_kept.push_back(KeptFile{file.m_path, entry != old.m_digests.end()});
                continue;
            }
            if (old.m_version == p_version) {
                continue;
            }
        }
        // The font is opened at the first file to write, so a run that finds everything current
        // does not need it.
        if (lettering == nullptr) {
            lettering = std::make_unique<Lettering>();
            if (!lettering->isOpen()) {
                p_error = std::string("Unable to open the font ") + kLetteringFamily + " (bold)";
                written = false;
                break;
            }
        }
        if (!makeFolders(path, false, p_error)) {
            written = false;
            break;
        }
        if (!file.m_write(path, *lettering)) {
            p_error = "Unable to write " + path;
            written = false;
            break;
        }
        // Taken from the file on disk, as the next run will compare against that.
        const std::string digest = fileDigest(path);
        if (digest.empty()) {
            p_error = "Unable to read back " + path;
            written = false;
            break;
        }
        stamp.m_digests[file.m_path] = digest;
        p_report.m_written.push_back(file.m_path);
    }
    // With no earlier stamp to fall back on, none is written, and the next run starts over with
    // every file.
    if (!written && !stamped) {
        return false;
    }
    // A failed run keeps the old version: the files it did not reach are
    // still the old version's.
    stamp.m_version = written ? p_version : old.m_version;
    // Suppose version 1 is stamped, A is rewritten for version 2 and B then fails: the stamp keeps
    // version 1 but holds A's new digest. The next run sees A as unchanged rather than edited, and
    // writes both again.
    const std::string text = formatStamp(stamp);
    if (stamped && text == oldText) {
        return written;
    }
    if (!vek_writeFileReplacing(vek::String(stampPath.c_str()), text.data(), text.size())) {
        // After a failed run p_error already holds the first cause, which is kept.
        if (written) {
            p_error = "Unable to write " + stampPath;
        }
        return false;
    }
    return written;
}

bool writeDemoData(const std::string& p_directory, bool p_regenerate, DemoDataReport& p_report, std::string& p_error)
{
    return writeDemoFiles(p_directory, demoDataFiles(), demoDataVersion(), p_regenerate, p_report, p_error);
}

}  // namespace quorvantis::demo
