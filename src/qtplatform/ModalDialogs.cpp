/*
 * Wraps a QDialog as a ModalDialog so the platform decides how it runs; QtDialogOf casts back and
 * holds only for objects RunModal made.
 */
#include "qtplatform/ModalDialogs.h"

#include <QDialog>

namespace {
class QtModalDialog final : public ModalDialog {
public:
  explicit QtModalDialog(QDialog& d) : dialog(d) {}
  std::string DialogName() const override { return dialog.objectName().toStdString(); }
  int Exec() override { return dialog.exec(); }
  QDialog& dialog;
};
}  // namespace

int RunModal(QDialog& d) {
  d.setResult(0);
  QtModalDialog m(d);
  return Plat().ShowModal(m);
}

QDialog& QtDialogOf(ModalDialog& m) { return static_cast<QtModalDialog&>(m).dialog; }
