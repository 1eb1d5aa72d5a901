#pragma once
// The nrsynth command line, kept apart from main() so that tests can run it in-process.
#include <ostream>
#include <string>
#include <vector>

namespace synth {

// nrsynth [--verbose] RECIPE.synth.json OUTPUT.wav
// Returns 0 on success, 1 for a bad recipe or a write failure, 2 for bad usage. Messages go to
// `err`; with --verbose a summary of the clip goes to `out`. A failed run writes no output file.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace synth
