// The Qt port's message loop, and how the form goes on handling events while long work holds
// its thread.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "platform/form.h"
#include "platform/native.h"
#include "platform/qt/sleep_until.h"
#include "platform/qt/widgets.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// A pause stops handling events this long before its end and sleeps the rest: handling one
// takes well under a millisecond, even a repaint of the whole area, and waking up for the end of
// the pause may take a little longer than asked.
constexpr std::chrono::milliseconds kQuietEnd{2};

// The user's input on its way to the program's windows and the clicks raised another way, held
// while work holds the thread and then handled in the order they came.
//
// Qt can keep input queued by itself (QEventLoop::ExcludeUserInputEvents), but its X11 port
// counts the window manager's close request (WM_DELETE_WINDOW) as input too, so a window could
// not be closed while its input waits. Instead, every event is handled as usual, and input
// events reaching a window are held here: mouse, keyboard, wheel, touch and tablet events, and
// the pointer entering and leaving.
//
// Held items are handled one after another from a posted event. While some are still waiting,
// newer input waits behind them; an item that begins new work leaves the rest waiting for that
// work's end, so no item is ever handled inside work.
class HeldInput : public QObject {
 public:
  HeldInput() : QObject(QCoreApplication::instance()) {}

  void hold() {
    holding_ = true;
    filter(true);
  }

  void release(bool deliver) {
    holding_ = false;
    if (!deliver) items_.clear();
    if (!items_.empty()) QCoreApplication::postEvent(this, new QEvent(replayEvent()));
    filter(!items_.empty());
  }

  // Runs `action` now, unless held input or input waiting to be handled comes first.
  void after(std::function<void()> action) {
    if (holding_ || (!items_.empty() && !handling_)) {
      items_.emplace_back(std::move(action));
    } else {
      action();
    }
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!receiver->isWindowType() || !(event->isInputEvent() || event->type() == QEvent::Leave)) {
      return false;
    }
    // The item being handled, and whatever it sends on, goes through.
    if (!holding_ && handling_) return false;
    // A mouse motion adds nothing to the one just before it, so held input stays small however
    // long the work and however much the mouse moves.
    if (event->type() == QEvent::MouseMove && !items_.empty()) {
      if (auto* last = std::get_if<HeldEvent>(&items_.back());
          last != nullptr && last->receiver == receiver &&
          last->event->type() == QEvent::MouseMove) {
        last->event.reset(event->clone());
        return true;
      }
    }
    items_.emplace_back(HeldEvent{receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
  }

  bool event(QEvent* event) override {
    if (event->type() != replayEvent()) return QObject::event(event);
    while (!holding_ && !items_.empty()) {
      Item item = std::move(items_.front());
      items_.pop_front();
      const bool outer = std::exchange(handling_, true);
      if (auto* held = std::get_if<HeldEvent>(&item)) {
        if (held->receiver) QCoreApplication::sendEvent(held->receiver, held->event.get());
      } else {
        std::get<std::function<void()>>(item)();
      }
      handling_ = outer;
    }
    filter(holding_ || !items_.empty());
    return true;
  }

 private:
  struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  using Item = std::variant<HeldEvent, std::function<void()>>;

  static QEvent::Type replayEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  void filter(bool on) {
    if (on == filtering_) return;
    filtering_ = on;
    if (on) {
      QCoreApplication::instance()->installEventFilter(this);
    } else {
      QCoreApplication::instance()->removeEventFilter(this);
    }
  }

  std::deque<Item> items_;
  bool holding_ = false;
  bool handling_ = false;
  bool filtering_ = false;
};

HeldInput& heldInput() {
  // Made on first use, once the application exists, and gone with it.
  static QPointer<HeldInput> held;
  if (!held) held = new HeldInput;
  return *held;
}

// The event loop that waits for events in NativeWaitUntil, if one does.
QPointer<QEventLoop> waiting;

}  // namespace

void NativeMessageLoop(Form& form) {
  // Closing the last window quits the loop, and the form is the only window.
  QApplication::setQuitOnLastWindowClosed(true);
  NativeWidget(form).show();
  if (!form.IsClosed()) QApplication::exec();
}

void NativeHandleEvents(const Form& form) {
  if (!form.IsClosed()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void NativeWaitUntil(const Form& form, Clock::time_point deadline) {
  NativeHandleEvents(form);
  // Waits in an event loop of its own, which handles each event as it comes and ends shortly
  // before the deadline, or when the form is closed (see NativeFormClosed).
  const Clock::time_point quiet = deadline - kQuietEnd;
  while (!form.IsClosed()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(quiet - Clock::now());
    if (left.count() <= 0) break;
    QEventLoop loop;
    waiting = &loop;
    QTimer::singleShot(left, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  }
  if (!form.IsClosed()) SleepUntil(deadline);
}

void NativeFormClosed() {
  if (waiting) waiting->quit();
}

void NativeHoldInput() { heldInput().hold(); }

void NativeReleaseInput(bool deliver) { heldInput().release(deliver); }

void NativeAfterHeldInput(std::function<void()> action) { heldInput().after(std::move(action)); }

}  // namespace System::Windows::Forms
