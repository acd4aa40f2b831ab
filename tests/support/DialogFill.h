#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "UserInterface.h"

// Fillers for CScriptedInterface::dialogs.

// Expects a dialog of class T, lets fill set its members, and answers OK
// (or Cancel when ok is false). Another dialog fails the test and cancels.
template <class T>
std::function<bool(CDialogData&)> Fill(std::function<void(T&)> fill, bool ok = true) {
  return [fill, ok](CDialogData& d) {
    auto* dlg = dynamic_cast<T*>(&d);
    EXPECT_NE(dlg, nullptr) << "unexpected dialog " << d.Title();
    if (dlg) fill(*dlg);
    return ok && dlg;
  };
}

// Cancels whatever dialog comes.
inline std::function<bool(CDialogData&)> Cancel() {
  return [](CDialogData&) { return false; };
}
