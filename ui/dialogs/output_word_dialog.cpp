#include "ui/dialogs/output_word_dialog.h"

#include <QIcon>
#include <QPalette>
#include <QShowEvent>
#include <QStyle>

#include "model/word.h"
#include "report/user_texts.h"
#include "ui/common/qt_translation.h"
#include "ui/common/user_dialogs.h"
#include "ui/common/window_look.h"
#include "ui/dialogs/dialog_resources.h"
#include "ui_output_word_dialog.h"

namespace kviral {

namespace {

constexpr const char* InputCharsBase = trNoop("Длина входного символа:");
constexpr const char* OutCharsBase = trNoop("Длина выходного символа:");

constexpr const char* HelpTitle = trNoop("Помощь");
constexpr const char* HelpText = trNoop(
    "В поле ввода следует набрать входную последовательность сигналов. Если длина входного "
    "символа равна 2, то каждый символ следует вводить двумя цифрами (например 01, 08, 10, 12). "
    "Форматный вывод позволяет разделять символы выходной последовательности пробелами.");

void showLength(QLabel& label, const QString& base, int length) {
  label.setText(base + QLatin1Char(' ') + QString::number(length));
  label.adjustSize();
}

}  // namespace

OutputWordDialog::OutputWordDialog(const MealyAutomaton& mealy, UserDialogs& dialogs,
                                   QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::OutputWordDialog>()),
      m_mealy(mealy),
      m_dialogs(dialogs) {
  initDialogResources();
  m_ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(496, 136);
  setModal(true);

  setFont(sansFont(13));
  m_ui->edInputWord->setFont(monoFont(13));
  m_ui->edOutputWord->setFont(monoFont(13));
  QPalette grey = m_ui->edOutputWord->palette();
  grey.setColor(QPalette::Base, grey.color(QPalette::Window));
  m_ui->edOutputWord->setPalette(grey);
  for (QWidget* small : {static_cast<QWidget*>(m_ui->bbHelp), static_cast<QWidget*>(m_ui->bbClose),
                         static_cast<QWidget*>(m_ui->cbxFormatOut)}) {
    small->setFont(sansFont(11));
  }
  QIcon helpIcon;
  helpIcon.addFile(QStringLiteral(":/kviral/dialogs/help16.png"));
  helpIcon.addFile(QStringLiteral(":/kviral/dialogs/help32.png"));
  m_ui->bbHelp->setIcon(helpIcon);
  m_ui->bbClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  fitWidthKeepingRight(*m_ui->cbxFormatOut);
  for (QLabel* label :
       {m_ui->lbInputWord, m_ui->lbOutputWord, m_ui->lbInputCharsInfo, m_ui->lbOutCharsInfo}) {
    label->adjustSize();
  }

  connect(m_ui->edInputWord, &QLineEdit::textChanged, this, &OutputWordDialog::translate);
  connect(m_ui->cbxFormatOut, &QCheckBox::toggled, this, &OutputWordDialog::translate);
  connect(m_ui->bbHelp, &QPushButton::clicked, this, &OutputWordDialog::showHelp);
  connect(m_ui->bbClose, &QPushButton::clicked, this, &OutputWordDialog::close);
}

OutputWordDialog::~OutputWordDialog() = default;

void OutputWordDialog::translate() {
  const WordTranslation translation = translateWord(
      m_mealy, m_ui->edInputWord->text().toStdString(), m_ui->cbxFormatOut->isChecked());
  showLength(*m_ui->lbInputCharsInfo, qtr(InputCharsBase), translation.inputSymbolLength);
  showLength(*m_ui->lbOutCharsInfo, qtr(OutCharsBase), translation.outputSymbolLength);
  m_ui->edOutputWord->setText(QString::fromStdString(outputWordText(translation)));
  // A long word is read from its start.
  m_ui->edOutputWord->setCursorPosition(0);
}

void OutputWordDialog::showHelp() {
  m_dialogs.messageBox(qtr(HelpTitle), qtr(HelpText), MessageIcon::Information, MessageButtons::Ok);
}

// The word may have been typed for an automaton processed since.
void OutputWordDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  centerOnScreen(*this);
  m_ui->edInputWord->setFocus();
  translate();
}

}  // namespace kviral
