// The recording implementations of the 40 GUI interfaces and of their
// private parts, made from the generated interface table and operation
// lists: each logs every operation it is called with (vek_test_forwarding.h),
// and its part logs the life-cycle steps and the operations ahead of them.
// The operations an interface adds answer their canned result, or a zero
// one while zeroResults() is set.
#ifndef VEK_TEST_GUI_WIDGET_DOUBLES_H
#define VEK_TEST_GUI_WIDGET_DOUBLES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "vek_common/elements/vek_test_instance_element_doubles.h"
#include "vek_common/elements/vek_test_view_column_doubles.h"
#include "vek_common/elements/vek_test_view_item_doubles.h"
#include "vek_common/scenes/vek_test_canvas_doubles.h"
#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/gui_widgets/vek_gui_widget_table.h"
#include "vek_common/gui_widgets/vek_gui_widgets.h"
#include "vek_common/values/vek_object_references.h"

namespace vek_test_gui_widgets {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;
using namespace vek_test_scenes;

// While set, the operations the GUI interfaces add answer a zero result
// (null, false, 0) instead of their canned one.
inline bool& zeroResults()
{
    static bool s_zero = false;
    return s_zero;
}

template <typename Signature>
struct GuiAnswer;

template <typename R, typename... P>
struct GuiAnswer<R(P...)> {
    template <typename Tuple>
    static R record(const char* p_name, const Tuple& p_arguments)
    {
        if constexpr (std::is_void_v<R> || std::is_reference_v<R>) {
            return OperationShape<R(P...)>::record(p_name, p_arguments);
        } else {
            R canned = OperationShape<R(P...)>::record(p_name, p_arguments);
            if (zeroResults()) {
                return R();
            }
            return canned;
        }
    }
};

// The steps of a GUI private part, logged as the landed parts log theirs.
template <typename Part>
class RecordingGuiPartSteps : public Part {
public:
    void destroy() override {}
    void init_This() override { forwardedCalls().push_back("part.init_This"); }
    void release_This() override { forwardedCalls().push_back("part.release_This"); }
    void copy_This(const IObject* p_src) override
    {
        forwardedCalls().push_back("part.copy_This(" + addressText(p_src) + ")");
    }
    bool_t readSerialized_This(IDeserializer* p_deserializer) override
    {
        forwardedCalls().push_back("part.readSerialized_This(" + addressText(p_deserializer) + ")");
        return 2;
    }
};

template <typename Part>
class RecordingGuiPartWrite4 : public RecordingGuiPartSteps<Part> {
public:
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers) override
    {
        forwardedCalls().push_back(writeStepText(p_serializer, p_firstPass, p_header, p_hasObjectMembers) + ")");
        return 3;
    }
};

// The items' parts write with a trailing flag.
template <typename Part>
class RecordingGuiPartWrite5 : public RecordingGuiPartSteps<Part> {
public:
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers, bool_t p_flag) override
    {
        forwardedCalls().push_back(writeStepText(p_serializer, p_firstPass, p_header, p_hasObjectMembers) + "," +
                                   std::to_string(p_flag) + ")");
        return 3;
    }
};

template <typename Part, uint32_t WriteArguments>
using RecordingGuiPartBase =
    std::conditional_t<WriteArguments == 5, RecordingGuiPartWrite5<Part>, RecordingGuiPartWrite4<Part>>;

// The recording part of p_stem's part: its operations ahead of the steps
// log themselves.
#define VEK_TEST_GUI_TEMPLATE_PART(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write)           \
    template <typename T>                                                                                  \
    class Recording##p_stem##Part : public RecordingGuiPartBase<vek::p_stem##Reserved<T>, p_write> {       \
    public:                                                                                                \
        VEK_##p_list##_RESERVED_AHEAD_OPERATIONS(VEK_TEST_RECORDING_OPERATION)                             \
    };

VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_GUI_TEMPLATE_PART)
#undef VEK_TEST_GUI_TEMPLATE_PART

// The skin is the one plain class with a part.
class RecordingGuiSkinPart : public RecordingGuiPartWrite4<vek::GuiSkinReserved> {
public:
    VEK_GUI_SKIN_RESERVED_AHEAD_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

}  // namespace vek_test_gui_widgets

// The list items' and columns' images come back by value: a canned one of
// its own and a field-for-field comparison.
template <>
inline vek::ResourceID vek_test::cannedValue<vek::ResourceID>(int p_index)
{
    GUID_t guid;
    std::memset(static_cast<void*>(&guid), 0x61 + p_index, sizeof guid);
    return vek::ResourceID(guid, 0x1200u + static_cast<uint32_t>(p_index));
}

template <>
inline bool vek_test::sameResult<vek::ResourceID>(const vek::ResourceID& p_got, const vek::ResourceID& p_expected)
{
    return p_got.m_guid == p_expected.m_guid && p_got.m_subDataID == p_expected.m_subDataID;
}

// The accessors hand out the recording parts (the GUI parts have steps of
// their own, not the shared step sets).
#define VEK_TEST_GUI_PART_OF(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    template <typename T>                                                                   \
    struct vek_test::RecordingPartOf<vek::p_stem##Reserved<T>> {                            \
        typedef vek_test_gui_widgets::Recording##p_stem##Part<T> Type;                      \
    };                                                                                      \
    template <>                                                                             \
    constexpr bool vek_test::isRecordablePart<vek::p_stem##Reserved<float>>()               \
    {                                                                                       \
        return true;                                                                        \
    }                                                                                       \
    template <>                                                                             \
    constexpr bool vek_test::isRecordablePart<vek::p_stem##Reserved<double>>()              \
    {                                                                                       \
        return true;                                                                        \
    }

VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_GUI_PART_OF)
#undef VEK_TEST_GUI_PART_OF

template <>
struct vek_test::RecordingPartOf<vek::GuiSkinReserved> {
    typedef vek_test_gui_widgets::RecordingGuiSkinPart Type;
};
template <>
constexpr bool vek_test::isRecordablePart<vek::GuiSkinReserved>()
{
    return true;
}

// An operation a GUI interface adds: logged, answering its canned or zero
// result.
#define VEK_TEST_GUI_RECORDING_OPERATION(p_ret, p_name, p_params, p_args, p_qual)                       \
    auto p_name p_params p_qual->p_ret override                                                         \
    {                                                                                                   \
        return ::vek_test_gui_widgets::GuiAnswer<p_ret p_params>::record(#p_name " " #p_qual,          \
                                                                         std::forward_as_tuple p_args); \
    }

namespace vek_test_gui_widgets {

// Calls of one operation through a wrapper beyond the canned case: with
// every one-byte argument 1, 0 and 255 (a two-byte one stays 65535), and
// with the implementation answering zero.
template <typename Signature>
struct GuiCall;

template <typename P>
constexpr bool isByteParameter = std::is_same_v<std::remove_cv_t<P>, unsigned char>;
template <typename P>
constexpr bool isShortParameter = std::is_same_v<std::remove_cv_t<P>, unsigned short>;

template <typename R, typename... P>
struct GuiCall<R(P...)> {
    static constexpr bool kTakesByte = (isByteParameter<P> || ...);
    static constexpr bool kHasZeroResult = !std::is_void_v<R> && !std::is_reference_v<R>;
    // The neutral operations' full-width results answer zero in the byte
    // cases; every other kind of result gets a zero case of its own.
    static constexpr bool kNeedsZeroCase = kHasZeroResult && !std::is_same_v<R, uint64_t>;

    // With the one-byte arguments 0 the implementation answers zero.
    template <typename Target, typename Operation>
    static void callWithBytes(Target* p_target, Operation p_operation, const char* p_name)
    {
        for (unsigned char byte : {1, 0, 255}) {
            SCOPED_TRACE(std::string(p_name) + " with one-byte arguments " + std::to_string(byte));
            callHeld(p_target, p_operation, p_name, byte, std::index_sequence_for<P...>());
        }
    }

    template <typename Target, typename Operation, size_t... I>
    static void callHeld(Target* p_target, Operation p_operation, const char* p_name, unsigned char p_byte,
                         std::index_sequence<I...>)
    {
        std::tuple<HeldArgument<P>...> held(HeldArgument<P>(static_cast<int>(I))...);
        (
            [&] {
                if constexpr (isByteParameter<P>) {
                    std::get<I>(held).m_value = p_byte;
                } else if constexpr (isShortParameter<P>) {
                    std::get<I>(held).m_value = 65535;
                }
            }(),
            ...);
        std::string expected = std::string(p_name) + "(";
        ((expected += (I == 0 ? "" : ",") + fingerprint<P>(std::get<I>(held).m_value)), ...);
        expected += ")";
        forwardedCalls().clear();
        zeroResults() = p_byte == 0;
        if constexpr (kHasZeroResult) {
            const R result = (p_target->*p_operation)(static_cast<P>(std::get<I>(held).m_value)...);
            EXPECT_TRUE(sameResult<R>(result, p_byte == 0 ? R() : cannedResult<R>()));
        } else {
            (p_target->*p_operation)(static_cast<P>(std::get<I>(held).m_value)...);
        }
        zeroResults() = false;
        EXPECT_EQ(forwardedCalls(), std::vector<std::string>{expected});
    }

    template <typename Target, typename Operation>
    static void callForZero(Target* p_target, Operation p_operation, const char* p_name)
    {
        SCOPED_TRACE(std::string(p_name) + " answering zero");
        callZero(p_target, p_operation, std::index_sequence_for<P...>());
    }

    template <typename Target, typename Operation, size_t... I>
    static void callZero(Target* p_target, Operation p_operation, std::index_sequence<I...>)
    {
        if constexpr (kHasZeroResult) {
            std::tuple<HeldArgument<P>...> held(HeldArgument<P>(static_cast<int>(I))...);
            zeroResults() = true;
            const R result = (p_target->*p_operation)(static_cast<P>(std::get<I>(held).m_value)...);
            zeroResults() = false;
            const R zero = R();
            EXPECT_TRUE(sameResult<R>(result, zero));
        }
    }
};

// One call beyond the canned case, through a wrapper seen as an IObject.
struct GuiCase {
    const char* m_name;
    void (*m_call)(IObject*);
};

}  // namespace vek_test_gui_widgets

#define VEK_TEST_GUI_OPERATION_POINTER(p_ret, p_name, p_params, p_qual) \
    static_cast<p_ret (Interface::*) p_params p_qual>(&Interface::p_name)

// In the body of a cases class (typedef Interface): the byte and zero cases
// of one added operation, where it has them.
#define VEK_TEST_GUI_BYTE_CASE(p_ret, p_name, p_params, p_args, p_qual)                                         \
    if constexpr (::vek_test_gui_widgets::GuiCall<p_ret p_params>::kTakesByte) {                                \
        p_cases.push_back({#p_name, [](::vek::IObject* p_target) {                                              \
                               ::vek_test_gui_widgets::GuiCall<p_ret p_params>::callWithBytes(                 \
                                   dynamic_cast<Interface*>(p_target),                                          \
                                   VEK_TEST_GUI_OPERATION_POINTER(p_ret, p_name, p_params, p_qual),             \
                                   #p_name " " #p_qual);                                                        \
                           }});                                                                                 \
    }
#define VEK_TEST_GUI_ZERO_CASE(p_ret, p_name, p_params, p_args, p_qual)                                         \
    if constexpr (::vek_test_gui_widgets::GuiCall<p_ret p_params>::kNeedsZeroCase) {                            \
        p_cases.push_back({#p_name, [](::vek::IObject* p_target) {                                              \
                               ::vek_test_gui_widgets::GuiCall<p_ret p_params>::callForZero(                   \
                                   dynamic_cast<Interface*>(p_target),                                          \
                                   VEK_TEST_GUI_OPERATION_POINTER(p_ret, p_name, p_params, p_qual),             \
                                   #p_name " " #p_qual);                                                        \
                           }});                                                                                 \
    }

namespace vek_test_gui_widgets {

// The byte and zero cases of double D's GUI levels, the base level's first
// (none for a double of a landed interface).
template <typename D>
void collectGuiCases(std::vector<GuiCase>& p_cases)
{
    if constexpr (requires { D::collectOwnGuiCases(p_cases); }) {
        D::collectOwnGuiCases(p_cases);
    }
}

// The body of the double of a GUI interface over p_base, the double of its
// base interface, with p_list the interface's list stem (the class has the
// typedefs Base and Cases): the redeclared operations log as the base ones
// do, the added ones may answer zero.
#define VEK_TEST_GUI_DOUBLE_BODY(p_base, p_list)                                                    \
public:                                                                                             \
    using p_base::copy;                                                                             \
    using p_base::getGUID;                                                                          \
    using p_base::getReserved;                                                                      \
    VEK_I_##p_list##_REDECLARED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)                            \
    VEK_I_##p_list##_OPERATIONS(VEK_TEST_GUI_RECORDING_OPERATION)                                   \
                                                                                                    \
    static void collectCases(std::vector<::vek_test::ForwardingCase>& p_cases)                      \
    {                                                                                               \
        p_base::collectCases(p_cases);                                                              \
        Cases::collect(p_cases);                                                                    \
    }                                                                                               \
    static void collectOwnGuiCases(std::vector<::vek_test_gui_widgets::GuiCase>& p_cases)           \
    {                                                                                               \
        ::vek_test_gui_widgets::collectGuiCases<p_base>(p_cases);                                   \
        Cases::collectGui(p_cases);                                                                 \
    }

#define VEK_TEST_GUI_CASES_BODY(p_list)                                          \
    static void collect(std::vector<::vek_test::ForwardingCase>& p_cases)        \
    {                                                                            \
        VEK_I_##p_list##_REDECLARED_OPERATIONS(VEK_TEST_CALLING_OPERATION)       \
        VEK_I_##p_list##_OPERATIONS(VEK_TEST_CALLING_OPERATION)                  \
    }                                                                            \
    static void collectGui(std::vector<::vek_test_gui_widgets::GuiCase>& p_cases) \
    {                                                                            \
        VEK_I_##p_list##_OPERATIONS(VEK_TEST_GUI_BYTE_CASE)                      \
        VEK_I_##p_list##_OPERATIONS(VEK_TEST_GUI_ZERO_CASE)                      \
    }

#define VEK_TEST_GUI_TEMPLATE_DOUBLE(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write) \
    template <typename T>                                                                           \
    struct Recording##p_stem##Cases : vek::I##p_stem<T> {                                           \
        typedef vek::I##p_stem<T> Interface;                                                        \
        VEK_TEST_GUI_CASES_BODY(p_list)                                                             \
    };                                                                                              \
    template <typename T>                                                                           \
    class Recording##p_stem : public Recording##p_base<T>, public virtual vek::I##p_stem<T> {       \
        typedef Recording##p_base<T> Base;                                                          \
        typedef Recording##p_stem##Cases<T> Cases;                                                  \
        VEK_TEST_GUI_DOUBLE_BODY(Base, p_list)                                                      \
    };

#define VEK_TEST_GUI_PLAIN_DOUBLE(p_stem, p_base, p_list, p_added, p_accessor, p_ahead, p_write)    \
    struct Recording##p_stem##Cases : vek::I##p_stem {                                              \
        typedef vek::I##p_stem Interface;                                                           \
        VEK_TEST_GUI_CASES_BODY(p_list)                                                             \
    };                                                                                              \
    class Recording##p_stem : public Recording##p_base, public virtual vek::I##p_stem {             \
        typedef Recording##p_base Base;                                                             \
        typedef Recording##p_stem##Cases Cases;                                                     \
        VEK_TEST_GUI_DOUBLE_BODY(Base, p_list)                                                      \
    };

VEK_GUI_ENGINE_TABLE(VEK_TEST_GUI_PLAIN_DOUBLE)
VEK_GUI_WIDGET_TEMPLATE_TABLE(VEK_TEST_GUI_TEMPLATE_DOUBLE)

}  // namespace vek_test_gui_widgets

#endif
