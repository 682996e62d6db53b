#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values are
// worked out on demand and kept until this transform or an ancestor changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wk {

class GameObject;
class Transform;

enum class Space { kWorld, kSelf };

// Told about changes of one transform (the physics world watches those its colliders and bodies
// sit on). Calls come at the moment of the change; an observer only notes them.
class TransformObserver {
 public:
  // The world pose may have changed: this transform or an ancestor moved, turned or scaled.
  virtual void OnTransformChanged(Transform& t) = 0;
  // This transform or an ancestor got another parent (the change itself comes too).
  virtual void OnHierarchyChanged(Transform& t) = 0;
  // The object's layer or its set of components changed.
  virtual void OnObjectChanged(Transform& t) = 0;

 protected:
  ~TransformObserver() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform* root();
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a path of names separated by '/' ("model/Head").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void DetachChildren();

  // Local values.
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p);
  void SetLocalRotation(Quaternion q);
  void SetLocalScale(Vector3 s);
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 delta, Space space = Space::kSelf);
  void Rotate(Vector3 eulers, Space space = Space::kSelf);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  // Changes whenever the world matrix may have changed since it was last read (a cache of
  // something worked out from it keeps this beside it).
  uint64_t worldStamp() const {
    Refresh();
    return worldStamp_;
  }

  // Up to kMaxObservers watch a transform (the physics world and the visibility pass); each
  // must remove itself before it goes. Throws std::logic_error when all places are taken.
  static constexpr int kMaxObservers = 2;
  void AddObserver(TransformObserver* observer);
  void RemoveObserver(TransformObserver* observer);

 private:
  friend class GameObject;
  friend class Engine;
  // This transform's local values or parent changed: its world values and those below are stale.
  void Changed();
  void Invalidate();
  void NotifyHierarchyChanged();
  void NotifyObjectChanged() const;
  void AddObserved(int delta);
  void Refresh() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  TransformObserver* observers_[kMaxObservers] = {};
  int observedBelow_ = 0;  // transforms watched among this one and its descendants

  // World values, valid while !dirty_. A dirty transform's descendants are all dirty too.
  mutable bool dirty_ = true;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_;
  mutable uint64_t worldStamp_ = 0;
};

}  // namespace wk
