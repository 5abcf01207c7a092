// The left pane: the opened picture. It also holds the processing dialog of
// the colour-matching operations.
#pragma once

#include "app/ScrollView.h"

class CProcessingDialog;
class CPictavonDoc;

class CPictavonView : public CScrollView {
  Q_OBJECT

 public:
  explicit CPictavonView(QWidget* parent = nullptr);
  ~CPictavonView() override;

  CPictavonDoc* GetDocument() const;
  void OnDraw(QPainter& dc) override;

  // Shows the processing dialog, creating its window the first time.
  void ShowProcessingDialog();
  // Hides it; this clears busy and batchSave too.
  void HideProcessingDialog();
  // The abort message of the processing dialog: busy := 0, batchSave := 0,
  // dialog hidden.
  long OnAbortProcessing(unsigned long wParam, long lParam);

  CProcessingDialog* processingDialog;
  // An interval capture runs.
  int capturing = 0;
};

extern CPictavonView* g_pView;
