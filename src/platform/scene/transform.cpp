/*
 * Keeps local pose values as the source of truth and derives world values lazily. Setters write
 * local values and call Changed, which marks the subtree dirty and tells observers; readers call
 * Refresh, which rebuilds from the nearest clean ancestor down. SetParent relinks the tree, moves
 * the observer counts between the two ancestor chains and can re-derive the local pose so that the
 * world pose stays.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/scene/game_object.h"

namespace wk {
namespace {
uint64_t g_worldStamps = 0;  // main thread only, as every scene change
}  // namespace

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Starts at newParent itself, so parenting to oneself is ignored as well. A cycle would make
  // every walk up parent_ endless.
  for (Transform* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before relinking, because the world values are worked out through the old parent_.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  const int observed = observedBelow_;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // If three transforms are watched in this subtree, each old ancestor loses 3 here and each new
    // one gains 3 below. This transform's own count is unaffected.
    if (observed) parent_->AddObserved(-observed);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (observed) parent_->AddObserved(observed);
  }
  Changed();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (parent_) {
      Vector3 ps = parent_->lossyScale();
      // World scale 6 under a parent scaled 2 gives local 3; an axis the parent scales to 0 gets 0
      // instead of a division by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    } else {
      localScale_ = worldScale;
    }
    Changed();
  }
  // Sent once parent and pose are final; the OnTransformChanged calls above may have come while
  // the pose was only partly restored.
  NotifyHierarchyChanged();
  owner_.OnParentChanged();
}

void Transform::AddObserver(TransformObserver* observer) {
  for (TransformObserver*& slot : observers_) {
    if (slot) continue;
    // observedBelow_ counts watched transforms, not observers, so only the first observer adds 1
    // and only the removal of the last takes it away.
    if (!observers_[0] && !observers_[1]) AddObserved(1);
    slot = observer;
    return;
  }
  throw std::logic_error("a transform has room for " + std::to_string(kMaxObservers) + " observers");
}

void Transform::RemoveObserver(TransformObserver* observer) {
  for (TransformObserver*& slot : observers_) {
    if (slot != observer) continue;
    slot = nullptr;
    if (!observers_[0] && !observers_[1]) AddObserved(-1);
    return;
  }
}

void Transform::AddObserved(int delta) {
  for (Transform* t = this; t; t = t->parent_) t->observedBelow_ += delta;
}

void Transform::Changed() { Invalidate(); }

void Transform::Invalidate() {
  dirty_ = true;
  for (TransformObserver* o : observers_) {
    if (o) o->OnTransformChanged(*this);
  }
  // A dirty child's descendants are dirty already; only observers below it still need telling.
  for (Transform* c : children_) {
    // The skip relies on Refresh cleaning ancestors first, so that no clean transform sits below a
    // dirty one.
    if (!c->dirty_ || c->observedBelow_ > 0) c->Invalidate();
  }
}

void Transform::NotifyHierarchyChanged() {
  if (observedBelow_ == 0) return;
  for (TransformObserver* o : observers_) {
    if (o) o->OnHierarchyChanged(*this);
  }
  for (Transform* c : children_) c->NotifyHierarchyChanged();
}

void Transform::NotifyObjectChanged() const {
  for (TransformObserver* o : observers_) {
    if (o) o->OnObjectChanged(const_cast<Transform&>(*this));
  }
}

void Transform::Refresh() const {
  if (!dirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // The parent must be clean before its world values are read, and this also keeps the rule that
    // dirtiness reaches all descendants.
    parent_->Refresh();
    world_ = parent_->world_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  // One counter serves all transforms, so every rebuild gets a stamp not used before, while
  // reading a clean transform leaves its stamp alone.
  worldStamp_ = ++g_worldStamps;
  dirty_ = false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Follows the first child with a matching name at each step and never backtracks: with two
// children named "model", "model/Head" fails if only the second has a "Head". An empty path gives
// this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Changed();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  Changed();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Changed();
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  // Needs only the parent's matrix, so this transform may stay dirty.
  return parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_);
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  Refresh();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  Refresh();
  return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetRotation(Quaternion q) {
  // World rotation is parent * local, so the parent's inverse goes on the left to recover the
  // local part.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  Changed();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  // A single Changed for both values, so observers are told once rather than twice.
  Changed();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}

void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(position() + (space == Space::kSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
  Quaternion r = Quaternion::Euler(eulers);
  if (space == Space::kSelf) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion r = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from the point: position (3,0,0) about (1,0,0) by 180 degrees around y has
  // offset (2,0,0), which becomes (-2,0,0) and lands at (-1,0,0).
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 d = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace wk
