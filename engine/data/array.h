/*
 * Wraps one std::vector in a distinct type, so code that chooses by type can tell it from a plain
 * vector. The accessors and modifiers forward to items_, so the vector's own rules hold for
 * ranges, invalidated iterators and empty sequences.
 */
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// A sequence whose whole content comes from the data being read: reading
// replaces every entry, while a plain std::vector (a "list") gets the read
// entries appended to the ones its constructor made. Otherwise it behaves like
// the std::vector it wraps.
template <class T>
class Array {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;
  using reference = typename std::vector<T>::reference;
  using const_reference = typename std::vector<T>::const_reference;

  Array() = default;
  // Array<int>{3} is one entry of value 3; no constructor takes a count, so use resize for that.
  Array(std::initializer_list<T> items) : items_(items) {}
  // Explicit, so a plain vector never turns into an Array unnoticed and changes how reading treats
  // it.
  explicit Array(std::vector<T> items) : items_(std::move(items)) {}

  // Gives the storage itself, not a copy: changes made through it change this Array.
  std::vector<T>& Vector() { return items_; }
  const std::vector<T>& Vector() const { return items_; }

  size_type size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void reserve(size_type count) { items_.reserve(count); }
  void resize(size_type count) { items_.resize(count); }
  void clear() { items_.clear(); }

  // No range check, unlike at(), which throws std::out_of_range. The return type is the vector's
  // own, so Array<bool> hands out its proxy instead of a bool&.
  reference operator[](size_type i) { return items_[i]; }
  const_reference operator[](size_type i) const { return items_[i]; }
  reference at(size_type i) { return items_.at(i); }
  const_reference at(size_type i) const { return items_.at(i); }
  reference front() { return items_.front(); }
  const_reference front() const { return items_.front(); }
  reference back() { return items_.back(); }
  const_reference back() const { return items_.back(); }
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  void push_back(const T& item) { items_.push_back(item); }
  void push_back(T&& item) { items_.push_back(std::move(item)); }
  template <class... Args>
  reference emplace_back(Args&&... args) {
    return items_.emplace_back(std::forward<Args>(args)...);
  }
  void pop_back() { items_.pop_back(); }
  // Returns the position after the removed entry, which a loop that erases must continue from.
  iterator erase(const_iterator at) { return items_.erase(at); }
  iterator erase(const_iterator first, const_iterator last) { return items_.erase(first, last); }
  iterator insert(const_iterator at, const T& item) { return items_.insert(at, item); }

  friend bool operator==(const Array& a, const Array& b) { return a.items_ == b.items_; }

 private:
  std::vector<T> items_;
};

}  // namespace engine
