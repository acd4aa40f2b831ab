#pragma once

// The cancel request of the one long piece of work that runs now (a
// calculation started from the window). The window asks for it from its
// own thread; the work looks at safe points (between the solver's phases,
// in the dense elimination, between the frequencies of a sweep) and gives
// up there, before it stores anything. Outside a piece of work nothing is
// requested and nothing has stopped.
namespace work_cancel {

// A new piece of work begins: no request, nothing stopped.
void Begin();
// The work has ended: the state is cleared again.
void End();
// The user cancels (from any thread).
void Request();
// At a safe point of the work: true when it must give up here; the work
// then counts as stopped.
bool StopHere();
// Whether the work gave up at a safe point.
bool Stopped();

}  // namespace work_cancel
