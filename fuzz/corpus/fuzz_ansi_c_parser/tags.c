/* Struct, union and enum tags, with nesting, a bit-field and a redeclaration. */
struct S { int a; struct T { char c; } t; unsigned b : 3; } s;
union U { int i; float f; };
enum E { A, B = 2, C, } e;
struct S;
typedef int T;
static const volatile unsigned short int q;
