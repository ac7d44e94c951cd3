// vek::String next to std::string / snprintf on the same data.
#include "vek_common/text/vek_string.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Times vek::String and std::string on the same work, in pairs of benchmarks whose names end in
// _Vek and _Std. The constants here feed the append benchmarks, makeText the comparisons, and
// haystack, which builds on makeText, the searches. Inputs for copying, comparing and searching
// are built before the timed loop, while strings that are appended to, copied or formatted are
// made inside it, so their construction and destruction count. A change to one half of a pair has
// to be made in the other too, or the two times can no longer be compared.
const char* const kShortPieces[] = {"player", "_entity", "_42", ".mesh", "_lod0"};  // 27 bytes in all
const char kLongPiece[] = "textures/level04/wall_panel_rusted.png;";                // 39 bytes
// sizeof counts the terminating zero, so one is taken off: 40 - 1 = 39. Both long appends pass
// this length, so neither has to look for the end of the piece.
constexpr size_t kLongPieceLength = sizeof(kLongPiece) - 1;

// Appending --------------------------------------------------------------

void BM_AppendShort_Vek(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        // The string starts empty in each iteration, so the time covers any growth on the way to
        // its 6 + 7 + 3 + 5 + 5 = 26 characters as well as the copying.
        vek::String s;
        for (const char* piece : kShortPieces) {
            s += piece;
        }
        // Handing the data pointer to DoNotOptimize makes the contents count as used; without it
        // the compiler could drop appends whose result nobody reads.
        benchmark::DoNotOptimize(s.getData());
    }
}
BENCHMARK(BM_AppendShort_Vek);

void BM_AppendShort_Std(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        std::string s;
        for (const char* piece : kShortPieces) {
            s += piece;
        }
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_AppendShort_Std);

void BM_AppendLong_Vek(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        vek::String s;
        // 1,000 appends of 39 bytes make 39,000 bytes. Nothing is reserved beforehand, so the cost
        // of repeated growth is part of the result.
        for (int i = 0; i < 1000; ++i) {
            s.pushBackUTF8SubString(kLongPiece, kLongPieceLength);
        }
        benchmark::DoNotOptimize(s.getData());
    }
}
BENCHMARK(BM_AppendLong_Vek);

void BM_AppendLong_Std(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        std::string s;
        for (int i = 0; i < 1000; ++i) {
            s.append(kLongPiece, kLongPieceLength);
        }
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_AppendLong_Std);

void BM_AppendCharacters_Vek(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        vek::String s;
        for (int i = 0; i < 4096; ++i) {
            // i & 15 runs from 0 to 15 over and over, so the text is 'a' to 'p' repeated 256
            // times, all of it ASCII.
            s.pushBackAsciiCharacter(static_cast<char>('a' + (i & 15)));
        }
        benchmark::DoNotOptimize(s.getData());
    }
}
BENCHMARK(BM_AppendCharacters_Vek);

void BM_AppendCharacters_Std(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        std::string s;
        for (int i = 0; i < 4096; ++i) {
            s.push_back(static_cast<char>('a' + (i & 15)));
        }
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_AppendCharacters_Std);

// Copying ---------------------------------------------------------------

template <size_t Length>
void BM_Copy_Vek(benchmark::State& p_state)
{
    // Built once, outside the timed loop, so an iteration holds just the copy and its destruction.
    // The length is a template argument, which gives each registered size its own benchmark.
    vek::String source(std::string(Length, 'c'));
    for (auto _ : p_state) {
        vek::String copy(source);
        benchmark::DoNotOptimize(copy.getData());
    }
}
BENCHMARK_TEMPLATE(BM_Copy_Vek, 12);
BENCHMARK_TEMPLATE(BM_Copy_Vek, 40);
BENCHMARK_TEMPLATE(BM_Copy_Vek, 200);

template <size_t Length>
void BM_Copy_Std(benchmark::State& p_state)
{
    std::string source(Length, 'c');
    for (auto _ : p_state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK_TEMPLATE(BM_Copy_Std, 12);
BENCHMARK_TEMPLATE(BM_Copy_Std, 40);
BENCHMARK_TEMPLATE(BM_Copy_Std, 200);

// Comparing -------------------------------------------------------------

// Two texts of the given length; unequal ones differ in the last byte.
std::string makeText(size_t p_length, char p_last)
{
    // The loop adds p_length - 1 letters and p_last completes the length: for 20, i runs from 0 to
    // 18 and gives 'a' to 's'. Testing i + 1 < p_length instead of i < p_length - 1 keeps the
    // unsigned arithmetic from wrapping at length 0, where the result is p_last alone.
    std::string text;
    for (size_t i = 0; i + 1 < p_length; ++i) {
        // i % 23 stops at 22, so the letters go from 'a' to 'w'. That leaves 'x', 'y' and 'z' free
        // as last bytes, and no comma or semicolon can turn up by chance in the texts that are
        // searched.
        text += static_cast<char>('a' + i % 23);
    }
    return text + p_last;
}

template <size_t Length, bool Equal>
void BM_Equal_Vek(benchmark::State& p_state)
{
    vek::String a(makeText(Length, 'x'));
    // Both texts have the same length, so an unequal pair cannot be told apart by size. At length
    // 1000 the first difference is at index 999, which makes the unequal case read as far as the
    // equal one if bytes are compared from the front.
    vek::String b(makeText(Length, Equal ? 'x' : 'y'));
    for (auto _ : p_state) {
        // Passing the addresses makes the compiler assume that the strings may have changed, so it
        // cannot compute the comparison once and reuse it for the later iterations.
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(&b);
        bool result = a == b;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_TEMPLATE(BM_Equal_Vek, 20, true);
BENCHMARK_TEMPLATE(BM_Equal_Vek, 20, false);
BENCHMARK_TEMPLATE(BM_Equal_Vek, 1000, true);
BENCHMARK_TEMPLATE(BM_Equal_Vek, 1000, false);

template <size_t Length, bool Equal>
void BM_Equal_Std(benchmark::State& p_state)
{
    std::string a(makeText(Length, 'x'));
    std::string b(makeText(Length, Equal ? 'x' : 'y'));
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(&b);
        bool result = a == b;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_TEMPLATE(BM_Equal_Std, 20, true);
BENCHMARK_TEMPLATE(BM_Equal_Std, 20, false);
BENCHMARK_TEMPLATE(BM_Equal_Std, 1000, true);
BENCHMARK_TEMPLATE(BM_Equal_Std, 1000, false);

template <size_t Length>
void BM_Less_Vek(benchmark::State& p_state)
{
    vek::String a(makeText(Length, 'x'));
    // The texts agree up to the last byte, where 'x' sorts before 'y'. The answer is therefore
    // true, and a comparison from the front finds it only at the end.
    vek::String b(makeText(Length, 'y'));
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(&b);
        bool result = a < b;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_TEMPLATE(BM_Less_Vek, 20);
BENCHMARK_TEMPLATE(BM_Less_Vek, 1000);

template <size_t Length>
void BM_Less_Std(benchmark::State& p_state)
{
    std::string a(makeText(Length, 'x'));
    std::string b(makeText(Length, 'y'));
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(&b);
        bool result = a < b;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_TEMPLATE(BM_Less_Std, 20);
BENCHMARK_TEMPLATE(BM_Less_Std, 1000);

void BM_EqualText_Vek(benchmark::State& p_state)
{
    vek::String a("materials/stone_floor");
    // The right side stays a bare pointer, so no length comes with it. The text equals the string,
    // so a mismatch can never end the comparison early.
    const char* b = "materials/stone_floor";
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(b);
        bool result = a == b;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_EqualText_Vek);

void BM_EqualText_Std(benchmark::State& p_state)
{
    std::string a("materials/stone_floor");
    const char* b = "materials/stone_floor";
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&a);
        benchmark::DoNotOptimize(b);
        bool result = a == b;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_EqualText_Std);

// Searching -------------------------------------------------------------

std::string haystack(size_t p_length)
{
    // Places one comma and one "needle" near the end, so a search from the front crosses almost
    // the whole text. At length 64 the comma is at 44 and "needle" covers 54 to 59; at 1000 they
    // are at 980 and 990 to 995. p_length has to be at least 20, since the subtractions below are
    // unsigned.
    std::string text = makeText(p_length, 'z');
    // Six characters replace six, so the length stays as it was and the index in the next line
    // still counts from the same end.
    text.replace(p_length - 10, 6, "needle");
    text[p_length - 20] = ',';
    return text;
}

template <size_t Length>
void BM_FindCharacter_Vek(benchmark::State& p_state)
{
    vek::String text(haystack(Length));
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&text);
        size_t position = 0;
        // The position comes back through the last argument and the return value tells whether
        // there was a match, so both are handed to DoNotOptimize. The std version folds the two
        // into one value, with npos for no match.
        bool found = text.findCharacter(',', 0, 0, position);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK_TEMPLATE(BM_FindCharacter_Vek, 64);
BENCHMARK_TEMPLATE(BM_FindCharacter_Vek, 1000);

template <size_t Length>
void BM_FindCharacter_Std(benchmark::State& p_state)
{
    std::string text(haystack(Length));
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&text);
        size_t position = text.find(',');
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK_TEMPLATE(BM_FindCharacter_Std, 64);
BENCHMARK_TEMPLATE(BM_FindCharacter_Std, 1000);

template <size_t Length>
void BM_FindCharacterFromEnd_Vek(benchmark::State& p_state)
{
    std::string source(haystack(Length));
    // The only semicolon in the text. Searching backwards from index 999 passes 989 other
    // characters before it reaches 10, while a search from the front would end after 11, so the
    // direction decides how long this takes.
    source[10] = ';';
    vek::String text(source);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&text);
        size_t position = 0;
        // The second argument is 1 here and 0 in the search from the front; it is what makes this
        // the counterpart of rfind.
        bool found = text.findCharacter(';', 1, 0, position);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK_TEMPLATE(BM_FindCharacterFromEnd_Vek, 1000);

template <size_t Length>
void BM_FindCharacterFromEnd_Std(benchmark::State& p_state)
{
    std::string text(haystack(Length));
    text[10] = ';';
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&text);
        size_t position = text.rfind(';');
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK_TEMPLATE(BM_FindCharacterFromEnd_Std, 1000);

template <size_t Length>
void BM_FindString_Vek(benchmark::State& p_state)
{
    vek::String text(haystack(Length));
    // The alphabet pattern contains 'n' at 13, 36, 59 and so on, always followed by 'o'. At length
    // 1000 a search for "needle" meets 43 such false starts before the match at 990.
    vek::String needle("needle");
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&text);
        size_t position = 0;
        bool found = text.findString(needle, 0, position);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK_TEMPLATE(BM_FindString_Vek, 64);
BENCHMARK_TEMPLATE(BM_FindString_Vek, 1000);

template <size_t Length>
void BM_FindString_Std(benchmark::State& p_state)
{
    std::string text(haystack(Length));
    std::string needle("needle");
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&text);
        size_t position = text.find(needle);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK_TEMPLATE(BM_FindString_Std, 64);
BENCHMARK_TEMPLATE(BM_FindString_Std, 1000);

template <size_t Length>
void BM_FindStringFromEnd_Vek(benchmark::State& p_state)
{
    std::string source(haystack(Length));
    // Covers 4 to 9, close to the front, for the search from the end. Replacing six characters by
    // six keeps the length at 1000.
    source.replace(4, 6, "marker");
    vek::String text(source);
    vek::String needle("marker");
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&text);
        size_t position = 0;
        bool found = text.findString(needle, 1, position);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK_TEMPLATE(BM_FindStringFromEnd_Vek, 1000);

template <size_t Length>
void BM_FindStringFromEnd_Std(benchmark::State& p_state)
{
    std::string text(haystack(Length));
    text.replace(4, 6, "marker");
    std::string needle("marker");
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&text);
        size_t position = text.rfind(needle);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK_TEMPLATE(BM_FindStringFromEnd_Std, 1000);

// Formatting ------------------------------------------------------------

void BM_FormatShort_Vek(benchmark::State& p_state)
{
    int frame = 0;
    for (auto _ : p_state) {
        // The mask keeps the number between 0 and 255, so the text changes from call to call but
        // stays within 19 to 21 characters.
        vek::String s = vek::String::format("Quorvantis (FPS: %lld)", static_cast<long long>(frame++ & 255));
        benchmark::DoNotOptimize(s.getData());
    }
}
BENCHMARK(BM_FormatShort_Vek);

void BM_FormatShort_Std(benchmark::State& p_state)
{
    int frame = 0;
    for (auto _ : p_state) {
        char buffer[64];
        // snprintf returns the length of the complete text even when it had to cut it, so using
        // that as the string's length is valid only while the text fits. Here it has at most 21
        // characters for 64 bytes.
        int length = std::snprintf(buffer, sizeof(buffer), "Quorvantis (FPS: %lld)", static_cast<long long>(frame++ & 255));
        std::string s(buffer, static_cast<size_t>(length));
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_FormatShort_Std);

void BM_FormatMixed_Vek(benchmark::State& p_state)
{
    int index = 0;
    for (auto _ : p_state) {
        // The first call gives "vertex[0] = (1.250, -2.500, 3.750)
        // textures/level04/wall_panel_rusted.png", 73 characters. The index grows with each
        // iteration and lengthens the text by a character at 10, 100 and so on.
        vek::String s = vek::String::format("%s[%d] = (%.3f, %.3f, %.3f) %s", "vertex", index++, 1.25, -2.5, 3.75,
                                            "textures/level04/wall_panel_rusted.png");
        benchmark::DoNotOptimize(s.getData());
    }
}
BENCHMARK(BM_FormatMixed_Vek);

void BM_FormatMixed_Std(benchmark::State& p_state)
{
    int index = 0;
    for (auto _ : p_state) {
        char buffer[1024];
        int length = std::snprintf(buffer, sizeof(buffer), "%s[%d] = (%.3f, %.3f, %.3f) %s", "vertex", index++, 1.25,
                                   -2.5, 3.75, "textures/level04/wall_panel_rusted.png");
        // The text stays far below the 1,024 bytes of the buffer, so the returned length is also
        // the number of characters stored.
        std::string s(buffer, static_cast<size_t>(length));
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_FormatMixed_Std);

}  // namespace
