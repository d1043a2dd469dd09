#include "platform/held_input.h"

#include <cassert>
#include <utility>

#include "platform/native.h"

namespace System::Windows::Forms {
namespace {

// The window's thread is the program's only thread, so the line is the program's.
struct Line {
  std::deque<HeldItem> items;
  bool busy = false;
  // An item is being handed on: what it sends on to the program's windows goes through.
  bool handing = false;
  // Whether the port takes input out of the window system's hands.
  bool taking = false;
};

Line line;

// The port takes input while work holds the thread and while earlier input waits its turn, so
// that nothing newer overtakes it.
void updateTaking() {
  const bool take = line.busy || !line.items.empty();
  if (take == line.taking) return;
  line.taking = take;
  NativeTakeInput(take);
}

}  // namespace

void HeldInput::Hold() {
  assert(!line.busy && "work began inside other work");
  line.busy = true;
  updateTaking();
}

void HeldInput::Release(bool deliver) {
  line.busy = false;
  if (!deliver) line.items.clear();
  if (!line.items.empty()) NativeWakeForReplay();
  updateTaking();
}

bool HeldInput::Busy() { return line.busy; }

bool HeldInput::MustWait() { return line.busy || (!line.items.empty() && !line.handing); }

void HeldInput::Add(HeldItem item) {
  if (item.mergeKey != nullptr && !line.items.empty() &&
      line.items.back().mergeKey == item.mergeKey) {
    line.items.back() = std::move(item);
    return;
  }
  if (line.items.size() >= kMostItems) return;
  line.items.push_back(std::move(item));
  updateTaking();
}

void HeldInput::Click(std::function<void()> raise, const void* owner) {
  if (MustWait()) {
    Add({std::move(raise), nullptr, owner});
  } else {
    raise();
  }
}

void HeldInput::Replay() {
  while (!line.busy && !line.items.empty()) {
    HeldItem item = std::move(line.items.front());
    line.items.pop_front();
    const bool outer = std::exchange(line.handing, true);
    item.deliver();
    line.handing = outer;
  }
  updateTaking();
}

void HeldInput::Forget(const void* owner) {
  std::erase_if(line.items, [owner](const HeldItem& item) { return item.owner == owner; });
  updateTaking();
}

std::size_t HeldInput::Count() { return line.items.size(); }

}  // namespace System::Windows::Forms
