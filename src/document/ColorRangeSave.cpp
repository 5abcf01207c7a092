// The colour-range auto-save: the region repainted with every colour of a
// regular RGB grid, one JPEG of the centre pane per colour, red outermost and
// blue changing fastest. The files are encoded on worker threads and written
// in the grid's order; the repaints stay on this thread.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QString>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/FileDialog.h"
#include "app/GuiHost.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "image/jpeg_series.h"
#include "model/colour_grid.h"
#include "platform/host.h"
#include "resources/resources.h"
#include "views/PictavonView.h"

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

void ShowSeriesProgress(int index, int count, const QString& path) {
  if (!g_pMainFrame) return;
  g_pMainFrame->SetProgressPos(index);
  g_pMainFrame->SetProgressText(
      QString("全色範囲自動保存　：　%1 / %2　”%3”").arg(index).arg(count).arg(QFileInfo(path).fileName()));
}

}  // namespace

bool CPictavonDoc::ColorRangeFits(const CKpImage& picture, const QString& folder, long long files) {
  const QStorageInfo storage(folder);
  if (!storage.isValid() || storage.bytesAvailable() < 0) return true;  // nothing known to refuse on
  std::vector<BYTE> sample;
  BeginWaitCursor();
  const bool encoded = kp::JpegSeriesWriter::EncodeLayer(picture.pixels, picture.width, picture.height, sample);
  EndWaitCursor();
  if (!encoded) return true;
  // Each file takes about what the picture's own file takes, with a margin
  // for colours that compress less well.
  const double needed = 1.1 * static_cast<double>(sample.size()) * static_cast<double>(files);
  const double available = static_cast<double>(storage.bytesAvailable());
  if (needed <= available) return true;
  AfxMessageBox(QString("保存先の空き容量が足りません。\n%1個のファイルに約%2MBが必要ですが、空き容量は約%3MBです。\n"
                        "保存先を変えるか、空き容量を増やしてください。")
                    .arg(files)
                    .arg(std::ceil(needed / kMegabyte), 0, 'f', 0)
                    .arg(std::floor(available / kMegabyte), 0, 'f', 0));
  return false;
}

QString CPictavonDoc::ColorRangeFileName(const QString& chosenPath, int red, int green, int blue) {
  const QFileInfo chosen(chosenPath);
  return QDir(chosen.absolutePath())
      .filePath(chosen.completeBaseName() + QString("_%1_%2_%3.jpg").arg(red).arg(green).arg(blue));
}

void CPictavonDoc::OnAutoSaveColors125() { AutoSaveColors(64, true); }
void CPictavonDoc::OnAutoSaveColors729() { AutoSaveColors(32, true); }
void CPictavonDoc::OnAutoSaveColors4913() { AutoSaveColors(16, true); }
void CPictavonDoc::OnAutoSaveColors35937() { AutoSaveColors(8, true); }
void CPictavonDoc::OnAutoSaveColors729Unbatched() { AutoSaveColors(32, false); }

void CPictavonDoc::AutoSaveColors(int step, bool batched) {
  if (busy || !baseImage || !resultImage || GetPointCount() < 3 || !RepaintSizesAgree()) return;
  if (batched) batchSave = 1;
  const std::vector<int> levels = kp::ColourGridLevels(step);
  const int count = static_cast<int>(levels.size() * levels.size() * levels.size());
  QString chosen;
  {
    // Gone before the series: its model would watch the folder fill up.
    CFileDialog dialog(false, ".jpg", "塗り替え", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       QString::fromUtf8("Jpegファイル(*.jpg)|*.jpg||"), nullptr);
    if (dialog.DoModal() == IDOK) chosen = dialog.GetPathName();
  }
  if (chosen.isEmpty() || !ColorRangeFits(*baseImage, QFileInfo(chosen).absolutePath(), count)) {
    batchSave = 0;
    return;
  }

  kp::JpegSeriesWriter writer(kp::JpegSeriesWriter::DefaultThreads(), resultImage->LayerBytes());
  if (g_pMainFrame) {
    g_pMainFrame->BeginProgress();
    g_pMainFrame->SetProgressRange(0, count);
  }
  {
    // The frame stays disabled and the wait cursor on for the whole series
    // (only the processing dialog takes input): switching them for each file
    // would redraw every widget of the frame each time. Both end however the
    // series ends.
    struct Running {
      int& flag;
      explicit Running(int& f) : flag(f) {
        flag = 1;
        if (g_pMainFrame) g_pMainFrame->setEnabled(false);
        BeginWaitCursor();
      }
      ~Running() {
        flag = 0;
        if (g_pMainFrame) g_pMainFrame->setEnabled(true);
        EndWaitCursor();
      }
    } running(seriesRunning);
    int index = 0;
    const auto oneColour = [&](int r, int g, int b) {
      repaintColor = {static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)};
      const QString path = ColorRangeFileName(chosen, r, g, b);
      ShowSeriesProgress(++index, count, path);
      // An aborted repaint has told the user and writes no file.
      return RepaintRegion(false) && SaveResultJpeg(path, writer);
    };
    [&] {
      for (int r : levels)
        for (int g : levels)
          for (int b : levels)
            if (!oneColour(r, g, b)) return;
    }();
  }
  RedrawResultPanes();
  writer.Finish();
  if (writer.Failed()) AfxMessageBox(res::LoadString(IDS_FILE_SAVE_FAILED));
  if (batched && g_pView) g_pView->HideProcessingDialog();
}

bool CPictavonDoc::SaveResultJpeg(const QString& path, kp::JpegSeriesWriter& writer) {
  if (busy || !resultImage) return false;
  busy = 1;
  // While the encoders are full, the processing dialog's abort button is
  // served; the picture at hand is still written.
  bool aborted = false;
  while (!writer.HasRoom() && !writer.Failed()) {
    writer.WaitForProgress(std::chrono::milliseconds(10));
    kp::PumpMessages();
    if (!busy) {
      aborted = true;
      break;
    }
  }
  writer.Add(resultImage->overPixels, resultImage->width, resultImage->height, QFile::encodeName(path).toStdString());
  RedrawResultPanes(true);
  busy = 0;
  if (aborted) AfxMessageBox(QString::fromUtf8(kp::kAbortedMessage));
  return !aborted && !writer.Failed();
}
