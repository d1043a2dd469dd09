// The Qt port's message loop, and how the form goes on handling events while long work holds
// its thread.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <utility>
#include <variant>

#include "platform/form.h"
#include "platform/native.h"
#include "platform/qt/widgets.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// Holds back the user's input on its way to the program's windows, to be sent on later in the
// order it came.
//
// Qt can keep input queued by itself (QEventLoop::ExcludeUserInputEvents), but its X11 port
// counts the window manager's close request (WM_DELETE_WINDOW) as input too, so a window could
// not be closed while its input waits. Instead, every event is handled as usual, and input
// events reaching a window are held here: mouse, keyboard, wheel, touch and tablet events, and
// the pointer entering and leaving.
class InputHold : public QObject {
 public:
  InputHold() { QCoreApplication::instance()->installEventFilter(this); }

  // Sends the held input on, and runs the actions queued with it, all in the order they came.
  void release(bool deliver) {
    QCoreApplication::instance()->removeEventFilter(this);
    if (!deliver) return;
    for (Item& item : held_) {
      if (auto* event = std::get_if<HeldEvent>(&item)) {
        if (event->receiver) QCoreApplication::postEvent(event->receiver, event->event.release());
      } else {
        QMetaObject::invokeMethod(QCoreApplication::instance(),
                                  std::move(std::get<std::function<void()>>(item)),
                                  Qt::QueuedConnection);
      }
    }
  }

  void after(std::function<void()> action) { held_.emplace_back(std::move(action)); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!receiver->isWindowType() || !(event->isInputEvent() || event->type() == QEvent::Leave)) {
      return false;
    }
    held_.emplace_back(HeldEvent{receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
  }

 private:
  struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  using Item = std::variant<HeldEvent, std::function<void()>>;

  std::deque<Item> held_;
};

std::unique_ptr<InputHold> inputHold;

// The event loop that waits for events in NativeHandleEvents, if one does.
QPointer<QEventLoop> waiting;

}  // namespace

void NativeMessageLoop(Form& form) {
  // Closing the last window quits the loop, and the form is the only window.
  QApplication::setQuitOnLastWindowClosed(true);
  NativeWidget(form).show();
  if (!form.IsClosed()) QApplication::exec();
}

void NativeHandleEvents(const Form& form, Clock::time_point deadline) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Waits in an event loop of its own, which handles each event as it comes and ends at the
  // deadline, or when the form is closed (see NativeFormClosed).
  while (!form.IsClosed()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    QEventLoop loop;
    waiting = &loop;
    QTimer::singleShot(left, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

void NativeFormClosed() {
  if (waiting) waiting->quit();
}

void NativeHoldInput() { inputHold = std::make_unique<InputHold>(); }

void NativeReleaseInput(bool deliver) {
  if (!inputHold) return;
  inputHold->release(deliver);
  inputHold.reset();
}

void NativeAfterHeldInput(std::function<void()> action) {
  if (inputHold) {
    inputHold->after(std::move(action));
  } else {
    action();
  }
}

}  // namespace System::Windows::Forms
