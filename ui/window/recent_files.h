// The files last loaded or saved as the entered automaton, newest first,
// kept in the settings so that the list outlives the run, and shown as a
// menu: "&1 name.mla", its path as the hint, and an item that empties it.
#pragma once

#include <QObject>
#include <QStringList>

class QMenu;
class QSettings;

namespace kviral {

class RecentFiles final : public QObject {
  Q_OBJECT

 public:
  static constexpr int MaxFiles = 8;

  RecentFiles(QSettings& settings, QMenu& menu, QObject* parent = nullptr);

  QStringList files() const;
  // To the top of the list; the oldest beyond MaxFiles drop out.
  void add(const QString& path);
  void remove(const QString& path);

 signals:
  void chosen(const QString& path);

 private:
  void store(const QStringList& files);
  void rebuild();

  QSettings& m_settings;
  QMenu& m_menu;
};

}  // namespace kviral
