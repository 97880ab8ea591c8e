// The shell's language files: where they lie, their messages and the translation of forms.
#include "shell/qt/localization.h"

#include "shell/file_utils.h"
#include "shell/reg_manager.h"

#include "langupdate/multilang/mlwrapper.h"
#include "langupdate/multilang/qt/qtformstrings.h"
#include "platform/winpath.h"

#include <QWidget>

#include <fstream>

// Ties one language file to the forms and messages that use it. The constructor adds a missing
// extension ("main" becomes "main.lng"), makes sure folder and file exist, and only then opens the
// language engine on the resolved path. If the folder cannot be made, m_file stays null, and the
// lookup and translation methods test for that before using it.
CLocalization::CLocalization(const std::string& name) {
    const std::string folder = shellutil::GetModuleDir() + "Localization";
    std::string path = folder + "\\" + name;
    if (shellutil::SplitPath(path).ext.empty()) path += ".lng";
    if (!shellutil::CreatePath(folder)) return;
    const std::string native = platform::resolvePath(path);
    if (!shellutil::FileExistsW(path)) std::ofstream(native, std::ios::binary).close();
    const int language = apptools::CRegManager().getLanguage();
    m_path = native;
    m_file = std::make_unique<multilang::langfile>(language, native);
}

CLocalization::~CLocalization() = default;

// The number becomes a decimal UTF-16 key, so 42 is looked up as "42".
std::string CLocalization::getText(unsigned number) {
    if (!m_file) return {};
    const std::u16string key = QString::number(number).toStdU16String();
    return QString::fromStdU16String(m_file->getWString(key)).toStdString();
}

void CLocalization::translateForm(QWidget* form, bool unicode) {
    if (!m_file || !form) return;
    // The reset comes before the texts are read, so it cannot undo anything the engine sets on the
    // form.
    resetFonts(form);
    if (unicode)
        m_file->readFormStringsW(form, "");
    else
        m_file->readFormStrings(form, "");
}

// Only the family changes; size and weight stay. The recursion passes through children that are
// not widgets, so widgets below them are reached too.
void CLocalization::resetFonts(QObject* component) {
    if (!component) return;
    if (auto* w = qobject_cast<QWidget*>(component)) {
        QFont f = w->font();
        f.setFamily(QStringLiteral("Arial"));
        w->setFont(f);
        QPalette p = w->palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, Qt::black);
        w->setPalette(p);
    }
    for (QObject* child : component->children())
        resetFonts(child);
}
