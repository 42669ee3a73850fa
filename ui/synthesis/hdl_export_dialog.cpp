/*
 * Sets up the dialog that collects HDL export options, and keeps its warning label and OK button
 * in step with the inputs. Editing the module name or the suite path, or toggling the testbench
 * group or the suite radio button, reruns check. check asks problem for the first reason the
 * choice cannot be taken, shows it, and enables OK only when there is none. After the dialog is
 * accepted, choice reads the widgets into an HdlExport. The suite browse button asks UserDialogs
 * for a file, and a chosen path fills the edit and selects the suite source.
 */
#include "ui/synthesis/hdl_export_dialog.h"

#include <QFile>
#include <QPushButton>

#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/common/readable_colour.h"
#include "ui/common/user_dialogs.h"
#include "ui_hdl_export_dialog.h"

namespace kviral {

HdlExportDialog::HdlExportDialog(UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::HdlExportDialog>()), m_dialogs(dialogs) {
  m_ui->setupUi(this);
  m_ui->cbHdlLanguage->addItem(QStringLiteral("Verilog"));
  m_ui->cbHdlLanguage->addItem(QStringLiteral("VHDL"));
  m_ui->cbHdlStyle->addItem(qtr("поведенческое"));
  m_ui->cbHdlStyle->addItem(qtr("структурное"));
  m_ui->bbxHdlExport->button(QDialogButtonBox::Ok)->setText(qtr("Сохранить..."));
  m_ui->bbxHdlExport->button(QDialogButtonBox::Cancel)->setText(qtr("Отмена"));
  // Red is passed through readableOn against the label's own window colour, so the warning stays
  // legible on a dark palette as well as a light one.
  QPalette warning = m_ui->lbHdlModuleError->palette();
  warning.setColor(QPalette::WindowText,
                   readableOn(QColor(Qt::red), warning.color(QPalette::Window)));
  m_ui->lbHdlModuleError->setPalette(warning);
  connect(m_ui->bbxHdlExport, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_ui->bbxHdlExport, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_ui->edHdlModule, &QLineEdit::textChanged, this, &HdlExportDialog::check);
  connect(m_ui->edHdlSuite, &QLineEdit::textChanged, this, &HdlExportDialog::check);
  connect(m_ui->gbHdlTestbench, &QGroupBox::toggled, this, &HdlExportDialog::check);
  connect(m_ui->rbHdlSuite, &QRadioButton::toggled, this, &HdlExportDialog::check);
  connect(m_ui->bbHdlSuiteBrowse, &QPushButton::clicked, this, [this] {
    FileDialogRequest request;
    request.title = qtr("Набор тестов");
    request.filters << qtr("Наборы тестов (*.txt)") << qtr("Все файлы (*)");
    const QString path = m_dialogs.openFile(request);
    if (path.isEmpty()) return;
    m_ui->edHdlSuite->setText(path);
    // setText has already rerun check through textChanged, so this check still runs even if the
    // radio button was checked before and toggled does not fire.
    m_ui->rbHdlSuite->setChecked(true);
  });
  // Runs once at the start, so the label and OK match the initial, possibly empty, module name.
  check();
}

HdlExportDialog::~HdlExportDialog() = default;

HdlExport HdlExportDialog::choice() const {
  HdlExport request;
  // Language and style come from the combo index, so the order items are added in the constructor
  // (Verilog first, behavioural first) must stay as it is.
  request.language =
      m_ui->cbHdlLanguage->currentIndex() == 0 ? HdlLanguage::Verilog : HdlLanguage::Vhdl;
  request.options.style =
      m_ui->cbHdlStyle->currentIndex() == 0 ? HdlStyle::Behavioral : HdlStyle::Structural;
  request.options.module = m_ui->edHdlModule->text().toStdString();
  // testbench is set only when the group is checked; otherwise it keeps whatever HdlExport starts
  // with.
  if (m_ui->gbHdlTestbench->isChecked()) {
    request.testbench =
        m_ui->rbHdlSuite->isChecked() ? TestbenchSource::Suite : TestbenchSource::Random;
  }
  // The suite path, word count and seed are filled in even when no suite or random testbench is
  // asked for; the path goes through QFile::encodeName into the file system's byte encoding.
  request.suite = QFile::encodeName(m_ui->edHdlSuite->text()).toStdString();
  request.words = m_ui->sbHdlWords->value();
  request.seed = static_cast<std::uint64_t>(m_ui->sbHdlSeed->value());
  return request;
}

QString HdlExportDialog::problem() const {
  const QString module = m_ui->edHdlModule->text();
  // The name is tested first, so with a bad name and no suite file only the name message shows.
  if (!isHdlName(module.toStdString())) return qtr("«%1» не годится в имя модуля").arg(module);
  if (m_ui->gbHdlTestbench->isChecked() && m_ui->rbHdlSuite->isChecked() &&
      m_ui->edHdlSuite->text().trimmed().isEmpty())
    return qtr("Выберите файл набора тестов");
  return {};
}

void HdlExportDialog::check() {
  const QString why = problem();
  m_ui->lbHdlModuleError->setText(why);
  m_ui->lbHdlModuleError->setVisible(!why.isEmpty());
  // Lets the dialog grow or shrink as the message label appears or disappears.
  adjustSize();
  m_ui->bbxHdlExport->button(QDialogButtonBox::Ok)->setEnabled(why.isEmpty());
}

}  // namespace kviral
