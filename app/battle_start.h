#pragma once
// Starts battle level N at once (--battle N): once the world is paused behind the menu, the
// scene's battle levels start it the way the battles page does, without asking whether the level
// is unlocked yet.
namespace wk {
class Engine;
struct RunServices;
}  // namespace wk

namespace wk::app {

class BattleStart {
 public:
  explicit BattleStart(int level) : level_(level) {}
  // Called before each frame until the level has started. Throws std::runtime_error when the
  // scene has no battle levels or the level cannot start.
  void Tick(const RunServices& run);
  bool started() const { return started_; }

 private:
  int level_;
  bool started_ = false;
};

}  // namespace wk::app
