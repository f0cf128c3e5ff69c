// The program's modal dialogs go through the platform: on the desktop they are shown and
// waited for, in tests a scripted answer handles them.
#pragma once
#include "base/Platform.h"

class QDialog;

// Runs d modally through the platform; the dialog's result (0 when nothing closed it with
// another).
int RunModal(QDialog& d);

// The Qt dialog behind a ModalDialog that RunModal handed to the platform.
QDialog& QtDialogOf(ModalDialog& m);
