#pragma once
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>

// Answers the modal windows that a command opens (message boxes, dialogs,
// the colour dialog) while the command's own event loop runs: each queued
// step waits for a modal window with its title and then acts on it.
class CModalScript : public QObject {
 public:
  struct CStep {
    std::function<bool(QWidget*)> match;
    std::function<void(QWidget*)> act;
  };

  CModalScript() {
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    m_timer.start();
  }
  // The next modal window with the title.
  void Then(const QString& title, std::function<void(QWidget*)> act) {
    m_steps.push_back({[title](QWidget* w) { return w->windowTitle() == title; }, std::move(act)});
  }
  // The next modal window that the predicate accepts.
  void ThenWhen(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> act) {
    m_steps.push_back({std::move(match), std::move(act)});
  }
  bool Done() const { return m_steps.empty(); }
  QStringList Seen() const { return m_seen; }
  QStringList Unexpected() const { return m_unexpectedTexts; }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (m_starting || !modal || !modal->isVisible()) return;
    if (m_steps.empty() || !m_steps.front().match(modal)) {
      // A window nobody expected fails the test instead of hanging it.
      if (modal != m_unexpected) {
        m_unexpected = modal;
        m_unexpectedSince.start();
      } else if (m_unexpectedSince.elapsed() > 3000) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        m_unexpectedTexts << modal->windowTitle() + ": " + (box ? box->text() : QString());
        qWarning() << "unexpected window" << m_unexpectedTexts.back();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        m_unexpected = nullptr;
      }
      return;
    }
    auto step = std::make_shared<CStep>(std::move(m_steps.front()));
    m_steps.pop_front();
    m_seen << modal->windowTitle();
    // The step may open the next modal window and run its loop; it runs from
    // a timer of its own, as Qt does not fire this one again while its slot
    // is still running.
    m_starting = true;
    QPointer<QWidget> target(modal);
    QTimer::singleShot(0, this, [this, step, target] {
      m_starting = false;
      if (target) step->act(target);
    });
  }

  QTimer m_timer;
  bool m_starting = false;  // a step is scheduled but has not begun
  QPointer<QWidget> m_unexpected;
  QElapsedTimer m_unexpectedSince;
  QStringList m_unexpectedTexts;
  std::deque<CStep> m_steps;
  QStringList m_seen;
};
