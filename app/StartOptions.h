#pragma once

// What "velk --help" and "velk --version" answer on the terminal, before
// any window or display is needed: the status to end with, or -1 when the
// window is to start (a project to open, or nothing).
int AnswerStartOptions(int argc, char** argv);
