#include "effects/dialogs/mosaic/FillDialog.h"

#include "resources/resources.h"

CFillDialog::CFillDialog(QWidget* parent) : CDialog(IDD_FILL, parent) {}

CFillDialog::~CFillDialog() = default;
