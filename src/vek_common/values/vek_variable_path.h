// The parsed form of a path text that addresses values inside an element
// tree, such as "nodes[door,0..3].position.x".
#ifndef VEK_COMMON_VALUES_VEK_VARIABLE_PATH_H
#define VEK_COMMON_VALUES_VEK_VARIABLE_PATH_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// The text is a chain of segments joined by dots outside brackets. Each
// leading segment of the form name[arguments] is a selecting step; the rest
// of the text, from the first segment without a bracketed argument on, is a
// member path for the object reached there, held whole in the last step.
//
// "nodes[door,0..3].position.x" gives the step nodes (arguments "door,0..3",
// first argument "door", indices 0 to 3), then the member path "position.x".
//
// Parsed once, never changed afterwards, so any number of threads may read
// one path; only the reference count is atomic.
class VariablePath final : public RefCountedData {
public:
    struct Step {
        // The text from this step's segment to the end (the whole text for
        // the first step).
        String m_path;
        // The text after this step's segment and its dot; empty when no dot
        // followed.
        String m_nextPath;
        // The text before the segment's '['; empty for the last step, whose
        // m_path is a member path.
        String m_name;
        // Between the segment's first '[' and its matching ']'.
        String m_arguments;
        // m_arguments up to its first comma (all of it without a comma).
        String m_firstArgument;
        // The range after the comma ("a..b", "a..", "..b" or "n"); -2 where
        // a side is not given.
        int32_t m_firstIndex = -2;
        int32_t m_lastIndex = -2;
    };

    // Parses p_path; the empty text gives no steps. Never fails: text that
    // is not a step (no brackets, empty brackets, no matching ']') ends the
    // chain and stays in the last step's m_path.
    explicit VariablePath(const String& p_path);
    VariablePath(const VariablePath&) = delete;
    VariablePath& operator=(const VariablePath&) = delete;
    ~VariablePath() override;

    // A new path parsed from the same text.
    VariablePath* clone() const override;

    // The steps in text order; read them, do not change them.
    Array<Step>& getSteps() { return m_steps; }
    const Array<Step>& getSteps() const { return m_steps; }

private:
    void parse(const String& p_path);

    Array<Step> m_steps;
};

}  // namespace vek

#endif
