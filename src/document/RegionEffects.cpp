// Region effects: a mosaic, fill, inversion, spray or blur of the outlined
// part, shown in the right pane. They record no history step: the result
// stays in the result image until a commit copies it into the base image.
#include "app/CmdTarget.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/Profile.h"
#include "document/PictavonDoc.h"
#include "image/KpImage.h"
#include "model/outline.h"
#include "resources/region_effect_ids.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

void CPictavonDoc::BindRegionEffectCommands() {
  OnCommand(ID_REGION_FILL_COLOR, &CPictavonDoc::OnRegionFillColor);
  OnCommand(ID_REGION_INVERT, &CPictavonDoc::OnRegionInvert);
  OnCommand(ID_REGION_FILL_AVERAGE, &CPictavonDoc::OnRegionFillAverage);
  for (int id : {ID_REGION_MOSAIC, ID_REGION_SHIFT_MOSAIC, ID_REGION_PEEK_MOSAIC, ID_REGION_CHOCOLATE_MOSAIC,
                 ID_REGION_BRICK_MOSAIC, ID_REGION_FILL_COLOR, ID_REGION_INVERT, ID_REGION_FILL_AVERAGE,
                 ID_REGION_SPRAY, ID_REGION_BLUR_HORIZONTAL, ID_REGION_BLUR_VERTICAL, ID_REGION_BLUR})
    OnUpdate(id, &CPictavonDoc::OnUpdateRegionEffect);
}

void CPictavonDoc::OnUpdateRegionEffect(CCmdUI* ui) { ui->Enable(GetPointCount() > 2 && resultImage); }

bool CPictavonDoc::RunRegionEffect(const QString& name, const RegionTool& tool,
                                   const std::function<void()>& storeSettings) {
  if (busy || !resultImage) return false;
  // Copies between pictures of different sizes would run past a layer.
  if (!baseImage || !baseImage->pixels || baseImage->width != resultImage->width ||
      baseImage->height != resultImage->height) {
    AfxMessageBox("編集中の画像と結果の画像のサイズが異なるため、実行できません。");
    return false;
  }
  busy = 1;
  if (g_pView) g_pView->ShowProcessingDialog();
  CopyBaseToResultSource();
  const kp::BufferOutline outline(pointSet.points, resultImage->height);
  RECT box = outline.box;
  // Stored before the tool runs, so an aborted effect keeps them too.
  if (storeSettings) storeSettings();

  const auto invalidateRight = [] {
    if (g_pDKPView) g_pDKPView->InvalidateRect(g_pDKPView->GetVisibleImageRect());
  };
  if (!tool(*resultImage, outline.region, &box)) {
    // The tool has said so; the abort has cleared busy and hidden the dialog.
    RestoreResultFromBase();
    invalidateRight();
    return false;
  }
  showingBefore = 0;
  if (g_pView) g_pView->HideProcessingDialog();
  invalidateRight();
  if (g_pMainFrame) g_pMainFrame->AddHistoryText(0, name);
  busy = 0;
  commitState = 1;
  return true;
}

void CPictavonDoc::OnRegionFillColor() {
  if (busy || !resultImage) return;
  COLORREF chosen = 0;
  if (!ChooseColor(GetProfileInt("color", "nuritubushi", 0xFFFFFF), chosen)) return;
  WriteProfileInt("color", "nuritubushi", static_cast<int>(chosen));
  RunRegionEffect("指定色で塗りつぶし", [chosen](CKpImage& image, const kp::PolygonRegion& region, RECT* box) {
    return image.FillRegion(region, box, chosen);
  });
}

void CPictavonDoc::OnRegionInvert() {
  RunRegionEffect("反転", [](CKpImage& image, const kp::PolygonRegion& region, RECT* box) {
    return image.InvertRegion(region, box);
  });
}

void CPictavonDoc::OnRegionFillAverage() {
  RunRegionEffect("最適色で塗りつぶし", [](CKpImage& image, const kp::PolygonRegion& region, RECT* box) {
    return image.FillRegionAverage(region, box);
  });
}
