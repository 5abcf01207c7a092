// Drives a preview dialog without a modal loop, offscreen: opened on a
// picture of the test's own, its sliders set as the keyboard or a thumb drag
// would, its radios clicked, the thumbnail dragged, the rendered preview read,
// and OK or Cancel pressed so the members can be checked as a command reads
// them. The profile lives in the test process's temporary folder
// (gui_test_main); ScriptedColorPicker answers the colour buttons.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "app/ColorDialog.h"
#include "effects/dialogs/PreviewDialog.h"
#include "image/KpImage.h"
#include "resources/resources.h"
#include "support/test_images.h"

namespace kptest {

// Answers each colour button with the next queued colour (nullopt: Cancel)
// and records what the dialog offered it.
class ScriptedColorPicker final : public IColorPicker {
 public:
  ScriptedColorPicker() : previous_(SetPreviewColorPicker(this)) {}
  ~ScriptedColorPicker() override { SetPreviewColorPicker(previous_); }
  ScriptedColorPicker(const ScriptedColorPicker&) = delete;
  ScriptedColorPicker& operator=(const ScriptedColorPicker&) = delete;

  bool PickColor(COLORREF initial, unsigned flags, COLORREF& chosen) override {
    initials.push_back(initial);
    this->flags.push_back(flags);
    if (answers.empty() || !answers.front()) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    chosen = *answers.front();
    answers.pop_front();
    return true;
  }

  std::deque<std::optional<COLORREF>> answers;
  std::vector<COLORREF> initials;
  std::vector<unsigned> flags;

 private:
  IColorPicker* previous_;
};

// A picture whose every pixel differs from its neighbours: (x, row from the
// top) -> red x * 7, green row * 11, blue (x + row) * 3, low bytes.
inline std::unique_ptr<CKpImage> PatternPicture(int width, int height) {
  return MakeImage(width, height, [height](int x, int row) {
    const int top = height - 1 - row;
    return Rgb{BYTE(x * 7), BYTE(top * 11), BYTE((x + top) * 3)};
  });
}

template <class Dialog>
class PreviewDialogHarness {
 public:
  // The dialog shows `picture` (null: no picture at all).
  explicit PreviewDialogHarness(CKpImage* picture) { dialog.SetPicture(picture); }
  ~PreviewDialogHarness() {
    if (dialog.isVisible()) dialog.hide();
  }

  Dialog dialog;

  // Builds the controls, runs OnInitDialog, shows the dialog and lets the
  // first render finish.
  bool Open() {
    if (!dialog.CreateModeless()) return false;
    dialog.show();
    Settle();
    return true;
  }

  // Runs the event loop until no render is pending.
  void Settle() {
    for (int i = 0; i < 2000; ++i) {
      QApplication::processEvents();
      if (!dialog.RenderPending()) break;
      if (i > 10) QThread::msleep(1);
    }
    QApplication::processEvents();
  }

  QSlider* Slider(int id) const { return dialog.template Item<QSlider>(id); }
  QAbstractButton* Button(int id) const { return dialog.template Item<QAbstractButton>(id); }
  QString Echo(int editId) const {
    const auto* edit = dialog.template Item<QLineEdit>(editId);
    return edit ? edit->text() : QString("<no edit %1>").arg(editId);
  }
  // Text of the label (id -1 controls) whose text is `text`, or empty.
  bool HasLabel(const QString& text) const {
    for (const QLabel* label : dialog.template findChildren<QLabel*>())
      if (label->text() == text) return true;
    return false;
  }

  // The keyboard (or the wheel): one position change, then the event loop.
  void SetSlider(int id, int value) {
    Slider(id)->setValue(value);
    Settle();
  }
  // A thumb drag through the positions, released at the last one.
  void DragSlider(int id, std::initializer_list<int> positions) {
    QSlider* slider = Slider(id);
    slider->setSliderDown(true);
    for (int p : positions) {
      slider->setSliderPosition(p);
      QApplication::processEvents();
    }
    slider->setSliderDown(false);
    Settle();
  }
  void Click(int id) {
    Button(id)->click();
    Settle();
  }

  // Mouse on the thumbnail static, in its own pixels (may lie outside it,
  // as while the button is held).
  void Thumb(QEvent::Type type, QPoint at) {
    QFrame* thumb = dialog.template Item<QFrame>(dialog.options().thumbnailId);
    ASSERT_NE(thumb, nullptr);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(thumb->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(thumb, &event);
    QApplication::processEvents();
  }
  void DragThumbnail(QPoint from, QPoint to) {
    Thumb(QEvent::MouseButtonPress, from);
    Thumb(QEvent::MouseMove, to);
    Thumb(QEvent::MouseButtonRelease, to);
    Settle();
  }

  // The mouse as the window system delivers it: through the dialog's window,
  // Qt then choosing the receiver (the widget that took the press gets the
  // release). Points are in the dialog's pixels; InWindow maps a control's.
  QPoint InWindow(const QWidget* control, QPoint at) const { return control->mapTo(&dialog, at); }
  QPoint CentreOf(const QWidget* control) const { return InWindow(control, control->rect().center()); }
  void WindowPress(QPoint at) { QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, at); }
  void WindowMove(QPoint at) { QTest::mouseMove(dialog.windowHandle(), at); }
  void WindowRelease(QPoint at) {
    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }
  void WindowClick(const QWidget* control) {
    const QPoint at = CentreOf(control);
    WindowPress(at);
    WindowRelease(at);
  }

  QSize PreviewSize() const {
    const auto* f = dialog.template Item<QFrame>(dialog.options().previewId);
    return f ? f->size() : QSize();
  }
  QSize ThumbnailSize() const {
    const auto* f = dialog.template Item<QFrame>(dialog.options().thumbnailId);
    return f ? f->size() : QSize();
  }

  int ClickOk() { return Finish(IDOK); }
  int ClickCancel() { return Finish(IDCANCEL); }

 private:
  int Finish(int id) {
    Button(id)->click();
    QApplication::processEvents();
    return dialog.result();
  }
};

}  // namespace kptest
