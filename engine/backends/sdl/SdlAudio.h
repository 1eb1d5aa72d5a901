#pragma once
// Sound through SDL's audio device and the game's own mixer (engine/backends/sdl/Mixer.h): a
// voice per playing source, enough for overlapping effects and a music loop.
namespace engine::sdl {

// Opens the audio device and installs it as the audio output. Without a device the game keeps
// its silent timing and one line is logged. Returns whether sound is on.
bool InstallAudioOutput();
void CloseAudioOutput();

}  // namespace engine::sdl
