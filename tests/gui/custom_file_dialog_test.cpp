/*
 * Tests the picture file dialog's helpers and the texts it fills. They cover the colour-depth
 * wording per bit count, reading width, height and bit count from the bitmap header of any file,
 * the size texts shown when a file is highlighted, and the conversion of bar-separated filter
 * pairs into named filters. Bitmap headers are built by hand and cut short to make files too small
 * to hold one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtEndian>

#include "app/DialogBuilder.h"
#include "document/CustomFileDialog.h"
#include "support/document_fixture.h"
#include "support/pipe_watch.h"

using kptest::ShellTest;

namespace {

// The two bitmap headers with the size and bit count, then a few bytes.
QByteArray BitmapHeaders(qint32 width, qint32 height, quint16 bitCount, int total = 62) {
  // Room for the 14-byte file header, the 40-byte info header and 8 more zero bytes; a total above
  // 62 still gives 62 bytes.
  QByteArray bytes(62, '\0');
  uchar* p = reinterpret_cast<uchar*>(bytes.data());
  p[0] = 'B';
  p[1] = 'M';
  // Offsets follow the bitmap layout: info header size at 14, width at 18, height at 22, planes at
  // 26 and bit count at 28, all little-endian.
  qToLittleEndian<qint32>(40, p + 14);
  qToLittleEndian<qint32>(width, p + 18);
  qToLittleEndian<qint32>(height, p + 22);
  qToLittleEndian<quint16>(1, p + 26);
  qToLittleEndian<quint16>(bitCount, p + 28);
  // Cutting short makes partial headers: 53 bytes lose the last info-header byte, and 20 bytes
  // stop inside the width.
  return bytes.left(total);
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  // f is closed and flushed when the function returns, so the caller can read the file at once.
  QFile f(dir.filePath(name));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  return f.fileName();
}

class PictureSizeDialog : public CCustomFileDialog {
 public:
  // A dialog for opening a bmp file with the read-only box hidden; its filter uses the
  // bar-separated pair form.
  PictureSizeDialog()
      : CCustomFileDialog(true, QString(), QString(), OFN_HIDEREADONLY, "bmpファイル(*.bmp)|*.bmp||") {}
  using CCustomFileDialog::OnInitDialog;
  // A missing control with this id gives a null pointer.
  QString Text(int id) const { return FindControl<QLineEdit>(this, id)->text(); }
};

}  // namespace

TEST(CustomFileDialog, ColourDepthTexts) {
  const struct {
    int bits;
    const char* text;
  } cases[] = {{1, "2色：非対応形式です。"},     {4, "16色：非対応形式です。"},
               {8, "256色：対応形式です。"},     {16, "32000色：非対応形式です。"},
               {24, "24ビット色：対応形式です。"}, {32, "32ビット色：非対応形式です。"},
               {2, ""},                          {0, ""}};
  // Only the listed counts have a wording; 2 and 0 give an empty text.
  for (const auto& c : cases) EXPECT_EQ(CCustomFileDialog::ColorDepthText(c.bits), QString::fromUtf8(c.text));
}

TEST(CustomFileDialog, ReadsTheBitmapHeaderOfAnyFile) {
  QTemporaryDir dir;
  QImage picture(7, 5, QImage::Format_RGB888);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(dir.filePath("real.bmp")));
  auto info = CCustomFileDialog::ReadBitmapInfo(dir.filePath("real.bmp"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->width, 7);
  EXPECT_EQ(info->height, 5);
  EXPECT_EQ(info->bitCount, 24);

  // No signature is tested; negative heights (top-down bitmaps) come through.
  info = CCustomFileDialog::ReadBitmapInfo(Write(dir, "x.dat", BitmapHeaders(640, -480, 4)));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->height, -480);
  EXPECT_EQ(info->bitCount, 4);
  // 53 bytes fall short of the full info header and fail; a missing path and a folder fail too.
  EXPECT_FALSE(CCustomFileDialog::ReadBitmapInfo(Write(dir, "short.bmp", BitmapHeaders(1, 1, 24, 53))));
  EXPECT_FALSE(CCustomFileDialog::ReadBitmapInfo(dir.filePath("missing.bmp")));
  EXPECT_FALSE(CCustomFileDialog::ReadBitmapInfo(dir.path()));
}

TEST_F(ShellTest, PictureSizeDialogShowsTheSelectedAndTheCurrentSize) {
  kptest::SetPictures(320, 240);
  QTemporaryDir dir;
  PictureSizeDialog dialog;
  dialog.OnInitDialog();
  // The current size comes from the document's picture made by SetPictures.
  EXPECT_EQ(dialog.Text(IDC_FILE_CURRENT_SIZE),
            "現在編集中の画像サイズは    Width = 320 pixels , Length = 240 pixels");

  // Highlighting a file fills the selected size and the depth text from its header.
  dialog.OnFileNameChange(Write(dir, "a.bmp", BitmapHeaders(100, 50, 24)));
  EXPECT_EQ(dialog.Text(IDC_FILE_SELECTED_SIZE), "選択されている画像サイズは   Width = 100 pixels , Length = 50 pixels");
  EXPECT_EQ(dialog.Text(IDC_FILE_COLOR_DEPTH), "24ビット色：対応形式です。");
  // An unnamed bit count leaves the depth text; a short file changes nothing.
  dialog.OnFileNameChange(Write(dir, "b.bmp", BitmapHeaders(3, 4, 15)));
  EXPECT_EQ(dialog.Text(IDC_FILE_SELECTED_SIZE), "選択されている画像サイズは   Width = 3 pixels , Length = 4 pixels");
  EXPECT_EQ(dialog.Text(IDC_FILE_COLOR_DEPTH), "24ビット色：対応形式です。");
  // The 20-byte file cannot be read, so the size text keeps the previous 3 x 4.
  dialog.OnFileNameChange(Write(dir, "c.bmp", BitmapHeaders(9, 9, 4, 20)));
  EXPECT_EQ(dialog.Text(IDC_FILE_SELECTED_SIZE), "選択されている画像サイズは   Width = 3 pixels , Length = 4 pixels");
  dialog.OnFileNameChange(Write(dir, "d.bmp", BitmapHeaders(16, 16, 4)));
  EXPECT_EQ(dialog.Text(IDC_FILE_COLOR_DEPTH), "16色：非対応形式です。");
  // Highlighting a pipe neither waits for a writer nor changes the texts.
  const std::string pipe = QFile::encodeName(dir.filePath("pipe.bmp")).toStdString();
  // The named pipe is given a bitmap's name, and nothing ever writes to it.
  ASSERT_TRUE(kptest::MakePipe(pipe));
  EXPECT_TRUE(kptest::ReturnsWithoutWaitingOn(pipe, [&] { dialog.OnFileNameChange(dir.filePath("pipe.bmp")); }));
  EXPECT_EQ(dialog.Text(IDC_FILE_SELECTED_SIZE), "選択されている画像サイズは   Width = 16 pixels , Length = 16 pixels");
}

TEST(FileDialog, FilterPairsBecomeNamedFilters) {
  // Each "name|patterns" pair becomes "name (patterns)" with semicolons turned into spaces; the
  // double bar ends the list, and an empty string gives no filters.
  EXPECT_EQ(CFileDialog::FiltersFromPairs("bmpファイル(*.bmp)|*.bmp||"), QStringList{"bmpファイル(*.bmp) (*.bmp)"});
  EXPECT_EQ(CFileDialog::FiltersFromPairs("A|*.a;*.b|B|*.c||"), (QStringList{"A (*.a *.b)", "B (*.c)"}));
  EXPECT_TRUE(CFileDialog::FiltersFromPairs("").isEmpty());
}
