// Fixture of the platform_rule check (never compiled): five raw calls, the rest allowed.
// fopen("in a comment") is no call.
#include <algorithm>
#include <cstdio>
#include <vector>

struct Store {
    int remove(int k);  // a member declaration
};
int Store::remove(int k) { return k; }  // its definition
static long time(Store &s);              // our own function of that name

void Allowed(std::vector<int> &v, Store &s, Store *p) {
    v.erase(std::remove(v.begin(), v.end(), 3), v.end());  // the algorithm
    s.remove(1);
    p->remove(2);
    const char *t = "fopen(x) system(y)";
    (void)t;
}

void Raw() {
    FILE *f = fopen("a", "r");
    remove("a");
    long c = clock();
    const char *e = std::getenv("X");
    if (::time(nullptr)) {
    }
}
