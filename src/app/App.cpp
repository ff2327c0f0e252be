#include "app/App.h"

#include <cstdio>

namespace booster::app {
int main(int, char**) {
    std::puts("booster");
    return 0;
}
}  // namespace booster::app
