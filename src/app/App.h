#pragma once
namespace booster::app {
// The booster command: parses the command line, sets up the backends and runs the game.
int main(int argc, char** argv);
}  // namespace booster::app
