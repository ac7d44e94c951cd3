/* Old-style parameter declarations, omitted return types and an undeclared parameter. */
int f(a, b) int a; char *b; { return a; }
f2(x) int x; { return x; }
main() { return 1; } int g;
int h(a) { }
