// Helpers for tests of the document and the panes: pictures put into the
// document, picture files written to disk, the next file dialog answered.
#pragma once

#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QImage>
#include <QString>
#include <functional>

#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "shell_fixture.h"
#include "support/test_images.h"
#include "views/CenterView.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace kptest {

// The colour at picture position (x, y), y counted from the top.
inline Rgb PatternAt(int x, int y) { return Rgb{BYTE(x * 5), BYTE(y * 3), BYTE((x + y) & 255)}; }

// Puts a width x height picture into the document as after an open: base,
// result (with its over layer) and third image; the panes follow.
inline void SetPictures(int width, int height) {
  CPictavonDoc* doc = g_pDoc;
  delete doc->baseImage;
  delete doc->resultImage;
  delete doc->thirdImage;
  const auto f = [height](int x, int row) { return PatternAt(x, height - 1 - row); };
  doc->baseImage = MakeImage(width, height, f).release();
  doc->resultImage = MakeImage(width, height, f).release();
  doc->resultImage->CopyPixelsToOver();
  doc->thirdImage = MakeImage(width, height, f).release();
  for (CImagePane* pane : {static_cast<CImagePane*>(g_pView), static_cast<CImagePane*>(g_pCenterView),
                           static_cast<CImagePane*>(g_pDKPView)}) {
    pane->UpdateZoom();
    pane->UpdateScrollSizes();
  }
}

// Writes a picture file of the pattern (format by the file's extension).
inline bool WritePicture(const QString& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb c = PatternAt(x, y);
      image.setPixelColor(x, y, QColor(c.r, c.g, c.b));
    }
  return image.save(path, nullptr, 100);
}

// Chooses the file in a file dialog that is up and confirms it.
inline void AcceptFile(QFileDialog* dialog, const QString& path) {
  // The dialog leaves a focused name box alone.
  if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
  dialog->selectFile(path);
  static_cast<QDialog*>(dialog)->accept();
}

// Answers the next file dialog with the file (an empty path cancels it).
inline void ChooseFileInNextDialog(const QString& path,
                                   std::source_location where = std::source_location::current()) {
  OnNextModal(
      [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "the modal is a " << modal->metaObject()->className();
        if (path.isEmpty())
          dialog->reject();
        else
          AcceptFile(dialog, path);
      },
      where);
}

// Processes pending events (layout, scroll bars shown or hidden).
inline void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace kptest
