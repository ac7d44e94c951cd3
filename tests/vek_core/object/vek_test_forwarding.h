// Recording doubles of interfaces and the forwarding cases of their
// operation lists, for the wrapper tests.
//
// A double implements every operation of its interface's lists with
// VEK_TEST_RECORDING_OPERATION: it logs the operation's name and a
// fingerprint of each argument (the address of a reference argument, the
// bytes of a value) and answers a canned result. A case, made by
// VEK_TEST_CALLING_OPERATION from the same list, calls one operation through
// a wrapper with canned arguments and checks that the double saw exactly that
// operation (a const one for a const call) with the same arguments, and that
// the wrapper returned the double's result unchanged.
#ifndef VEK_TEST_FORWARDING_H
#define VEK_TEST_FORWARDING_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_reserved.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

using namespace vek;

// The calls the doubles and their private parts saw, in order.
inline std::vector<std::string>& forwardedCalls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

inline std::string hexOfBytes(const void* p_bytes, size_t p_size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    const unsigned char* bytes = static_cast<const unsigned char*>(p_bytes);
    for (size_t i = 0; i < p_size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

inline std::string addressText(const void* p_address)
{
    return "@" + hexOfBytes(&p_address, sizeof p_address);
}

// A parameter of declared type P holding p_value: a reference parameter by
// the address it refers to, a value by its bytes.
template <typename P, typename V>
std::string fingerprint(V& p_value)
{
    if constexpr (std::is_reference_v<P>) {
        return addressText(&p_value);
    } else {
        static_assert(std::is_trivially_copyable_v<V>, "a value parameter the doubles cannot fingerprint");
        return hexOfBytes(&p_value, sizeof p_value);
    }
}

// A distinct, recognisable value of T for argument p_index: extremes for the
// narrow integers, 2 for a one-byte flag, fake addresses for pointers (never
// followed), a byte pattern for other plain types.
template <typename T>
T cannedValue(int p_index)
{
    if constexpr (std::is_same_v<T, unsigned char>) {
        return p_index % 2 == 0 ? 2 : 0xFF;
    } else if constexpr (std::is_same_v<T, signed char> || std::is_same_v<T, char>) {
        return static_cast<T>(-128);
    } else if constexpr (std::is_same_v<T, short>) {
        return -32768;
    } else if constexpr (std::is_same_v<T, unsigned short>) {
        return 0xFFFF;
    } else if constexpr (std::is_same_v<T, bool>) {
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return static_cast<T>(-7 - p_index);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(~static_cast<T>(0) - static_cast<T>(p_index));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(-2.5 - p_index);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(1 + p_index);
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<T>(static_cast<uintptr_t>(0x7F0000 + 0x40 * (p_index + 1)));
    } else if constexpr (std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>) {
        T value;
        std::memset(static_cast<void*>(&value), 0x51 + p_index, sizeof value);
        return value;
    } else {
        return T();
    }
}

// An argument of declared type P, held for the call: a reference parameter
// refers to the held object.
template <typename P>
struct HeldArgument {
    typedef std::remove_cv_t<std::remove_reference_t<P>> Value;
    explicit HeldArgument(int p_index) : m_value(cannedValue<Value>(p_index)) {}
    Value m_value;
};

// The private parts a double's accessor hands out: their steps log
// themselves. RecordingPart<Part> picks the layer of Part's step set.
// A part declared as an interface (ICanvasReserved<T>) keeps no owner.
template <typename Part>
class RecordingStatePart : public Part {
public:
    RecordingStatePart()
        requires requires(Part& p_part) { p_part.m_object; }
        : Part(reinterpret_cast<std::remove_pointer_t<decltype(std::declval<Part&>().m_object)>*>(
              static_cast<uintptr_t>(0x7E0000)))
    {
    }
    RecordingStatePart()
        requires(!requires(Part& p_part) { p_part.m_object; })
    {
    }

    void destroy() override {}
    void init_This() override { forwardedCalls().push_back("part.init_This"); }
    void release_This() override { forwardedCalls().push_back("part.release_This"); }
};

template <typename Part>
class RecordingCopyablePart : public RecordingStatePart<Part> {
public:
    void copy_This(const vek::IObject* p_src) override
    {
        forwardedCalls().push_back("part.copy_This(" + addressText(p_src) + ")");
    }
};

template <typename Base>
class RecordingReadStep : public Base {
public:
    bool_t readSerialized_This(vek::IDeserializer* p_deserializer) override
    {
        forwardedCalls().push_back("part.readSerialized_This(" + addressText(p_deserializer) + ")");
        return 2;
    }
};

inline std::string writeStepText(vek::ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                  bool_t& p_hasObjectMembers)
{
    return "part.writeSerialized_This(" + addressText(p_serializer) + "," + std::to_string(p_firstPass) + "," +
           std::to_string(p_header) + "," + addressText(&p_hasObjectMembers);
}

template <typename Base>
class RecordingWriteStep : public RecordingReadStep<Base> {
public:
    bool_t writeSerialized_This(vek::ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers) override
    {
        forwardedCalls().push_back(writeStepText(p_serializer, p_firstPass, p_header, p_hasObjectMembers) + ")");
        return 3;
    }
};

template <typename Part>
class RecordingContainerPart : public RecordingStatePart<Part> {
public:
    void copy_This(const vek::IObject* p_src, bool_t p_deep) override
    {
        forwardedCalls().push_back("part.copy_This(" + addressText(p_src) + "," + std::to_string(p_deep) + ")");
    }
};

template <typename Part>
class RecordingTreeNodePart : public RecordingReadStep<RecordingContainerPart<Part>> {
public:
    bool_t writeSerialized_This(vek::ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers, bool_t p_withoutNodes) override
    {
        forwardedCalls().push_back(writeStepText(p_serializer, p_firstPass, p_header, p_hasObjectMembers) + "," +
                                   std::to_string(p_withoutNodes) + ")");
        return 3;
    }
};

template <typename Part>
using RecordingPart = std::conditional_t<
    std::is_base_of_v<vek::TreeNodeContainerPartSteps, Part>, RecordingTreeNodePart<Part>,
    std::conditional_t<
        std::is_base_of_v<vek::SerializableContainerPartSteps, Part>,
        RecordingWriteStep<RecordingContainerPart<Part>>,
        std::conditional_t<
            std::is_base_of_v<vek::ContainerPartSteps, Part>, RecordingContainerPart<Part>,
            std::conditional_t<
                std::is_base_of_v<vek::SerializablePartSteps, Part>, RecordingWriteStep<RecordingCopyablePart<Part>>,
                std::conditional_t<std::is_base_of_v<vek::CopyablePartSteps, Part>, RecordingCopyablePart<Part>,
                                   RecordingStatePart<Part>>>>>>;

// Whether T is a complete class here (a part no wrapper reaches stays a
// declaration of the core module).
template <typename T, typename = void>
struct IsComplete : std::false_type {};
template <typename T>
struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

template <typename T>
constexpr bool isRecordablePart()
{
    if constexpr (IsComplete<T>::value) {
        return std::is_base_of_v<vek::StatePartSteps, T>;
    } else {
        return false;
    }
}

// The recording part a double hands out for Part; a part with steps of its
// own beyond the shared sets gets a specialisation.
template <typename Part>
struct RecordingPartOf {
    typedef RecordingPart<Part> Type;
};

// The result a double answers for an operation returning R.
template <typename R>
R cannedResult()
{
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_reference_v<R>) {
        static std::remove_cv_t<std::remove_reference_t<R>> s_value = cannedValue<std::remove_cv_t<std::remove_reference_t<R>>>(9);
        return s_value;
    } else if constexpr (std::is_pointer_v<R> && isRecordablePart<std::remove_pointer_t<R>>()) {
        static typename RecordingPartOf<std::remove_pointer_t<R>>::Type s_part;
        return &s_part;
    } else {
        return cannedValue<R>(9);
    }
}

// Whether a wrapper's result is the double's: the same object for a
// reference, the same bytes or value otherwise.
template <typename R>
bool sameResult(const std::remove_reference_t<R>& p_got, const std::remove_reference_t<R>& p_expected)
{
    if constexpr (std::is_reference_v<R>) {
        return &p_got == &p_expected;
    } else if constexpr (std::is_trivially_copyable_v<R>) {
        return std::memcmp(static_cast<const void*>(&p_got), static_cast<const void*>(&p_expected), sizeof(R)) == 0;
    } else {
        return p_got == p_expected;
    }
}

// The double saw exactly the expected call, and the result came back as the
// double gave it.
inline void checkForwardedCall(const char* p_name, const std::string& p_expected, bool p_sameResult)
{
    EXPECT_TRUE(p_sameResult) << p_name << ": result changed on the way";
    EXPECT_EQ(forwardedCalls(), std::vector<std::string>{p_expected}) << p_name;
}

template <typename Signature>
struct OperationShape;

template <typename R, typename... P>
struct OperationShape<R(P...)> {
    // Logs one call of the double.
    template <typename Tuple>
    static R record(const char* p_name, const Tuple& p_arguments)
    {
        std::string call = p_name;
        call += "(";
        recordArguments(call, p_arguments, std::index_sequence_for<P...>());
        forwardedCalls().push_back(call + ")");
        return cannedResult<R>();
    }

    template <typename Tuple, size_t... I>
    static void recordArguments(std::string& p_call, const Tuple& p_arguments, std::index_sequence<I...>)
    {
        ((p_call += (I == 0 ? "" : ",") + fingerprint<P>(std::get<I>(p_arguments))), ...);
    }

    // Calls p_operation through p_target with canned arguments and checks
    // the double's log and the result.
    template <typename Target, typename Operation>
    static void call(Target* p_target, Operation p_operation, const char* p_name)
    {
        callHeld(p_target, p_operation, p_name, std::index_sequence_for<P...>());
    }

    template <typename Target, typename Operation, size_t... I>
    static void callHeld(Target* p_target, Operation p_operation, const char* p_name, std::index_sequence<I...>)
    {
        std::tuple<HeldArgument<P>...> held(HeldArgument<P>(static_cast<int>(I))...);
        std::string expected = std::string(p_name) + "(";
        ((expected += (I == 0 ? "" : ",") + fingerprint<P>(std::get<I>(held).m_value)), ...);
        expected += ")";
        forwardedCalls().clear();
        bool sameResultSeen = true;
        if constexpr (std::is_void_v<R>) {
            (p_target->*p_operation)(static_cast<P>(std::get<I>(held).m_value)...);
        } else {
            decltype(auto) result = (p_target->*p_operation)(static_cast<P>(std::get<I>(held).m_value)...);
            sameResultSeen = sameResult<R>(result, cannedResult<R>());
        }
        checkForwardedCall(p_name, expected, sameResultSeen);
    }
};

// One operation to call through a wrapper, seen as the interface that
// declares it.
struct ForwardingCase {
    const char* m_name;
    void (*m_call)(vek::IObject*);
};

}  // namespace vek_test

// In a double's class body: one operation that logs itself.
#define VEK_TEST_RECORDING_OPERATION(p_ret, p_name, p_params, p_args, p_qual)                               \
    auto p_name p_params p_qual->p_ret override                                                             \
    {                                                                                                       \
        return ::vek_test::OperationShape<p_ret p_params>::record(#p_name " " #p_qual,                     \
                                                                  std::forward_as_tuple p_args);            \
    }

// In the body of a cases class derived from the list's interface (typedef
// Interface): one case per operation, appended to p_cases. The target is the
// wrapper as an IObject; the call goes through the wrapper's Interface.
#define VEK_TEST_CALLING_OPERATION(p_ret, p_name, p_params, p_args, p_qual)                                  \
    p_cases.push_back({#p_name " " #p_qual, [](::vek::IObject* p_target) {                                   \
                           ::vek_test::OperationShape<p_ret p_params>::call(                                \
                               dynamic_cast<Interface*>(p_target),                                          \
                               static_cast<p_ret (Interface::*) p_params p_qual>(&Interface::p_name),       \
                               #p_name " " #p_qual);                                                        \
                       }});

// A class p_cases_class whose collect appends the cases of p_list, the
// operation list of p_interface.
#define VEK_TEST_FORWARDING_CASES(p_cases_class, p_interface, p_list)                \
    struct p_cases_class : p_interface {                                             \
        typedef p_interface Interface;                                               \
        static void collect(std::vector<::vek_test::ForwardingCase>& p_cases)        \
        {                                                                            \
            p_list(VEK_TEST_CALLING_OPERATION)                                       \
        }                                                                            \
    };

namespace vek_test {

#define VEK_TEST_OBJECT_FORWARDED_OPERATIONS(X) \
    VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(X)  \
    VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(X)

VEK_TEST_FORWARDING_CASES(ObjectCases, IObject, VEK_TEST_OBJECT_FORWARDED_OPERATIONS)

// The IObject part of every double: the operations log themselves, the
// reference count is its own and real (the release below 0 deletes).
class RecordingObject : public virtual vek::IObject {
public:
    RecordingObject() : m_count(0) {}
    ~RecordingObject() override { ++destroyedDoubles(); }

    // How many doubles have been destroyed so far.
    static int& destroyedDoubles()
    {
        static int s_destroyed = 0;
        return s_destroyed;
    }

    // The cases of every operation a wrapper over this double forwards.
    static void collectCases(std::vector<ForwardingCase>& p_cases) { ObjectCases::collect(p_cases); }

    VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(VEK_TEST_RECORDING_OPERATION)
    VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(VEK_TEST_RECORDING_OPERATION)

    uint32_t getReferenceCount() const override { return static_cast<uint32_t>(m_count); }
    vek::IObject* addRef() override
    {
        ++m_count;
        return this;
    }
    void release() override
    {
        if (--m_count < 0) {
            delete this;
        }
    }

private:
    int m_count;
};

}  // namespace vek_test

// A double p_double of p_interface, derived from p_base (RecordingObject or
// the double of the interface's base), that logs every operation of p_list;
// its collectCases gives the cases of every level.
#define VEK_TEST_RECORDING_DOUBLE(p_double, p_base, p_interface, p_list)           \
    VEK_TEST_FORWARDING_CASES(p_double##Cases, p_interface, p_list)                \
    class p_double : public p_base, public virtual p_interface {                   \
    public:                                                                        \
        /* Interfaces overload these object operations. */                         \
        using p_base::copy;                                                        \
        using p_base::getGUID;                                                     \
        using p_base::getReserved;                                                 \
        p_list(VEK_TEST_RECORDING_OPERATION)                                       \
                                                                                   \
        static void collectCases(std::vector<::vek_test::ForwardingCase>& p_cases) \
        {                                                                          \
            p_base::collectCases(p_cases);                                         \
            p_double##Cases::collect(p_cases);                                     \
        }                                                                          \
    };

// The same for an interface template p_interface<K>; p_types names the
// interface's member types the list uses (from Interface).
#define VEK_TEST_RECORDING_DOUBLE_TEMPLATE(p_double, p_interface, p_list, p_types)        \
    template <typename K>                                                                 \
    struct p_double##Cases : p_interface<K> {                                             \
        typedef p_interface<K> Interface;                                                 \
        p_types                                                                           \
        static void collect(std::vector<::vek_test::ForwardingCase>& p_cases)             \
        {                                                                                 \
            p_list(VEK_TEST_CALLING_OPERATION)                                            \
        }                                                                                 \
    };                                                                                    \
    template <typename K>                                                                 \
    class p_double : public ::vek_test::RecordingObject, public virtual p_interface<K> {  \
    public:                                                                               \
        typedef p_interface<K> Interface;                                                 \
        p_types                                                                           \
        using ::vek_test::RecordingObject::copy;                                          \
        using ::vek_test::RecordingObject::getReserved;                                   \
        p_list(VEK_TEST_RECORDING_OPERATION)                                              \
                                                                                          \
        static void collectCases(std::vector<::vek_test::ForwardingCase>& p_cases)        \
        {                                                                                 \
            ::vek_test::RecordingObject::collectCases(p_cases);                           \
            p_double##Cases<K>::collect(p_cases);                                         \
        }                                                                                 \
    };

#endif
