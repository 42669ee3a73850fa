// Files dropped on a window: a drag of local files is welcome anywhere on
// it, and the drop hands over their paths once it has ended. What to do with
// them, and with more than one, is the window's business.
#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

namespace kviral {

class FileDrop final : public QObject {
  Q_OBJECT

 public:
  // Watches window, which must outlive this.
  explicit FileDrop(QWidget& window);

  // The local files a drag carries; empty when it carries anything else.
  static QStringList localFiles(const QMimeData& data);

 signals:
  void dropped(const QStringList& paths);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& m_window;
};

}  // namespace kviral
