#pragma once
// A listener list of the user interface (a button's click, a scrollbar's new value). Listeners
// run in the order they were added; a listener may add or remove listeners while the event is
// delivered (the delivery goes to the list as it was when it started).

#include <functional>
#include <memory>
#include <vector>

namespace cb {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  /// Adds a listener; the number it answers removes it again.
  int AddListener(Listener listener) {
    listeners.push_back({nextId, std::make_shared<Listener>(std::move(listener))});
    return nextId++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners.clear(); }
  void Invoke(Args... args) const {
    std::vector<Entry> snapshot = listeners;
    for (const Entry& e : snapshot) (*e.call)(args...);
  }

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> call;
  };
  std::vector<Entry> listeners;
  int nextId = 1;
};

}  // namespace cb
