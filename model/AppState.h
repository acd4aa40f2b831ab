#pragma once

// Application-wide state shared by the document, the view, the main frame and
// the mode handlers.
extern int g_analysisMode;    // 0 structural, 1 acoustic, 2 heat, 3 flow
extern int g_displayKind;     // 0 the plain model, otherwise a result kind of the mode
extern int g_selectKind;      // picking category of the open selection dialog, 0 none
extern int g_rectSelect;      // rectangle option of the selection dialog
extern int g_showNodes;       // the four draw switches, in this order
extern int g_showElements;
extern int g_showLines;
extern int g_showBCs;
extern int g_fitViewPending;  // fit the view to the model at the next paint

// Bumped by everything that changes what the model drawing shows (model,
// selection, display kind, range, settings), so that the view rebuilds its
// geometry only then and not at every paint.
extern unsigned g_sceneRevision;
inline void SceneChanged() { ++g_sceneRevision; }

// Selection categories of SetSelection and ToggleSelection.
namespace category {
constexpr int kNodes = 1, kElements = 2, kLines = 3, kConditions = 4, kAll = 10;
}
