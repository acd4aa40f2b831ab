/*
 * Builds the main window and routes commands between menus, operation tree, view and document.
 * Actions are created once under string keys, which the menus, the tool bar and the check marks
 * look up. While it exists, the window also serves the engine as user interface and progress host,
 * through wrappers that it installs globally. Long work runs on a worker thread while a nested
 * event loop keeps the window responsive, and SetBusy disables the commands that could change the
 * model. Menu commands that replace the model first offer to save changes, then close the
 * selection dialog and end in UpdateAllViews, which brings drawing, title and check marks into
 * line.
 */
#include "MainFrame.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <thread>

#include "LibraryDetail.h"
#include "AppSettings.h"
#include "AppState.h"
#include "Document.h"
#include "FileFilters.h"
#include "DialogWindows.h"
#include "ElementResultTable.h"
#include "GmshImportCommand.h"
#include "LibraryDetail.h"
#include "Messages.h"
#include "Profile.h"
#include "ProgressBar.h"
#include "SelectDialog.h"
#include "SettingSheet.h"
#include "StatusProgressHost.h"
#include "TreeCommands.h"
#include "VELKView.h"
#include "VtkExport.h"
#include "WindowThread.h"
#include "WorkCancel.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
QString WindowText(const std::string& s) { return Q(s).replace("\r\n", "\n"); }

// Opens a help page in the system's browser. The pages that come with the
// program are put into the data folder the first time they are asked for.
void OpenHelpPage(const std::string& address) {
  const QUrl url(Q(address));
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
    // The name is appended directly, so DataFolder() has to end with a separator.
    const QString folder = Q(DataFolder()) + "manual/";
    QDir().mkpath(folder);
    // Both pages are copied whichever was asked for. QFile::copy does not overwrite, so a page
    // already in the folder stays as it is.
    for (const char* page : {"index.html", "home.html"})
      QFile::copy(QString(":/manual/") + page, folder + page);
  }
  QDesktopServices::openUrl(url);
}
}  // namespace

CMainFrame::CMainFrame(CVELKDoc& doc) : m_doc(doc) {
  m_view = new CVELKView(this);
  setCentralWidget(m_view);
  // The order of these calls matters: the menus look up the actions, createMenus() makes the tool
  // bar that createToolBar() fills, and createStatusBar() makes the progress host that is wrapped
  // below. The tree can be filled only after createOperationDock() has made it.
  createActions();
  createMenus();
  createToolBar();
  createStatusBar();
  createOperationDock();
  m_previousUi = &UserInterface();
  m_threadSafeUi = std::make_unique<CWindowThreadInterface>(*this, this);
  m_threadSafeProgress = std::make_unique<CWindowThreadProgressHost>(*m_progressHost, this);
  SetUserInterface(m_threadSafeUi.get());
  SetProgressHost(m_threadSafeProgress.get());
  RebuildOperationTree(g_analysisMode);
  UpdateTitle();
  UpdateCheckMarks();
  resize(1024, 768);
}

CMainFrame::~CMainFrame() {
  app_settings::SaveAnalysisMode(g_analysisMode);
  // Deleted here because Qt would delete child windows in the QWidget destructor, when this
  // class's own members are already gone.
  if (m_selectDialog) delete m_selectDialog.data();
  // The wrappers are members and die with this object, so the global settings must let go of them
  // first.
  SetProgressHost(nullptr);
  SetUserInterface(nullptr);
}

// ---- Construction ----

QAction* CMainFrame::AddAction(const QString& name, const QString& text, std::function<void()> handler) {
  // The name is the key for Action() and for the list of actions that stay enabled during long
  // work. The lambda drops the checked flag that triggered() carries.
  auto* action = new QAction(text, this);
  connect(action, &QAction::triggered, this, [handler] { handler(); });
  m_actions[name] = action;
  return action;
}

// Callers such as UpdateCheckMarks() use the result without testing it, so a name they pass must
// have been registered in createActions() or createMenus().
QAction* CMainFrame::Action(const QString& name) const {
  auto it = m_actions.find(name);
  return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::createActions() {
  // Splits a text at the line feed into status bar tip and tool tip. For "fit", the sentence
  // before the line feed goes to the status bar and the short word after it to the tool tip; a
  // missing second part would give an empty tool tip.
  auto prompt = [](QAction* a, const char* text) {
    const QStringList parts = QString(text).split('\n');
    a->setStatusTip(parts.value(0));
    a->setToolTip(parts.value(1));
  };
  QAction* a = AddAction("new", "新規作成(&N)\tCtrl+N", [this] { OnFileNew(); });
  a->setShortcut(QKeySequence("Ctrl+N"));
  a->setIcon(QIcon(":/icons/new.xpm"));
  a = AddAction("open", "開く(&O)...\tCtrl+O", [this] { OnFileOpen(); });
  a->setShortcut(QKeySequence("Ctrl+O"));
  a->setIcon(QIcon(":/icons/open.xpm"));
  a = AddAction("save", "上書き保存(&S)\tCtrl+S", [this] { OnFileSave(); });
  a->setShortcut(QKeySequence("Ctrl+S"));
  a->setIcon(QIcon(":/icons/save.xpm"));
  AddAction("saveAs", "名前を付けて保存(&A)...", [this] { OnFileSaveAs(); });
  AddAction("importVor", "*.vor(&V)", [this] { OnImport(true); });
  AddAction("importTxt", "*.txt(&T)", [this] { OnImport(false); });
  AddAction("importGmsh", "Gmsh(*.msh, *.geo)(&G)", [this] { OnImportGmsh(); });
  AddAction("exportResults", "計算結果(&R)", [this] { OnExportResults(); });
  AddAction("exportElementResults", "要素の計算結果(&L)", [this] { OnExportElementResults(); });
  AddAction("exportVtk", "VTK(*.vtu, *.pvd)(&K)", [this] { OnExportVtk(); });
  AddAction("exit", "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", [this] { close(); });

  // An action group is exclusive by default, so checking one mode unchecks the others. The mode
  // numbers 0 to 3 must match the array order in UpdateCheckMarks().
  m_modeGroup = new QActionGroup(this);
  const struct {
    const char* name;
    const char* text;
    int mode;
  } modes[] = {{"modeStructure", "構造(&S)", 0}, {"modeAcoustic", "音響(&A)", 1}, {"modeHeat", "伝熱(&H)", 2},
               {"modeFlow", "流体(&F)", 3}};
  for (const auto& m : modes) {
    a = AddAction(m.name, m.text, [this, mode = m.mode] { OnMode(mode); });
    a->setCheckable(true);
    m_modeGroup->addAction(a);
  }
  a = AddAction("modeMagnetic", "磁場(&E)", [] {});
  a->setEnabled(false);

  a = AddAction("copy", "画面ｺﾋﾟｰ(&C)", [this] { m_view->CopyViewToClipboard(); });
  a->setIcon(QIcon(":/icons/copy.xpm"));
  prompt(a, "画面を画像としてｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ\n画面ｺﾋﾟｰ");
  AddAction("memo", "ﾒﾓ情報(&I)", [] { EditMemo(); });

  a = AddAction("fit", "ﾌｨｯﾄ(&F)", [this] { m_view->FitToModel(); });
  a->setIcon(QIcon(":/icons/fit.xpm"));
  prompt(a, "ﾓﾃﾞﾙを画面にﾌｨｯﾄさせます\nﾌｨｯﾄ");
  const struct {
    const char* name;
    const char* text;
    const char* icon;
    const char* prompt;
    int* drawSwitch;
  } toggles[] = {
      {"showNodes", "節点(&N)", ":/icons/nodes.xpm", "節点を表示\n節点を表示", &g_showNodes},
      {"showElements", "要素(&E)", ":/icons/elements.xpm", "要素を表示\n要素を表示", &g_showElements},
      {"showLines", "外形ﾗｲﾝ(&L)", ":/icons/lines.xpm", "外形ﾗｲﾝを表示\n外形ﾗｲﾝ表示", &g_showLines},
      {"showBCs", "境界条件(&B)", ":/icons/conditions.xpm", "境界条件を表示\n境界条件表示", &g_showBCs},
  };
  for (const auto& t : toggles) {
    // The pointer to the global switch is copied into the handler, because the table entry it
    // comes from is gone when the action is triggered.
    a = AddAction(t.name, t.text, [this, s = t.drawSwitch] { OnToggle(*s); });
    a->setCheckable(true);
    a->setIcon(QIcon(t.icon));
    prompt(a, t.prompt);
  }
  a = AddAction("selectDialog", "選択ﾀﾞｲｱﾛｸﾞ(&D)", [this] { OpenSelectDialog(10); });
  prompt(a, "選択ﾀﾞｲｱﾛｸﾞを表示します。\n選択ﾀﾞｲｱﾛｸﾞ");
  a = AddAction("settings", "設定(&S)", [] { RunSettingsCommand(); });
  a->setIcon(QIcon(":/icons/settings.xpm"));
  prompt(a, "設定\n設定");

  AddAction("manual", "目次(&C)", [] { OpenHelpPage(app_settings::ManualUrl()); });
  AddAction("homePage", "ﾎｰﾑﾍﾟｰｼﾞ(&H)", [] { OpenHelpPage(app_settings::HomePageUrl()); });
  a = AddAction("about", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", [this] { OnAbout(); });
  a->setIcon(QIcon(":/icons/about.xpm"));
}

void CMainFrame::createMenus() {
  m_fileMenu = menuBar()->addMenu("ﾌｧｲﾙ(&F)");
  for (const char* name : {"new", "open", "save", "saveAs"}) m_fileMenu->addAction(Action(name));
  m_fileMenu->addSeparator();
  QMenu* import = m_fileMenu->addMenu("ｲﾝﾎﾟｰﾄ(&I)");
  import->addAction(Action("importVor"));
  import->addAction(Action("importTxt"));
  import->addAction(Action("importGmsh"));
  QMenu* exportMenu = m_fileMenu->addMenu("ｴｸｽﾎﾟｰﾄ(&E)");
  exportMenu->addAction(Action("exportResults"));
  exportMenu->addAction(Action("exportVtk"));
  exportMenu->addAction(Action("exportElementResults"));
  m_fileMenu->addSeparator();
  // RebuildRecentFiles() inserts its entries before this separator, which keeps them above the
  // exit command. It has to be set before that function is first called.
  m_recentAnchor = m_fileMenu->addSeparator();
  m_fileMenu->addAction(Action("exit"));
  RebuildRecentFiles();

  QMenu* mode = menuBar()->addMenu("解析ﾓｰﾄﾞ(&M)");
  for (const char* name : {"modeStructure", "modeAcoustic", "modeHeat", "modeFlow", "modeMagnetic"})
    mode->addAction(Action(name));

  QMenu* edit = menuBar()->addMenu("編集(&E)");
  edit->addAction(Action("copy"));
  edit->addAction(Action("memo"));

  QMenu* view = menuBar()->addMenu("表示(&V)");
  // Made here rather than in createToolBar() because the view menu needs its toggle action.
  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName("toolBar");
  QAction* toolBarToggle = m_toolBar->toggleViewAction();
  toolBarToggle->setText("ﾂｰﾙ ﾊﾞｰ(&T)");
  m_actions["toolBar"] = toolBarToggle;
  view->addAction(toolBarToggle);
  // The triggered handler is empty since the work hangs on toggled, which also fires when code
  // changes the check mark.
  QAction* statusToggle = AddAction("statusBar", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", [] {});
  statusToggle->setCheckable(true);
  statusToggle->setChecked(true);
  connect(statusToggle, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  view->addAction(statusToggle);
  view->addSeparator();
  for (const char* name : {"fit", "showNodes", "showElements", "showLines", "showBCs"}) view->addAction(Action(name));
  view->addSeparator();
  view->addAction(Action("selectDialog"));
  view->addAction(Action("settings"));

  QMenu* help = menuBar()->addMenu("ﾍﾙﾌﾟ(&H)");
  help->addAction(Action("manual"));
  help->addAction(Action("homePage"));
  help->addAction(Action("about"));
}

void CMainFrame::createToolBar() {
  m_toolBar->setIconSize(QSize(16, 15));
  for (const char* name : {"new", "open", "save"}) m_toolBar->addAction(Action(name));
  m_toolBar->addSeparator();
  m_toolBar->addAction(Action("copy"));
  m_toolBar->addSeparator();
  for (const char* name : {"fit", "showNodes", "showElements", "showLines", "showBCs", "settings"})
    m_toolBar->addAction(Action(name));
  m_toolBar->addSeparator();
  m_toolBar->addAction(Action("about"));
  addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::createStatusBar() {
  m_ready = new QLabel("ﾚﾃﾞｨ");
  statusBar()->addWidget(m_ready, 1);
  for (int i = 0; i < 2; ++i) {
    m_panes[i] = new QWidget;
    m_panes[i]->setFixedWidth(200);
    m_panes[i]->setAccessibleName("処理中");
    auto* layout = new QHBoxLayout(m_panes[i]);
    layout->setContentsMargins(0, 0, 0, 0);
    statusBar()->addPermanentWidget(m_panes[i]);
  }
  m_progressHost = std::make_unique<CStatusProgressHost>(m_panes[0], m_panes[1]);
  auto* cancel = new QPushButton("中止");
  cancel->setToolTip("実行中の計算を中止します");
  // Without focus the button cannot be pressed by a stray Space or Enter, and clicking it leaves
  // the focus where it was.
  cancel->setFocusPolicy(Qt::NoFocus);
  cancel->hide();
  // A click requests the stop and returns at once; the window stays busy until the work itself
  // ends. The button is disabled after the first click, and SetBusy() sets its state again for the
  // next run.
  connect(cancel, &QPushButton::clicked, this, [this] {
    work_cancel::Request();
    m_progressHost->SetHalted(true);
    m_cancelButton->setEnabled(false);
  });
  statusBar()->addPermanentWidget(cancel);
  m_cancelButton = cancel;
}

CSelectDialog* CMainFrame::SelectDialog() const { return m_selectDialog.data(); }

// Panes are numbered 1 and 2 for callers, so pane 2 is m_panes[1]; other numbers give null.
QWidget* CMainFrame::ProgressPane(int pane) const { return pane == 1 || pane == 2 ? m_panes[pane - 1] : nullptr; }

void CMainFrame::createOperationDock() {
  auto* dock = new QDockWidget("VELK操作ﾒﾆｭｰ", this);
  dock->setObjectName("operationBar");
  // The dock cannot be closed: the menu has no command to bring it back.
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  m_tree = new QTreeWidget;
  m_tree->setHeaderHidden(true);
  m_tree->setRootIsDecorated(true);
  m_infoBox = new QPlainTextEdit;
  m_infoBox->setReadOnly(true);
  m_infoBox->setMaximumHeight(160);
  layout->addWidget(m_tree, 1);
  layout->addWidget(m_infoBox);
  dock->setWidget(content);
  dock->setMinimumWidth(190);
  addDockWidget(Qt::RightDockWidgetArea, dock);
  connect(m_tree, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnTreeSelChanged(current); });
}

// ---- The user interface of the engine ----

bool CMainFrame::Message(const std::string& text, bool withCancel) {
  // What a library said is detail, shown apart from the program's text.
  const CMessageParts parts = SplitLibraryDetail(text);
  QMessageBox box(QMessageBox::Information, "VELK", WindowText(parts.message),
                  withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, this);
  if (!parts.detail.empty()) box.setDetailedText(WindowText(parts.detail));
  // What is said while a file is read is said about that file.
  if (!m_fileBeingRead.isEmpty()) box.setInformativeText(m_fileBeingRead);
  box.button(QMessageBox::Ok)->setText("OK");
  if (withCancel) box.button(QMessageBox::Cancel)->setText("ｷｬﾝｾﾙ");
  box.exec();
  // Without a cancel button the answer is true however the box was closed. With one, only OK
  // counts, so Esc is a refusal.
  return box.clickedButton() == box.button(QMessageBox::Ok) || !withCancel;
}

bool CMainFrame::RunDialog(CDialogData& dialog) { return RunDialogWindow(dialog, this); }

void CMainFrame::RebuildOperationTree(int mode) {
  if (m_handlerDepth > 0) {
    // The handler that is running belongs to the tree being replaced.
    m_pendingTreeMode = mode;
    // Only the latest request is kept. OnTreeSelChanged() carries it out once the outermost
    // handler has returned.
    return;
  }
  // Clearing and refilling the tree changes the current item, and the signal would run
  // OnTreeSelChanged() on a half-built tree.
  const QSignalBlocker block(m_tree);
  m_tree->clear();
  m_treeHandler = CreateOperationHandler(mode);
  // A mode without a handler still shows its default tree, but OnTreeSelChanged() ignores
  // selections in it.
  const CTreeItem tree = m_treeHandler ? m_treeHandler->BuildTree() : DefaultModeTree(mode);
  if (tree.text.empty()) return;
  // Adds the children of an item depth first. The lambda is held in a std::function so that it can
  // call itself.
  std::function<void(QTreeWidgetItem*, const CTreeItem&)> add = [&](QTreeWidgetItem* parent, const CTreeItem& item) {
    for (const auto& child : item.children) add(new QTreeWidgetItem(parent, QStringList(Q(child.text))), child);
  };
  auto* root = new QTreeWidgetItem(m_tree, QStringList(Q(tree.text)));
  add(root, tree);
  root->setExpanded(true);
  // With no current item, the first click on any entry counts as a change and reaches the handler.
  m_tree->setCurrentItem(nullptr);
}

void CMainFrame::OnTreeSelChanged(QTreeWidgetItem* current) {
  if (!current || !m_treeHandler) return;
  // A handler identifies an entry by its own text and its parent's, so equal texts under different
  // parents can be told apart. A top-level entry has an empty parent text.
  const std::string text = current->text(0).toStdString();
  const std::string parent = current->parent() ? current->parent()->text(0).toStdString() : "";
  m_parentSelectionRequested = false;
  // A counter rather than a flag, since a handler may cause another selection change before it
  // returns; the tree must survive until the outermost call is done.
  ++m_handlerDepth;
  m_treeHandler->OnTreeItem(text, parent);
  --m_handlerDepth;
  if (m_handlerDepth == 0 && m_pendingTreeMode >= 0) {
    const int mode = m_pendingTreeMode;
    // Reset before the rebuild; -1 means that no rebuild is waiting, as modes count from 0.
    m_pendingTreeMode = -1;
    RebuildOperationTree(mode);
    // The rebuild has deleted the item that current points to, so nothing below may run.
    return;
  }
  if (m_parentSelectionRequested && current->parent()) {
    // Cleared first because setCurrentItem() re-enters this function for the parent. With the
    // parent current, clicking the same child again is a change and runs its handler once more.
    m_parentSelectionRequested = false;
    m_tree->setCurrentItem(current->parent());
  }
}

void CMainFrame::UpdateAllViews() {
  // Comes before the redraw so that a pick that no longer fits the model is not drawn again.
  ForgetPointInfoWhenChanged();
  m_view->SceneChangedRedraw();
  UpdateTitle();
  UpdateCheckMarks();
}

void CMainFrame::SelectionChanged() {
  m_view->Scene().SelectionChanged();
  m_view->update();
}

void CMainFrame::OpenSelectDialog(int category) {
  g_selectKind = category;
  if (m_selectDialog) delete m_selectDialog.data();
  // Shown with show(), not exec(), so the main window stays usable while it is open. No caller
  // waits for its end, so the dialog has to delete itself.
  m_selectDialog = new CSelectDialog(category, this);
  m_selectDialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(m_selectDialog, &QDialog::finished, m_selectDialog, &QObject::deleteLater);
  m_selectDialog->show();
}

void CMainFrame::CloseSelectDialog() {
  if (m_selectDialog) delete m_selectDialog.data();
  g_selectKind = 0;
}

bool CMainFrame::IsSelectDialogOpen() { return m_selectDialog && m_selectDialog->isVisible(); }

void CMainFrame::SetInfoText(const std::string& text) { m_infoBox->setPlainText(WindowText(text)); }

void CMainFrame::ForgetPointInfoWhenChanged() {
  const CAnalysis* analysis = m_doc.Analysis();
  // Four values identify what the point information describes; a missing analysis counts as 0 for
  // the last two. Switching the nodes on or off changes none of them, so the text stays, while a
  // new result revision clears both text and pick.
  const CPointInfoSubject now{m_doc.ModelGeneration(), g_analysisMode, analysis ? analysis->m_calculated : 0,
                              analysis ? analysis->m_resultRevision : 0};
  if (now == m_pointInfoSubject) return;
  m_pointInfoSubject = now;
  SetInfoText("");
  m_view->Scene().ClearPick();
}

void CMainFrame::FitView() { m_view->FitToModel(); }

void CMainFrame::StatusText(const std::string& text) { statusBar()->showMessage(Q(text)); }

bool CMainFrame::RunLongWork(const std::function<void()>& work, bool cancellable) {
  // Work started from within long work runs directly on the calling thread, under the busy state
  // already set. It returns true here, and the outer call reports whether the run was stopped.
  if (m_busy) {
    work();
    return true;
  }
  work_cancel::Begin();
  SetBusy(true, cancellable);
  QEventLoop loop;
  std::exception_ptr failure;
  // Capturing locals by reference works because join() below comes before they go out of scope. If
  // the work ends before exec() starts, the queued quit waits in this thread's event queue and
  // still ends the loop.
  std::thread worker([&] {
    // The solver's bars belong to the thread that calculates.
    SetProgressHost(m_threadSafeProgress.get());
    try {
      work();
    } catch (...) {
      // An exception that left the thread function would terminate the program, so it is carried
      // over and rethrown on the window's thread once the window is usable again.
      failure = std::current_exception();
    }
    // By name: the worker allocates nothing that the window's thread frees
    // (a thread checker cannot see the locks inside Qt).
    QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
  });
  // The window repaints and answers the worker's messages meanwhile.
  loop.exec();
  worker.join();
  SetProgressHost(m_threadSafeProgress.get());
  // Read before End(), while the run it asks about is still open.
  const bool stopped = work_cancel::Stopped();
  work_cancel::End();
  SetBusy(false, false);
  // The drawing is rebuilt from the model as the work left it.
  m_view->SceneChangedRedraw();
  if (failure) std::rethrow_exception(failure);
  // closeEvent() refused a close during the work and left this flag. The timer defers the new
  // close until control returns to the event loop, so the caller of this function can finish
  // first.
  if (m_closeAfterWork) {
    m_closeAfterWork = false;
    QTimer::singleShot(0, this, &QWidget::close);
  }
  return !stopped;
}

void CMainFrame::SetBusy(bool busy, bool cancellable) {
  m_busy = busy;
  m_view->SetFrozen(busy);
  if (busy) {
    // Everything that could change the model waits; the view's camera, the
    // copy of the picture, the bars and the help pages stay.
    static const QStringList kKept = {"fit", "copy", "toolBar", "statusBar", "manual", "homePage", "about"};
    // Only actions that are enabled now are switched off and remembered, so one that was already
    // disabled, such as "modeMagnetic", is not enabled when the work ends.
    for (const auto& [name, action] : m_actions)
      if (!kKept.contains(name) && action->isEnabled()) {
        action->setEnabled(false);
        m_actionsDisabledWhileBusy.push_back(action);
      }
    // The recent files are not registered in m_actions, so they need a pass of their own.
    for (QAction* a : m_recentActions)
      if (a->isEnabled()) {
        a->setEnabled(false);
        m_actionsDisabledWhileBusy.push_back(a);
      }
    for (QWidget* w : {static_cast<QWidget*>(m_tree), static_cast<QWidget*>(m_selectDialog.data())})
      if (w && w->isEnabled()) {
        w->setEnabled(false);
        m_disabledWhileBusy.push_back(w);
      }
    statusBar()->clearMessage();
    m_progressHost->SetHalted(false);
    m_ready->setText("処理中");
    m_cancelButton->setEnabled(cancellable);
    m_cancelButton->setVisible(cancellable);
  } else {
    for (QAction* a : m_actionsDisabledWhileBusy) a->setEnabled(true);
    m_actionsDisabledWhileBusy.clear();
    for (QWidget* w : m_disabledWhileBusy)
      if (w) w->setEnabled(true);
    m_disabledWhileBusy.clear();
    m_ready->setText("ﾚﾃﾞｨ");
    m_cancelButton->hide();
  }
}

// ---- Document commands ----

QString CMainFrame::ChooseFile(bool save, const std::string& filter, const QString& extension) {
  // When m_chooseFile is set it answers instead of the dialog and gets the filter in its
  // unconverted "description|pattern" form. An empty result means cancelled, and callers then do
  // nothing.
  if (m_chooseFile) return m_chooseFile(save, filter, extension);
  QFileDialog dialog(this);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(QtNameFilters(filter));
  dialog.setDefaultSuffix(extension);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

void CMainFrame::UpdateTitle() {
  const std::string& path = m_doc.PathName();
  const QString name = path.empty() ? QString("無題") : QFileInfo(Q(path)).fileName();
  // "[*]" is where the window shows the mark of unsaved changes.
  setWindowTitle(name + "[*] - VELK");
  setWindowModified(m_doc.IsModified());
}

void CMainFrame::UpdateCheckMarks() {
  const char* modes[] = {"modeStructure", "modeAcoustic", "modeHeat", "modeFlow"};
  // setChecked() does not emit triggered, so setting the marks does not run OnMode() or OnToggle()
  // again.
  for (int i = 0; i < 4; ++i) Action(modes[i])->setChecked(g_analysisMode == i);
  Action("showNodes")->setChecked(g_showNodes != 0);
  Action("showElements")->setChecked(g_showElements != 0);
  Action("showLines")->setChecked(g_showLines != 0);
  Action("showBCs")->setChecked(g_showBCs != 0);
}

void CMainFrame::RebuildRecentFiles() {
  for (QAction* a : m_recentActions) {
    m_fileMenu->removeAction(a);
    delete a;
  }
  m_recentActions.clear();
  const auto files = app_settings::RecentFiles();
  // An empty list shows one disabled entry in place of the files.
  if (files.empty()) {
    auto* placeholder = new QAction("最近使ったﾌｧｲﾙ", this);
    placeholder->setEnabled(false);
    m_recentActions.push_back(placeholder);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    // The ampersand makes the number the menu key: the first file becomes "&1 " followed by its
    // path and opens with 1.
    auto* a = new QAction(QString("&%1 %2").arg(i + 1).arg(Q(files[i])), this);
    connect(a, &QAction::triggered, this, [this, path = Q(files[i])] { OpenDocument(path); });
    m_recentActions.push_back(a);
  }
  // Each entry goes directly before the same separator, so the order of the list is kept.
  for (QAction* a : m_recentActions) m_fileMenu->insertAction(m_recentAnchor, a);
}

// True means the caller may replace the model or close: nothing was modified, the save succeeded,
// or the user chose to drop the changes.
bool CMainFrame::SaveModified() {
  if (!m_doc.IsModified()) return true;
  const std::string& path = m_doc.PathName();
  const QString name = path.empty() ? QString("無題") : QFileInfo(Q(path)).fileName();
  QMessageBox box(QMessageBox::Warning, "VELK", name + " への変更を保存しますか?",
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  box.button(QMessageBox::Yes)->setText("はい(&Y)");
  box.button(QMessageBox::No)->setText("いいえ(&N)");
  box.button(QMessageBox::Cancel)->setText("ｷｬﾝｾﾙ");
  switch (box.exec()) {
    // The result of the save is passed on, so cancelling the file dialog or a failed write also
    // stops the caller.
    case QMessageBox::Yes: return OnFileSave();
    case QMessageBox::No: return true;
    default: return false;
  }
}

bool CMainFrame::OnFileSave() {
  if (m_doc.PathName().empty()) return OnFileSaveAs();
  const bool saved = m_doc.SaveProject(m_doc.PathName());
  UpdateTitle();
  return saved;
}

bool CMainFrame::OnFileSaveAs() {
  QString path = ChooseFile(true, kProjectFilter, "velk");
  if (path.isEmpty()) return false;
  // The default suffix set in ChooseFile() applies to Qt's dialog, but m_chooseFile may return a
  // bare name. "plate" becomes "plate.velk", while "plate.v2" already has a suffix and stays.
  if (QFileInfo(path).suffix().isEmpty()) path += ".velk";
  if (!m_doc.SaveProject(path.toStdString())) return false;
  app_settings::AddRecentFile(path.toStdString());
  RebuildRecentFiles();
  UpdateTitle();
  return true;
}

void CMainFrame::ReadFile(const QString& path, const std::function<void()>& read, bool asLongWork) {
  // Set around the read because Message() adds this path to the boxes it shows in the meantime.
  m_fileBeingRead = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  if (asLongWork)
    RunLongWork(read, false);
  else
    read();
  m_fileBeingRead.clear();
}

void CMainFrame::OnFileNew() {
  if (!SaveModified()) return;
  CloseSelectDialog();
  m_doc.OnNewDocument();
  UpdateAllViews();
}

void CMainFrame::OnFileOpen() {
  if (!SaveModified()) return;
  const QString path = ChooseFile(false, kProjectFilter, "velk");
  // The question about unsaved changes has been answered above, so OpenDocument() is told not to
  // ask again.
  if (!path.isEmpty()) OpenDocument(path, false);
}

bool CMainFrame::OpenDocument(const QString& given, bool askToSave) {
  if (askToSave && !SaveModified()) return false;
  // Saved later from another folder, the project keeps its place.
  const QString path = Q(app_settings::RecentFilePath(given.toStdString()));
  CloseSelectDialog();
  const std::string file = path.toStdString();
  bool opened = false;
  ReadFile(path, [&] { opened = m_doc.OpenProject(file); });
  if (opened) {
    app_settings::AddRecentFile(path.toStdString());
    // Set only after a successful open and before UpdateAllViews() redraws below.
    g_fitViewPending = 1;
  } else if (!QFileInfo::exists(path)) {
    // A file that no longer exists leaves the recent list; one that exists but could not be opened
    // keeps its entry.
    app_settings::RemoveRecentFile(path.toStdString());
  }
  RebuildRecentFiles();
  UpdateAllViews();
  return opened;
}

void CMainFrame::OnImport(bool meshFile) {
  if (!SaveModified()) return;
  const QString path = ChooseFile(false, meshFile ? kMeshFilter : kModelTextFilter, meshFile ? "vor" : "txt");
  if (path.isEmpty()) return;
  CloseSelectDialog();
  const std::string file = path.toStdString();
  ReadFile(path, [&] { meshFile ? m_doc.ImportMesh(file) : m_doc.ImportModelText(file); });
  SetInfoText("");
  UpdateAllViews();
}

void CMainFrame::OnImportGmsh() {
  if (!SaveModified()) return;
  const QString path = ChooseFile(false, kGmshFilter, "msh");
  if (path.isEmpty()) return;
  CloseSelectDialog();
  const std::string file = path.toStdString();
  // The command asks for the mesh size here, then reads (and meshes) as
  // long work off the window's thread.
  bool imported = false;
  ReadFile(path, [&] { imported = ImportGmshCommand(m_doc, file); }, false);
  if (imported) SetInfoText("");
  UpdateAllViews();
}

void CMainFrame::OnExportVtk() {
  CAnalysis* analysis = m_doc.Analysis();
  if (!analysis) return;
  // Tested before the file dialog, so the user is not asked for a name when there is nothing to
  // write.
  if (analysis->m_calculated != 1) {
    ShowMessage(msg::kNotCalculated);
    return;
  }
  QString path = ChooseFile(true, kVtkFilter, "vtu");
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += ".vtu";
  const std::string file = path.toStdString();
  // A sweep's series solves every frequency again.
  RunLongWork([&] { ExportVtk(*analysis, file); }, false);
  UpdateAllViews();
}

void CMainFrame::OnExportResults() {
  // This text is not what gets written: the call tells whether there is a result to export, and
  // ExportResults() then writes the file itself.
  std::string text;
  if (!m_doc.Analysis() || !m_doc.ResultExportText(text)) return;
  QString path = ChooseFile(true, kResultFilter, "txt");
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += ".txt";
  m_doc.ExportResults(path.toStdString());
  UpdateAllViews();
}

void CMainFrame::OnExportElementResults() {
  CAnalysis* analysis = m_doc.Analysis();
  if (!analysis) return;
  if (analysis->m_calculated != 1) {
    ShowMessage(msg::kNotCalculated);
    return;
  }
  QString path = ChooseFile(true, kResultFilter, "txt");
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += ".txt";
  ExportElementResults(*analysis, path.toStdString());
  UpdateAllViews();
}

void CMainFrame::OnMode(int mode) {
  // Switching the mode replaces the model: a modified one is offered for
  // saving first, as for every other replacement.
  if (mode != g_analysisMode && SaveModified()) {
    CloseSelectDialog();
    m_doc.SetMode(mode);
    // The new mode starts an empty model: saving it must not overwrite the
    // project that was open.
    m_doc.SetPathName("");
    // Without this, the next command that replaces the model could ask to save the empty one.
    m_doc.SetModifiedFlag(false);
  }
  // Runs even when the mode stays: the click has already moved the check mark, and if the user
  // cancelled the save question this puts it back on g_analysisMode.
  UpdateAllViews();
}

void CMainFrame::OnToggle(int& drawSwitch) {
  // Any nonzero switch becomes 0 and 0 becomes 1; the reference leads to one of the global draw
  // switches.
  drawSwitch = drawSwitch ? 0 : 1;
  UpdateAllViews();
}

void CMainFrame::OnAbout() {
  QMessageBox::about(this, "バージョン情報", "VELK Version 1.0\n二次元有限要素解析ワークベンチ");
}

void CMainFrame::closeEvent(QCloseEvent* e) {
  if (m_busy) {
    // The window closes once the work has stopped: a calculation at its
    // next safe point, an import or open when it is done.
    if (m_cancelButton->isVisible()) {
      work_cancel::Request();
      m_progressHost->SetHalted(true);
    }
    // RunLongWork() picks this up when the work ends and posts a new close, which arrives here
    // with m_busy false and then asks about unsaved changes.
    m_closeAfterWork = true;
    e->ignore();
    return;
  }
  if (!SaveModified()) {
    e->ignore();
    return;
  }
  CloseSelectDialog();
  app_settings::SaveAnalysisMode(g_analysisMode);
  e->accept();
}
