#include "ui/process_report.h"

#include <QStringList>

namespace kviral {

namespace {

QString AutomatonName(TAutomatonId Id) {
  switch (Id) {
    case TAutomatonId::Mealy:
      return QStringLiteral("автомат Мили");
    case TAutomatonId::Moore:
      return QStringLiteral("автомат Мура");
    case TAutomatonId::MinMealy:
      return QStringLiteral("минимизированный автомат Мили");
    case TAutomatonId::MinMoore:
      return QStringLiteral("минимизированный автомат Мура");
  }
  return {};
}

}  // namespace

QString ProcessFailureText(const TProcessResult& Result) {
  QStringList Names;
  for (TAutomatonId Id :
       {TAutomatonId::Mealy, TAutomatonId::Moore, TAutomatonId::MinMealy, TAutomatonId::MinMoore})
    if (Result.HasFailed(Id)) Names << AutomatonName(Id);
  if (Names.isEmpty()) return {};

  const QString Limit = QString::number(MaxTableSize);
  if (Names.size() == 1)
    return QStringLiteral(
               "Не удалось построить %1: для него нужно больше %2 состояний. "
               "Его таблица оставлена пустой. Остальные автоматы сформированы.")
        .arg(Names.first(), Limit);
  const QString Last = Names.takeLast();
  return QStringLiteral(
             "Не удалось построить %1 и %2: для них нужно больше %3 состояний. "
             "Их таблицы оставлены пустыми. Остальные автоматы сформированы.")
      .arg(Names.join(QStringLiteral(", ")), Last, Limit);
}

QString NotBuiltText(TAutomatonId Id) {
  QString Name = AutomatonName(Id);
  Name[0] = Name[0].toUpper();
  return QStringLiteral(
             "%1 не построен: для него нужно больше %2 состояний. Сохранять и рисовать нечего.")
      .arg(Name, QString::number(MaxTableSize));
}

}  // namespace kviral
