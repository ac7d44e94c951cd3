/* The C of the script benchmark: run as a script by the C script executor,
   and built into the benchmark program without optimisation. Plain C89
   without includes or macros, so that both read the same text. */

char vek_bench_composite[100001];

/* The primes up to p_limit (at most 100000), by the sieve. */
int vek_bench_sieve(int p_limit)
{
    int i, j, count = 0;
    for (i = 0; i <= p_limit; ++i)
        vek_bench_composite[i] = 0;
    for (i = 2; i <= p_limit; ++i) {
        if (vek_bench_composite[i])
            continue;
        ++count;
        for (j = i + i; j <= p_limit; j += i)
            vek_bench_composite[j] = 1;
    }
    return count;
}

int vek_bench_fib(int p_n)
{
    return p_n < 2 ? p_n : vek_bench_fib(p_n - 1) + vek_bench_fib(p_n - 2);
}

int vek_bench_values[1000];

/* p_count ints (at most 1000) of a fixed pseudo-random sequence sorted by
   insertion: the sum of the first, middle and last, or -1 when the result
   is out of order. */
int vek_bench_insertion_sort(int p_count)
{
    int i, j, value, seed = 12345;
    for (i = 0; i < p_count; ++i) {
        seed = (seed * 1105 + 12345) % 65536;
        vek_bench_values[i] = seed;
    }
    for (i = 1; i < p_count; ++i) {
        value = vek_bench_values[i];
        for (j = i - 1; j >= 0 && vek_bench_values[j] > value; --j)
            vek_bench_values[j + 1] = vek_bench_values[j];
        vek_bench_values[j + 1] = value;
    }
    for (i = 1; i < p_count; ++i)
        if (vek_bench_values[i - 1] > vek_bench_values[i])
            return -1;
    return vek_bench_values[0] + vek_bench_values[p_count / 2] + vek_bench_values[p_count - 1];
}

char vek_bench_text[] = "The quick brown fox jumps over the lazy dog, 47";
char vek_bench_forward[64];
char vek_bench_backward[64];

void vek_bench_copy_text(char* p_to, const char* p_from)
{
    while ((*p_to++ = *p_from++) != '\0')
        ;
}

int vek_bench_text_length(const char* p_text)
{
    const char* end = p_text;
    while (*end != '\0')
        ++end;
    return (int)(end - p_text);
}

void vek_bench_reverse_text(char* p_text)
{
    char* last = p_text + vek_bench_text_length(p_text) - 1;
    char swap;
    while (p_text < last) {
        swap = *p_text;
        *p_text++ = *last;
        *last-- = swap;
    }
}

/* Below zero, zero or above zero as p_left sorts before, with or after
   p_right. */
int vek_bench_compare_text(const char* p_left, const char* p_right)
{
    while (*p_left != '\0' && *p_left == *p_right) {
        ++p_left;
        ++p_right;
    }
    return *p_left - *p_right;
}

/* p_rounds times: the text copied and reversed, that copy copied and
   reversed back, and both compared with the text. The rounds in which the
   twice reversed copy equals the text and the once reversed one does not. */
int vek_bench_strings(int p_rounds)
{
    int round, matches = 0;
    for (round = 0; round < p_rounds; ++round) {
        vek_bench_copy_text(vek_bench_forward, vek_bench_text);
        vek_bench_reverse_text(vek_bench_forward);
        vek_bench_copy_text(vek_bench_backward, vek_bench_forward);
        vek_bench_reverse_text(vek_bench_backward);
        if (vek_bench_compare_text(vek_bench_backward, vek_bench_text) == 0 &&
            vek_bench_compare_text(vek_bench_forward, vek_bench_text) != 0)
            ++matches;
    }
    return matches;
}
