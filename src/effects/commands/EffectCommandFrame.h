// The one effect command frame: every effect command of the base image runs
// through RunEffectCommand, which does the steps around the kernel calls:
//
//   guard -> [begin] -> ask (dialog or picker) -> refusal? -> begin ->
//   progress (0 .. progressUpper, source copy, status text) -> the plan's
//   kernel calls -> free the copy -> history step (redo tail dropped, file,
//   indices, profile "temp_file", list row: CPictavonDoc::RecordHistoryStep) ->
//   redraw of the main pane -> frame enabled -> [closing step] -> cursor off.
//
// A command supplies only its EffectPlan: the text, the progress range and
// the kernel calls, computed by a pure mapping from its dialog's members.
// The variants of the sequence are fields of the plan (layers prepared by the
// chain, size change) or FrameOptions (begin before the dialog, closing step).
//
// The frame's disabled state, the wait cursor and the busy flag are held by
// guards, so an exception or a failed step write leaves the program usable
// and the history as it was.
#pragma once

#include <QString>
#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "document/PictureSizes.h"
#include "effects/kernels/weight_tables.h"
#include "image/KpImage.h"

class CPictavonDoc;

namespace effects {

// A weight table handed to a convolution, named in the call's text.
struct TableArg {
  const char* name;
  std::shared_ptr<const kp::tables::WeightTable> table;
};
inline TableArg Table(const char* name, const kp::tables::WeightTable& t) {
  return {name, std::make_shared<const kp::tables::WeightTable>(t)};
}

// One call on the base image, and its text (method and arguments, as the
// mapping tests read it: "ChangeBrightness(-20)").
struct KernelCall {
  std::string text;
  std::function<void(CKpImage&)> run;
};

namespace detail {

inline std::string Arg(double v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}
inline std::string Arg(float v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, r.ptr);
}
inline std::string Arg(const TableArg& t) { return t.name; }
template <class T>
  requires std::is_integral_v<T>
std::string Arg(T v) {
  return std::to_string(static_cast<long long>(v));
}

template <class P, class A>
decltype(auto) Pass(const A& a) {
  if constexpr (std::is_same_v<A, TableArg>)
    return a.table->data();
  else
    return static_cast<P>(a);
}

}  // namespace detail

// The call of a CKpImage method with the arguments converted to its
// parameter types first, so that the text shows what the method receives.
template <class R, class... P, class... A>
KernelCall MakeCall(const char* name, R (CKpImage::*method)(P...), A... args) {
  static_assert(sizeof...(P) == sizeof...(A), "argument count of the kernel");
  std::string text = std::string(name) + "(";
  [[maybe_unused]] bool first = true;
  (
      [&] {
        if (!first) text += ", ";
        first = false;
        if constexpr (std::is_same_v<A, TableArg>)
          text += detail::Arg(args);
        else
          text += detail::Arg(static_cast<P>(args));
      }(),
      ...);
  text += ")";
  auto bound = std::make_tuple(args...);
  return {text, [method, bound](CKpImage& image) {
            std::apply([&](const A&... a) { (image.*method)(detail::Pass<P>(a)...); }, bound);
          }};
}
#define EFFECT_CALL(method, ...) ::effects::MakeCall(#method, &CKpImage::method __VA_OPT__(, ) __VA_ARGS__)

// What one run of a command does.
struct EffectPlan {
  // Status text of the progress and text of the history row.
  QString text;
  // Progress range 0 .. progressUpper.
  int progressUpper = 0;
  std::vector<KernelCall> calls;
  // The standard sequence copies the current layer into the source layer
  // before the calls and frees the source layer after them; a chain that
  // makes its own copies turns either off.
  bool copySource = true;
  bool freeSource = true;
  // The calls change the picture's size: the main pane takes its new zoom
  // and scroll sizes.
  bool changesSize = false;
  // The step gets a row of the history list (a few legacy commands write
  // their step file without one).
  bool listed = true;
  // Not empty: the calls would refuse their arguments; the message is shown
  // and nothing runs or is recorded.
  QString refusal;

  // The calls' texts joined by "; ".
  std::string CallText() const;
};

// Messages for refused arguments.
inline constexpr const char* kRefusedSetting = "設定値が正しくないため、この効果を実行できません。";
inline constexpr const char* kRefusedSmallPicture = "画像が小さすぎるため、この効果を実行できません。";
inline constexpr const char* kRefusedZeroDivisor = "除数が 0 のため、この効果を実行できません。";

// A plan that runs nothing and says why (a mapping asked for an id or a
// selector it does not know).
inline EffectPlan Refused(const char* message = kRefusedSetting) {
  EffectPlan plan;
  plan.refusal = message;
  return plan;
}

struct FrameOptions {
  // Wait cursor and disabled frame before the dialog (colour picker first,
  // the two-colour dialog); Cancel then restores both.
  bool beginBeforeDialog = false;
  // Runs after a recorded step, once the frame is enabled and before the
  // wait cursor goes (the printed-matter commands' actual-size check).
  std::function<void()> closingStep;
};

// The dialog step: the plan for a picture of the given size, or nothing
// (Cancel).
using AskPlan = std::function<std::optional<EffectPlan>(PictureSize)>;

// Runs one effect command on the document's base image. True when a history
// step was recorded.
bool RunEffectCommand(CPictavonDoc& doc, const AskPlan& ask, const FrameOptions& options = {});

// The colour picker of the colour-picker-first commands, full open, starting
// at the profile value of section "color", key (default white); on OK the
// choice is written back there.
std::optional<COLORREF> AskColor(CPictavonDoc& doc, const char* key);

// Before a whole-layer copy from the base image into the result image: a
// result image of another size is rebuilt at the base image's size (a
// picture of the base's pixels). False without either picture.
bool MatchResultToBase(CPictavonDoc& doc);

// ---- guards ----------------------------------------------------------------------
// Each undoes its state on destruction unless released earlier (in order).

class WaitCursorGuard {
 public:
  WaitCursorGuard() = default;
  ~WaitCursorGuard() { Release(); }
  WaitCursorGuard(const WaitCursorGuard&) = delete;
  WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;
  void Begin();
  void Release();

 private:
  bool held_ = false;
};

class FrameDisabledGuard {
 public:
  FrameDisabledGuard() = default;
  ~FrameDisabledGuard() { Release(); }
  FrameDisabledGuard(const FrameDisabledGuard&) = delete;
  FrameDisabledGuard& operator=(const FrameDisabledGuard&) = delete;
  void Disable();
  void Release();

 private:
  bool held_ = false;
};

// busy := 1 while held; the value before comes back.
class BusyGuard {
 public:
  explicit BusyGuard(CPictavonDoc& doc);
  ~BusyGuard();
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  CPictavonDoc& doc_;
  int before_;
};

}  // namespace effects
