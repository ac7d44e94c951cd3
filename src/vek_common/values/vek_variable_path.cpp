#include "vek_common/values/vek_variable_path.h"

namespace vek {

VariablePath::VariablePath(const String& p_path) { parse(p_path); }

VariablePath::~VariablePath() {}

VariablePath* VariablePath::clone() const
{
    return new VariablePath(m_steps.getSize() == 0 ? String() : m_steps.m_data[0].m_path);
}

void VariablePath::parse(const String& p_path)
{
    String remaining(p_path);
    while (!remaining.isEmpty()) {
        Step step;
        step.m_path = remaining;
        // The segment ends at the first dot outside brackets; the last part
        // of the text is never a segment of its own.
        String segment;
        if (remaining.splitAtCharacter('.', &segment, &step.m_nextPath, 0, 1)) {
            String name;
            String arguments = vek_getEnclosedSubString(segment, '[', ']', &name);
            if (!arguments.isEmpty()) {
                step.m_name = name;
                step.m_arguments = arguments;
            }
        }
        step.m_firstArgument = step.m_arguments;
        String range;
        if (step.m_arguments.splitAtCharacter(',', &step.m_firstArgument, &range, 0, 0) && !range.isEmpty()) {
            IndexRange indices = range.parseIndexRange();
            step.m_firstIndex = indices.m_first;
            step.m_lastIndex = indices.m_last;
        }
        m_steps.pushBack(step);
        if (step.m_name.isEmpty()) {
            return;
        }
        remaining = step.m_nextPath;
    }
}

}  // namespace vek
