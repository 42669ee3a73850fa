#include "ui/window/window_texts.h"

#include <QStringList>

#include "ui/common/user_dialogs.h"

namespace kviral {

namespace {

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString processFailureText(const ProcessResult& result) {
  QStringList names;
  for (const AutomatonInfo& info : Automata)
    if (result.hasFailed(info.id)) names << qt(info.name);
  if (names.isEmpty()) return {};

  const QString limit = QString::number(MaxTableSize);
  if (names.size() == 1)
    return QStringLiteral(
               "Не удалось построить %1: для него нужно больше %2 состояний. "
               "Его таблица оставлена пустой. Остальные автоматы сформированы.")
        .arg(names.first(), limit);
  const QString last = names.takeLast();
  return QStringLiteral(
             "Не удалось построить %1 и %2: для них нужно больше %3 состояний. "
             "Их таблицы оставлены пустыми. Остальные автоматы сформированы.")
      .arg(names.join(QStringLiteral(", ")), last, limit);
}

QString notBuiltText(AutomatonId id) {
  return QStringLiteral(
             "%1 не построен: для него нужно больше %2 состояний. Сохранять и рисовать нечего.")
      .arg(qt(infoOf(id).title), QString::number(MaxTableSize));
}

bool reportNotBuilt(UserDialogs& dialogs, const Workspace& workspace, AutomatonId id) {
  if (workspace.isBuilt(id)) return false;
  dialogs.messageBox(QString::fromUtf8(ProgramTitle), notBuiltText(id), MessageIcon::Warning,
                     MessageButtons::Ok);
  return true;
}

void showErrorBox(UserDialogs& dialogs, const QString& text) {
  QString shown = text;
  if (!shown.endsWith(QLatin1Char('.'))) shown += QLatin1Char('.');
  dialogs.messageBox(QString::fromUtf8(ProgramTitle), shown, MessageIcon::Error,
                     MessageButtons::Ok);
}

void showErrorBox(UserDialogs& dialogs, const Error& error) {
  showErrorBox(dialogs, QString::fromStdString(error.message));
}

}  // namespace kviral
