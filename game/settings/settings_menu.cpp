/*
 * Connects three switches to one saved row and to the systems they control. onCreate finds or
 * makes the row, subscribes to the switches and then sets them, so stored values take the same
 * path as a click: switch, onToggle, handler, then row, Alert and the audio or haptics. The
 * handlers write straight through settingsSaveData, so it has to be set before the first of them
 * runs. Open and Close work only on the canvas group.
 */
#include "game/settings/settings_menu.h"

#include "engine/object/game_object.h"
#include "engine/object/single_instance.h"
#include "engine/object/world.h"
#include "engine/platform/platform.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 0.2f;
}  // namespace

SettingsMenu* SettingsMenu::Ins() {
    return engine::sceneInstance<SettingsMenu>();
}

void SettingsMenu::onCreate() {
    _canvasGroup = getComponent<engine::CanvasGroup>();
    // The starting state follows the group's own alpha: a value above 0 counts as open, so Close
    // will then fade it out.
    if (engine::CanvasGroup* group = _canvasGroup.get()) _isOpen = group->alpha() > 0;
    if (engine::Button* close = _closeButton.get()) close->onClick.add(this, &SettingsMenu::Close);

    SettingsSaveTable& table = *SettingsSaveTable::Ins();
    settingsSaveData = table.Get(SettingsSaveId::Main);
    // A missing row is added with its default values. The raw pointer is taken before the move,
    // since the table owns the row afterwards and the menu only points to it.
    if (!settingsSaveData) {
        auto row = std::make_unique<SettingsSaveRow>();
        row->id = SettingsSaveId::Main;
        settingsSaveData = row.get();
        table.Add(SettingsSaveId::Main, std::move(row));
    }

    // The handlers are added before the switches are set below; in the reverse order the stored
    // values would move the switches without being applied.
    if (OnOffToggle* t = _vibrationToggle.get()) t->onToggle.add(this, &SettingsMenu::OnVibrationToggle);
    if (OnOffToggle* t = _musicToggle.get()) t->onToggle.add(this, &SettingsMenu::OnMusicToggle);
    if (OnOffToggle* t = _soundEffectsToggle.get()) t->onToggle.add(this, &SettingsMenu::OnSoundEffectsToggle);

    // Setting the switches raises their handlers, which applies the stored settings.
    const SettingsSaveRow stored = *settingsSaveData;
    // A missing switch does not skip its setting: the handler is called directly with the stored
    // value. The values come from a copy because the handlers write to the row itself.
    if (OnOffToggle* t = _vibrationToggle.get())
        t->SetToggle(stored.isVibraitonOn);
    else
        OnVibrationToggle(stored.isVibraitonOn);
    if (OnOffToggle* t = _musicToggle.get())
        t->SetToggle(stored.isMusicOn);
    else
        OnMusicToggle(stored.isMusicOn);
    if (OnOffToggle* t = _soundEffectsToggle.get())
        t->SetToggle(stored.isSFXOn);
    else
        OnSoundEffectsToggle(stored.isSFXOn);
}

void SettingsMenu::OnVibrationToggle(bool on) {
    settingsSaveData->isVibraitonOn = on;
    // Raised after the write, so the row already holds the new value. This also happens at start,
    // when the stored value is set again.
    SettingsSaveTable::Ins()->Alert();
    engine::Platform::current().haptics().setEnabled(on);
}

void SettingsMenu::OnMusicToggle(bool on) {
    settingsSaveData->isMusicOn = on;
    SettingsSaveTable::Ins()->Alert();
    if (engine::AudioSource* music = _musicSource.get()) music->setEnabled(on);
    if (AudioManager* audio = AudioManager::Ins()) audio->SetMusicActive(on);
}

void SettingsMenu::OnSoundEffectsToggle(bool on) {
    settingsSaveData->isSFXOn = on;
    SettingsSaveTable::Ins()->Alert();
    // Without an AudioManager the choice is still kept in the row.
    if (AudioManager* audio = AudioManager::Ins()) audio->SetSFXActive(on);
}

void SettingsMenu::fade(bool open) {
    engine::CanvasGroup* group = _canvasGroup.get();
    // Changes when the fade starts, not when it ends, so Close is accepted while the menu is still
    // fading in, and a repeated Open is ignored.
    _isOpen = open;
    if (!group) return;
    const float alpha = open ? 1.f : 0.f;
    if (engine::Tweens* tweens = engine::Tweens::current()) {
        // Completes a fade still in progress, so that two tweens don't drive the same alpha.
        tweens->complete(*group);
        tweens->to(*group, &engine::CanvasGroup::alpha, &engine::CanvasGroup::setAlpha, alpha, kFadeSeconds);
    } else {
        group->setAlpha(alpha);
    }
    // Input switches at once, ahead of the alpha: a closing menu stops taking clicks while it is
    // still partly visible.
    group->interactable = open;
    group->blocksRaycasts = open;
}

void SettingsMenu::Open() {
    if (!_isOpen) fade(true);
}

void SettingsMenu::Close() {
    if (_isOpen) fade(false);
}

void SettingsOpenButton::onCreate() {
    if (engine::Button* button = getComponent<engine::Button>())
        button->onClick.add(this, &SettingsOpenButton::OpenMenu);
}

void SettingsOpenButton::OpenMenu() {
    // The menu is looked up on each click, so the button keeps no reference to it and does nothing
    // when there is none.
    if (SettingsMenu* menu = SettingsMenu::Ins()) menu->Open();
}

}  // namespace game
