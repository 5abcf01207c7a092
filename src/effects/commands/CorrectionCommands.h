// The one-touch corrections of the result image: focus correction, quick
// blur, fine detail, smooth skin, illustration, brightness, vividness and
// noise removal. Each previews the whole picture corrected in the result
// image, can be aborted, and records only a line of text at the top of the
// history list; the base image waits for a commit.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "document/PictureSizes.h"

class CKpImage;
class CPictavonDoc;
class CCmdUI;

namespace effects {

struct EffectCommandRow;

// Members of the unsharp-mask dialog (template 138) in the correction modes.
struct CorrectionSliderMembers {
  int mode = 0;
  int strength = 0;
  int effect = 0;
  // The texts shown beside slider 1066 and slider 1067 at OK.
  QString strengthText;
  QString effectText;
  static std::optional<CorrectionSliderMembers> FromDialog(int mode);
};

// Members of the blur dialog (template 137) for the quick blur.
struct CorrectionBlurMembers {
  int mode = 0;
  int strength = 0;
  static std::optional<CorrectionBlurMembers> FromDialog(int mode);
};

// Members of the colour adjustment dialog (template 136) in modes 6 and 7.
struct CorrectionAdjustMembers {
  int mode = 0;
  int value1 = 0;
  int value2 = 0;
  int value3 = 0;
  // The decimal text last shown beside a slider.
  QString valueText;
  static std::optional<CorrectionAdjustMembers> FromDialog(int mode);
};

// What one correction runs on the result image.
struct CorrectionPlan {
  // The text at the top of the history list; empty: none (quick blur).
  QString historyText;
  // The abortable kernel (its text as the mapping tests read it); false
  // when the user aborted.
  std::string callText;
  std::function<bool(CKpImage&)> run;
  // Not empty: refused with this message; nothing runs.
  QString refusal;
};

CorrectionPlan MapSliderCorrection(int id, const CorrectionSliderMembers& m, PictureSize picture);
CorrectionPlan MapBlurCorrection(int id, const CorrectionBlurMembers& m, PictureSize picture);
CorrectionPlan MapAdjustCorrection(int id, const CorrectionAdjustMembers& m, PictureSize picture);

// Enabled while no long operation runs and there is a result image.
void UpdateQuickCorrection(CPictavonDoc& doc, CCmdUI* ui);

std::span<const EffectCommandRow> CorrectionCommandRows();

}  // namespace effects
