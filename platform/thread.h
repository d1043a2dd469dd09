#pragma once

namespace System::Threading {

enum class ApartmentState { STA, MTA, Unknown };

// The calling thread, as far as the program asks about it: its apartment state. A window of
// any port lives on the one thread that made it, which is what a single-threaded apartment
// promises, and the program uses nothing else the state would govern; so it is recorded and
// nothing else changes.
class Thread {
 public:
  static Thread* CurrentThread();

  Threading::ApartmentState ApartmentState() const { return apartmentState_; }
  void ApartmentState(Threading::ApartmentState state) { apartmentState_ = state; }

 private:
  Threading::ApartmentState apartmentState_ = Threading::ApartmentState::Unknown;
};

}  // namespace System::Threading
