// The frame codec requests and proposals of the tests set by member name, and
// their members and sets as lists of values for comparisons and failure
// messages.
#ifndef VEK_TEST_FRAME_CODEC_TERMS_H
#define VEK_TEST_FRAME_CODEC_TERMS_H

#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/frames/vek_frame_codec_enum_converters.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/transport/vek_requirement_converters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vek_test {

// A member set by name: a requirement takes its name ("MANDATORY_5" in a
// request, "OPTIONAL" in a proposal), a flag "0" or "1", "rating" a rating
// name, a string any text. "group:planesModels", "group:colorSpaces",
// "group:codecProfiles", "group:features", "group:compressions" and
// "group:all" set every requirement of the group, "flags:all" every flag.
struct FrameTerm {
    // Borrowed pointers, never freed here. Both must be non-null, because setTerms turns them into
    // std::string; literals in a braced list fit.
    const char* m_member;
    const char* m_value;
};

// Tables of pointers to members, instantiated once for the request and once for the proposal. R
// must own every member listed below under the same name, or the instantiation does not compile.
// setCommonTerm writes through these tables and termsOf reads through them, so one new row reaches
// both.
template <typename R>
struct FrameCodecMembers {
    struct Requirement {
        const char* m_name;
        const char* m_group;
        // A pointer to member holds no record. It is applied as p_record.*row.m_member, where the
        // dot binds first, so the row yields the pointer and the record then yields the member.
        vek::RequirementLevelEnum R::*m_member;
    };
    struct Flag {
        const char* m_name;
        bool_t R::*m_member;
    };

    // Member order within each kind.
    static const std::vector<Requirement>& requirements()
    {
        // Built on the first call for each R and shared afterwards. The row order is the output
        // order of termsOf: with the rating at index 0, these 22 rows fill indexes 1 to 22 and the
        // 6 flags fill 23 to 28. Inserting a row shifts all later indexes.
        static const std::vector<Requirement> s_requirements = {
            {"planesModelSingle", "planesModels", &R::m_planesModelSingle},
            {"planesModel420", "planesModels", &R::m_planesModel420},
            {"planesModel410", "planesModels", &R::m_planesModel410},
            {"planesModel411", "planesModels", &R::m_planesModel411},
            {"planesModel422", "planesModels", &R::m_planesModel422},
            {"planesModel444", "planesModels", &R::m_planesModel444},
            {"colorSpaceRGB", "colorSpaces", &R::m_colorSpaceRGB},
            {"colorSpaceBT601", "colorSpaces", &R::m_colorSpaceBT601},
            {"colorSpaceBT601FullRange", "colorSpaces", &R::m_colorSpaceBT601FullRange},
            {"colorSpaceBT709", "colorSpaces", &R::m_colorSpaceBT709},
            {"colorSpaceBT709FullRange", "colorSpaces", &R::m_colorSpaceBT709FullRange},
            {"codecProfileBaseline", "codecProfiles", &R::m_codecProfileBaseline},
            {"codecProfileMain", "codecProfiles", &R::m_codecProfileMain},
            {"codecProfileHigh", "codecProfiles", &R::m_codecProfileHigh},
            {"variableQuality", "features", &R::m_variableQuality},
            {"video", "features", &R::m_video},
            {"lossless", "features", &R::m_lossless},
            {"packedBlocks", "features", &R::m_packedBlocks},
            {"multiSlice", "features", &R::m_multiSlice},
            {"compressionRle", "compressions", &R::m_compressionRle},
            {"compressionLz4", "compressions", &R::m_compressionLz4},
            {"compressionZip", "compressions", &R::m_compressionZip},
        };
        return s_requirements;
    }

    static const std::vector<Flag>& flags()
    {
        // These names are looked up after the requirement names in setCommonTerm, so a flag must
        // not share its name with a requirement.
        static const std::vector<Flag> s_flags = {
            {"planesModelYUV", &R::m_planesModelYUV}, {"planesModel", &R::m_planesModel},
            {"colorSpaceYUV", &R::m_colorSpaceYUV},   {"colorSpace", &R::m_colorSpace},
            {"codecProfile", &R::m_codecProfile},     {"compression", &R::m_compression},
        };
        return s_flags;
    }
};

// Picks the converter by record kind, since a level is spelled differently in a request and in a
// proposal. An unknown name records a test failure but does not stop the test: the function still
// returns what value holds, which starts at 0.
inline vek::RequirementLevelEnum requirementNamed(const std::string& p_name, bool p_request)
{
    vek::String name(p_name.c_str());
    uint8_t value = 0;
    const bool_t known = p_request ? vek_convertRequestRequirementEnum(name, value, 1)
                                   : vek_convertProposalRequirementEnum(name, value, 1);
    EXPECT_TRUE(known) << p_name;
    return static_cast<vek::RequirementLevelEnum>(value);
}

// Handles an unknown rating as requirementNamed does an unknown level: a recorded failure with the
// name in its message, then a normal return.
inline vek::FrameCodecRatingEnum ratingNamed(const std::string& p_name)
{
    vek::String name(p_name.c_str());
    uint8_t value = 0;
    EXPECT_TRUE(vek_convertFrameCodecRatingEnum(name, value, 1)) << p_name;
    return static_cast<vek::FrameCodecRatingEnum>(value);
}

// The members that both records have; false for another name.
template <typename R>
bool setCommonTerm(R& p_record, const std::string& p_name, const std::string& p_value, bool p_request)
{
    typedef FrameCodecMembers<R> Members;
    if (p_name == "codecName") {
        p_record.m_codecName = p_value.c_str();
    } else if (p_name == "codecImplementation") {
        p_record.m_codecImplementation = p_value.c_str();
    } else if (p_name == "codecOptions") {
        p_record.m_codecOptions = p_value.c_str();
    } else if (p_name == "hardwareDeviceName") {
        p_record.m_hardwareDeviceName = p_value.c_str();
    } else if (p_name == "rating") {
        p_record.m_rating = ratingNamed(p_value);
    } else if (p_name == "flags:all") {
        for (const typename Members::Flag& flag : Members::flags()) {
            // The comparison is with the exact text "1"; other text stores 0.
            p_record.*flag.m_member = p_value == "1" ? 1 : 0;
        }
    } else if (p_name.compare(0, 6, "group:") == 0) {
        // Drops the six characters of "group:", so "group:features" leaves "features", which is
        // compared with the group column of each row. "all" matches every row.
        const std::string group = p_name.substr(6);
        for (const typename Members::Requirement& requirement : Members::requirements()) {
            if (group == "all" || group == requirement.m_group) {
                p_record.*requirement.m_member = requirementNamed(p_value, p_request);
            }
        }
    } else {
        // Single members come last, after the fixed names and prefixes. Each match returns at
        // once, so at most one member changes.
        for (const typename Members::Requirement& requirement : Members::requirements()) {
            if (p_name == requirement.m_name) {
                p_record.*requirement.m_member = requirementNamed(p_value, p_request);
                return true;
            }
        }
        for (const typename Members::Flag& flag : Members::flags()) {
            if (p_name == flag.m_name) {
                p_record.*flag.m_member = p_value == "1" ? 1 : 0;
                return true;
            }
        }
        // Reached with nothing changed, for instance for "adapterID". setTerms turns this result
        // into a test failure that shows the name.
        return false;
    }
    return true;
}

// Terms apply in list order and a later one overwrites an earlier one. A list can thus start with
// "group:all" and then give "video" a level of its own; in the reverse order the group would
// overwrite it.
inline void setTerms(vek::FrameCodecRequest& p_request, const std::vector<FrameTerm>& p_terms)
{
    for (const FrameTerm& term : p_terms) {
        EXPECT_TRUE(setCommonTerm(p_request, term.m_member, term.m_value, true)) << term.m_member;
    }
}

inline void setTerms(vek::FrameCodecProposal& p_proposal, const std::vector<FrameTerm>& p_terms)
{
    for (const FrameTerm& term : p_terms) {
        // Handled before the shared lookup, which has no such name and would report it as unknown.
        if (std::string(term.m_member) == "adapterID") {
            // std::stoull reads decimal digits here, so "16" gives 16 while "0x10" stops at the x
            // and gives 0. It throws when the text has no leading number or exceeds 64 bits.
            p_proposal.m_adapterID = std::stoull(term.m_value);
        } else {
            EXPECT_TRUE(setCommonTerm(p_proposal, term.m_member, term.m_value, false)) << term.m_member;
        }
    }
}

// The strings, each as it is.
template <typename R>
std::vector<std::string> stringsOf(const R& p_record)
{
    // Each text is copied up to its first zero byte, so the result stays valid after the record is
    // gone.
    return {p_record.m_codecName.getData(), p_record.m_codecImplementation.getData(),
            p_record.m_codecOptions.getData(), p_record.m_hardwareDeviceName.getData()};
}

// The rating, every requirement and every flag, each kind in member order.
template <typename R>
std::vector<uint32_t> termsOf(const R& p_record)
{
    typedef FrameCodecMembers<R> Members;
    // The braces make a vector with one element, the rating. Parentheses would make a vector of
    // that many zeros.
    std::vector<uint32_t> terms = {p_record.m_rating};
    for (const typename Members::Requirement& requirement : Members::requirements()) {
        terms.push_back(p_record.*requirement.m_member);
    }
    for (const typename Members::Flag& flag : Members::flags()) {
        terms.push_back(p_record.*flag.m_member);
    }
    return terms;
}

// A set's values in its order.
template <typename E>
std::vector<uint32_t> valuesOf(const vek::HashSet<E>& p_set)
{
    // Values are neither sorted nor merged, so two sets with equal members in a different
    // iteration order give different lists.
    std::vector<uint32_t> values;
    for (typename vek::HashSet<E>::const_iterator it = p_set.begin(); it != p_set.end(); ++it) {
        values.push_back(*it);
    }
    return values;
}

}  // namespace vek_test

#endif
