#include "WindowCallQueue.h"

CWindowCallQueue::CWindowCallQueue(QObject* context) { moveToThread(context->thread()); }

void CWindowCallQueue::Post(std::function<void()> call) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back(std::move(call));
  }
  // A nudge per call, so that the calls also run inside an event loop that
  // an earlier call opened (a message box), as queued calls do.
  QMetaObject::invokeMethod(this, "RunPending", Qt::QueuedConnection);
}

void CWindowCallQueue::RunPending() {
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_calls.empty()) return;
      call = std::move(m_calls.front());
      m_calls.pop_front();
    }
    call();
  }
}
