/*
 * Passes the command line to booster::app::main and returns its exit status.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    return booster::app::main(argc, argv);
}
