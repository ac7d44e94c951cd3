// The column's edit rules: taking a record over, and checking an edited
// cell text against it.
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/views/vek_view_column.h"

#include <cfloat>
#include <cstddef>
#include <cstdlib>

namespace vek {

namespace {

const char kCarriageReturn = '\r';
const char kLineFeed = '\n';
const char kChoiceSeparator = '|';

bool_t isEditBlank(char p_character)
{
    return p_character == ' ' || p_character == '\t' || p_character == kLineFeed || p_character == kCarriageReturn;
}

// CR LF pairs, and runs of CRs before an LF, become that LF; every other CR
// becomes an LF. The same as replacing the first CR LF from the start again
// and again, then each CR left, in one pass.
String normalizeChoiceLineBreaks(const String& p_choices)
{
    const char* data = p_choices.getData();
    const size_t length = p_choices.getLength();
    String result;
    size_t index = 0;
    while (index < length) {
        if (data[index] != kCarriageReturn) {
            const size_t start = index;
            while (index < length && data[index] != kCarriageReturn) {
                ++index;
            }
            result.pushBackUTF8SubString(data + start, index - start);
            continue;
        }
        size_t runEnd = index;
        while (runEnd < length && data[runEnd] == kCarriageReturn) {
            ++runEnd;
        }
        if (runEnd < length && data[runEnd] == kLineFeed) {
            // The LF itself is copied with the text after it.
            index = runEnd;
            continue;
        }
        for (; index < runEnd; ++index) {
            result.pushBackAsciiCharacter(kLineFeed);
        }
    }
    return result;
}

// Like strtod over the text from p_start, which must be consumed up to its
// end but for trailing blanks; the value must be finite.
bool_t parseFiniteNumber(const String& p_text, size_t p_start, double& p_value)
{
    const char* data = p_text.getData();
    const size_t length = p_text.getLength();
    char* end = nullptr;
    const double value = std::strtod(data + p_start, &end);
    if (end == data + p_start) {
        return 0;
    }
    for (size_t index = static_cast<size_t>(end - data); index < length; ++index) {
        if (!isEditBlank(data[index])) {
            return 0;
        }
    }
    if (!(value >= -DBL_MAX && value <= DBL_MAX)) {
        return 0;
    }
    p_value = value;
    return 1;
}

// Whether the whole text equals one of the pieces between "|" and LF
// separators, a piece's last CR left out.
bool_t matchesChoice(const String& p_choices, const String& p_text)
{
    const char* data = p_choices.getData();
    const size_t length = p_choices.getLength();
    const char* text = p_text.getData();
    const size_t textLength = p_text.getLength();
    size_t start = 0;
    for (;;) {
        size_t end = start;
        while (end < length && data[end] != kChoiceSeparator && data[end] != kLineFeed) {
            ++end;
        }
        size_t pieceEnd = end;
        if (pieceEnd > start && data[pieceEnd - 1] == kCarriageReturn) {
            --pieceEnd;
        }
        const size_t pieceLength = pieceEnd - start;
        if (pieceLength == textLength) {
            size_t index = 0;
            while (index < pieceLength && data[start + index] == text[index]) {
                ++index;
            }
            if (index == pieceLength) {
                return 1;
            }
        }
        if (end >= length) {
            return 0;
        }
        start = end + 1;
    }
}

}  // namespace

template <typename T>
const ViewColumnEditRules& ViewColumn<T>::getEditRules() const
{
    return m_editRules;
}

// Marks the column also when nothing differs.
template <typename T>
void ViewColumn<T>::setEditRules(const ViewColumnEditRules& p_rules)
{
    if (&p_rules != &m_editRules) {
        m_editRules = p_rules;
    }
    m_editRules.editChoices = normalizeChoiceLineBreaks(m_editRules.editChoices);
    if (m_editRules.editKind > VEK_VIEW_COLUMN_EDIT_KIND_CHOICE) {
        m_editRules.editKind = VEK_VIEW_COLUMN_EDIT_KIND_NONE;
    }
    markChanged();
}

// The first rule that refuses decides, in this order: read-only, length,
// blank, number, choice.
template <typename T>
bool_t ViewColumn<T>::validateEditValue(const String& p_text, String& p_message) const
{
    p_message.clear();
    const ViewColumnEditRules& rules = m_editRules;
    if (rules.editKind == VEK_VIEW_COLUMN_EDIT_KIND_NONE) {
        p_message = "This column is read-only";
        return 0;
    }
    if (rules.editMaxCharacters != 0 && p_text.countCharacters(0) > rules.editMaxCharacters) {
        p_message.assignFormat("Use at most %u characters", rules.editMaxCharacters);
        return 0;
    }
    const char* data = p_text.getData();
    const size_t length = p_text.getLength();
    size_t start = 0;
    while (start < length && isEditBlank(data[start])) {
        ++start;
    }
    if (start == length) {
        if (rules.editRequired) {
            p_message = "A value is required";
            return 0;
        }
        return 1;
    }
    if (rules.editKind == VEK_VIEW_COLUMN_EDIT_KIND_NUMBER) {
        double value = 0.0;
        if (!parseFiniteNumber(p_text, start, value)) {
            p_message = "Enter a finite number";
            return 0;
        }
        if (!rules.editLimitRange) {
            return 1;
        }
        if (rules.editMinimum <= rules.editMaximum && rules.editMinimum <= value && value <= rules.editMaximum) {
            return 1;
        }
        p_message.assignFormat("Enter a number between %g and %g", rules.editMinimum, rules.editMaximum);
        return 0;
    }
    if (rules.editKind == VEK_VIEW_COLUMN_EDIT_KIND_CHOICE) {
        if (matchesChoice(rules.editChoices, p_text)) {
            return 1;
        }
        p_message = "Choose a value from the list";
        return 0;
    }
    return 1;
}

// The class itself is compiled with its other members (vek_view_column.cpp).
template const ViewColumnEditRules& ViewColumn<float>::getEditRules() const;
template const ViewColumnEditRules& ViewColumn<double>::getEditRules() const;
template void ViewColumn<float>::setEditRules(const ViewColumnEditRules&);
template void ViewColumn<double>::setEditRules(const ViewColumnEditRules&);
template bool_t ViewColumn<float>::validateEditValue(const String&, String&) const;
template bool_t ViewColumn<double>::validateEditValue(const String&, String&) const;

}  // namespace vek
