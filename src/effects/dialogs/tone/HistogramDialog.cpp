/*
 * Runs the histogram correction dialog: two sliders for the input minimum and maximum, four
 * channel radios, a crop preview, and a graph frame painted through an event filter. The picture's
 * counts are taken once when the dialog opens. Every render request also schedules a graph
 * repaint, and each paint rebuilds the graph image from the counts, the checked channel and the
 * live slider positions.
 */
#include "effects/dialogs/tone/HistogramDialog.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>

#include "effects/previews/tone_previews.h"
#include "image/KpImage.h"
#include "resources/preview_ids.h"
#include "resources/tone_ids.h"

CHistogramDialog::CHistogramDialog(QWidget* parent) : CPreviewDialog(IDD_HISTOGRAM, parent) {}

CHistogramDialog::~CHistogramDialog() = default;

void CHistogramDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PARAM_EDIT_2, maxEdit);
  DDX_Control(pDX, IDC_PARAM_EDIT_1, minEdit);
  DDX_Control(pDX, IDC_PARAM_SLIDER_2, maxSlider);
  DDX_Control(pDX, IDC_PARAM_SLIDER_1, minSlider);
  DDX_Control(pDX, IDC_HISTOGRAM_GRAPH, graphStatic);
  DDX_Control(pDX, IDC_THUMBNAIL_STATIC, thumbnailStatic);
  DDX_Control(pDX, IDC_PREVIEW_STATIC, previewStatic);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_1, minValue);
  DDX_Slider(pDX, IDC_PARAM_SLIDER_2, maxValue);
  DDX_Radio(pDX, IDC_HISTOGRAM_RGB, channel);
}

bool CHistogramDialog::OnInitDialog() {
  CPreviewDialog::OnInitDialog();
  // Zeroed first, so the graph stays flat when there is no picture.
  countRed.fill(0);
  countGreen.fill(0);
  countBlue.fill(0);
  if (CKpImage* picture = Picture()) picture->GetHistogram(countRed.data(), countGreen.data(), countBlue.data());
  // Opening state: the full 0..255 input range on the RGB channel.
  minSlider->setRange(0, 255);
  maxSlider->setRange(0, 255);
  minSlider->setValue(0);
  maxSlider->setValue(255);
  if (auto* rgb = Item<QAbstractButton>(IDC_HISTOGRAM_RGB)) rgb->setChecked(true);
  BindSlider(IDC_PARAM_SLIDER_1, IDC_PARAM_EDIT_1);
  BindSlider(IDC_PARAM_SLIDER_2, IDC_PARAM_EDIT_2);
  BindRadioGroup(IDC_HISTOGRAM_RGB);
  // Routes the graph frame's events through eventFilter, which paints it.
  if (graphStatic) graphStatic->installEventFilter(this);
  return true;
}

int CHistogramDialog::LiveChannel() const {
  // Returns the index in the list's order, matching channel (0 for RGB up to 3 for B). It is read
  // live, while channel is filled only on OK.
  return CheckedIndex({IDC_HISTOGRAM_RGB, IDC_HISTOGRAM_R, IDC_HISTOGRAM_G, IDC_HISTOGRAM_B});
}

CPreviewDialog::RenderJob CHistogramDialog::MakeRenderer() {
  // The graph follows every repaint request, as the preview does.
  if (graphStatic) graphStatic->update();
  const kp::HistogramParams params{SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2), LiveChannel()};
  return [params](const kp::PreviewBuffer& crop, kp::PreviewBuffer& out, kp::PreviewProgress*) {
    kp::RenderHistogramPreview(crop, out, params);
  };
}

void CHistogramDialog::DrawGraph() {
  const int w = graphStatic->width(), h = graphStatic->height();
  if (w < 1 || h < 1) {
    graph_ = QImage();
    return;
  }
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::black);
  // field is the inner height, rows 1..h-2, inside a one-pixel black border.
  const int field = h - 2;
  for (int y = 1; y <= field; ++y)
    for (int x = 1; x <= w - 2; ++x) image.setPixel(x, y, 0xFFFFFFFFu);
  // Centres the 256 columns. A 259-wide frame gives x0 = 2 and columns 2..257, inside the border
  // columns 0 and 258; columns that fall outside the image are skipped.
  const int x0 = (w - 255) / 2;
  const auto tops = kp::HistogramColumnTops(countRed.data(), countGreen.data(), countBlue.data(), LiveChannel(), field);
  for (int i = 0; i < 256; ++i) {
    const int x = x0 + i;
    if (x < 0 || x >= w) continue;
    // Each bar fills upward from the bottom of the field to just below that column's top.
    for (int y = field; y > tops[i]; --y) image.setPixel(x, y, 0xFF000000u);
  }
  // Dotted grey markers at the two live positions, from the bottom of the
  // field up to the top row.
  for (int position : {SliderPos(IDC_PARAM_SLIDER_1), SliderPos(IDC_PARAM_SLIDER_2)}) {
    const int x = x0 + position;
    if (x < 0 || x >= w) continue;
    // Marks every second row upward from the bottom of the field, so h = 100 marks rows 98, 96 ...
    // 2.
    for (int y = field; y > 0; y -= 2) image.setPixel(x, y, 0xFF808080u);
  }
  graph_ = std::move(image);
}

bool CHistogramDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == graphStatic && graphStatic && event->type() == QEvent::Paint) {
    // During a thumbnail drag the graph keeps what it showed.
    if (!IsDragging() || graph_.isNull()) DrawGraph();
    QPainter painter(graphStatic);
    painter.drawImage(0, 0, graph_);
    // Returning true keeps the frame's own paint from drawing over the graph.
    return true;
  }
  return CPreviewDialog::eventFilter(watched, event);
}
