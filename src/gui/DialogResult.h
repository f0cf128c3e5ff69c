// The result a per-series dialog ends with when its Next button was used, beside
// QDialog::Rejected (0) and QDialog::Accepted (1): what was entered is kept, as with OK, and
// the dialog is to be shown again for the next series in use.
#pragma once
#include <QDialog>

enum SeriesDialogResult : int { NextSeries = QDialog::Accepted + 1 };
