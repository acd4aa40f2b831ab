#pragma once
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "OperationTree.h"
#include "UserInterface.h"

class CStatusProgressHost;
class CWindowThreadInterface;
class CWindowThreadProgressHost;
class QAbstractButton;
class CSelectDialog;
class CVELKDoc;
class CVELKView;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The main window: menus, tool bar, status bar with the progress panes, the
// operation dock "VELK操作ﾒﾆｭｰ" (tree and information box) on the right and
// the view in the middle. It is the engine's user interface while it lives:
// messages, dialogs, the tree of the current mode (whose clicks go to that
// mode's handler), the one modeless selection dialog and the information
// box; and it runs the document commands with their file dialogs and the
// usual save prompt.
class CMainFrame : public QMainWindow, public CUserInterface {
  Q_OBJECT
 public:
  // doc: borrowed, outlives the frame.
  explicit CMainFrame(CVELKDoc& doc);
  ~CMainFrame() override;

  // ---- CUserInterface ----
  bool Message(const std::string& text, bool withCancel) override;
  bool RunDialog(CDialogData& dialog) override;
  void RebuildOperationTree(int mode) override;
  void UpdateAllViews() override;
  void SelectionChanged() override;
  void SelectParentTreeItem() override { m_parentSelectionRequested = true; }
  void OpenSelectDialog(int category) override;
  void CloseSelectDialog() override;
  bool IsSelectDialogOpen() override;
  void SetInfoText(const std::string& text) override;
  void FitView() override;
  void ModifiedChanged(bool) override { UpdateTitle(); }
  void StatusText(const std::string& text) override;
  bool RunLongWork(const std::function<void()>& work, bool cancellable) override;
  // Whether long work runs now (the window then refuses model changes).
  bool IsBusy() const { return m_busy; }
  QAbstractButton* CancelButton() const { return m_cancelButton; }

  // Opens a project (after the save prompt when asked for); false when it
  // was not opened.
  bool OpenDocument(const QString& path, bool askToSave = true);

  // The file dialogs; tests replace them. Arguments: save (or open), the
  // filter in "description|pattern|...||" form, the default extension.
  using FileChooser = std::function<QString(bool save, const std::string& filter, const QString& extension)>;
  void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

  CVELKView* View() const { return m_view; }
  QTreeWidget* Tree() const { return m_tree; }
  QPlainTextEdit* InfoBox() const { return m_infoBox; }
  CSelectDialog* SelectDialog() const;
  QAction* Action(const QString& name) const;
  QWidget* ProgressPane(int pane) const;
  CStatusProgressHost* ProgressHost() const { return m_progressHost.get(); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void createActions();
  void createMenus();
  void createToolBar();
  void createStatusBar();
  void createOperationDock();
  QAction* AddAction(const QString& name, const QString& text, std::function<void()> handler);

  // The usual prompt: true when the document may be replaced.
  bool SaveModified();
  bool OnFileSave();
  bool OnFileSaveAs();
  void OnFileNew();
  void OnFileOpen();
  void OnImport(bool meshFile);
  void OnImportGmsh();
  // Reads a file (an open or an import), as long work unless the reading
  // runs its own; what the engine says meanwhile names the file.
  void ReadFile(const QString& path, const std::function<void()>& read, bool asLongWork = true);
  void OnExportResults();
  void OnExportElementResults();
  void OnExportVtk();
  void OnMode(int mode);
  void OnToggle(int& drawSwitch);
  void OnAbout();
  void OnTreeSelChanged(QTreeWidgetItem* current);
  void UpdateTitle();
  // The info box and the pick mark tell about one model, its results and
  // its mode: when any of them changed they are cleared.
  void ForgetPointInfoWhenChanged();
  // Long work runs: only the view's camera, the copy, the bars and help stay
  // in use; the cancel button shows for work that may be cancelled.
  void SetBusy(bool busy, bool cancellable);
  void UpdateCheckMarks();
  void RebuildRecentFiles();
  QString ChooseFile(bool save, const std::string& filter, const QString& extension);

  CVELKDoc& m_doc;  // borrowed
  CVELKView* m_view = nullptr;          // owned by the widget tree, as are the widgets below
  QTreeWidget* m_tree = nullptr;
  QPlainTextEdit* m_infoBox = nullptr;
  QToolBar* m_toolBar = nullptr;
  QWidget* m_panes[2] = {nullptr, nullptr};
  QLabel* m_ready = nullptr;
  QMenu* m_fileMenu = nullptr;
  QAction* m_recentAnchor = nullptr;  // the separator after the recent files
  std::vector<QAction*> m_recentActions;
  QActionGroup* m_modeGroup = nullptr;
  std::map<QString, QAction*> m_actions;
  QPointer<CSelectDialog> m_selectDialog;  // the one modeless selection dialog
  std::unique_ptr<COperationHandler> m_treeHandler;  // of the current mode; null: none
  std::unique_ptr<CStatusProgressHost> m_progressHost;
  // What the engine talks to, from the window's thread or a worker's.
  std::unique_ptr<CWindowThreadInterface> m_threadSafeUi;
  std::unique_ptr<CWindowThreadProgressHost> m_threadSafeProgress;
  QAbstractButton* m_cancelButton = nullptr;  // in the status bar
  bool m_busy = false;
  bool m_closeAfterWork = false;  // closing waits for the running work
  std::vector<QPointer<QWidget>> m_disabledWhileBusy;
  std::vector<QAction*> m_actionsDisabledWhileBusy;
  // What the info box and the pick mark were about.
  struct CPointInfoSubject {
    unsigned model = 0;
    int mode = -1;
    int calculated = 0;
    unsigned results = 0;
    bool operator==(const CPointInfoSubject&) const = default;
  };
  CPointInfoSubject m_pointInfoSubject;
  bool m_parentSelectionRequested = false;
  int m_handlerDepth = 0;
  int m_pendingTreeMode = -1;  // a rebuild asked for while a handler ran
  QString m_fileBeingRead;      // the file an open or import reads now, for its messages
  FileChooser m_chooseFile;
  CUserInterface* m_previousUi = nullptr;
};
