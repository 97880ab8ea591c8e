/*
 * Lets the user pick the program language from the list in the language settings and writes the
 * choice back after a confirmation. exec() runs OnInitDialog first, which reads the list and the
 * current language, preselects the entry and translates the German texts set in the constructor.
 * OnOK compares the choice with g_CurrentLanguage, so that global must have been filled by
 * OnInitDialog before.
 */
#include "thermal/model/qt/Sprache.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/host_services.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/qt/QtLocalisation.h"

namespace {
// Compares only the leading part, so a current language "engl" would match the entry "English". An
// empty anfang matches every text.
bool BeginntOhneFall(const std::string& text, const std::string& anfang) {
    if (anfang.size() > text.size()) return false;
    return QString::fromStdString(text.substr(0, anfang.size()))
               .compare(QString::fromStdString(anfang), Qt::CaseInsensitive) == 0;
}
} // namespace

CSPRACHE::CSPRACHE(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sprachauwahl"));
    auto* layout = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Sprache:"), this);
    m_pCombo = new QComboBox(this);
    m_pCombo->setObjectName(QStringLiteral("149"));
    zeile->addWidget(label);
    zeile->addWidget(m_pCombo, 1);
    layout->addLayout(zeile);
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

bool CSPRACHE::OnInitDialog() {
    m_Sprachen.clear();
    ReadLanguageList(m_Sprachen);
    g_CurrentLanguage = ReadCurrentLanguage();
    // the search starts after the first entry and wraps round to it
    m_Auswahl = -1;
    const int n = static_cast<int>(m_Sprachen.size());
    // With three entries the order of i is 1, 2, 0. An empty list skips the loop, so k % n never
    // divides by zero and m_Auswahl stays -1.
    for (int k = 1; k <= n && m_Auswahl < 0; ++k) {
        const int i = k % n;
        if (BeginntOhneFall(m_Sprachen[static_cast<size_t>(i)], g_CurrentLanguage)) m_Auswahl = i;
    }
    DoDataExchange(false);
    TranslateDialog(this);
    m_pCombo->setFocus();
    return true;
}

void CSPRACHE::DoDataExchange(bool speichern) {
    if (speichern) {
        m_Auswahl = m_pCombo->currentIndex();
        return;
    }
    m_pCombo->clear();
    for (const std::string& name : m_Sprachen)
        m_pCombo->addItem(QString::fromStdString(name));
    m_pCombo->setCurrentIndex(m_Auswahl);
}

void CSPRACHE::OnOK() {
    // A dialog that is not on screen keeps the m_Auswahl set by its caller instead of reading the
    // combo box.
    if (isVisible()) DoDataExchange(true);
    // with nothing chosen there is nothing to write
    if (m_Auswahl >= 0 && m_Auswahl < static_cast<int>(m_Sprachen.size())) {
        // Set before the question, so it holds the choice even when the user cancels and nothing
        // is written.
        g_ChosenLanguage = m_Sprachen[static_cast<size_t>(m_Auswahl)];
        if (g_ChosenLanguage != g_CurrentLanguage) {
            const std::string text = TranslateCompound(
                "Nach Durchfuehrung der Aenderung muessen Sie die Anwendung neu starten? Soll die Aenderung "
                "durchgefuehrt werden?");
            const platform::MessageAnswer antwort = platform::hostServices().messageBox(
                text, "", platform::MessageButtons::OkCancel, platform::MessageIcon::Warning);
            if (antwort == platform::MessageAnswer::Ok) WriteCurrentLanguage(g_ChosenLanguage);
        }
    }
    // done() closes the dialog directly; accept() is overridden to call OnOK and would recurse.
    // The result is Accepted after a cancelled question too.
    done(QDialog::Accepted);
}

int CSPRACHE::exec() {
    OnInitDialog();
    return QDialog::exec();
}
