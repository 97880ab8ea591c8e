// The eight value-range commands of the view (dialogs 134 and 300).
#pragma once

class CKelDoc;
class CTEMPFELDERMINMAX;
class CDRUCKFELDERMINMAX;

// Commands 32815, 32871, 32803 (dialog 134, kinds 0 to 2) and 33004, 33007, 33003, 33013, 33018
// (dialog 300, kinds 0 to 4). Returns true when the range was changed (OK).
bool OnWertebereich(CKelDoc& doc, int command);

// Radios 301 "fixed" and 302 "aus Projekt": the values the dialog then shows (mode 0 or 1).
void SetzeWertebereichModus(CTEMPFELDERMINMAX& d, int modus);
void SetzeWertebereichModus(CDRUCKFELDERMINMAX& d, int modus);
