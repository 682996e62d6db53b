#pragma once
// OfflinePlayerController: connects the local creature offline. It carries the game flow
// controller's movement vector and HxPlayer's events to the actions layer, runs the bite and the
// feet burn, and lets the player move once the camera's opening move has ended. Online the
// networked player takes its place.
#include <functional>
#include <vector>

#include "common/run_services.h"
#include "platform/events/event.h"
#include "platform/scene/behaviour.h"

namespace wk {

class Collider;
class HxPlayer;
class PlayerActions;

class OfflinePlayerController : public RunBehaviour {
 public:
  static constexpr float kFeetBurnInterval = 2.0f;
  static constexpr float kFeetBurnShare = 0.25f;    // of the bite damage, per burn
  static constexpr float kLighteningShare = 0.25f;  // × bite damage × stamina points
  static constexpr float kInvincibleSecondsPerPoint = 0.5f;
  static constexpr float kInvincibleBaseSeconds = 4.0f;

  // Damage given to the actions layer for each spell (D the bite damage, S the stamina points).
  static int LighteningDamage(int biteDamage, int staminaPoints);  // trunc(D × S × 0.25)
  static int InvincibleSeconds(int staminaPoints);                 // trunc(S × 0.5 + 4)

  Ref<HxPlayer> player;              // taken from the same object at start
  Ref<PlayerActions> playerActions;  // taken from the same object at start
  // Replaces the enemy side of a bite: called for every collider inside the bite sphere with the
  // bite damage. Without it every living enemy in the sphere takes the damage once.
  std::function<void(Collider& hit, int damage)> biteReceiver;

  const OperationTable& Operations() const override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  template <typename T, typename... A, typename F>
  void Listen(T* owner, Event<A...>& event, F&& fn);
  void Bite();
  void ListenToSpells(HxPlayer* p, PlayerActions* a);
  void OnStartFeetBurn();
  void OnEndFeetBurn();
  void FeetBurn();

  std::vector<std::function<void()>> removers_;
};

}  // namespace wk
