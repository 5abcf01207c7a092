// The preview dialog frame, driven through the metal dialog: thumbnail, red
// frame, crop and its drags and clamps, coalesced renders, renders off the
// GUI thread, the colour button over the profile, and no picture at all.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QProgressBar>
#include <cmath>

#include "app/Profile.h"
#include "effects/dialogs/mosaic/MetalDialog.h"
#include "effects/previews/sketch_filters.h"
#include "resources/preview_ids.h"
#include "support/preview_dialog_harness.h"

namespace {

using kptest::PreviewDialogHarness;

// The ASSERT_LT checks against the preview size below enforce this, so a larger preview control
// fails those checks instead of letting the clamp tests pass without anything to clamp.
constexpr int kW = 300, kH = 260;  // larger than the preview static

// The picture stores rows bottom-up with `Stride()` bytes per row and 3 bytes per pixel in blue,
// green, red order, so row `top` counted from the top is stored row height-1-top. In a 260-row
// picture, top 0 reads stored row 259. The bytes are reversed into Rgb.
kptest::Rgb PictureAt(const CKpImage& img, int x, int top) {
  const BYTE* p = img.pixels + static_cast<std::size_t>(img.height - 1 - top) * img.Stride() + x * 3;
  return kptest::Rgb{p[2], p[1], p[0]};
}
// Preview buffers are addressed top-down through Pixel, with the same blue, green, red byte order
// reversed into Rgb.
kptest::Rgb BufferAt(const kp::PreviewBuffer& b, int x, int y) {
  const BYTE* p = b.Pixel(x, y);
  return kptest::Rgb{p[2], p[1], p[0]};
}

// Renders the metal effect on the calling thread, giving a reference that the dialog's preview
// bytes are compared against.
kp::PreviewBuffer Metal(const kp::PreviewBuffer& crop, int amount) {
  kp::PreviewBuffer out;
  kp::RenderMetalPreview(crop, out, kp::MetalParams{amount, false});
  return out;
}

// The crop shows columns previewX.. and the rows above previewY, upright.
void ExpectCropOf(const CKpImage& img, const CPreviewDialog& d, QSize preview) {
  // The crop is the preview size clipped to what lies right of previewX and above previewY, so a
  // crop at the picture's edge is narrower or shorter than the preview.
  const kp::PreviewBuffer& crop = d.Crop();
  ASSERT_EQ(crop.width, std::min(preview.width(), img.width - d.previewX));
  ASSERT_EQ(crop.height, std::min(preview.height(), img.height - d.previewY));
  // previewY counts from the bottom, so the crop's top row is found from the top. With height 260,
  // previewY 0 and a 200-row crop, top is 60.
  const int top = img.height - d.previewY - crop.height;
  // Only three corners and one inner point are compared, not every pixel.
  for (const auto [x, y] : {std::pair{0, 0}, {crop.width - 1, 0}, {0, crop.height - 1}, {crop.width / 2, crop.height / 3}})
    EXPECT_EQ(BufferAt(crop, x, y), PictureAt(img, d.previewX + x, top + y)) << x << "," << y;
}

TEST(PreviewFrame, ThumbnailIsThePictureShrunkNearestPixelRowsFromTheBottom) {
  auto picture = kptest::PatternPicture(kW, kH);
  PreviewDialogHarness<CMetalDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  // The scale is the smaller of the width and height ratios, so the whole picture fits the
  // thumbnail without changing its aspect.
  const float s = h.dialog.Scale();
  const QSize t = h.ThumbnailSize();
  EXPECT_FLOAT_EQ(s, std::min(float(t.width()) / kW, float(t.height()) / kH));
  ASSERT_LT(s, 1.0f);
  const kp::PreviewBuffer& thumb = h.dialog.Thumbnail();
  // Thumbnail sizes truncate the picture size times the scale.
  ASSERT_EQ(thumb.width, int(kW * s));
  ASSERT_EQ(thumb.height, int(kH * s));
  // Thumbnail row j from the top is row H-1-j from the bottom, which samples
  // picture row trunc((H-1-j) / s) from the bottom.
  for (const auto [i, j] : {std::pair{0, 0}, {thumb.width - 1, thumb.height - 1}, {thumb.width / 2, 3}}) {
    // Columns sample nearest-lower, since the int cast truncates.
    const int col = int(i / double(s));
    const int rowFromBottom = int((thumb.height - 1 - j) / double(s));
    // PictureAt counts rows from the top, so the row counted from the bottom is turned back.
    EXPECT_EQ(BufferAt(thumb, i, j), PictureAt(*picture, col, kH - 1 - rowFromBottom)) << i << "," << j;
  }
}

TEST(PreviewFrame, DragsMoveTheCropAndClampItAtEveryEdge) {
  auto picture = kptest::PatternPicture(kW, kH);
  PreviewDialogHarness<CMetalDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  const QSize pv = h.PreviewSize(), th = h.ThumbnailSize();
  const float s = h.dialog.Scale();
  ASSERT_LT(pv.width(), kW);
  ASSERT_LT(pv.height(), kH);

  // At opening: the bottom-left corner, the red frame at the thumbnail's bottom-left.
  ExpectCropOf(*picture, h.dialog, pv);
  // At opening the frame's bottom is the scaled picture height less one, truncated. With s 0.5 and
  // kH 260 that is int(129.0), so 129.
  const RECT f = h.dialog.FrameRect();
  EXPECT_EQ(f.left, 1);
  EXPECT_EQ(f.bottom, int(float(kH) * s - 1.0));
  EXPECT_EQ(f.right, int(float(pv.width()) * s - 1.0));

  // One drag target in thumbnail coordinates, with the previewX and previewY that the drag must
  // leave.
  struct Case {
    const char* name;
    QPoint to;
    int x, y;
  };
  // The pointer marks the crop's bottom-left corner.
  const int low = th.height() - 10;
  // Thumbnail row `low` from the top maps to picture row kH - low/s from the bottom. The assert
  // keeps that crop below the upper clamp, so yLow is expected unclamped.
  const int yLow = kH - int(float(low) / s);
  ASSERT_LT(yLow + pv.height(), kH);
  // The expected x stays in 0..kW-pv.width() and y in 0..kH-pv.height(). The clamped cases sit at
  // those bounds.
  const Case cases[] = {
      {"top-left corner", {0, 0}, 0, kH - pv.height()},
      {"past the right edge", {th.width() + 40, low}, kW - pv.width(), yLow},
      {"past the left edge", {-30, low}, 0, yLow},
      {"past the upper edge", {5, -50}, int(5 / s), kH - pv.height()},
      {"past the lower edge", {5, th.height() + 60}, int(5 / s), 0},
      {"a point inside", {20, low}, int(20 / s), yLow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each drag starts at (1, 1). The expected position depends only on where the drag ends.
    h.DragThumbnail({1, 1}, c.to);
    EXPECT_EQ(h.dialog.previewX, c.x);
    EXPECT_EQ(h.dialog.previewY, c.y);
    ExpectCropOf(*picture, h.dialog, pv);
    // After the release the preview is the metal render with amount 70, the amount used since
    // opening, since no slider changed.
    EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 70).bytes);
  }

  // While the button is held the preview is the untreated crop.
  h.Thumb(QEvent::MouseButtonPress, {2, 2});
  // Settle gives a pending render its chance to run. The preview still equals the raw crop, so
  // nothing renders while the button is held.
  h.Thumb(QEvent::MouseMove, {10, 12});
  h.Settle();
  EXPECT_TRUE(h.dialog.IsDragging());
  EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
  h.Thumb(QEvent::MouseButtonRelease, {10, 12});
  h.Settle();
  EXPECT_FALSE(h.dialog.IsDragging());
  EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 70).bytes);

  // A release or a move without a press on the thumbnail changes nothing.
  const int x = h.dialog.previewX, y = h.dialog.previewY;
  // With no press on the thumbnail first, a move and a release are both ignored.
  h.Thumb(QEvent::MouseMove, {60, 60});
  h.Thumb(QEvent::MouseButtonRelease, {60, 60});
  EXPECT_EQ(h.dialog.previewX, x);
  EXPECT_EQ(h.dialog.previewY, y);
}

TEST(PreviewFrame, PictureSmallerThanThePreviewStaysAtTheOrigin) {
  auto picture = kptest::PatternPicture(40, 30);
  PreviewDialogHarness<CMetalDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  const float s = h.dialog.Scale();
  EXPECT_GT(s, 1.0f);  // enlarged on the thumbnail
  // The whole picture fits the preview, so every target, even a far one, clamps to the origin.
  for (const QPoint to : {QPoint(0, 0), QPoint(500, -500), QPoint(-9, 400), QPoint(30, 30)}) {
    h.DragThumbnail({1, 1}, to);
    EXPECT_EQ(h.dialog.previewX, 0);
    EXPECT_EQ(h.dialog.previewY, 0);
  }
  EXPECT_EQ(h.dialog.Crop().width, 40);
  EXPECT_EQ(h.dialog.Crop().height, 30);
  ExpectCropOf(*picture, h.dialog, h.PreviewSize());
  // The frame, clipped, runs along the drawn thumbnail's edges.
  const RECT f = h.dialog.FrameRect();
  EXPECT_EQ(f.left, 1);
  EXPECT_EQ(f.top, 0);
  // The right edge is not reduced by one, unlike the bottom. With s 2.0 the right edge is 80 and
  // the bottom int(59.0), so 59.
  EXPECT_EQ(f.right, int(40.0f * s));
  EXPECT_EQ(f.bottom, int(30.0f * s - 1.0));
  EXPECT_EQ(h.dialog.Thumbnail().width, int(40.0f * s));
}

TEST(PreviewFrame, WithoutAPictureNothingIsShownAndOkStillWorks) {
  PreviewDialogHarness<CMetalDialog> h(nullptr);
  ASSERT_TRUE(h.Open());
  EXPECT_TRUE(h.dialog.Thumbnail().Empty());
  EXPECT_TRUE(h.dialog.Crop().Empty());
  EXPECT_TRUE(h.dialog.Preview().Empty());
  EXPECT_TRUE(h.dialog.FrameRect() == RECT{});
  // With no picture, the drag and the slider must leave the offsets at zero. The slider value
  // still reaches gloss on OK.
  h.DragThumbnail({3, 3}, {50, 50});
  h.SetSlider(IDC_PARAM_SLIDER_1, 33);
  EXPECT_EQ(h.dialog.previewX, 0);
  EXPECT_EQ(h.ClickOk(), IDOK);
  EXPECT_EQ(h.dialog.gloss, 33);
}

TEST(PreviewFrame, RequestsInOnePassGiveOneRender) {
  auto picture = kptest::PatternPicture(kW, kH);
  PreviewDialogHarness<CMetalDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  const int before = h.dialog.RenderCount();
  QSlider* slider = h.Slider(IDC_PARAM_SLIDER_1);
  // The four values are set before any event runs, so they coalesce into one render of the last
  // value. In these tests the metal amount is 80 minus the slider value, so 50 gives 30 and 25
  // gives 55.
  for (int v : {20, 30, 40, 50}) slider->setValue(v);
  h.Settle();
  EXPECT_EQ(h.dialog.RenderCount(), before + 1);
  EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 30).bytes);
}

TEST(PreviewFrame, ADialogRunTwiceKeepsOneConnectionPerControl) {
  auto picture = kptest::PatternPicture(kW, kH);
  PreviewDialogHarness<CMetalDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.ClickOk(), IDOK);
  // Reopening must not duplicate the slider's connections. With duplicates, one change would count
  // more than one render.
  ASSERT_TRUE(h.Open());  // the same object again, as the document's own dialogs are
  // The slider is back at 10 on reopening.
  EXPECT_EQ(h.Slider(IDC_PARAM_SLIDER_1)->value(), 10);
  const int before = h.dialog.RenderCount();
  h.SetSlider(IDC_PARAM_SLIDER_1, 44);
  EXPECT_EQ(h.dialog.RenderCount(), before + 1);
  EXPECT_EQ(h.Echo(IDC_PARAM_EDIT_1), "34");
}

class OffThreadMetal : public CMetalDialog {
 public:
  // The options are set in the constructor, before Open builds the dialog from them.
  OffThreadMetal() { options().renderOffThread = true; }
};

TEST(PreviewFrame, RenderOffTheGuiThreadShowsTheNewestRequest) {
  auto picture = kptest::PatternPicture(kW, kH);
  PreviewDialogHarness<OffThreadMetal> h(picture.get());
  ASSERT_TRUE(h.Open());
  EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 70).bytes);
  // Processing events between values lets each request start off-thread. Only the newest, 25, must
  // end up shown.
  for (int v : {20, 60, 25}) {
    h.Slider(IDC_PARAM_SLIDER_1)->setValue(v);
    QApplication::processEvents();
  }
  h.Settle();
  EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 55).bytes);
  // A drag that does not move leaves the crop where it was, so the preview still matches amount
  // 55.
  h.DragThumbnail({0, 0}, {0, 0});
  EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 55).bytes);
  EXPECT_EQ(h.ClickOk(), IDOK);
  EXPECT_EQ(h.dialog.gloss, 25);
}

// The first render never ends unless it is abandoned.
template <bool kAlways>
class EndlessRender : public CMetalDialog {
 public:
  EndlessRender() { options().renderOffThread = true; }
  // calls_ counts every call. With kAlways false only the first job is endless; with kAlways true
  // every job is.
  RenderJob MakeRenderer() override {
    if (calls_++ > 0 && !kAlways) return CMetalDialog::MakeRenderer();
    // The loop has no exit, so the job can only end when StepRow does not return.
    return [](const kp::PreviewBuffer&, kp::PreviewBuffer&, kp::PreviewProgress* progress) {
      for (;;) progress->StepRow();
    };
  }

 private:
  int calls_ = 0;
};

TEST(PreviewFrame, ALongRenderOffThreadGivesWayToANewerRequestAndToCancel) {
  auto picture = kptest::PatternPicture(kW, kH);
  {
    PreviewDialogHarness<EndlessRender<false>> h(picture.get());
    // Modeless, so the test keeps control while the first render runs. RenderPending shows that it
    // is still running.
    ASSERT_TRUE(h.dialog.CreateModeless());
    h.dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(h.dialog.RenderPending());
    // The newer request replaces the endless one, and its render, amount 50 for slider 30, is what
    // gets shown.
    h.SetSlider(IDC_PARAM_SLIDER_1, 30);  // the dialog still answers
    EXPECT_FALSE(h.dialog.RenderPending());
    EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 50).bytes);
  }
  PreviewDialogHarness<EndlessRender<true>> h(picture.get());
  ASSERT_TRUE(h.dialog.CreateModeless());
  h.dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(h.ClickCancel(), IDCANCEL);  // returns although the render never ends
}

class VariantDialog : public CMetalDialog {
 public:
  // Each thumbnail event this variant receives, in order.
  std::vector<std::pair<QEvent::Type, QPoint>> mouse;

 protected:
  // The base handler is not called, so in Own mode the crop never moves.
  void OnThumbnailMouse(QEvent::Type type, QPoint point) override { mouse.emplace_back(type, point); }
};

// Default options with only these two fields set.
PreviewOptions With(bool thumbnailOnly, ThumbnailMouse mouse) {
  PreviewOptions o;
  o.thumbnailOnly = thumbnailOnly;
  o.mouse = mouse;
  return o;
}

TEST(PreviewFrame, ThumbnailOnlyJumpOnReleaseAndOwnMouseVariants) {
  auto picture = kptest::PatternPicture(kW, kH);
  {
    PreviewDialogHarness<VariantDialog> h(picture.get());
    // The options are replaced before Open, which reads them.
    h.dialog.options() = With(true, ThumbnailMouse::DragCrop);
    ASSERT_TRUE(h.Open());
    // In thumbnail-only mode the crop is the whole thumbnail and no frame is drawn.
    EXPECT_EQ(h.dialog.Crop().bytes, h.dialog.Thumbnail().bytes);
    EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Thumbnail(), 70).bytes);
    EXPECT_TRUE(h.dialog.FrameRect() == RECT{});
  }
  {
    PreviewDialogHarness<VariantDialog> h(picture.get());
    h.dialog.options() = With(false, ThumbnailMouse::JumpOnRelease);
    ASSERT_TRUE(h.Open());
    const float s = h.dialog.Scale();
    h.Thumb(QEvent::MouseButtonPress, {4, 4});
    h.Thumb(QEvent::MouseMove, {9, 9});
    // In JumpOnRelease mode a press and a move neither move the crop nor start a drag.
    EXPECT_EQ(h.dialog.previewX, 0);
    EXPECT_FALSE(h.dialog.IsDragging());
    const int low = h.ThumbnailSize().height() - 5;
    h.Thumb(QEvent::MouseButtonRelease, {9, low});
    h.Settle();
    // The release jumps the crop there. y is clamped at zero by max, since a row near the
    // thumbnail's bottom can map below the picture.
    EXPECT_EQ(h.dialog.previewX, int(9 / s));
    EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 70).bytes);
    EXPECT_EQ(h.dialog.previewY, std::max(0, kH - int(float(low) / s)));
    h.Thumb(QEvent::MouseButtonRelease, {-5, low});  // outside the thumbnail: nothing
    EXPECT_EQ(h.dialog.previewX, int(9 / s));
  }
  {
    PreviewDialogHarness<VariantDialog> h(picture.get());
    h.dialog.options() = With(false, ThumbnailMouse::Own);
    ASSERT_TRUE(h.Open());
    h.DragThumbnail({3, 4}, {30, 40});
    EXPECT_EQ(h.dialog.previewX, 0);
    EXPECT_EQ(h.dialog.previewY, 0);
    // Press, move and release each arrive once, with the release at the drag's end point.
    ASSERT_EQ(h.dialog.mouse.size(), 3u);
    EXPECT_EQ(h.dialog.mouse[0].first, QEvent::MouseButtonPress);
    EXPECT_EQ(h.dialog.mouse[2].second, QPoint(30, 40));
  }
}

// The light-diffusion variant on the metal template, its check box and bar
// added as the template would give them.
class CheckedPreviewDialog : public CMetalDialog {
 public:
  CheckedPreviewDialog() {
    // The options for 157 name 1192 as the preview check, as the last test shows. The render is
    // then kept on the GUI thread, so each render finishes inside the test's calls.
    options() = PreviewOptionsFor(157);
    options().renderOffThread = false;
  }

 protected:
  bool OnInitDialog() override {
    // The controls are created only when absent, so opening the same dialog again adds no
    // duplicates.
    if (!GetDlgItem(1192)) {
      (new QCheckBox("プレビュー", this))->setObjectName("1192");
      (new QProgressBar(this))->setObjectName("1186");
    }
    return CMetalDialog::OnInitDialog();
  }
};

TEST(PreviewFrame, PreviewCheckRendersOnlyWhileCheckedAndShowsTheBar) {
  auto picture = kptest::PatternPicture(kW, kH);
  PreviewDialogHarness<CheckedPreviewDialog> h(picture.get());
  ASSERT_TRUE(h.Open());
  auto* bar = h.dialog.Item<QProgressBar>(1186);
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(h.Button(1192)->isChecked());
  EXPECT_FALSE(bar->isVisible());
  // Unchecked at start, so the preview shows the untreated crop.
  EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);

  h.Click(1192);  // the bar shows; the preview waits for the next trigger
  EXPECT_TRUE(bar->isVisible());
  // Before any render, the bar's maximum is the preview height.
  EXPECT_EQ(bar->maximum(), h.PreviewSize().height());
  EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
  h.SetSlider(IDC_PARAM_SLIDER_1, 40);
  EXPECT_EQ(h.dialog.Preview().bytes, Metal(h.dialog.Crop(), 40).bytes);
  // After a render, the bar's maximum is the crop's row count.
  EXPECT_EQ(bar->maximum(), h.dialog.Crop().height);
  EXPECT_TRUE(h.Slider(IDC_PARAM_SLIDER_1)->isEnabled());  // enabled again after the render
  EXPECT_TRUE(h.dialog.isEnabled());

  h.Click(1192);
  EXPECT_FALSE(bar->isVisible());
  h.SetSlider(IDC_PARAM_SLIDER_1, 45);
  EXPECT_EQ(h.dialog.Preview().bytes, h.dialog.Crop().bytes);
}

// A colour button on the frame's helper.
class ColourDialog : public CMetalDialog {
 public:
  // Stored under key "PreviewFrameTest", with RGB(1, 2, 3) as its default.
  ProfileColour colour{"PreviewFrameTest", RGB(1, 2, 3)};
  bool Choose() { return ChooseColour(colour); }
};

TEST(PreviewFrame, ColourButtonWritesTheProfileAtOnceEvenWhenTheDialogIsCancelled) {
  kptest::ScriptedColorPicker picker;
  // Written before Open, so the dialog reads 10, 20, 30 rather than the default.
  WriteProfileInt("color", "PreviewFrameTest", int(RGB(10, 20, 30)));
  auto picture = kptest::PatternPicture(50, 50);
  PreviewDialogHarness<ColourDialog> h(picture.get());
  ASSERT_TRUE(h.Open());

  // The first answer stands for Cancel in the chooser, the second for a picked colour.
  picker.answers = {std::nullopt, RGB(200, 100, 50)};
  EXPECT_FALSE(h.dialog.Choose());  // the chooser's Cancel changes nothing
  EXPECT_EQ(GetProfileInt("color", "PreviewFrameTest", 0), int(RGB(10, 20, 30)));
  EXPECT_TRUE(h.dialog.Choose());
  ASSERT_EQ(picker.initials.size(), 2u);
  EXPECT_EQ(picker.initials[1], RGB(10, 20, 30));  // read again from the profile
  EXPECT_EQ(picker.flags[1] & CC_FULLOPEN, CC_FULLOPEN);
  EXPECT_EQ(h.dialog.colour.red, 200);
  EXPECT_EQ(h.dialog.colour.green, 100);
  EXPECT_EQ(h.dialog.colour.blue, 50);
  EXPECT_EQ(h.ClickCancel(), IDCANCEL);
  // The chosen colour was written to the profile when it was picked, so cancelling the dialog
  // afterwards does not undo it.
  EXPECT_EQ(GetProfileInt("color", "PreviewFrameTest", 0), int(RGB(200, 100, 50)));
}

// Each expectation pins one way a template id's options differ from the defaults, so a change to
// the option table shows up here.
TEST(PreviewFrame, DeparturesComeFromTheTemplate) {
  EXPECT_FALSE(PreviewOptionsFor(176).thumbnailOnly);
  EXPECT_EQ(PreviewOptionsFor(176).previewId, 1063);
  for (int id : {157, 158, 159, 160}) {
    const PreviewOptions o = PreviewOptionsFor(id);
    EXPECT_EQ(o.previewCheckId, 1192);
    EXPECT_FALSE(o.previewCheckedAtStart);
    EXPECT_TRUE(o.progressFollowsCheck);
    EXPECT_TRUE(o.disableWhileRendering);
  }
  EXPECT_EQ(PreviewOptionsFor(139).thumbnailId, 1177);
  EXPECT_TRUE(PreviewOptionsFor(139).previewCheckedAtStart);
  EXPECT_TRUE(PreviewOptionsFor(198).thumbnailOnly);
  EXPECT_TRUE(PreviewOptionsFor(187).thumbnailFitsPicture);
  EXPECT_EQ(PreviewOptionsFor(140).mouse, ThumbnailMouse::JumpOnRelease);
  EXPECT_FALSE(PreviewOptionsFor(179).waitCursor);
}

}  // namespace
