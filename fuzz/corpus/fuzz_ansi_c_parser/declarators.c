/* Declarators nesting pointers, arrays, functions and qualifiers, plus one without type. */
int *a[3];
int (*p)[3];
int (*f(void))(int);
int a2[2][3];
int * const * b;
int x = 1, *y;
unsigned long long z;
int g(int a, char *b, ...);
n;
