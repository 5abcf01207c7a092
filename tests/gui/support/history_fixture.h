// Helpers for tests of the edit history and composition mode: edits made to
// the base image and recorded, layers compared, dialogs of a given class
// answered.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "document/CompositeImageDialog.h"
#include "document_fixture.h"
#include "image/KpImage.h"

namespace kptest {

// A layer's bytes, or nothing for an absent layer.
inline std::vector<BYTE> Bytes(const CKpImage& image, const BYTE* layer) {
  if (!layer) return {};
  return std::vector<BYTE>(layer, layer + image.LayerBytes());
}

// The base image takes a new picture (its size, a pattern of the seed), as
// an effect would leave it, and the edit is recorded under the name.
inline std::vector<BYTE> EditBase(const QString& name, unsigned seed, int width = -1, int height = -1) {
  CKpImage& base = *g_pDoc->baseImage;
  const auto picture = MakePattern(width < 0 ? base.width : width, height < 0 ? base.height : height, seed);
  CKpImage::FreeLayer(base.pixels);
  base.width = picture->width;
  base.height = picture->height;
  base.pixels = base.AllocLayer();
  std::memcpy(base.pixels, picture->pixels, base.LayerBytes());
  EXPECT_TRUE(g_pDoc->RecordHistoryStep(name));
  return Bytes(base, base.pixels);
}

// The picture a step file holds.
inline std::vector<BYTE> StepBytes(int step) {
  CKpImage read;
  read.LoadHistory(g_pDoc->GetHistoryFilePath(step));
  return Bytes(read, read.pixels);
}

inline bool StepFileExists(int step) {
  return QFile::exists(QFile::decodeName(g_pDoc->GetHistoryFilePath(step).c_str()));
}

inline QStringList HistoryRows() {
  QStringList rows;
  for (int i = 0; i < g_pMainFrame->GetHistoryCount(); ++i) rows << g_pMainFrame->GetHistoryItemText(i);
  return rows;
}

inline bool Enabled(int id) { return QueryCommandUI(id).enabled; }

// The row of the composition dialog's list that names the step (-1: none).
inline int RowOfStep(const QListWidget* list, int step) {
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->data(Qt::UserRole).toInt() == step) return row;
  return -1;
}

// Runs composition mode; fn works its dialog and ends it.
inline void RunCompositeMode(std::function<void(CCompositeImageDialog*)> fn,
                             std::source_location where = std::source_location::current()) {
  OnNextModalOf<CCompositeImageDialog>(std::move(fn), where);
  ExecuteCommand(ID_COMPOSITE_MODE);
}

// Enters composition mode with the step under the current picture, as the
// user chooses it in the dialog and confirms; the caller checks the mode.
inline void EnterCompositionMode(int step, std::source_location where = std::source_location::current()) {
  RunCompositeMode(
      [step](CCompositeImageDialog* d) {
        d->historyList->setCurrentRow(RowOfStep(d->historyList, step));
        QPushButton* ok = d->Item<QPushButton>(IDOK);
        if (!ok->isEnabled()) {
          ADD_FAILURE() << "step " << step << " cannot be chosen";
          d->Item<QPushButton>(IDCANCEL)->click();
          return;
        }
        ok->click();
      },
      where);
}

}  // namespace kptest
