// Ids of the sketch dialog's own controls (the sliders, the radios and the
// statics it shares with the other preview dialogs are in preview_ids.h).
#pragma once

inline constexpr int IDD_SKETCH = 178;

inline constexpr int IDC_SKETCH_BRIGHTNESS_EDIT = 1102;
inline constexpr int IDC_SKETCH_CRISPNESS_EDIT = 1103;
inline constexpr int IDC_SKETCH_STRENGTH_LABEL = 1206;
inline constexpr int IDC_SKETCH_SENSITIVITY_LABEL = 1207;
inline constexpr int IDC_SKETCH_VAGUENESS_LABEL = 1208;
inline constexpr int IDC_SKETCH_BRIGHTNESS_LABEL = 1209;
inline constexpr int IDC_SKETCH_CRISPNESS_LABEL = 1210;
