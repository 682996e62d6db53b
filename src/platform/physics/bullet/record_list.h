#pragma once
// Records kept in a vector in the order of their ids (which only grow), so walks are in
// registration order and cache-friendly, and lookups are a binary search.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace wk::physics_detail {

template <typename T>
class RecordList {
 public:
  T& Add(std::unique_ptr<T> record) {
    items_.push_back(std::move(record));  // ids are handed out in increasing order
    return *items_.back();
  }
  void Remove(uint64_t id) {
    auto it = Lower(id);
    if (it != items_.end() && (*it)->id == id) items_.erase(it);
  }
  T* Find(uint64_t id) const {
    auto it = Lower(id);
    return it != items_.end() && (*it)->id == id ? it->get() : nullptr;
  }
  size_t size() const { return items_.size(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  typename std::vector<std::unique_ptr<T>>::const_iterator Lower(uint64_t id) const {
    return std::lower_bound(items_.begin(), items_.end(), id,
                            [](const std::unique_ptr<T>& r, uint64_t key) { return r->id < key; });
  }
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace wk::physics_detail
