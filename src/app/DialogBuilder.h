// Turns dialog templates into widgets. Dialog units follow the template's
// font, each control is named after its id (objectName "1066"), so code and
// tests find controls by id.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

#include "resources/resource_types.h"

class QButtonGroup;
class QWidget;

// Pixels per dialog unit: x = units * baseX / 4, y = units * baseY / 8.
struct DialogUnits {
  int baseX = 6;
  int baseY = 12;
  int X(int units) const;
  int Y(int units) const;
  QRect Rect(int x, int y, int cx, int cy) const;
};

// The family that renders Japanese text (a real CJK font when one exists).
QString CjkFamily();
// Makes the Windows dialog fonts of the templates resolve to the CJK family.
void InstallFontSubstitutions();
// The font a template names, mapped to an available one.
QFont MapDialogFont(const char* face, int pointSize);
DialogUnits DialogUnitsOf(const QFont& font);

// Builds the template's controls inside host with the template's font and
// returns the template's size in pixels. Radio buttons of one group (from a
// control with kGroup to the next) share a QButtonGroup named "radio<first id>".
QSize BuildDialogControls(const res::DialogTemplate& dialog, QWidget* host);

// The control with that id below host, or null.
QWidget* FindControl(const QWidget* host, int id);
template <class T>
T* FindControl(const QWidget* host, int id) {
  return qobject_cast<T*>(FindControl(host, id));
}
QButtonGroup* FindRadioGroup(const QWidget* host, int firstId);
