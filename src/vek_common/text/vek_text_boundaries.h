// Boundaries of user-perceived characters (extended grapheme clusters) and of
// words in a UTF-8 text, with the queries a text cursor needs.
#ifndef VEK_COMMON_TEXT_VEK_TEXT_BOUNDARIES_H
#define VEK_COMMON_TEXT_VEK_TEXT_BOUNDARIES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// Keeps a text and two sorted arrays of byte offsets, one for cluster
// boundaries and one for word boundaries. Once computed, each starts with 0
// and, for a non-empty text, ends with the text's length; the offsets
// between are where a break is allowed. They are recomputed only when the
// text changes. Invalid UTF-8 takes part as U+FFFD.
//
// Queries take byte offsets; offsets past the text are clamped. Without
// computed boundaries every query returns 0.
class TextBoundaries final {
public:
    TextBoundaries() = default;

    // Does nothing when boundaries exist and the text is the stored one.
    void setText(const String& p_text);
    // Empties the text and both arrays.
    void clear();

    const Array<uint64_t>& getClusterBoundaries() const { return m_clusterBoundaries; }
    const Array<uint64_t>& getWordBoundaries() const { return m_wordBoundaries; }

    // Start of the cluster holding the offset (the last byte for offsets
    // past the text).
    uint64_t getClusterStart(uint64_t p_offset) const;
    // First cluster boundary at or after the offset.
    uint64_t getClusterBoundaryAtOrAfter(uint64_t p_offset) const;
    // Cursor steps: the cluster boundary left of the offset (0 stays 0) and
    // right of it (the end stays the end). p_index receives the boundary's
    // index in getClusterBoundaries().
    uint64_t getPreviousClusterBoundary(uint64_t p_offset, size_t* p_index = nullptr) const;
    uint64_t getNextClusterBoundary(uint64_t p_offset, size_t* p_index = nullptr) const;

    // Start of the word before the offset, skipping white space: the cluster
    // start of that segment, 0 at the first segment.
    uint64_t getPreviousWordStart(uint64_t p_offset) const;
    // Start of the next word after the offset, skipping white space; the
    // cluster boundary at or after the offset when no word follows.
    uint64_t getNextWordStart(uint64_t p_offset) const;

private:
    void computeBoundaries();
    // The offset clamped to the text: to its last byte, or with p_toEnd to
    // its length.
    uint64_t clampOffset(uint64_t p_offset, bool_t p_toEnd) const;

    String m_text;
    Array<uint64_t> m_clusterBoundaries;
    Array<uint64_t> m_wordBoundaries;
};

}  // namespace vek

#endif
