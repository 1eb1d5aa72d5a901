#pragma once
// Sound through SDL's audio device and the game's own mixer (engine/backends/sdl/Mixer.h): a
// voice per playing source, enough for overlapping effects and a music loop.
namespace engine::sdl {

// Installs the audio output and starts opening the device on a thread of its own; sources can
// play at once. Without a device the game keeps its silent timing and one line is logged.
void InstallAudioOutput();
// Waits for the device's opening to end; whether sound is on (tests).
bool AudioDeviceOpened();
void CloseAudioOutput();

}  // namespace engine::sdl
