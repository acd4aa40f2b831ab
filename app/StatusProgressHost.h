#pragma once
#include <QProgressBar>
#include <QWidget>

#include "ProgressBar.h"

// The solver's progress bars inside the status bar's two panes ("処理中",
// 200 pixels each). A calculation runs on the user-interface thread, so the
// bar repaints itself at once instead of waiting for the event loop.
class CStatusProgressHost : public CProgressHost {
 public:
  // panes: the two pane widgets, owned by the status bar.
  CStatusProgressHost(QWidget* pane1, QWidget* pane2) : m_panes{pane1, pane2} {}
  ~CStatusProgressHost() override;

  bool CreateBar(int pane, const std::string& text, int widthLimit) override;
  void SetRange(int pane, int lower, int upper) override;
  void SetPos(int pane, int pos) override;
  void DestroyBar(int pane) override;
  QProgressBar* Bar(int pane) const { return Valid(pane) ? m_bars[pane - 1] : nullptr; }

 private:
  static bool Valid(int pane) { return pane == 1 || pane == 2; }
  QWidget* m_panes[2];                        // borrowed
  QProgressBar* m_bars[2] = {nullptr, nullptr};  // children of the panes
};
