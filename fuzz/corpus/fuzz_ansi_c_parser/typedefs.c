/* Typedef names used as types, then hidden by locals and an inner typedef, and finally redeclared
   as a variable. */
typedef int T;
typedef T *PT;
typedef PT AT[4];
typedef int (*FN)(T, PT);
typedef struct Node { struct Node *next; T value; } Node;
T x = 1;
PT p = &x;
AT a;
FN call;
Node list[2] = { { 0, 1 }, { &list[0], 2 } };
int use(T t, PT q) { T T2; int T; T = t; return T + *q + (T2 = 1); }
void g(void) { typedef char T; T c = 'a'; { int T; T = c; } }
typedef T T3;
T3 y;
int T;
