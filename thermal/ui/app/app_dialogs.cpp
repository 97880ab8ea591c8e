/*
 * Builds and runs the program's small Qt dialogs: three lines of project information for printing,
 * the about box and the project notes. Each dialog lives on the stack of its function and is
 * modal, so its button handlers may refer to local objects. The two editing dialogs work on the
 * widgets' text and write it to the caller's data only after OK; a false result means nothing was
 * changed. The alignment functions work on plain strings and are called by the buttons beside each
 * line.
 */
#include "thermal/ui/app/app_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "thermal/model/qt/QtLocalisation.h"

// Removes spaces only, not tabs. A text of nothing but spaces becomes empty.
std::string TrimLeadingBlanks(const std::string& text) {
    const size_t p = text.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : text.substr(p);
}

std::string CINFODRUCKEN::AlignLeft(const std::string& text) {
    return text.empty() ? text : TrimLeadingBlanks(text);
}

std::string CINFODRUCKEN::AlignCenter(const std::string& text) {
    const std::string t = TrimLeadingBlanks(text);
    const int d = static_cast<int>(platform::utf8Width(t));
    // Half the free columns go in front, rounded down: a text 10 or 11 columns narrower than the
    // line gets 5 spaces. Old leading spaces are gone by then, so repeated clicks don't push the
    // text further. A line that is empty or already full gets no padding.
    if (d > 0 && d < kInfoZeileMax) return std::string(static_cast<size_t>((kInfoZeileMax - d) / 2), ' ') + t;
    return t;
}

std::string CINFODRUCKEN::AlignRight(const std::string& text) {
    // Leading spaces aren't trimmed here; they count towards the width, and only the missing
    // columns are added.
    if (!text.empty() && platform::utf8Width(text) < kInfoZeileMax)
        return platform::padColumn(text, kInfoZeileMax, platform::ColumnAlign::Right);
    return text;
}

// The lines are loaded from m_Zeile and stored back there on OK.
bool CINFODRUCKEN::DoModal(QWidget* parent) {
    QDialog dlg(parent);
    dlg.setWindowTitle("Informationen zum Projekt fuer Ausdruck");
    dlg.setFont(QFont("Courier New"));
    auto* grid = new QGridLayout(&dlg);
    QString ruler;
    // Prints the last digit of each column number, 1234567890123 and so on. It lines up with the
    // text below because the dialog's font has a fixed pitch.
    for (int i = 1; i <= kInfoZeileMax; ++i) ruler += QChar('0' + i % 10);
    grid->addWidget(new QLabel(ruler, &dlg), 0, 0);
    // Object names by row from top to bottom; the numbers don't follow the row order, hence the
    // tables.
    const int edits[3] = {493, 491, 492};
    const int buttons[3][3] = {{496, 499, 497}, {498, 501, 500}, {502, 504, 503}};
    QLineEdit* lines[3];
    for (int i = 0; i < 3; ++i) {
        lines[i] = new QLineEdit(QString::fromStdString(m_Zeile[i]), &dlg);
        lines[i]->setObjectName(QString::number(edits[i]));
        lines[i]->setMaxLength(kInfoZeileMax);
        grid->addWidget(lines[i], i + 1, 0);
        const char* texts[3] = {"<-", "> <", "->"};
        std::string (*align[3])(const std::string&) = {AlignLeft, AlignCenter, AlignRight};
        for (int k = 0; k < 3; ++k) {
            auto* b = new QPushButton(texts[k], &dlg);
            b->setObjectName(QString::number(buttons[i][k]));
            // Each handler needs the edit and the function of its own pass through the loops, so
            // both are copied into locals and captured by value.
            QLineEdit* e = lines[i];
            auto* f = align[k];
            QObject::connect(b, &QPushButton::clicked, e,
                             [e, f] { e->setText(QString::fromStdString(f(e->text().toStdString()))); });
            grid->addWidget(b, i + 1, k + 1);
        }
    }
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    // Row 0 is the ruler and rows 1 to 3 are the lines; the box spans the line column and the
    // three button columns.
    grid->addWidget(box, 4, 0, 1, 4);
    TranslateDialog(&dlg);
    if (dlg.exec() != QDialog::Accepted) return false;
    for (int i = 0; i < 3; ++i) m_Zeile[i] = lines[i]->text().toStdString();
    return true;
}

void ShowAboutBox(QWidget* parent) {
    QDialog dlg(parent);
    dlg.setWindowTitle("Tarnix");
    auto* layout = new QVBoxLayout(&dlg);
    layout->addWidget(new QLabel("Tarnix", &dlg));
    auto* version = new QLabel(kProgrammVersion, &dlg);
    version->setObjectName("548");
    layout->addWidget(version);
    auto* ok = new QPushButton("&OK", &dlg);
    ok->setObjectName("1");
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    dlg.exec();
}

// Edits a copy of the notes in the widget; notes is assigned only after OK.
bool EditProjectNotes(QWidget* parent, std::string& notes) {
    QDialog dlg(parent);
    dlg.setWindowTitle("Notizen zum aktuellen Projekt");
    dlg.setFont(QFont("Courier New"));
    auto* layout = new QVBoxLayout(&dlg);
    auto* edit = new QPlainTextEdit(QString::fromStdString(notes), &dlg);
    edit->setObjectName("337");
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
        // Undoes the change that went past the limit. The undo raises textChanged again, and that
        // call finds the shorter text and stops. The size counts UTF-16 units, not bytes.
        if (edit->toPlainText().size() > kNotizenMax) {
            QApplication::beep();
            edit->undo();
        }
    });
    auto* row = new QHBoxLayout;
    auto* copy = new QPushButton("&Kopieren", &dlg);
    copy->setObjectName("109");
    QObject::connect(copy, &QPushButton::clicked, edit, [edit] {
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->copy();
        // The click moved the focus to the button; this returns it to the text.
        edit->setFocus();
    });
    auto* paste = new QPushButton("&Einfuegen", &dlg);
    paste->setObjectName("442");
    QObject::connect(paste, &QPushButton::clicked, edit, [edit] {
        const QString clip = QApplication::clipboard()->text();
        // Checked before inserting, so a clip that is too long is refused whole. The sum must stay
        // below kNotizenMax, whereas typing may reach it.
        if (clip.isEmpty() || clip.size() + edit->toPlainText().size() >= kNotizenMax) {
            QApplication::beep();
            return;
        }
        edit->insertPlainText(clip);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    });
    auto* print = new QPushButton("&Drucken", &dlg);
    print->setObjectName("440");
    QObject::connect(print, &QPushButton::clicked, edit, [edit, &dlg] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog pd(&printer, &dlg);
        if (pd.exec() != QDialog::Accepted) return;
        printer.setDocName("50");
        QPainter p(&printer);
        const int inch = printer.logicalDpiY();
        int y = inch;
        // One text line per block, starting an inch from the top and left, with a quarter inch
        // between lines: at 600 dots per inch the baselines are 600, 750, 900.
        for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
            p.drawText(printer.logicalDpiX(), y, b.text());
            y += inch / 4;
        }
    });
    row->addWidget(copy);
    row->addWidget(paste);
    row->addWidget(print);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(edit);
    layout->addLayout(row);
    layout->addWidget(box);
    if (dlg.exec() != QDialog::Accepted) return false;
    notes = edit->toPlainText().toStdString();
    return true;
}
