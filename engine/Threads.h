#pragma once
// What worker threads may use of the machine.
namespace engine::threads {

// The cores this process may run on (its affinity, which can be fewer than the machine has),
// at least 1: more threads than that at once only wait for each other.
int UsableCores();

// Lets the calling thread give way to the process's other threads when cores are short: for
// work done ahead of need (the next screen's pictures) on a thread of its own, so that the frames
// shown meanwhile, and the display server presenting them, keep their time. Does nothing where the
// system has no such setting.
void LowerPriority();

}  // namespace engine::threads
