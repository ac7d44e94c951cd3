// Calls of the C script runtime: host values and host functions (argument
// kinds, int references, string results, failures), scanf on a console
// input callback, and the small built-in library.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "vek_common/language/vek_i_runtime_ast_executor.h"
#include "vek_language/ansi_c/vek_ansi_c_integer_constants.h"
#include "vek_language/runtime/vek_runtime_library.h"
#include "vek_language/runtime/vek_test_runtime.h"
#include "vek_test_owned.h"

namespace vek_test {

namespace runtime_calls_test {

using vek::RuntimeCValue;
using vek::RuntimeScalarCell;
using vek::RuntimeType;
using vek::RuntimeValue;
using vek::RuntimeVariable;

// The cast keeps negative values as two's complement bits: integer(-5, long) passes
// 0xFFFFFFFFFFFFFFFB together with its type, and a host sees -5 in m_longValue again.
RuntimeValue integer(int64_t p_value, uint32_t p_type = vek::VEK_ANSI_C_BUILTIN_TYPE_INT)
{
    return RuntimeValue::fromInteger(vek::vek_makeAnsiCIntegerConstant(static_cast<uint64_t>(p_value), p_type));
}

// Kind and type code have to be set together: the kind tells which member holds the number, the
// code tells which C type it has.
RuntimeValue real(double p_value)
{
    RuntimeValue value;
    value.m_kind = vek::RUNTIME_C_VALUE_DOUBLE;
    value.m_doubleValue = p_value;
    value.m_builtinType = vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE;
    return value;
}

// The parameter types stay empty and the variadic flag leaves the argument list open, so the tests
// can vary the return type alone.
std::shared_ptr<vek::RuntimeFunctionSignature> returning(const RuntimeType& p_type)
{
    std::shared_ptr<vek::RuntimeFunctionSignature> signature = std::make_shared<vek::RuntimeFunctionSignature>();
    signature->m_returnType = p_type;
    signature->m_hasPrototype = 1;
    signature->m_isVariadic = 1;
    return signature;
}

// What a recording host function saw and what it answers.
struct HostScript {
    // Replaced at every call, so after several calls it holds the arguments of the last one. An
    // int reference in it still points into the script's storage.
    std::vector<RuntimeCValue> m_seen;
    // Left alone this is the int 0, so a test that wants another int sets m_intValue and need not
    // touch the kind.
    RuntimeCValue m_result;
    bool m_succeed = true;
    // Handed over after success and failure alike. When it is empty and the call fails, the
    // runtime words the message itself.
    std::string m_error;
    // Written through the first int reference, when set.
    bool m_writeReference = false;
    int32_t m_written = 0;
    // Zero after a run shows that the function was hidden by another one of the same name.
    int m_calls = 0;
};

// p_userData has to be a HostScript that outlives the call. The function records what arrived,
// writes through a reference if asked to, checks the state in which the runtime hands over the
// result and the error text, and then replaces both from the script.
bool_t recordingHost(void* p_userData, vek::Array<RuntimeCValue>* p_arguments, RuntimeCValue* p_result,
                     vek::String* p_error)
{
    HostScript& script = *static_cast<HostScript*>(p_userData);
    ++script.m_calls;
    script.m_seen.assign(p_arguments->getData(), p_arguments->getData() + p_arguments->getSize());
    for (size_t i = 0; i < p_arguments->getSize(); ++i) {
        RuntimeCValue& value = p_arguments->getData()[i];
        // A null pointer argument arrives as an int reference with a null address, so the address
        // is tested before the write. The first reference that is not null takes the value and
        // ends the search.
        if (script.m_writeReference && value.m_kind == vek::RUNTIME_C_VALUE_INT_REFERENCE &&
            value.m_intReference != nullptr) {
            *value.m_intReference = script.m_written;
            break;
        }
    }
    // A host that sets nothing thus returns the int 0 without a message, and no result of an
    // earlier call may show through.
    EXPECT_EQ(p_result->m_kind, vek::RUNTIME_C_VALUE_INT);
    EXPECT_EQ(p_result->m_intValue, 0);
    EXPECT_TRUE(p_error->isEmpty());
    *p_result = script.m_result;
    p_error->assign(script.m_error.data(), script.m_error.size());
    return script.m_succeed ? 1 : 0;
}

// p_userData is the std::string that gathers the text. Appending by length keeps successive
// outputs in one string, and 1 tells the runtime that the output was taken.
bool_t collectOutput(void* p_userData, const vek::String& p_text)
{
    static_cast<std::string*>(p_userData)->append(p_text.getData(), p_text.getLength());
    return 1;
}

// Console input served from a string.
struct Input {
    std::string m_text;
    size_t m_at = 0;
    int m_reads = 0;
};

int readInput(void* p_userData)
{
    Input& input = *static_cast<Input*>(p_userData);
    // Counted before the test for the end, so a read that finds no more input is counted too. A
    // test can then prove that nothing was asked for at all.
    ++input.m_reads;
    if (input.m_at >= input.m_text.size()) {
        return -1;
    }
    // The cast keeps a byte of 0xFF at 255; as a negative char it would look like the -1 that
    // marks the end of input.
    return static_cast<unsigned char>(input.m_text[input.m_at++]);
}

// Fixture for calls made straight into the runtime without a script. Its helpers build script
// objects by hand, pass them as arguments and leave the message in m_run for the test to compare.
// An object has to be declared in the test itself, because the pointers made from it refer to it.
class RuntimeCallsTest : public RuntimeContextFixture {
protected:
    void SetUp() override
    {
        // The context keeps the addresses of m_output and m_input. Tests that want new input
        // therefore assign to m_input in place.
        m_run.m_context.m_outputCallback = collectOutput;
        m_run.m_context.m_outputUserData = &m_output;
        m_run.m_context.m_inputCallback = readInput;
        m_run.m_context.m_inputUserData = &m_input;
    }

    // A script object of the type, registered and pointed to.
    RuntimeValue pointTo(RuntimeVariable& p_object, const RuntimeType& p_type, bool p_initialised)
    {
        // The object is created first and its storage reset afterwards, which settles whether its
        // cells count as initialised. Reading an array gives the pointer to its first element, as
        // in C; other objects need makeObjectPointer.
        EXPECT_TRUE(m_run.m_context.createScriptObject(p_object, p_type, 0)) << m_run.error();
        p_object.resetStorage(p_initialised ? 1 : 0);
        if (p_object.m_isArray) {
            RuntimeValue pointer;
            EXPECT_TRUE(m_run.m_context.readObject(p_object, pointer, 0)) << m_run.error();
            return pointer;
        }
        return RuntimeValue(m_run.m_context.makeObjectPointer(p_object));
    }

    // The array gets one element more than the text and starts out initialised, so the element
    // that is not written stays the terminating zero. "abc" makes four elements, of which three
    // are set.
    RuntimeValue cString(RuntimeVariable& p_array, const std::string& p_text)
    {
        const RuntimeValue pointer =
            pointTo(p_array, arrayOf(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR), p_text.size() + 1), true);
        for (size_t i = 0; i < p_text.size(); ++i) {
            // The bits are written straight into the cell, past storeScalar. The cast to unsigned
            // char keeps a negative char from setting bits beyond the element's width.
            p_array.m_children.getData()[i].m_cell.m_integerBits = static_cast<unsigned char>(p_text[i]);
        }
        return pointer;
    }

    // A null signature stands for a function called without a prototype, whose result is not
    // converted. The name matters for the default failure message and for the string results that
    // the context keeps.
    bool callHost(HostScript& p_script, const std::vector<RuntimeValue>& p_arguments, RuntimeValue& p_result,
                  const std::shared_ptr<vek::RuntimeFunctionSignature>& p_signature = nullptr,
                  const char* p_name = "host")
    {
        vek::RuntimeCHostBinding binding;
        binding.m_function = recordingHost;
        binding.m_userData = &p_script;
        vek::Array<RuntimeValue> arguments;
        for (const RuntimeValue& argument : p_arguments) {
            arguments.pushBack(argument);
        }
        return vek::vek_callRuntimeHostFunction(m_run.m_context, vek::String(p_name), binding, p_signature, arguments,
                                                p_result);
    }

    // A library function by name on script values.
    bool callLibrary(const char* p_name, const std::vector<RuntimeValue>& p_arguments, RuntimeValue& p_result,
                     bool_t& p_found)
    {
        vek::Array<RuntimeValue> arguments;
        for (const RuntimeValue& argument : p_arguments) {
            arguments.pushBack(argument);
        }
        // The conversion fills both arrays from the same arguments, and the library function needs
        // both: the values to read and the cells to store into. If the conversion refuses an
        // argument, p_found is not written.
        vek::Array<RuntimeCValue> values;
        vek::Array<RuntimeScalarCell*> cells;
        if (!vek::vek_convertRuntimeHostArguments(m_run.m_context, arguments, values, cells)) {
            return false;
        }
        // Two answers come back: the return value tells whether the call failed, p_found whether
        // the name is known at all. An unknown name succeeds with p_found at 0.
        return vek::vek_callRuntimeLibraryFunction(m_run.m_context, vek::String(p_name), values, cells, p_result,
                                                   p_found);
    }

    // scanf with a format and pointers to the int objects; the count.
    bool scan(const std::string& p_format, std::vector<RuntimeVariable*> p_ints, int32_t& p_count)
    {
        // The format's storage lives in this frame, which is long enough because the pointer to it
        // is used during this call alone.
        RuntimeVariable format;
        std::vector<RuntimeValue> arguments = {cString(format, p_format)};
        for (RuntimeVariable* object : p_ints) {
            arguments.push_back(RuntimeValue(m_run.m_context.makeObjectPointer(*object)));
        }
        RuntimeValue result;
        bool_t found = 0;
        if (!callLibrary("scanf", arguments, result, found)) {
            return false;
        }
        EXPECT_TRUE(found);
        // Written after success alone; after a refused call p_count keeps what the caller put
        // there.
        p_count = result.m_intValue;
        return true;
    }

    // The int starts out uninitialised, so a test can tell whether scanf stored into it. The
    // reference returned is the parameter itself.
    RuntimeVariable& intObject(RuntimeVariable& p_object)
    {
        EXPECT_TRUE(m_run.m_context.createScriptObject(p_object, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), 0));
        p_object.resetStorage(0);
        return p_object;
    }

    std::string m_output;
    Input m_input;
};

// One call with eight arguments covers each form in which a value reaches a host. The positions in
// m_seen are those of the argument list below.
TEST_F(RuntimeCallsTest, HostSeesEveryArgumentKind)
{
    RuntimeVariable name;
    RuntimeVariable count;
    const RuntimeValue namePointer = cString(name, "abc");
    const RuntimeValue countPointer = pointTo(count, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), true);
    RuntimeValue wide = integer(-5, vek::VEK_ANSI_C_BUILTIN_TYPE_LONG);
    // An unsigned int travels in the unsigned long member. The type code is what still tells the
    // host that it was narrower.
    RuntimeValue unsignedWide = integer(7, vek::VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT);
    RuntimeValue extended;
    extended.m_kind = vek::RUNTIME_C_VALUE_LONG_DOUBLE;
    extended.m_longDoubleValue = 2.5L;
    extended.m_builtinType = vek::VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE;
    // Typed as a pointer to int but without an object, so it counts as an int reference and is not
    // refused as a pointer to something else.
    vek::RuntimePointer null;
    null.m_pointeeType = std::make_shared<RuntimeType>(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT));

    HostScript script;
    RuntimeValue result;
    ASSERT_TRUE(callHost(script,
                         {integer(3), real(1.5), wide, unsignedWide, extended, namePointer, countPointer,
                          RuntimeValue(null)},
                         result))
        << m_run.error();
    ASSERT_EQ(script.m_seen.size(), 8u);
    EXPECT_EQ(script.m_seen[0].m_kind, vek::RUNTIME_C_VALUE_INT);
    EXPECT_EQ(script.m_seen[0].m_intValue, 3);
    EXPECT_EQ(script.m_seen[1].m_kind, vek::RUNTIME_C_VALUE_DOUBLE);
    EXPECT_EQ(script.m_seen[1].m_doubleValue, 1.5);
    EXPECT_EQ(script.m_seen[2].m_kind, vek::RUNTIME_C_VALUE_LONG);
    EXPECT_EQ(script.m_seen[2].m_longValue, -5);
    EXPECT_EQ(script.m_seen[2].m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_LONG);
    EXPECT_EQ(script.m_seen[3].m_kind, vek::RUNTIME_C_VALUE_UNSIGNED_LONG);
    EXPECT_EQ(script.m_seen[3].m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_INT);
    EXPECT_EQ(script.m_seen[4].m_kind, vek::RUNTIME_C_VALUE_LONG_DOUBLE);
    EXPECT_EQ(script.m_seen[4].m_longDoubleValue, 2.5L);
    EXPECT_EQ(script.m_seen[5].m_kind, vek::RUNTIME_C_VALUE_STRING);
    EXPECT_EQ(std::string(script.m_seen[5].m_string.getData()), "abc");
    EXPECT_EQ(script.m_seen[6].m_kind, vek::RUNTIME_C_VALUE_INT_REFERENCE);
    // The host gets the address of the cell's own int copy, not of a temporary, so its writes land
    // directly in script storage.
    EXPECT_EQ(script.m_seen[6].m_intReference, &count.m_cell.m_intValue);
    EXPECT_EQ(script.m_seen[7].m_kind, vek::RUNTIME_C_VALUE_INT_REFERENCE);
    EXPECT_EQ(script.m_seen[7].m_intReference, nullptr);
    // No signature: the host's int comes back as it is.
    EXPECT_EQ(result.m_kind, vek::RUNTIME_C_VALUE_INT);
    EXPECT_EQ(result.m_intValue, 0);
}

// The host writes the int copy alone and knows nothing of the cell. After a successful call the
// runtime has to carry that value into the bits and mark the cell as initialised, or the script
// could not read it.
TEST_F(RuntimeCallsTest, HostWriteInitialisesTheReferencedInt)
{
    RuntimeVariable target;
    const RuntimeValue pointer = pointTo(target, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), false);
    HostScript script;
    script.m_writeReference = true;
    script.m_written = -3;
    RuntimeValue result;
    ASSERT_TRUE(callHost(script, {pointer}, result)) << m_run.error();
    EXPECT_TRUE(target.m_cell.m_isInitialised);
    // -3 in 32 bits is 4294967296 - 3 = 4294967293, which is 0xFFFFFFFD. The bits above the int's
    // width have to stay zero.
    EXPECT_EQ(target.m_cell.m_integerBits, 0xFFFFFFFDu);
    RuntimeValue read;
    ASSERT_TRUE(m_run.m_context.readScalar(target.m_cell, read)) << m_run.error();
    EXPECT_EQ(read.m_intValue, -3);

    // A failed call settles nothing.
    RuntimeVariable untouched;
    const RuntimeValue other = pointTo(untouched, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), false);
    // The script still writes -3 through the reference before it fails, yet the cell has to stay
    // uninitialised.
    script.m_succeed = false;
    EXPECT_FALSE(callHost(script, {other}, result));
    EXPECT_FALSE(untouched.m_cell.m_isInitialised);
}

// Two messages are told apart: one for values that are no scalars at all, one for pointers that do
// not lead to a writable int.
TEST_F(RuntimeCallsTest, HostArgumentsThatAreRefused)
{
    struct Row {
        const char* m_name;
        RuntimeValue m_argument;
        const char* m_message;
    };
    // A struct value and a function value both have the kind none; they differ in whether
    // m_aggregate or m_declaredSignature is set.
    RuntimeValue aggregate;
    aggregate.m_kind = vek::RUNTIME_C_VALUE_NONE;
    aggregate.m_aggregate = std::make_shared<vek::RuntimeSnapshot>();
    RuntimeValue function;
    function.m_kind = vek::RUNTIME_C_VALUE_NONE;
    function.m_declaredSignature = returning(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT));
    RuntimeVariable real;
    const RuntimeValue toDouble = pointTo(real, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE), true);
    RuntimeVariable constant;
    RuntimeValue toConstInt = pointTo(constant, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT), true);
    // The object itself is an ordinary int. Setting the flag on the pointer shows that the
    // constness of the access path is enough for a refusal.
    toConstInt.m_pointer.m_isConst = 1;
    vek::RuntimePointer toVoid;
    toVoid.m_objectId = toDouble.m_pointer.m_objectId;
    toVoid.m_pointeeType = std::make_shared<RuntimeType>(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_VOID));
    const char* scalarOnly = "Host functions require scalar values or writable int references";
    const char* writableInt = "Host reference arguments require writable int storage";
    const std::vector<Row> rows = {
        {"struct value", aggregate, scalarOnly},
        {"function value", function, scalarOnly},
        {"double pointer", toDouble, writableInt},
        {"const int pointer", toConstInt, writableInt},
        {"void pointer", RuntimeValue(toVoid), writableInt},
    };
    for (const Row& row : rows) {
        vek::Array<RuntimeValue> arguments;
        arguments.pushBack(row.m_argument);
        vek::Array<RuntimeCValue> values;
        vek::Array<RuntimeScalarCell*> cells;
        // Pointers are looked up in the fixture's context.
        EXPECT_FALSE(vek::vek_convertRuntimeHostArguments(m_run.m_context, arguments, values, cells)) << row.m_name;
        EXPECT_EQ(m_run.error(), row.m_message) << row.m_name;
        // Cleared so that a row that sets no message cannot pass with the text of the row before.
        m_run.m_error.clear();
    }
}

// The union is put together by hand because the test needs a pointer to a member that is not
// active. The parent link and the index are what connect a member with the union's m_activeMember.
TEST_F(RuntimeCallsTest, HostReferenceToAnInactiveUnionMember)
{
    // union { int a; int b; } with a active.
    RuntimeVariable holder;
    holder.m_isUnion = 1;
    ASSERT_TRUE(holder.m_children.resize(2));
    for (size_t i = 0; i < 2; ++i) {
        RuntimeVariable& member = holder.m_children.getData()[i];
        member.m_parent = &holder;
        member.m_indexInParent = i;
        // Both members count as initialised, so the refusal cannot be put down to an unset value.
        member.m_cell.m_isInitialised = 1;
    }
    holder.m_activeMember = 0;
    vek::Array<RuntimeValue> arguments;
    arguments.pushBack(RuntimeValue(m_run.m_context.makeObjectPointer(holder.m_children.getData()[1])));
    // The members were made without a type, so the pointer is given one here. It has to be int, or
    // the refusal would be about the pointee and not about the union.
    arguments.m_data[0].m_pointer.m_pointeeType =
        std::make_shared<RuntimeType>(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT));
    vek::Array<RuntimeCValue> values;
    vek::Array<RuntimeScalarCell*> cells;
    EXPECT_FALSE(vek::vek_convertRuntimeHostArguments(m_run.m_context, arguments, values, cells));
    EXPECT_EQ(m_run.error(), "Host reference points to an inactive union member");
}

// With an empty text the runtime names the function in a message of its own; with a text the
// host's words are passed on unchanged.
TEST_F(RuntimeCallsTest, HostFailureWithAndWithoutText)
{
    HostScript script;
    script.m_succeed = false;
    RuntimeValue result;
    EXPECT_FALSE(callHost(script, {}, result, nullptr, "probe"));
    EXPECT_EQ(m_run.error(), "Host function 'probe' failed");

    // A context of its own keeps the message of the first failure out of the second comparison.
    TestRuntimeContext run;
    vek::RuntimeCHostBinding binding{recordingHost, &script};
    script.m_error = "device lost";
    vek::Array<RuntimeValue> arguments;
    EXPECT_FALSE(vek::vek_callRuntimeHostFunction(run.m_context, vek::String("probe"), binding, nullptr, arguments,
                                                  result));
    EXPECT_EQ(run.error(), "device lost");
}

TEST_F(RuntimeCallsTest, HostResultsShapedByTheReturnType)
{
    HostScript script;
    RuntimeValue result;

    // Refused even without a signature: a reference borrowed for the call must not come back as a
    // result.
    script.m_result.m_kind = vek::RUNTIME_C_VALUE_INT_REFERENCE;
    EXPECT_FALSE(callHost(script, {}, result));
    EXPECT_EQ(m_run.error(), "Host function returned a borrowed int reference");

    // An empty m_message marks a row that has to succeed. m_kind is compared for those rows alone,
    // so the refused rows leave it at 0.
    struct Row {
        const char* m_name;
        RuntimeCValue m_result;
        RuntimeType m_returnType;
        const char* m_message;
        uint32_t m_kind;
    };
    // 1e20 is far beyond the largest int, while 2.75 fits once its fraction is dropped. The pair
    // separates a value out of range from an ordinary C conversion.
    RuntimeCValue big;
    big.m_kind = vek::RUNTIME_C_VALUE_DOUBLE;
    big.m_doubleValue = 1e20;
    RuntimeCValue fraction;
    fraction.m_kind = vek::RUNTIME_C_VALUE_DOUBLE;
    fraction.m_doubleValue = 2.75;
    RuntimeCValue words;
    words.m_kind = vek::RUNTIME_C_VALUE_STRING;
    words.m_string = vek::String("hi");
    RuntimeCValue none;
    none.m_kind = vek::RUNTIME_C_VALUE_NONE;
    // Two near misses of the one accepted type: the first lacks const, the second has it but
    // points to unsigned char.
    const RuntimeType plainCharPointer = pointerTo(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR));
    const RuntimeType constUnsignedCharPointer = pointerTo(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_CHAR, true));
    const std::vector<Row> rows = {
        {"double to int", big, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT),
         "Host return value is not representable in the declared type", 0},
        {"none to int", none, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT),
         "Host return value is not representable in the declared type", 0},
        {"string to int", words, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_INT),
         "Host string results require a const char * return type", 0},
        {"string to char *", words, plainCharPointer, "Host string results require a const char * return type", 0},
        {"string to const unsigned char *", words, constUnsignedCharPointer,
         "Host string results require a const char * return type", 0},
        {"double to short", fraction, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_SHORT), "", vek::RUNTIME_C_VALUE_INT},
        {"string to void", words, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_VOID), "", vek::RUNTIME_C_VALUE_NONE},
        {"double to long double", fraction, basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_LONG_DOUBLE), "",
         vek::RUNTIME_C_VALUE_LONG_DOUBLE},
    };
    for (const Row& row : rows) {
        m_run.m_error.clear();
        script.m_result = row.m_result;
        const bool ok = callHost(script, {}, result, returning(row.m_returnType));
        EXPECT_EQ(m_run.error(), row.m_message) << row.m_name;
        EXPECT_EQ(ok, std::string(row.m_message).empty()) << row.m_name;
        if (ok) {
            EXPECT_EQ(result.m_kind, row.m_kind) << row.m_name;
        }
    }
    // The table compares kinds only, so the value is checked here: 2.75 is cut to 2, and the
    // result has the declared type short although it travels as an int.
    script.m_result = fraction;
    ASSERT_TRUE(callHost(script, {}, result, returning(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_SHORT))));
    EXPECT_EQ(result.m_intValue, 2);
    EXPECT_EQ(result.m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_SHORT);
}

// The returned text is copied into storage of the context and reached through a const pointer. The
// next string result under the same name replaces that copy and ends the lifetime of the old one.
TEST_F(RuntimeCallsTest, HostStringResultIsAReadOnlyCopyUntilTheNextOne)
{
    HostScript script;
    script.m_result.m_kind = vek::RUNTIME_C_VALUE_STRING;
    script.m_result.m_string = vek::String("first");
    const auto signature = returning(pointerTo(basicType(vek::VEK_ANSI_C_BUILTIN_TYPE_CHAR, true)));
    const uint64_t stepsBefore = m_run.m_context.m_stepsLeft;
    RuntimeValue first;
    ASSERT_TRUE(callHost(script, {}, first, signature, "name")) << m_run.error();
    // The copy is paid for in steps: "first" has 5 characters and a terminator, so at least 6
    // steps have to be gone.
    EXPECT_LE(m_run.m_context.m_stepsLeft, stepsBefore - 6);
    ASSERT_TRUE(first.m_isPointer);
    EXPECT_TRUE(first.m_pointer.m_isConst);
    vek::String copy;
    ASSERT_TRUE(m_run.m_context.readCString(first, copy)) << m_run.error();
    EXPECT_EQ(std::string(copy.getData()), "first");

    script.m_result.m_string = vek::String("second!");
    RuntimeValue second;
    ASSERT_TRUE(callHost(script, {}, second, signature, "name")) << m_run.error();
    copy.clear();
    ASSERT_TRUE(m_run.m_context.readCString(second, copy)) << m_run.error();
    EXPECT_EQ(std::string(copy.getData()), "second!");
    // Two calls under one name leave one string, so a script that calls such a function in a loop
    // does not pile up copies.
    EXPECT_EQ(m_run.m_context.m_hostStrings.getSize(), 1u);

    copy.clear();
    // The old pointer has to be diagnosed; reading "second!" through it would hide the script's
    // mistake.
    EXPECT_FALSE(m_run.m_context.readCString(first, copy));
    EXPECT_EQ(m_run.error(), "Pointer refers to storage whose lifetime has ended");
}

// The blank in front of 12 is skipped, 12 is stored, and the blank in the format skips the next
// one. The x then starts no number, so the call ends with a count of 1 and leaves the second int
// untouched.
TEST_F(RuntimeCallsTest, ScanfReadsIntsAndStopsAtUnmatchedInput)
{
    RuntimeVariable first;
    RuntimeVariable second;
    intObject(first);
    intObject(second);
    m_input.m_text = " 12 x";
    int32_t count = 0;
    ASSERT_TRUE(scan("%d %d", {&first, &second}, count)) << m_run.error();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(first.m_cell.m_intValue, 12);
    EXPECT_TRUE(first.m_cell.m_isInitialised);
    EXPECT_EQ(first.m_cell.m_integerBits, 12u);
    EXPECT_FALSE(second.m_cell.m_isInitialised);
    // The x had to be read to be rejected, so the context holds it for the next read.
    EXPECT_EQ(m_run.m_context.m_inputLookahead, 'x');

    // The look-ahead carries over to the next call; then the input ends.
    ASSERT_TRUE(scan("x%d", {&second}, count)) << m_run.error();
    // The x in the format takes the held character, and then the input ends before any conversion.
    // That gives -1, where a mere mismatch would give 0.
    EXPECT_EQ(count, -1);
    EXPECT_EQ(m_run.m_context.m_inputLookahead, -1);
}

TEST_F(RuntimeCallsTest, ScanfValuesSignsAndLimits)
{
    struct Row {
        const char* m_input;
        const char* m_format;
        int32_t m_count;
        int32_t m_value;
    };
    // The counts separate two cases: -1 when the input ends before the first conversion, 0 when a
    // character is there but does not match. "-x" gives 0, because a sign without digits is no
    // number.
    const std::vector<Row> rows = {
        {"-2147483648", "%d", 1, INT32_MIN}, {"+2147483647", "%d", 1, INT32_MAX}, {"", "%d", -1, 0},
        {"   \n\t", "%d", -1, 0},            {"-x", "%d", 0, 0},                   {"7%", "%d%%", 1, 7},
        {"50% 3", "%d%% %d", 2, 3},          {"", "b%d", -1, 0},                  {"a", "b%d", 0, 0},
    };
    for (const Row& row : rows) {
        Input input;
        input.m_text = row.m_input;
        m_input = input;
        // Empties the look-ahead, so that neither a character nor the end of input met by one row
        // reaches the next. The value -1 would not do, as it stands for the end.
        m_run.m_context.m_inputLookahead = -2;
        RuntimeVariable first;
        RuntimeVariable second;
        intObject(first);
        intObject(second);
        // A start value that no row expects, so a count left unwritten is noticed.
        int32_t count = 99;
        ASSERT_TRUE(scan(row.m_format, {&first, &second}, count)) << row.m_input << ": " << m_run.error();
        EXPECT_EQ(count, row.m_count) << row.m_input;
        if (row.m_count > 0) {
            // With two conversions the interesting value is in the second int: "50% 3" stores 50
            // first and 3 second.
            EXPECT_EQ((row.m_count == 2 ? second : first).m_cell.m_intValue, row.m_value) << row.m_input;
        }
    }

    RuntimeVariable target;
    intObject(target);
    m_input = Input();
    // One more than the largest int. The runtime reports it and does not wrap around to a negative
    // number.
    m_input.m_text = "2147483648";
    m_run.m_context.m_inputLookahead = -2;
    int32_t count = 0;
    EXPECT_FALSE(scan("%d", {&target}, count));
    EXPECT_EQ(m_run.error(), "scanf value is not representable as int");
}

// The first three formats ask for something other than a plain %d or %%: another conversion, a
// field width, and a percent sign with nothing after it. The last two are well formed but have
// fewer int addresses than conversions.
TEST_F(RuntimeCallsTest, ScanfFormatsThatAreRefused)
{
    const char* unsupported = "Runtime scanf supports decimal int conversions (%d) and literal percent (%%)";
    const char* needsInt = "Each scanf %d conversion requires the address of a writable int";
    struct Row {
        const char* m_format;
        bool m_withInt;
        const char* m_message;
    };
    const std::vector<Row> rows = {
        {"%s", true, unsupported}, {"%5d", true, unsupported}, {"%d %", true, unsupported},
        {"%d %d", true, needsInt}, {"%d", false, needsInt},
    };
    for (const Row& row : rows) {
        m_run.m_error.clear();
        RuntimeVariable target;
        intObject(target);
        int32_t count = 0;
        std::vector<RuntimeVariable*> ints;
        if (row.m_withInt) {
            ints.push_back(&target);
        }
        EXPECT_FALSE(scan(row.m_format, ints, count)) << row.m_format;
        EXPECT_EQ(m_run.error(), row.m_message) << row.m_format;
    }
    // Nothing was read before the format was checked.
    EXPECT_EQ(m_input.m_reads, 0);

    m_run.m_error.clear();
    RuntimeValue result;
    bool_t found = 0;
    // The format here is an int, which is turned away with a message of its own before any
    // conversion is looked at.
    EXPECT_FALSE(callLibrary("scanf", {integer(1)}, result, found));
    EXPECT_EQ(m_run.error(), "Format must be a C string");
}

TEST_F(RuntimeCallsTest, PutsPutcharAndAbs)
{
    RuntimeVariable line;
    RuntimeValue result;
    bool_t found = 0;
    ASSERT_TRUE(callLibrary("puts", {cString(line, "hi")}, result, found)) << m_run.error();
    EXPECT_EQ(result.m_intValue, 0);
    // putchar writes its argument as an unsigned char: 321 - 256 = 65, which is 'A', and that is
    // the result as well. The newline in front of it in m_output comes from puts.
    ASSERT_TRUE(callLibrary("putchar", {integer(321)}, result, found)) << m_run.error();
    EXPECT_EQ(result.m_intValue, 65);
    EXPECT_EQ(m_output, "hi\nA");
    ASSERT_TRUE(callLibrary("abs", {integer(-7)}, result, found)) << m_run.error();
    EXPECT_EQ(result.m_intValue, 7);
    EXPECT_TRUE(found);

    struct Row {
        const char* m_name;
        std::vector<RuntimeValue> m_arguments;
        const char* m_message;
    };
    // The negation of the smallest int, 2147483648, does not fit an int, so abs reports an
    // overflow. The other rows show that a wrong count or kind of argument is refused and not
    // converted.
    const std::vector<Row> rows = {
        {"abs", {integer(INT32_MIN)}, "Signed int arithmetic overflow"},
        {"abs", {real(1.0)}, "abs requires one int argument"},
        {"putchar", {}, "putchar requires one int argument"},
        {"puts", {integer(1)}, "puts requires one C string"},
        {"sqrt", {integer(1), integer(2)}, "sqrt requires one numeric argument"},
        {"pow", {integer(1)}, "pow requires two numeric arguments"},
    };
    for (const Row& row : rows) {
        m_run.m_error.clear();
        EXPECT_FALSE(callLibrary(row.m_name, row.m_arguments, result, found)) << row.m_name;
        EXPECT_EQ(m_run.error(), row.m_message) << row.m_name;
    }
    m_run.m_error.clear();
    RuntimeVariable words;
    // A string is no number to the library, even when its text would read as one.
    EXPECT_FALSE(callLibrary("sqrt", {cString(words, "4")}, result, found));
    EXPECT_EQ(m_run.error(), "sqrt requires one numeric argument");

    m_run.m_error.clear();
    // exit is not in this library. That is no failure of the call: it succeeds, leaves no message
    // and sets found to 0, and the caller decides what an unknown name means.
    ASSERT_TRUE(callLibrary("exit", {integer(1)}, result, found)) << m_run.error();
    EXPECT_FALSE(found);
}

// Integer arguments of different types are taken as well as doubles, and the result is a double in
// each case.
TEST_F(RuntimeCallsTest, MathematicalFunctionsGiveDoubles)
{
    struct Row {
        const char* m_name;
        std::vector<RuntimeValue> m_arguments;
        double m_expected;
    };
    const std::vector<Row> rows = {
        {"sqrt", {integer(16)}, 4.0},
        {"fabs", {real(-2.5)}, 2.5},
        {"sin", {real(0.5)}, std::sin(0.5)},
        {"cos", {integer(0)}, 1.0},
        {"tan", {real(1.0)}, std::tan(1.0)},
        {"floor", {real(-1.5)}, -2.0},
        {"ceil", {integer(5, vek::VEK_ANSI_C_BUILTIN_TYPE_UNSIGNED_LONG)}, 5.0},
        {"pow", {integer(2), real(0.5)}, std::pow(2.0, 0.5)},
    };
    for (const Row& row : rows) {
        RuntimeValue result;
        bool_t found = 0;
        ASSERT_TRUE(callLibrary(row.m_name, row.m_arguments, result, found)) << row.m_name << ": " << m_run.error();
        EXPECT_EQ(result.m_kind, vek::RUNTIME_C_VALUE_DOUBLE) << row.m_name;
        EXPECT_EQ(result.m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE) << row.m_name;
        // The comparison is exact, without a tolerance. It can be, because the expected values are
        // whole or simple binary fractions, or come from the same functions of the standard
        // library.
        EXPECT_EQ(result.m_doubleValue, row.m_expected) << row.m_name;
    }
}

// Whole scripts through the executor.

struct Binding {
    const char* m_name;
    vek::RuntimeCHostFunction* m_function;
    // Kept as a plain pointer, so the object behind it has to live until the run is over.
    void* m_userData;
};

struct ScriptResult {
    // The defaults describe a failed run, which is what a test gets when there is no unit or no
    // executor to run.
    bool m_succeeded = false;
    int32_t m_returnValue = 0;
    std::string m_output;
    std::string m_error;
};

// Fixture that takes a whole script through the parser and the executor, where positions,
// prototypes and the choice between script, host and library functions come into play.
class RuntimeCallScriptTest : public ::testing::Test {
protected:
    // p_parserRefuses: the parser's own checks refuse the text; the unit is
    // run anyway, for the run-time checks behind them.
    ScriptResult run(const std::string& p_source, const std::vector<Binding>& p_bindings = {},
                     const std::string& p_input = "", bool p_parserRefuses = false)
    {
        ScriptResult result;
        // The executor works on the unit that belongs to this object, so it has to stay alive
        // until the run is over.
        AnsiCParse parse(p_source);
        const bool parsed = parse.run();
        if (!p_parserRefuses) {
            EXPECT_TRUE(parsed);
            for (const AnsiCDiagnostic& diagnostic : parse.diagnostics()) {
                ADD_FAILURE() << p_source << "\n" << diagnostic;
            }
        } else {
            // If the parser ever accepts such a text, the row fails here and shows that its flag
            // is out of date.
            EXPECT_FALSE(parse.diagnostics().empty()) << p_source;
        }
        if (parse.unit() == nullptr) {
            return result;
        }
        // Clears what the parser recorded, so that its complaints do not decide the outcome of the
        // run.
        parse.unit()->m_errorState = 0;
        Owned<vek::IRuntimeASTExecutor> executor(vek_createObject<vek::IRuntimeASTExecutor>());
        EXPECT_NE(executor.get(), nullptr);
        if (executor.get() == nullptr) {
            return result;
        }
        // Gives a host function access to the running executor. A binding holds the address of
        // this member, not its value, because the executor does not exist yet when the test sets
        // up its bindings.
        m_executor = executor.get();
        Input input;
        input.m_text = p_input;
        executor->setTranslationUnit(parse.unit());
        executor->setOutputCallback(collectOutput, &result.m_output);
        executor->setInputCallback(readInput, &input);
        for (const Binding& binding : p_bindings) {
            EXPECT_TRUE(executor->setHostFunction(vek::String(binding.m_name), binding.m_function, binding.m_userData));
        }
        result.m_succeeded = executor->execute() != 0;
        executor->getReturnValue(&result.m_returnValue);
        const vek::String* message = executor->getErrorMessage();
        // Copied, because the message belongs to the executor, which does not outlive this
        // function.
        result.m_error.assign(message->getData(), message->getLength());
        if (result.m_succeeded && m_runTwice) {
            // The same executor runs again: what a host changed mid-run.
            m_second = executor->execute() != 0;
        }
        // The executor goes away with this function, so the pointer must not be left behind.
        m_executor = nullptr;
        return result;
    }

    LanguageSetup m_setup;
    vek::IRuntimeASTExecutor* m_executor = nullptr;
    bool m_runTwice = false;
    bool m_second = false;
};

// Everything after "N:M: " of a diagnostic.
std::string withoutPosition(const std::string& p_message)
{
    // The search is for a colon followed by a blank, so the colon inside the position does not
    // match: "3:13: no device" gives "no device". A message without that pair comes back whole.
    const size_t at = p_message.find(": ");
    return at == std::string::npos ? p_message : p_message.substr(at + 2);
}

// Two rules in one sum: the script's own strlen wins over the host's and gives 40, and the host's
// printf wins over the built-in one and gives 7, which makes 47.
TEST_F(RuntimeCallScriptTest, ScriptFunctionsHideHostAndBuiltInOnes)
{
    HostScript strlenHost;
    strlenHost.m_result.m_intValue = 99;
    HostScript printfHost;
    printfHost.m_result.m_intValue = 7;
    const ScriptResult result =
        run("int strlen(const char *s) { return 40; }\n"
            "int main(void) { return strlen(\"abc\") + printf(\"x%d\", 1); }\n",
            {{"strlen", recordingHost, &strlenHost}, {"printf", recordingHost, &printfHost}});
    ASSERT_TRUE(result.m_succeeded) << result.m_error;
    EXPECT_EQ(result.m_returnValue, 47);
    EXPECT_EQ(strlenHost.m_calls, 0);
    ASSERT_EQ(printfHost.m_calls, 1);
    // The built-in printf would have written "x1" here.
    EXPECT_EQ(result.m_output, "");
    ASSERT_EQ(printfHost.m_seen.size(), 2u);
    // The host receives the format as written; expanding it is left to the host.
    EXPECT_EQ(std::string(printfHost.m_seen[0].m_string.getData()), "x%d");
}

TEST_F(RuntimeCallScriptTest, CalleesThatCannotBeCalled)
{
    struct Row {
        const char* m_name;
        const char* m_source;
        const char* m_message;
        // False by default, so rows whose text the parser accepts can leave it out.
        bool m_parserRefuses = false;
    };
    // In the two rows with a wrong number of arguments, one argument calls printf. The empty
    // output expected below proves that the count is checked before any argument is evaluated. The
    // unknown name with a struct shows another order: the arguments are converted for a host call
    // before the missing function is reported.
    const std::vector<Row> rows = {
        {"unknown name", "int main(void) { return nosuch(1); }", "Function 'nosuch' is unavailable in this C script"},
        {"unknown name with a struct", "struct S { int a; }; int main(void) { struct S s; s.a = 1; return nosuch(s); }",
         "Host functions require scalar values or writable int references"},
        {"null function pointer", "int main(void) { int (*f)(void) = 0; return f(); }",
         "Call through a null function pointer"},
        {"int variable", "int main(void) { int f = 1; return f(); }", "Called expression requires a function pointer",
         true},
        {"too many arguments through a pointer",
         "int f(int a, int b) { return a + b; }\n"
         "int main(void) { int (*p)(int, int) = f; return p(1, 2, printf(\"evaluated\")); }",
         "Wrong number of arguments for function call", true},
        {"too few arguments through a pointer",
         "int f(int a, int b) { return a + b; }\n"
         "int main(void) { int (*p)(int, int) = f; return p(printf(\"evaluated\")); }",
         "Wrong number of arguments for function call", true},
        {"struct parameter through a pointer",
         "struct S { int a; }; int f(struct S s) { return s.a; }\n"
         "int main(void) { int (*p)(struct S) = f; return p(1); }",
         "Function pointer parameter requires a compatible struct or union value", true},
        {"int parameter through a pointer takes no pointer",
         "int f(int a) { return a; }\n"
         "int main(void) { int (*p)(int) = f; int x = 0; return p(&x); }",
         "Numeric value is not representable in the destination type", true},
        {"pointer cast to another function type", "double g(double x) { return x; }\n"
         "int main(void) { int (*p)(int) = (int (*)(int))g; return p(1); }",
         "Call through an incompatible function pointer"},
        {"sqrt of a string without prototype", "int main(void) { sqrt(\"4\"); return 0; }",
         "sqrt requires one numeric argument"},
        {"scanf into a const int", "int main(void) { const int n = 0; return scanf(\"%d\", &n); }",
         "Host reference arguments require writable int storage"},
    };
    for (const Row& row : rows) {
        const ScriptResult result = run(row.m_source, {}, "", row.m_parserRefuses);
        EXPECT_FALSE(result.m_succeeded) << row.m_name;
        EXPECT_EQ(withoutPosition(result.m_error), row.m_message) << row.m_name << ": " << result.m_error;
        EXPECT_EQ(result.m_output, "") << row.m_name;
    }
}

// A fixed parameter converts its argument to the declared type. Arguments behind the ellipsis, or
// of a function without a prototype, get the default promotions: float to double, char and
// unsigned short to int.
TEST_F(RuntimeCallScriptTest, ArgumentsArePromotedOrConverted)
{
    HostScript host;
    const ScriptResult result = run(
        "int probe(int first, ...);\n"
        "int loose();\n"
        "int main(void) { float f = 2.5f; char c = 'c'; unsigned short u = 7;\n"
        "  probe(3.9, f, c, u); return loose(c); }\n",
        {{"probe", recordingHost, &host}, {"loose", recordingHost, &host}});
    ASSERT_TRUE(result.m_succeeded) << result.m_error;
    EXPECT_EQ(host.m_calls, 2);
    ASSERT_EQ(host.m_seen.size(), 1u);
    // The last call: loose(c) without prototype promotes the char.
    EXPECT_EQ(host.m_seen[0].m_kind, vek::RUNTIME_C_VALUE_INT);
    EXPECT_EQ(host.m_seen[0].m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_INT);
    EXPECT_EQ(host.m_seen[0].m_intValue, 'c');

    // m_seen keeps the last call alone, so probe is called again in a script of its own to look at
    // its four arguments.
    HostScript variadic;
    ASSERT_TRUE(run("int probe(int first, ...);\n"
                    "int main(void) { float f = 2.5f; char c = 'c'; unsigned short u = 7;\n"
                    "  return probe(3.9, f, c, u); }\n",
                    {{"probe", recordingHost, &variadic}})
                    .m_succeeded);
    ASSERT_EQ(variadic.m_seen.size(), 4u);
    EXPECT_EQ(variadic.m_seen[0].m_kind, vek::RUNTIME_C_VALUE_INT);
    // 3.9 is converted to the parameter's type int and loses its fraction; without the prototype
    // it would have arrived as a double.
    EXPECT_EQ(variadic.m_seen[0].m_intValue, 3);
    EXPECT_EQ(variadic.m_seen[1].m_kind, vek::RUNTIME_C_VALUE_DOUBLE);
    EXPECT_EQ(variadic.m_seen[1].m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_DOUBLE);
    EXPECT_EQ(variadic.m_seen[1].m_doubleValue, 2.5);
    EXPECT_EQ(variadic.m_seen[2].m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_INT);
    EXPECT_EQ(variadic.m_seen[3].m_builtinType, vek::VEK_ANSI_C_BUILTIN_TYPE_INT);
    EXPECT_EQ(variadic.m_seen[3].m_intValue, 7);
}

// Follows values through a script in both directions. x has no value until set writes 41 through
// its address, so both the output and the result 42 depend on the cell being settled after the
// call.
TEST_F(RuntimeCallScriptTest, HostFunctionsThroughTheScript)
{
    HostScript setter;
    setter.m_writeReference = true;
    setter.m_written = 41;
    HostScript namer;
    namer.m_result.m_kind = vek::RUNTIME_C_VALUE_STRING;
    namer.m_result.m_string = vek::String("sprite");
    const ScriptResult result = run(
        "void set(int *target);\n"
        "const char *name(void);\n"
        "int main(void) { int x; const char *p; set(&x); p = name(); printf(\"%s %d\", p, x); return x + 1; }\n",
        {{"set", recordingHost, &setter}, {"name", recordingHost, &namer}});
    ASSERT_TRUE(result.m_succeeded) << result.m_error;
    EXPECT_EQ(result.m_output, "sprite 41");
    EXPECT_EQ(result.m_returnValue, 42);

    // The second call of name replaces the string p points to. Reading q is still fine, so the run
    // fails at *p.
    const ScriptResult stale = run(
        "const char *name(void);\n"
        "int main(void) { const char *p = name(); const char *q = name(); return *q + *p; }\n",
        {{"name", recordingHost, &namer}});
    EXPECT_FALSE(stale.m_succeeded);
    EXPECT_EQ(withoutPosition(stale.m_error), "Pointer refers to storage whose lifetime has ended");

    HostScript failing;
    failing.m_succeed = false;
    failing.m_error = "no device";
    const ScriptResult failed = run("int dev(void);\nint main(void) {\n  return dev();\n}\n",
                                    {{"dev", recordingHost, &failing}});
    EXPECT_FALSE(failed.m_succeeded);
    EXPECT_EQ(failed.m_error, "3:13: no device");
}

// Tries to disturb the executor from inside a call and reports as bits what was allowed: 1 for a
// nested run, 2 for a new binding, 4 for changing its own. p_userData is the address of the
// fixture's pointer, which is filled in by the time the script runs.
bool_t reenteringHost(void* p_userData, vek::Array<RuntimeCValue>*, RuntimeCValue* p_result, vek::String*)
{
    vek::IRuntimeASTExecutor* executor = *static_cast<vek::IRuntimeASTExecutor**>(p_userData);
    p_result->m_intValue = 0;
    if (executor->execute()) {
        p_result->m_intValue |= 1;
    }
    if (executor->setHostFunction(vek::String("other"), reenteringHost, p_userData)) {
        p_result->m_intValue |= 2;
    }
    if (executor->setHostFunction(vek::String("again"), nullptr, nullptr)) {
        p_result->m_intValue |= 4;
    }
    // This gives no answer to look at, so whether the limit took hold has to show in a later run.
    executor->setExecutionLimit(5, 0);
    return 1;
}

// A result of 0 means that none of the three attempts went through. The loop of 50 rounds needs
// far more than 5 steps, so a limit that had been accepted would make the second run fail.
TEST_F(RuntimeCallScriptTest, HostCannotRestartOrReconfigureTheRun)
{
    m_runTwice = true;
    const ScriptResult result = run(
        "int again(void);\n"
        "int main(void) { int i, n = 0; n = again(); for (i = 0; i < 50; ++i) n += 0; return n; }\n",
        {{"again", reenteringHost, &m_executor}});
    ASSERT_TRUE(result.m_succeeded) << result.m_error;
    EXPECT_EQ(result.m_returnValue, 0);
    // The limit of 5 steps was refused too: the second run still succeeds.
    EXPECT_TRUE(m_second);
}

// One script ties the library together, and each call leaves a trace in the output or in the sum.
TEST_F(RuntimeCallScriptTest, LibraryFunctionsInAScript)
{
    const ScriptResult result = run(
        "#include <stdio.h>\n#include <math.h>\n#include <stdlib.h>\n"
        "int main(void) { int a, b, n; double r = pow(2, 0.5);\n"
        "  n = scanf(\"%d %d\", &a, &b);\n"
        "  printf(\"%5.2f|%d|%s|%u\\n\", r, a + b, \"str\", -1);\n"
        "  puts(\"line\"); putchar(321);\n"
        "  return n + abs(-5) + (int)sqrt(16.0) + (int)floor(-1.5); }\n",
        {}, "20 22");
    ASSERT_TRUE(result.m_succeeded) << result.m_error;
    // The square root of 2 prints as 1.41 and is padded to five columns, 20 + 22 gives 42, and -1
    // read as unsigned is 4294967295. puts ends its line itself, and putchar(321) writes 'A'.
    EXPECT_EQ(result.m_output, " 1.41|42|str|4294967295\nline\nA");
    // In the order of the script's sum: two ints read by scanf, abs(-5), sqrt(16.0), and
    // floor(-1.5), which rounds down to -2.
    EXPECT_EQ(result.m_returnValue, 2 + 5 + 4 - 2);
}

}  // namespace runtime_calls_test

}  // namespace vek_test
