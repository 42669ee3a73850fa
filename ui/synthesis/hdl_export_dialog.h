// What an export of the synthesised circuit asks before the file dialog:
// Verilog or VHDL, a behavioural or a structural design, the module name
// (checked as a name both languages take) and a testbench beside it, of
// random words or of a test suite.
#pragma once

#include <QDialog>
#include <memory>

#include "files/synthesis_setup.h"

namespace Ui {
class HdlExportDialog;
}

namespace kviral {

class UserDialogs;

class HdlExportDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HdlExportDialog)

 public:
  explicit HdlExportDialog(UserDialogs& dialogs, QWidget* parent = nullptr);
  ~HdlExportDialog() override;

  HdlExport choice() const;
  // Why the choice cannot be taken; empty when it can (and OK is enabled).
  QString problem() const;

 private:
  void check();

  std::unique_ptr<Ui::HdlExportDialog> m_ui;
  UserDialogs& m_dialogs;
};

}  // namespace kviral
