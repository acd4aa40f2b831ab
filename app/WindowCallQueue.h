#pragma once
#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

// The calls that other threads hand to the window's thread, run there in the
// order they came. The queue's own lock orders each call after what its
// thread did before posting it, where Qt's queued functors are ordered only
// by locks inside Qt that thread checkers cannot see; the nudge that wakes
// the window's thread is a plain queued slot call, made wholly inside Qt.
class CWindowCallQueue : public QObject {
  Q_OBJECT
 public:
  // Lives on the thread of context (the window's).
  explicit CWindowCallQueue(QObject* context);

  // From any thread: the call runs on the window's thread at its next event.
  void Post(std::function<void()> call);

 private:
  Q_INVOKABLE void RunPending();

  std::mutex m_mutex;
  std::deque<std::function<void()>> m_calls;  // guarded by m_mutex
};
