// Command ids and their handlers: every object that can take a command keeps
// a map from command id to a handler and to an update handler (enable and
// check state), as the menus, tool bars and accelerators ask.
#pragma once

#include <functional>
#include <span>
#include <unordered_map>

// The state an update handler gives one command.
class CCmdUI {
 public:
  explicit CCmdUI(int id) : m_nID(id) {}
  void Enable(bool on = true) { enabled = on; }
  void SetCheck(int check = 1) { checked = check != 0; }

  int m_nID;
  bool enabled = true;
  bool checked = false;
};

class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  // Runs the command handler of id; false when this target has none.
  bool RunCommand(int id);
  // Runs the update handler of id (or, with only a command handler, enables
  // the command); false when this target knows nothing of id.
  bool RunUpdate(CCmdUI& ui);
  bool HasCommand(int id) const;

 protected:
  void OnCommand(int id, std::function<void()> handler);
  void OnUpdate(int id, std::function<void(CCmdUI*)> handler);
  // A handler for several ids, each given its own id.
  void OnCommandRange(std::span<const int> ids, std::function<void(int)> handler);
  void OnUpdateRange(std::span<const int> ids, std::function<void(CCmdUI*)> handler);

  template <class T>
  void OnCommand(int id, void (T::*handler)()) {
    OnCommand(id, [this, handler] { (static_cast<T*>(this)->*handler)(); });
  }
  template <class T>
  void OnUpdate(int id, void (T::*handler)(CCmdUI*)) {
    OnUpdate(id, [this, handler](CCmdUI* ui) { (static_cast<T*>(this)->*handler)(ui); });
  }

 private:
  struct Entry {
    std::function<void()> command;
    std::function<void(CCmdUI*)> update;
  };
  std::unordered_map<int, Entry> map_;
};
