#pragma once
// What worker threads may use of the machine.
namespace engine::threads {

// The cores this process may run on (its affinity, which can be fewer than the machine has),
// at least 1: more threads than that at once only wait for each other.
int UsableCores();

}  // namespace engine::threads
