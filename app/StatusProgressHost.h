#pragma once
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include "ProgressBar.h"

// The solver's progress bars inside the status bar's two panes ("処理中",
// 200 pixels each). Long work runs on a worker thread (its positions come
// over through CWindowThreadProgressHost), so the bars repaint with the
// event loop; during a phase of known length the bar moves on by itself.
class CStatusProgressHost : public CProgressHost {
 public:
  // panes: the two pane widgets, owned by the status bar.
  CStatusProgressHost(QWidget* pane1, QWidget* pane2);
  ~CStatusProgressHost() override;

  bool CreateBar(int pane, const std::string& text, int widthLimit) override;
  void SetRange(int pane, int lower, int upper) override;
  void SetPos(int pane, int pos) override;
  void SetPhase(int pane, int from, int to, double seconds) override;
  void DestroyBar(int pane) override;
  QProgressBar* Bar(int pane) const { return Valid(pane) ? m_bars[pane - 1] : nullptr; }
  // Halted, the bars stand where they are and take no positions or phases:
  // the work they show was cancelled and only runs on to its next stop.
  void SetHalted(bool halted);
  bool IsHalted() const { return m_halted; }

 private:
  struct CPhase {
    bool running = false;
    int from = 0, to = 0;
    double seconds = 0;
    QElapsedTimer clock;
  };
  static bool Valid(int pane) { return pane == 1 || pane == 2; }
  void MovePhases();

  QWidget* m_panes[2];                           // borrowed
  QProgressBar* m_bars[2] = {nullptr, nullptr};  // children of the panes
  CPhase m_phases[2];
  QTimer m_ticker;  // moves the bars through their phases
  bool m_halted = false;
};
