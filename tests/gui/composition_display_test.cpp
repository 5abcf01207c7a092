// What the panes show in and around composition mode: after every command
// the window holds what a fresh paint of each pane gives, and no paint runs
// nested inside another (a pane's paint recomposes the picture, which steps
// the progress bar).
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "app/DialogBar.h"
#include "effects/dialogs/mosaic/OpenMaskDialog.h"
#include "effects/dialogs/tone/BlurDialog.h"
#include "support/history_fixture.h"
#include "support/paint_checks.h"
#include "support/point_fixture.h"

using kptest::ShellTest;

namespace {

constexpr int kBlur = 32809;            // ぼかし, with its dialog
constexpr int kExtractOutline = 32838;  // 輪郭抽出, which leaves a full mask

QProgressBar* Progress() { return g_pMainFrame->statusBar->Item<QProgressBar>(IDC_PROGRESS); }

// The number of pixels of the image that are not the panes' grey.
int NotGrey(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) != QColor(0x66, 0x66, 0x66);
  return n;
}

class CompositionDisplayTest : public ShellTest {
 protected:
  // 画像を開く with a picture file of the pattern.
  void OpenPicture(int width, int height) {
    const QString path = dir.filePath("picture.png");
    ASSERT_TRUE(kptest::WritePicture(path, width, height));
    kptest::ChooseFileInNextDialog(path);
    ASSERT_TRUE(ExecuteCommand(ID_OPEN_IMAGE));
    ASSERT_NE(g_pDoc->baseImage, nullptr);
    ASSERT_EQ(g_pDoc->baseImage->width, width);
  }
  // ぼかし confirmed at its dialog's start values.
  void Blur() {
    kptest::OnNextModalOf<CBlurDialog>([](CBlurDialog* d) { d->Item<QPushButton>(IDOK)->click(); });
    ASSERT_TRUE(ExecuteCommand(kBlur));
  }
  void Enter(int step) {
    kptest::EnterCompositionMode(step);
    for (const QString& text : boxes.texts) ADD_FAILURE() << "message box: " << text.toStdString();
    ASSERT_EQ(g_pDoc->compositeMode, 1) << "over step " << step;
  }
  // A key in the composition window (Escape ends the mode, Enter keeps it).
  void KeyInCompositionWindow(Qt::Key key) {
    ASSERT_NE(g_pDoc->compositeWnd, nullptr);
    QTest::keyClick(g_pDoc->compositeWnd, key);
  }
  // After the pending paints each pane shows what a fresh paint gives; the
  // left pane shows a picture (not only grey); the bar shows the position.
  void ExpectShownAsPainted(const std::string& after) {
    SCOPED_TRACE("after " + after);
    for (CImagePane* pane : kptest::AllPanes()) {
      const QImage shown = kptest::InWindow(pane->viewport());
      const QImage painted = kptest::Painted(pane->viewport());
      ASSERT_EQ(shown.size(), painted.size()) << pane->metaObject()->className();
      EXPECT_TRUE(shown == painted) << pane->metaObject()->className() << ": " << NotGrey(shown)
                                    << " pixels not grey as shown, " << NotGrey(painted) << " as painted";
      if (pane == kptest::Left()) {
        EXPECT_GT(NotGrey(shown), 0) << "the main pane shows a picture";
      }
    }
    kptest::Settle();
    EXPECT_EQ(Progress()->value(), g_pMainFrame->GetProgressPos()) << "the bar shows the position";
    EXPECT_EQ(nested.texts, std::vector<std::string>{}) << "no paint inside a paint";
    nested.texts.clear();
    for (const QString& text : boxes.texts) ADD_FAILURE() << "message box: " << text.toStdString();
    boxes.texts.clear();
  }

  QTemporaryDir dir;
  kptest::NestedPaintMessages nested;
  kptest::MessageBoxRecorder boxes;
};

}  // namespace

TEST_F(CompositionDisplayTest, MainPaneShowsTheBlendAfterEachMaskCommand) {
  ASSERT_NO_FATAL_FAILURE(OpenPicture(240, 160));
  ExpectShownAsPainted("open");
  ASSERT_NO_FATAL_FAILURE(Blur());
  ExpectShownAsPainted("ぼかし");
  ASSERT_TRUE(ExecuteCommand(kExtractOutline));
  ExpectShownAsPainted("輪郭抽出");
  // The progress steps once per row of every composition, the paint's
  // included, as it always did: the range (10 x 160 rows) holds them all.
  int pos = g_pMainFrame->GetProgressPos();
  ASSERT_NO_FATAL_FAILURE(Enter(0));
  ExpectShownAsPainted("entering composition mode over step 0");
  EXPECT_EQ(g_pMainFrame->GetProgressPos(), pos + 2 * 160) << "the command's composition and the paint's";
  for (const auto& [id, name] : {std::pair{ID_INVERT_MASK, "invert"}, std::pair{ID_RESET_MASK, "reset"},
                                 std::pair{ID_INVERT_MASK, "invert again"}}) {
    pos = g_pMainFrame->GetProgressPos();
    ASSERT_TRUE(ExecuteCommand(id));
    ExpectShownAsPainted(name);
    EXPECT_EQ(g_pMainFrame->GetProgressPos(), pos + 160) << name << ": the paint's composition";
  }
  EXPECT_EQ(Progress()->maximum(), 1600);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}

TEST_F(CompositionDisplayTest, PanesStayAsPaintedInAndOutOfCompositionMode) {
  ASSERT_NO_FATAL_FAILURE(OpenPicture(200, 150));
  ASSERT_TRUE(ExecuteCommand(kExtractOutline));  // step 0
  ASSERT_NO_FATAL_FAILURE(Blur());               // step 1
  ExpectShownAsPainted("輪郭抽出 and ぼかし");

  // In over the first step, through the layer views and back.
  ASSERT_NO_FATAL_FAILURE(Enter(0));
  ExpectShownAsPainted("entering over step 0");
  ASSERT_TRUE(ExecuteCommand(ID_INVERT_MASK));
  ExpectShownAsPainted("invert");
  for (const auto& [id, name] : {std::pair{ID_VIEW_MASK, "the mask"}, std::pair{ID_VIEW_OVERLAY, "the overlay"},
                                 std::pair{ID_VIEW_BACKGROUND, "the background"},
                                 std::pair{ID_VIEW_CURRENT, "the blend"}}) {
    ASSERT_TRUE(ExecuteCommand(id));
    ExpectShownAsPainted(std::string("viewing ") + name);
  }
  // Enter in the window keeps the mode; the mask goes through a file.
  ASSERT_NO_FATAL_FAILURE(KeyInCompositionWindow(Qt::Key_Return));
  ASSERT_EQ(g_pDoc->compositeMode, 1);
  g_pDoc->baseImage->FillMaskRampH(0, 199, 0, 255);
  const QString mask = dir.filePath("mask.bmp");
  kptest::ChooseFileInNextDialog(mask);
  ASSERT_TRUE(ExecuteCommand(ID_SAVE_MASK));
  ASSERT_TRUE(ExecuteCommand(ID_RESET_MASK));
  ExpectShownAsPainted("saving the mask and reset");
  kptest::ChooseFileInNextDialog(mask);
  kptest::OnNextModalOf<COpenMaskDialog>([](COpenMaskDialog* d) {
    d->Item<QAbstractButton>(IDC_MASK_LIGHTER)->click();
    d->Item<QPushButton>(IDOK)->click();
  });
  ASSERT_TRUE(ExecuteCommand(ID_OPEN_MASK));
  ExpectShownAsPainted("opening the mask, lighter");

  // Out with Escape, a step back and forth.
  ASSERT_NO_FATAL_FAILURE(KeyInCompositionWindow(Qt::Key_Escape));
  ASSERT_EQ(g_pDoc->compositeMode, 0);
  ExpectShownAsPainted("leaving with Escape");
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  ExpectShownAsPainted("undo");
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  ExpectShownAsPainted("redo");

  // A third step, and in over the second.
  ASSERT_NO_FATAL_FAILURE(Blur());  // step 2
  ExpectShownAsPainted("ぼかし again");
  ASSERT_NO_FATAL_FAILURE(Enter(1));
  ExpectShownAsPainted("entering over step 1");
  for (int id : {ID_RESET_MASK, ID_INVERT_MASK, ID_INVERT_MASK}) {
    ASSERT_TRUE(ExecuteCommand(id));
    ExpectShownAsPainted("mask command " + std::to_string(id));
  }
  ASSERT_NO_FATAL_FAILURE(KeyInCompositionWindow(Qt::Key_Escape));
  ExpectShownAsPainted("leaving again");

  // An effect after the mode, and in once more over the first step.
  ASSERT_TRUE(ExecuteCommand(kExtractOutline));  // step 3
  ExpectShownAsPainted("輪郭抽出 after the mode");
  ASSERT_NO_FATAL_FAILURE(Enter(0));
  ASSERT_TRUE(ExecuteCommand(ID_INVERT_MASK));
  ExpectShownAsPainted("invert in the third mode");
  ASSERT_NO_FATAL_FAILURE(KeyInCompositionWindow(Qt::Key_Escape));
  ASSERT_NO_FATAL_FAILURE(Blur());
  ExpectShownAsPainted("ぼかし after the third mode");
  EXPECT_EQ(g_pDoc->historyPos, 4);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}
