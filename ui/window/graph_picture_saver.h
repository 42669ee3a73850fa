// "Сохранить рисунок...": the graph in view written as SVG, PNG, PDF or
// JPEG, or its DOT description, in the format of the filter chosen in the
// save dialog. Raster and PDF pictures are drawn from the SVG on screen, so
// the file shows exactly the layout the user sees. Every save is atomic;
// errors go to the program's error box.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "graphs/picture_format.h"
#include "model/result.h"
#include "ui/common/user_dialogs.h"

namespace kviral {

// The picture of svg in format (never SVG itself): raster pictures at the
// size dot gives them, within a bound on their pixels; PDF as vectors.
Result<QByteArray> convertPicture(const QByteArray& svg, FileFormat format);

class GraphPictureSaver {
 public:
  // The filters of the dialog (graphFilters: the pictures, then the DOT
  // description).
  static const QStringList& filters();
  // The format of a filter, one of filters().
  static FileFormat formatOfFilter(int filter);

  explicit GraphPictureSaver(UserDialogs& dialogs);

  // Asks for a file and writes the graph: its picture svg, or its
  // description. fileName (without extension) is the name offered.
  void save(const QByteArray& svg, const std::string& description, const QString& fileName);

  const FileDialogRequest& dialog() const { return m_dialog; }

 private:
  UserDialogs& m_dialogs;
  FileDialogRequest m_dialog;
};

}  // namespace kviral
