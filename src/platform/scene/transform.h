#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include <string_view>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace wk {

class GameObject;

enum class Space { kWorld, kSelf };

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

  Matrix4x4 localToWorldMatrix() const;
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

  // Counts every change of this transform or of an ancestor; lets physics notice moves by code.
  uint64_t version() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  uint64_t version_ = 0;
};

}  // namespace wk
