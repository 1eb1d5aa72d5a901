#pragma once
// Engine-internal: the browser's sound output.
namespace engine::web {
void InstallAudioOutput();
void CloseAudioOutput();
// Holds the page's sound while it is hidden.
void SuspendAudio(bool suspended);
}  // namespace engine::web
