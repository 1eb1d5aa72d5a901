/*
 * Plays music, effects and voices, each sound on a SoundPlayer object of its own with an
 * AudioSource. The Play functions of Sound first stop what the new sound replaces, then make a
 * player, file it by name in one of the three maps of SoundState, and start it. Initialize has to
 * come first: it makes the root that players are parented to and that carries the list of sources
 * held during a game pause. Stopping takes the entry out of its map and destroys the player's
 * object.
 */
#include "game/presentation/Sound.h"

#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "game/core/PlayState.h"
#include "game/core/UserData.h"
#include "game/core/TapFeedback.h"
#include "sdk/core/LarkspursSystem.h"
#include "sdk/core/SoundPauseComponents.h"

using namespace engine;

void SoundPlayer::Play(std::shared_ptr<AudioClip> clip, float volume, bool isLoop) {
    auto* source = gameObject()->AddComponent<AudioSource>();
    audioSource = Ref<AudioSource>(source);
    source->loop = isLoop;
    source->clip = std::move(clip);
    this->volume = volume;
    this->isLoop = isLoop;
    // Three factors multiply: with master 1, volume 0.8 and a channel at 0.5 the source gets 0.4.
    // The player keeps its own volume so that SetChannelVolumes can work this out again.
    source->volume = Sound::masterVolume() * volume * Sound::ChannelVolume(isLoop);
    // Done before Play, so that a sound begun during a pause already has pitch 0 when it starts.
    Sound::HoldWithTheGame(source);
    source->Play();
    if (!isLoop) StartCoroutine(WatchEnd());
}

// Polls every autoDestroyWait seconds, so a finished player can outlive its sound by about that
// long. The map entry is not erased here; its Ref goes empty, which is why users of the maps test
// it.
Routine SoundPlayer::WatchEnd() {
    for (;;) {
        if (!audioSource || !audioSource->isPlaying()) {
            PlayState::Part<SoundState>().isLipAnimation = false;
            Object::Destroy(gameObject());
            co_return;
        }
        co_await Seconds(autoDestroyWait);
    }
}

void SoundPlayer::FadeOut(float) {
    Stop();
}

void SoundPlayer::Stop() {
    if (auto* source = audioSource.get()) {
        source->loop = false;
        source->Stop();
    }
    // Runs even when the source is already gone, so no empty player is left under the root.
    Object::Destroy(gameObject());
}

// Fetched from the play state on each call and never cached, so no reference to an earlier state
// is held.
SoundState& Sound::S() {
    return PlayState::Part<SoundState>();
}
Transform* Sound::parent() {
    return S().parentObject ? S().parentObject->transform() : nullptr;
}
SoundState::Players& Sound::BGM() {
    return S().BGM;
}
SoundState::Players& Sound::SE() {
    return S().SE;
}
SoundState::Players& Sound::Voice() {
    return S().Voice;
}
float Sound::masterVolume() {
    return S().masterVolume;
}
bool Sound::isLipAnimation() {
    return S().isLipAnimation;
}
float Sound::musicVolume() {
    return S().musicVolume;
}
float Sound::effectsVolume() {
    return S().effectsVolume;
}
// The loop flag alone picks the channel: looping sounds are music, and the rest, voices included,
// follow the effects volume.
float Sound::ChannelVolume(bool isLoop) {
    return isLoop ? S().musicVolume : S().effectsVolume;
}
bool Sound::isEnable() {
    return S().isEnable;
}

void Sound::Initialize() {
    // Later calls do nothing, so callers such as PlaySoundEffect can call this before each sound
    // without losing the maps.
    if (S().isInitialized) return;
    GameObject* root = GameObject::Create("Sound");
    S().parentObject = Ref<GameObject>(root);
    // Players are children of this root, so music carries on through a scene change.
    SceneManager::DontDestroyOnLoad(root);
    // Music and effects keep to the game's pause (an ad on screen): held still, then let go on.
    root->AddComponent<com::vettle::larkspurs::SoundPauseComponents>();
    S().BGM.clear();
    S().SE.clear();
    S().Voice.clear();
    S().isEnable = UserData::GetBool("Sound_enable", true);
    AudioListener::SetVolume(S().isEnable ? 1 : 0);
    S().isInitialized = true;
}

void Sound::SetChannelVolumes(float music, float effects) {
    S().musicVolume = music;
    S().effectsVolume = effects;
    for (auto* players : {&S().BGM, &S().SE, &S().Voice})
        for (auto& [name, player] : *players)
            if (player && player->audioSource) {
                // Worked out from the player's own volume rather than scaled from the source's
                // present one, so repeated changes do not compound.
                player->audioSource->volume = S().masterVolume * player->volume * ChannelVolume(player->isLoop);
                player->audioSource->Refresh();
            }
}

void Sound::HoldWithTheGame(AudioSource* source) {
    auto* pause = S().parentObject ? S().parentObject->GetComponent<com::vettle::larkspurs::SoundPauseComponents>() : nullptr;
    if (!pause) return;
    auto& sources = pause->CAudiosources;
    // Each sound adds a source and most are soon destroyed; without this the list would grow with
    // every effect.
    std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s; });
    sources.emplace_back(source);
    // A sound started while the game is paused waits for the game.
    if (com::vettle::larkspurs::LarkspursSystem::IsGamePause()) source->pitch = 0.0f;
}

SoundPlayer* Sound::MakePlayer(const std::string& objectName) {
    GameObject* o = GameObject::Create(objectName, parent());
    return o->AddComponent<SoundPlayer>();
}

namespace {
std::shared_ptr<AudioClip> LoadClip(const std::string& path) {
    return Resources::Load<AudioClip>(path);
}
}  // namespace

void Sound::PlayBGM(const std::string& fileName, float volume) {
    // Asking for the track already filed leaves it running without a restart, and the new volume
    // is ignored. Another name stops the old track first, so the map holds one at a time.
    if (S().BGM.count(fileName)) return;
    StopBGM(0.2f);
    SoundPlayer* player = MakePlayer("BGM_" + fileName);
    S().BGM[fileName] = Ref<SoundPlayer>(player);
    player->Play(LoadClip("Sounds/BGM/" + fileName), volume, true);
}

void Sound::PlaySE(const std::string& fileName, float volume) {
    TapFeedback::Answered();
    // The same effect restarts instead of overlapping itself, while effects of other names play
    // on. Voices are cut off by any effect.
    StopSE(fileName);
    StopAllVoice();
    SoundPlayer* player = MakePlayer("SE_" + fileName);
    S().SE[fileName] = Ref<SoundPlayer>(player);
    player->Play(LoadClip("Sounds/SE/" + fileName), volume, false);
}

void Sound::PlayVoice(const std::string& characterName, const std::string& fileName, float volume) {
    StopAllVoice();
    SoundPlayer* player = MakePlayer("Voice_" + fileName);
    // Filed by character, not by clip, so StopVoice needs the character's name. All voices were
    // stopped above, so one entry exists at most.
    S().Voice[characterName] = Ref<SoundPlayer>(player);
    player->Play(LoadClip("Sounds/Voise/" + fileName), volume, false);
    S().isLipAnimation = true;
}

void Sound::StopSE(const std::string& fileName) {
    auto it = S().SE.find(fileName);
    if (it == S().SE.end()) return;
    if (auto* player = it->second.get()) player->FadeOut(0.5f);
    S().SE.erase(it);
}

void Sound::StopVoice(const std::string& characterName) {
    auto it = S().Voice.find(characterName);
    if (it == S().Voice.end()) return;
    if (auto* player = it->second.get()) player->FadeOut(0);
    S().Voice.erase(it);
}

void Sound::StopBGM(float fadeTime) {
    TapFeedback::Answered();
    // The map is moved out and reset before any player is stopped, so the loop walks a private
    // copy and the shared map already reads as empty.
    auto players = std::move(S().BGM);
    S().BGM = {};
    for (auto& [name, player] : players)
        if (player) player->FadeOut(fadeTime);
}

void Sound::StopAllSE() {
    auto players = std::move(S().SE);
    S().SE = {};
    for (auto& [name, player] : players)
        if (player) player->FadeOut(0.5f);
}

void Sound::StopAllVoice() {
    auto players = std::move(S().Voice);
    S().Voice = {};
    for (auto& [name, player] : players)
        if (player) player->FadeOut(0);
}

void Sound::StopAllSound() {
    StopBGM(0.5f);
    StopAllSE();
    StopAllVoice();
}

namespace {
bool Playing(const std::map<std::string, Ref<SoundPlayer>>& players, const std::string& name) {
    auto it = players.find(name);
    // An entry may outlast its player, so both a missing name and an emptied Ref count as not
    // playing.
    if (it == players.end() || !it->second) return false;
    AudioSource* source = it->second->audioSource.get();
    // A source held still by the game's pause is not heard.
    return source && source->isPlaying() && source->pitch > 0.0f;
}
}  // namespace

std::string Sound::PlayingBGM() {
    for (const auto& [name, player] : S().BGM)
        if (Playing(S().BGM, name)) return name;
    return "";
}

bool Sound::IsPlayingSE(const std::string& fileName) {
    return Playing(S().SE, fileName);
}

// Script checks of what is heard: "expect-music game" (or "none"), "expect-sound Dig_in true".
[[maybe_unused]] const bool kSoundCommands = [] {
    using engine::Automation;
    Automation::AddCommand("expect-music", 1, 1, [](const Automation::Context& ctx) -> Automation::Outcome {
        // PlayingBGM returns an empty string for silence, so "none" is turned into that before
        // comparing. Music held by a pause also counts as none.
        std::string want = ctx.args[0] == "none" ? "" : ctx.args[0];
        std::string playing = Sound::PlayingBGM();
        if (playing == want) return {Automation::Status::Passed, ""};
        return {Automation::Status::Failed,
                "music is \"" + (playing.empty() ? "none" : playing) + "\", expected \"" + ctx.args[0] + "\""};
    });
    Automation::AddCommand("expect-sound", 2, 2, [](const Automation::Context& ctx) -> Automation::Outcome {
        // Any word other than "true" expects the sound not to be playing.
        bool want = ctx.args[1] == "true";
        if (Sound::IsPlayingSE(ctx.args[0]) == want) return {Automation::Status::Passed, ""};
        return {Automation::Status::Failed, "sound " + ctx.args[0] + (want ? " is not playing" : " is playing")};
    });
    return true;
}();

void Sound::SetSoundEnable() {
    S().isEnable = true;
    AudioListener::SetVolume(1);
    UserData::SetInt("Sound_enable", 1);
}

void Sound::SetSoundDisable() {
    S().isEnable = false;
    // Silences the listener and leaves the players alone, so looping music keeps running and is
    // heard again when sound is enabled. PlayingBGM does not look at this volume.
    AudioListener::SetVolume(0);
    UserData::SetInt("Sound_enable", 0);
}

NR_REGISTER_COMPONENT(SoundPlayer) {}
NR_REGISTER_COMPONENT(SoundState) {}

void PlaySoundEffect::Play() {
    Sound::Initialize();
    Sound::PlaySE(effect, 1);
}

NR_REGISTER_COMPONENT(PlaySoundEffect) {
    type.Field("effect", &PlaySoundEffect::effect).Method("Play", &PlaySoundEffect::Play);
}
