// The document's colour and sensitivity commands: the repaint colour, the
// colour of new points (which recolours all points), the line colour, the
// colour of the selected point, and the sensitivity of a click on a line.
#include "app/ColorDialog.h"
#include "app/Profile.h"
#include "document/PictavonDoc.h"
#include "document/PointSensitivityDialog.h"
#include "resources/resources.h"
#include "views/PictavonView.h"
#include "views/PointEditing.h"

namespace {

// Packs the bytes the way a COLORREF holds them, so a point's stored colour can seed the picker.
COLORREF ToColorRef(const RgbBytes& c) { return RGB(c.red, c.green, c.blue); }

}  // namespace

// The centre and right point-colour commands end in the same handler as the left one.
void CPictavonDoc::BindColorCommands() {
  OnCommand(ID_REPAINT_COLOR, &CPictavonDoc::OnPaintColor);
  OnCommand(ID_POINT_COLOR, &CPictavonDoc::OnPointColor);
  OnCommand(ID_LINE_COLOR, &CPictavonDoc::OnLineColor);
  OnCommand(ID_LEFT_POINT_COLOR, &CPictavonDoc::OnChangePointColor);
  OnCommand(ID_CENTER_POINT_COLOR, &CPictavonDoc::OnChangePointColorCenter);
  OnCommand(ID_RIGHT_POINT_COLOR, &CPictavonDoc::OnChangePointColorRight);
  OnCommand(ID_ADD_POINT_SENSITIVITY, &CPictavonDoc::OnAddPointSensitivity);
}

bool CPictavonDoc::ChooseColor(COLORREF initial, COLORREF& chosen) {
  // An injected picker, when set, replaces the system dialog; CC_FULLOPEN opens it with the
  // custom-colour part already shown.
  IColorPicker& picker = colorPicker ? *colorPicker : SystemColorPicker();
  return picker.PickColor(initial, CC_FULLOPEN, chosen);
}

void CPictavonDoc::OnPaintColor() {
  // Only this colour command is ignored while busy is set, so the repaint colour cannot change
  // under a running repaint or save.
  if (busy) return;
  // From the colour last chosen here, not from a colour-range save's last.
  COLORREF chosen;
  if (!ChooseColor(GetProfileInt("color", "back_color", 0xFFFFFF), chosen)) return;
  repaintColor = RgbBytes::FromColorRef(chosen);
  WriteProfileInt("color", "back_color", static_cast<int>(chosen));
}

void CPictavonDoc::OnPointColor() {
  COLORREF chosen;
  if (!ChooseColor(GetProfileInt("color", "point_base", 0xFFFFFF), chosen)) return;
  WriteProfileInt("color", "point_base", static_cast<int>(chosen));
  pointColor = RgbBytes::FromColorRef(chosen);
  // Every existing point takes the new colour, overwriting colours set one by one for the selected
  // point.
  for (int i = 0; i < GetPointCount(); ++i) SetPointColor(i, pointColor.red, pointColor.green, pointColor.blue);
  InvalidateAllPanes();
}

void CPictavonDoc::OnLineColor() {
  COLORREF chosen;
  // The line colour starts from 0, black, where the point colours start from white.
  if (!ChooseColor(GetProfileInt("color", "line_base", 0), chosen)) return;
  WriteProfileInt("color", "line_base", static_cast<int>(chosen));
  lineColor = RgbBytes::FromColorRef(chosen);
  // Only the view is invalidated, where a new point colour repaints all panes.
  if (g_pView) g_pView->Invalidate();
}

void CPictavonDoc::OnChangePointColor() {
  const int s = GetSelectedPoint();
  // -1 means no point is selected, and nothing happens then.
  if (s == -1) return;
  const RgbBytes own{pointSet.pointRed[s], pointSet.pointGreen[s], pointSet.pointBlue[s]};
  COLORREF chosen;
  if (!ChooseColor(ToColorRef(own), chosen)) return;
  const RgbBytes c = RgbBytes::FromColorRef(chosen);
  SetPointColor(s, c.red, c.green, c.blue);
  // Only this point's marker is redrawn; pointColor and the profile keep the base colour used for
  // new points.
  InvalidateMarkerInAllPanes(s);
}

void CPictavonDoc::OnChangePointColorCenter() { OnChangePointColor(); }

void CPictavonDoc::OnChangePointColorRight() { OnChangePointColor(); }

void CPictavonDoc::OnAddPointSensitivity() {
  CPointSensitivityDialog dialog(nullptr);
  // Cancelling keeps the previous sensitivity.
  if (dialog.DoModal() == IDOK) addPointSensitivity = dialog.sensitivity;
}
