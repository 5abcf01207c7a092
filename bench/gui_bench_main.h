// The main() of the benchmarks that need Qt: the widgets alone, or the whole
// program in a process of its own.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtGlobal>
#include <cstring>

#include "app/CommandRouting.h"

#include "app/PictavonApp.h"
#include "bench_support.h"
#include "document/PictavonDoc.h"
#include "views/PictavonView.h"
#include "gui/support/isolated_gui_process.h"

namespace kpbench {

// Offscreen unless a platform is named.
inline void DefaultToOffscreen() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The registered benchmarks, as the command line picks them.
inline void RunBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

// Benchmarks of dialogs and widgets: a QApplication, no program.
inline int WidgetBenchMain(int argc, char** argv) {
  DefaultToOffscreen();
  QApplication app(argc, argv);
  RunBenchmarks(argc, argv);
  return 0;
}

// Benchmarks of commands through their ids: the program started with
// settings and folders of this process's own, and closed afterwards.
inline int ProgramBenchMain(int argc, char** argv) {
  kptest::IsolatedGuiProcess process;
  QApplication app(argc, argv);
  process.UseTestSettings();
  if (!theApp.InitInstance({"kestrova"})) return 1;
  RunBenchmarks(argc, argv);
  theApp.ExitInstance();
  return 0;
}

// A picture as the running program's base picture, without a source layer
// (as an opened picture has), the main pane sized for it.
inline void OpenPicture(std::unique_ptr<CKpImage> picture) {
  CPictavonDoc& doc = *g_pDoc;
  delete doc.baseImage;
  doc.baseImage = picture.release();
  doc.baseImage->FreeSrc();
  if (g_pView) {
    g_pView->UpdateZoom();
    g_pView->UpdateScrollSizes();
  }
}

// One run of a command through its id, with the refresh it asks for, on the
// base picture put back to `start`'s source layer and step 0 recorded anew;
// in seconds.
inline double TimeCommandFrom(const CKpImage& start, int id) {
  CPictavonDoc& doc = *g_pDoc;
  std::memcpy(doc.baseImage->pixels, start.srcPixels, start.LayerBytes());
  doc.historyPos = -1;
  doc.DropRedoTail();
  return Seconds([id] {
    ExecuteCommand(id);
    QApplication::processEvents();
  });
}

// The 24-megapixel picture so.
inline void OpenBigPicture() { OpenPicture(BigPicture()); }

}  // namespace kpbench
