#include "capture/CaptureRangeDialog.h"

#include "resources/resources.h"

CCaptureRangeDialog::CCaptureRangeDialog(CPictavonView* view)
    : CDialog(IDD_CAPTURE_RANGE, nullptr), view(view) {}
