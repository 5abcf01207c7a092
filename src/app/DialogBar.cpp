/*
 * Builds the bar's controls from a dialog template through BuildDialogControls, fixes its
 * thickness across the docking edge while leaving it free to stretch along that edge, and emits
 * resized on every resize so the owner can lay out its contents again.
 */
#include "app/DialogBar.h"

#include "resources/resources.h"

CDialogBar::CDialogBar(QWidget* parent) : QWidget(parent) {}

bool CDialogBar::Create(int templateId, Qt::Edge edge) {
  const res::DialogTemplate* dialog = res::FindDialog(templateId);
  if (!dialog) return false;
  const QSize size = BuildDialogControls(*dialog, this);
  if (edge == Qt::TopEdge || edge == Qt::BottomEdge) {
    setFixedHeight(size.height() + 4);
    setMinimumWidth(0);
  } else {
    setFixedWidth(size.width());
    setMinimumHeight(0);
  }
  resize(size);
  return true;
}

void CDialogBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit resized();
}
