/*
 * Builds the main window's menus and bars from command numbers and keeps the QAction of each
 * registered number in m_Actions, so a menu item, its key and its bar button share one text, icon,
 * enabled state and check mark. A triggered action calls OnCommand, which handles the bars and the
 * focus of the material box itself, passes other numbers to the installed handler and then
 * refreshes the marks through UpdateCommandUi. The menus have to be built before the bars, because
 * the bars pick their buttons out of m_Actions. The toggles treat the check mark as the state to
 * flip and copy the result into a flag, while the update methods go the other way, from flag to
 * mark. Bar visibility is read from the profile at construction and written back at destruction.
 */
#include "thermal/ui/app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/profile.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/command_table.h"
#include "thermal/ui/app/edit_command_ids.h"
#include "thermal/ui/app/display_flags.h"
#include "thermal/ui/app/evaluation_commands.h"
#include "thermal/ui/app/toolbar_icons.h"
#include "thermal/materials/hatches/qt/hatch_brush.h"

namespace {

int ReadSetting(const char* key, int def) {
    return platform::getPrivateProfileInt("Settings", key, def, GetProfilePath());
}

void WriteSetting(const char* key, int value) {
    platform::writePrivateProfileString("Settings", key, std::to_string(value), GetProfilePath());
}

// A COLORREF keeps red in its lowest byte, then green, then blue. For example 0x00804020 gives red
// 0x20 = 32, green 0x40 = 64 and blue 0x80 = 128.
QColor FromColorref(COLORREF c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

} // namespace

// The order matters: BuildBars needs m_bZweizeilig to place the info bar and the actions
// registered by BuildMenu to make buttons, and ApplyBarVisibility uses the bar pointers that
// BuildBars sets. With menu false no action is registered yet, so the standard and tools bars get
// separators only.
CMainFrameWnd::CMainFrameWnd(bool menu, bool zkwArt5) {
    setWindowTitle("Tarnix");
    m_bInfoleiste = ReadSetting("TBInfoleiste", 1);
    m_bWerkzeugleiste = ReadSetting("TBWerkzeug", 1);
    m_bStandardleiste = ReadSetting("TBStandard", 1);
    m_bZweizeilig = ReadSetting("TBzweizeilig", 1);
    if (menu) {
        BuildMenu();
        statusBar(); // where the items' status texts show
    }
    BuildBars(zkwArt5);
    ApplyBarVisibility();
}

CMainFrameWnd::~CMainFrameWnd() {
    WriteSetting("TBInfoleiste", m_bInfoleiste);
    WriteSetting("TBWerkzeug", m_bWerkzeugleiste);
    WriteSetting("TBStandard", m_bStandardleiste);
    // The bars still exist here, since the base class deletes child widgets after this body has
    // run. The row layout is derived from the position: an info bar that starts at x = 0 is stored
    // as 1 (own row), one that starts at x = 650 behind another bar as 0.
    if (m_wndInfoleiste) WriteSetting("TBzweizeilig", m_wndInfoleiste->x() <= 200 ? 1 : 0);
    // The global is cleared only if it still points to this window, so destroying one frame leaves
    // a pointer to another frame intact.
    if (g_pMainFrame == this) g_pMainFrame = nullptr;
}

// Creates the action, owned by the window, and registers it under its number. A number should be
// added once: a second call replaces the map entry, and Action, the check marks and the enabling
// would then reach only the newer action.
QAction* CMainFrameWnd::AddCommand(QMenu* menu, int command, const char* text, bool checkable,
                                   const QKeySequence& key) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    a->setData(command);
    a->setCheckable(checkable);
    // a bar button shows the item's text without its key and mnemonic
    QString button = QString::fromUtf8(text).section('\t', 0, 0).simplified();
    // Two examples: "&Neu\tStrg+N" becomes "Neu", and the run of blanks in "&Farben
    // (Bildschirm)" shrinks to one.
    button.remove('&');
    a->setIconText(button);
    a->setToolTip(button);
    // The texts fall back in steps: an empty status text is replaced by the button text, an empty
    // tip by the status text. OnToolTipText later joins both again, so they are stored
    // untranslated.
    if (const CommandText* t = FindCommandText(command)) {
        const QString status = t->status && *t->status ? QString::fromUtf8(t->status) : button;
        a->setStatusTip(status);
        a->setToolTip(t->tip && *t->tip ? QString::fromUtf8(t->tip) : status);
    } else {
        a->setStatusTip(button);
    }
    // The key named after the tab in the menu text is only a label; this call is what makes the
    // key work.
    if (!key.isEmpty()) a->setShortcut(key);
    if (menu)
        menu->addAction(a);
    else
        addAction(a); // a key of the accelerator table without a menu item
    // A checkable action flips its own mark before it reports; the commands flip it themselves.
    connect(a, &QAction::triggered, this, [this, a, command](bool checked) {
        // Example: the mark is off, the click turns it on, this line turns it off again, and
        // PlainToggle then reads "off" and sets mark and flag to on. Without this step the toggle
        // would undo the click. setChecked does not emit triggered, so the command is not run
        // twice.
        if (a->isCheckable()) a->setChecked(!checked);
        OnCommand(command);
    });
    m_Actions[command] = a;
    return a;
}

// A number that the command table does not know still gets an item, labelled "?", so it stays
// registered and can be run. Items made here are not checkable at first.
QAction* CMainFrameWnd::AddCommand(QMenu* menu, int command) {
    const CommandText* t = FindCommandText(command);
    if (!t) return AddCommand(menu, command, "?");
    return AddCommand(menu, command, t->menu, false, t->key && *t->key ? QKeySequence(t->key) : QKeySequence());
}

void CMainFrameWnd::BuildMenu() {
    QMenu* datei = menuBar()->addMenu("&Datei");
    AddCommand(datei, cmd::FileNew, "&Neu\tStrg+N", false, QKeySequence("Ctrl+N"));
    AddCommand(datei, cmd::FileOpen, "Oe&ffnen...\tStrg+O", false, QKeySequence("Ctrl+O"));
    AddCommand(datei, cmd::FileSave, "&Speichern\tStrg+S", false, QKeySequence("Ctrl+S"));
    AddCommand(datei, cmd::FileSaveAs, "Speichern &unter...");
    datei->addSeparator();
    AddCommand(datei, cmd::Print, "&Drucken...\tStrg+P", false, QKeySequence("Ctrl+P"));
    AddCommand(datei, cmd::PrintPreview, "Seiten&ansicht");
    AddCommand(datei, cmd::PrintSetup);
    datei->addSeparator();
    AddCommand(datei, cmd::AusschnittSpeichern);
    QMenu* beispiele = datei->addMenu("&Beispiele 10077");
    // 33118 (D2) is routed like the others but has no item
    const char* const beispielTexte[] = {"10077_D1_Alu", "10077_D1_Alu_glas", nullptr, "10077_D3_PVC",
                                         "10077_D3_PVC_glas", "10077_D4_Holz", "10077_D4_Holz_glas"};
    // The index is part of the command number, so the nullptr holds the place of the skipped item:
    // "10077_D3_PVC" at index 3 keeps the number Beispiel1 + 3.
    for (int i = 0; i < 7; ++i)
        if (beispielTexte[i]) AddCommand(beispiele, cmd::Beispiel1 + i, beispielTexte[i]);
    QMenu* import_ = datei->addMenu("&Import");
    for (int c : {cmd::DxfLaden, cmd::ObjektEinfuegen, cmd::IsoImport, cmd::W2dImport, cmd::MaterialienImport,
                  cmd::DxfKonverter})
        AddCommand(import_, c);
    QMenu* export_ = datei->addMenu("E&xport");
    for (int c : {cmd::DxfExport, cmd::IsoExport, cmd::W2dExport, cmd::MaterialienExport}) AddCommand(export_, c);
    AddCommand(export_, cmd::AusschnittAlsBmp, "A&usschnitt als BMP speichern...");
    AddCommand(export_, cmd::SkalaAlsBmp, "&Skala als BMP speichern...");
    datei->addSeparator();
    AddCommand(datei, cmd::Notizblock, "N&otizblock...");
    AddCommand(datei, cmd::Informationen, "Infor&mationen...");
    datei->addSeparator();
    AddCommand(datei, cmd::RecentFile1, "Letze Datei oeffnen");
    // Together with the item above, nine consecutive numbers are registered. These eight start
    // hidden and without text, and can be found through Action to be filled and shown.
    for (int i = 1; i < 9; ++i) AddCommand(datei, cmd::RecentFile1 + i, "")->setVisible(false);
    datei->addSeparator();
    AddCommand(datei, cmd::AppExit, "B&eenden");

    QMenu* bearbeiten = menuBar()->addMenu("&Bearbeiten");
    AddCommand(bearbeiten, cmd::Rueckgaengig);
    bearbeiten->addSeparator();
    AddCommand(bearbeiten, cmd::Kopieren);
    AddCommand(bearbeiten, cmd::Einfuegen);
    AddCommand(bearbeiten, cmd::Zwischenablage, "Z&wischenablage");
    bearbeiten->addSeparator();
    for (int c : {cmd::ZellenFuellen, cmd::FlaecheFuellen, cmd::CadLinienFuellen, cmd::MaterialZuordnen})
        AddCommand(bearbeiten, c);
    bearbeiten->addSeparator();
    for (int c : {cmd::Zeilenhoehe, cmd::Spaltenbreite, cmd::BereichZeilenhoehe, cmd::BereichSpaltenbreite,
                  cmd::ZeileEinfuegen, cmd::SpalteEinfuegen, cmd::ZeileLoeschen, cmd::SpalteLoeschen,
                  cmd::ZeileSplitten, cmd::SpalteSplitten, cmd::Autosplitten, cmd::ZeileVereinigen,
                  cmd::SpalteVereinigen, cmd::GitterBereinigen, cmd::Minimalgitter})
        AddCommand(bearbeiten, c);
    bearbeiten->addSeparator();
    QMenu* drehen = bearbeiten->addMenu("&Drehen");
    for (int c : {cmd::Drehen90, cmd::Drehen180, cmd::Drehen270}) AddCommand(drehen, c);
    QMenu* spiegeln = bearbeiten->addMenu("&Spiegeln");
    for (int c : {cmd::SpiegelnHorizontal, cmd::SpiegelnVertikal}) AddCommand(spiegeln, c);
    bearbeiten->addSeparator();
    AddCommand(bearbeiten, cmd::BeschriftungBearbeiten);
    // The table overload passes checkable as false, so it is switched on afterwards. The triggered
    // handler asks isCheckable at each click and therefore honours the late change.
    AddCommand(bearbeiten, cmd::Verschieben)->setCheckable(true);

    QMenu* ansicht = menuBar()->addMenu("&Ansicht");
    AddCommand(ansicht, cmd::Standardleiste, "Standardleiste", true);
    AddCommand(ansicht, cmd::Werkzeugleiste, "Werkzeugleiste", true);
    AddCommand(ansicht, cmd::Infoleiste, "Infoleiste", true);
    ansicht->addSeparator();
    AddCommand(ansicht, cmd::Vollbild, "&Vollbild");
    AddCommand(ansicht, cmd::ZoomIn, "Zoom &in");
    AddCommand(ansicht, cmd::ZoomOut, "Zoom &out");
    AddCommand(ansicht, cmd::Massstabsfaktor, "&Massstabsfaktor...");
    AddCommand(ansicht, cmd::NeuZeichnen, "&Neu zeichnen");
    ansicht->addSeparator();
    AddCommand(ansicht, cmd::Standard, "Stan&dard");
    QMenu* felder = ansicht->addMenu("&Felder");
    AddCommand(felder, cmd::Materialfelder, "&Materialfelder", true);
    AddCommand(felder, cmd::Temperaturfelder, "Tempe&raturfelder", true);
    AddCommand(felder, cmd::Waermestromfelder, "&Waermestromfelder", true);
    AddCommand(felder, cmd::Feuchtefelder, "Rel. Feuchtefelder", true);
    AddCommand(felder, cmd::Dampfstromfelder, "&Dampfdiffusionsstromfelder", true);
    AddCommand(felder, cmd::Tauwasser, "&Tauwasserausfall", true);
    AddCommand(felder, cmd::OhneFelder, "O&hne Felder", true);
    AddCommand(ansicht, cmd::Isothermen, "Isother&men", true);
    AddCommand(ansicht, cmd::Isobaren, "Iso&baren", true);
    ansicht->addSeparator();
    AddCommand(ansicht, cmd::Umrandung, "&Umrandung", true);
    AddCommand(ansicht, cmd::CadLinien, "&CAD-Linien", true);
    AddCommand(ansicht, cmd::GitterVoll, "&Gitter voll", true);
    AddCommand(ansicht, cmd::Skala, "&Skala", true);
    AddCommand(ansicht, cmd::Materialnamen, "M&aterialnamen", true);
    AddCommand(ansicht, cmd::Materialnummern, "Materia&lnummern", true);
    AddCommand(ansicht, cmd::TemperaturZellen, "T&emperatur Zellen", true);
    AddCommand(ansicht, cmd::PartialdruckZellen, "&Partialdruck Zellen", true);
    AddCommand(ansicht, cmd::FeuchteZellen, "Rel. Feuchte &Zellen", true);
    AddCommand(ansicht, cmd::TemperaturIsothermen, "Tempe&ratur Isothermen", true);
    AddCommand(ansicht, cmd::PartialdruckIsobaren, "Partialdruck &Isobaren", true);
    AddCommand(ansicht, cmd::AbstandGitter, "A&bstand Gitter", true);
    AddCommand(ansicht, cmd::Beschriftung, "manuelle Be&schriftung", true);
    QMenu* beschriftung = ansicht->addMenu("Be&schriftung");
    AddCommand(beschriftung, cmd::SchriftartBeschriftung, "S&chriftart (alle Beschriftungen)...");
    AddCommand(ansicht, cmd::MinMaxOFT, "min./max. &Oberflaechentemperatur", true);
    ansicht->addSeparator();
    AddCommand(ansicht, cmd::Farben, "&Farben                     (Bildschirm)", true);
    AddCommand(ansicht, cmd::Schraffur, "Schr&affur                  (Bildschirm)", true);
    QMenu* darstellung = ansicht->addMenu("Darste&llung");
    AddCommand(darstellung, cmd::FarbenSchraffurAusdruck, "Farben/Schraffur...   (Ausdruck)");
    AddCommand(ansicht, cmd::Hintergrundbild, "Hintergrundbild", true);
    AddCommand(ansicht, cmd::BildWechseln, "Bild wechseln");
    AddCommand(ansicht, cmd::ZellInfo, "Info ueber &Zelle...", true);

    QMenu* material = menuBar()->addMenu("&Material");
    AddCommand(material, cmd::Materialdatenbank, "&Materialdatenbank...");

    QMenu* rechnen = menuBar()->addMenu("&Rechnen");
    for (int c : {cmd::ProjektZuruecksetzen, cmd::ProjektZuruecksetzenZufall, cmd::Start, cmd::StartZufall,
                  cmd::StartZuruecksetzen, cmd::StartCheck})
        AddCommand(rechnen, c);
    AddCommand(rechnen, cmd::StapelRechnung, "Start mit Stapel&rechnung");
    rechnen->addSeparator();
    AddCommand(rechnen, cmd::Rechenparameter);
    AddCommand(rechnen, cmd::FeuchteRechnen, "Feuchte rechnen", true);
    AddCommand(rechnen, cmd::Algorithmus10077, "H&ohlraumalgorithmus: 10077-2", true);
    AddCommand(rechnen, cmd::Algorithmus2004, "&Hohlraumalgorithmus: 10077-2 (2004)", true);

    QMenu* tools = menuBar()->addMenu("&Tools");
    // Kept for ToolsMenu, which returns null as long as BuildMenu has not run.
    m_Tools = tools;
    AddCommand(tools, cmd::Wandassistent);
    AddCommand(tools, cmd::StapelIso);
    AddCommand(tools, cmd::StapelW2d);

    QMenu* optionen = menuBar()->addMenu("&Optionen");
    AddCommand(optionen, cmd::GitterDefinieren);
    AddCommand(optionen, cmd::Raster);
    AddCommand(optionen, cmd::Autosave, "A&utosave...");
    AddCommand(optionen, cmd::BmpBak, "&Bitmap / BAK speichern...");
    AddCommand(optionen, cmd::Zufallsbereich, "&Zufallszahlenbereich...");
    AddCommand(optionen, cmd::SicherheitsabfrageFuellen, "&Sicherheitsabfrage Fuellen", true);
    optionen->addSeparator();
    AddCommand(optionen, cmd::FarbenAendern, "&Farben aendern...");
    QMenu* bereich = optionen->addMenu("&Wertebereich");
    AddCommand(bereich, cmd::WertebereichTemperatur, "&Temperatur...");
    AddCommand(bereich, cmd::WertebereichWaermestrom, "&Waermestrom...");
    AddCommand(bereich, cmd::WertebereichIsothermen, "&Isothermen...");
    AddCommand(bereich, cmd::WertebereichDampfstrom, "&Dampfdiffusionsstrom...");
    AddCommand(bereich, cmd::WertebereichIsobaren, "I&sobaren...");
    AddCommand(optionen, cmd::Druckoptionen, "&Drucken...");
    AddCommand(optionen, cmd::LinienbreiteIsothermen, "&Linienbreite Isothermen...");
    AddCommand(optionen, cmd::LinienbreiteIsobaren, "L&inienbreite Isobaren...");
    AddCommand(optionen, cmd::SchriftartAusdruck, "Schrift&art Ausdruck...");
    optionen->addSeparator();
    AddCommand(optionen, cmd::ProjektGlobaleOptionen);
    AddCommand(optionen, cmd::GlobaleOptionenProjekt);

    // Called before the help menu is created, so menus appended to the menu bar here stand in
    // front of "Hilfe".
    AddEvaluationMenus(*this);

    QMenu* hilfe = menuBar()->addMenu("&Hilfe");
    AddCommand(hilfe, cmd::AppAbout, "&Ueber Tarnix...");

    // keys of the accelerator table
    AddCommand(nullptr, cmd::SelektionLoeschen);
    // Without a menu the action hangs on the window itself, which is what makes its key work. The
    // text then serves only as button text and tip.
    AddCommand(nullptr, cmd::SelektionAufheben, "Esc", false, QKeySequence(Qt::Key_Escape));
    AddCommand(nullptr, cmd::ZeileOben, "Home", false, QKeySequence(Qt::Key_Home));
    AddCommand(nullptr, cmd::SpalteLinks, "Ctrl+Home", false, QKeySequence("Ctrl+Home"));
    AddCommand(nullptr, cmd::ZeileUnten, "End", false, QKeySequence(Qt::Key_End));
    AddCommand(nullptr, cmd::SpalteRechts, "Ctrl+End", false, QKeySequence("Ctrl+End"));
    AddCommand(nullptr, cmd::Feuchteisolinien, "Ctrl+R", true, QKeySequence("Ctrl+R"));
    // Entries like this one have neither item nor key. Registering them gives them a check mark to
    // hold, because SetMenuCheck ignores a number without an action and GetMenuCheck reports it as
    // unchecked.
    AddCommand(nullptr, cmd::Partialdruckfelder, "Partialdruckfelder", true);
    AddCommand(nullptr, cmd::IsolinienBeschriftung, "Isolinien", true);
    AddCommand(nullptr, cmd::Waermestromlinien, "Waermestromlinien", true);
    AddCommand(nullptr, cmd::Protokoll, "Protokoll", true);
    AddCommand(nullptr, cmd::FocusMaterial, "Material", false);
    // value ranges without a menu item
    AddCommand(nullptr, cmd::WertebereichPartialdruck, "Wertebereich Partialdruckfelder");
    AddCommand(nullptr, cmd::WertebereichFeuchteisolinien, "Wertebereich Isolinien rel. Feuchte");
    AddCommand(nullptr, cmd::WertebereichFeuchte, "Wertebereich rel. Feuchte");
}

// Creates the bars in the order in which they line up. Needs m_bZweizeilig, and the actions
// already registered, since buttons are built from existing actions and none are created for the
// standard and tools bars.
void CMainFrameWnd::BuildBars(bool zkwArt5) {
    // Every button shows its picture only; its tool tip comes from OnToolTipText.
    const auto addButtons = [this](QToolBar* bar, std::initializer_list<int> commands, int size) {
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(size, size));
        for (int c : commands) {
            // A 0 in the list stands for a separator. A number without a registered action is left
            // out of the bar without notice.
            if (c == 0) {
                bar->addSeparator();
            } else if (QAction* a = Action(c)) {
                // The action is shared with the menu and possibly another bar, so an icon it
                // already carries is kept.
                if (a->icon().isNull()) a->setIcon(ToolbarIcon(c));
                bar->addAction(a);
                // The filter sits on the button because that is the widget that receives the tool
                // tip event. Without it Qt would show the action's own, untranslated tip.
                if (QWidget* button = bar->widgetForAction(a)) button->installEventFilter(this);
            }
        }
    };
    if (zkwArt5) {
        m_wndZkwLeiste = new QToolBar("ZKW", this);
        m_wndZkwLeiste->setObjectName("237");
        // These two actions are created directly and not entered in m_Actions. They therefore need
        // no menu, survive ClearMenu, and are not disabled by UpdateCommandUi, but they still run
        // through OnCommand.
        auto* copy = new QAction("Z&wischenablage", this);
        connect(copy, &QAction::triggered, this, [this] { OnCommand(cmd::Zwischenablage); });
        auto* quit = new QAction("B&eenden", this);
        connect(quit, &QAction::triggered, this, [this] { OnCommand(cmd::AppExit); });
        m_wndZkwLeiste->addAction(copy);
        m_wndZkwLeiste->addAction(quit);
        addToolBar(Qt::TopToolBarArea, m_wndZkwLeiste);
    }
    m_wndStandardleiste = new QToolBar("Standardleiste", this);
    m_wndStandardleiste->setObjectName("303");
    addButtons(m_wndStandardleiste,
               {cmd::FileNew, cmd::FileOpen, 0, cmd::FileSave, 0, cmd::Zwischenablage, 0, cmd::Rueckgaengig, 0,
                cmd::WertebereichIsothermen, cmd::Uf10077, cmd::Psi10077, 0, cmd::UfAutomatisch, cmd::PsiAutomatisch, 0,
                cmd::UWert, cmd::Temperaturverlauf, cmd::Partialdruckverlauf, cmd::MinMaxOFT, cmd::FRsi, 0,
                cmd::Drehen90, cmd::SpiegelnVertikal, cmd::SpiegelnHorizontal, 0, cmd::MaterialZuordnen, 0,
                cmd::Umrandung, cmd::CadLinien, cmd::Beschriftung},
               16);
    addToolBar(Qt::LeftToolBarArea, m_wndStandardleiste);

    m_wndInfoleiste = new QToolBar("Infoleiste", this);
    m_wndInfoleiste->setObjectName("254");
    auto* box = new QWidget(m_wndInfoleiste);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(15);
    m_Swatch = new QLabel(box);
    m_Swatch->setFixedSize(16, 24);
    m_wndMaterialCombo = new QComboBox(box);
    m_wndMaterialCombo->setObjectName("32700");
    m_wndMaterialCombo->setFixedWidth(250);
    m_wndMaterialCombo->setMaxVisibleItems(20);
    m_wndInfoWert = new QLineEdit(box);
    m_wndInfoWert->setObjectName("32701");
    m_wndInfoWert->setFixedSize(50 + 40, 24);
    m_wndInfoMasse = new QLineEdit(box);
    m_wndInfoMasse->setObjectName("32702");
    m_wndInfoMasse->setFixedSize(140 + 40, 24);
    m_wndInfoAlgorithmus = new QLineEdit(box);
    m_wndInfoAlgorithmus->setObjectName("32702a");
    m_wndInfoAlgorithmus->setFixedSize(120, 24);
    for (QLineEdit* e : {m_wndInfoWert, m_wndInfoMasse, m_wndInfoAlgorithmus}) e->setReadOnly(true);
    auto* swatchAndCombo = new QHBoxLayout;
    // No gap between the two, so that the swatch sits directly against the box it belongs to; the
    // outer row keeps its 15 pixels between the other fields.
    swatchAndCombo->setSpacing(0);
    swatchAndCombo->addWidget(m_Swatch);
    swatchAndCombo->addWidget(m_wndMaterialCombo);
    row->addLayout(swatchAndCombo);
    row->addWidget(m_wndInfoWert);
    row->addWidget(m_wndInfoMasse);
    row->addWidget(m_wndInfoAlgorithmus);
    m_wndInfoleiste->addWidget(box);
    // With the info bar in a row of its own it may be docked on all four sides, otherwise only at
    // the top or bottom.
    m_wndInfoleiste->setAllowedAreas(m_bZweizeilig ? Qt::AllToolBarAreas : Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // This signal also comes when the program changes the selection, so the swatch follows both
    // kinds of change. It does not come when the index stays the same, which is why the combo
    // methods below also redraw directly.
    connect(m_wndMaterialCombo, &QComboBox::currentIndexChanged, this, [this] { DrawMaterialSwatch(); });
    // a choice gives the keys back to the window, so that F2 and the rest reach the view at once
    connect(m_wndMaterialCombo, &QComboBox::activated, this, [this] {
        // Unlike currentIndexChanged, activated is sent only for a choice by the user, so filling
        // the box from the program does not move the focus. The test covers a window that has no
        // central widget yet.
        if (centralWidget()) centralWidget()->setFocus();
    });

    m_wndWerkzeugleiste = new QToolBar("Werkzeugleiste", this);
    m_wndWerkzeugleiste->setObjectName("302");
    addButtons(m_wndWerkzeugleiste,
               {cmd::Materialfelder, cmd::Temperaturfelder, cmd::Waermestromfelder, cmd::Isothermen, 0,
                cmd::Feuchtefelder, cmd::Dampfstromfelder, cmd::Tauwasser, cmd::Isobaren, 0, cmd::OhneFelder,
                cmd::Hintergrundbild, cmd::ZellInfo, cmd::Materialdatenbank, 0, cmd::ZellenFuellen,
                cmd::FlaecheFuellen, cmd::CadLinienFuellen, 0, cmd::ZoomIn, cmd::ZoomOut, cmd::Vollbild,
                cmd::Verschieben, 0, cmd::StartZufall},
               19);
    addToolBar(Qt::TopToolBarArea, m_wndWerkzeugleiste);
    // Bars added to the same area follow each other in one row, so the tools bar has to be added
    // first. The break starts a second row for the info bar; it is left out in one-row mode and
    // whenever the ZKW bar is present.
    if (!m_bZweizeilig || zkwArt5) {
        addToolBar(Qt::TopToolBarArea, m_wndInfoleiste);
    } else {
        addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, m_wndInfoleiste);
    }
    // The box is still empty at this point, so this gives the swatch its grey starting state.
    DrawMaterialSwatch();
}

std::string CMainFrameWnd::OnToolTipText(int command) const {
    const QAction* a = Action(command);
    if (!a) return std::string();
    // the command's string "status\ntip", translated as one text; the tip is its second line
    const std::string text = TranslateCompound(a->statusTip().toStdString() + "\n" + a->toolTip().toStdString());
    const size_t line = text.find('\n');
    // If the translation contains no line break, the whole text serves as the tip.
    const std::string tip = line == std::string::npos ? text : text.substr(line + 1);
    // the tip fits the notification's buffer of 80 characters: at most 79 and its end
    std::size_t end = 0;
    // Each decodeUtf8 call moves end past one whole character, so the cut never falls inside a
    // multi-byte one. A tip of 100 characters with a single two-byte "ü" among the first 79 is cut
    // after 80 bytes; a shorter tip ends the loop early and is returned whole.
    for (int n = 0; n < 79 && end < tip.size(); ++n) platform::decodeUtf8(tip, end);
    return tip.substr(0, end);
}

// Replaces the tip of the filtered bar buttons by the translated one. Returning true stops the
// button from showing its own tip afterwards; other events and other widgets go on to the base
// class. The command number comes from the action's data, where AddCommand stored it.
bool CMainFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        if (auto* button = qobject_cast<QToolButton*>(watched); button && button->defaultAction()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(OnToolTipText(button->defaultAction()->data().toInt())), button);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrameWnd::closeEvent(QCloseEvent* event) {
    // Without a handler the window closes unasked. Ignoring the event is what keeps the window
    // open, so the base class must not be called after a refusal.
    if (m_CloseHandler && !m_CloseHandler()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Returns null for a number that was not registered or was removed by ClearMenu, so callers have
// to test the result.
QAction* CMainFrameWnd::Action(int command) const {
    const auto it = m_Actions.find(command);
    return it == m_Actions.end() ? nullptr : it->second;
}

void CMainFrameWnd::ClearMenu() {
    menuBar()->clear();
    // Clearing the menu bar alone would leave the actions attached to the window with their keys
    // still working. deleteLater waits for the event loop, so an action whose own signal led here
    // is not destroyed while it is still emitting. The map is emptied at once, so Action no longer
    // hands out the dying pointers.
    for (auto& [c, a] : m_Actions) {
        removeAction(a);
        a->deleteLater();
    }
    m_Actions.clear();
}

// Common entry for menu items, keys, buttons and direct calls. The handler's return value is not
// used, and without a handler other numbers have no effect of their own. The update runs after
// every command, so marks and enabled states reflect whatever the command changed.
void CMainFrameWnd::OnCommand(int command) {
    switch (command) {
    case cmd::Standardleiste: OnStandardleiste(); break;
    case cmd::Werkzeugleiste: OnWerkzeugleiste(); break;
    case cmd::Infoleiste: OnInfoleiste(); break;
    case cmd::ApplyBarVisibility: ApplyBarVisibility(); break;
    case cmd::FocusMaterial: FocusMaterialCombo(); break;
    default:
        if (m_Handler) m_Handler(command);
        break;
    }
    UpdateCommandUi();
}

void CMainFrameWnd::ShowDocumentTitle(const std::string& name, bool modified) {
    // Qt shows the "[*]" placeholder as the changed mark while setWindowModified is true and hides
    // it otherwise. For a project "Wand" the title is "Wand[*] – Tarnix"; with a caption set, the
    // project name does not appear at all.
    setWindowTitle(m_Caption.empty() ? QString::fromStdString(name) + QStringLiteral("[*] \u2013 Tarnix")
                                     : QString::fromStdString(m_Caption) + QStringLiteral("[*]"));
    setWindowModified(modified);
}

void CMainFrameWnd::SetCaption(const std::string& text) {
    m_Caption = text;
    // An empty text only drops the caption; the project's title returns with the next call of
    // ShowDocumentTitle.
    if (!text.empty()) setWindowTitle(QString::fromStdString(text) + QStringLiteral("[*]"));
}

// ---- material combo box ----

void CMainFrameWnd::AddMaterialToCombo(const std::string& name) {
    const QString text = QString::fromStdString(name);
    // Steps past all entries that are less than or equal to the name, so a duplicate lands behind
    // its equal: "Beton" added to "Alu", "Beton", "Holz" goes to index 2. The comparison is by
    // bytes, so capitals sort before small letters and umlauts after "z".
    int i = 0;
    while (i < m_wndMaterialCombo->count() && m_wndMaterialCombo->itemText(i).toStdString() <= name) ++i;
    m_wndMaterialCombo->insertItem(i, text); // the box keeps its entries sorted
    // Selects the first entry, not the new one; to select the added material, call
    // SelectMaterialInCombo afterwards.
    m_wndMaterialCombo->setCurrentIndex(0);
    DrawMaterialSwatch();
}

void CMainFrameWnd::ClearMaterialCombo() {
    // Emptying the box sets its index to -1, and the resulting signal repaints the swatch in grey.
    if (m_wndMaterialCombo->count() > 0) m_wndMaterialCombo->clear();
}

int CMainFrameWnd::GetMaterialComboCount() const {
    return m_wndMaterialCombo->count();
}

std::string CMainFrameWnd::GetMaterialComboText(int i) const {
    if (i < 0 || i >= m_wndMaterialCombo->count()) return std::string();
    return m_wndMaterialCombo->itemText(i).toStdString();
}

std::string CMainFrameWnd::GetSelectedMaterial() const {
    return m_wndMaterialCombo->currentText().toStdString();
}

void CMainFrameWnd::SelectMaterialInCombo(const std::string& name) {
    const int i = m_wndMaterialCombo->findText(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An unknown name leaves the selection as it was. The redraw below runs in both cases, because
    // the material's colour may have changed while its index did not.
    if (i >= 0) m_wndMaterialCombo->setCurrentIndex(i);
    DrawMaterialSwatch();
}

void CMainFrameWnd::ShowMaterialCombo(bool show) {
    m_wndMaterialCombo->setVisible(show);
    m_Swatch->setVisible(show);
}

void CMainFrameWnd::FocusMaterialCombo() {
    m_wndMaterialCombo->setFocus();
}

// Repaints the field from the current selection, the project's materials and g_useColours. The
// result is grey for an empty box, white for a name that no project material carries, the
// material's colour if g_useColours is 1, and its hatch otherwise. Call it again after any of
// these inputs changes.
void CMainFrameWnd::DrawMaterialSwatch() {
    QPixmap field(16, 24);
    const bool empty = m_wndMaterialCombo->count() == 0;
    const CMATERIAL* material = nullptr;
    if (!empty) {
        // The box stores only names, so the material is searched by name, and the first match ends
        // the loop.
        const std::string name = GetSelectedMaterial();
        for (int i = 0; i < g_ProjectMaterials.GetSize() && !material; ++i)
            if (g_ProjectMaterials.GetMaterialName(i) == name) material = g_ProjectMaterials.GetAt(i);
    }
    // A new pixmap has undefined content, so each of the branches below has to cover the whole
    // rectangle.
    QPainter p(&field);
    const QRect r(0, 0, 16, 24);
    if (empty) {
        p.fillRect(r, QColor(192, 192, 192));
    } else if (g_useColours == 1 || !material) {
        p.fillRect(r, material ? FromColorref(static_cast<COLORREF>(material->m_Farbe)) : QColor(Qt::white));
    } else {
        const int n = material->m_Schraffur;
        // A hatch number outside the table falls back to id 0: with 10 bitmaps, both -1 and 10
        // give 0.
        const int id = n >= 0 && static_cast<size_t>(n) < g_HatchBitmaps.size() ? g_HatchBitmaps[static_cast<size_t>(n)] : 0;
        hatches::FillHatch(p, r, id);
    }
    if (!empty) {
        p.setPen(Qt::black);
        // A one-pixel pen draws one pixel beyond the width and height of a rectangle. Reducing 16
        // x 24 to 15 x 23 keeps the right and lower edges inside the field.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // The painter has to finish before the label takes the pixmap, which must not be shared while
    // it is being painted on.
    p.end();
    m_Swatch->setPixmap(field);
}

// ---- read-outs ----

void CMainFrameWnd::ShowInfoValue(double value, int kind) {
    // Kind 2 empties the field, kind 3 adds the unit, and other kinds show the number alone. The
    // width of 7 pads on the left, so 20 becomes "  20.00".
    std::string text;
    if (kind == 3)
        text = platform::formatC("%7.2f", value) + " °C";
    else if (kind != 2)
        text = platform::formatC("%7.2f", value);
    m_wndInfoWert->setText(QString::fromStdString(text));
}

// The signs and letters are fixed characters of the format, not taken from the values: kind 1 with
// 5 and 20 gives "-5.00    +20.00  ". Kind 4 uses only a, and an unlisted kind empties the field.
void CMainFrameWnd::ShowInfoPair(double a, double b, int kind) {
    std::string text;
    switch (kind) {
    case 1: text = platform::formatC("-%-7.2f +%-7.2f", a, b); break;
    case 2: text = platform::formatC("b:%-7.2f h:%-7.2f", a, b); break;
    case 4: text = platform::formatC("-%-7.2f", a); break;
    default: break;
    }
    m_wndInfoMasse->setText(QString::fromStdString(text));
}

void CMainFrameWnd::UpdateAlgorithmText() {
    SetStatusText(g_RechnenAlt == 1 ? "10077-2" : "10077-2 (2004)");
}

// Writes to the third read-out of the info bar, the same field that UpdateAlgorithmText fills, so
// the later call wins. The status bar at the bottom is served by ShowStatusMessage.
void CMainFrameWnd::SetStatusText(const std::string& text) {
    m_wndInfoAlgorithmus->setText(QString::fromStdString(text));
}

void CMainFrameWnd::ShowStatusMessage(const std::string& text) {
    // statusBar() creates the bar on first use, so a message also works in a frame that was built
    // without the menu.
    statusBar()->showMessage(QString::fromStdString(TranslateCompound(text)));
}

std::string CMainFrameWnd::InfoValueText() const {
    return m_wndInfoWert->text().toStdString();
}
std::string CMainFrameWnd::InfoPairText() const {
    return m_wndInfoMasse->text().toStdString();
}
std::string CMainFrameWnd::AlgorithmText() const {
    return m_wndInfoAlgorithmus->text().toStdString();
}

// ---- bars ----

void CMainFrameWnd::OnStandardleiste() {
    // Changes only the flag and the bar. The check mark follows in UpdateCommandUi, which
    // OnCommand calls afterwards; a direct caller has to do that itself. The other two bar toggles
    // work the same way.
    m_bStandardleiste = m_bStandardleiste ? 0 : 1;
    ApplyBarVisibility();
}

void CMainFrameWnd::OnWerkzeugleiste() {
    m_bWerkzeugleiste = m_bWerkzeugleiste ? 0 : 1;
    ApplyBarVisibility();
}

void CMainFrameWnd::OnInfoleiste() {
    m_bInfoleiste = m_bInfoleiste ? 0 : 1;
    ApplyBarVisibility();
}

// Brings the bars in line with the three public flags, so it has to be called after one of them is
// set from outside. It needs the bars to exist.
void CMainFrameWnd::ApplyBarVisibility() {
    m_wndStandardleiste->setVisible(m_bStandardleiste != 0);
    m_wndWerkzeugleiste->setVisible(m_bWerkzeugleiste != 0);
    m_wndInfoleiste->setVisible(m_bInfoleiste != 0);
}

// ---- check marks ----

void CMainFrameWnd::SetMenuCheck(int command, bool checked) {
    // Makes the action checkable first, so the mark can show even on an item added without one. No
    // command is run by this, since setChecked does not emit triggered.
    if (QAction* a = Action(command)) {
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

bool CMainFrameWnd::GetMenuCheck(int command) const {
    const QAction* a = Action(command);
    return a && a->isChecked();
}

// The old state is read from the mark, not from the flag: with the mark on and the flag at 0, the
// result is mark off and flag 0. The command has to be registered, as an unknown one reads as
// unchecked each time.
void CMainFrameWnd::PlainToggle(int command, int& flag) {
    const bool now = !GetMenuCheck(command);
    SetMenuCheck(command, now);
    flag = now ? 1 : 0;
}

void CMainFrameWnd::ExclusiveToggle(int command, int& flag, int otherCommand, int& otherFlag) {
    PlainToggle(command, flag);
    // The other command is cleared only when this one is switched on. Both can therefore be off,
    // but this call never leaves both on.
    if (flag) {
        SetMenuCheck(otherCommand, false);
        otherFlag = 0;
    }
}

// Returns false for an unregistered command and for the choice that is already ticked, so a caller
// can skip the redraw. Choosing Schraffur while Farben is ticked swaps the two marks, sets
// g_useColours to 0 and returns true. The swatch picks up the new value at its next
// DrawMaterialSwatch.
bool CMainFrameWnd::RadioColours(int command) {
    if (!HasMenuItem(command) || GetMenuCheck(command)) return false;
    const bool colours = command == cmd::Farben;
    SetMenuCheck(cmd::Farben, colours);
    SetMenuCheck(cmd::Schraffur, !colours);
    g_useColours = colours ? 1 : 0;
    return true;
}

// Leaves exactly one of the two marks set, with g_RechnenAlt 1 belonging to Algorithmus10077. If
// neither is ticked yet, the else branch selects Algorithmus10077.
void CMainFrameWnd::ToggleAlgorithm() {
    if (GetMenuCheck(cmd::Algorithmus10077)) {
        SetMenuCheck(cmd::Algorithmus2004, true);
        SetMenuCheck(cmd::Algorithmus10077, false);
        g_RechnenAlt = 0;
    } else {
        SetMenuCheck(cmd::Algorithmus10077, true);
        SetMenuCheck(cmd::Algorithmus2004, false);
        g_RechnenAlt = 1;
    }
    UpdateAlgorithmText();
}

void CMainFrameWnd::ToggleGitterVoll() {
    PlainToggle(cmd::GitterVoll, g_showFullGrid);
}

// Needed after flags were changed without the toggles: these read the mark, so a stale mark would
// make the next click go the wrong way. The two colour items are set separately because one flag
// drives both marks in opposite directions.
void CMainFrameWnd::UpdateMenuChecks() {
    for (const DisplayFlag& f : DisplayFlags())
        if (f.flag) SetMenuCheck(f.command, *f.flag != 0);
    SetMenuCheck(cmd::Farben, g_useColours != 0);
    SetMenuCheck(cmd::Schraffur, g_useColours == 0);
    UpdateCommandUi();
}

void CMainFrameWnd::UpdateDisplayChecks() {
    // Takes only entries marked followsFlag; the marks of the others are left alone until
    // UpdateMenuChecks runs.
    for (const DisplayFlag& f : DisplayFlags())
        if (f.flag && f.followsFlag) SetMenuCheck(f.command, *f.flag != 0);
}

void CMainFrameWnd::UpdateCommandUi() {
    // Without an availability function the enabled states stay as they are. Disabling an action
    // also greys its bar button and switches off its key.
    if (m_Available)
        for (auto& [c, a] : m_Actions) a->setEnabled(m_Available(c));
    UpdateDisplayChecks();
    SetMenuCheck(cmd::Standardleiste, m_bStandardleiste != 0);
    SetMenuCheck(cmd::Werkzeugleiste, m_bWerkzeugleiste != 0);
    SetMenuCheck(cmd::Infoleiste, m_bInfoleiste != 0);
    // Comes after UpdateDisplayChecks, so the document's own setting has the last word on this
    // mark. Without a document the mark is left unchanged.
    if (g_pDoc) SetMenuCheck(cmd::MinMaxOFT, g_pDoc->GetAnzeigeMinMaxOFT() != 0);
}
