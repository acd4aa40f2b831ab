/*
 * Gives the shared state its start values: flow mode, everything drawn, nothing pending.
 */
#include "AppState.h"

int g_analysisMode = 3;
int g_displayKind = 0;
int g_selectKind = 0;
int g_rectSelect = 0;
int g_showNodes = 1;
int g_showElements = 1;
int g_showLines = 1;
int g_showBCs = 1;
int g_fitViewPending = 0;
unsigned g_sceneRevision = 0;
