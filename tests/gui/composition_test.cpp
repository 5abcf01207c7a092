/*
 * Exercises composition mode through the shell: the dialog that picks a history step to lay under
 * the current picture, the blend of the two through a mask layer, the window's Escape and Return
 * keys, the refusals, and mask files saved, opened and combined. The fixture builds 6x4 pictures
 * with two edit steps and a plain text row. It keeps step 0's bytes as background and the current
 * picture's bytes as foreground, so each test can recompute the expected blend. Dialog tests hand
 * a callback to the shell helper, and the callback must end the dialog with OK or Cancel. Message
 * boxes are collected by a recorder so their texts and order can be compared.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "capture/CaptureFrameDialog.h"
#include "document/CompositeImageDialog.h"
#include "effects/dialogs/mosaic/OpenMaskDialog.h"
#include "support/history_fixture.h"

using kptest::Bytes;
using kptest::EditBase;
using kptest::Enabled;
using kptest::MessageBoxRecorder;
using kptest::OnNextModalOf;
using kptest::RowOfStep;
using kptest::ShellTest;

namespace {

// Exact text of the box shown when a step whose size differs from the current picture is picked;
// it is compared whole, so any change to the program's wording must be made here too.
const QString kSizeMessage = "現在の画像とサイズが異なるため選択できません。";
// Exact text shown when OK is pressed on a step identical to the current picture; the line break
// is part of the match.
const QString kSameMessage = "合成画像が現在の画像と同一です。\n合成モードに入れません。";

// Assumes the dialog has an OK control; a missing one gives a null pointer that every caller
// dereferences.
QPushButton* OkButton(CCompositeImageDialog* dialog) { return dialog->Item<QPushButton>(IDOK); }

// Every byte of the blend of background and foreground through one mask value.
std::vector<BYTE> Blend(const std::vector<BYTE>& background, const std::vector<BYTE>& foreground,
                        unsigned mask) {
  // The output size is set by background, so foreground must be at least as long. Integer division
  // truncates: with background 100, foreground 200 and mask 128, (100*127 + 200*128)/255 =
  // 38300/255 gives 150.
  std::vector<BYTE> out(background.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<BYTE>((background[i] * (255 - mask) + foreground[i] * mask) / 255);
  return out;
}

// Every picture byte of a layer holds v (fill bytes aside).
bool AllPixelBytesAre(const CKpImage& image, const BYTE* layer, BYTE v) {
  // A layer that was never allocated fails the check, so an absent mask cannot pass as all v.
  if (!layer) return false;
  // Only width*3 bytes of each row are read and rows step by Stride(), so the fill bytes at each
  // row's end are skipped; a 6-pixel row gives 18 bytes.
  for (int row = 0; row < image.height; ++row)
    for (int i = 0; i < image.width * 3; ++i)
      if (layer[static_cast<std::size_t>(row) * image.Stride() + i] != v) return false;
  return true;
}

class CompositionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Stops here so the picture setup does not run on a shell that failed to start.
    if (HasFatalFailure()) return;
    // Every test here works on 6x4 pictures, which the hard-coded row sizes in the mask test rely
    // on.
    kptest::SetPictures(6, 4);
    // After these calls background equals history step 0 and foreground the current picture, step
    // 1. The plain text added between them becomes the dialog list's first row, with no step
    // behind it.
    background = EditBase("ぼかし", 1);
    g_pMainFrame->AddHistoryText(0, "右の画像を保存 ( r.jpg )");
    foreground = EditBase("シャープ", 2);
  }
  // Dereferences without a check, so it may only be used once SetUp has made the pictures.
  CKpImage& base() { return *g_pDoc->baseImage; }

  // Runs composition mode; fn works the dialog and ends it.
  void Compose(std::function<void(CCompositeImageDialog*)> fn,
               std::source_location where = std::source_location::current()) {
    // ASSERTs inside fn return only from fn, so the tests set a flag in it to prove it ran to the
    // end.
    kptest::RunCompositeMode(std::move(fn), where);
  }
  // Enters composition mode with step 0 under the current picture.
  void EnterWithFirstStep(std::source_location where = std::source_location::current()) {
    // Relies on the setup's history, where step 0 differs from the current picture; the assertion
    // stops the test if the mode did not start.
    kptest::EnterCompositionMode(0, where);
    ASSERT_EQ(g_pDoc->compositeMode, 1);
  }
  std::vector<BYTE> Pixels() {
    // Recomposes first so that changes made directly on the mask layer show in the pixels read.
    base().RecomposeIfChanged();
    return Bytes(base(), base().pixels);
  }
  // Runs a mask command whose file dialog is answered with the path.
  void RunWithFile(int id, const QString& path) {
    // The mask tests pass an empty path here to end the file dialog with Cancel.
    kptest::ChooseFileInNextDialog(path);
    ExecuteCommand(id);
  }

  std::vector<BYTE> background;
  std::vector<BYTE> foreground;
  // Each test gets a fresh temporary folder for mask files, removed with the fixture.
  QTemporaryDir dir;
};

}  // namespace

TEST_F(CompositionTest, ChosenStepIsBlendedUnderTheCurrentPictureAtHalfWeight) {
  // Before the mode starts, only the entry command is on and every mask command is off.
  EXPECT_TRUE(Enabled(ID_COMPOSITE_MODE));
  for (int id : {ID_INVERT_MASK, ID_RESET_MASK, ID_OPEN_MASK, ID_SAVE_MASK, ID_VIEW_MASK})
    EXPECT_FALSE(Enabled(id));
  // Set inside the callback just before OK, so a failed ASSERT there, which leaves only the
  // lambda, still fails the test.
  bool checked = false;
  Compose([&](CCompositeImageDialog* d) {
    // The list is the right bar's, plain texts included, and starts on the current step.
    ASSERT_EQ(d->historyList->count(), 3);
    EXPECT_EQ(d->historyList->item(0)->text(), "右の画像を保存 ( r.jpg )");
    // initialIndex is the step the right bar had selected, and OK stays off while the list rests
    // on it.
    EXPECT_EQ(d->initialIndex, 1);
    EXPECT_EQ(d->historyList->currentRow(), RowOfStep(d->historyList, 1));
    EXPECT_FALSE(OkButton(d)->isEnabled());
    // Rows and step numbers differ because of the plain text row, so rows are always found through
    // RowOfStep.
    d->historyList->setCurrentRow(RowOfStep(d->historyList, 0));
    EXPECT_EQ(d->selectedIndex, 0);
    EXPECT_TRUE(OkButton(d)->isEnabled());
    EXPECT_TRUE(g_pDoc->baseImage->IsSrcEmpty()) << "the thumbnail reads the step into a picture of its own";
    // The thumbnail shows the step.
    const QImage shot = d->thumbnail->grab().toImage();
    // The corner is read from background at (0, 3) in GetPixel's coordinates. It is compared with
    // the thumbnail pixel one step inside its contents rectangle, so the frame is not what gets
    // checked.
    const kptest::Rgb corner = kptest::GetPixel(background.data(), 6, 0, 3);
    const QRect inside = d->thumbnail->contentsRect();
    EXPECT_EQ(shot.pixelColor(inside.topLeft() + QPoint(1, 1)), QColor(corner.r, corner.g, corner.b));
    d->historyList->setCurrentRow(RowOfStep(d->historyList, 1));
    EXPECT_FALSE(OkButton(d)->isEnabled()) << "the entry selected at opening";
    d->historyList->setCurrentRow(RowOfStep(d->historyList, 0));
    checked = true;
    OkButton(d)->click();
  });
  ASSERT_TRUE(checked);
  CKpImage& b = base();
  // OK enters mode 1 with step 0 as the source layer, the current picture as the overlay and an
  // even mask of 128, blended into pixels.
  ASSERT_EQ(g_pDoc->compositeMode, 1);
  EXPECT_EQ(Bytes(b, b.srcPixels), background);
  EXPECT_EQ(Bytes(b, b.overPixels), foreground);
  EXPECT_TRUE(AllPixelBytesAre(b, b.maskPixels, 128));
  EXPECT_EQ(Bytes(b, b.pixels), Blend(background, foreground, 128));
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);
  ASSERT_NE(g_pDoc->compositeWnd, nullptr);
  EXPECT_TRUE(g_pDoc->compositeWnd->isVisible());
  // The window stays on top while the main frame stays enabled.
  EXPECT_TRUE(g_pDoc->compositeWnd->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(g_pMainFrame->isEnabled());

  // Inside the mode, entering again, undo and save-as are off, and every mask command comes on.
  for (int id : {ID_COMPOSITE_MODE, ID_HISTORY_UNDO, ID_SAVE_IMAGE_AS}) EXPECT_FALSE(Enabled(id)) << id;
  for (int id : {ID_INVERT_MASK, ID_RESET_MASK, ID_OPEN_MASK, ID_SAVE_MASK, ID_VIEW_MASK})
    EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(CompositionTest, InvertTwiceGivesTheMaskBackAndResetGivesTheHalfBlend) {
  EnterWithFirstStep();
  ASSERT_TRUE(ExecuteCommand(ID_INVERT_MASK));
  // Inverting gives 255 - 128 = 127 in every byte; inverting again gives 128 back.
  EXPECT_TRUE(AllPixelBytesAre(base(), base().maskPixels, 127));
  EXPECT_EQ(Pixels(), Blend(background, foreground, 127));
  ASSERT_TRUE(ExecuteCommand(ID_INVERT_MASK));
  EXPECT_TRUE(AllPixelBytesAre(base(), base().maskPixels, 128));
  // Lays a horizontal ramp over the mask, so the reset below has to overwrite uneven bytes rather
  // than merely invert back.
  base().FillMaskRampH(0, 5, 0, 255);
  ASSERT_TRUE(ExecuteCommand(ID_INVERT_MASK));
  // Reset sets every mask byte to 128 whatever was there, here an inverted ramp.
  ASSERT_TRUE(ExecuteCommand(ID_RESET_MASK));
  EXPECT_TRUE(AllPixelBytesAre(base(), base().maskPixels, 128));
  EXPECT_EQ(Pixels(), Blend(background, foreground, 128));
}

TEST_F(CompositionTest, EscapeInTheWindowRestoresThePictureExactly) {
  // A nonzero tool is set first so the test can see Escape put it back to 0.
  g_pMainFrame->composeTool = 3;
  EnterWithFirstStep();
  // Invert, a ramp and the mask view are applied first so Escape has more than the starting state
  // to undo.
  ExecuteCommand(ID_INVERT_MASK);
  base().FillMaskRampH(0, 5, 10, 200);
  ExecuteCommand(ID_VIEW_MASK);
  QWidget* window = g_pDoc->compositeWnd;
  QTest::keyClick(window, Qt::Key_Escape);
  // Escape puts the current picture's bytes back unchanged and frees all three layers, leaving
  // mode 0 with undo available again.
  EXPECT_EQ(Bytes(base(), base().pixels), foreground);
  EXPECT_TRUE(base().IsSrcEmpty());
  EXPECT_TRUE(base().IsOverEmpty());
  EXPECT_TRUE(base().IsMaskEmpty());
  EXPECT_EQ(g_pDoc->compositeMode, 0);
  EXPECT_EQ(g_pMainFrame->composeTool, 0);
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(g_pDoc->compositeWnd, window) << "the object stays until the mode begins again";
  EXPECT_TRUE(Enabled(ID_HISTORY_UNDO));

  // Entering again replaces the window object.
  QPointer<QWidget> old(window);
  EnterWithFirstStep();
  EXPECT_TRUE(old.isNull());
  EXPECT_NE(g_pDoc->compositeWnd, nullptr);
}

TEST_F(CompositionTest, EnterInTheWindowTakesItsRectangleAndKeepsTheMode) {
  EnterWithFirstStep();
  QWidget* window = g_pDoc->compositeWnd;
  window->move(40, 30);
  QTest::keyClick(window, Qt::Key_Return);
  // captureRect takes the window frame with right and bottom one past the last pixel, as left +
  // width and top + height.
  const QRect r = window->frameGeometry();
  EXPECT_EQ(g_pView->captureRect.left, r.left());
  EXPECT_EQ(g_pView->captureRect.top, r.top());
  EXPECT_EQ(g_pView->captureRect.right, r.left() + r.width());
  EXPECT_EQ(g_pView->captureRect.bottom, r.top() + r.height());
  EXPECT_FALSE(window->isVisible());
  // Return only hides the window; mode 1 and the source layer remain.
  EXPECT_EQ(g_pDoc->compositeMode, 1);
  EXPECT_FALSE(base().IsSrcEmpty());
}

TEST_F(CompositionTest, StepsOfAnotherSizeAndPlainTextsCannotBeChosen) {
  // Makes a new current step at 8x5 (selectedIndex 2 below), so the earlier 6x4 steps have another
  // size.
  EditBase("拡大", 3, 8, 5);
  MessageBoxRecorder boxes;
  bool ran = false;
  Compose([&](CCompositeImageDialog* d) {
    // Picking step 0 brings the size box and picking the plain text brings the other box. Each
    // time the selection jumps back to this row and selectedIndex stays on the current step, so OK
    // stays off.
    const int current = d->historyList->currentRow();
    d->historyList->setCurrentRow(RowOfStep(d->historyList, 0));
    d->historyList->setCurrentRow(0);  // the plain text on top
    EXPECT_EQ(d->historyList->currentRow(), current) << "the selection goes back";
    EXPECT_EQ(d->selectedIndex, 2);
    EXPECT_FALSE(OkButton(d)->isEnabled());
    ran = true;
    d->Item<QPushButton>(IDCANCEL)->click();
  });
  ASSERT_TRUE(ran);
  // The two boxes come in the order the rows were tried.
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0], kSizeMessage);
  EXPECT_EQ(boxes.texts[1], "この項目は編集の段階ではないため選択できません。");
  EXPECT_EQ(g_pDoc->compositeMode, 0);
  EXPECT_TRUE(base().IsSrcEmpty()) << "cancel leaves the base image alone";
}

TEST_F(CompositionTest, CurrentStepIsRefusedWhenTheListStartedElsewhere) {
  // The right bar's selection rests on a plain text.
  g_pMainFrame->SelectHistoryItem(0);
  MessageBoxRecorder boxes;
  Compose([](CCompositeImageDialog* d) {
    // With the bar on a plain text there is no starting step, so OK is allowed on the current step
    // and the refusal comes only when OK is pressed.
    EXPECT_EQ(d->initialIndex, -1);
    d->historyList->setCurrentRow(RowOfStep(d->historyList, 1));
    EXPECT_TRUE(OkButton(d)->isEnabled());
    OkButton(d)->click();
  });
  // Exactly one box, the same-picture text; the mode is not entered and the picture keeps its
  // bytes.
  EXPECT_EQ(boxes.texts, std::vector<QString>{kSameMessage});
  EXPECT_EQ(g_pDoc->compositeMode, 0);
  EXPECT_TRUE(base().IsSrcEmpty());
  EXPECT_EQ(Bytes(base(), base().pixels), foreground);
}

TEST_F(CompositionTest, MissingStepFileIsReportedAndTheSelectionStays) {
  // Deletes step 0's history file so that reading it for the thumbnail fails.
  std::remove(g_pDoc->GetHistoryFilePath(0).c_str());
  MessageBoxRecorder boxes;
  Compose([](CCompositeImageDialog* d) {
    d->historyList->setCurrentRow(RowOfStep(d->historyList, 0));
    // The failed step is not taken: selectedIndex keeps the current step, 1.
    EXPECT_EQ(d->selectedIndex, 1);
    d->Item<QPushButton>(IDCANCEL)->click();
  });
  ASSERT_EQ(boxes.texts.size(), 1u);
  // Only a fixed part of the error text is matched.
  EXPECT_TRUE(boxes.texts[0].contains("のアクセス中にエラーが発生しました。"));
  EXPECT_EQ(g_pDoc->compositeMode, 0);
}

// ---- mask files -------------------------------------------------------------------------------

TEST_F(CompositionTest, MaskRoundTripThroughABitmapNewAndMerged) {
  EnterWithFirstStep();
  // This ramp from 0 to 250 is saved and later read back as the file bytes each case combines
  // with.
  base().FillMaskRampH(0, 5, 0, 250);
  const auto ramp = Bytes(base(), base().maskPixels);
  const QString path = dir.filePath("mask.bmp");
  RunWithFile(ID_SAVE_MASK, path);
  ASSERT_TRUE(QFile::exists(path));

  // Each case fills the mask with start, opens the saved file and expects pick(mask byte before,
  // file byte) at every byte.
  const struct {
    int radio;  // -1: OK without touching the radios
    BYTE start;
    BYTE (*pick)(BYTE, BYTE);
  } cases[] = {
      {-1, 128, [](BYTE, BYTE file) { return file; }},
      {IDC_MASK_LIGHTER, 128, [](BYTE mask, BYTE file) { return std::max(mask, file); }},
      {IDC_MASK_DARKER, 128, [](BYTE mask, BYTE file) { return std::min(mask, file); }},
  };
  for (const auto& c : cases) {
    // Every case starts from an even 128 mask, so lighter keeps the ramp only where it is above
    // 128 and darker only where it is below.
    base().FillMask(c.start);
    const auto before = Bytes(base(), base().maskPixels);
    // -2 matches no mode, so a callback that never ran is caught by the check after the command.
    int combine = -2;
    kptest::ChooseFileInNextDialog(path);
    OnNextModalOf<COpenMaskDialog>([&](COpenMaskDialog* d) {
      // Radio ids are taken as positive, so -1 leaves the default choice, new, checked.
      if (c.radio > 0) d->Item<QAbstractButton>(c.radio)->click();
      d->Item<QPushButton>(IDOK)->click();
      combine = d->combineMode;
    });
    ExecuteCommand(ID_OPEN_MASK);
    // New, lighter and darker give combine modes 0, 1 and 2.
    EXPECT_EQ(combine, c.radio == IDC_MASK_LIGHTER ? 1 : c.radio == IDC_MASK_DARKER ? 2 : 0);
    std::vector<BYTE> expected(before.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = c.pick(before[i], ramp[i]);
    EXPECT_EQ(Bytes(base(), base().maskPixels), expected) << c.radio;
    // The blend follows at once.
    std::vector<BYTE> blend(expected.size());
    // The blend is recomputed with each byte's own mask value, as Blend does with one uniform
    // value.
    for (std::size_t i = 0; i < blend.size(); ++i)
      blend[i] =
          static_cast<BYTE>((background[i] * (255u - expected[i]) + foreground[i] * expected[i]) / 255u);
    const auto shown = Bytes(base(), base().pixels);
    // Only the 18 picture bytes of each 20-byte row are compared, leaving out the fill bytes; both
    // numbers hold only for the 6-pixel width.
    for (int row = 0; row < 4; ++row)
      for (int i = 0; i < 18; ++i)
        ASSERT_EQ(shown[row * 20 + i], blend[row * 20 + i]) << c.radio << " row " << row << " byte " << i;
  }
  // The main frame is enabled again after the file and mask dialogs.
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}

TEST_F(CompositionTest, MaskOfAnotherSizeIsRefusedAndCancelChangesNothing) {
  EnterWithFirstStep();
  // A 7x4 picture's pixels become its mask and are saved as a bitmap one pixel wider than the 6x4
  // base.
  auto other = kptest::MakeSolid(7, 4, {9, 9, 9});
  other->CopyPixelsToMask();
  const QString path = dir.filePath("other.bmp");
  ASSERT_TRUE(other->SaveMaskFile(QFile::encodeName(path).toStdString(), CKpImage::SAVE_BMP));
  const auto mask = Bytes(base(), base().maskPixels);

  MessageBoxRecorder boxes;
  kptest::ChooseFileInNextDialog(path);
  OnNextModalOf<COpenMaskDialog>([](COpenMaskDialog* d) { d->Item<QPushButton>(IDOK)->click(); });
  ExecuteCommand(ID_OPEN_MASK);
  // Two boxes in turn: the size refusal, then the general open failure.
  EXPECT_EQ(boxes.texts,
            (std::vector<QString>{"編集中の画像とサイズが異なります。\nファイルを読み込むことができません。",
                                  "ファイルを開けませんでした。"}));
  // The refused file leaves the mask unchanged.
  EXPECT_EQ(Bytes(base(), base().maskPixels), mask);
  EXPECT_TRUE(g_pMainFrame->isEnabled());

  // Cancel in either dialog ends the command.
  RunWithFile(ID_OPEN_MASK, QString());
  kptest::ChooseFileInNextDialog(path);
  OnNextModalOf<COpenMaskDialog>([](COpenMaskDialog* d) { d->Item<QPushButton>(IDCANCEL)->click(); });
  ExecuteCommand(ID_OPEN_MASK);
  RunWithFile(ID_SAVE_MASK, QString());
  // No box is added by the three cancelled commands, and the mask is still as before.
  EXPECT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(Bytes(base(), base().maskPixels), mask);
}

TEST_F(CompositionTest, MaskThatCannotBeSavedIsReported) {
  EnterWithFirstStep();
  MessageBoxRecorder boxes;
  // The folder in the path does not exist, so writing fails and exactly one box reports it.
  RunWithFile(ID_SAVE_MASK, dir.filePath("missing-folder/mask.bmp"));
  EXPECT_EQ(boxes.texts, std::vector<QString>{"ファイルを保存できませんでした。"});
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}

TEST(OpenMaskDialog, StartsOnNewAndGivesTheIndexOfTheCheckedButton) {
  COpenMaskDialog dialog;
  // Stays -1 until the dialog is closed with OK.
  EXPECT_EQ(dialog.combineMode, -1);
  // One object runs three times, and each run starts again with new checked. combineMode is the
  // checked radio's offset from IDC_MASK_NEW, so the three ids are taken as consecutive.
  for (int id : {IDC_MASK_NEW, IDC_MASK_LIGHTER, IDC_MASK_DARKER}) {
    OnNextModalOf<COpenMaskDialog>([id](COpenMaskDialog* d) {
      EXPECT_TRUE(d->Item<QAbstractButton>(IDC_MASK_NEW)->isChecked());
      d->Item<QAbstractButton>(id)->click();
      d->Item<QPushButton>(IDOK)->click();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.combineMode, id - IDC_MASK_NEW);
  }
}
