/*
 * Shows the program's modal message boxes under the application title, with a fixed button set for
 * each type. Before any box is built, two things are checked in turn: a shutdown in progress, and
 * then a test hook held in one function-local variable that SetMessageBoxHook swaps. The real box
 * maps the button that was clicked back to IDOK, IDCANCEL, IDYES or IDNO.
 */
#include "app/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/MainFrame.h"
#include "platform/host.h"
#include "resources/resources.h"

namespace {

MessageBoxHook& Hook() {
  // Created on first use.
  static MessageBoxHook hook;
  return hook;
}

}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  // The previous hook is returned so a test can put it back.
  MessageBoxHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

int AfxMessageBox(const QString& text, int type) {
  // A program that is ending asks nothing: the answer that changes nothing.
  if (kp::ShutdownRequested()) return type == MB_YESNO ? IDNO : (type == MB_OKCANCEL ? IDCANCEL : IDOK);
  // Only a non-empty hook stands in for the box.
  if (Hook()) return Hook()(text, type);

  QMessageBox box(g_pMainFrame);
  box.setWindowTitle(res::LoadString(AFX_IDS_APP_TITLE));
  box.setText(text);
  QPushButton* first = nullptr;
  QPushButton* second = nullptr;
  // MB_YESNO gets the question icon; every other type gets OK, and MB_OKCANCEL also gets Cancel.
  if (type == MB_YESNO) {
    box.setIcon(QMessageBox::Question);
    first = box.addButton("はい(&Y)", QMessageBox::YesRole);
    second = box.addButton("いいえ(&N)", QMessageBox::NoRole);
  } else {
    box.setIcon(QMessageBox::Warning);
    first = box.addButton("OK", QMessageBox::AcceptRole);
    if (type == MB_OKCANCEL) second = box.addButton("キャンセル", QMessageBox::RejectRole);
  }
  box.setDefaultButton(first);
  if (second) box.setEscapeButton(second);
  box.exec();
  // With OK as the only button, a box closed without any click still answers IDOK.
  const bool firstPressed = box.clickedButton() == first || (!second && !box.clickedButton());
  if (type == MB_YESNO) return firstPressed ? IDYES : IDNO;
  return firstPressed ? IDOK : IDCANCEL;
}
