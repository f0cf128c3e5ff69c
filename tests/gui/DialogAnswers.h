// Scripted answers for the program's modal dialogs: what the user does in the dialog, run
// on the dialog itself when the program shows it.
#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QPrintDialog>
#include <functional>

#include "TestSupport.h"
#include "qtplatform/ModalDialogs.h"

// An answer for a dialog of class D: act runs on it, and the dialog's result is returned.
// A dialog of another class fails the test and is cancelled.
template <class D = QDialog>
std::function<int(ModalDialog&)> Answer(std::function<void(D&)> act) {
  return [act = std::move(act)](ModalDialog& m) {
    auto* d = qobject_cast<D*>(&QtDialogOf(m));
    if (!d) {
      ADD_FAILURE() << "unexpected dialog " << m.DialogName();
      return 0;
    }
    act(*d);
    return d->result();
  };
}

// The print dialog answered with Print (print set) or Cancel.
inline std::function<int(ModalDialog&)> AnswerPrint(bool print) {
  return Answer<QPrintDialog>([print](QPrintDialog& d) { d.setResult(print ? QDialog::Accepted : QDialog::Rejected); });
}

// Queues the answers for the next dialogs shown, in order.
inline void AnswerDialogs(std::initializer_list<std::function<int(ModalDialog&)>> answers) {
  for (const auto& a : answers) TestPlatform().dialogAnswers.push_back(a);
}
