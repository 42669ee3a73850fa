// "Сохранить рисунок...": the graph in view written as SVG, PNG, PDF,
// JPEG or TikZ, or its DOT description, in the format of the filter chosen
// in the save dialog (or of the extension typed). The pictures come from
// the drawing on screen, so the file shows exactly the layout the user
// sees; PNG and JPEG are made at a resolution the user is asked for. Every
// save is atomic; errors go to the program's error box.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "files/file_formats.h"
#include "graphs/graph_drawing.h"
#include "ui/common/user_dialogs.h"

namespace kviral {

class GraphPictureSaver {
 public:
  // The filters of the dialog (graphFilters: the pictures, then the DOT
  // description).
  static const QStringList& filters();
  // The format of a filter, one of filters().
  static FileFormat formatOfFilter(int filter);

  explicit GraphPictureSaver(UserDialogs& dialogs);

  // Asks for a file and writes the graph: a picture of drawing, or
  // description. fileName (without extension) is the name offered.
  void save(const GraphDrawing& drawing, const std::string& description, const QString& fileName);

  const FileDialogRequest& dialog() const { return m_dialog; }
  // The resolution of raster pictures offered next: the last one chosen.
  int dpi() const { return m_dpi; }

 private:
  UserDialogs& m_dialogs;
  FileDialogRequest m_dialog;
  int m_dpi;
};

}  // namespace kviral
