/*
 * Ties a toggle to a saved 0 or 1. Start loads the saved choice into the toggle and then listens
 * to it; each later change goes through Set, which saves it and tells the listeners.
 */
#include "game/framework/ui/SettingToggle.h"

#include "engine/core/Console.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Toggle.h"

namespace {
using Handler = engine::Delegate<void(bool)>;
}

bool SettingToggle::IsOn(const std::string& key, bool fallback) {
  if (!engine::PreferenceStore::HasKey(key)) return fallback;
  int v = engine::PreferenceStore::GetInt(key, fallback ? 1 : 0);
  if (v != 0 && v != 1) {
    engine::Console::Warning("SettingToggle: the saved '" + key + "' is " + std::to_string(v) + ", not 0 or 1; using the default");
    return fallback;
  }
  return v == 1;
}

void SettingToggle::Set(const std::string& key, bool on) {
  engine::PreferenceStore::SetInt(key, on ? 1 : 0);
  // Comes after the save, so a listener that calls IsOn already reads the new state.
  onChanged.Invoke(key, on);
}

void SettingToggle::Start() {
  if (key.empty()) {
    engine::Console::Warning("SettingToggle on '" + Object().name() + "' has no key; it saves nothing");
    return;
  }
  if (!toggle) toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  // Set silently and before the handler is bound, so showing the row neither saves the default nor
  // announces a change.
  toggle->SetIsOnWithoutNotify(IsOn(key, defaultOn));
  toggle->onValueChanged += Handler::Bind<&SettingToggle::OnToggle>(this);
  listening_ = true;
}

void SettingToggle::OnDestroy() {
  if (listening_ && toggle) toggle->onValueChanged -= Handler::Bind<&SettingToggle::OnToggle>(this);
}

void SettingToggle::OnToggle(bool on) { Set(key, on); }
