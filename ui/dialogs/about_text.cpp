#include "ui/dialogs/about_text.h"

#include <QDate>

#include "model/automaton.h"

namespace kviral {

namespace {

const QString Separator = QStringLiteral("----------------");

}  // namespace

QStringList aboutLines() {
  QStringList lines = {
      QStringLiteral("  КВИРАЛ - программа "),
      QStringLiteral("обработки конечных автоматов"),
      QStringLiteral("Мили и Мура."),
      QStringLiteral(" Данная программа обрабатывает "),
      QStringLiteral("конечные автоматы Мили "),
      QStringLiteral("и Мура, включая автоматы с "),
      QStringLiteral("неопределенными состояниями"),
      QStringLiteral("Прграмма выполняет следующие "),
      QStringLiteral("функции:"),
      QStringLiteral("1) Преобразование входных "),
      QStringLiteral("последовательностей в "),
      QStringLiteral("выходные"),
      QStringLiteral("2) Преобразование автомата "),
      QStringLiteral("Мили "),
      QStringLiteral("в эквивалентный автомат "),
      QStringLiteral("Мура и обратно"),
      QStringLiteral("3) Минимизация числа состояний "),
      QStringLiteral("автоматов Мили и Мура"),
      QStringLiteral("4) Преобразование таблично "),
      QStringLiteral("заданных автоматов Мили и "),
      QStringLiteral("Мура в графическую форму"),
      QString(),
      QStringLiteral("Допустимое число состояний не "),
      QStringLiteral("более 32"),
      QString(),
      QStringLiteral("  Исходные данные вводятся в "),
      QStringLiteral("таблицы при помощи "),
      QStringLiteral("клавиатуры. При этом "),
      QStringLiteral("указывается только номер"),
      QStringLiteral("состояния или выходного сигнала "),
      QStringLiteral("(без буквенного "),
      QStringLiteral("префикса)."),
      QString(),
      QStringLiteral("Направление преобразования "),
      QStringLiteral("автомата определяется "),
      QStringLiteral("радиокнопкой на вкладке "),
      QStringLiteral("\"Автоматы\"."),
      QStringLiteral("Для преобразования автомата "),
      QStringLiteral("необходимо нажать кнопку "),
      QStringLiteral("\"Преобразовать автоматы\". "),
      QStringLiteral("После преобразования станет "),
      QStringLiteral("доступным построение графов."),
      QStringLiteral("Минимизация проводится и для "),
      QStringLiteral("автомата Мили и для "),
      QStringLiteral("автомата Мура одновременно."),
      QString(),
      QStringLiteral("При задании входного слова "),
      QStringLiteral("следует последовательно "),
      QStringLiteral("ввести только номера входных "),
      QStringLiteral("сигналов."),
      QString(),
      Separator,
  };
  // Credits.
  lines << versionLine() << QStringLiteral("Velmor Soft®") << Separator
        << QStringLiteral("Разработка: команда КВИРАЛ") << Separator
        << QStringLiteral("До %1 состояний, входных").arg(MaxTableSize)
        << QStringLiteral("и выходных сигналов.") << Separator
        << QStringLiteral("Графы рисует Graphviz (dot).") << QStringLiteral("Окна: Qt 6.")
        << Separator << QStringLiteral("Спасибо всем, кто присылал")
        << QStringLiteral("замечания!");
  return lines;
}

QString versionLine() {
  const QDate released = QDate::fromString(QStringLiteral(KVIRAL_RELEASE_DATE), Qt::ISODate);
  return QStringLiteral("Версия %1 от %2")
      .arg(QStringLiteral(KVIRAL_VERSION), released.toString(QStringLiteral("dd.MM.yyyy")));
}

}  // namespace kviral
