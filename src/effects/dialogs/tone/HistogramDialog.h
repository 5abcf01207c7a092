// The histogram correction dialog: input minimum and maximum on two sliders,
// the channel on four radios, the picture's histogram drawn between the
// sliders with a dotted marker at each.
#pragma once

#include <QImage>
#include <array>

#include "effects/dialogs/PreviewDialog.h"

class QFrame;
class QLineEdit;
class QSlider;

class CHistogramDialog : public CPreviewDialog {
  Q_OBJECT

 public:
  explicit CHistogramDialog(QWidget* parent = nullptr);
  ~CHistogramDialog() override;

  QLineEdit* maxEdit = nullptr;
  QLineEdit* minEdit = nullptr;
  QSlider* maxSlider = nullptr;
  QSlider* minSlider = nullptr;
  QFrame* graphStatic = nullptr;
  QFrame* thumbnailStatic = nullptr;
  QFrame* previewStatic = nullptr;
  // Sliders 1066 and 1067 after OK.
  int minValue = 0;
  int maxValue = 0;
  // 0 "RGB", 1 "R", 2 "G", 3 "B"; -1 none.
  int channel = -1;
  // Counts of each red, green and blue value over the picture, taken once
  // when the dialog opens.
  std::array<int, 256> countRed{};
  std::array<int, 256> countGreen{};
  std::array<int, 256> countBlue{};

  // The graph as last drawn (the static's size).
  const QImage& Graph() const { return graph_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  RenderJob MakeRenderer() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int LiveChannel() const;
  void DrawGraph();

  QImage graph_;
};
