#pragma once
// Sound through SDL2_mixer: one mixer channel per playing source, enough for overlapping effects
// and a music loop.
namespace engine::sdl {

// Opens the audio device and installs it as the audio output. Without a device the game keeps
// its silent timing and one line is logged. Returns whether sound is on.
bool InstallAudioOutput();
void CloseAudioOutput();

}  // namespace engine::sdl
