#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/object.h"

namespace System {

// An event that carries no data beyond its sender.
struct EventArgs {};

// A member function of some object, bound to that object, that handles an event.
class EventHandler {
 public:
  template <class Target>
  EventHandler(Target* target, void (Target::*method)(Object* sender, const EventArgs& e))
      : call_([target, method](Object* sender, const EventArgs& e) {
          (target->*method)(sender, e);
        }) {}

  void operator()(Object* sender, const EventArgs& e) const { call_(sender, e); }

 private:
  std::function<void(Object*, const EventArgs&)> call_;
};

// The handlers attached to one event of one object, called in the order they were attached.
class Event {
 public:
  Event& operator+=(EventHandler handler) {
    handlers_.push_back(std::move(handler));
    return *this;
  }

  void Raise(Object* sender, const EventArgs& e) const {
    for (const EventHandler& handler : handlers_) handler(sender, e);
  }

 private:
  std::vector<EventHandler> handlers_;
};

}  // namespace System
