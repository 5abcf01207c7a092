// Dialogs built from templates, with the framework's life: the constructor
// creates no controls; DoModal or CreateModeless builds them from the
// template, runs OnInitDialog (which loads the members into the controls) and
// OK stores the controls back into the members.
#pragma once

#include <QDialog>
#include <QString>

#include "app/CmdTarget.h"
#include "app/DialogBuilder.h"

class CDialog;

class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, bool save) : m_pDlgWnd(dialog), m_bSaveAndValidate(save) {}
  // Ends the exchange: the value of the control is not acceptable.
  [[noreturn]] void Fail();

  CDialog* m_pDlgWnd;
  bool m_bSaveAndValidate;
};

class CDialog : public QDialog, public CCmdTarget {
  Q_OBJECT

 public:
  explicit CDialog(int templateId, QWidget* parent = nullptr);

  // Runs the dialog modally; IDOK or IDCANCEL.
  int DoModal();
  // Creates the controls of a modeless dialog and shows it when the template
  // says so. False when the template does not exist.
  bool CreateModeless();
  bool IsCreated() const { return created_; }

  // Members to controls (save false) or controls to members (save true).
  bool UpdateData(bool save = true);
  void EndDialog(int result);

  QWidget* GetDlgItem(int id) const { return FindControl(this, id); }
  template <class T>
  T* Item(int id) const {
    return FindControl<T>(this, id);
  }
  int templateId() const { return templateId_; }

 protected:
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange* pDX);
  virtual void OnOK();
  virtual void OnCancel();

  // Builds the controls from the template once; false without a template.
  bool BuildControls();

  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void OnButton(int id);

  int templateId_;
  bool created_ = false;
};

// Binds a member pointer to the control of that id.
template <class T>
void DDX_Control(CDataExchange* pDX, int id, T*& control) {
  if (!control) control = pDX->m_pDlgWnd->Item<T>(id);
}
// Check box: 0 clear, 1 ticked.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Radio group starting at firstId: index of the chosen button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
// Trackbar position.
void DDX_Slider(CDataExchange* pDX, int id, int& value);
// Edit text as a whole number; a text that is none stops OK with a message.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, QString& value);
// After DDX_Text of the same edit: a value outside min..max stops OK with a
// message naming the bounds.
void DDV_MinMaxInt(CDataExchange* pDX, int id, int value, int min, int max);
