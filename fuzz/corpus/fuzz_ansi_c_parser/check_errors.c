/* Parser input that follows C's grammar but breaks its rules on tags, redeclarations,
   initialisers, constants, calls and operand types. */
struct S; union S *u; struct S { int a; int a; int f(void); struct S s; int w : 33; };
struct S { int b; };
/* Y would be 2147483648, one past the largest 32-bit int. */
enum E e; enum { X = 2147483647, Y };
auto int x; void v; int a[0]; int h(a, b); int f(int); double f(int);
int f(void) { return 0; } int f(void) { return 1; }
int n = f(); int arr[2] = { 1, 2, 3 }; char s[2] = "abc"; int *q = 1.5; struct I i = { 1 };
typedef int T; int T;
void k(int c)
{
    extern int z = 1; static int y = c; struct S *ps;
    switch (1.5) { case c: ; case 1: case 1: ; }
    if (ps->nosuch) ps++;
    c(); f(1, 2); k(); &5; *3; ~1.5; c = ps; ps * 2; (float)ps; sizeof(struct I);
    c ? ps : 1;
    return 1;
}
