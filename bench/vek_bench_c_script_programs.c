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
