#pragma once
#include <memory>

namespace game {

// Haptic presets, numbered as the haptics service numbers them.
enum class HapticPreset : int {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};

const char* HapticPresetName(HapticPreset preset);

// A haptics back-end. The global enabled flag is the service's own.
class HapticsService {
 public:
  virtual ~HapticsService() = default;
  virtual void Play(HapticPreset preset) = 0;
  // The device's plain vibration.
  virtual void PlayDefault() = 0;
  bool enabled = true;
};

// The haptic feedback facade. Nothing plays while haptics are switched off.
struct Taptic {
  static bool TapticOn();
  static void SetTapticOn(bool on);

  static void Selection();
  static void Success();
  static void Failure();
  static void Warning();
  static void Light();
  static void Medium();
  static void Heavy();
  static void RigidImpact();
  static void SoftImpact();
  static void Default();

  // The back-end in use; the log back-end until one is installed.
  static void SetService(std::shared_ptr<HapticsService> service);
  static HapticsService& Service();
};

// Desktop back-end: a debug line per pattern.
class LogHaptics : public HapticsService {
 public:
  void Play(HapticPreset preset) override;
  void PlayDefault() override;
};

}  // namespace game
