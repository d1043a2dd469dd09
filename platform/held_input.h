#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace System::Windows::Forms {

// One item of input that waits its turn: the user's input as the port took it out of the window
// system's hands, or a button's click that came another way (a screen reader, another program).
struct HeldItem {
  // Hands the item on, as the window system would have: sends the input to its window, or
  // raises the click.
  std::function<void()> deliver;
  // Input that adds nothing to a newer one of the same kind, such as the mouse's motion over one
  // window, has a key: an item with the same key as the last one waiting takes its place.
  const void* mergeKey = nullptr;
  // The control the item is for, if the port knows it: its items go when it goes.
  const void* owner = nullptr;
};

// The program's rule for input that comes while work holds the thread (see BusyScope), the same
// on every port:
// - while work goes on, the user's input and every button's click wait here, in the order they
//   came, so that none of them can begin other work inside it: at most one piece of work is on
//   the stack, in every build;
// - once the work is over they are handed on from the message loop, one at a time, in that
//   order and ahead of anything newer; an item that begins new work leaves the rest waiting, in
//   order, for that work's end;
// - if the form was closed meanwhile, they are dropped.
// The port only moves input: it takes it out of the window system's hands while TakesInput()
// says so and adds it here, and it has the message loop call Replay when asked to.
class HeldInput {
 public:
  // Held items beyond this many are dropped, newest first, as a full keyboard buffer drops keys:
  // with mouse motions merged, only a person pressing keys for minutes on end comes near it.
  static constexpr std::size_t kMostItems = 4096;

  // Work begins: from now on input waits. Work never begins inside other work; a debug build
  // asserts that.
  static void Hold();
  // Work is over. With `deliver`, what waits is handed on from the message loop; without, it is
  // dropped.
  static void Release(bool deliver);
  // Whether work holds the thread.
  static bool Busy();

  // Whether input that arrives now must wait: work holds the thread, or earlier input waits for
  // its turn and is not being handed on right now.
  static bool MustWait();
  // Adds an item at the end of the line.
  static void Add(HeldItem item);
  // A button's click: raises it now with `raise`, unless it must wait; then it waits its turn.
  static void Click(std::function<void()> raise, const void* owner);
  // Hands on what waits, in order, until none is left or an item begins work. The port's
  // message loop calls it once asked to (NativeWakeForReplay).
  static void Replay();
  // Drops the items of a control that is going away.
  static void Forget(const void* owner);
  // How many items wait.
  static std::size_t Count();
};

}  // namespace System::Windows::Forms
