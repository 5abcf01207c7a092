// Helpers for tests of the edit history and composition mode: edits made to
// the base image and recorded, layers compared, dialogs of a given class
// answered.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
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

}  // namespace kptest
