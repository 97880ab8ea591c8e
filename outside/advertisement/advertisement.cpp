// The planning modules and the manual of the module library.
#include "outside/advertisement/advertisement.h"
#include "outside/advertisement/module_forms.h"

#include "langupdate/multilang/mlwrapper.h"
#include "langupdate/multilang/qt/qtformstrings.h"
#include "outside/database/database.h"
#include "outside/outside_trace/outside_trace.h"
#include "platform/winpath.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace {

constexpr int kModuleMenuGroup = 60;

// what the modules show of the databases, taken over at initialisation
struct DatabaseInfo {
    std::string baseDatabase;
    int language = 1;
};
DatabaseInfo g_database;
QWidget* g_textControl = nullptr;

std::string objectNameOf(const QObject* o) {
    return o ? o->objectName().toStdString() : std::string("none");
}

int language() {
    return g_database.language;
}

void translate(QWidget* form) {
    multilang::langfile lf(language(), platform::programFolder() + "Localization/advertisement.lng");
    lf.readFormStringsW(form, "");
}

} // namespace

// ---- a module -------------------------------------------------------------------------------

TModuleForm::TModuleForm(int number, const QString& title) : m_number(number) {
    setObjectName(QStringLiteral("ModuleForm%1").arg(number));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = m_title->font();
    f.setBold(true);
    f.setPixelSize(15);
    m_title->setFont(f);
    layout->addWidget(m_title);
    m_database = new QLabel(this);
    m_database->setObjectName(QStringLiteral("lblDatabase"));
    layout->addWidget(m_database);
    layout->addStretch(1);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("ModuleMenu"));
    m_menuBar->hide();
    QWidget::hide();
}

QMenu* TModuleForm::addModuleMenu(const QString& name, const QString& title, const QStringList& items) {
    auto* menu = new QMenu(title, this);
    menu->setObjectName(name);
    int i = 1;
    for (const QString& text : items) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name + QString::number(i++));
    }
    QAction* top = m_menuBar->addMenu(menu);
    top->setProperty(kMenuGroupIndexProperty, kModuleMenuGroup);
    return menu;
}

void TModuleForm::finishCreation() {
    m_database->setText(QString::fromStdString(g_database.baseDatabase));
    translate(this);
    outside::traceCall("create " + std::to_string(m_number));
}

void TModuleForm::release() {
    outside::traceCall("release " + std::to_string(m_number));
    delete this;
}

void TModuleForm::setParent(QWidget* parent) {
    outside::traceCall("setParent " + std::to_string(m_number) + " " + objectNameOf(parent));
    QWidget::setParent(parent);
    if (parent && parent->layout()) parent->layout()->addWidget(this);
    QWidget::hide();
}

void TModuleForm::show(bool visible) {
    outside::traceCall("show " + std::to_string(m_number) + " " + (visible ? "1" : "0"));
    setVisible(visible);
}

void TModuleForm::mergeMenu(QMenuBar* menu, int module) {
    std::string titles;
    for (QAction* a : m_menuBar->actions()) { // each menu with its items
        titles += " " + a->text().toStdString() + " (";
        for (QAction* item : a->menu()->actions())
            titles += (titles.back() == '(' ? "" : "|") + item->text().toStdString();
        titles += ")";
    }
    outside::traceCall("mergeMenu " + std::to_string(m_number) + " " + std::to_string(module) + titles);
    if (!menu) return;
    removeMerged(menu); // a repeated merge puts the menus in again once
    for (QAction* a : m_menuBar->actions()) {
        const int group = a->property(kMenuGroupIndexProperty).toInt();
        QAction* before = nullptr;
        for (QAction* b : menu->actions())
            if (b->property(kMenuGroupIndexProperty).toInt() > group) {
                before = b;
                break;
            }
        menu->insertAction(before, a);
        m_merged.push_back(a);
    }
}

void TModuleForm::unmergeMenu(QMenuBar* menu) {
    outside::traceCall("unmergeMenu " + std::to_string(m_number));
    if (menu) removeMerged(menu);
}

void TModuleForm::removeMerged(QMenuBar* menu) {
    for (QAction* a : m_merged)
        menu->removeAction(a);
    m_merged.clear();
}

void TModuleForm::arrange(int left, int pitch, int count) {
    outside::traceCall("arrange " + std::to_string(m_number) + " " + std::to_string(left) + " " +
                       std::to_string(pitch) + " " + std::to_string(count));
    m_buttons = {left, pitch, count};
    m_title->setIndent(left); // the heading lines up with the first module button
}

// ---- the five modules -----------------------------------------------------------------------

TFrmDocViewer::TFrmDocViewer() : TArrangedModuleForm(modProducts, QStringLiteral("Produkte")) {
    addModuleMenu(QStringLiteral("mnuProdukte"), QStringLiteral("&Produkte"),
                  {QStringLiteral("Produkt suchen..."), QStringLiteral("Datenblatt anzeigen")});
}
TFrmAdvert::TFrmAdvert() : TArrangedModuleForm(modTender, QStringLiteral("Ausschreibung")) {
    addModuleMenu(QStringLiteral("mnuAusschreibung"), QStringLiteral("&Ausschreibung"),
                  {QStringLiteral("Neues Leistungsverzeichnis"), QStringLiteral("Exportieren...")});
}
TFrmUValue::TFrmUValue() : TModuleForm(modUValue, QStringLiteral("U-Wert- / Statikrechner")) {
    addModuleMenu(QStringLiteral("mnuRechner"), QStringLiteral("&Rechner"),
                  {QStringLiteral("U-Wert berechnen"), QStringLiteral("Statik prüfen")});
}
TFrmCutgen::TFrmCutgen() : TModuleForm(modCutgen, QStringLiteral("Schnittgenerierung")) {
    addModuleMenu(QStringLiteral("mnuSchnitt"), QStringLiteral("&Schnitt"),
                  {QStringLiteral("Schnitt erzeugen"), QStringLiteral("3D-Ansicht")});
}
TFrmWallgen::TFrmWallgen() : TArrangedModuleForm(modWallgen, QStringLiteral("Wandanschluss")) {
    addModuleMenu(QStringLiteral("mnuWandanschluss"), QStringLiteral("&Wandanschluss"),
                  {QStringLiteral("Anschluss wählen..."), QStringLiteral("Detail drucken")});
}

// ---- the manual -----------------------------------------------------------------------------

TFrmManual::TFrmManual() {
    setObjectName(QStringLiteral("ManualForm"));
    setWindowTitle(QStringLiteral("Anleitung"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("memManual"));
    text->setReadOnly(true);
    text->setPlainText(
        QStringLiteral("Wählen Sie ein Modul über die Schaltflächen oder das Menü \"Inhalte\"."));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    translate(this);
}

void TFrmManual::release() {
    outside::traceCall("release manual");
    delete this;
}

void TFrmManual::setParent(QWidget* parent) {
    QDialog::setParent(parent, windowFlags());
}

void TFrmManual::show(bool visible) {
    outside::traceCall(std::string("show manual ") + (visible ? "1" : "0"));
    if (visible)
        exec();
    else
        hide();
}

// ---- exports --------------------------------------------------------------------------------

void InitializeAdvert(QWidget* mainWindow, dbl::IDBLayer& layer, QWidget* textControlParent) {
    outside::traceCall("InitializeAdvert " + objectNameOf(mainWindow) + " " +
                       objectNameOf(textControlParent) + " " + layer.baseDatabase());
    g_database = {layer.baseDatabase(), layer.languageId()};
    if (textControlParent && !g_textControl) {
        // the text-editor control the modules share; it lives in the shell's small panel
        auto* editor = new QTextEdit(textControlParent);
        editor->setObjectName(QStringLiteral("TXTextControl"));
        editor->hide();
        g_textControl = editor;
        QObject::connect(editor, &QObject::destroyed, [] { g_textControl = nullptr; });
    }
}

namespace {
template <class Module> IModule* createModule() {
    auto* m = new Module;
    m->finishCreation();
    return m;
}
} // namespace

IModule* CreateDocViewerDlg() {
    return createModule<TFrmDocViewer>();
}
IModule* CreateAdvertDlg() {
    return createModule<TFrmAdvert>();
}
IModule* CreateUValueDlg() {
    return createModule<TFrmUValue>();
}
IModule* CreateCutgenDlg() {
    return createModule<TFrmCutgen>();
}
IModule* CreateWallgenDlg() {
    return createModule<TFrmWallgen>();
}
IModule* CreateManualDlg() {
    return new TFrmManual;
}
