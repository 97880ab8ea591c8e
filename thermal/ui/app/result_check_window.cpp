// The two groups of the result check: the comparison with its verdict, and the details table.
#include "thermal/ui/app/result_check_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "thermal/model/WindowServices.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/dialogs/edit_dialogs.h"
#include "thermal/ui/dialogs/qt/ok_cancel_buttons.h"

namespace {

// An id of 0 leaves the label without an object name; this is used for fixed captions, while
// labels showing results get their control number.
QLabel* Text(const std::string& text, QWidget* parent, int id = 0) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    if (id) label->setObjectName(QString::number(id));
    return label;
}

} // namespace

// Purely a display: the check is taken as const and ResultCheckTextsOf() supplies finished
// strings, so no number is formatted here. The labels hold their own copies of the text, which is
// why the local `t` may end with the constructor.
CrechnenCheckWindow::CrechnenCheckWindow(const CrechnenCheck& check, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Rechnen mit Ergebnis-Check");
    const ResultCheckTexts t = ResultCheckTextsOf(check);
    auto* outer = new QVBoxLayout(this);

    auto* vergleich = new QGroupBox("Ergebnis der Vergleichsrechnung", this);
    auto* vergleichLayout = new QVBoxLayout(vergleich);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(Text("Abweichung Wärmestrom", vergleich));
    auto* abweichung = new QLineEdit(QString::fromStdString(t.abweichung), vergleich);
    abweichung->setObjectName("599");
    // The deviation is a result and can't be edited, though a line edit still allows it to be
    // selected and copied.
    abweichung->setReadOnly(true);
    zeile->addWidget(abweichung);
    zeile->addWidget(Text("%", vergleich));
    vergleichLayout->addLayout(zeile);
    QLabel* urteil = Text(t.urteil, vergleich, 745);
    urteil->setAlignment(Qt::AlignCenter);
    vergleichLayout->addWidget(urteil);
    outer->addWidget(vergleich);

    auto* details = new QGroupBox("Details", this);
    auto* grid = new QGridLayout(details);
    grid->addWidget(Text("Originalprojekt", details), 0, 1);
    grid->addWidget(Text("Ergebnis-Check", details), 0, 2);
    // `values` points to the first of two neighbouring strings: index 0 belongs to the original
    // project, index 1 to the check run. The pointers lead into `t`, which has to exist until the
    // loop below is done.
    struct Row {
        const char* label;
        const std::string* values;
        int id;
    };
    // The id given is that of the original project's label, and the check run's label takes the
    // next number. The heat flow thus uses 746 and 747, the last row 752 and 753, so new rows need
    // two free ids.
    const Row rows[] = {{"Waermestrom (W/m)", t.q, 746},
                        {"Autorelax", t.autorelax, 748},
                        {"Konvergenzanforderung dT (1/10 ³  °C)", t.dT, 750},
                        {"Konvergenzanforderung dQ (%)", t.dQ, 752}};
    // Row 0 holds the column headings. After the four rows `r` is 5, which places the closing note
    // directly beneath the table.
    int r = 1;
    for (const Row& row : rows) {
        grid->addWidget(Text(row.label, details), r, 0);
        grid->addWidget(Text(row.values[0], details, row.id), r, 1);
        grid->addWidget(Text(row.values[1], details, row.id + 1), r, 2);
        ++r;
    }
    // how the check run's grid was made, under its column
    grid->addWidget(Text("Minimalgitter + smart splitten (n=50)", details), r, 2);
    outer->addWidget(details);

    outer->addWidget(OkCancelButtons(this, nullptr));
    // Called last, when all labels, group boxes and buttons exist as children of the window.
    TranslateDialog(this);
}
