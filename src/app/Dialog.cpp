/*
 * Builds a template's controls once, wires each button whose object name is a number, and runs the
 * framework's dialog life on a toolkit dialog. Button clicks, Enter, Escape and closing all funnel
 * into OnButton. OnButton tries the dialog's own command map first and falls back to OnOK or
 * OnCancel, all under RunGuarded. The DDX and DDV helpers move values between members and controls
 * in either direction. A failed check throws a private type that UpdateData turns into false, so
 * OnOK leaves the dialog open.
 */
#include "app/Dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/CommandRouting.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "resources/resources.h"

namespace {

// Private to this file, so only UpdateData catches it; Fail throws it.
struct DataExchangeFailed {};

}  // namespace

void CDataExchange::Fail() { throw DataExchangeFailed{}; }

CDialog::CDialog(int templateId, QWidget* parent) : QDialog(parent), templateId_(templateId) {}

bool CDialog::BuildControls() {
  if (created_) return true;
  const res::DialogTemplate* dialog = res::FindDialog(templateId_);
  if (!dialog) return false;
  setWindowTitle(QString::fromUtf8(dialog->caption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(BuildDialogControls(*dialog, this));
  const QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>();
  for (QAbstractButton* button : buttons) {
    bool ok = false;
    // Only buttons whose object name parses as an integer are wired, and that integer is used as
    // the command id.
    const int id = button->objectName().toInt(&ok);
    if (ok) connect(button, &QAbstractButton::clicked, this, [this, id] { OnButton(id); });
  }
  // created_ is set only after a successful build, so a later call returns at once without
  // rebuilding or reconnecting.
  created_ = true;
  return true;
}

int CDialog::DoModal() {
  // Owned by the main window, as the framework does for a dialog without parent.
  if (!parentWidget() && g_pMainFrame) setParent(g_pMainFrame, windowFlags());
  if (!BuildControls()) return IDCANCEL;
  // The result starts as IDCANCEL so a dialog closed without EndDialog reports cancel; if
  // OnInitDialog throws, exec never runs.
  setResult(IDCANCEL);
  if (!RunGuarded([this] { OnInitDialog(); })) return IDCANCEL;
  return exec();
}

bool CDialog::CreateModeless() {
  if (!BuildControls()) return false;
  if (!RunGuarded([this] { OnInitDialog(); })) return false;
  const res::DialogTemplate* dialog = res::FindDialog(templateId_);
  // The dialog is shown here only when the template's style has the visible bit; otherwise the
  // caller must show it.
  if (dialog && (dialog->style & res::kVisible)) show();
  return true;
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::UpdateData(bool save) {
  CDataExchange dx(this, save);
  try {
    DoDataExchange(&dx);
  } catch (const DataExchangeFailed&) {
    return false;
  }
  return true;
}

void CDialog::EndDialog(int result) { done(result); }

void CDialog::OnOK() {
  // A failed exchange keeps the dialog open, with focus left on the edit that failed.
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnButton(int id) {
  RunGuarded([&] {
    // A command handler for the id takes priority over the built-in OK and Cancel behaviour.
    if (RunCommand(id)) return;
    if (id == IDOK) OnOK();
    if (id == IDCANCEL) OnCancel();
  });
}

void CDialog::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
        focused->click();
        return;
      }
      // The default button takes Enter even when hidden, as in the framework.
      for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isDefault()) {
          // A disabled default button makes Enter do nothing at all.
          if (button->isEnabled()) OnButton(button->objectName().toInt());
          return;
        }
      // With no focused push button and no default button, Enter acts as OK.
      OnButton(IDOK);
      return;
    }
    case Qt::Key_Escape:
      OnButton(IDCANCEL);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// Closing the window also goes through OnButton, so a command handler for IDCANCEL can take over
// closing.
void CDialog::reject() { OnButton(IDCANCEL); }

// ---- data exchange -------------------------------------------------------------

void DDX_Check(CDataExchange* pDX, int id, int& value) {
  auto* box = pDX->m_pDlgWnd->Item<QAbstractButton>(id);
  if (!box) return;
  if (pDX->m_bSaveAndValidate)
    value = box->isChecked() ? 1 : 0;
  else
    box->setChecked(value != 0);
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value) {
  QButtonGroup* group = FindRadioGroup(pDX->m_pDlgWnd, firstId);
  if (!group) return;
  if (pDX->m_bSaveAndValidate) {
    // checkedId gives -1 when no button in the group is checked.
    value = group->checkedId();
    return;
  }
  // An exclusive group keeps its checked button; release it to clear all.
  group->setExclusive(false);
  // With value 2, only the button whose group id is 2 ends up checked; a value matching no id
  // leaves every button clear.
  for (QAbstractButton* button : group->buttons()) button->setChecked(group->id(button) == value);
  group->setExclusive(true);
}

void DDX_Slider(CDataExchange* pDX, int id, int& value) {
  auto* slider = pDX->m_pDlgWnd->Item<QSlider>(id);
  if (!slider) return;
  if (pDX->m_bSaveAndValidate)
    value = slider->value();
  else
    slider->setValue(value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
  auto* edit = pDX->m_pDlgWnd->Item<QLineEdit>(id);
  if (!edit) return;
  if (!pDX->m_bSaveAndValidate) {
    edit->setText(QString::number(value));
    return;
  }
  bool ok = false;
  // Surrounding white space is trimmed, so " 42 " reads as 42, while an empty or non-numeric text
  // fails.
  const int n = edit->text().trimmed().toInt(&ok);
  if (!ok) {
    AfxMessageBox("整数を入力してください。");
    edit->setFocus();
    edit->selectAll();
    // Fail throws, so value keeps its old number when the text is rejected.
    pDX->Fail();
  }
  value = n;
}

void DDV_MinMaxInt(CDataExchange* pDX, int id, int value, int min, int max) {
  // Loading never validates; on saving, a value of 256 with bounds 0 and 255 shows the message,
  // focuses the edit and fails.
  if (!pDX->m_bSaveAndValidate || (value >= min && value <= max)) return;
  AfxMessageBox(QString("%1 から %2 までの整数を入力してください。").arg(min).arg(max));
  if (auto* edit = pDX->m_pDlgWnd->Item<QLineEdit>(id)) {
    edit->setFocus();
    edit->selectAll();
  }
  pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int id, QString& value) {
  auto* edit = pDX->m_pDlgWnd->Item<QLineEdit>(id);
  if (!edit) return;
  if (pDX->m_bSaveAndValidate)
    value = edit->text();
  else
    edit->setText(value);
}
