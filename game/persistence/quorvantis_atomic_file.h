// Replacement of the game's user files (settings and campaign checkpoint):
// the bytes go to a new temporary file beside the target, which a rename
// moves over it.
#ifndef GAME_PERSISTENCE_QUORVANTIS_ATOMIC_FILE_H
#define GAME_PERSISTENCE_QUORVANTIS_ATOMIC_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>

namespace quorvantis {

// Writes the bytes to "<path>.<fresh GUID>.tmp", created exclusively ("wbx":
// an existing file of that name makes the save fail and stays untouched),
// in one write; flushes it to the disk, renames it over the path and
// flushes the directory. False for an empty path and on any failure: before
// the rename the temporary file is removed and the target keeps its old
// content; a failed flush of the directory after the rename also gives
// false, with the new content in place.
bool_t writeFileAtomically(const vek::String& p_path, const void* p_data, size_t p_length);

// The calls writeFileAtomically makes through which tests bring about the
// failures a disk may give: the GUID of the temporary name and the flush of
// a file or directory to the disk (fsync's contract).
struct AtomicFileSeams {
    void (*m_generateGUID)(GUID_t& p_guid);
    int (*m_syncToDisk)(int p_descriptor);
};

// Installs the seams and returns the ones in place before; the defaults are
// vek_generateGUID and fsync.
AtomicFileSeams setAtomicFileSeams(const AtomicFileSeams& p_seams);
AtomicFileSeams getDefaultAtomicFileSeams();

}  // namespace quorvantis

#endif
