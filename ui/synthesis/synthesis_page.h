// The synthesis page: for one of the four automata, an encoding of its
// states, a kind of flip-flop and a reading of undefined transitions, the
// encoding table, the excitation table and the minimal equations, and the
// Karnaugh map of a chosen function with its products outlined. The
// synthesis runs beside the window (it may take a while for a large
// automaton) and again whenever the tables are processed, while the page is
// in view. The design is exported in Verilog or VHDL.
#pragma once

#include <QFutureWatcher>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "files/synthesis_setup.h"
#include "model/workspace.h"
#include "ui/common/user_dialogs.h"

class QTableWidget;

namespace Ui {
class SynthesisPage;
}

namespace kviral {

class KarnaughView;

class SynthesisPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SynthesisPage)

 public:
  // workspace must outlive the page.
  SynthesisPage(const Workspace& workspace, UserDialogs& dialogs, QWidget* parent = nullptr);
  ~SynthesisPage() override;

  // The workspace's automata changed: the synthesis is made again.
  void workspaceChanged();

  AutomatonId automaton() const;
  SynthChoice choice() const;
  // The synthesis shown; none while one runs, the automaton is not built or
  // the synthesis failed (the status says why).
  const std::optional<Synthesis>& synthesis() const { return m_synthesis; }
  bool isWorking() const;
  // Waits for the synthesis running, and any asked for meanwhile, to be
  // shown.
  void waitForSynthesis();
  KarnaughView& mapView() const;

  // Asks where to save and writes the design, and the testbench asked for
  // beside it; a failure is told in a message box.
  void exportHdl(const HdlExport& request);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Outcome {
    std::optional<Synthesis> synthesis;
    std::string error;
  };

  void start();
  void finished();
  void encodingChosen(int index);
  void showMap();
  void showStatus(const QString& text, bool error);
  void clearTables();

  std::unique_ptr<Ui::SynthesisPage> m_ui;
  const Workspace& m_workspace;
  UserDialogs& m_dialogs;
  QFutureWatcher<Outcome>* m_watcher;
  std::optional<Synthesis> m_synthesis;
  // The synthesis shown is not of the tables and choices as they are now.
  bool m_due = true;
  // A synthesis runs or its result waits to be shown.
  bool m_running = false;
  // The encoding last chosen, for «Из файла...» cancelled.
  int m_encodingIndex = 0;
  AutomatonId m_synthesised = AutomatonId::Mealy;
  FileDialogRequest m_saveRequest;
};

}  // namespace kviral
