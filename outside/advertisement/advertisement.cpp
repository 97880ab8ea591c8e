// The planning modules and the manual of the module library.
#include "outside/advertisement/advertisement.h"
#include "outside/advertisement/module_forms.h"
#include "outside/advertisement/section_drawing.h"

#include "langupdate/multilang/mlwrapper.h"
#include "langupdate/multilang/qt/qtformstrings.h"
#include "outside/database/database.h"
#include "outside/outside_trace/outside_trace.h"
#include "outside/dxfreader/dxfreader.h"
#include "platform/winpath.h"
#include "sectionview/model/Materialdaten.h"
#include "sectionview/model/SectionModel.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <dlfcn.h>

#include <algorithm>
#include <memory>

namespace {

// Builds the module forms and the manual behind the Create functions and hands them out as IModule
// pointers, which the caller gives back through release(). InitializeAdvert should come first: it
// fills the shared g_database, from which forms take their database label and language while they
// are being created. A module is constructed with its menus, then completed by finishCreation;
// after that the shell parents it, shows it and merges its menus into its own bar. The section
// module also runs a drawing through reader, converter and a trial model before a 3D library
// loaded at run time gets to show it.
constexpr int kModuleMenuGroup = 60;

// what the modules show of the databases, taken over at initialisation
struct DatabaseInfo {
    std::string baseDatabase;
    // Forms created before InitializeAdvert use this language and show an empty database label.
    int language = 1;
};
// A copy of the two values, so no form needs the database layer itself after InitializeAdvert has
// returned.
DatabaseInfo g_database;
QWidget* g_textControl = nullptr;

std::string objectNameOf(const QObject* o) {
    return o ? o->objectName().toStdString() : std::string("none");
}

int language() {
    return g_database.language;
}

// The file name is appended directly, so the program folder has to end in a separator. The
// language is read at each call: a form keeps the texts of the language that was set when it was
// created.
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
    // The stretch must stay the last item of the layout: TFrmCutgen takes the last item out and
    // puts its view panel there.
    layout->addStretch(1);
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("ModuleMenu"));
    m_menuBar->hide();
    // An explicit hide keeps Qt from showing the form along with its parent; it appears only
    // through show(true).
    QWidget::hide();
}

// Items are named by their position from 1, so "mnuSchnitt" gives mnuSchnitt1 and mnuSchnitt2;
// reordering the items moves these names to other texts. The menu is a child of the form and is
// deleted with it.
QMenu* TModuleForm::addModuleMenu(const QString& name, const QString& title, const QStringList& items) {
    auto* menu = new QMenu(title, this);
    menu->setObjectName(name);
    int i = 1;
    for (const QString& text : items) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name + QString::number(i++));
    }
    QAction* top = m_menuBar->addMenu(menu);
    // The group is stored on the menu's own action, and that same action is later inserted into
    // the shell's bar, so it carries its group along.
    top->setProperty(kMenuGroupIndexProperty, kModuleMenuGroup);
    return menu;
}

// Kept out of the constructor because the derived constructors add the menus after the base part
// is built. Only here do all texts exist and is the object of its final class, by whose name the
// language file finds them.
void TModuleForm::finishCreation() {
    m_database->setText(QString::fromStdString(g_database.baseDatabase));
    translate(this);
    outside::traceCall("create " + std::to_string(m_number));
}

// Ends the object's life, so neither the caller nor this method may touch the form afterwards.
void TModuleForm::release() {
    outside::traceCall("release " + std::to_string(m_number));
    delete this;
}

void TModuleForm::setParent(QWidget* parent) {
    outside::traceCall("setParent " + std::to_string(m_number) + " " + objectNameOf(parent));
    QWidget::setParent(parent);
    // A parent without a layout is accepted too; the form is then a plain child with no managed
    // position.
    if (parent && parent->layout()) parent->layout()->addWidget(this);
    // Adding a widget to the layout of a visible parent can make Qt show it, so the form is hidden
    // again last.
    QWidget::hide();
}

void TModuleForm::show(bool visible) {
    outside::traceCall("show " + std::to_string(m_number) + " " + (visible ? "1" : "0"));
    setVisible(visible);
}

// Logs the call first, even for a null menu bar, then inserts the module's menus by group. The log
// lists them as " &Schnitt (Schnitt erzeugen|3D-Ansicht)": the bar is put before an item unless
// the text still ends with the opening bracket.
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
        // Looks for the first shell menu of a higher group. With shell groups 10, 60 and 90 the
        // menu goes before 90, behind the existing 60; several menus of one module keep their
        // order, as each goes before the same action. An action without the property counts as
        // group 0. If none is higher, before stays null and insertAction appends.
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

// Takes out only the actions this module inserted. The actions themselves stay alive in the
// module's hidden bar, so they can be merged again. The bar must be the one they were merged into,
// since the list is cleared whichever bar is given.
void TModuleForm::removeMerged(QMenuBar* menu) {
    for (QAction* a : m_merged)
        menu->removeAction(a);
    m_merged.clear();
}

// Reached through IArrange by way of TArrangedModuleForm; the grouped modules do not offer that
// interface. Pitch and count are only stored for buttons(), while left also moves the heading.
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
    QMenu* menu = addModuleMenu(QStringLiteral("mnuSchnitt"), QStringLiteral("&Schnitt"),
                                {QStringLiteral("Schnitt erzeugen"), QStringLiteral("3D-Ansicht")});
    // Index 1 is the second item, "3D-Ansicht"; the connection goes by position, so it has to
    // follow any change to the item list.
    connect(menu->actions().at(1), &QAction::triggered, this, &TFrmCutgen::mnuSchnitt3DClick);
    m_viewPanel = new QWidget(this);
    m_viewPanel->setObjectName(QStringLiteral("pnl3D"));
    m_viewPanel->setMinimumSize(320, 240);
    // the view takes the whole room below the labels, in place of the stretch that held it free
    auto* box = static_cast<QBoxLayout*>(layout());
    // The layout holds title, database label and stretch, so index 2 is taken. takeAt passes
    // ownership to the caller, hence the delete.
    delete box->takeAt(box->count() - 1);
    box->addWidget(m_viewPanel, 1);
}

namespace {

// The 3D view library, loaded at the first "3D-Ansicht" through its exported functions.
struct Orvane3d {
    // These signatures have to match the library's exports exactly: dlsym returns untyped
    // addresses, so the compiler cannot notice a difference.
    void (*InitializeOrvane)(QWidget*) = nullptr;
    TFormMain* (*EmbedOrvane3D)(QWidget*, const char*, int) = nullptr;
    void (*LoadModel)(TFormMain*, const std::vector<RSP_MATERIAL>*, const uint8_t*, uint32_t, int16_t, uint8_t) = nullptr;
    void (*DestroyEmbeddedOrvane)(TFormMain*) = nullptr;
    bool ok() const { return InitializeOrvane && EmbedOrvane3D && LoadModel && DestroyEmbeddedOrvane; }
    std::string error; // the loader's reason when the library is missing
};

const Orvane3d& orvane3d() {
    // Runs once per process. A failed load is remembered as well, so a library installed later is
    // found only after a restart.
    static const Orvane3d lib = [] {
        Orvane3d f;
        // RTLD_NOW resolves the library's own undefined functions here, so a missing one fails the
        // load instead of a later call.
        void* h = dlopen("liborvane3d.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            f.error = dlerror();
            qWarning("advertisement: %s", f.error.c_str());
            return f;
        }
        f.InitializeOrvane = reinterpret_cast<decltype(f.InitializeOrvane)>(dlsym(h, "InitializeOrvane"));
        f.EmbedOrvane3D = reinterpret_cast<decltype(f.EmbedOrvane3D)>(dlsym(h, "EmbedOrvane3D"));
        f.LoadModel = reinterpret_cast<decltype(f.LoadModel)>(dlsym(h, "LoadModel"));
        f.DestroyEmbeddedOrvane = reinterpret_cast<decltype(f.DestroyEmbeddedOrvane)>(dlsym(h, "DestroyEmbeddedOrvane"));
        return f; // kept loaded to the end of the process
    }();
    return lib;
}

} // namespace

TFrmCutgen::~TFrmCutgen() {
    // The body runs before QWidget deletes the children, so the view goes while its panel still
    // exists. A set m_view means the library was loaded completely.
    if (m_view) orvane3d().DestroyEmbeddedOrvane(m_view);
}

void TFrmCutgen::mnuSchnitt3DClick() {
    QFileDialog dialog(this, QStringLiteral("Schnitt öffnen"), QString(), QStringLiteral("DXF (*.dxf)"));
    dialog.setObjectName(QStringLiteral("dlgOpen3D"));
    dialog.setOption(QFileDialog::DontUseNativeDialog); // the same dialog on every desktop
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Asked before Open3D, which reports a missing library as Unreadable and would lead to a
    // message blaming the drawing.
    if (!orvane3d().ok()) {
        QMessageBox::warning(this, QStringLiteral("3D-Ansicht"),
                             QStringLiteral("Die 3D-Ansicht kann nicht geladen werden: %1")
                                 .arg(QString::fromStdString(orvane3d().error)));
        return;
    }
    const QString file = dialog.selectedFiles().front();
    switch (Open3D(file)) {
    case Open3DResult::Shown:
        break;
    case Open3DResult::Unreadable:
        QMessageBox::warning(this, QStringLiteral("3D-Ansicht"),
                             QStringLiteral("Die Zeichnung %1 kann nicht gelesen werden.").arg(file));
        break;
    case Open3DResult::NoSolid:
        QMessageBox::warning(this, QStringLiteral("3D-Ansicht"),
                             QStringLiteral("Die Zeichnung %1 enthält keinen geschlossenen Umriss: "
                                            "es gibt keinen Körper, den die 3D-Ansicht zeigen kann.")
                                 .arg(file));
        break;
    case Open3DResult::TooLarge:
        QMessageBox::warning(this, QStringLiteral("3D-Ansicht"),
                             QStringLiteral("Die Zeichnung %1 ist für die 3D-Ansicht zu groß: die 3D-Ansicht zeigt "
                                            "höchstens %2 Kontursegmente.")
                                 .arg(file)
                                 .arg(kMaxContourSegments));
        break;
    }
}

TFrmCutgen::Open3DResult TFrmCutgen::Open3D(const QString& file) {
    std::string bytes;
    try {
        bytes = platform::readFileBytes(file.toStdString());
    } catch (const platform::FileError&) {
        return Open3DResult::Unreadable;
    }
    const dxf::ReadResult read = dxf::readDrawing(bytes);
    if (!read.ok()) return Open3DResult::Unreadable;
    const cutgen::SectionImage section = cutgen::MakeSectionImage(*read.drawing, bytes);
    // Points into section.image, so section has to stay unchanged and alive until LoadModel has
    // returned.
    const auto* image = reinterpret_cast<const uint8_t*>(section.image.data());
    const auto size = static_cast<uint32_t>(section.image.size());
    // The view shows an empty model without a word: whether there is a solid is asked first.
    MATERIALDATEN table;
    table.Assign(section.materials);
    CModel probe(&table);
    // The probe gets the same records, bytes and trailing zeros as LoadModel below, so its answer
    // holds for what the view will be given. Leaving here touches neither m_view nor its present
    // model.
    if (!probe.Build(QV_C_String(""), image, size, 0, 0) || probe.m_faces.empty())
        return probe.m_tooManySegments ? Open3DResult::TooLarge : Open3DResult::NoSolid;

    const Orvane3d& lib = orvane3d();
    if (!lib.ok()) return Open3DResult::Unreadable;
    // The view is made once and reused. Its caption therefore comes from the first drawing shown:
    // "wall.v2.dxf" gives "wall.v2", and later files only replace the model.
    if (!m_view) {
        lib.InitializeOrvane(window());
        m_view = lib.EmbedOrvane3D(m_viewPanel, QFileInfo(file).completeBaseName().toUtf8().constData(), language());
    }
    lib.LoadModel(m_view, &section.materials, image, size, 0, 0);
    return Open3DResult::Shown;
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
    // The Close button has the reject role, so it emits rejected, which ends exec() in show(true).
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    translate(this);
}

void TFrmManual::release() {
    outside::traceCall("release manual");
    delete this;
}

void TFrmManual::setParent(QWidget* parent) {
    // Passing the present flags keeps the manual a window of its own; setParent with the parent
    // alone would turn it into an embedded child widget.
    QDialog::setParent(parent, windowFlags());
}

void TFrmManual::show(bool visible) {
    outside::traceCall(std::string("show manual ") + (visible ? "1" : "0"));
    // exec() returns only when the dialog is closed. A show(false) made in the meantime hides the
    // dialog and so ends that wait.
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
    // A repeated call refreshes the database values but makes no second editor while the first one
    // lives.
    if (textControlParent && !g_textControl) {
        // the text-editor control the modules share; it lives in the shell's small panel
        auto* editor = new QTextEdit(textControlParent);
        editor->setObjectName(QStringLiteral("TXTextControl"));
        editor->hide();
        g_textControl = editor;
        // The editor belongs to its parent and is deleted with it; clearing the pointer lets a
        // later call create a new one.
        QObject::connect(editor, &QObject::destroyed, [] { g_textControl = nullptr; });
    }
}

namespace {
// Separates construction from finishCreation, which needs the complete object. The result is owned
// by the caller and freed through release().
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
    // The manual has no finishCreation: its constructor creates all its widgets and translates
    // them at the end.
    return new TFrmManual;
}
