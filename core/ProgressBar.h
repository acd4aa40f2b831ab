#pragma once
#include <string>

// Where progress bars appear: the main window's status bar, a terminal line,
// or a test's recorder. Panes are the status-bar panes of the main window.
class CProgressHost {
 public:
  virtual ~CProgressHost() = default;
  // Creates a bar in the pane; false when none can be shown there.
  virtual bool CreateBar(int pane, const std::string& text, int widthLimit) = 0;
  virtual void SetRange(int pane, int lower, int upper) {}
  virtual void SetPos(int pane, int pos) = 0;
  // A phase of the work that should take about `seconds`: the bar stands at
  // `from` and moves on toward `to` while the phase runs, stopping short of
  // `to` until the next position comes. A host that cannot move the bar by
  // itself shows `from`.
  virtual void SetPhase(int pane, int from, int to, double seconds) { SetPos(pane, from); }
  // Removes the bar and restores the idle prompt of the status bar.
  virtual void DestroyBar(int pane) = 0;
};

// Installs the host for the calling thread's process; null removes it. Bars are
// shown only on the thread that installed the host, so solves running on
// worker threads stay silent.
void SetProgressHost(CProgressHost* host);
CProgressHost* GetProgressHost();

// A progress control inside one status-bar pane, range 0..100 by default.
// Create fails (and the work goes on without a bar) when there is no host.
class CProgressBar {
 public:
  CProgressBar() = default;
  CProgressBar(const CProgressBar&) = delete;
  CProgressBar& operator=(const CProgressBar&) = delete;
  ~CProgressBar();

  bool Create(int pane, const std::string& text = {}, int widthLimit = 0);
  void SetRange(int lower, int upper);
  void SetPos(int pos);
  void SetPhase(int from, int to, double seconds);
  bool IsCreated() const { return m_host != nullptr; }

 private:
  CProgressHost* m_host = nullptr;  // borrowed; null when not created
  int m_pane = 0;
};
