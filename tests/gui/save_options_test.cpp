/*
 * Tests the JPEG, PNG and TIFF save-option dialogs and the provider through which the image-file
 * code asks them for options. Before each DoModal, a test arms OnNextModal with a callback. The
 * callback receives the open dialog, sets its controls by template id and closes it, so DoModal
 * returns without a user. Values reach the members only on OK; cancel, Escape or closing the
 * window leaves the constructor values. While a CSaveOptionDialogs exists, kp::SaveOptions returns
 * it, and the previous provider comes back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "app/DialogBuilder.h"
#include "app/SaveOptionDialogs.h"
#include "support/shell_fixture.h"

using kptest::OnNextModal;

namespace {

// QAbstractButton covers push, check and radio buttons, and click() sends the same signals a mouse
// click would.
void Click(QWidget* dialog, int id) { FindControl<QAbstractButton>(dialog, id)->click(); }

}  // namespace

TEST(SaveOptionDialogs, ConstructorsSetTheStartValues) {
  CJpegSaveDialog jpeg;
  CPngSaveDialog png;
  CTiffSaveDialog tiff;
  EXPECT_EQ(jpeg.quality, 0);
  EXPECT_EQ(jpeg.progressive, 0);
  EXPECT_EQ(jpeg.qualitySlider, nullptr);  // no controls before the dialog runs
  EXPECT_EQ(png.interlace, 0);
  EXPECT_EQ(tiff.compression, -1);
}

TEST(SaveOptionDialogs, JpegOpensAt75AndOkTakesIt) {
  CJpegSaveDialog dialog;
  QString shown;
  // The callback must be armed before DoModal, because it runs once the modal dialog is open.
  OnNextModal([&](QWidget* d) {
    shown = FindControl<QLineEdit>(d, IDC_EDIT_VALUE)->text();
    EXPECT_FALSE(FindControl<QCheckBox>(d, IDC_CHECK_OPTION)->isChecked());
    EXPECT_EQ(d->windowTitle(), "Jpeg形式で保存");
    Click(d, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The edit shows 75 while the member starts at 0; OK is what copies 75 into quality.
  EXPECT_EQ(shown, "75");
  EXPECT_EQ(dialog.quality, 75);
  EXPECT_EQ(dialog.progressive, 0);
}

TEST(SaveOptionDialogs, JpegSliderEndsShowInTheEditAndReachTheMembers) {
  for (int end : {0, 100}) {
    CJpegSaveDialog dialog;
    QString shown;
    OnNextModal([&](QWidget* d) {
      auto* slider = FindControl<QSlider>(d, IDC_SLIDER_1);
      // The slider clamps values outside its range: -20 becomes 0 and 180 becomes 100, and the
      // edit follows the slider's value.
      slider->setValue(end == 0 ? -20 : 180);  // held at the ends of 0..100
      shown = FindControl<QLineEdit>(d, IDC_EDIT_VALUE)->text();
      FindControl<QCheckBox>(d, IDC_CHECK_OPTION)->setChecked(true);
      Click(d, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, QString::number(end));
    EXPECT_EQ(dialog.quality, end);
    EXPECT_EQ(dialog.progressive, 1);
  }
}

TEST(SaveOptionDialogs, TiffOkWithoutChoiceGivesMinusOne) {
  CTiffSaveDialog none;
  OnNextModal([](QWidget* d) {
    EXPECT_EQ(FindRadioGroup(d, IDC_RADIO_FIRST)->checkedId(), -1);
    Click(d, IDOK);
  });
  ASSERT_EQ(none.DoModal(), IDOK);
  EXPECT_EQ(none.compression, -1);

  CTiffSaveDialog packbits;
  OnNextModal([](QWidget* d) {
    Click(d, IDC_RADIO_FIRST);
    // The radio buttons are exclusive, so the second click unchecks the first, and OK stores the
    // second button's group id, 1.
    Click(d, IDC_RADIO_SECOND);
    EXPECT_FALSE(FindControl<QRadioButton>(d, IDC_RADIO_FIRST)->isChecked());
    Click(d, IDOK);
  });
  ASSERT_EQ(packbits.DoModal(), IDOK);
  EXPECT_EQ(packbits.compression, 1);
}

TEST(SaveOptionDialogs, CancelKeepsTheConstructorValues) {
  CJpegSaveDialog jpeg;
  OnNextModal([](QWidget* d) {
    FindControl<QSlider>(d, IDC_SLIDER_1)->setValue(10);
    FindControl<QCheckBox>(d, IDC_CHECK_OPTION)->setChecked(true);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(jpeg.DoModal(), IDCANCEL);
  EXPECT_EQ(jpeg.quality, 0);
  EXPECT_EQ(jpeg.progressive, 0);

  CPngSaveDialog png;
  OnNextModal([](QWidget* d) {
    FindControl<QCheckBox>(d, IDC_CHECK_OPTION)->setChecked(true);
    // Escape rejects the dialog, just as the Cancel button does.
    QTest::keyClick(d, Qt::Key_Escape);
  });
  EXPECT_EQ(png.DoModal(), IDCANCEL);
  EXPECT_EQ(png.interlace, 0);

  CTiffSaveDialog tiff;
  OnNextModal([](QWidget* d) {
    Click(d, IDC_RADIO_FIRST);
    // Closing the window also counts as cancel.
    d->close();
  });
  EXPECT_EQ(tiff.DoModal(), IDCANCEL);
  EXPECT_EQ(tiff.compression, -1);
}

TEST(SaveOptionDialogs, ProviderAnswersTheImageFileCode) {
  CSaveOptionDialogs provider;
  // Constructing the provider makes it the one kp::SaveOptions returns.
  ASSERT_EQ(&kp::SaveOptions(), &provider);

  kp::PngSaveOptions png;
  OnNextModal([](QWidget* d) {
    FindControl<QCheckBox>(d, IDC_CHECK_OPTION)->setChecked(true);
    QTest::keyClick(d, Qt::Key_Return);  // Enter presses the default button
  });
  EXPECT_TRUE(kp::SaveOptions().AskPng(png));
  EXPECT_EQ(png.interlace, 1);

  kp::JpegSaveOptions jpeg;
  jpeg.quality = 33;
  OnNextModal([](QWidget* d) { Click(d, IDCANCEL); });
  EXPECT_FALSE(kp::SaveOptions().AskJpeg(jpeg));
  // A cancelled ask returns false and leaves the options struct as it was.
  EXPECT_EQ(jpeg.quality, 33);

  kp::TiffSaveOptions tiff;
  OnNextModal([](QWidget* d) {
    Click(d, IDC_RADIO_FIRST);
    Click(d, IDOK);
  });
  EXPECT_TRUE(kp::SaveOptions().AskTiff(tiff));
  // The first radio button has group id 0.
  EXPECT_EQ(tiff.compression, 0);
}

TEST(SaveOptionDialogs, ProviderIsRemovedWithTheDialogs) {
  kp::SaveOptionsProvider* before = &kp::SaveOptions();
  { CSaveOptionDialogs provider; }
  EXPECT_EQ(&kp::SaveOptions(), before);
}
