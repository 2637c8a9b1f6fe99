/*
 * Routes haptic requests to one process-wide service, a LogHaptics until another is installed. The
 * preset methods go through PlayPreset, which checks the service's enabled flag before playing;
 * Default makes the same check for the plain vibration.
 */
#include "game/services/taptic.h"

#include "engine/platform/log.h"

namespace game {
namespace {
// Returns a reference to the pointer itself so that SetService can replace it.
std::shared_ptr<HapticsService>& Current() {
  static std::shared_ptr<HapticsService> service = std::make_shared<LogHaptics>();
  return service;
}
void PlayPreset(HapticPreset preset) {
  if (Taptic::TapticOn()) Taptic::Service().Play(preset);
}
}  // namespace

const char* HapticPresetName(HapticPreset preset) {
  // The order must follow the enum values: LightImpact is 4 and picks "light impact". A new preset
  // needs a name here and a higher limit in the check below.
  static const char* const names[] = {"selection",     "success",      "warning",      "failure",    "light impact",
                                      "medium impact", "heavy impact", "rigid impact", "soft impact"};
  const int i = static_cast<int>(preset);
  return i >= 0 && i < 9 ? names[i] : "unknown";
}

void Taptic::SetService(std::shared_ptr<HapticsService> service) {
  // Null brings back the log back-end, so the pointer is never empty and Service() can dereference
  // it unchecked.
  Current() = service ? std::move(service) : std::make_shared<LogHaptics>();
}
HapticsService& Taptic::Service() { return *Current(); }

bool Taptic::TapticOn() { return Service().enabled; }
// The flag belongs to the current service, so one installed later brings its own setting.
void Taptic::SetTapticOn(bool on) { Service().enabled = on; }

void Taptic::Selection() { PlayPreset(HapticPreset::Selection); }
void Taptic::Success() { PlayPreset(HapticPreset::Success); }
void Taptic::Failure() { PlayPreset(HapticPreset::Failure); }
void Taptic::Warning() { PlayPreset(HapticPreset::Warning); }
void Taptic::Light() { PlayPreset(HapticPreset::LightImpact); }
void Taptic::Medium() { PlayPreset(HapticPreset::MediumImpact); }
void Taptic::Heavy() { PlayPreset(HapticPreset::HeavyImpact); }
void Taptic::RigidImpact() { PlayPreset(HapticPreset::RigidImpact); }
void Taptic::SoftImpact() { PlayPreset(HapticPreset::SoftImpact); }
void Taptic::Default() {
  if (TapticOn()) Service().PlayDefault();
}

// Does not look at enabled; a direct call logs even while haptics are off.
void LogHaptics::Play(HapticPreset preset) { engine::Log::Debug(std::string("HAPTICS: ") + HapticPresetName(preset)); }
void LogHaptics::PlayDefault() { engine::Log::Debug("HAPTICS: vibrate"); }

}  // namespace game
