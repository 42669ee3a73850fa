#include "ui/window/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "ui/common/qt_translation.h"

namespace kviral {

namespace {

const QString Key = QStringLiteral("recentFiles");

}  // namespace

RecentFiles::RecentFiles(QSettings& settings, QMenu& menu, QObject* parent)
    : QObject(parent), m_settings(settings), m_menu(menu) {
  rebuild();
}

QStringList RecentFiles::files() const {
  QStringList files = m_settings.value(Key).toStringList();
  files.removeAll(QString());
  return files.mid(0, MaxFiles);
}

void RecentFiles::add(const QString& path) {
  QStringList list = files();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  list.removeAll(absolute);
  list.prepend(absolute);
  store(list.mid(0, MaxFiles));
}

void RecentFiles::remove(const QString& path) {
  QStringList list = files();
  if (list.removeAll(QFileInfo(path).absoluteFilePath()) > 0) store(list);
}

void RecentFiles::store(const QStringList& files) {
  m_settings.setValue(Key, files);
  rebuild();
}

void RecentFiles::rebuild() {
  m_menu.clear();
  const QStringList list = files();
  int number = 0;
  for (const QString& path : list) {
    ++number;
    // "&&" keeps an ampersand of the name from becoming an access key.
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    QAction* item = m_menu.addAction(QStringLiteral("&%1 %2").arg(number).arg(name));
    item->setStatusTip(QDir::toNativeSeparators(path));
    connect(item, &QAction::triggered, this, [this, path] { emit chosen(path); });
  }
  if (!list.isEmpty()) m_menu.addSeparator();
  QAction* clear = m_menu.addAction(qtr("Очистить список"));
  clear->setStatusTip(qtr("Убрать все файлы из этого списка"));
  clear->setEnabled(!list.isEmpty());
  connect(clear, &QAction::triggered, this, [this] { store({}); });
}

}  // namespace kviral
