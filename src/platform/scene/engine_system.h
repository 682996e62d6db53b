#pragma once
// A subsystem the frame loop drives at fixed points (physics, audio, visibility, rendering).
namespace wk {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameBegin() {}           // after input, before the fixed steps
  virtual void OnFixedStep(float /*dt*/) {}  // after FixedUpdate: step, then contact callbacks
  virtual void OnLateFrame() {}            // after LateUpdate
  virtual void OnEndOfFrame() {}           // after the destroy queue and any scene load
};

}  // namespace wk
