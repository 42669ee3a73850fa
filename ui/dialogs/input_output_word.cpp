#include "ui/dialogs/input_output_word.h"

#include <QIcon>
#include <QPalette>
#include <QShowEvent>
#include <QStyle>

#include "model/word.h"
#include "ui/dialogs/window_setup.h"
#include "ui/user_dialogs.h"
#include "ui_input_output_word.h"

namespace kviral {

namespace {

const QString InputCharsBase = QStringLiteral("Длина входного символа:");
const QString OutCharsBase = QStringLiteral("Длина выходного символа:");

const QString HelpTitle = QStringLiteral("Помощь");
const QString HelpText = QStringLiteral(
    "В поле ввода следует набрать входную последовательность сигналов. Если длина входного "
    "символа равна 2, то каждый символ следует вводить двумя цифрами (например 01, 08, 10, 12). "
    "Форматный вывод позволяет разделять символы выходной последовательности пробелами.");

void ShowLength(QLabel& Label, const QString& Base, int Length) {
  Label.setText(Base + QLatin1Char(' ') + QString::number(Length));
  Label.adjustSize();
}

}  // namespace

TfmInputOutputWord::TfmInputOutputWord(TMealyAutomaton& Mealy, IUserDialogs& Dialogs,
                                       QWidget* Parent)
    : QDialog(Parent),
      ui(std::make_unique<Ui::TfmInputOutputWord>()),
      Mealy(Mealy),
      Dialogs(Dialogs) {
  InitDialogResources();
  ui->setupUi(this);
  setObjectName(QStringLiteral("fmInputOutputWord"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(496, 136);
  setModal(true);

  setFont(SansFont(13));
  ui->edInputWord->setFont(MonoFont(13));
  ui->edOutputWord->setFont(MonoFont(13));
  QPalette Grey = ui->edOutputWord->palette();
  Grey.setColor(QPalette::Base, Grey.color(QPalette::Window));
  ui->edOutputWord->setPalette(Grey);
  for (QWidget* Small : {static_cast<QWidget*>(ui->bbHelp), static_cast<QWidget*>(ui->bbClose),
                         static_cast<QWidget*>(ui->cbxFormatOut)}) {
    Small->setFont(SansFont(11));
  }
  QIcon HelpIcon;
  HelpIcon.addFile(QStringLiteral(":/kviral/dialogs/help16.png"));
  HelpIcon.addFile(QStringLiteral(":/kviral/dialogs/help32.png"));
  ui->bbHelp->setIcon(HelpIcon);
  ui->bbClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  FitWidthKeepingRight(*ui->cbxFormatOut);
  for (QLabel* Label :
       {ui->lbInputWord, ui->lbOutputWord, ui->lbInputCharsInfo, ui->lbOutCharsInfo}) {
    Label->adjustSize();
  }

  connect(ui->edInputWord, &QLineEdit::textChanged, this, &TfmInputOutputWord::edInputWordChange);
  connect(ui->cbxFormatOut, &QCheckBox::toggled, this, &TfmInputOutputWord::cbxFormatOutClick);
  connect(ui->bbHelp, &QPushButton::clicked, this, &TfmInputOutputWord::bbHelpClick);
  connect(ui->bbClose, &QPushButton::clicked, this, &TfmInputOutputWord::bbCloseClick);
}

TfmInputOutputWord::~TfmInputOutputWord() = default;

void TfmInputOutputWord::edInputWordChange() {
  ui->edOutputWord->clear();
  const TWordTranslation Translation =
      TranslateWord(Mealy, ui->edInputWord->text().toStdString(), ui->cbxFormatOut->isChecked());
  ShowLength(*ui->lbInputCharsInfo, InputCharsBase, Translation.InputSymbolLength);
  ShowLength(*ui->lbOutCharsInfo, OutCharsBase, Translation.OutputSymbolLength);
  ui->edOutputWord->setText(QString::fromStdString(Translation.Output));
  // A long word is read from its start.
  ui->edOutputWord->setCursorPosition(0);
}

void TfmInputOutputWord::FormActivate() {
  ui->edInputWord->setFocus();
  edInputWordChange();
}

void TfmInputOutputWord::cbxFormatOutClick() {
  edInputWordChange();
}

void TfmInputOutputWord::bbHelpClick() {
  Dialogs.MessageBox(HelpTitle, HelpText, TMessageIcon::Information, TMessageButtons::Ok);
}

void TfmInputOutputWord::bbCloseClick() {
  close();
}

void TfmInputOutputWord::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (Event->spontaneous()) return;
  CenterOnScreen(*this);
  FormActivate();
}

}  // namespace kviral
