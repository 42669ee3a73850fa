// The caption under a count spin edit, "A={1...                }": it reads
// as set notation with the spin edit's number in the gap. The blanks of the
// caption do not size that gap in every font, so the part before them is
// drawn at the left, narrowed if the spin edit would cover it, and the
// closing brace right of the spin edit.
#pragma once

#include <QLabel>

namespace kviral {

class CountLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit CountLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  // Places the caption around a spin edit lying on the label.
  void fitAround(const QWidget& spinEdit);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_prefixWidth = 0;  // room left of the spin edit; 0 until fitted
  int m_braceX = 0;
};

}  // namespace kviral
