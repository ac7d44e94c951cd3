/* Deep nesting of parentheses, casts, conditionals, labels, blocks and declarators. */
int f(void) { x = ((((((a)))))); y = - - - - a; z = (int)(int)(int)a; w = a ? b ? c : d : e; l1: l2: l3: ; if (a) if (b) if (c) ; {{{{ }}}} }
int (((x)));
void g(int (*)(int (*)(void)));
