/*
 * Tests the point-set commands of the document: duplicating and deleting points, the colour
 * commands with their profile entries, the add-point sensitivity dialog, and saving and loading
 * point files. A fake colour picker is injected into the document in SetUp; each call records its
 * start colour and flags and pops the next answer. The expected file bytes are built by hand in
 * kExampleFile from three example points, and each save is compared with it byte for byte. File
 * dialogs are answered through the shell helpers, which must be queued before the command runs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <cstring>
#include <deque>

#include "app/CommandRouting.h"
#include "app/Dialog.h"
#include "app/MainFrame.h"
#include "app/Profile.h"
#include "support/point_fixture.h"

using kptest::FakeColorPicker;
using kptest::MessageBoxRecorder;
using kptest::RunIn;
using kptest::ShellTest;

namespace {

// A point to add together with its colour.
struct Marked {
  POINT p;
  RgbBytes c;
};

void AddPoints(const std::vector<Marked>& points) {
  // Adds through the document, the same path the commands use.
  for (const Marked& m : points) g_pDoc->AddPoint(m.p.x, m.p.y, m.c.red, m.c.green, m.c.blue);
}

// Gathers the three parallel colour arrays of the point set into one value per point for
// comparison.
std::vector<RgbBytes> Colours() {
  const kp::PointSet& s = g_pDoc->pointSet;
  std::vector<RgbBytes> out;
  for (int i = 0; i < s.Count(); ++i) out.push_back({s.pointRed[i], s.pointGreen[i], s.pointBlue[i]});
  return out;
}

bool SameLayer(const CKpImage& a, const BYTE* la, const CKpImage& b, const BYTE* lb) {
  // Sizes are taken from the images, and a null layer never compares equal.
  return la && lb && a.LayerBytes() == b.LayerBytes() && std::memcmp(la, lb, a.LayerBytes()) == 0;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads as a marker text, so it never equals the expected bytes.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Document tests with an injected colour picker.
class PointCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    // The fake picker stands in for the colour dialog so the colour commands never open a window.
    g_pDoc->colorPicker = &picker;
  }
  FakeColorPicker picker;
  QTemporaryDir dir;
};

const RgbBytes kWhite{255, 255, 255};
const RgbBytes kRed{255, 0, 0};
const RgbBytes kBlue{0, 0, 255};

// The three points of the 41-byte example.
void AddExamplePoints() { AddPoints({{{10, 20}, kWhite}, {{30, 40}, kRed}, {{50, 60}, kBlue}}); }

// 41 bytes: the 4-byte tag, a 4-byte count, six 4-byte coordinates, then one byte per point for
// all reds, all greens and all blues in turn.
const QByteArray kExampleFile = QByteArray::fromHex(
    "494a4945"                                          // "IJIE"
    "03000000"                                          // 3 points
    "0a000000140000001e00000028000000320000003c000000"  // (10, 20), (30, 40), (50, 60)
    "ffff00"                                            // red bytes
    "ff0000"                                            // green bytes
    "ff00ff");                                          // blue bytes

}  // namespace

// ---- the whole point set -----------------------------------------------------------

TEST_F(PointCommandsTest, DuplicateGivesTheCopyTheIndexAndTheSelection) {
  EXPECT_TRUE(QueryCommandUI(ID_DUPLICATE_POINT).enabled) << "always enabled";
  // With no points the command runs and does nothing.
  ASSERT_TRUE(ExecuteCommand(ID_DUPLICATE_POINT));
  EXPECT_EQ(g_pDoc->GetPointCount(), 0);
  AddExamplePoints();
  g_pDoc->pointSet.selectedPoint = 1;
  // The copy goes in right after the selected point, and the selection stays on index 1, the
  // original.
  ASSERT_TRUE(ExecuteCommand(ID_DUPLICATE_POINT));
  EXPECT_EQ(g_pDoc->pointSet.points, (std::vector<POINT>{{10, 20}, {30, 40}, {30, 40}, {50, 60}}));
  EXPECT_EQ(Colours(), (std::vector<RgbBytes>{kWhite, kRed, kRed, kBlue}));
  EXPECT_EQ(g_pDoc->GetSelectedPoint(), 1);
  g_pDoc->pointSet.selectedPoint = -1;
  ASSERT_TRUE(ExecuteCommand(ID_DUPLICATE_POINT));
  EXPECT_EQ(g_pDoc->GetPointCount(), 4) << "without a selection nothing";
}

TEST_F(PointCommandsTest, DeleteAllShowsThePhotographAgain) {
  EXPECT_FALSE(QueryCommandUI(ID_DELETE_ALL_POINTS).enabled) << "no points";
  // Without pictures only the list is emptied.
  AddExamplePoints();
  ASSERT_TRUE(ExecuteCommand(ID_DELETE_ALL_POINTS));
  EXPECT_EQ(g_pDoc->GetPointCount(), 0);

  kptest::SetPictures(12, 9);
  CPictavonDoc* doc = g_pDoc;
  doc->resultImage->FillPixelsColor(1, 2, 3);
  std::memset(doc->resultImage->overPixels, 7, doc->resultImage->LayerBytes());
  g_pMainFrame->setEnabled(true);
  AddExamplePoints();
  doc->repainted = 1;
  g_pView->edgeInserted = 1;
  g_pView->inDoubleClick = 1;
  // A running repaint writes into the result's layers: delete all waits.
  doc->busy = 1;
  EXPECT_FALSE(QueryCommandUI(ID_DELETE_ALL_POINTS).enabled);
  doc->OnDeleteAllPoints();
  EXPECT_EQ(doc->GetPointCount(), 3);
  doc->busy = 0;

  ASSERT_TRUE(ExecuteCommand(ID_DELETE_ALL_POINTS));
  EXPECT_EQ(doc->GetPointCount(), 0);
  EXPECT_EQ(doc->GetSelectedPoint(), -1);
  const CKpImage& base = *doc->baseImage;
  // After delete all both layers of the result hold the base picture again, and the repaint, edge
  // and double-click flags are reset.
  EXPECT_TRUE(SameLayer(base, base.pixels, *doc->resultImage, doc->resultImage->pixels));
  EXPECT_TRUE(SameLayer(base, base.pixels, *doc->resultImage, doc->resultImage->overPixels));
  EXPECT_EQ(doc->repainted, 0);
  EXPECT_EQ(g_pView->edgeInserted, 0);
  EXPECT_EQ(g_pView->inDoubleClick, 0);
}

// ---- colours -------------------------------------------------------------------------

TEST_F(PointCommandsTest, PaintColourStartsFromItsProfileEntry) {
  ASSERT_TRUE(ExecuteCommand(ID_REPAINT_COLOR));
  ASSERT_EQ(picker.initials.size(), 1u);
  // An empty answer list makes the fake picker cancel, so the colour stays white.
  EXPECT_EQ(picker.initials[0], 0xFFFFFFu) << "white on a first start";
  EXPECT_EQ(picker.flags[0], CC_FULLOPEN);
  EXPECT_EQ(g_pDoc->repaintColor, kWhite) << "Cancel changes nothing";

  picker.answers = {RGB(10, 20, 30)};
  ASSERT_TRUE(ExecuteCommand(ID_REPAINT_COLOR));
  EXPECT_EQ(g_pDoc->repaintColor, (RgbBytes{10, 20, 30}));
  // The chosen colour is stored in the profile as a COLORREF.
  EXPECT_EQ(GetProfileInt("color", "back_color", -1), int(RGB(10, 20, 30)));
  // A colour-range save steps the colour without the profile; the picker
  // starts from the colour chosen here.
  g_pDoc->repaintColor = {200, 100, 0};
  ASSERT_TRUE(ExecuteCommand(ID_REPAINT_COLOR));
  EXPECT_EQ(picker.initials.back(), RGB(10, 20, 30));
  EXPECT_EQ(g_pDoc->repaintColor, (RgbBytes{200, 100, 0}));

  // While a long operation runs it does nothing at all.
  g_pDoc->busy = 1;
  picker.answers = {RGB(1, 1, 1)};
  // While busy the picker is never called, so its call count stays at 3.
  ExecuteCommand(ID_REPAINT_COLOR);
  EXPECT_EQ(picker.initials.size(), 3u);
  g_pDoc->busy = 0;
}

TEST_F(PointCommandsTest, PointColourRecoloursEveryPoint) {
  // With no points only the colour and the profile change.
  picker.answers = {RGB(0, 128, 255)};
  ASSERT_TRUE(ExecuteCommand(ID_POINT_COLOR));
  // With no points only the colour and the profile change; the first start is white.
  EXPECT_EQ(picker.initials[0], 0xFFFFFFu);
  EXPECT_EQ(g_pDoc->pointColor, (RgbBytes{0, 128, 255}));
  EXPECT_EQ(GetProfileInt("color", "point_base", -1), int(RGB(0, 128, 255)));

  AddExamplePoints();
  // Point 1 is given its own colour first, to show the command overwrites every point, not just
  // those still in the old colour.
  g_pDoc->SetPointColor(1, 9, 9, 9);
  picker.answers = {RGB(40, 50, 60)};
  ASSERT_TRUE(ExecuteCommand(ID_POINT_COLOR));
  EXPECT_EQ(picker.initials[1], RGB(0, 128, 255));
  EXPECT_EQ(Colours(), (std::vector<RgbBytes>(3, RgbBytes{40, 50, 60})));
  // An answer of -1 leaves the point colour as it was.
  picker.answers = {-1};
  ASSERT_TRUE(ExecuteCommand(ID_POINT_COLOR));
  EXPECT_EQ(g_pDoc->pointColor, (RgbBytes{40, 50, 60}));

  // The line colour is kept and stored only.
  picker.answers = {RGB(7, 8, 9)};
  ASSERT_TRUE(ExecuteCommand(ID_LINE_COLOR));
  // The line colour's first start is black, and it is stored without touching any point.
  EXPECT_EQ(picker.initials.back(), 0u) << "black on a first start";
  EXPECT_EQ(g_pDoc->lineColor, (RgbBytes{7, 8, 9}));
  EXPECT_EQ(GetProfileInt("color", "line_base", -1), int(RGB(7, 8, 9)));
}

TEST_F(PointCommandsTest, ChangeColourOfTheSelectedPointFromEachPane) {
  kptest::SetPictures(100, 100);
  AddExamplePoints();
  const struct {
    CImagePane* pane;
    int id;
  } menus[] = {{kptest::Left(), ID_LEFT_POINT_COLOR},
               {kptest::Centre(), ID_CENTER_POINT_COLOR},
               {kptest::Right(), ID_RIGHT_POINT_COLOR}};
  // Each pane's command gets a new shade, 10, 20 and 30, so each run must change point 1 again.
  int shade = 10;
  for (const auto& m : menus) {
    g_pDoc->pointSet.selectedPoint = 1;
    const RgbBytes before = Colours()[1];
    picker.answers = {RGB(shade, shade + 1, shade + 2)};
    ASSERT_TRUE(RunIn(m.pane, m.id));
    // The picker starts from the selected point's colour, the shade set by the run before.
    EXPECT_EQ(picker.initials.back(), RGB(before.red, before.green, before.blue)) << "the point's own colour";
    EXPECT_EQ(Colours(), (std::vector<RgbBytes>{kWhite, {BYTE(shade), BYTE(shade + 1), BYTE(shade + 2)}, kBlue}));
    shade += 10;
  }
  // Colouring one point leaves the point colour and its profile entry untouched.
  EXPECT_EQ(g_pDoc->pointColor, kWhite);
  EXPECT_EQ(GetProfileInt("color", "point_base", -1), -1);
  g_pDoc->pointSet.selectedPoint = -1;
  ASSERT_TRUE(RunIn(kptest::Left(), ID_LEFT_POINT_COLOR));
  EXPECT_EQ(picker.initials.size(), 3u) << "no selection, no picker";
}

// Uses the real colour dialog, not the fake, to check the start colour and the returned COLORREF;
// a rejected dialog returns false.
TEST_F(ShellTest, SystemColourPickerStartsAtTheColourAndReturnsTheChoice) {
  QColor shown;
  kptest::OnNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    shown = dialog->currentColor();
    dialog->setCurrentColor(QColor(1, 2, 3));
    dialog->accept();
  });
  COLORREF chosen = 0;
  EXPECT_TRUE(g_pDoc->ChooseColor(RGB(200, 100, 50), chosen));
  EXPECT_EQ(shown, QColor(200, 100, 50));
  EXPECT_EQ(chosen, RGB(1, 2, 3));
  kptest::OnNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(g_pDoc->ChooseColor(0, chosen));
}

// ---- sensitivity ----------------------------------------------------------------------

namespace {

// What the dialog showed when painted; -1 marks a value never read.
struct SliderSeen {
  int position = -1;
  QString text;
  int stored = -1;
};

// Runs dialog 199: records what it shows once painted, moves the slider to
// each of `moves` and ends with OK or Cancel.
SliderSeen RunSensitivityDialog(std::vector<int> moves, bool ok) {
  SliderSeen seen;
  // Settle lets the first paint run before reading, since that paint is what writes the shown
  // position to the profile.
  kptest::OnNextModal([&seen, moves, ok](QWidget* modal) {
    auto* dialog = qobject_cast<CDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "ライン上へのポイント追加の感度");
    kptest::Settle();
    auto* slider = dialog->Item<QSlider>(IDC_SLIDER_1);
    auto* edit = dialog->Item<QLineEdit>(IDC_EDIT_VALUE);
    ASSERT_TRUE(slider && edit);
    seen = {slider->value(), edit->text(), GetProfileInt("c_limit_distance", "c_limit_distance", -1)};
    // Each move sets the slider and so rewrites the echo and the profile.
    for (int m : moves) slider->setValue(m);
    kptest::Settle();
    dialog->Item<QPushButton>(ok ? IDOK : IDCANCEL)->click();
  });
  EXPECT_TRUE(ExecuteCommand(ID_ADD_POINT_SENSITIVITY));
  return seen;
}

class StoredSensitivityTest : public ShellTest {
 protected:
  // The profile holds 80 before the document reads it, above the slider's top of 50.
  void PrepareProfile() override { WriteProfileInt("c_limit_distance", "c_limit_distance", 80); }
};

}  // namespace

TEST_F(StoredSensitivityTest, SliderClampsTheStoredValueAndWritesItBackWhenShown) {
  EXPECT_EQ(g_pDoc->addPointSensitivity, 80) << "used unchanged until the dialog opens";
  SliderSeen seen = RunSensitivityDialog({}, false);
  // 80 is clamped to 50 when shown, and that 50 is written back, but Cancel leaves the document at
  // 80.
  EXPECT_EQ(seen.position, 50);
  EXPECT_EQ(seen.text, "50ピクセル");
  EXPECT_EQ(seen.stored, 50) << "the first paint writes the shown position";
  EXPECT_EQ(g_pDoc->addPointSensitivity, 80);

  WriteProfileInt("c_limit_distance", "c_limit_distance", 0);
  // A stored 0 is clamped to the bottom of 1, and OK takes that 1.
  seen = RunSensitivityDialog({}, true);
  EXPECT_EQ(seen.position, 1);
  EXPECT_EQ(seen.stored, 1);
  EXPECT_EQ(g_pDoc->addPointSensitivity, 1);
}

TEST_F(ShellTest, SensitivityDialogWritesTheProfileEvenOnCancel) {
  // Moves to 30 and then 25; Cancel keeps the document at the default 10, but the profile holds
  // the last position, 25.
  SliderSeen seen = RunSensitivityDialog({30, 25}, false);
  EXPECT_EQ(seen.position, 10) << "the default";
  EXPECT_EQ(seen.text, "10ピクセル");
  EXPECT_EQ(g_pDoc->addPointSensitivity, 10) << "Cancel keeps the document's value";
  EXPECT_EQ(GetProfileInt("c_limit_distance", "c_limit_distance", -1), 25) << "the last position shown";

  // The next opening starts from the 25 in the profile.
  seen = RunSensitivityDialog({33}, true);
  EXPECT_EQ(seen.position, 25);
  EXPECT_EQ(g_pDoc->addPointSensitivity, 33);
  EXPECT_EQ(GetProfileInt("c_limit_distance", "c_limit_distance", -1), 33);
}

// ---- point-set files ------------------------------------------------------------------

TEST_F(PointCommandsTest, SaveAndLoadNeedPointsAndAPicture) {
  EXPECT_FALSE(QueryCommandUI(ID_SAVE_POINTS).enabled);
  EXPECT_FALSE(QueryCommandUI(ID_LOAD_POINTS).enabled);
  AddExamplePoints();
  EXPECT_TRUE(QueryCommandUI(ID_SAVE_POINTS).enabled);
  // Save needs points; load stays disabled until a picture is set.
  EXPECT_FALSE(QueryCommandUI(ID_LOAD_POINTS).enabled);
  kptest::SetPictures(5, 5);
  EXPECT_TRUE(QueryCommandUI(ID_LOAD_POINTS).enabled);
}

TEST_F(PointCommandsTest, SavedFileIsTheFortyOneByteExampleAndLoadsBackIdentical) {
  kptest::SetPictures(80, 80);
  AddExamplePoints();
  // The save dialog offers the default name.
  QString offered;
  // The dialog is rejected, so only the offered base name is checked and nothing is written.
  kptest::OnNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    offered = QFileInfo(dialog->selectedFiles().value(0)).completeBaseName();
    dialog->reject();
  });
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_POINTS));
  EXPECT_EQ(offered, "塗り替え範囲");

  MessageBoxRecorder boxes;
  kptest::ChooseFileInNextDialog(dir.filePath("outline"));
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_POINTS));
  // A name typed without an extension gets .pts added.
  EXPECT_EQ(ReadAll(dir.filePath("outline.pts")), kExampleFile) << "the extension is added";
  // Hidden files are listed too, so no temporary file is left beside the saved one.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"outline.pts"});

  // Loading replaces another set, leaves no selection and touches nothing else.
  CPictavonDoc* doc = g_pDoc;
  ASSERT_TRUE(ExecuteCommand(ID_DELETE_ALL_POINTS));
  // The point here must be replaced, not kept, and the result pixels and repaint flag must survive
  // the load.
  doc->AddPoint(1, 1, 0, 0, 0);
  doc->resultImage->FillPixelsColor(9, 9, 9);
  g_pMainFrame->setEnabled(true);
  doc->repainted = 1;
  kptest::ChooseFileInNextDialog(dir.filePath("outline.pts"));
  ASSERT_TRUE(ExecuteCommand(ID_LOAD_POINTS));
  EXPECT_EQ(doc->pointSet.points, (std::vector<POINT>{{10, 20}, {30, 40}, {50, 60}}));
  EXPECT_EQ(Colours(), (std::vector<RgbBytes>{kWhite, kRed, kBlue}));
  EXPECT_EQ(doc->GetSelectedPoint(), -1);
  EXPECT_EQ(doc->repainted, 1);
  EXPECT_EQ(kptest::GetPixel(doc->resultImage->pixels, 80, 0, 0), (kptest::Rgb{9, 9, 9}));
  EXPECT_TRUE(boxes.texts.empty());

  // Far points and an empty set survive the round trip too.
  doc->RemoveAllPoints();
  // The extreme coordinates check that all 32 bits of each coordinate are kept.
  AddPoints({{{INT_MIN, INT_MAX}, {1, 2, 3}}, {{-5, 100000}, {4, 5, 6}}});
  const kp::PointSet far = doc->pointSet;
  ASSERT_TRUE(doc->SavePointFile(dir.filePath("far.pts")));
  doc->RemoveAllPoints();
  ASSERT_TRUE(doc->LoadPointFile(dir.filePath("far.pts")));
  EXPECT_EQ(doc->pointSet.points, far.points);
  EXPECT_EQ(doc->pointSet.pointBlue, far.pointBlue);
  // The 4-byte tag and a zero count make a valid empty set.
  WriteAll(dir.filePath("empty.pts"), QByteArray("IJIE\0\0\0\0", 8));
  ASSERT_TRUE(doc->LoadPointFile(dir.filePath("empty.pts")));
  EXPECT_EQ(doc->GetPointCount(), 0);
}

TEST_F(PointCommandsTest, BadFilesAreRefusedAndThePointsStay) {
  kptest::SetPictures(80, 80);
  AddExamplePoints();
  g_pDoc->pointSet.selectedPoint = 2;
  const kp::PointSet before = g_pDoc->pointSet;
  // One byte past the end makes a 42-byte file.
  QByteArray trailing = kExampleFile;
  trailing.append('\0');
  const struct {
    const char* name;
    QByteArray bytes;
  } bad[] = {
      {"empty", QByteArray()},
      {"magic only", QByteArray("IJIE")},
      {"reversed magic", kExampleFile.mid(0, 0) + "EIJI" + kExampleFile.mid(4)},
      {"negative count", QByteArray::fromHex("494a4945ffffffff")},
      {"count beyond the file", QByteArray::fromHex("494a4945ffffff7f") + QByteArray(22, '\0')},
      {"count short of the file", QByteArray::fromHex("494a494502000000") + kExampleFile.mid(8)},
      {"truncated", kExampleFile.left(40)},
      {"trailing byte", trailing},
  };
  // Each bad file shows the format message, and the points and the selection of 2 stay as they
  // were.
  for (const auto& b : bad) {
    const QString path = dir.filePath("bad.pts");
    WriteAll(path, b.bytes);
    MessageBoxRecorder boxes;
    kptest::ChooseFileInNextDialog(path);
    ASSERT_TRUE(ExecuteCommand(ID_LOAD_POINTS));
    ASSERT_EQ(boxes.texts.size(), 1u) << b.name;
    EXPECT_EQ(boxes.texts[0], "ファイル形式が無効です。") << b.name;
    EXPECT_EQ(g_pDoc->pointSet.points, before.points) << b.name;
    EXPECT_EQ(g_pDoc->pointSet.pointRed, before.pointRed) << b.name;
    EXPECT_EQ(g_pDoc->GetSelectedPoint(), 2) << b.name;
  }
  // A name that does not exist may be typed; it cannot be opened.
  MessageBoxRecorder boxes;
  kptest::ChooseFileInNextDialog(dir.filePath("missing.pts"));
  ASSERT_TRUE(ExecuteCommand(ID_LOAD_POINTS));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ファイルを開けませんでした。");
  EXPECT_EQ(g_pDoc->pointSet.points, before.points);
}

TEST_F(PointCommandsTest, OverwriteQuestionAndFailedSaves) {
  AddExamplePoints();
  const QString old = dir.filePath("old.pts");
  WriteAll(old, "old contents");
  // Cancel asks for a name again; the second name is written, the old file stays.
  std::deque<int> answers = {IDCANCEL};
  std::vector<QString> questions;
  const MessageBoxHook previous = SetMessageBoxHook([&](const QString& text, int type) {
    questions.push_back(text);
    EXPECT_EQ(type, MB_OKCANCEL);
    const int a = answers.empty() ? IDOK : answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  });
  int dialogs = 0;
  // The handler queues new.pts for the second dialog before accepting the old name, so the dialog
  // reopened after Cancel saves under the new name.
  kptest::OnNextModal([&](QWidget* modal) {
    ++dialogs;
    kptest::ChooseFileInNextDialog(dir.filePath("new.pts"));
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    kptest::AcceptFile(dialog, old);
  });
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_POINTS));
  EXPECT_EQ(dialogs, 1);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "ファイルが既に存在します。\n上書きしますか？");
  EXPECT_EQ(ReadAll(old), "old contents");
  EXPECT_EQ(ReadAll(dir.filePath("new.pts")), kExampleFile);

  // OK replaces the file.
  kptest::ChooseFileInNextDialog(old);
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_POINTS));
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(ReadAll(old), kExampleFile);
  SetMessageBoxHook(previous);

  // A save that cannot be written says so and reports no success: here the
  // name belongs to a pipe, which is never written over.
  const QString pipe = dir.filePath("pipe.pts");
  // The pipe exists, so the overwrite question comes first; the write then fails and the error box
  // follows.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  MessageBoxRecorder boxes;
  kptest::ChooseFileInNextDialog(pipe);
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_POINTS));
  EXPECT_EQ(boxes.texts, (std::vector<QString>{"ファイルが既に存在します。\n上書きしますか？", "ファイルを保存できませんでした。"}));
  EXPECT_FALSE(QFileInfo(pipe).isFile());
  // A missing folder makes the save return false.
  EXPECT_FALSE(g_pDoc->SavePointFile(dir.filePath("no-such-folder/x.pts")));
}

TEST_F(PointCommandsTest, FileDialogsStartWhereTheSameKindOfFileWasChosenLast) {
  kptest::SetPictures(8, 8);
  AddExamplePoints();
  // Records the folder the command's file dialog opens in and cancels it.
  const auto startsIn = [](int command) {
    QString folder;
    kptest::OnNextModal([&folder](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      folder = dialog->directory().absolutePath();
      dialog->reject();
    });
    EXPECT_TRUE(ExecuteCommand(command));
    return folder;
  };
  const QString current = QDir::currentPath();
  // Before any point file is chosen, the dialog opens in the current folder.
  EXPECT_EQ(startsIn(ID_LOAD_POINTS), current) << "nothing chosen yet";

  kptest::ChooseFileInNextDialog(dir.filePath("a.pts"));
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_POINTS));
  EXPECT_EQ(startsIn(ID_LOAD_POINTS), dir.path()) << "point files: where the last one went";
  EXPECT_EQ(startsIn(ID_SAVE_POINTS), dir.path());
  // Picture dialogs keep their own last folder, still the current one.
  EXPECT_EQ(startsIn(ID_OPEN_IMAGE), current) << "pictures are another kind";

  // A cancelled dialog moves nothing; a file chosen elsewhere does.
  QTemporaryDir other;
  kptest::ChooseFileInNextDialog(QDir(other.path()).filePath("b.pts"));
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_POINTS));
  // The cancelled dialogs above did not move the folder; this save in another folder does.
  EXPECT_EQ(startsIn(ID_LOAD_POINTS), other.path());
}
