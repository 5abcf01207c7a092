/*
 * Keeps one entry per command id, holding an optional command handler and an optional update
 * handler, and answers the router's lookups from that map. Registering a handler replaces only its
 * own half of the entry. The range helpers register the same handler under each id.
 */
#include "app/CmdTarget.h"

bool CCmdTarget::RunCommand(int id) {
  const auto it = map_.find(id);
  if (it == map_.end() || !it->second.command) return false;
  // The handler may rebind commands; keep it alive while it runs.
  const std::function<void()> handler = it->second.command;
  handler();
  return true;
}

bool CCmdTarget::RunUpdate(CCmdUI& ui) {
  const auto it = map_.find(ui.m_nID);
  if (it == map_.end()) return false;
  if (it->second.update) {
    it->second.update(&ui);
    return true;
  }
  // With no update handler, a command handler alone enables the command; an id with neither is
  // left to the next target.
  if (!it->second.command) return false;
  ui.Enable(true);
  return true;
}

bool CCmdTarget::HasCommand(int id) const {
  const auto it = map_.find(id);
  return it != map_.end() && it->second.command;
}

void CCmdTarget::OnCommand(int id, std::function<void()> handler) {
  map_[id].command = std::move(handler);
}

void CCmdTarget::OnUpdate(int id, std::function<void(CCmdUI*)> handler) {
  map_[id].update = std::move(handler);
}

void CCmdTarget::OnCommandRange(std::span<const int> ids, std::function<void(int)> handler) {
  // Each id gets its own closure holding a copy of handler and that id, so the handler learns
  // which id fired.
  for (int id : ids) OnCommand(id, [handler, id] { handler(id); });
}

void CCmdTarget::OnUpdateRange(std::span<const int> ids,
                               std::function<void(CCmdUI*)> handler) {
  for (int id : ids) OnUpdate(id, handler);
}
