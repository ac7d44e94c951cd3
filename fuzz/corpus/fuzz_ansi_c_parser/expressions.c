/* Expressions whose trees depend on operator precedence and associativity, on telling casts from
   parenthesised operands, and on postfix chains. */
void f(void)
{
    x = a + b * c - d - e;
    a = b = c;
    x = a ? b : c ? d : e;
    x = a || b && c | d ^ e & f == g < h << i + j * k;
    x = -a * b + !c - ~d;
    x++; ++x; a---b;
    x = (int)a + (unsigned long)(char)b;
    x = (a) - b;
    x = (int *)p;
    x = sizeof(int) + sizeof x + sizeof(x) + sizeof(int *);
    f(); f(a, b + c); (*p)(1); f(a)(b); a[1][2]; s.a->b;
    x = (a, b);
}
