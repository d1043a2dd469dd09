// The Qt port's message loop, how the form stays alive while work holds its thread, and how the
// user's input is taken aside meanwhile.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>

#include "platform/form.h"
#include "platform/held_input.h"
#include "platform/native.h"
#include "platform/qt/sleep_until.h"
#include "platform/qt/widgets.h"

namespace System::Windows::Forms {
namespace {

using Clock = std::chrono::steady_clock;

// A sleep stops handling events this long before its end and sleeps the rest: handling one
// takes well under a millisecond, even a repaint of the whole area, and waking up for the end of
// the sleep may take a little longer than asked.
constexpr std::chrono::milliseconds kQuietEnd{2};

// Takes the user's input aside for HeldInput, and has it replayed from a posted event.
//
// Qt can keep input queued by itself (QEventLoop::ExcludeUserInputEvents), but its X11 port
// counts the window manager's close request (WM_DELETE_WINDOW) as input too, so a window could
// not be closed while its input waits. Instead, every event is handled as usual, and input
// events reaching a window are taken aside: mouse, keyboard, wheel, touch and tablet events, and
// the pointer entering and leaving.
class InputTaker : public QObject {
 public:
  InputTaker() : QObject(QCoreApplication::instance()) {}

  void take(bool on) {
    if (on) {
      QCoreApplication::instance()->installEventFilter(this);
    } else {
      QCoreApplication::instance()->removeEventFilter(this);
    }
  }

  void wakeForReplay() { QCoreApplication::postEvent(this, new QEvent(replayEvent())); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!receiver->isWindowType() || !(event->isInputEvent() || event->type() == QEvent::Leave) ||
        !HeldInput::MustWait()) {
      return false;
    }
    std::shared_ptr<QEvent> held(event->clone());
    QPointer<QObject> target(receiver);
    // A mouse motion adds nothing to the one just before it over the same window.
    const void* mergeKey = event->type() == QEvent::MouseMove ? receiver : nullptr;
    HeldInput::Add({[target, held] {
                      if (target) QCoreApplication::sendEvent(target, held.get());
                    },
                    mergeKey});
    return true;
  }

  bool event(QEvent* event) override {
    if (event->type() != replayEvent()) return QObject::event(event);
    HeldInput::Replay();
    return true;
  }

 private:
  static QEvent::Type replayEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
};

InputTaker& inputTaker() {
  // Made on first use, once the application exists, and gone with it.
  static QPointer<InputTaker> taker;
  if (!taker) taker = new InputTaker;
  return *taker;
}

// The event loop that waits for events in NativeSleepUntil, if one does.
QPointer<QEventLoop> waiting;

}  // namespace

void NativeMessageLoop(Form& form) {
  // Closing the last window quits the loop, and the form is the only window.
  QApplication::setQuitOnLastWindowClosed(true);
  NativeWidget(form).show();
  if (!form.IsClosed()) QApplication::exec();
}

void NativeKeepAlive(const Form& form) {
  if (!form.IsClosed()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The widgets ask Qt for their repaints themselves as they are drawn on; Qt paints them when it
// next handles its events, in the sleep.
void NativeFlushDrawing() {}

void NativeSleepUntil(const Form& form, Clock::time_point deadline) {
  NativeKeepAlive(form);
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

bool NativeSleepsKeepSchedule() { return false; }

// The desktop shows the run in its window alone.
Scanfill::RunFollower* NativeRunFollower() { return nullptr; }

void NativeFormClosed() {
  if (waiting) waiting->quit();
}

void NativeTakeInput(bool take) {
  // Whatever is left to forget once the application has gone has nothing to take.
  if (QCoreApplication::instance() != nullptr) inputTaker().take(take);
}

void NativeWakeForReplay() { inputTaker().wakeForReplay(); }

}  // namespace System::Windows::Forms
