/* Parser input of valid C: nested and brace-elided initialisers, array sizes taken from them, and
   constant expressions as enumerators and case labels. */
struct P { int x, y; };
struct Q { struct P a; int b[3]; union { int i; char c; } u; unsigned f : 3, : 0, g : 5; };
enum E { A, B = A + 4, C = 'c', D = sizeof(struct Q), F = -1 } e;
struct Q q = { { 1, 2 }, { 3, 4, 5 }, { 6 }, 1, 2 };
/* Without inner braces the values fill x, then y: five make three elements, the last with y zero. */
struct P ps[] = { 1, 2, 3, 4, 5 };
char s[] = "abc", t[3] = "abc", w[2] = { "ab" };
int m[2][2] = { 1, 2, 3, 4 };
int a[] = { 1, 2, 3 }, b[sizeof a / sizeof a[0]];
static int k = sizeof(int) * 2 + (3 ? 4 : 5);
int f(int v)
{
    struct P p = { v, v * 2 };
    struct Q *pq = &q;
    switch (v) {
    case A: case B: case 'x': case sizeof(long): case 1 << 5: return pq->a.x;
    case C: return p.y;
    default: break;
    }
    return sizeof p + sizeof(struct Q) + sizeof q.b / sizeof *q.b + (int)e;
}
int g(char c, int *ip, void *vp) { return f(c) + (ip == vp) + (ip != 0) + (c ? 1 : 2.0 > 1); }
