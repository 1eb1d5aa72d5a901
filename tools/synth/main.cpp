// nrsynth: renders the game's sound recipes to WAV files at build time.
#include <iostream>
#include <string>
#include <vector>

#include "tools/synth/Cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return synth::RunCli(args, std::cout, std::cerr);
}
