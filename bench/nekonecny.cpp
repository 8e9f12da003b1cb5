// A submission that never ends, for the class's benchmark: it keeps a processor busy until the
// checker's time limit ends it.
int main() {
    volatile unsigned long long krokov = 0;
    for (;;) krokov = krokov + 1;
}
