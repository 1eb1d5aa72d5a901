/*
 * Ties a list of audio sources to the pause and resume events on the audio layer of the bus. Awake
 * subscribes and OnDestroy unsubscribes; in between, each event sets one pitch on the whole list
 * through SetPitch.
 */
#include "sdk/core/SoundPauseComponents.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace com::vettle::larkspurs {
namespace {
constexpr auto kLayer = TEventLayer::LayerEnum::AUDIO_EVT;
}

void SoundPauseComponents::RegisterEvents() {
    auto& bus = GameEventMgr::Instance();
    bus.Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent::Bind<&SoundPauseComponents::SEND_GAME_PAUSE>(this), kLayer);
    bus.Subscribe(TGlobalEvents::LIVE_GAME, OnEvent::Bind<&SoundPauseComponents::SEND_GAME_LIVE>(this), kLayer);
}

void SoundPauseComponents::UnRegisterEvents() {
    auto& bus = GameEventMgr::Instance();
    // A freshly bound callback matches the subscribed one because both name the same method and
    // object; the layer must match as well.
    bus.Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent::Bind<&SoundPauseComponents::SEND_GAME_PAUSE>(this), kLayer);
    bus.Unsubscribe(TGlobalEvents::LIVE_GAME, OnEvent::Bind<&SoundPauseComponents::SEND_GAME_LIVE>(this), kLayer);
}

void SoundPauseComponents::SetPitch(float pitch) {
    for (auto& source : CAudiosources) {
        if (!source) continue;
        source->pitch = pitch;
        // Called after the pitch is written, so that the refresh sees the new value.
        source->Refresh();
    }
}

void SoundPauseComponents::PauseSound() {
    SetPitch(0.0f);
}
void SoundPauseComponents::RevertSound() {
    // Sets 1 and not a remembered pitch, so the list suits sources that normally play at 1.
    SetPitch(1.0f);
}

void SoundPauseComponents::SEND_GAME_PAUSE(int, const EventParams&) {
    engine::LogWarning("SoundPauseEvents::SEND_GAME_PAUSE");
    PauseSound();
}

void SoundPauseComponents::SEND_GAME_LIVE(int, const EventParams&) {
    engine::LogWarning("SoundPauseEvents::SEND_GAME_LIVE");
    RevertSound();
}

// Registers the source list and the two sound methods with the engine under these names.
NR_REGISTER_COMPONENT(SoundPauseComponents) {
    type.Field("CAudiosources", &SoundPauseComponents::CAudiosources)
        .Method("PauseSound", &SoundPauseComponents::PauseSound)
        .Method("RevertSound", &SoundPauseComponents::RevertSound);
}

}  // namespace com::vettle::larkspurs
