#include "ui/dialogs/about_text.h"

#include <QDate>

#include "model/automaton.h"
#include "ui/common/qt_translation.h"

namespace kviral {

namespace {

const QString Separator = QStringLiteral("----------------");

}  // namespace

QStringList aboutLines() {
  QStringList lines = {
      qtr("  КВИРАЛ - программа "),
      qtr("обработки конечных автоматов"),
      qtr("Мили и Мура."),
      qtr(" Данная программа обрабатывает "),
      qtr("конечные автоматы Мили "),
      qtr("и Мура, включая автоматы с "),
      qtr("неопределенными состояниями"),
      qtr("Прграмма выполняет следующие "),
      qtr("функции:"),
      qtr("1) Преобразование входных "),
      qtr("последовательностей в "),
      qtr("выходные"),
      qtr("2) Преобразование автомата "),
      qtr("Мили "),
      qtr("в эквивалентный автомат "),
      qtr("Мура и обратно"),
      qtr("3) Минимизация числа состояний "),
      qtr("автоматов Мили и Мура"),
      qtr("4) Преобразование таблично "),
      qtr("заданных автоматов Мили и "),
      qtr("Мура в графическую форму"),
      QString(),
      qtr("Допустимое число состояний не "),
      qtr("более 32"),
      QString(),
      qtr("  Исходные данные вводятся в "),
      qtr("таблицы при помощи "),
      qtr("клавиатуры. При этом "),
      qtr("указывается только номер"),
      qtr("состояния или выходного сигнала "),
      qtr("(без буквенного "),
      qtr("префикса)."),
      QString(),
      qtr("Направление преобразования "),
      qtr("автомата определяется "),
      qtr("радиокнопкой на вкладке "),
      qtr("\"Автоматы\"."),
      qtr("Для преобразования автомата "),
      qtr("необходимо нажать кнопку "),
      qtr("\"Преобразовать автоматы\". "),
      qtr("После преобразования станет "),
      qtr("доступным построение графов."),
      qtr("Минимизация проводится и для "),
      qtr("автомата Мили и для "),
      qtr("автомата Мура одновременно."),
      QString(),
      qtr("При задании входного слова "),
      qtr("следует последовательно "),
      qtr("ввести только номера входных "),
      qtr("сигналов."),
      QString(),
      Separator,
  };
  // Credits.
  lines << versionLine() << QStringLiteral("Velmor Soft®") << Separator
        << qtr("Разработка: команда КВИРАЛ") << Separator
        << qtr("До %1 состояний, входных").arg(MaxTableSize) << qtr("и выходных сигналов.")
        << Separator << qtr("Графы рисует Graphviz (dot).") << qtr("Окна: Qt 6.") << Separator
        << qtr("Спасибо всем, кто присылал") << qtr("замечания!");
  return lines;
}

QString versionLine() {
  const QDate released = QDate::fromString(QStringLiteral(KVIRAL_RELEASE_DATE), Qt::ISODate);
  // Day, month and year in the order the reader's language writes them.
  const QString date = translationLanguage() == "en"
                           ? released.toString(QStringLiteral("d MMMM yyyy"))
                           : released.toString(QStringLiteral("dd.MM.yyyy"));
  return qtr("Версия %1 от %2").arg(QStringLiteral(KVIRAL_VERSION), date);
}

}  // namespace kviral
