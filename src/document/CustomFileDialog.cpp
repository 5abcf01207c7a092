/*
 * Adds a file-information box beneath a file dialog and keeps its lines filled in. The constructor
 * builds the box from the IDD_FILE_INFO template, appends it as a new full-width row of the
 * dialog's grid layout, and connects the highlight signal. OnInitDialog writes the size of the
 * document's base image once. Each newly highlighted file then has its bitmap headers read, and
 * its size and colour-depth lines are rewritten from them.
 */
#include "document/CustomFileDialog.h"

#include <unistd.h>

#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QtEndian>

#include "app/DialogBuilder.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "platform/file_io.h"
#include "resources/resources.h"

namespace {

// These are the sizes of the BMP file header and the info header that follows it.
constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

QString SizeText(const char* lead, int width, int height) {
  return QString::fromUtf8(lead) + QString::number(width) + " pixels , Length = " + QString::number(height) +
         " pixels";
}

}  // namespace

CCustomFileDialog::CCustomFileDialog(bool openFileDialog, const QString& defaultExt, const QString& fileName,
                                     unsigned flags, const QString& filter, QWidget* parent)
    : CFileDialog(openFileDialog, defaultExt, fileName, flags, filter, parent) {
  // When the template is missing, no box is added, and the FindControl lookups below then find
  // nothing to fill.
  if (const res::DialogTemplate* info = res::FindDialog(IDD_FILE_INFO)) {
    auto* box = new QWidget(this);
    box->setObjectName("fileInfo");
    box->setFixedSize(BuildDialogControls(*info, box));
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
      grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  }
  // The dialog emits currentChanged each time the highlighted entry changes, before any file is
  // accepted.
  connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { OnFileNameChange(path); });
}

bool CCustomFileDialog::OnInitDialog() {
  CFileDialog::OnInitDialog();
  const CKpImage* base = g_pDoc ? g_pDoc->baseImage : nullptr;
  auto* current = FindControl<QLineEdit>(this, IDC_FILE_CURRENT_SIZE);
  if (base && current)
    current->setText(SizeText("現在編集中の画像サイズは    Width = ", base->width, base->height));
  return true;
}

std::optional<CCustomFileDialog::BitmapInfo> CCustomFileDialog::ReadBitmapInfo(const QString& path) {
  // Only highlighting a pipe or a device must not block the dialog.
  const int fd = kp::OpenRegularFile(QFile::encodeName(path).constData());
  if (fd < 0) return std::nullopt;
  QFile file;
  // On failure, QFile has not taken the descriptor, so it is closed here. On success,
  // AutoCloseHandle closes it when the file object goes.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  const QByteArray head = file.read(kFileHeaderBytes + kInfoHeaderBytes);
  // A file shorter than 54 bytes yields nothing.
  if (head.size() < kFileHeaderBytes + kInfoHeaderBytes) return std::nullopt;
  const uchar* info = reinterpret_cast<const uchar*>(head.constData()) + kFileHeaderBytes;
  // The offsets 4, 8 and 14 in the info header are the width, height and bit count. The values are
  // taken as stored, so a top-down bitmap gives a negative height.
  return BitmapInfo{qFromLittleEndian<qint32>(info + 4), qFromLittleEndian<qint32>(info + 8),
                    qFromLittleEndian<quint16>(info + 14)};
}

QString CCustomFileDialog::ColorDepthText(int bitCount) {
  switch (bitCount) {
    case 1: return "2色：非対応形式です。";
    case 4: return "16色：非対応形式です。";
    case 8: return "256色：対応形式です。";
    case 16: return "32000色：非対応形式です。";
    case 24: return "24ビット色：対応形式です。";
    case 32: return "32ビット色：非対応形式です。";
    default: return QString();
  }
}

void CCustomFileDialog::OnFileNameChange(const QString& path) {
  const std::optional<BitmapInfo> info = ReadBitmapInfo(path);
  // For an unreadable file, the lines keep the text they had for the previous file.
  if (!info) return;
  if (auto* size = FindControl<QLineEdit>(this, IDC_FILE_SELECTED_SIZE))
    size->setText(SizeText("選択されている画像サイズは   Width = ", info->width, info->height));
  const QString depth = ColorDepthText(info->bitCount);
  auto* depthEdit = FindControl<QLineEdit>(this, IDC_FILE_COLOR_DEPTH);
  // A bit count with no text leaves the previous file's depth text in place.
  if (depthEdit && !depth.isEmpty()) depthEdit->setText(depth);
}
