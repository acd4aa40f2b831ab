#pragma once
#include <QObject>
#include <QThread>
#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include "ProgressBar.h"
#include "UserInterface.h"
#include "WindowCallQueue.h"

// Runs fn on the window's thread (the queue's) and returns its result: at
// once when called there, else through the queue, so that work on another
// thread waits until the window has answered. The window thread must not
// wait for that other thread meanwhile (it runs its event loop instead). A
// call that the window drops unrun (it closed) returns a default result.
template <class Fn>
auto CallOnThreadOf(CWindowCallQueue& queue, Fn fn) -> decltype(fn()) {
  using Result = decltype(fn());
  if (QThread::currentThread() == queue.thread()) return fn();
  auto done = std::make_shared<std::promise<Result>>();
  std::future<Result> answer = done->get_future();
  queue.Post([done, &fn] {
    try {
      if constexpr (std::is_void_v<Result>) {
        fn();
        done->set_value();
      } else {
        done->set_value(fn());
      }
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  try {
    return answer.get();
  } catch (const std::future_error&) {
    return Result();
  }
}

// The engine's user interface for every thread: calls from the window's
// thread go straight to the window, calls from a worker (a calculation
// running as long work) are carried over to the window's thread and wait
// for its answer.
class CWindowThreadInterface : public CUserInterface {
 public:
  // target: borrowed; the calls run on the thread of context (the window).
  CWindowThreadInterface(CUserInterface& target, QObject* context) : m_target(target), m_queue(context) {}

  bool Message(const std::string& text, bool withCancel) override {
    return CallOnThreadOf(m_queue, [&] { return m_target.Message(text, withCancel); });
  }
  bool RunDialog(CDialogData& dialog) override {
    return CallOnThreadOf(m_queue, [&] { return m_target.RunDialog(dialog); });
  }
  void RebuildOperationTree(int mode) override {
    CallOnThreadOf(m_queue, [&] { m_target.RebuildOperationTree(mode); });
  }
  void UpdateAllViews() override {
    CallOnThreadOf(m_queue, [&] { m_target.UpdateAllViews(); });
  }
  void SelectionChanged() override {
    CallOnThreadOf(m_queue, [&] { m_target.SelectionChanged(); });
  }
  void SelectParentTreeItem() override {
    CallOnThreadOf(m_queue, [&] { m_target.SelectParentTreeItem(); });
  }
  void OpenSelectDialog(int category) override {
    CallOnThreadOf(m_queue, [&] { m_target.OpenSelectDialog(category); });
  }
  void CloseSelectDialog() override {
    CallOnThreadOf(m_queue, [&] { m_target.CloseSelectDialog(); });
  }
  bool IsSelectDialogOpen() override {
    return CallOnThreadOf(m_queue, [&] { return m_target.IsSelectDialogOpen(); });
  }
  void SetInfoText(const std::string& text) override {
    CallOnThreadOf(m_queue, [&] { m_target.SetInfoText(text); });
  }
  void FitView() override {
    CallOnThreadOf(m_queue, [&] { m_target.FitView(); });
  }
  void ModifiedChanged(bool modified) override {
    CallOnThreadOf(m_queue, [&] { m_target.ModifiedChanged(modified); });
  }
  void StatusText(const std::string& text) override {
    CallOnThreadOf(m_queue, [&] { m_target.StatusText(text); });
  }
  bool RunLongWork(const std::function<void()>& work, bool cancellable) override {
    // Long work asked for by long work runs inside it.
    if (QThread::currentThread() != m_queue.thread()) {
      work();
      return true;
    }
    return m_target.RunLongWork(work, cancellable);
  }

 private:
  CUserInterface& m_target;  // borrowed
  CWindowCallQueue m_queue;  // on the window's thread
};

// The progress bars for every thread, likewise. Positions from a worker are
// posted without waiting (the work goes on); creating a bar waits for its
// answer. Posts keep their order.
class CWindowThreadProgressHost : public CProgressHost {
 public:
  // target: borrowed; the calls run on the thread of context (the window).
  CWindowThreadProgressHost(CProgressHost& target, QObject* context) : m_target(target), m_queue(context) {}

  bool CreateBar(int pane, const std::string& text, int widthLimit) override {
    if (pane >= 0 && pane < kPanes) m_lastPos[pane] = -1;
    return CallOnThreadOf(m_queue, [&] { return m_target.CreateBar(pane, text, widthLimit); });
  }
  void SetRange(int pane, int lower, int upper) override {
    Post([=, this] { m_target.SetRange(pane, lower, upper); });
  }
  void SetPos(int pane, int pos) override {
    // The dense elimination reports every step: only changes are posted.
    if (pane >= 0 && pane < kPanes && m_lastPos[pane].exchange(pos) == pos) return;
    Post([=, this] { m_target.SetPos(pane, pos); });
  }
  void SetPhase(int pane, int from, int to, double seconds) override {
    if (pane >= 0 && pane < kPanes) m_lastPos[pane] = -1;
    Post([=, this] { m_target.SetPhase(pane, from, to, seconds); });
  }
  void DestroyBar(int pane) override {
    Post([=, this] { m_target.DestroyBar(pane); });
  }

 private:
  template <class Fn>
  void Post(Fn fn) {
    if (QThread::currentThread() == m_queue.thread())
      fn();
    else
      m_queue.Post(std::move(fn));
  }

  static constexpr int kPanes = 3;
  CProgressHost& m_target;  // borrowed
  CWindowCallQueue m_queue;  // on the window's thread
  std::atomic<int> m_lastPos[kPanes] = {-1, -1, -1};
};
