// Every registered effect command end to end on a 24-megapixel photo-like
// picture (JPEG q90 4:2:0), through the command routing as a user gives it:
// the picture opened afresh, the command id, its dialog answered with OK at
// its start values (the colour picker with the colour it offers), then the
// frame, kernels, step file, list row and the pane's paint. The time runs
// from the last dialog's OK (or from the command when it has none) to the
// end of the paint; opening the dialog is not in it.
//
//   all_commands_bench [--runs=N] [--ids=ID,ID,...] [--from=ID] [--slowest=N] [--picture=FILE.jpg]
//   all_commands_bench --write-picture=FILE.jpg      (the picture alone)
//   all_commands_bench --list [--ids=...] [--from=ID]  (the ids it would run, untimed)
//
// Prints each command's time (best of N runs, default 3) in ms and ms/Mpx and
// a hash of the pictures it left (two builds must agree byte for byte), then the
// slowest. Commands that are disabled on a plain picture (no handler),
// refused, or whose dialog is not one to answer with OK (a file chooser) are
// listed untimed with the reason.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ColorDialog.h"
#include "app/CommandRouting.h"
#include "app/Dialog.h"
#include "app/MessageBox.h"
#include "app/PictavonApp.h"
#include "app/ProcessingDialog.h"
#include "bench_support.h"
#include "document/PictavonDoc.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "effects/dialogs/PreviewDialog.h"
#include "gui/support/isolated_gui_process.h"
#include "resources/resources.h"

namespace {

using Clock = std::chrono::steady_clock;

// The colour the picker offers, taken as it is.
class OfferedColour final : public IColorPicker {
 public:
  bool PickColor(COLORREF initial, unsigned, COLORREF& chosen) override {
    chosen = initial;
    return true;
  }
};

// Answers every modal dialog as it comes up: OK at its start values, or
// Cancel for a dialog that has no OK to press (noted).
class DialogAnswerer : public QObject {
 public:
  DialogAnswerer() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start();
  }
  void Reset() {
    lastOk = {};
    cancelled = false;
  }
  Clock::time_point lastOk{};
  bool cancelled = false;

 private:
  void Poll() {
    // A dialog the document keeps comes up again on the next run.
    std::erase_if(answered_, [](const Answered& a) { return !a.dialog || !a.dialog->isVisible(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || qobject_cast<CProcessingDialog*>(modal)) return;
    const auto seen = std::find_if(answered_.begin(), answered_.end(), [modal](const Answered& a) { return a.dialog == modal; });
    if (seen != answered_.end()) {
      // OK did not close it (it refused its start values): Cancel.
      if (Clock::now() - seen->when > std::chrono::seconds(3)) {
        cancelled = true;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      }
      return;
    }
    answered_.push_back({modal, Clock::now()});
    if (auto* dialog = qobject_cast<CDialog*>(modal)) {
      if (auto* ok = qobject_cast<QAbstractButton*>(dialog->GetDlgItem(IDOK))) {
        lastOk = Clock::now();
        ok->click();
        return;
      }
    }
    cancelled = true;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  }
  QTimer timer_;
  struct Answered {
    QPointer<QWidget> dialog;
    Clock::time_point when;
  };
  std::vector<Answered> answered_;
};

struct Result {
  int id = 0;
  std::string caption;
  double ms = -1;  // best of the runs; below zero: not timed
  std::string note;
  std::uint64_t hash = 0;  // of the picture it left, to compare builds
};

// FNV-1a of the sizes and current layers of the document's pictures (the
// one-touch corrections leave theirs in the result picture).
std::uint64_t PicturesHash(const CPictavonDoc& doc) {
  std::uint64_t h = 14695981039346656037ull;
  const auto add = [&h](const BYTE* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (const CKpImage* picture : {doc.baseImage, doc.resultImage}) {
    if (!picture) continue;
    const int size[2] = {picture->width, picture->height};
    add(reinterpret_cast<const BYTE*>(size), sizeof size);
    if (picture->pixels) add(picture->pixels, picture->LayerBytes());
  }
  return h;
}

std::vector<int> ParseIds(const std::string& list) {
  std::vector<int> ids;
  std::size_t at = 0;
  while (at < list.size()) {
    const std::size_t comma = list.find(',', at);
    ids.push_back(std::stoi(list.substr(at, comma - at)));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return ids;
}

// The registered commands from `from` on (all when 0), those in `only` alone
// when it names any.
std::vector<const effects::EffectCommandRow*> Selected(int from, const std::vector<int>& only) {
  std::vector<const effects::EffectCommandRow*> rows;
  for (const effects::EffectCommandRow* row : effects::AllEffectCommands()) {
    if (from && row->id != from && rows.empty()) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), row->id) == only.end()) continue;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3, slowest = 15, from = 0;
  bool list = false;
  std::vector<int> only;
  std::string picture;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--list") list = true;
    else if (const std::string v = kpbench::OptionValue(arg, "runs"); !v.empty()) runs = std::max(1, std::stoi(v));
    else if (const std::string v = kpbench::OptionValue(arg, "slowest"); !v.empty()) slowest = std::stoi(v);
    else if (const std::string v = kpbench::OptionValue(arg, "ids"); !v.empty()) only = ParseIds(v);
    else if (const std::string v = kpbench::OptionValue(arg, "from"); !v.empty()) from = std::stoi(v);
    else if (const std::string v = kpbench::OptionValue(arg, "picture"); !v.empty()) picture = v;
    else if (const std::string v = kpbench::OptionValue(arg, "write-picture"); !v.empty())
      return kpbench::WritePhotoJpeg(v) ? 0 : 1;
    else {
      std::fprintf(stderr,
                   "usage: %s [--list] [--runs=N] [--ids=ID,...] [--from=ID] [--slowest=N] [--picture=FILE.jpg]\n",
                   argv[0]);
      return 2;
    }
  }
  const std::vector<const effects::EffectCommandRow*> selected = Selected(from, only);
  if (list) {
    for (const effects::EffectCommandRow* row : selected) std::printf("%d\n", row->id);
    return 0;
  }

  kptest::IsolatedGuiProcess process;
  QApplication app(argc, argv);
  process.UseTestSettings();
  QTemporaryDir folder;
  if (picture.empty()) {
    picture = folder.filePath("photo.jpg").toStdString();
    if (!kpbench::WritePhotoJpeg(picture)) return 1;
  }
  if (!theApp.InitInstance({"kestrova"})) return 1;
  CPictavonDoc& doc = *g_pDoc;
  OfferedColour picker;
  doc.colorPicker = &picker;
  SetPreviewColorPicker(&picker);
  std::string message;
  SetMessageBoxHook([&message](const QString& text, int type) {
    message = text.toStdString();
    return type == MB_YESNO ? IDNO : (type == MB_OKCANCEL ? IDCANCEL : IDOK);
  });
  DialogAnswerer answerer;
  // The first command of a process pays for first paints and first writes:
  // one untimed, as a user has opened and painted before.
  constexpr int kInvert = 32832;
  if (doc.LoadImages(QString::fromStdString(picture))) {
    ExecuteCommand(kInvert);
    QApplication::processEvents();
  }

  std::vector<Result> results;
  double megapixels = 0;
  for (const effects::EffectCommandRow* row : selected) {
    Result r;
    r.id = row->id;
    r.caption = std::string(row->menuPlace ? row->menuPlace : "") + " " + (row->caption ? row->caption : "");
    for (int run = 0; run < runs; ++run) {
      // As opened by the user: the three pictures, no outline, no history.
      if (!doc.LoadImages(QString::fromStdString(picture))) {
        std::fprintf(stderr, "the picture did not open\n");
        return 1;
      }
      doc.RemoveAllPoints();
      doc.historyPos = -1;
      doc.DropRedoTail();
      megapixels = static_cast<double>(doc.baseImage->width) * doc.baseImage->height / 1e6;
      QApplication::processEvents();
      answerer.Reset();
      message.clear();
      const Clock::time_point start = Clock::now();
      const bool handled = ExecuteCommand(row->id);
      QApplication::processEvents();  // the paint it asked for
      const Clock::time_point end = Clock::now();
      if (!handled) {
        r.note = "disabled on an opened picture";
        break;
      }
      if (!message.empty()) {
        std::replace(message.begin(), message.end(), '\n', ' ');
        r.note = "message: " + message;
        break;
      }
      if (answerer.cancelled) {
        r.note = "dialog without OK (cancelled)";
        break;
      }
      // The one-touch corrections work on the result pane and write no step.
      if (doc.historyPos < 0) r.note = "no history step";
      const double ms = std::chrono::duration<double, std::milli>(end - std::max(start, answerer.lastOk)).count();
      r.ms = r.ms < 0 ? ms : std::min(r.ms, ms);
      r.hash = PicturesHash(doc);
    }
    if (r.ms >= 0)
      std::printf("%6d %9.1f ms %7.2f ms/Mpx  %016llx  %s%s%s%s\n", r.id, r.ms, r.ms / megapixels,
                  static_cast<unsigned long long>(r.hash), r.caption.c_str(),
                  r.note.empty() ? "" : "  (", r.note.c_str(), r.note.empty() ? "" : ")");
    else
      std::printf("%6d %9s    %7s         %s  (%s)\n", r.id, "-", "-", r.caption.c_str(), r.note.c_str());
    std::fflush(stdout);
    results.push_back(r);
  }

  std::vector<Result> timed;
  for (const Result& r : results)
    if (r.ms >= 0) timed.push_back(r);
  std::sort(timed.begin(), timed.end(), [](const Result& a, const Result& b) { return a.ms > b.ms; });
  // The slowest first: the median is the middle counted from the fastest.
  const double median = timed.empty() ? 0.0 : timed[timed.size() - 1 - timed.size() / 2].ms;
  std::printf("\n%zu commands timed on %.1f Mpx (best of %d), median %.1f ms; the %d slowest:\n", timed.size(),
              megapixels, runs, median, slowest);
  for (int i = 0; i < slowest && i < static_cast<int>(timed.size()); ++i)
    std::printf("%3d. %6d %9.1f ms %7.2f ms/Mpx  %s\n", i + 1, timed[i].id, timed[i].ms, timed[i].ms / megapixels,
                timed[i].caption.c_str());
  SetMessageBoxHook({});
  theApp.ExitInstance();
  return 0;
}
