// The left pane: the opened picture (the base image), one of its layers by
// the display mode. It also holds the processing dialog of the
// colour-matching operations, the point-editing flags of all three panes and
// the interval-capture settings, and it prints.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/types.h"
#include "views/ImagePane.h"

class CCaptureController;
class CCaptureRangeDialog;
class CProcessingDialog;
class QPrinter;

// Layer display modes of the left pane.
inline constexpr int DRAW_SRC = 1;
inline constexpr int DRAW_OVER = 2;
inline constexpr int DRAW_MASK = 3;
inline constexpr int DRAW_PIXELS = 4;

// A clock reading of the interval capture: the time of day (UTC) and the
// continuous clock that the limits are measured with (a capture may run
// across midnight).
struct CaptureClock {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  std::int64_t monotonicMs = 0;
};

// Interval-capture settings, from the capture settings dialog.
struct CaptureSettings {
  QString capturePrefix = "pic_";
  int stopOnTime = 1;
  int stopOnCount = 1;
  int stopOnDisk = 1;
  int stopMinutes = 10;
  int stopCount = 1000;
  int stopFreeGB = 1;
  int captureInterval = 1000;
  // Screen pixels.
  RECT captureRect{0, 0, 300, 240};
};

// Interval-capture state.
struct CaptureState {
  int rangeDialogShown = 0;
  int captureRunning = 0;
  // An interval capture runs.
  int capturing = 0;
  int rangeSet = 0;
  int captureRestart = 1;
  CaptureClock tickStart;
  CaptureClock lastTickEnd;
  CaptureClock sessionStart;
  int frameCount = 0;
  int startCount = 0;
};

class CPictavonView : public CImagePane, public CaptureSettings, public CaptureState {
  Q_OBJECT

 public:
  explicit CPictavonView(QWidget* parent = nullptr);
  ~CPictavonView() override;

  void OnInitialUpdate() override;

  // Shows the processing dialog, creating its window the first time.
  void ShowProcessingDialog();
  // Hides it; this clears busy and batchSave too.
  void HideProcessingDialog();
  // The abort message of the processing dialog: busy := 0, batchSave := 0,
  // dialog hidden.
  long OnAbortProcessing(unsigned long wParam, long lParam);

  // Layer display modes (commands 32787 to 32790).
  void OnViewCurrent();
  void OnViewOverlay();
  void OnViewMask();
  void OnViewBackground();

  // Printing: the print dialog, then the pane's drawing on the printer.
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();
  bool OnPreparePrinting(QPrinter& printer);
  bool DoPreparePrinting(QPrinter& printer);
  void OnBeginPrinting(QPainter& dc);
  void OnEndPrinting(QPainter& dc);
  // Draws the pane on the printer; false when printing cannot start.
  bool PrintTo(QPrinter& printer);

  // The profile's record of the fit mode (never read back).
  void WriteFitSetting();

  // ---- interval capture (src/capture/CapturePane.cpp) ------------------------------
  // The clock now into lastTickEnd, then again into tickStart.
  void RecordCaptureTimes();
  void RecordSessionStart();
  // captureRect into a new base image; false when the screen cannot be read.
  bool CaptureScreenRect();
  void CaptureScreenRectAndShow();
  void ShowCaptureRangeDialog();
  void StartIntervalCapture();
  void StopIntervalCapture();
  void TogglePauseCapture();
  // The tick of timer IDT_CAPTURE; other ids do nothing.
  void OnTimer(int timerId);
  // Messages of the range window.
  long OnCaptureTestShot(unsigned long wParam, long lParam);
  long OnCaptureFrameMoved(unsigned long wParam, long lParam);
  long OnCaptureSetRange(unsigned long wParam, long lParam);
  long OnCaptureClosed(unsigned long wParam, long lParam);
  // Update rules of 33079, 33084, 33085 and 33091 (busy is the document's).
  void UpdateCaptureRangeUI(CCmdUI* ui);
  void UpdateCaptureStartUI(CCmdUI* ui);
  void UpdateCaptureStopUI(CCmdUI* ui);
  void UpdateCapturePauseUI(CCmdUI* ui);

  int drawMode = DRAW_PIXELS;
  // Point editing, shared by the three panes.
  int inDoubleClick = 0;
  int edgeInserted = 0;
  CProcessingDialog* processingDialog;
  CCaptureRangeDialog* captureRangeDialog;
  // The timer, the tick and the services of the interval capture.
  CCaptureController* captureController;

  QString tileFolder;

 protected:
  CKpImage* ZoomImage() const override;
  CKpImage* ScrollImage() const override;
  CKpImage* ShownImage() const override;
  void DrawPicture(CDC& dc, CKpImage& image) override;
  void OnFitChanged() override;

 private:
  void SetDrawMode(int mode);
  // The empty commands of the pane.
  void BindCaptureCommands();
  void PrintDocument(bool askFirst);
};

extern CPictavonView* g_pView;
