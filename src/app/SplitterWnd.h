// A static splitter of one row: each column but the last starts at the width
// it was given, the last one takes the rest; later the columns share every
// change of the splitter's width equally.
#pragma once

#include <QList>
#include <QSplitter>

class CSplitterWnd : public QSplitter {
  Q_OBJECT

 public:
  explicit CSplitterWnd(QWidget* parent = nullptr);

  // Adds the pane of the next column with its starting width (0: the rest).
  void CreateView(QWidget* pane, int initialWidth);
  int GetColumnCount() const { return count(); }
  QWidget* GetPane(int column) const { return widget(column); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The starting widths, the last column taking the rest of splitterWidth.
  void PlaceColumns(int splitterWidth);

  QList<int> idealWidths_;
  bool placed_ = false;
};
