// The one document: the three pictures, the point set and its colours, the
// colour-matching settings, the edit-history indices, the working folder of
// the temporary files, the long-operation flags and the state of the photo
// mosaic and the interval capture.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Document.h"
#include "model/point_set.h"
#include "platform/types.h"

class CFillDialog;
class CKpImage;
class IColorPicker;
namespace kp {
class JpegSeriesWriter;
class PolygonRegion;
}
namespace effects {
struct EffectCommandRow;
}
class QWidget;

// A colour kept as three separate bytes.
struct RgbBytes {
  BYTE red = 0;
  BYTE green = 0;
  BYTE blue = 0;
  static RgbBytes FromColorRef(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }
  friend bool operator==(const RgbBytes&, const RgbBytes&) = default;
};

class CPictavonDoc : public CDocument {
 public:
  CPictavonDoc();
  ~CPictavonDoc() override;

  bool OnNewDocument() override;
  // The document file holds nothing.
  void Serialize(QDataStream& stream, bool storing) override;

  // Makes the working folder: a new private folder (owner only) below the
  // system's temporary folder, or below the user's cache folder when that
  // fails, one per document; first removes the folders that killed
  // instances left there. Nothing when it exists.
  void InitWorkFolder();
  // False when no working folder could be made: workFolder is empty then.
  bool HasWorkFolder() const { return workFolderCreated_; }
  // Path of history step n (-1 is the scratch step) in the working folder,
  // in the file system's encoding; empty without a working folder.
  std::string GetHistoryFilePath(int step) const;
  // Removes the tile work files that tileTempPaths lists; the list stays.
  void DeleteTileTempFiles();
  // The empty routine some handlers call after their work.
  void NoOp() {}

  // ---- point set ----------------------------------------------------------------
  int AddPoint(int x, int y, BYTE red, BYTE green, BYTE blue);
  int InsertPoint(int x, int y, BYTE red, BYTE green, BYTE blue, int index);
  int DeletePoint(int index);
  void SetPointPos(int index, int x, int y);
  void SetPointColor(int index, BYTE red, BYTE green, BYTE blue);
  void RemoveAllPoints();
  int FindNearestPoint(int index) const;
  // Writes edgeHexagon for the edge at the given half-width.
  void BuildEdgeHexagon(int index, int tolerance, BOOL buildRegion);
  int GetPointCount() const { return pointSet.Count(); }
  const POINT& GetPoint(int index) const { return pointSet.points[index]; }
  int GetSelectedPoint() const { return pointSet.selectedPoint; }

  // ---- opening an image ---------------------------------------------------------
  // Command 33098: asks for a JPEG or PNG file and opens it.
  void OnOpenImage();
  // What 画像を開く does once a file is chosen; also serves the command line
  // and files dropped on the frame. Refused while busy.
  bool OpenImageFile(const QString& path);
  // Enabled while nothing runs and no interval capture runs.
  void OnUpdateOpenCommands(CCmdUI* ui);
  // Neither a long operation nor an interval capture runs: the rule of the
  // open commands and of the capture settings; files dropped on the frame
  // follow it too.
  bool NothingRunning() const;
  // Decodes the file once into the base, result and third images. On any
  // failure the old pictures stay as they were; a file that cannot be read is
  // reported, an abort has been reported by the load itself.
  bool LoadImages(const QString& path);

  // Whole-layer copies between the pictures. Both pictures must exist with
  // the same size and the source layer must be present; otherwise nothing
  // is copied (false, or null for the first).
  CKpImage* CopyBaseToResultSource();
  bool RestoreResultFromBase();
  bool CopyResultToBase();
  bool CopyResultSourceToBase();
  // The third image takes the base picture and its size.
  bool CopyBaseToThird();

  // ---- members ------------------------------------------------------------------
  QString tileTempFolder;
  QString frameFolder;
  int addPointSensitivity = 10;
  // Half-width source of the redraw bands around edges; 15 is what a miss
  // of the edge hit test gives with the default sensitivity.
  int edgeWidth = 15;
  int repainted = 0;
  RgbBytes pointColor{255, 255, 255};
  RgbBytes lineColor;
  kp::EdgeHexagon edgeHexagon{};
  // Points, their marker colours and the selection.
  kp::PointSet pointSet;

  // Photo mosaic.
  std::vector<int> bestCandidates;
  std::vector<double> tileDistances;
  std::vector<int> cellTiles;
  QStringList tileNames;
  QStringList tileTempPaths;
  QStringList tilePaths;
  std::vector<double> tileMeanRed;
  std::vector<double> tileMeanGreen;
  std::vector<double> tileMeanBlue;
  std::vector<int> tileUsed;
  std::vector<int> tileUseCount;
  std::vector<double> cellMeanRed;
  std::vector<double> cellMeanGreen;
  std::vector<double> cellMeanBlue;
  int mosaicRows = 0;
  int mosaicColumns = 0;
  int usableTileCount = 0;
  int tileSelectMode = 0;
  int keepEnlargedAspect = 1;
  int keepTileAspect = 1;
  int correctBackground = 1;
  int correctTiles = 0;

  // A long operation runs; cleared by the abort button.
  int busy = 0;
  // A colour-range auto-save runs.
  int batchSave = 0;

  // Kept for the document's life so its values persist between uses.
  QPointer<CFillDialog> fillDialog;
  // The fill dialog's size edits are enabled while this is non-zero.
  BYTE fillSizeEnabled = 1;

  CKpImage* baseImage = nullptr;
  CKpImage* resultImage = nullptr;
  CKpImage* thirdImage = nullptr;
  unsigned char compositeMode = 0;
  RgbBytes repaintColor{255, 255, 255};
  int commitState = 0;

  int weightRed = 50;
  int weightGreen = 50;
  int weightBlue = 50;
  int randomness = 20;
  int tileCorrection = 100;
  int backgroundCorrection = 100;
  int frameFolderChosen = 0;
  int mosaicSettingsDone = 0;
  int showingBefore = 1;
  int beforeSaved = 0;
  int afterSaved = 0;
  int enlargedWidth = 0;
  int enlargedHeight = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  int backgroundWidth = 0;
  int backgroundHeight = 0;
  unsigned char capturePaused = 0;
  unsigned char captureStop = 0;
  QWidget* compositeWnd = nullptr;

  QString workFolder;
  int historyLast = -1;
  int historyPos = -1;

  // ---- photo mosaic (src/photomosaic/PhotoMosaic*.cpp) ----------------------------
  void BindPhotoMosaicCommands();
  // 33094: dialog 209; on OK the settings, rounded to whole cells.
  void OnPhotoMosaicSettings();
  void OnUpdatePhotoMosaicSettings(CCmdUI* ui);
  // 33097: the result image becomes the mosaic.
  void OnPhotoMosaicBuild();
  void OnUpdatePhotoMosaicBuild(CCmdUI* ui);
  // 33099 and 33100: a folder's JPEG files join the tile list; the list empties.
  void OnAddTileFolder();
  void OnClearTiles();
  void ClearTileLists();
  // Appends one tile (the add-folder command and every captured frame).
  void AppendTile(const QString& path);
  // 33101 and 33102: the result image shows the picture from before / after the build.
  void OnMosaicBefore();
  void OnMosaicAfter();
  void OnUpdateMosaicBefore(CCmdUI* ui);
  void OnUpdateMosaicAfter(CCmdUI* ui);
  // 33112: the hovered cell of the last build as a JPEG file.
  void OnSaveMosaicCell();
  void OnUpdateSaveMosaicCell(CCmdUI* ui);
  // The before and after pictures, in files of their own in the working folder.
  std::string MosaicPicturePath(bool after) const;
  // The grid and cell size of the last finished build (the after picture).
  int builtColumns = 0;
  int builtRows = 0;
  int builtTileWidth = 0;
  int builtTileHeight = 0;

  // ---- interval capture, its settings and the frame loop (src/capture/CaptureCommands.cpp)
  void BindCaptureCommands();
  // 33079, 33084, 33085 and 33091 hand over to the left pane unless busy.
  void OnCaptureRange();
  void OnUpdateCaptureRange(CCmdUI* ui);
  void OnIntervalStart();
  void OnUpdateIntervalStart(CCmdUI* ui);
  void OnIntervalStop();
  void OnUpdateIntervalStop(CCmdUI* ui);
  void OnIntervalPause();
  void OnUpdateIntervalPause(CCmdUI* ui);
  // 33086: dialog 202; on OK the settings, the folder and its flag.
  void OnCaptureSettings();
  void OnUpdateCaptureSettings(CCmdUI* ui);
  // 33078: the capture-frame window and one grab at once.
  void OnCaptureWindow();
  // 33080: the frame folder, chosen directly (its flag stays).
  void OnSetFrameFolder();
  // 33081 to 33083: frames as fast as they come into the working folder,
  // until 3000 or a stop; the pause toggles.
  void OnCaptureLoopStart();
  void OnCaptureLoopStop();
  void OnCaptureLoopPause();
  // The frame folder's file system: kind 1 the bytes free for the caller, 2
  // the total bytes, 3 the bytes free in all, any other kind 0; nothing when
  // it cannot be asked.
  std::optional<std::uint64_t> QueryDiskSpace(const QString& folder, int kind) const;
  // The bytes free for the caller in the frame folder, in kilobytes.
  std::optional<std::int64_t> GetFrameFolderFreeKB() const;
  // The frame loop runs: it does not start again inside itself.
  bool captureLoopRunning = false;
  static constexpr int kCaptureLoopFrames = 3000;

  // ---- edit history, commit, composition mode and mask commands ---------------
  // Binds the commands below; called once by the constructor.
  void BindHistoryCommands();
  // The base image took another picture or went: the left pane shows it anew
  // and the centre pane takes its scroll sizes from it.
  void ShowBasePicture();
  // Drops the steps after historyPos: their files and their list rows go and
  // historyLast := historyPos.
  void DropRedoTail();
  // The rule every recording command follows: drops the redo tail, then
  // writes the base image's picture as the next step and lists it under its
  // name (unless listed is false). False (after a message) when the step
  // file cannot be written; the history is then as it was.
  bool RecordHistoryStep(const QString& name, bool listed = true);

  void OnEditUndo();
  void OnUpdateEditUndo(CCmdUI* ui);
  void OnEditRedo();
  void OnUpdateEditRedo(CCmdUI* ui);
  // Command 32899: a JPEG file into the result image.
  void OnOpenResultImage();
  // Command 32900: the base image under a name; the type by the extension.
  void OnSaveImageAs();
  void OnUpdateSaveImageAs(CCmdUI* ui);
  // Deletes the photo mosaic's before and after pictures, which belong to the
  // picture being replaced.
  void DropMosaicPictures();
  // The save type of a file name's extension (any case), -1 when none fits.
  static int SaveTypeFromExtension(const QString& path);
  void OnCommitEdit();
  void OnUpdateCommitEdit(CCmdUI* ui);
  void OnUndoCommit();
  void OnUpdateUndoCommit(CCmdUI* ui);

  void OnCompositeMode();
  void OnUpdateCompositeMode(CCmdUI* ui);
  void OnUpdateCompositeOnly(CCmdUI* ui);
  // Brings back the picture from before composition mode and drops its layers.
  void EndCompositeMode();
  void OnInvertMask();
  void OnResetMask();
  void OnOpenMask();
  void OnSaveMask();

  // The base picture from before the last commit, for taking the commit back;
  // a buffer of its own, so no later operation on the result image replaces it.
  std::unique_ptr<CKpImage> committedPicture;

  // ---- effect commands (effects/commands) ---------------------------------------
  // Binds every row of the effect command registry; called by the constructor.
  void BindEffectCommands();
  // Binds one row: its handler, and its update rule.
  void BindEffectCommand(const effects::EffectCommandRow& row);
  // The update rule of the standard effect commands: a base image and
  // composition mode off.
  void OnUpdateFilterCommand(CCmdUI* ui);
  // After a printed-matter command: a main pane that shows the fitted
  // picture reduced switches to 1:1, after telling the user.
  void EnsureActualSize();

  // ---- point commands, colours and point-set files (PointCommands.cpp, ColorCommands.cpp)
  void BindPointCommands();
  // 33124: a copy of the selected point takes its index and the selection.
  void OnDuplicatePoint();
  // 33128: no points; the result panes show the photograph again.
  void OnDeleteAllPoints();
  void OnUpdateDeleteAllPoints(CCmdUI* ui);
  // 33150 and 33151, *.pts files.
  void OnSavePoints();
  void OnLoadPoints();
  void OnUpdateSavePoints(CCmdUI* ui);
  void OnUpdateLoadPoints(CCmdUI* ui);
  // Writes the point set; false when the file could not be written (an old
  // file of that name is then as it was).
  bool SavePointFile(const QString& path) const;
  // Replaces the point set by a whole valid file; otherwise says why and
  // keeps the points.
  bool LoadPointFile(const QString& path);

  void BindColorCommands();
  void OnPaintColor();
  void OnPointColor();
  void OnLineColor();
  void OnChangePointColor();
  void OnChangePointColorCenter();
  void OnChangePointColorRight();
  void OnAddPointSensitivity();
  // The colour picker at `initial`, full open; true with the choice on OK.
  bool ChooseColor(COLORREF initial, COLORREF& chosen);
  // The picker the colour commands show; null for the system's.
  IColorPicker* colorPicker = nullptr;

  // ---- region effects (RegionEffects.cpp) ----------------------------------------
  // Binds the region effect commands that are built; called by the constructor.
  void BindRegionEffectCommands();
  // More than two points and a result image; busy is the handlers' to check.
  void OnUpdateRegionEffect(CCmdUI* ui);
  // The procedure every region effect shares once its parameters are known:
  // the base picture as the result's source, the points as a region, the
  // tool on the result image, the name at the top of the history list. No
  // history step is written. False when it did not run or was aborted (the
  // result then shows the base picture).
  using RegionTool = std::function<bool(CKpImage&, const kp::PolygonRegion&, RECT*)>;
  bool RunRegionEffect(const QString& name, const RegionTool& tool, const std::function<void()>& storeSettings = {});
  void OnRegionFillColor();
  void OnRegionInvert();
  void OnRegionFillAverage();

  // ---- repaint, result saves and the colour-range auto-save ---------------------
  // Binds the commands below (called by the constructor).
  void BindRepaintCommands();
  // Command 33183: the region recoloured with repaintColor, shading kept.
  void OnRepaint();
  // 33183, 33145 and the auto-saves: a base image and at least three points.
  void OnUpdateRepaint(CCmdUI* ui);
  // Command 33145: the region filled flat with repaintColor.
  void OnRegionFillPaintColor();
  // Command 33148: the result saves enabled without a repaint.
  void OnFineAdjustMode();
  // The repaint of both commands; false when it did not run or was aborted
  // (the result image then shows the base picture in both layers).
  bool RepaintRegion(bool solid);
  // Whether the base and result pictures have one size, as a repaint needs;
  // tells the user when they do not.
  bool RepaintSizesAgree();

  // Result saves 33153, 33152, 33172, 33171 and their shared update handler
  // (also of the crop saves 33175 and 33176): enabled once repainted.
  void OnSaveRightJpeg();
  void OnSaveCenterJpeg();
  void OnSaveRightPng();
  void OnSaveCenterPng();
  void OnUpdateSaveResult(CCmdUI* ui);
  // Crop saves 33175, 33176 and 33174: the region's box, the outside in the
  // repaint colour.
  void OnSaveRegionJpeg();
  void OnSaveRegionPng();
  void OnTestSaveRegion();
  // Saves 33103 and 33122 of the right and left picture, with a history entry.
  void OnSaveRightImage();
  void OnSaveLeftImage();
  void OnUpdateSaveRightImage(CCmdUI* ui);
  void OnUpdateSaveLeftImage(CCmdUI* ui);

  // Colour-range auto-saves 33192 to 33195 (grid steps 64, 32, 16, 8) and
  // 33190 (step 32 without the batch flag).
  void OnAutoSaveColors125();
  void OnAutoSaveColors729();
  void OnAutoSaveColors4913();
  void OnAutoSaveColors35937();
  void OnAutoSaveColors729Unbatched();
  // The file of grid colour (red, green, blue) in a series saved as the
  // chosen file: its folder and its name without the extension, then
  // "_red_green_blue.jpg".
  static QString ColorRangeFileName(const QString& chosenPath, int red, int green, int blue);
  // A colour-range series runs: its steps redraw the panes only now and then.
  int seriesRunning = 0;
  // Invalidates the right and centre panes' pictures (centre only when asked),
  // during a series at most every tenth of a second.
  void RedrawResultPanes(bool centreOnly = false);
  // Whether that many JPEG files of about the picture's size fit in the folder's
  // file system; tells the user when they do not.
  static bool ColorRangeFits(const CKpImage& picture, const QString& folder, long long files);
  // The series of one grid step; batched keeps the processing dialog up and
  // lets an abort clear the batch flag.
  void AutoSaveColors(int step, bool batched);
  // Hands the centre pane's layer of one series step to the writer, under
  // the save's busy flag (the series holds the frame disabled). False when
  // the series must end: aborted while waiting for the encoders, or a file
  // failed.
  bool SaveResultJpeg(const QString& path, kp::JpegSeriesWriter& writer);

 private:
  // Deletes the three pictures.
  void DeleteImages();
  // Removes the working folder with everything in it.
  void RemoveWorkFolder();
  // Removes history step file n when it exists; never throws.
  void DeleteHistoryFile(int step) const;

  bool workFolderCreated_ = false;
};

extern CPictavonDoc* g_pDoc;
