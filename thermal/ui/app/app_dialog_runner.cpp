/*
 * Shows a model dialog as a Qt window and reports IDOK or IDCANCEL to the model. Run finds the
 * dialog's concrete type; some types have a window class of their own, while the others are
 * described by a list of fields from which BuildWindow makes a form. The fields hold raw pointers
 * to the dialog's members: the widgets start from these, and a click on OK reads the widgets back
 * into them before the dialog's own check runs. A type known to neither way goes to the fallback
 * runner.
 */
#include "thermal/ui/app/app_dialog_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

#include "platform/numbers.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/ui/app/object_placement_window.h"
#include "thermal/ui/app/autosplit_window.h"
#include "thermal/ui/app/raster_window.h"
#include "thermal/ui/app/rechenparameter_window.h"
#include "thermal/ui/app/result_check_window.h"
#include "thermal/ui/app/split_window.h"
#include "thermal/ui/app/wizard_windows.h"
#include "thermal/ui/dialogs/edit_dialogs.h"
#include "thermal/ui/edit/wall_wizard.h"

namespace {

// The control number serves as object name, by which a widget can be looked up in the window.
QString Id(int control) {
    return QString::number(control);
}

} // namespace

// The caller owns the returned window unless a parent does. The members behind the fields must
// live as long as the window can be confirmed, since the readers keep their addresses. The field
// list itself is needed only during the call. An empty ok means that readable input is enough to
// close.
QDialog* CAppDialogRunner::BuildWindow(const char* titel, std::vector<OptionField> fields,
                                       std::function<bool(std::string&)> ok, bool translate, QWidget* parent) {
    auto* dlg = new QDialog(parent);
    dlg->setWindowTitle(QString::fromUtf8(titel));
    auto* outer = new QVBoxLayout(dlg);
    auto* form = new QFormLayout;
    outer->addLayout(form);
    // One reader per field, in field order. A reader moves the widget's content into the member
    // and returns false if it can't be read.
    std::vector<std::function<bool()>> readers;
    for (const OptionField& f : fields) {
        if (f.kind == OptionField::Check) {
            auto* box = new QCheckBox(QString::fromUtf8(f.text), dlg);
            box->setObjectName(Id(f.control));
            box->setChecked(*static_cast<int*>(f.member) != 0);
            box->setVisible(!f.hidden);
            if (!f.hidden) form->addRow(box);
            int* m = static_cast<int*>(f.member);
            // A hidden box keeps its member as it is, so a value other than 0 and 1 isn't
            // flattened.
            readers.push_back([box, m, hidden = f.hidden] {
                if (!hidden) *m = box->isChecked() ? 1 : 0;
                return true;
            });
        } else if (f.kind == OptionField::Radio) {
            const QStringList texts = QString::fromUtf8(f.text).split('|');
            std::vector<QRadioButton*> buttons;
            for (int i = 0; i < texts.size(); ++i) {
                auto* b = new QRadioButton(texts[i], dlg);
                // The control numbers run downwards: for control 20 and the text "A|B|C" the
                // buttons are named 20, 19 and 18, while the member holds 0, 1 or 2.
                b->setObjectName(Id(f.control - i));
                b->setChecked(*static_cast<int*>(f.member) == i);
                form->addRow(b);
                buttons.push_back(b);
            }
            int* m = static_cast<int*>(f.member);
            readers.push_back([buttons, m] {
                // With no button checked, which happens when the member started outside the range,
                // the member keeps its value.
                for (size_t i = 0; i < buttons.size(); ++i)
                    if (buttons[i]->isChecked()) *m = static_cast<int>(i);
                return true;
            });
        } else if (f.kind == OptionField::Choice) {
            auto* box = new QComboBox(dlg);
            box->setObjectName(Id(f.control));
            // For a choice field, max isn't a limit: 1 makes the box editable.
            box->setEditable(f.max == 1);
            for (const std::string& item : *f.items) box->addItem(QString::fromStdString(item));
            auto* m = static_cast<std::string*>(f.member);
            // A value not among the items gives index -1 and an empty selection. The editable box
            // then gets the text back by hand.
            box->setCurrentIndex(box->findText(QString::fromStdString(*m)));
            if (f.max == 1) box->setEditText(QString::fromStdString(*m));
            form->addRow(QString::fromUtf8(f.text), box);
            readers.push_back([box, m] {
                *m = box->currentText().toStdString();
                return true;
            });
        } else {
            auto* edit = new QLineEdit(dlg);
            edit->setObjectName(Id(f.control));
            const bool isInt = f.kind == OptionField::Int;
            edit->setText(QString::fromStdString(isInt ? std::to_string(*static_cast<int*>(f.member))
                                                       : platform::formatC("%g", *static_cast<double*>(f.member))));
            QWidget* field = edit;
            // Field and unit share a wrapper widget, so that they take one form row and are hidden
            // together.
            if (f.unit) {
                auto* w = new QWidget(dlg);
                auto* row = new QHBoxLayout(w);
                row->setContentsMargins(0, 0, 0, 0);
                row->addWidget(edit);
                row->addWidget(new QLabel(QString::fromUtf8(f.unit), w));
                field = w;
            }
            if (f.hidden) {
                // The widget is a child of the window without being in the layout, so it would be
                // drawn over the form if it weren't hidden.
                field->hide();
            } else {
                form->addRow(QString::fromUtf8(f.text), field);
            }
            void* m = f.member;
            readers.push_back([edit, m, isInt, hidden = f.hidden] {
                // Succeeds without reading, so a hidden field can neither block OK nor change its
                // member.
                if (hidden) return true;
                std::string text = edit->text().trimmed().toStdString();
                for (char& c : text)
                    if (c == ',') c = '.';
                // the decimal comma is written back as a point before the number is read
                edit->setText(QString::fromStdString(text));
                char* end = nullptr;
                if (isInt) {
                    const long v = std::strtol(text.c_str(), &end, 10);
                    // strtol stops at the first character it can't use, so "12a" and "2.5" leave a
                    // rest and are refused. Empty text would pass as 0 and needs its own test.
                    if (text.empty() || *end) return false;
                    *static_cast<int*>(m) = static_cast<int>(v);
                } else {
                    const std::optional<double> v = platform::parseDouble(text);
                    if (!v) return false;
                    *static_cast<double*>(m) = *v;
                }
                return true;
            });
        }
    }
    auto* buttons = new QDialogButtonBox(dlg);
    QPushButton* okButton = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    // The names are the values of IDOK and IDCANCEL.
    okButton->setObjectName("1");
    buttons->addButton("&Abbrechen", QDialogButtonBox::RejectRole)->setObjectName("2");
    outer->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    // The readers are copied into the handler, as the local list is gone by the time of the click.
    // They all run before ok, because ok checks the members and not the widgets. The first
    // unreadable field ends the loop.
    QObject::connect(okButton, &QPushButton::clicked, dlg, [dlg, readers, ok] {
        std::string error;
        for (const auto& read : readers)
            if (!read()) {
                error = "Bitte geben Sie eine Zahl ein.";
                break;
            }
        // A refusal without a text becomes "?", since only the error text decides below whether
        // the window stays open. For the same reason a text keeps it open even if ok returned
        // true.
        if (error.empty() && ok && !ok(error) && error.empty()) error = "?";
        if (!error.empty()) {
            QMessageBox::warning(dlg, dlg->windowTitle(), QString::fromStdString(error));
            return;
        }
        dlg->accept();
    });
    // Comes last, when all the widgets to be translated exist.
    if (translate) TranslateDialog(dlg);
    return dlg;
}

namespace {

// The batch file dialog: the platform's open dialog (Qt's own, so that the extra button can sit
// below its controls) with "oeffne alle".
int RunStapelFileDialog(CStapelFileDialog& d, QWidget* parent) {
    QFileDialog dlg(parent, QString::fromStdString(TranslateCompound("Stapeldateien oeffnen")));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFiles);
    QStringList filters;
    const QStringList parts = QString::fromStdString(d.m_Filter).split('|', Qt::SkipEmptyParts);
    // The filter holds pairs of label and pattern: "A (*.f2d)|*.f2d|B (*.w2d)|*.w2d||" splits into
    // four parts, of which 0 and 2 are taken. Qt reads the patterns from the parentheses in the
    // label. A last label without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    auto* alle = new QPushButton(QString::fromStdString(TranslateCompound("oeffne alle")), &dlg);
    // A new bottom row across all columns. The cast gives null if the dialog's layout isn't a
    // grid, and the button then stays outside the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout())) grid->addWidget(alle, grid->rowCount(), 0, 1, -1);
    QObject::connect(alle, &QPushButton::clicked, &dlg, [&] {
        d.m_OeffneAlle = 1;
        // Closes as accepted without the selection check of QFileDialog's accept, so no file need
        // be chosen. done is protected in QFileDialog and is reached through the base class.
        static_cast<QDialog&>(dlg).done(QDialog::Accepted);
    });
    // On cancel the folder and the chosen files of the dialog object stay as they were.
    if (dlg.exec() != QDialog::Accepted) return IDCANCEL;
    d.m_Ordner = dlg.directory().absolutePath().toStdString();
    d.m_Gewaehlt.clear();
    for (const QString& f : dlg.selectedFiles()) d.m_Gewaehlt.push_back(f.toStdString());
    return IDOK;
}

} // namespace

// The first matching cast wins, so a type derived from another one listed here has to be tested
// before it. Branches with their own window return at once; the field-list branches only fill
// fields, titel, ok and translate and go on to the common end.
int CAppDialogRunner::Run(CModelDialog& dialog) {
    if (auto* stapel = dynamic_cast<CStapelFileDialog*>(&dialog)) return RunStapelFileDialog(*stapel, m_Parent);
    std::vector<OptionField> fields;
    std::function<bool(std::string&)> ok;
    const char* titel = nullptr;
    bool translate = false;
    if (auto* o = dynamic_cast<COptionDialog*>(&dialog)) {
        fields = o->Fields();
        titel = o->m_Titel;
        translate = o->Translated();
        ok = [o](std::string& error) {
            const bool r = o->OnOK();
            // OnOK sets the message, so m_Fehler is read after the call.
            error = o->m_Fehler;
            return r;
        };
    } else if (auto* c = dynamic_cast<CDlgPrjCopy*>(&dialog)) {
        fields = PrjCopyFields(*c);
        titel = "Projekt kopieren...";
    } else if (auto* k = dynamic_cast<CDlgKonvertierungW2dF2d*>(&dialog)) {
        fields = KonvertierungFields(*k);
        titel = "Kovertierung w2d zu f2d";
        // Captures a copy, because the list is moved into BuildWindow below. The copied fields
        // still point to the dialog's members and so see the values just read.
        ok = [fields](std::string& error) { return CheckFieldRanges(fields, error); };
    } else if (auto* a = dynamic_cast<CAssistent*>(&dialog)) {
        CAssistentWindow window(*a, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (auto* ra = dynamic_cast<CRASTERDLG*>(&dialog)) {
        CRasterWindow window(*ra, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (auto* rp = dynamic_cast<CRECHENPARAMETER*>(&dialog)) {
        CRechenparameterWindow window(*rp, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (auto* as = dynamic_cast<CDlgAutosplitten*>(&dialog)) {
        CAutosplittenWindow window(*as, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (auto* sz = dynamic_cast<CZEILESPLITTEN*>(&dialog)) {
        // One window class serves both splits; the flag is true for a row and false for a column.
        CSplitWindow window(true, sz->m_Oben, sz->m_Unten, sz->m_Button, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (auto* ss = dynamic_cast<CSPALTESPLITTEN*>(&dialog)) {
        CSplitWindow window(false, ss->m_Links, ss->m_Rechts, ss->m_Button, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (auto* o = dynamic_cast<CDlgObjektEinfuegen*>(&dialog)) {
        // Without a document there is no view to pass.
        CObjektEinfuegenWindow window(*o, o->m_pDoc ? o->m_pDoc->GetView() : nullptr, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (auto* rc = dynamic_cast<CrechnenCheck*>(&dialog)) {
        CrechnenCheckWindow window(*rc, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (auto* b = dynamic_cast<CAssistent2*>(&dialog)) {
        CAssistent2Window window(*b, m_Parent);
        return window.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    } else if (EditDialogFields(dialog, fields, titel, translate)) {
        ok = [fields, &dialog](std::string& error) {
            // The ranges are checked first, so ValidateEditDialog sees only values within them.
            // The reference to the dialog holds because the window is run and destroyed before Run
            // returns.
            if (!CheckFieldRanges(fields, error)) return false;
            error = ValidateEditDialog(dialog);
            return error.empty();
        };
    } else {
        return m_Fallback ? m_Fallback->Run(dialog) : GetHeadlessDialogRunner().Run(dialog);
    }
    std::unique_ptr<QDialog> window(BuildWindow(titel, std::move(fields), ok, translate, m_Parent));
    return window->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
