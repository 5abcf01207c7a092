/*
 * Turns menu and toolbar resources into Qt actions. Each action carries a command id in its data
 * and runs ExecuteCommand when triggered. A menu resource is a flat list in which an entry's level
 * gives its depth, so a popup owns the deeper entries that follow it. Every menu refreshes the
 * enabled and checked state of its command items just before it shows.
 */
#include "app/UiBuilder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/CommandRouting.h"
#include "resources/resources.h"

namespace {

QAction* MakeCommandAction(const QString& text, int id, QObject* parent) {
  auto* action = new QAction(text, parent);
  action->setData(id);
  // The action is the connection's context, so the connection ends when the action is deleted; the
  // id is captured by value.
  QObject::connect(action, &QAction::triggered, action, [id] { ExecuteCommand(id); });
  return action;
}

void UpdateMenu(QMenu* menu) {
  // Separators and submenu entries carry no id, so CommandIdOf gives 0 for them and they are
  // skipped.
  for (QAction* action : menu->actions())
    if (CommandIdOf(action) != 0) UpdateCommandAction(action);
}

QMenu* MakeMenu(const QString& title, QWidget* parent) {
  auto* menu = new QMenu(title, parent);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { UpdateMenu(menu); });
  return menu;
}

// Adds the entries of one level starting at i; returns past the last one.
std::size_t AddEntries(QMenu* menu, std::span<const res::MenuEntry> entries, std::size_t i) {
  const int level = entries[i].level;
  while (i < entries.size() && entries[i].level == level) {
    const res::MenuEntry& e = entries[i];
    const QString text = QString::fromUtf8(e.text ? e.text : "");
    ++i;
    if (e.id == res::kPopup) {
      QMenu* sub = MakeMenu(text, menu);
      menu->addMenu(sub);
      // Example: for File(popup,0), Open(1), Recent(popup,1), A(2), Exit(1), Edit(popup,0), the
      // call for Recent adds A and returns at Exit. The loop then stops at Edit, whose level
      // differs.
      if (i < entries.size() && entries[i].level > level) i = AddEntries(sub, entries, i);
    } else if (e.id == res::kSeparator) {
      menu->addSeparator();
    } else {
      menu->addAction(MakeCommandAction(text, e.id, menu));
    }
  }
  return i;
}

}  // namespace

int CommandIdOf(const QAction* action) { return action ? action->data().toInt() : 0; }

void UpdateCommandAction(QAction* action) {
  const CCmdUI ui = QueryCommandUI(CommandIdOf(action));
  action->setEnabled(ui.enabled);
  // An item is checkable only while it is checked, so unchecked items show no check mark.
  action->setCheckable(ui.checked);
  action->setChecked(ui.checked);
}

void BuildMenuBar(QMenuBar* bar, const res::MenuResource& menu) {
  const auto entries = menu.entries;
  std::size_t i = 0;
  while (i < entries.size()) {
    const res::MenuEntry& e = entries[i++];
    if (e.id != res::kPopup) {
      bar->addAction(MakeCommandAction(QString::fromUtf8(e.text), e.id, bar));
      continue;
    }
    QMenu* popup = MakeMenu(QString::fromUtf8(e.text), bar);
    bar->addMenu(popup);
    if (i < entries.size() && entries[i].level > e.level) i = AddEntries(popup, entries, i);
  }
}

QMenu* BuildContextMenu(const res::MenuResource& menu) {
  // Entry 0 is the popup's title, and its children start at index 1. The menu has no parent, so
  // the caller owns it.
  QMenu* popup = MakeMenu(QString::fromUtf8(menu.entries.empty() ? "" : menu.entries[0].text), nullptr);
  if (menu.entries.size() > 1 && menu.entries[1].level > menu.entries[0].level)
    AddEntries(popup, menu.entries, 1);
  return popup;
}

bool LoadToolBar(QToolBar* bar, const res::ToolBarResource& toolBar) {
  bar->setIconSize(QSize(toolBar.buttonWidth, toolBar.buttonHeight));
  for (int id : toolBar.buttons) {
    if (id == 0) {
      bar->addSeparator();
      continue;
    }
    const QPixmap image = res::ToolBarImage(id);
    // A missing image ends the load with false, leaving the buttons added so far in the bar.
    if (image.isNull()) return false;
    QAction* action = MakeCommandAction(res::ToolTipFor(id), id, bar);
    action->setIcon(QIcon(image));
    action->setToolTip(res::ToolTipFor(id));
    bar->addAction(action);
  }
  return true;
}
