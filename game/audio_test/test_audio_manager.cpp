/*
 * Drives AudioManager from a test screen. onCreate fills both dropdowns from the AudioId table and
 * subscribes the controls; onFirstFrame switches both groups on. Playing stores a handle for music
 * or for sound effects, and the stop, volume and loop handlers act on that handle, so they need a
 * play first. The manager is looked up on each action and may be absent.
 */
#include "game/audio_test/test_audio_manager.h"

#include "engine/log/log.h"

#include <string>
#include <vector>

namespace game {

namespace {

constexpr auto kAudioIds = enumTable(AudioId{});

// Takes handlers without arguments only; the loop toggles pass a bool and are subscribed directly
// in onCreate.
template <class C>
void bind(const engine::Handle<engine::Button>& button, C* owner, void (C::*method)()) {
    if (button) button->onClick.add(owner, method);
}

}  // namespace

AudioId TestAudioManager::OptionId(int option) {
    // Options are positions in the table, which has five entries: 1 gives Background_Music2, while
    // -1 and 5 fall back to the first.
    if (option < 0 || option >= int(kAudioIds.names.size())) return kAudioIds.names[0].value;
    return kAudioIds.names[size_t(option)].value;
}

void TestAudioManager::onCreate() {
    std::vector<std::string> names;
    // Same order as OptionId reads, so an option's position finds its id again.
    for (const auto& entry : kAudioIds.names) names.emplace_back(entry.name);
    for (const auto& dropdown : {_musicDropdown, _sfxDropdown})
        if (dropdown) dropdown->setOptions(names);
    bind(_playMusicButton, this, &TestAudioManager::PlayMusic);
    bind(_playSfxButton, this, &TestAudioManager::PlaySfx);
    bind(_stopMusicButton, this, &TestAudioManager::StopMusic);
    bind(_stopSfxButton, this, &TestAudioManager::StopSfx);
    bind(_stopAllButton, this, &TestAudioManager::StopAll);
    bind(_setMusicVolumeButton, this, &TestAudioManager::SetMusicVolume);
    bind(_setSfxVolumeButton, this, &TestAudioManager::SetSfxVolume);
    if (_musicLoop) _musicLoop->onToggle.add(this, &TestAudioManager::SetMusicLoop);
    if (_sfxLoop) _sfxLoop->onToggle.add(this, &TestAudioManager::SetSfxLoop);
}

void TestAudioManager::onFirstFrame() {
    if (AudioManager* audio = AudioManager::Ins()) {
        // Both groups start off, and without this the test sounds would play at volume 0.
        audio->SetMusicActive(true);
        audio->SetSFXActive(true);
    }
}

void TestAudioManager::play(const engine::Handle<engine::Dropdown>& choice, PlayHandle& handle) {
    AudioManager* audio = AudioManager::Ins();
    if (!audio) {
        engine::log::warning("TestAudioManager: no AudioManager in the scene");
        return;
    }
    // Without a dropdown the first clip is played. The handle is overwritten by each press.
    audio->PlaySound(OptionId(choice ? choice->value() : 0), handle);
}

void TestAudioManager::PlayMusic() {
    play(_musicDropdown, _musicSourceIdentifier);
}

void TestAudioManager::PlaySfx() {
    play(_sfxDropdown, _sfxSourceIdentifier);
}

void TestAudioManager::StopMusic() {
    if (AudioManager* audio = AudioManager::Ins()) audio->StopSound(_musicSourceIdentifier);
}

void TestAudioManager::StopSfx() {
    if (AudioManager* audio = AudioManager::Ins()) audio->StopSound(_sfxSourceIdentifier);
}

void TestAudioManager::SetMusicVolume() {
    // Applies the control's value at the press of the button; moving the control alone changes
    // nothing.
    if (AudioManager* audio = AudioManager::Ins(); audio && _musicVolume)
        audio->SetSoundVolume(_musicSourceIdentifier, _musicVolume->value());
}

void TestAudioManager::SetSfxVolume() {
    if (AudioManager* audio = AudioManager::Ins(); audio && _sfxVolume)
        audio->SetSoundVolume(_sfxSourceIdentifier, _sfxVolume->value());
}

void TestAudioManager::SetMusicLoop(bool loop) {
    if (AudioManager* audio = AudioManager::Ins()) audio->LoopSound(_musicSourceIdentifier, loop);
}

void TestAudioManager::SetSfxLoop(bool loop) {
    if (AudioManager* audio = AudioManager::Ins()) audio->LoopSound(_sfxSourceIdentifier, loop);
}

void TestAudioManager::StopAll() {
    if (AudioManager* audio = AudioManager::Ins()) audio->StopAllSounds();
}

}  // namespace game
