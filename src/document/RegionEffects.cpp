// Region effects: a mosaic, fill, inversion, spray or blur of the outlined
// part, shown in the right pane. They record no history step: the result
// stays in the result image until a commit copies it into the base image.
#include "app/CmdTarget.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/Profile.h"
#include "document/PictavonDoc.h"
#include "effects/dialogs/mosaic/SprayDialog.h"
#include "effects/dialogs/mosaic/TileMosaicDialog.h"
#include "effects/dialogs/tone/BlurDialog.h"
#include "image/KpImage.h"
#include "model/outline.h"
#include "resources/region_effect_ids.h"
#include "resources/resource_ids.h"
#include "views/DKPView.h"
#include "views/PictavonView.h"

namespace {

using RegionTool = CPictavonDoc::RegionTool;

// The tile mosaics: dialog mode, history text and the tool on its members.
struct TileMosaicEffect {
  int id;
  // Handed to the dialog as its mode; the settings store below also reads it: mode 3 writes the
  // dialog's gap values under the shift keys, modes 4 and 5 under the tile keys, and modes 1 and 2
  // write no gap values.
  int mode;
  const char* name;
  // Builds the region tool once the dialog has ended with OK; each tool copies the dialog's
  // values, so nothing of the dialog is read when it runs.
  RegionTool (*tool)(const CTileMosaicDialog&);
};

// Each row's id is also listed among the commands bound to OnUpdateRegionEffect at the end of
// BindRegionEffectCommands.
const TileMosaicEffect kTileMosaics[] = {
    {ID_REGION_MOSAIC, 1, "ノーマルモザイク",
     [](const CTileMosaicDialog& d) -> RegionTool {
       // The normal mosaic takes only the tile width and length; the dialog's gap values play no
       // part.
       return [a = d.tileWidth, b = d.tileLength](CKpImage& i, const kp::PolygonRegion& r, RECT* box) {
         return i.MosaicRegion(r, box, a, b);
       };
     }},
    {ID_REGION_SHIFT_MOSAIC, 2, "横ずらしモザイク",
     [](const CTileMosaicDialog& d) -> RegionTool {
       return [a = d.tileWidth, b = d.tileLength](CKpImage& i, const kp::PolygonRegion& r, RECT* box) {
         // The same shift mosaic as the next row, but with both gap values fixed at 0.
         return i.ShiftMosaicRegion(r, box, a, b, 0, 0);
       };
     }},
    {ID_REGION_PEEK_MOSAIC, 3, "見えそうで見えないモザイク",
     [](const CTileMosaicDialog& d) -> RegionTool {
       return [a = d.tileWidth, b = d.tileLength, gw = d.gapWidth, gl = d.gapLength](
                  CKpImage& i, const kp::PolygonRegion& r, RECT* box) {
         return i.ShiftMosaicRegion(r, box, a, b, gw, gl);
       };
     }},
    {ID_REGION_CHOCOLATE_MOSAIC, 4, "板チョコモザイク",
     [](const CTileMosaicDialog& d) -> RegionTool {
       return [a = d.tileWidth, b = d.tileLength, c = d.gapWidth, e = d.gapLength](
                  CKpImage& i, const kp::PolygonRegion& r, RECT* box) {
         // The gap length is passed twice; this row differs from the brick row only in its last
         // argument, 1 against 2.
         return i.TileMosaicRegion(r, box, a, b, c, e, e, 1);
       };
     }},
    {ID_REGION_BRICK_MOSAIC, 5, "レンガモザイク",
     [](const CTileMosaicDialog& d) -> RegionTool {
       return [a = d.tileWidth, b = d.tileLength, c = d.gapWidth, e = d.gapLength](
                  CKpImage& i, const kp::PolygonRegion& r, RECT* box) {
         return i.TileMosaicRegion(r, box, a, b, c, e, e, 2);
       };
     }},
};

// The Gaussian blurs: dialog mode, history text and which passes.
struct BlurEffect {
  int id;
  int mode;
  const char* name;
  // A member of CKpImage called on the result image, with the strength turned into a double.
  bool (CKpImage::*tool)(const kp::PolygonRegion&, RECT*, double);
};

const BlurEffect kBlurs[] = {
    {ID_REGION_BLUR, 4, "ぼかし", &CKpImage::BlurRegion},
    {ID_REGION_BLUR_HORIZONTAL, 5, "水平ぼかし", &CKpImage::BlurRegionH},
    {ID_REGION_BLUR_VERTICAL, 6, "垂直ぼかし", &CKpImage::BlurRegionV},
};

}  // namespace

void CPictavonDoc::BindRegionEffectCommands() {
  for (const TileMosaicEffect& e : kTileMosaics) {
    // Capturing e by reference holds because e names a row of the static table, which outlives the
    // loop.
    OnCommand(e.id, [this, &e] {
      if (busy || !resultImage) return;
      CTileMosaicDialog dialog;
      dialog.mode = e.mode;
      if (dialog.DoModal() == IDCANCEL) return;
      // The settings lambda holds the dialog by reference; that works because RunRegionEffect
      // calls it at once, while the dialog still exists in this handler.
      RunRegionEffect(e.name, e.tool(dialog), [&dialog, &e] {
        WriteProfileInt("mosaic", "tile_width", dialog.tileWidth);
        WriteProfileInt("mosaic", "tile_length", dialog.tileLength);
        if (e.mode == 3) {
          WriteProfileInt("mosaic", "zurashi_width", dialog.gapWidth);
          WriteProfileInt("mosaic", "zurashi_length", dialog.gapLength);
        }
        if (e.mode >= 4) {
          WriteProfileInt("mosaic", "tile_depth", dialog.gapWidth);
          WriteProfileInt("mosaic", "tile_noutan", dialog.gapLength);
        }
      });
    });
  }
  for (const BlurEffect& e : kBlurs) {
    OnCommand(e.id, [this, &e] {
      if (busy || !resultImage) return;
      CBlurDialog dialog;
      dialog.mode = e.mode;
      if (dialog.DoModal() == IDCANCEL) return;
      // Copied out of the dialog so the tool and the settings store capture a plain value.
      const int strength = dialog.strength;
      RunRegionEffect(
          e.name,
          [&e, strength](CKpImage& i, const kp::PolygonRegion& r, RECT* box) {
            // Calls the row's member on the result image; for example, the horizontal blur row
            // calls BlurRegionH with the chosen strength.
            return (i.*e.tool)(r, box, static_cast<double>(strength));
          },
          [strength] { WriteProfileInt("bokashi", "gauss_ar", strength); });
    });
  }
  OnCommand(ID_REGION_SPRAY, [this] {
    if (busy || !resultImage) return;
    CSprayDialog dialog;
    dialog.mode = 0;
    if (dialog.DoModal() == IDCANCEL) return;
    const int radius = dialog.radius;
    RunRegionEffect(
        "スプレー",
        [radius](CKpImage& i, const kp::PolygonRegion& r, RECT* box) { return i.SprayRegion(r, box, radius); },
        [radius] { WriteProfileInt("spray", "delta", radius); });
  });
  OnCommand(ID_REGION_FILL_COLOR, &CPictavonDoc::OnRegionFillColor);
  OnCommand(ID_REGION_INVERT, &CPictavonDoc::OnRegionInvert);
  OnCommand(ID_REGION_FILL_AVERAGE, &CPictavonDoc::OnRegionFillAverage);
  for (int id : {ID_REGION_MOSAIC, ID_REGION_SHIFT_MOSAIC, ID_REGION_PEEK_MOSAIC, ID_REGION_CHOCOLATE_MOSAIC,
                 ID_REGION_BRICK_MOSAIC, ID_REGION_FILL_COLOR, ID_REGION_INVERT, ID_REGION_FILL_AVERAGE,
                 ID_REGION_SPRAY, ID_REGION_BLUR_HORIZONTAL, ID_REGION_BLUR_VERTICAL, ID_REGION_BLUR})
    OnUpdate(id, &CPictavonDoc::OnUpdateRegionEffect);
}

// A region needs more than two points to have an area.
void CPictavonDoc::OnUpdateRegionEffect(CCmdUI* ui) { ui->Enable(GetPointCount() > 2 && resultImage); }

bool CPictavonDoc::RunRegionEffect(const QString& name, const RegionTool& tool,
                                   const std::function<void()>& storeSettings) {
  // Checked here as well because the invert and average handlers call this directly, with no guard
  // of their own.
  if (busy || !resultImage) return false;
  // Copies between pictures of different sizes would run past a layer.
  if (!baseImage || !baseImage->pixels || baseImage->width != resultImage->width ||
      baseImage->height != resultImage->height) {
    AfxMessageBox("編集中の画像と結果の画像のサイズが異なるため、実行できません。");
    return false;
  }
  busy = 1;
  if (g_pView) g_pView->ShowProcessingDialog();
  // The result's source layer takes the base picture first, so the tool starts from the base
  // picture and not from an earlier effect's result.
  CopyBaseToResultSource();
  // The outline is built from the current points at the result image's height; its box is the
  // starting bound that is handed to the tool.
  const kp::BufferOutline outline(pointSet.points, resultImage->height);
  RECT box = outline.box;
  // Stored before the tool runs, so an aborted effect keeps them too.
  if (storeSettings) storeSettings();

  const auto invalidateRight = [] {
    if (g_pDKPView) g_pDKPView->InvalidateRect(g_pDKPView->GetVisibleImageRect());
  };
  // When the tool returns false, the result image goes back to the base picture and busy is not
  // reset here.
  if (!tool(*resultImage, outline.region, &box)) {
    // The tool has said so; the abort has cleared busy and hidden the dialog.
    RestoreResultFromBase();
    invalidateRight();
    return false;
  }
  // Cleared only on success, together with the history text, busy and commitState; the abort path
  // leaves all four as they were.
  showingBefore = 0;
  if (g_pView) g_pView->HideProcessingDialog();
  invalidateRight();
  // Only a list entry is added at index 0; no history step file is written for a region effect.
  if (g_pMainFrame) g_pMainFrame->AddHistoryText(0, name);
  busy = 0;
  commitState = 1;
  return true;
}

void CPictavonDoc::OnRegionFillColor() {
  if (busy || !resultImage) return;
  COLORREF chosen = 0;
  // The colour starts from the profile (white when it holds none); it is stored on OK, before
  // RunRegionEffect runs, so it stays stored even when the size check refuses the effect.
  if (!ChooseColor(GetProfileInt("color", "nuritubushi", 0xFFFFFF), chosen)) return;
  WriteProfileInt("color", "nuritubushi", static_cast<int>(chosen));
  RunRegionEffect("指定色で塗りつぶし", [chosen](CKpImage& image, const kp::PolygonRegion& region, RECT* box) {
    return image.FillRegion(region, box, chosen);
  });
}

// Busy and a missing result image are left to RunRegionEffect, which returns without any message
// in both cases.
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
