#include "vek_system/fonts/vek_installed_fonts.h"

#include "vek_common/os/vek_environment.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_system/fonts/vek_free_type_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdlib>
#include <cstring>

namespace vek {

namespace {

// Nested directories followed at most; deeper trees are cut off.
constexpr uint32_t kMaxDirectoryDepth = 64;
// Faces walked in one file at most (a collection's count is outside input).
constexpr int64_t kMaxFacesPerFile = 4096;

bool_t isFontExtension(const String& p_path)
{
    String name = vek_getFileNameFromPath(p_path, nullptr);
    const char* dot = std::strrchr(name.getData(), '.');
    if (dot == nullptr) {
        return 0;
    }
    String extension(dot + 1);
    extension.makeLowerCase();
    return extension == "ttf" || extension == "otf" || extension == "ttc" || extension == "otc" ||
           extension == "dfont";
}

void recordFace(FT_Face p_face, const String& p_path, int64_t p_faceIndex, InstalledFamilyMap& p_families)
{
    String familyName(p_face->family_name);
    InstalledFamily* family = nullptr;
    InstalledFamilyMap::iterator found = p_families.find(familyName);
    if (found != p_families.end()) {
        family = &found->m_second;
    } else {
        p_families.insert(familyName, InstalledFamily(), &family);
        if (family == nullptr) {
            found = p_families.find(familyName);
            if (found == p_families.end()) {
                return;
            }
            family = &found->m_second;
        }
    }
    uint32_t style = ((p_face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 1u : 0u) +
                     ((p_face->style_flags & FT_STYLE_FLAG_ITALIC) != 0 ? 2u : 0u);
    int32_t score = 0;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(p_face, FT_SFNT_OS2));
    if (os2 != nullptr) {
        score = std::abs(static_cast<int32_t>(os2->usWeightClass) - ((style & 1u) != 0 ? 700 : 400));
    }
    InstalledStyle& slot = family->m_styles[style];
    if (score < slot.m_score) {
        family->m_styleMask |= 1u << style;
        slot.m_path = p_path;
        slot.m_faceIndex = p_faceIndex;
        slot.m_score = score;
    }
}

void indexFontFile(const String& p_path, InstalledFamilyMap& p_families)
{
    int64_t faceCount = 1;
    for (int64_t index = 0; index < faceCount && index < kMaxFacesPerFile; ++index) {
        FT_FaceRec_* face = vek_openFontFile(p_path.getData(), index);
        if (face == nullptr) {
            continue;
        }
        faceCount = face->num_faces;
        if (face->family_name != nullptr && (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0) {
            recordFace(face, p_path, index, p_families);
        }
        vek_releaseFontFace(face);
    }
}

void scanDirectory(const String& p_path, HashSet<String>& p_visited, InstalledFamilyMap& p_families, uint32_t p_depth)
{
    String canonical;
    if (p_depth > kMaxDirectoryDepth || !vek_getAbsoluteDirectoryPath(p_path, canonical)) {
        return;
    }
    if (!p_visited.pushBack(canonical)) {
        return;
    }
    List<FileDescription> entries;
    vek_getFilesInDirectory(canonical, entries, 0);
    for (List<FileDescription>::iterator it = entries.begin(); it != entries.end(); ++it) {
        const FileDescription& entry = *it;
        if (entry.m_isDirectory) {
            scanDirectory(entry.m_path, p_visited, p_families, p_depth + 1);
        } else if (isFontExtension(entry.m_path) && vek_fileExists(entry.m_path)) {
            indexFontFile(entry.m_path, p_families);
        }
    }
}

InstalledFamilyMap* buildInstalledFamilies()
{
    InstalledFamilyMap* families = new InstalledFamilyMap();
    if (vek_getFreeTypeLibrary() == nullptr) {
        return families;
    }
    List<String> directories;
    vek_getFontDirectories(directories);
    HashSet<String> visited;
    for (List<String>::iterator it = directories.begin(); it != directories.end(); ++it) {
        vek_scanFontDirectory(*it, visited, *families);
    }
    return families;
}

}  // namespace

void vek_getFontDirectories(List<String>& p_directories)
{
    String home;
    String dataHome;
    vek_getEnvironmentVariable(String("HOME"), home);
    vek_getEnvironmentVariable(String("XDG_DATA_HOME"), dataHome);
    if (!vek_isAbsolutePath(dataHome)) {
        dataHome.clear();
        if (home.getLength() != 0) {
            dataHome = home + "/.local/share";
        }
    }
    if (vek_isAbsolutePath(dataHome)) {
        p_directories.pushBack(dataHome + "/fonts");
    }
    if (home.getLength() != 0) {
        p_directories.pushBack(home + "/.fonts");
    }
    String dataDirs;
    vek_getEnvironmentVariable(String("XDG_DATA_DIRS"), dataDirs);
    if (dataDirs.getLength() == 0) {
        dataDirs = "/usr/local/share:/usr/share";
    }
    List<String> parts;
    dataDirs.splitByCharacter(':', parts);
    for (List<String>::iterator it = parts.begin(); it != parts.end(); ++it) {
        if (vek_isAbsolutePath(*it)) {
            p_directories.pushBack(*it + "/fonts");
        }
    }
}

void vek_scanFontDirectory(const String& p_path, HashSet<String>& p_visited, InstalledFamilyMap& p_families)
{
    scanDirectory(p_path, p_visited, p_families, 0);
}

const InstalledFamilyMap& vek_getInstalledFamilies()
{
    // Built once, never freed: readers may run while the process ends.
    static const InstalledFamilyMap* s_families = buildInstalledFamilies();
    return *s_families;
}

}  // namespace vek
