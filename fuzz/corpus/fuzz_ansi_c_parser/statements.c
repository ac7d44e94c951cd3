/* Each statement form, with unbraced switches, a dangling else and a goto without its label. */
int f(int x)
{
    switch (x) { case 1: a; b; default: c; }
    switch (a) case 2: switch (b) default: ;
    a: x; goto a;
    b: { }
    if (a) x; else if (b) c; else d;
    while (a) b;
    do a; while (b);
    for (int i = 1; i < a; i++) x += i;
    for (;;) { continue; break; }
    goto missing;
    return a + b;
}
