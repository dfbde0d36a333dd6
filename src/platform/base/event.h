#pragma once
// A multicast listener list. Adding appends; removing takes out the most recent registration of
// the same object and operation; raising delivers to the list as it was when raising began, so a
// listener that removes itself or another one during delivery is safe. A listener whose object
// has been freed is skipped.
//
//   Event<Vec2> touchBegan;
//   touchBegan.Add(this, &ItemMover::OnTouchBegin);      // in OnEnable
//   touchBegan.Remove(this, &ItemMover::OnTouchBegin);   // in OnDisable
//   touchBegan.Raise(position);

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/base/object.h"

namespace cb {

template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    Listener l{Key::Of(object, method), [object, method](Args... args) { (object->*method)(args...); },
               nullptr};
    if constexpr (std::is_base_of_v<Object, T>) l.alive = static_cast<const Object*>(object)->Cell();
    listeners.push_back(std::move(l));
  }

  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    Key key = Key::Of(object, method);
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
      if (it->key == key) {
        listeners.erase(std::next(it).base());
        return;
      }
    }
  }

  /// Calls every listener registered when this call began, in the order they were added.
  void Raise(Args... args) const {
    std::vector<Listener> snapshot = listeners;
    for (const Listener& l : snapshot)
      if (!l.alive || *l.alive) l.call(args...);
  }

  int Count() const { return static_cast<int>(listeners.size()); }
  void Clear() { listeners.clear(); }

 private:
  struct Key {
    const void* object = nullptr;
    std::size_t size = 0;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    bool operator==(const Key&) const = default;

    template <class T, class M>
    static Key Of(T* object, M method) {
      static_assert(sizeof(M) <= sizeof(Key::method));
      Key k;
      k.object = object;
      k.size = sizeof(M);
      std::memcpy(k.method.data(), &method, sizeof(M));
      return k;
    }
  };
  struct Listener {
    Key key;
    std::function<void(Args...)> call;
    std::shared_ptr<Object*> alive;  ///< Null for listeners that are not scene objects.
  };
  std::vector<Listener> listeners;
};

}  // namespace cb
