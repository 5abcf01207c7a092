// A control bar built from a dialog template: its controls keep their
// template places; the bar stretches along the frame edge it is docked to.
#pragma once

#include <QWidget>

#include "app/DialogBuilder.h"

class CDialogBar : public QWidget {
  Q_OBJECT

 public:
  explicit CDialogBar(QWidget* parent = nullptr);

  // Builds the template's controls; the bar keeps the template's height
  // (bottom bar) or width (side bar). False when there is no such template.
  bool Create(int templateId, Qt::Edge edge);

  QWidget* GetDlgItem(int id) const { return FindControl(this, id); }
  template <class T>
  T* Item(int id) const {
    return FindControl<T>(this, id);
  }

 signals:
  void resized();

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
