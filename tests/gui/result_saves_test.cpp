// Saving the results: the centre and right panes' layers as JPEG or PNG, the
// crop of the outline's box, and the pictures saved with a history entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "support/repaint_fixture.h"

using kptest::MessageBoxRecorder;
using kptest::ShellTest;

namespace {

const std::vector<POINT> kOutline = {{2, 3}, {25, 2}, {20, 17}, {4, 15}};

class ResultSaveTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (HasFatalFailure()) return;
    kptest::SetPictures(30, 20);
    kptest::SetOutline(kOutline);
    g_pDoc->repaintColor = {250, 10, 0};
    ASSERT_TRUE(ExecuteCommand(ID_REPAINT));
  }
  std::string File(const QString& name) { return QFile::encodeName(dir.filePath(name)).toStdString(); }
  // Answers the next save dialog with name, noting what it proposed.
  void Choose(const QString& name) {
    kptest::OnNextModal([this, name](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      proposedSuffix = dialog->defaultSuffix();
      if (name.isEmpty()) {
        dialog->reject();
        return;
      }
      if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
      dialog->selectFile(dir.filePath(name));
      static_cast<QDialog*>(dialog)->accept();
    });
  }
  bool Idle() { return g_pDoc->busy == 0 && g_pMainFrame->isEnabled() && !g_pView->processingDialog->isVisible(); }
  // The saved file decoded shows `layer` of a picture of the result's size:
  // byte for byte when lossless, else closely, and far from `other` (a layer
  // that differs from it outside the outline).
  void ExpectFileShows(const QString& name, const BYTE* layer, const BYTE* other, bool lossless) {
    CKpImage saved;
    {
      kptest::FakeHost quiet;  // the load tests the busy flag
      ASSERT_TRUE(saved.LoadImageFile(File(name))) << name.toStdString();
    }
    const CKpImage& result = *g_pDoc->resultImage;
    ASSERT_EQ(saved.width, result.width);
    ASSERT_EQ(saved.height, result.height);
    if (lossless) {
      for (int row = 0; row < saved.height; ++row)
        for (int x = 0; x < saved.width; ++x)
          ASSERT_EQ(kptest::GetPixel(saved.pixels, saved.width, x, row), kptest::GetPixel(layer, saved.width, x, row))
              << name.toStdString() << " at " << x << "," << row;
      return;
    }
    EXPECT_LE(MeanDifference(saved, layer), 2.0) << name.toStdString();
    EXPECT_GE(MeanDifference(saved, other), 20.0) << name.toStdString();
  }
  static double MeanDifference(const CKpImage& picture, const BYTE* layer) {
    double sum = 0;
    for (int row = 0; row < picture.height; ++row)
      for (int x = 0; x < picture.width; ++x) {
        const kptest::Rgb a = kptest::GetPixel(picture.pixels, picture.width, x, row);
        const kptest::Rgb b = kptest::GetPixel(layer, picture.width, x, row);
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    return sum / (3.0 * picture.width * picture.height);
  }

  QTemporaryDir dir;
  QString proposedSuffix;
};

}  // namespace

TEST_F(ResultSaveTest, EachResultSaveWritesItsPanesLayer) {
  // The right pane shows the result's current layer (the region on white),
  // the centre pane its over layer (the whole picture recoloured).
  const struct {
    int id;
    const char* suffix;
    bool centre;
  } cases[] = {{ID_RIGHT_SAVE_JPEG, "jpg", false},
               {ID_CENTER_SAVE_JPEG, "jpg", true},
               {ID_RIGHT_SAVE_PNG, "PNG", false},
               {ID_CENTER_SAVE_PNG, "png", true}};
  const CKpImage& result = *g_pDoc->resultImage;
  int n = 0;
  for (const auto& c : cases) {
    const QString name = QString("out%1.%2").arg(n++).arg(c.suffix);
    MessageBoxRecorder boxes;
    Choose(name);
    ASSERT_TRUE(ExecuteCommand(c.id));
    EXPECT_EQ(proposedSuffix, c.suffix) << "the right pane's PNG proposes upper case";
    const BYTE* shown = c.centre ? result.overPixels : result.pixels;
    const BYTE* notShown = c.centre ? result.pixels : result.overPixels;
    ExpectFileShows(name, shown, notShown, QString(c.suffix).toLower() == "png");
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(Idle());
  }
  EXPECT_EQ(g_pMainFrame->GetHistoryCount(), 0) << "no history entry";
}

TEST_F(ResultSaveTest, CancelWritesNothingAndFailureIsReported) {
  MessageBoxRecorder boxes;
  Choose("");
  ASSERT_TRUE(ExecuteCommand(ID_CENTER_SAVE_JPEG));
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_TRUE(boxes.texts.empty());
  // A layer the imaging library cannot write.
  g_pDoc->resultImage->FreeOver();
  Choose("out.jpg");
  ASSERT_TRUE(ExecuteCommand(ID_CENTER_SAVE_JPEG));
  EXPECT_FALSE(QFile::exists(dir.filePath("out.jpg")));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "ファイルを保存できませんでした。");
  EXPECT_TRUE(Idle());
}

TEST_F(ResultSaveTest, CropSaveWritesTheOutlinesBoxAndRestoresTheThirdImage) {
  for (int id : {ID_SAVE_REGION_PNG, ID_TEST_SAVE_REGION}) {
    MessageBoxRecorder boxes;
    const QString name = id == ID_TEST_SAVE_REGION ? "test.PNG" : "crop.png";
    Choose(name);
    ASSERT_TRUE(ExecuteCommand(id));
    CKpImage crop;
    {
      kptest::FakeHost quiet;  // the load tests the busy flag
      ASSERT_TRUE(crop.LoadImageFile(File(name)));
    }
    // Box of the outline: columns 2..25, picture rows 2..17.
    ASSERT_EQ(crop.width, 23);
    ASSERT_EQ(crop.height, 15);
    // A point inside the outline keeps the picture, a corner of the box is
    // outside and takes the repaint colour.
    const CKpImage& base = *g_pDoc->baseImage;
    EXPECT_EQ(kptest::GetPixel(crop.pixels, 23, 10, 6), kptest::GetPixel(base.pixels, 30, 12, 6 + 2));
    EXPECT_EQ(kptest::GetPixel(crop.pixels, 23, 22, 0), (kptest::Rgb{250, 10, 0}));
    const CKpImage& third = *g_pDoc->thirdImage;
    ASSERT_EQ(third.width, 30);
    EXPECT_TRUE(kptest::SameBytes(third.pixels, base.pixels, base.LayerBytes()));
    EXPECT_TRUE(third.IsSrcEmpty());
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(Idle());
  }
}

TEST_F(ResultSaveTest, CropOfAnOutlineReachingFarOutsideIsClippedToThePicture) {
  // Points hundreds of millions of pixels to the right and below.
  g_pDoc->pointSet.RemoveAllPoints();
  kptest::SetOutline({{2, 3}, {25, 2}, {900000000, 17}, {4, 800000000}});
  for (int id : {ID_SAVE_REGION_PNG, ID_TEST_SAVE_REGION}) {
    MessageBoxRecorder boxes;
    const QString name = id == ID_TEST_SAVE_REGION ? "far.PNG" : "far.png";
    Choose(name);
    ASSERT_TRUE(ExecuteCommand(id));
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0].toStdString();
    CKpImage crop;
    {
      kptest::FakeHost quiet;
      ASSERT_TRUE(crop.LoadImageFile(File(name)));
    }
    // Columns 2 to the right edge, buffer rows from the bottom edge to 17.
    ASSERT_EQ(crop.width, 28);
    ASSERT_EQ(crop.height, 17);
    const CKpImage& base = *g_pDoc->baseImage;
    int fromPicture = 0, painted = 0;
    for (int i = 0; i < 17; ++i)
      for (int j = 0; j < 28; ++j) {
        const kptest::Rgb got = kptest::GetPixel(crop.pixels, 28, j, i);
        if (got == kptest::GetPixel(base.pixels, 30, 2 + j, i)) ++fromPicture;
        else if (got == (kptest::Rgb{250, 10, 0})) ++painted;
        else ADD_FAILURE() << j << "," << i;
      }
    EXPECT_GT(fromPicture, 0);
    EXPECT_GT(painted, 0);
    const CKpImage& third = *g_pDoc->thirdImage;
    EXPECT_EQ(third.width, 30);
    EXPECT_TRUE(kptest::SameBytes(third.pixels, base.pixels, base.LayerBytes()));
    EXPECT_TRUE(third.IsSrcEmpty()) << "no stray layer";
    EXPECT_TRUE(Idle());
  }
}

TEST_F(ResultSaveTest, CropOfAnOutlineBesideThePictureIsRefusedBeforeAsking) {
  g_pDoc->pointSet.RemoveAllPoints();
  kptest::SetOutline({{40, 3}, {60, 2}, {50, 17}});
  for (int id : {ID_SAVE_REGION_JPEG, ID_SAVE_REGION_PNG, ID_TEST_SAVE_REGION}) {
    MessageBoxRecorder boxes;
    ASSERT_TRUE(ExecuteCommand(id));  // a save dialog would wait here for ever
    ASSERT_EQ(boxes.texts.size(), 1u) << id;
    EXPECT_EQ(boxes.texts[0], "ポイントで囲まれた範囲に画像がないため、保存できません。");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(g_pDoc->thirdImage->width, 30);
    EXPECT_TRUE(g_pDoc->thirdImage->IsSrcEmpty());
    EXPECT_TRUE(Idle());
  }
}

TEST_F(ResultSaveTest, AbortedCropShowsNoSaveDialog) {
  MessageBoxRecorder boxes;
  {
    kptest::AbortAfterLoops abort(0);
    ASSERT_TRUE(ExecuteCommand(ID_SAVE_REGION_JPEG));
  }
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "処理を中止しました。");
  EXPECT_EQ(g_pDoc->thirdImage->width, 30);
  EXPECT_TRUE(
      kptest::SameBytes(g_pDoc->thirdImage->pixels, g_pDoc->baseImage->pixels, g_pDoc->baseImage->LayerBytes()));
  EXPECT_TRUE(Idle());
}

TEST_F(ResultSaveTest, PictureSavesAddTheirHistoryEntry) {
  const struct {
    int id;
    CKpImage* CPictavonDoc::*image;
    const char* text;
  } cases[] = {{ID_SAVE_WITH_HISTORY, &CPictavonDoc::resultImage, "右の画像を保存 ( r.jpg )"},
               {ID_SAVE_LEFT_IMAGE, &CPictavonDoc::baseImage, "左の画像を保存 ( l.jpg )"}};
  for (const auto& c : cases) {
    const QString name = c.id == ID_SAVE_LEFT_IMAGE ? "l.jpg" : "r.jpg";
    Choose(name);
    ASSERT_TRUE(ExecuteCommand(c.id));
    // The left picture is the base image's current layer, the right one the
    // result's current layer; each differs from the other outside the outline.
    const BYTE* other = c.id == ID_SAVE_LEFT_IMAGE ? g_pDoc->resultImage->pixels : g_pDoc->baseImage->pixels;
    ExpectFileShows(name, (g_pDoc->*c.image)->pixels, other, false);
    EXPECT_EQ(g_pMainFrame->GetHistoryItemText(0), c.text);
    EXPECT_TRUE(Idle());
  }
}
