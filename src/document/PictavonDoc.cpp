/*
 * Owns the document's lifetime and its private working folder. The constructor binds the command
 * handlers, reads colours and the point-adding distance from the profile, creates the working
 * folder and publishes the document through g_pDoc. The destructor removes the temporary files,
 * then the folder, then the pictures. History step files are named by step number inside the
 * folder. The whole-layer copies move one layer between the base, result and third pictures and
 * refuse pictures of different sizes.
 */
#include "document/PictavonDoc.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Profile.h"
#include "effects/dialogs/mosaic/FillDialog.h"
#include "image/KpImage.h"
#include "platform/file_io.h"
#include "platform/work_folder.h"
#include "resources/resources.h"

CPictavonDoc* g_pDoc = nullptr;

namespace {

// Removes a file when it can be opened for reading; never throws.
void RemoveIfReadable(const std::string& path) {
  // An empty path is what GetHistoryFilePath returns when there is no working folder, so nothing
  // is removed then.
  if (path.empty()) return;
  if (!kp::OpenRegularFileStream(path)) return;
  std::remove(path.c_str());
}

// Copies one whole layer of `from` into `layer` of `to`; both pictures must
// have the same size.
bool CopyWholeLayer(const CKpImage* from, const BYTE* source, CKpImage* to, BYTE*& target) {
  // On any refusal, target is left untouched.
  if (!from || !to || !source || from->width != to->width || from->height != to->height) return false;
  // A present layer has the picture's size: overwrite it in place.
  if (!target) target = CKpImage::AllocLayerToOverwrite(to->width, to->height);
  std::memcpy(target, source, to->LayerBytes());
  return true;
}

}  // namespace

CPictavonDoc::CPictavonDoc() {
  OnCommand(ID_OPEN_IMAGE, &CPictavonDoc::OnOpenImage);
  OnUpdate(ID_OPEN_IMAGE, &CPictavonDoc::OnUpdateOpenCommands);
  BindPointCommands();
  BindRepaintCommands();
  BindRegionEffectCommands();
  fillDialog = new CFillDialog(nullptr);
  // The defaults are a distance of 10, white for the repaint and point colours, and black for
  // lines.
  addPointSensitivity = GetProfileInt("c_limit_distance", "c_limit_distance", 10);
  repaintColor = RgbBytes::FromColorRef(GetProfileInt("color", "back_color", 0xFFFFFF));
  repainted = 0;
  pointColor = RgbBytes::FromColorRef(GetProfileInt("color", "point_base", 0xFFFFFF));
  lineColor = RgbBytes::FromColorRef(GetProfileInt("color", "line_base", 0));
  pointSet.selectedPoint = -1;
  compositeMode = 0;
  compositeWnd = nullptr;
  // The folder has to exist before tileTempFolder copies its path. If it could not be created,
  // both paths are empty.
  InitWorkFolder();
  g_pDoc = this;
  tileTempFolder = workFolder;
  frameFolder.clear();
  BindHistoryCommands();
  BindPhotoMosaicCommands();
  BindCaptureCommands();
  BindEffectCommands();
}

CPictavonDoc::~CPictavonDoc() {
  compositeWnd = nullptr;
  DeleteTileTempFiles();
  // Steps 0 and 1 are removed by name before the folder itself is removed.
  DeleteHistoryFile(0);
  DeleteHistoryFile(1);
  // Every temporary file of this document lives in its own folder: nothing
  // is left behind.
  RemoveWorkFolder();
  DeleteImages();
  if (g_pDoc == this) g_pDoc = nullptr;
  delete fillDialog.data();
}

bool CPictavonDoc::OnNewDocument() {
  // g_pDoc is pointed at this document only when the base class succeeds.
  if (!CDocument::OnNewDocument()) return false;
  g_pDoc = this;
  return true;
}

void CPictavonDoc::Serialize(QDataStream&, bool) {}

// ---- working folder ----------------------------------------------------------------

void CPictavonDoc::InitWorkFolder() {
  // The folder is created once per document, so later calls keep the existing folder.
  if (workFolderCreated_) return;
  const std::string prefix = QFile::encodeName(res::LoadString(AFX_IDS_APP_TITLE)).toStdString();
  // The user's cache folder takes over when the temporary folder is not usable.
  const QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
  // XDG_CACHE_HOME is used only when it is an absolute path. Otherwise ~/.cache is used.
  const QString cache = QDir::isAbsolutePath(cacheHome) ? cacheHome : QDir::homePath() + "/.cache";
  const std::string fallback = QFile::encodeName(cache + '/' + res::LoadString(AFX_IDS_APP_TITLE)).toStdString();
  workFolder.clear();
  const std::string parents[] = {QFile::encodeName(QDir::tempPath()).toStdString(), fallback};
  // A killed instance left its folder in whichever place it could use then.
  for (const std::string& parent : parents) kp::RemoveStaleWorkFolders(parent, prefix);
  for (const std::string& parent : parents) {
    // The cache fallback is tried only after the temporary folder failed. If the cache folder
    // cannot be made private, the loop stops with workFolder empty and workFolderCreated_ false.
    if (parent == fallback && !(QDir().mkpath(cache) && kp::EnsurePrivateFolder(parent))) break;
    // An empty name means creation failed here, and the next parent is tried.
    const std::string folder = kp::CreateWorkFolder(parent, prefix);
    if (!folder.empty()) {
      workFolder = QFile::decodeName(folder.c_str());
      workFolderCreated_ = true;
      return;
    }
  }
}

void CPictavonDoc::RemoveWorkFolder() {
  if (!workFolderCreated_) return;
  // The flag is cleared even if the recursive removal leaves something behind, so a second call
  // does nothing.
  QDir(workFolder).removeRecursively();
  workFolderCreated_ = false;
}

std::string CPictavonDoc::GetHistoryFilePath(int step) const {
  // No name at all rather than one in a folder that is not ours.
  if (!workFolderCreated_) return {};
  // For example, step 3 becomes the working folder, then the IDS_TEMP_PREFIX text followed by
  // "3.tmp".
  const QString path = workFolder + '/' + res::LoadString(IDS_TEMP_PREFIX) + QString::number(step) + ".tmp";
  return QFile::encodeName(path).toStdString();
}

void CPictavonDoc::DeleteHistoryFile(int step) const { RemoveIfReadable(GetHistoryFilePath(step)); }

void CPictavonDoc::DeleteTileTempFiles() {
  for (const QString& path : tileTempPaths) RemoveIfReadable(QFile::encodeName(path).toStdString());
}

void CPictavonDoc::DeleteImages() {
  delete baseImage;
  delete resultImage;
  delete thirdImage;
  // Nulling the pointers lets a later call, such as the one in the destructor, delete nothing
  // twice.
  baseImage = resultImage = thirdImage = nullptr;
}

// ---- point set -----------------------------------------------------------------------

int CPictavonDoc::AddPoint(int x, int y, BYTE red, BYTE green, BYTE blue) {
  return pointSet.AddPoint(x, y, red, green, blue);
}

int CPictavonDoc::InsertPoint(int x, int y, BYTE red, BYTE green, BYTE blue, int index) {
  return pointSet.InsertPoint(x, y, red, green, blue, index);
}

int CPictavonDoc::DeletePoint(int index) { return pointSet.DeletePoint(index); }

void CPictavonDoc::SetPointPos(int index, int x, int y) { pointSet.SetPointPos(index, x, y); }

void CPictavonDoc::SetPointColor(int index, BYTE red, BYTE green, BYTE blue) {
  pointSet.SetPointColor(index, red, green, blue);
}

void CPictavonDoc::RemoveAllPoints() { pointSet.RemoveAllPoints(); }

int CPictavonDoc::FindNearestPoint(int index) const { return pointSet.FindNearestPoint(index); }

// The BOOL argument has no effect on the hexagon.
void CPictavonDoc::BuildEdgeHexagon(int index, int tolerance, BOOL) {
  edgeHexagon = kp::BuildEdgeHexagon(pointSet.points, index, tolerance);
}

// ---- whole-layer copies ------------------------------------------------------------

CKpImage* CPictavonDoc::CopyBaseToResultSource() {
  if (!baseImage || !resultImage) return nullptr;
  // On success the result picture itself is returned, with its source layer now holding the base
  // picture.
  return CopyWholeLayer(baseImage, baseImage->pixels, resultImage, resultImage->srcPixels) ? resultImage
                                                                                            : nullptr;
}

bool CPictavonDoc::RestoreResultFromBase() {
  return baseImage && resultImage &&
         CopyWholeLayer(baseImage, baseImage->pixels, resultImage, resultImage->pixels);
}

bool CPictavonDoc::CopyResultToBase() {
  return baseImage && resultImage &&
         CopyWholeLayer(resultImage, resultImage->pixels, baseImage, baseImage->pixels);
}

bool CPictavonDoc::CopyResultSourceToBase() {
  return baseImage && resultImage &&
         CopyWholeLayer(resultImage, resultImage->srcPixels, baseImage, baseImage->pixels);
}

bool CPictavonDoc::CopyBaseToThird() {
  if (!baseImage || !baseImage->pixels || !thirdImage) return false;
  CKpImage& third = *thirdImage;
  third.FreePixels();
  third.FreeSrc();
  third.FreeOver();
  // A mask of another size would no longer match the picture.
  if (third.width != baseImage->width || third.height != baseImage->height) third.FreeMask();
  third.width = baseImage->width;
  third.height = baseImage->height;
  third.bytesPerPixel = baseImage->bytesPerPixel;
  // Third has just been given the base picture's size, so the size check inside CopyWholeLayer
  // passes.
  return CopyWholeLayer(baseImage, baseImage->pixels, thirdImage, third.pixels);
}
