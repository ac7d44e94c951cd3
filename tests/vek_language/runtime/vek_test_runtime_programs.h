// Small whole C programs for the script runtime's end-to-end tests, each
// valid C89 that gcc builds as it is: the interpreter's output and main's
// return value must equal the compiled program's standard output and exit
// status. A program reads its standard input from m_input.
#ifndef VEK_TEST_RUNTIME_PROGRAMS_H
#define VEK_TEST_RUNTIME_PROGRAMS_H

namespace vek_test {

// Feeds the script runtime a table of self-contained C programs whose results can be checked
// against a real compiler. Each row joins a label, a source text and the input to supply; the
// source constants come first and the table at the end points at them. The programs print
// intermediate results and fold a final one into main's return value, so a wrong step shows up in
// the output, the status or both. The return values stay within 0 to 255, because a POSIX exit
// status carries just eight bits. Nothing here is owned or mutable: the pointers refer to
// constants with static storage.
struct RuntimeProgram {
    // Label that tells one program from another; it plays no part in the program itself.
    const char* m_name;
    // Whole translation unit as null-terminated text. The raw literals keep escapes such as \n as
    // a backslash and a letter, so it is the script's own lexer that must decode them. The text
    // starts with #include directly after the opening delimiter, which avoids a blank first line,
    // and it must not contain the closing sequence of the raw literal.
    const char* m_source;
    // What the program reads from standard input.
    const char* m_input;
};

// Primes below 10,000 with a sieve; main returns the count modulo 256.
inline constexpr const char kSieveProgram[] = R"C(#include <stdio.h>
enum { LIMIT = 10000 };
static char composite[LIMIT];
int main(void)
{
    int i, j, count = 0;
    long sum = 0;
    for (i = 2; i < LIMIT; ++i) {
        if (composite[i])
            continue;
        ++count;
        sum += i;
        for (j = i * 2; j < LIMIT; j += i)
            composite[j] = 1;
    }
    printf("primes below %d: %d, sum %ld\n", LIMIT, count, sum);
    for (i = LIMIT - 1; i > LIMIT - 60; --i)
        if (!composite[i])
            printf("%d ", i);
    printf("\n");
    return count % 256;
}
)C";

// Call frames must keep their own parameters through self-recursion, mutual recursion and a call
// nested in another call's argument. The isOdd prototype has to come first because isEven calls it
// before its definition. ackermann(2, 3) is 9, and gcd goes (1071, 462), (462, 147), (147, 21),
// (21, 0) to give 21. hanoi(6) counts 63 moves in a global that relies on zero initialisation, and
// since disk 4 moves once per call with n == 4, its line appears four times. main returns fib(10),
// which is 55.
inline constexpr const char kRecursionProgram[] = R"C(#include <stdio.h>
int isOdd(int n);
int isEven(int n) { return n == 0 ? 1 : isOdd(n - 1); }
int isOdd(int n) { return n == 0 ? 0 : isEven(n - 1); }
int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
int ackermann(int m, int n)
{
    if (m == 0)
        return n + 1;
    if (n == 0)
        return ackermann(m - 1, 1);
    return ackermann(m - 1, ackermann(m, n - 1));
}
long moves;
void hanoi(int n, char from, char to, char via)
{
    if (n == 0)
        return;
    hanoi(n - 1, from, via, to);
    ++moves;
    if (n == 4)
        printf("move disk 4 from %c to %c\n", from, to);
    hanoi(n - 1, via, to, from);
}
unsigned gcd(unsigned a, unsigned b) { return b == 0 ? a : gcd(b, a % b); }
int main(void)
{
    int i;
    for (i = 0; i <= 15; ++i)
        printf("%d%c", fib(i), i == 15 ? '\n' : ' ');
    printf("ackermann(2, 3) = %d\n", ackermann(2, 3));
    hanoi(6, 'A', 'C', 'B');
    printf("hanoi(6) moves: %ld\n", moves);
    printf("gcd(1071, 462) = %u, even(17) = %d, odd(17) = %d\n", gcd(1071u, 462u), isEven(17), isOdd(17));
    return fib(10);
}
)C";

// Structs are passed, returned and assigned by value here, so a shared copy would change the
// results. Widening copy by 6 gives area 10 * 5 = 50 while r stays at 4 * 5 = 20, and setting the
// radius of shapes[2] to 5 must leave shapes[0] at 3. shapeArea reads the union member that
// matches kind, so kind has to be set along with it. The areas 27, 63 and 75 add up to the
// returned 165. With 4-byte int and 2-byte short the printed sizes are 8, 24 and 8.
inline constexpr const char kStructsUnionsProgram[] = R"C(#include <stdio.h>
struct point { int x, y; };
struct rect { struct point min, max; char name[8]; };
enum shapeKind { CIRCLE, SQUARE };
struct shape {
    enum shapeKind kind;
    union { int radius; struct { short w, h; } box; } u;
};
struct point add(struct point a, struct point b)
{
    struct point r;
    r.x = a.x + b.x;
    r.y = a.y + b.y;
    return r;
}
int area(const struct rect *r) { return (r->max.x - r->min.x) * (r->max.y - r->min.y); }
long shapeArea(struct shape s)
{
    return s.kind == CIRCLE ? 3L * s.u.radius * s.u.radius : (long)s.u.box.w * s.u.box.h;
}
int main(void)
{
    struct point a = { 1, 2 }, b = { 10, 20 }, c;
    struct rect r = { { 0, 0 }, { 4, 5 }, "box" };
    struct rect copy;
    struct shape shapes[3];
    struct rect *p = &copy;
    int i;
    long total = 0;
    c = add(a, b);
    printf("c = (%d, %d)\n", c.x, c.y);
    copy = r;
    p->max.x += 6;
    printf("%s: %d, copy: %d, name[0] = %c\n", r.name, area(&r), area(p), p->name[0]);
    shapes[0].kind = CIRCLE;
    shapes[0].u.radius = 3;
    shapes[1].kind = SQUARE;
    shapes[1].u.box.w = 7;
    shapes[1].u.box.h = 9;
    shapes[2] = shapes[0];
    shapes[2].u.radius = 5;
    for (i = 0; i < 3; ++i) {
        printf("shape %d: kind %d area %ld\n", i, (int)shapes[i].kind, shapeArea(shapes[i]));
        total += shapeArea(shapes[i]);
    }
    printf("sizes: %lu %lu %lu\n", (unsigned long)sizeof(struct point), (unsigned long)sizeof(struct rect),
           (unsigned long)sizeof(struct shape));
    return (int)(total % 200);
}
)C";

// Row pointers must step by a whole row of M ints, not by one int. The fill makes c[i][j] equal 8
// * (i + 1) * (j + 1), so the trace is 8 + 32 + 72 = 112, which is also the return value. After
// ++rowp, the pointer designates row 1, holding 4 to 7: its sum is 22 and its last element 7. rowp
// + 1 - a counts rows and gives 2, and q[3] reads a[2][3], which is 11. multiply clears each
// output cell before adding, since c starts uninitialised.
inline constexpr const char kMatrixProgram[] = R"C(#include <stdio.h>
enum { N = 3, M = 4 };
void multiply(int a[][M], int b[][N], int out[][N])
{
    int i, j, k;
    for (i = 0; i < N; ++i)
        for (j = 0; j < N; ++j) {
            out[i][j] = 0;
            for (k = 0; k < M; ++k)
                out[i][j] += a[i][k] * b[k][j];
        }
}
int rowSum(const int *row, int n)
{
    int s = 0;
    while (n-- > 0)
        s += *row++;
    return s;
}
int main(void)
{
    int a[N][M], b[M][N], c[N][N];
    int (*rowp)[M] = a;
    int *q;
    int i, j, trace = 0;
    for (i = 0; i < N; ++i)
        for (j = 0; j < M; ++j) {
            a[i][j] = i * M + j;
            b[j][i] = (i + 1) * (j - 1);
        }
    multiply(a, b, c);
    for (i = 0; i < N; ++i) {
        for (j = 0; j < N; ++j)
            printf("%5d", c[i][j]);
        printf("\n");
        trace += c[i][i];
    }
    ++rowp;
    printf("row 1 sum %d, (*rowp)[3] = %d\n", rowSum(*rowp, M), (*rowp)[3]);
    q = &a[2][0];
    printf("q[3] = %d, a[2] - a[0] as rows: %d\n", q[3], (int)(rowp + 1 - a));
    printf("sizeof a = %lu, sizeof a[0] = %lu\n", (unsigned long)sizeof a, (unsigned long)sizeof a[0]);
    return trace & 0xff;
}
)C";

// The missing breaks are intended, so adding one changes the expected output. classify(0) falls
// into case 1 and gives 1 + 10 = 11. The default label sits in the middle and falls through to
// cases 2 and 3, so 4 and 6 give 1100 while 2 and 3 give 1000. For 5, the inner switch adds 7 and
// ends at its own brace, after which the outer case still adds 50, giving 57. The seven scores
// total 4278, and 4278 % 256 returns 182. The character loop prints LD_LD.
inline constexpr const char kSwitchProgram[] = R"C(#include <stdio.h>
int classify(int n)
{
    int score = 0;
    switch (n) {
    case 0:
        score += 1;
    case 1:
        score += 10;
        break;
    default:
        score += 100;
    case 2:
    case 3:
        score += 1000;
        break;
    case 5:
        switch (n % 2) {
        case 1:
            score += 7;
        }
        score += 50;
    }
    return score;
}
int main(void)
{
    int i, total = 0;
    const char *text = "a1-b2";
    for (i = 0; i < 7; ++i) {
        printf("classify(%d) = %d\n", i, classify(i));
        total += classify(i);
    }
    for (i = 0; text[i] != '\0'; ++i) {
        switch (text[i]) {
        case 'a':
        case 'b':
            putchar('L');
            break;
        case '-':
            putchar('_');
            break;
        default:
            putchar('D');
        }
    }
    putchar('\n');
    return total % 256;
}
)C";

// Covers a backward jump used as a loop, a jump out of two nested loops and a forward jump over a
// statement. The first part adds 0 to 9 and prints 45. The search meets 6 * 7 before 7 * 6, so
// found is 67; leaving just the inner loop would let the later match overwrite it with 76. The
// assignment i = 100 is skipped on purpose, so i prints as 3. main returns 67.
inline constexpr const char kGotoProgram[] = R"C(#include <stdio.h>
int main(void)
{
    int i = 0, j, found = -1, sum = 0;
loop:
    if (i >= 10)
        goto done;
    sum += i;
    ++i;
    goto loop;
done:
    printf("sum %d\n", sum);
    for (i = 0; i < 10; ++i)
        for (j = 0; j < 10; ++j)
            if (i * j == 42) {
                found = i * 10 + j;
                goto out;
            }
out:
    printf("found %d\n", found);
    i = 3;
    goto skip;
    i = 100;
skip:
    printf("i %d\n", i);
    return found;
}
)C";

// Functions are used as values with and without & and called with and without an explicit *, all
// of which must behave alike. fold starts from 1 for mul, as a start of 0 would make the product
// 0; the four folds give 22, -22, -2160 and 9. The insertion sort moves an element while compare
// is positive, so swapping the comparator reverses the order. pick returns a null pointer for an
// operator it does not know, which main compares but does not call. The last sort is ascending, so
// the return value is the larger of -3 and 9.
inline constexpr const char kFunctionPointersProgram[] = R"C(#include <stdio.h>
typedef int (*binary)(int, int);
int add(int a, int b) { return a + b; }
int sub(int a, int b) { return a - b; }
int mul(int a, int b) { return a * b; }
int maxOf(int a, int b) { return a > b ? a : b; }
int fold(binary f, const int *values, int n, int start)
{
    int i;
    for (i = 0; i < n; ++i)
        start = f(start, values[i]);
    return start;
}
int descending(int a, int b) { return b - a; }
int ascending(int a, int b) { return a - b; }
void sort(int *values, int n, int (*compare)(int, int))
{
    int i, j, v;
    for (i = 1; i < n; ++i) {
        v = values[i];
        for (j = i; j > 0 && compare(values[j - 1], v) > 0; --j)
            values[j] = values[j - 1];
        values[j] = v;
    }
}
binary pick(char op)
{
    switch (op) {
    case '+': return add;
    case '-': return sub;
    case '*': return &mul;
    }
    return 0;
}
int main(void)
{
    int values[6] = { 5, -3, 8, 1, 9, 2 };
    binary table[4];
    const char *ops = "+-*";
    int i;
    table[0] = add;
    table[1] = sub;
    table[2] = mul;
    table[3] = maxOf;
    for (i = 0; i < 4; ++i)
        printf("fold %d: %d\n", i, fold(table[i], values, 6, i == 2 ? 1 : 0));
    sort(values, 6, descending);
    for (i = 0; i < 6; ++i)
        printf("%d ", values[i]);
    printf("\n");
    sort(values, 6, &ascending);
    for (i = 0; i < 6; ++i)
        printf("%d ", values[i]);
    printf("\n");
    for (i = 0; ops[i]; ++i)
        printf("7 %c 3 = %d\n", ops[i], (*pick(ops[i]))(7, 3));
    printf("pick('/') is null: %d\n", pick('/') == 0);
    return table[3](values[0], values[5]);
}
)C";

// Static locals must be initialised once and survive between calls. counter returns the old value,
// so the loop prints 100 to 104 and the later call yields 105 with calls at 6, making the result 6
// + 105 - 100 = 11. history wraps after four entries: the squares 1 to 36 leave 25, 36, 9, 16.
// fibMemo takes a zero slot to mean not yet computed, which works because n below 2 returns first
// and larger results are nonzero. Its argument must stay below 40, the size of memo.
inline constexpr const char kStaticLocalsProgram[] = R"C(#include <stdio.h>
static int calls;
int counter(void)
{
    static int count = 100;
    ++calls;
    return count++;
}
int *history(int value)
{
    static int ring[4];
    static int next;
    ring[next] = value;
    next = (next + 1) % 4;
    return ring;
}
int fibMemo(int n)
{
    static long memo[40];
    if (n < 2)
        return n;
    if (memo[n] == 0)
        memo[n] = fibMemo(n - 1) + fibMemo(n - 2);
    return (int)memo[n];
}
int main(void)
{
    int i, *ring = 0;
    for (i = 0; i < 5; ++i)
        printf("counter %d\n", counter());
    for (i = 1; i <= 6; ++i)
        ring = history(i * i);
    printf("ring %d %d %d %d\n", ring[0], ring[1], ring[2], ring[3]);
    printf("fib(35) = %d, calls %d\n", fibMemo(35), calls);
    i = counter();
    return calls + i - 100;
}
)C";

// Enumerators without a value continue from the one before, so BLUE is 6 after GREEN = 5, and
// ALPHA shows that a later one may go back to a negative. names is indexed by colour and therefore
// needs placeholders for 1 to 4. counts has SUN + 1 elements so that SUN itself, 7, is a valid
// index. Two weekend days are found and c becomes 6 - 2 = 4, so main returns 4 * 10 + 2 = 42.
inline constexpr const char kEnumsProgram[] = R"C(#include <stdio.h>
typedef enum { RED, GREEN = 5, BLUE, ALPHA = -2 } colour;
enum weekday { MON = 1, TUE, WED, THU, FRI, SAT, SUN };
const char *names[] = { "red", "?", "?", "?", "?", "green", "blue" };
int isWeekend(enum weekday d)
{
    switch (d) {
    case SAT:
    case SUN:
        return 1;
    default:
        return 0;
    }
}
int main(void)
{
    colour c = BLUE;
    enum weekday d;
    int counts[SUN + 1] = { 0 };
    int weekend = 0;
    printf("%d %d %d %d\n", RED, GREEN, BLUE, ALPHA);
    printf("%s %s\n", names[c], names[GREEN]);
    for (d = MON; d <= SUN; d++) {
        counts[d] = (int)d * 2;
        weekend += isWeekend(d);
    }
    printf("weekend days %d, counts[WED] %d, sizeof(colour) %lu\n", weekend, counts[WED],
           (unsigned long)sizeof(colour));
    c = (colour)(c + ALPHA);
    return c * 10 + weekend;
}
)C";

// Checks the library's byte and string functions against hand-written loops. sizeof greeting is 6
// and strlen 5, since the array includes the terminator. memset writes no terminator, hence
// other[5] = 0 before puts, whereas memcpy of 4 bytes brings the one from "abc" along. strcmp
// promises just the sign of its result, so sign() reduces it to -1, 0 or 1 to keep the output
// independent of the library. reverse swaps n / 2 pairs and leaves the middle character of an odd
// length alone. main returns 12.
inline constexpr const char kStringsProgram[] = R"C(#include <stdio.h>
#include <string.h>
void copyText(char *to, const char *from)
{
    while ((*to++ = *from++) != '\0')
        ;
}
void reverse(char *s)
{
    size_t i, n = strlen(s);
    for (i = 0; i < n / 2; ++i) {
        char t = s[i];
        s[i] = s[n - 1 - i];
        s[n - 1 - i] = t;
    }
}
int sign(int v) { return v < 0 ? -1 : v > 0; }
int main(void)
{
    char buffer[32];
    char other[32];
    char greeting[] = "hello";
    int numbers[5] = { 1, 2, 3, 4, 5 };
    int copy[5];
    int i;
    copyText(buffer, greeting);
    printf("%s has %lu bytes in a %lu-byte array\n", buffer, (unsigned long)strlen(buffer),
           (unsigned long)sizeof greeting);
    reverse(buffer);
    puts(buffer);
    memset(other, 'x', 5);
    other[5] = 0;
    puts(other);
    memcpy(other, "abc", 4);
    printf("%s %d %d %d\n", other, sign(strcmp(other, "abd")), sign(strcmp("b", "a")), sign(strcmp(other, "abc")));
    memcpy(copy, numbers, sizeof numbers);
    memset(numbers, 0, sizeof numbers);
    for (i = 0; i < 5; ++i)
        printf("%d:%d ", copy[i], numbers[i]);
    putchar('\n');
    for (i = 0; greeting[i]; ++i)
        putchar(greeting[i] - 'a' + 'A');
    putchar('\n');
    return (int)strlen("twelve chars");
}
)C";

// insertSorted walks a pointer to the link rather than to the node, so inserting at the head, in
// the middle or at the end takes the same two assignments. If malloc fails, it returns the list
// unchanged. Both reverse and the freeing loop save next first, because the link is then
// overwritten or released. The += on squares depends on calloc zeroing the memory, and realloc
// must carry the first four values over. The list holds 12 nodes, so main returns 12; 1 and 2
// report a failed calloc and realloc.
inline constexpr const char kHeapListProgram[] = R"C(#include <stdio.h>
#include <stdlib.h>
struct node {
    int value;
    struct node *next;
};
struct node *insertSorted(struct node *head, int value)
{
    struct node *n = malloc(sizeof(struct node));
    struct node **link = &head;
    if (n == NULL)
        return head;
    n->value = value;
    while (*link != NULL && (*link)->value < value)
        link = &(*link)->next;
    n->next = *link;
    *link = n;
    return head;
}
struct node *reverse(struct node *head)
{
    struct node *done = NULL;
    while (head) {
        struct node *next = head->next;
        head->next = done;
        done = head;
        head = next;
    }
    return done;
}
void print(const struct node *n)
{
    for (; n; n = n->next)
        printf("%d%s", n->value, n->next ? " -> " : "\n");
}
int main(void)
{
    struct node *list = NULL;
    int *squares, *grown;
    int i, count = 0, seed = 7;
    for (i = 0; i < 12; ++i) {
        seed = (seed * 37 + 11) % 101;
        list = insertSorted(list, seed);
    }
    print(list);
    list = reverse(list);
    print(list);
    while (list) {
        struct node *next = list->next;
        ++count;
        free(list);
        list = next;
    }
    squares = calloc(4, sizeof(int));
    if (!squares)
        return 1;
    for (i = 0; i < 4; ++i)
        squares[i] += i * i;
    grown = realloc(squares, 8 * sizeof(int));
    if (!grown)
        return 2;
    for (i = 4; i < 8; ++i)
        grown[i] = i * i;
    for (i = 0; i < 8; ++i)
        printf("%d ", grown[i]);
    printf("\n");
    free(grown);
    return count;
}
)C";

// Exercises flags, widths, precisions and length modifiers; the constants need a 64-bit long. A
// precision cancels the 0 flag for integers, so %08.3d pads 007 with spaces. letters has no
// terminator, and %.4s is what stops the read at the end of the array. Widths and precisions given
// as * take an int from the arguments before the value, and the precision of -1 counts as none, so
// word prints whole. printf returns the characters written, 12 for "value=12345" and its newline,
// which main returns.
inline constexpr const char kPrintfProgram[] = R"C(#include <stdio.h>
int main(void)
{
    int n = -42;
    unsigned u = 3000000000u;
    long big = -1234567890123L;
    unsigned long ubig = 18446744073709551615UL;
    double pi = 3.14159265358979;
    const char *word = "script";
    char letters[4] = { 'a', 'b', 'c', 'd' };
    int printed;
    printf("[%d] [%5d] [%-5d] [%05d] [%+d] [% d] [%i]\n", n, n, n, n, 42, 42, 7);
    printf("[%u] [%x] [%X] [%o] [%#x] [%#o] [%08.3d]\n", u, 255, 255, 8, 255, 8, 7);
    printf("[%ld] [%lu] [%lx] [%hd] [%hu]\n", big, ubig, 4096L, (short)-3, (unsigned short)65535);
    printf("[%f] [%.2f] [%10.3f] [%-10.1f] [%e] [%E] [%g] [%G]\n", pi, pi, pi, pi, pi * 1e6, 0.000123, 1e-5,
           123456789.0);
    printf("[%c] [%3c] [%-3c] [%s] [%8s] [%-8s] [%.3s] [%.4s]\n", 'x', 'y', 'z', word, word, word, word, letters);
    printf("[%*d] [%-*d] [%.*f] [%.*s] [%%]\n", 6, 12, 4, 3, 2, 2.71828, -1, word);
    printf("[%u] [%d]\n", -1, 4000000000u);
    printed = printf("%s=%d\n", "value", 12345);
    printf("printed %d\n", printed);
    return printed;
}
)C";

// The calls share one input stream, so each starts where the previous one stopped, and their order
// matters. The first number, 3, is the count; testing it before scanf keeps the loop from
// attempting a fourth read. The numbers 10, 20 and 30 give 60, the return value. A %d that meets
// "text" returns 0 after skipping the space and leaves the t unread, which is why the next format
// can begin with "text" and no leading space. It reads 77 and matches the %. The final read finds
// the input exhausted and returns EOF.
inline constexpr const char kScanfProgram[] = R"C(#include <stdio.h>
int main(void)
{
    int count = 0, value = 0, sum = 0, first = 0, second = 0, read;
    read = scanf("%d", &count);
    printf("read %d, count %d\n", read, count);
    while (count-- > 0 && scanf("%d", &value) == 1)
        sum += value;
    printf("sum %d\n", sum);
    read = scanf(" pair %d,%d", &first, &second);
    printf("pair read %d: %d %d\n", read, first, second);
    read = scanf("%d", &value);
    printf("stopped at text: %d\n", read);
    read = scanf("text x%d%%", &value);
    printf("x read %d value %d\n", read, value);
    read = scanf("%d", &value);
    printf("at the end: %d\n", read);
    return sum & 0xff;
}
)C";

// Narrow types are promoted to int for arithmetic and cut back when stored: c goes from 250 + 10
// to 4, while h + h prints 60000 and its cast to short is negative. Division truncates towards
// zero, so 17 / -5 is -3 with remainder 2, and -17 % 4 is -1. The comma expression finishes i++
// before reading i, giving k = 19. The chain of compound assignments runs 30, 26, 13, 6, 96, 48,
// 49, 49, 52, and main returns 4 + 52 = 56.
inline constexpr const char kOperatorsProgram[] = R"C(#include <stdio.h>
#include <stdlib.h>
#include <math.h>
int main(void)
{
    unsigned char c = 250;
    unsigned u = 0u;
    signed char s = -5;
    short h = 30000;
    long l = 1L << 40;
    int i = 17, j = -5, k, n = 0;
    double d = 2.5;
    c += 10;
    u -= 1;
    printf("%d %u %d %ld\n", c, u, s * 3, l >> 3);
    printf("%d %d %d %d\n", i / j, i % j, -i / 4, -i % 4);
    printf("%d %d %d %d %d\n", i & 12, i | 12, i ^ 12, ~i, i << 3);
    printf("%d %d %d\n", h + h, (short)(h + h) < 0, (int)(unsigned short)(h * 2));
    k = (i++, i + 1);
    printf("%d %d %d\n", k, i > 10 ? i : -i, !i || j);
    do {
        n += 3;
    } while (n < 20);
    i = 10;
    i *= 3;
    i -= 4;
    i /= 2;
    i %= 7;
    i <<= 4;
    i >>= 1;
    i |= 1;
    i &= 0x3f;
    i ^= 5;
    printf("%d %d\n", n, i);
    printf("%.4f %.4f %.4f %.1f %.1f %.3f\n", sqrt(d), pow(d, 3.0), fabs(-d), floor(-d), ceil(d), sin(d) + cos(d));
    printf("%d %d %d\n", (int)d, (int)-d, (int)(d * 4) % 3);
    printf("%d %d\n", abs(j), (int)'A' + 1);
    return (int)(c + i);
}
)C";

// quicksort works on a half-open range whose last element is the pivot; both recursive calls leave
// the placed pivot out, so the ranges shrink, and ranges of zero or one element return at once.
// Keeping seed below 32768 keeps seed * 1103 within a 32-bit int. The 1000 added through pp must
// be taken off again before find, whose binary search needs sorted values. Of the fifteen
// multiples of 7 tried, 56 alone is present, at index 9, so main returns 14 misses. values + 16 is
// compared but not dereferenced.
inline constexpr const char kPointersProgram[] = R"C(#include <stdio.h>
void swap(int *a, int *b)
{
    int t = *a;
    *a = *b;
    *b = t;
}
void quicksort(int *first, int *last)
{
    int *i, *store;
    if (last - first < 2)
        return;
    store = first;
    for (i = first; i < last - 1; ++i)
        if (*i < *(last - 1))
            swap(i, store++);
    swap(store, last - 1);
    quicksort(first, store);
    quicksort(store + 1, last);
}
const int *find(const int *values, int count, int key)
{
    int low = 0, high = count - 1;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        if (values[middle] == key)
            return values + middle;
        if (values[middle] < key)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return 0;
}
void split(int value, int *tens, int *ones)
{
    *tens = value / 10;
    *ones = value % 10;
}
int main(void)
{
    int values[16];
    int *p, **pp = &p;
    const int *hit;
    int i, seed = 12345, tens, ones, misses = 0;
    for (i = 0; i < 16; ++i) {
        seed = (seed * 1103 + 12345) % 32768;
        values[i] = seed % 100;
    }
    quicksort(values, values + 16);
    for (p = values; p != values + 16; ++p)
        printf("%d ", *p);
    printf("\n");
    *pp = &values[8];
    **pp += 1000;
    printf("values[8] = %d, p - values = %d, p[-1] = %d\n", values[8], (int)(p - values), p[-1]);
    **pp -= 1000;
    for (i = 0; i < 100; i += 7) {
        hit = find(values, 16, i);
        if (hit)
            printf("%d at %d\n", i, (int)(hit - values));
        else
            ++misses;
    }
    split(values[15], &tens, &ones);
    printf("misses %d, last %d = %d * 10 + %d\n", misses, values[15], tens, ones);
    printf("%d %d\n", &values[3] < &values[4], values + 16 == &values[15] + 1);
    return misses;
}
)C";

inline constexpr const char kFloatingProgram[] = R"C(#include <stdio.h>
#include <math.h>
double average(const double *v, int n)
{
    double sum = 0.0;
    int i;
    for (i = 0; i < n; ++i)
        sum += v[i];
    return sum / n;
}
int main(void)
{
    double v[5] = { 1.5, -2.25, 3.125, 1e3, 0.1 };
    float f = 0.1f, g = 3.0f;
    double d = 1.0 / 3.0;
    long double ld = 2.5L;
    int i, n = 7;
    unsigned u = 4000000000u;
    double x = 1.0;
    printf("%.10f %.6e %g\n", average(v, 5), d, d * 3.0);
    printf("%.9g %.9g %.9g\n", f * g, f + f + f, (double)(f / g));
    printf("%.3Lf %Lg\n", ld * ld, ld / 3);
    printf("%d %d %d %d\n", (int)2.99, (int)-2.99, (int)(n / 2.0 * 2), n / 2 * 2);
    printf("%.1f %.1f %f\n", (double)u, (double)-n, (double)(long)1e15);
    for (i = 0; i < 20; ++i)
        x = x * 1.5 - 0.25;
    printf("%.8f %.4f %.4f\n", x, sqrt(x), floor(x / 7.0));
    printf("%d %d %d\n", 0.1 + 0.2 == 0.3, 0.5 + 0.25 == 0.75, f == 0.1);
    printf("%.17g %.17g\n", 0.1 + 0.2, (double)f);
    return (int)(fabs(average(v, 5)) / 10.0);
}
)C";

// inWord makes a run of letters or digits count once, giving 10 words. sum is not reset between
// numbers, so 3 and 12 join into 312. upper must hold the text and its terminator, 52 bytes of its
// 64; a longer text needs a larger array. Equal lengths are settled by strcmp, so banana stays
// ahead of cherry. Converting 200 to signed char gives -56, and -56 to unsigned char gives 200.
// The last line indexes string literals directly and prints zai.
inline constexpr const char kTextProgram[] = R"C(#include <stdio.h>
#include <string.h>
const char *words[] = { "apple", "kiwi", "banana", "fig", "cherry" };
int isSpace(int c) { return c == ' ' || c == '\n' || c == '\t'; }
int isDigit(int c) { return c >= '0' && c <= '9'; }
int main(void)
{
    const char *text = "  The 3 quick brown foxes\tjumped over 12 lazy dogs\n";
    char upper[64];
    char table[3][8] = { "one", "two", "three" };
    const char *longest = words[0];
    int i, wordsCount = 0, digits = 0, inWord = 0, sum = 0;
    signed char wrap = (signed char)200;
    unsigned char high = (unsigned char)-56;
    for (i = 0; text[i]; ++i) {
        if (isSpace(text[i])) {
            inWord = 0;
        } else if (!inWord) {
            inWord = 1;
            ++wordsCount;
        }
        if (isDigit(text[i])) {
            ++digits;
            sum = sum * 10 + (text[i] - '0');
        }
        upper[i] = text[i] >= 'a' && text[i] <= 'z' ? (char)(text[i] - 32) : text[i];
    }
    upper[i] = '\0';
    printf("words %d, digits %d, number %d\n", wordsCount, digits, sum);
    printf("%s", upper);
    for (i = 1; i < 5; ++i)
        if (strlen(words[i]) > strlen(longest) ||
            (strlen(words[i]) == strlen(longest) && strcmp(words[i], longest) < 0))
            longest = words[i];
    printf("longest %s, table %s/%s/%s, table[2][4] = %c\n", longest, table[0], table[1], table[2], table[2][4]);
    printf("%d %d %d %d\n", wrap, high, (char)'A' + 2, '\101' == 'A');
    printf("%c%c%c\n", "xyz"[2], *"abc", *(words[1] + 1));
    return wordsCount;
}
)C";

// A program takes part through its row here, so a new constant needs one as well; the array's size
// follows from the rows. The scanf input is tied to that program's formats: the mixed spaces,
// newline and tab test whitespace skipping, and ending right after the % lets its last read hit
// the end of input. Changing either side means changing the other.
inline constexpr RuntimeProgram kRuntimePrograms[] = {
    {"sieve", kSieveProgram, ""},
    {"recursion", kRecursionProgram, ""},
    {"structs and unions", kStructsUnionsProgram, ""},
    {"2D arrays and row pointers", kMatrixProgram, ""},
    {"switch fall-through", kSwitchProgram, ""},
    {"goto", kGotoProgram, ""},
    {"function pointers", kFunctionPointersProgram, ""},
    {"static locals", kStaticLocalsProgram, ""},
    {"enums", kEnumsProgram, ""},
    {"string and memory functions", kStringsProgram, ""},
    {"heap list", kHeapListProgram, ""},
    {"printf formats", kPrintfProgram, ""},
    {"scanf", kScanfProgram, "3\n 10 20\n\t30 pair 4,-5 text x77%"},
    {"operators and math", kOperatorsProgram, ""},
    {"pointers, quicksort and binary search", kPointersProgram, ""},
    {"floating point", kFloatingProgram, ""},
    {"text and characters", kTextProgram, ""},
};

}  // namespace vek_test

#endif
