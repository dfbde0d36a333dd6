#pragma once
// Base of everything that lives in a scene (scene objects and their components), and the weak
// reference the game holds to them. A reference to a destroyed object reads as empty, the way a
// child's game expects "the thing is gone" to be seen, instead of pointing at freed memory.

#include <memory>
#include <type_traits>

namespace cb {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *cell = nullptr; }

  /// The shared cell that references read; it is cleared when this object is freed.
  const std::shared_ptr<Object*>& Cell() const { return cell; }

 private:
  std::shared_ptr<Object*> cell = std::make_shared<Object*>(this);
};

/// A reference to a scene object or component that becomes empty when its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) cell = static_cast<const Object*>(target)->Cell();
  }
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return cell && *cell ? static_cast<T*>(*cell) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { cell.reset(); }

 private:
  std::shared_ptr<Object*> cell;
};

}  // namespace cb
