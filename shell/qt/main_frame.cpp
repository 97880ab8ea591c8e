// The main form: its design, the start-up order, the command line, choosing modules and the
// other actions of the menu.
#include "shell/qt/main_frame.h"

#include "shell/qt/copy_window.h"
#include "shell/qt/impressum.h"
#include "shell/qt/localization.h"
#include "shell/qt/win_pos_reg.h"

#include "shell/command_line.h"
#include "shell/database_connect.h"
#include "shell/deployment.h"
#include "shell/file_utils.h"
#include "shell/installation.h"
#include "shell/reg_manager.h"
#include "shell/text_control.h"

#include "langupdate/revprobe/revprobe.h"
#include "outside/advertisement/advertisement.h"
#include "outside/database/database.h"
#include "outside/profwork/profwork.h"
#include "platform/host_services.h"
#include "platform/winpath.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

// Builds the shell's main window in code, runs the start-up and turns clicks, menu items and
// command-line switches into module changes. The constructor creates the widgets, translates them
// and then runs TntFormCreate; showing the window leads to the update check, and the first paint
// queues the command line. Clicks and switches go through RunModuleById, which triggers a menu
// action, and that action ends in actModuleExecute. They are tied together by the "tag" property
// that SetupModuleButton puts on actions, panels and labels, so it must run before a module can be
// chosen.
TMainframe* Mainframe = nullptr;

namespace {

// The constructor stamps this group index on the shell's own menu entries, submenus included,
// through SetMenuGroupIndex.
constexpr int kMenuGroupShell = 50;
// Red sits in the lowest byte. 2890250 is 0x2C1A0A, which tcolor turns into red 10, green 26, blue
// 44.
constexpr int kButtonColour = 2890250, kActiveColour = 4535334, kFontColour = 6710886, kStartColour = 2233346;
bool g_firstPaint = true; // cleared by the first paint of the main form

// A colour value of the form design: 0x00BBGGRR.
QColor tcolor(int c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A null object or one without the property yields 0, so 0 serves throughout as "no module".
int tagOf(const QObject* o) {
    return o ? o->property("tag").toInt() : 0;
}

void setTag(QObject* o, int tag) {
    o->setProperty("tag", tag);
}

// Background and text colour of a panel and the labels it holds.
void setPanelColours(QFrame* panel, int back, const QColor& font) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, tcolor(back));
    p.setColor(QPalette::WindowText, font);
    panel->setPalette(p);
    // The search is recursive, so labels in nested panels are recoloured too. Each label gets its
    // own palette because it may already carry one that would hide the panel's text colour.
    for (QLabel* l : panel->findChildren<QLabel*>()) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, font);
        l->setPalette(lp);
    }
}

QFrame* makePanel(QWidget* parent, const char* name, const QRect& r) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setGeometry(r);
    // Without this the Window colour that setPanelColours changes would not be painted, as a child
    // widget is transparent by default.
    f->setAutoFillBackground(true);
    f->setFrameShape(QFrame::NoFrame);
    f->setPalette(QPalette(Qt::white));
    return f;
}

constexpr int kCaptionInset = 7; // the caption's distance from the button's left (and right) edge

QFont buttonFont() {
    QFont f(QStringLiteral("Arial"));
    // The size has to be set in pixels: fitCaptions counts down from pixelSize(), which is -1 for
    // a font sized in points.
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

// A module button's caption: it spans the button but for the inset on either side.
QLabel* makeLabel(QFrame* panel, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, panel);
    l->setObjectName(QLatin1String(name));
    l->setFont(buttonFont());
    l->setAttribute(Qt::WA_TranslucentBackground);
    // On a button of 170 by 33 the caption gets 170 - 2 * 7 = 156 pixels in width and 33 - 4 = 29
    // in height. The 156 is the limit that fitCaptions measures against.
    l->setGeometry(kCaptionInset, 2, panel->width() - 2 * kCaptionInset, panel->height() - 4);
    return l;
}

// The module buttons' captions in one face that shows each of them whole: the designed face
// where it fits, else a narrower one, then smaller ones (the design's Arial is not on every
// system, and its stand-ins run wider).
void fitCaptions(const std::vector<QLabel*>& labels) {
    if (labels.empty()) return;
    const QFont designed = labels.front()->font();
    const auto fits = [&](const QFont& f) {
        const QFontMetrics m(f);
        return std::all_of(labels.begin(), labels.end(),
                           [&](QLabel* l) { return m.horizontalAdvance(l->text()) <= l->width(); });
    };
    QFont chosen = designed;
    // From the designed 11 pixels down to 8, normal, semi-condensed and condensed widths are tried
    // at each size, so a narrower face is preferred to a smaller one. The inner break leaves a
    // fitting font in chosen, and the outer condition then ends the search. If nothing fits, the
    // condensed 8 pixel face remains.
    for (int pixels = designed.pixelSize(); pixels >= 8 && !fits(chosen); --pixels)
        for (int stretch : {int(QFont::Unstretched), int(QFont::SemiCondensed), int(QFont::Condensed)}) {
            chosen = designed;
            chosen.setPixelSize(pixels);
            chosen.setStretch(stretch);
            if (fits(chosen)) break;
        }
    // One font goes to all the labels, so the longest caption decides the look of the whole row.
    for (QLabel* l : labels)
        l->setFont(chosen);
}

// A picture of the installation beside the program, or the firm's name in its place; a picture
// larger than `room` (where given) is shown scaled down into it.
QLabel* makeImage(QWidget* parent, const char* name, const QPoint& at, const char* file, QSize room = {}) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setProperty("mlClassName", QStringLiteral("TImage"));
    // A file that is missing or unreadable leaves a null pixmap, which leads to the text below
    // instead of an error. A default-constructed room is an invalid QSize, so calls without one
    // keep the picture's own size.
    QPixmap pix(QString::fromStdString(platform::resolvePath(shellutil::GetModuleDir() + file)));
    if (!pix.isNull() && room.isValid() && (pix.width() > room.width() || pix.height() > room.height()))
        pix = pix.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!pix.isNull())
        l->setPixmap(pix);
    else
        l->setText(QStringLiteral("SOLVANQ"));
    l->move(at);
    // The label must have its content before this, since its size is taken from the picture or the
    // text.
    l->adjustSize();
    return l;
}

QAction* makeAction(QObject* owner, const char* name, const char* category, const QString& caption,
                    const QString& hint) {
    auto* a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    a->setProperty("mlClassName", QStringLiteral("TAction"));
    a->setProperty("category", QLatin1String(category));
    a->setStatusTip(hint);
    a->setToolTip(hint);
    return a;
}

// A menu item linked to an action: it shows the action's caption and hint and executes it.
QAction* linkItem(QMenu* menu, const char* name, QAction* action) {
    // The item is a separate QAction owned by the menu, not the action itself, so it keeps its own
    // object name.
    auto* item = menu->addAction(action->text());
    item->setObjectName(QLatin1String(name));
    item->setStatusTip(action->statusTip());
    // Caption and hint flow from the action to the item, so a later change to the action reaches
    // the menu. The item is the connection's context, which ends the link when the item is
    // destroyed.
    QObject::connect(action, &QAction::changed, item, [item, action] {
        item->setText(action->text());
        item->setStatusTip(action->statusTip());
    });
    // Clicks flow the other way: the item has no handler of its own and triggers the action, so
    // whatever is connected to the action runs once for menu and buttons alike.
    QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
    return item;
}

QAction* separator(QMenu* menu, const char* name) {
    QAction* s = menu->addSeparator();
    s->setObjectName(QLatin1String(name));
    return s;
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

} // namespace

// ---- design ----------------------------------------------------------------------------------

void TMainframe::buildForm() {
    setObjectName(QStringLiteral("Mainframe"));
    setWindowTitle(QStringLiteral("SOLVANQ – Fenolux 2.0"));
    resize(1227, 768);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    pnlCaption = makePanel(central, "pnlCaption", QRect(0, 0, 1227, 74));
    pnlCaption->setFixedHeight(74);
    pnlCaption->setMouseTracking(true);
    column->addWidget(pnlCaption);
    // the logo keeps clear of the first module button
    constexpr int kFirstButtonX = 162, kLogoX = 16, kLogoY = 12;
    // The room works out at 162 - 16 - 6 = 140 pixels in width and 74 - 2 * 12 = 50 in height. A
    // larger picture is scaled into that, keeping its proportions.
    imgInetLink = makeImage(pnlCaption, "imgInetLink", {kLogoX, kLogoY}, "logo.png",
                            QSize(kFirstButtonX - kLogoX - 6, 74 - 2 * kLogoY));
    imgInetLink->setCursor(Qt::PointingHandCursor);
    imgInetLink->setToolTip(QStringLiteral("Hier gelangen Sie auf die SOLVANQ-Hompage"));

    struct Button {
        const char* panel;
        int x;
        const char* label;
        const char* caption;
        QFrame** p;
        QLabel** l;
    };
    // The last two columns hold the addresses of the form's member pointers, so the loop below can
    // create the widgets and fill the members in one pass. The buttons are 170 wide and start 172
    // apart (162, 334, 506, 678, 850), which leaves 2 pixel gaps and puts pnlRightLine at 1022.
    const Button buttons[] = {
        {"pnlButtonProdukte", kFirstButtonX, "lblButtonProdukte", "PRODUKTE", &pnlButtonProdukte, &lblButtonProdukte},
        {"pnlButtonSchnittgen", 334, "lblButtonSchnitt", "SCHNITTGENERIERUNG", &pnlButtonSchnittgen,
         &lblButtonSchnitt},
        {"pnlButtonUWertRechn", 506, "lblButtonUWert", "U-WERT- / STATIKRECHNER", &pnlButtonUWertRechn,
         &lblButtonUWert},
        {"pnlButtonWandanschl", 678, "lblButtonWandanschl", "WANDANSCHLUSS", &pnlButtonWandanschl,
         &lblButtonWandanschl},
        {"pnlButtonAusschreib", 850, "lblButtonAusschreibung", "AUSSCHREIBUNG", &pnlButtonAusschreib,
         &lblButtonAusschreibung},
    };
    for (const Button& b : buttons) {
        *b.p = makePanel(pnlCaption, b.panel, QRect(b.x, 23, 170, 33));
        (*b.p)->setFont(buttonFont());
        setPanelColours(*b.p, kButtonColour, tcolor(kFontColour));
        *b.l = makeLabel(*b.p, b.label, QString::fromUtf8(b.caption));
    }
    pnlRightLine = makePanel(pnlCaption, "pnlRightLine", QRect(1022, 23, 193, 33));
    setPanelColours(pnlRightLine, kButtonColour, tcolor(kFontColour));
    pnlTX = makePanel(pnlCaption, "pnlTX", QRect(120, 7, 25, 25));
    imgInetLink->raise(); // the text editor's panel lies within the logo's place, beneath it

    pnlContainer = makePanel(central, "pnlContainer", QRect(0, 74, 1227, 694));
    QFont containerFont = pnlContainer->font();
    containerFont.setPixelSize(15);
    pnlContainer->setFont(containerFont);
    auto* row = new QHBoxLayout(pnlContainer);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch factor gives the container the height left over by the caption bar, or all of it
    // while that bar is hidden.
    column->addWidget(pnlContainer, 1);

    pnlStart = makePanel(pnlContainer, "pnlStart", QRect(0, 0, 1227, 694));
    row->addWidget(pnlStart);
    imgStartLogo = makeImage(pnlStart, "imgStartLogo", {19, 30}, "logo.png");
    imgStartLogo->setCursor(Qt::PointingHandCursor);
    imgStartLogo->setToolTip(imgInetLink->toolTip());
    cbModuleSelect = new QComboBox(pnlStart);
    cbModuleSelect->setObjectName(QStringLiteral("cbModuleSelect"));
    cbModuleSelect->setGeometry(154, 368, 145, 22);
    cbModuleSelect->setFrame(false);
    pnlFlashLogo = makePanel(pnlStart, "pnlFlashLogo", QRect(154, 144, 513, 201));
    imgFlashLogo = makeImage(pnlFlashLogo, "imgFlashLogo", {0, 0}, "startlogo.png");
    // makeImage has sized the label to its content; this sets it back to the full area of
    // pnlFlashLogo.
    imgFlashLogo->resize(513, 201);

    actProdukte = makeAction(this, "actProdukte", "Module", QStringLiteral("Produkte"),
                             QStringLiteral("Aufruf des Moduls Produkte"));
    actAusschreib = makeAction(this, "actAusschreib", "Module", QStringLiteral("Ausschreibung"),
                               QStringLiteral("Aufruf des Moduls Ausschreibung"));
    actSchnittgen = makeAction(this, "actSchnittgen", "Module", QStringLiteral("Schnittgenerierung"),
                               QStringLiteral("Aufruf des Moduls Schnittgenerierung"));
    actUWertRechn = makeAction(this, "actUWertRechn", "Module", QStringLiteral("U-Wert- / Statikrechner"),
                               QStringLiteral("Aufruf des Moduls U-Wert-Berechnung"));
    actWandanschl = makeAction(this, "actWandanschl", "Module", QStringLiteral("Wandanschluss"),
                               QStringLiteral("Aufruf des Moduls Wandanschluss"));
    actProgUpdate = makeAction(this, "actProgUpdate", "Common", QStringLiteral("Update"),
                               QStringLiteral("Aufruf der Update-Funktion"));
    actClose = makeAction(this, "actClose", "Common", QStringLiteral("Beenden"),
                          QStringLiteral("Beenden des Programms"));
    actAbout = makeAction(this, "actAbout", "Common", QString::fromUtf8("Info über..."), QString());
    actManual = makeAction(this, "actManual", "Common", QStringLiteral("Anleitung..."), QString());

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    Module1 = bar->addMenu(QStringLiteral("Inhalte"));
    Module1->setObjectName(QStringLiteral("Module1"));
    Profilserien1 = linkItem(Module1, "Profilserien1", actProdukte);
    Schnittgenerierung1 = linkItem(Module1, "Schnittgenerierung1", actSchnittgen);
    UWertBerechnung1 = linkItem(Module1, "UWertBerechnung1", actUWertRechn);
    Wandanschluss1 = linkItem(Module1, "Wandanschluss1", actWandanschl);
    Ausscheibung1 = linkItem(Module1, "Ausscheibung1", actAusschreib);
    N1 = separator(Module1, "N1");
    Beenden = linkItem(Module1, "Beenden", actClose);
    // This entry sits directly on the menu bar, which linkItem cannot serve because it takes a
    // QMenu, so the link to the action is made by hand.
    update1 = new QAction(actProgUpdate->text(), bar);
    update1->setObjectName(QStringLiteral("update1"));
    update1->setStatusTip(actProgUpdate->statusTip());
    connect(actProgUpdate, &QAction::changed, update1, [this] { update1->setText(actProgUpdate->text()); });
    connect(update1, &QAction::triggered, actProgUpdate, &QAction::trigger);
    bar->addAction(update1);
    N2 = bar->addMenu(QStringLiteral("?"));
    N2->setObjectName(QStringLiteral("N2"));
    Infober1 = linkItem(N2, "Infober1", actAbout);
    N3 = separator(N2, "N3");
    Hilfe1 = linkItem(N2, "Hilfe1", actManual);

    // The loop variable is captured by value, so each connection passes its own action on as the
    // sender, and actModuleExecute reads the module from that action's tag.
    for (QAction* a : {actProdukte, actAusschreib, actSchnittgen, actUWertRechn, actWandanschl})
        connect(a, &QAction::triggered, this, [this, a] { actModuleExecute(a); });
    connect(actProgUpdate, &QAction::triggered, this, &TMainframe::actCallUpdateExecute);
    connect(actClose, &QAction::triggered, this, &QWidget::close);
    connect(actAbout, &QAction::triggered, this, &TMainframe::actAboutExecute);
    connect(actManual, &QAction::triggered, this, &TMainframe::actManualExecute);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // and resetting the chooser in TntFormCreate starts no module.
    connect(cbModuleSelect, &QComboBox::activated, this, [this] { pnlButtonClick(cbModuleSelect); });

    for (QWidget* w : {static_cast<QWidget*>(pnlCaption), static_cast<QWidget*>(imgInetLink),
                       static_cast<QWidget*>(imgStartLogo), static_cast<QWidget*>(cbModuleSelect)})
        w->installEventFilter(this);
    // The captions lying on the module buttons get their filter later, in SetupModuleButton.
    for (QFrame* p : {pnlButtonProdukte, pnlButtonSchnittgen, pnlButtonUWertRechn, pnlButtonWandanschl,
                      pnlButtonAusschreib, pnlRightLine})
        p->installEventFilter(this);
}

// ---- start-up --------------------------------------------------------------------------------

TMainframe::TMainframe(std::vector<std::string> args) : m_args(std::move(args)) {
    // The widgets must exist before translateForm walks the form, and the localization must exist
    // before TntFormCreate, which takes its texts from it.
    buildForm();
    FLocalization = std::make_unique<CLocalization>("Mainframe");
    FLocalization->translateForm(this, true);
    // The translation gives every text the default black: the start page's dark ground keeps white
    // text (the firm's name stands in for a missing picture there).
    setPanelColours(pnlStart, kStartColour, Qt::white);
    setPanelColours(pnlFlashLogo, kStartColour, Qt::white);
    for (QAction* item : menuBar()->actions())
        SetMenuGroupIndex(item, kMenuGroupShell);
    // The two localisations set up here are given back in the destructor by their Free_
    // counterparts.
    Init_ProfworkLocalization();
    Init_ProfworkEditLocalization();
    // The text editor's panel takes the caption bar's background so that it does not stand out
    // from it.
    QPalette p = pnlTX->palette();
    p.setColor(QPalette::Window, pnlCaption->palette().color(QPalette::Window));
    pnlTX->setPalette(p);
    FFlash = nullptr;
    // Set before TntFormCreate, so that code called during creation can already reach the form
    // through the global.
    Mainframe = this;
    TntFormCreate();
}

void TMainframe::TntFormCreate() {
    platform::WaitCursor wait;
    pnlCaption->hide();
    // The first two entries, a heading and a dividing line, carry the value 0, which
    // pnlButtonClick ignores. The module entries follow with their module number.
    cbModuleSelect->addItem(FLocalization->text(8), 0);
    cbModuleSelect->addItem(QStringLiteral("------------"), 0);
    // The calls also set the order of the entries in the chooser, since each one appends its
    // action's text.
    SetupModuleButton(modProducts, actProdukte, pnlButtonProdukte);
    SetupModuleButton(modCutgen, actSchnittgen, pnlButtonSchnittgen);
    SetupModuleButton(modUValue, actUWertRechn, pnlButtonUWertRechn);
    SetupModuleButton(modWallgen, actWandanschl, pnlButtonWandanschl);
    SetupModuleButton(modTender, actAusschreib, pnlButtonAusschreib);
    cbModuleSelect->setCurrentIndex(0);
    // the chooser is as wide as its longest entry, at least as designed
    cbModuleSelect->resize(std::max(cbModuleSelect->width(), cbModuleSelect->sizeHint().width()),
                           cbModuleSelect->height());
    // Fitting has to follow SetupModuleButton, which resets the label fonts, and the translation,
    // which may lengthen the captions.
    fitCaptions({lblButtonProdukte, lblButtonSchnitt, lblButtonUWert, lblButtonWandanschl, lblButtonAusschreibung});
    setPanelColours(pnlRightLine, kButtonColour, tcolor(kFontColour));
    // The tag is not 0, so pnlButtonMouseMove recolours the line along with the buttons, yet it
    // lies outside the 1 to 5 that RunModuleById accepts, so it can start no module.
    setTag(pnlRightLine, 6);

    // Declared before the deployment that uses it, so it is also destroyed after it.
    TCopyWindow copyWindow(FLocalization.get());
    shelldeploy::Deployment deployment(copyWindow);
    deployment.InitLocalUserDir();
    std::string dbProblem;
    // The result may be null, in which case the shell still starts. The form owns the layer and
    // deletes it in the destructor.
    FDBLayer = shelldb::ConnectDatabase(deployment, dbProblem);
    deployment.DeployAutomationFolder();
    deployment.DeployTemplates();
    // Read after the last deployment step, so that the user gets one message with all the problems
    // instead of one for each.
    m_startupProblems = deployment.failures();
    if (!dbProblem.empty()) m_startupProblems.push_back(dbProblem);
    if (!m_startupProblems.empty()) {
        std::string text = "Beim Einrichten der Benutzerdaten und der Datenbank ist ein Fehler aufgetreten:";
        for (const std::string& line : m_startupProblems)
            text += "\n" + line;
        platform::hostServices().messageBox(text, utf8(FLocalization->text(5)), platform::MessageButtons::Ok,
                                            platform::MessageIcon::Warning);
    }

    RegisterTextControl();
    // The advertisement needs the database layer and is left out when there is none.
    if (FDBLayer) InitializeAdvert(this, *FDBLayer, pnlTX);

    // The size must be set before the move, because the centre is worked out from rect(). Both are
    // defaults only: loadWindowPos runs last, so a placement it restores takes precedence.
    resize(1024, height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    apptools::CWinPosReg().loadWindowPos(this);
}

// Ties an action, its button and its chooser entry to one module number. Call it once for each
// module, as every call appends another entry to cbModuleSelect.
void TMainframe::SetupModuleButton(int module, QAction* action, QFrame* panel) {
    if (!action || !panel) return;
    setTag(action, module);
    setTag(panel, module);
    setPanelColours(panel, kButtonColour, tcolor(kFontColour));
    panel->setToolTip(action->statusTip());
    for (QLabel* l : panel->findChildren<QLabel*>()) {
        l->setFont(panel->font());
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // The label lies over most of the panel and receives the mouse itself, so it needs the
        // same tag and the event filter as well.
        setTag(l, module);
        l->installEventFilter(this);
    }
    cbModuleSelect->addItem(action->text(), module);
}

// Works down through submenus by recursion; an entry without a menu ends it, and a null item is
// ignored.
void TMainframe::SetMenuGroupIndex(QAction* item, int groupIndex) {
    if (!item) return;
    item->setProperty(kMenuGroupIndexProperty, groupIndex);
    if (QMenu* sub = item->menu())
        for (QAction* a : sub->actions())
            SetMenuGroupIndex(a, groupIndex);
}

// Asks for consent, tries the registration and then checks the outcome instead of relying on the
// call. Refusing and failing therefore end alike: an error message and a request to terminate.
// Nothing is asked when the control is already registered.
void TMainframe::RegisterTextControl() {
    if (shellutil::IsWin9x() || shelltx::IsTextControlRegistered()) return;
    platform::HostServices& host = platform::hostServices();
    if (host.messageBox(utf8(FLocalization->text(17)), utf8(FLocalization->text(5)),
                        platform::MessageButtons::YesNo,
                        platform::MessageIcon::Information) == platform::MessageAnswer::Yes)
        shelltx::RegisterTextControlRecord();
    if (shelltx::IsTextControlRegistered()) return;
    host.messageBox(utf8(FLocalization->text(16)), utf8(FLocalization->text(5)), platform::MessageButtons::Ok,
                    platform::MessageIcon::Error);
    // The flag lets the caller see the request through terminateRequested(). The quit is queued
    // because it would have no effect before the event loop runs; the rest of TntFormCreate still
    // completes.
    m_terminateRequested = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit); // the loop ends at its first turn
}

void TMainframe::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored, and must not start another update check.
    if (!event->spontaneous()) TntFormShow();
}

void TMainframe::TntFormShow() {
    ShowFlashLogo();
    apptools::CRegManager settings;
    // The check is initialised even if the automatic look-up is switched off; the setting below
    // governs only the look-up.
    upd_initUpdCheck(this, apptools::kUpdateAppKey, settings.getLanguage());
    if (!settings.getUpdateAtProgStart()) return;
    const shellinst::WebAddresses web = shellinst::ReadWebAddresses();
    const std::string local = shellinst::ReadVersionId();
    // Starts as a valid string, so the message form has something to show if the look-up writes
    // nothing.
    char server[27] = "?";
    // At start-up only a differing version opens a window. A failed check stays silent here,
    // unlike in actCallUpdateExecute.
    if (upd_lookForUpdate(web.updateInfo.c_str(), local.c_str(), server, sizeof server) == UPD_OTHER_VERSION)
        upd_showMessageForm(local.c_str(), server, web.updatePage.c_str());
}

void TMainframe::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    TntFormPaint();
}

void TMainframe::TntFormPaint() {
    // The flag belongs to the program, not to the form object, so later repaints never run the
    // command line again.
    if (!g_firstPaint) return;
    g_firstPaint = false;
    // switching modules creates widgets, which must not happen inside a paint
    QTimer::singleShot(0, this, &TMainframe::ParseCommandLine);
}

// Runs the modules in the order in which ModuleSwitches returns them.
void TMainframe::ParseCommandLine() {
    for (int module : shellcmd::ModuleSwitches(m_args))
        RunModuleById(module);
}

// The array position is the module number and must agree with the tags given in TntFormCreate,
// whose calls come in another order. Number 4, for example, triggers actSchnittgen, which leads
// through actModuleExecute to SwitchToModule. Numbers outside 1 to 5 do nothing; position 0 is
// only a filler.
void TMainframe::RunModuleById(int module) {
    QAction* actions[] = {nullptr, actProdukte, actAusschreib, actUWertRechn, actSchnittgen, actWandanschl};
    if (module >= 1 && module <= 5) actions[module]->trigger();
}

// ---- choosing a module -----------------------------------------------------------------------

void TMainframe::actModuleExecute(QObject* sender) {
    platform::WaitCursor wait;
    if (!qobject_cast<QAction*>(sender)) return;
    // The switch comes before the highlight, because repainting the buttons reads FActiveModule.
    SwitchToModule(tagOf(sender));
    HighlightModuleButton(tagOf(sender));
}

void TMainframe::pnlButtonClick(QObject* sender) {
    platform::WaitCursor wait;
    if (sender == cbModuleSelect) {
        const int i = cbModuleSelect->currentIndex();
        // An index of -1 means that nothing is selected, and the value 0 marks the heading and the
        // dividing line; neither starts a module.
        if (i >= 0 && cbModuleSelect->itemData(i).toInt() != 0)
            RunModuleById(cbModuleSelect->itemData(i).toInt());
    } else if (qobject_cast<QFrame*>(sender) || qobject_cast<QLabel*>(sender)) {
        RunModuleById(tagOf(sender));
    }
}

// Repaints the whole row from scratch: the active module's button lit, the others plain, then the
// one under the pointer lit as well. No former hover state has to be remembered. If the sender is
// the caption bar itself, its parent is not pnlCaption, so just the active module stays lit.
void TMainframe::pnlButtonMouseMove(QObject* sender) {
    for (QFrame* p : pnlCaption->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
        // QLabel derives from QFrame, so the search also finds the logo, and it finds pnlTX too;
        // having no tag, both are passed over here.
        if (tagOf(p) == 0) continue;
        if (tagOf(p) == FActiveModule)
            setPanelColours(p, kActiveColour, Qt::white);
        else
            setPanelColours(p, kButtonColour, tcolor(kFontColour));
    }
    auto* panel = qobject_cast<QFrame*>(sender);
    if (panel && panel->parent() == pnlCaption) setPanelColours(panel, kActiveColour, Qt::white);
}

// Reuses the hover painting to light the module's button. If no panel has the number, the colours
// stay as they are.
void TMainframe::HighlightModuleButton(int module) {
    for (QFrame* p : pnlCaption->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (tagOf(p) == module) {
            pnlButtonMouseMove(p);
            return;
        }
}

// Handles the mouse, keyboard and resize events of the child widgets in one place. Apart from the
// Enter key in the chooser, events are passed on, so the widgets still react in their usual way.
bool TMainframe::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == pnlCaption) layoutRightLine();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == imgInetLink || watched == imgStartLogo)
            imgInetLinkClick();
        else if (watched != pnlCaption && watched != cbModuleSelect && watched != pnlRightLine)
            pnlButtonClick(watched);
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        // The bar and its direct children are passed on themselves. A caption lies one level
        // deeper, so its button panel is passed in its place, since pnlButtonMouseMove lights only
        // direct children of the bar.
        if (watched == pnlCaption || watched->parent() == pnlCaption)
            pnlButtonMouseMove(watched);
        else if (watched->parent() && watched->parent()->parent() == pnlCaption)
            pnlButtonMouseMove(watched->parent());
        break;
    case QEvent::KeyPress:
        if (watched == cbModuleSelect) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                pnlButtonClick(cbModuleSelect);
                // Swallows the key, so the chooser does not act on it as well.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainframe::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutRightLine();
}

// With the designed bar of 1227 pixels the width is 1227 - 12 - 1022 = 193. With a bar of 1024 it
// is -10, so the line is resized to 0 and hidden.
void TMainframe::layoutRightLine() {
    // anchored left, top and right: the line reaches to 12 pixels before the caption bar's right
    // edge, and is gone where the bar is too narrow for it (the caption bar's own width counts:
    // it is laid out anew only while it is shown)
    const int width = pnlCaption->width() - 12 - pnlRightLine->x();
    pnlRightLine->resize(std::max(0, width), pnlRightLine->height());
    pnlRightLine->setVisible(width > 0);
}

// ---- other actions ---------------------------------------------------------------------------

void TMainframe::actCallUpdateExecute() {
    try {
        std::string local;
        int result = UPD_CHECK_FAILED;
        char server[27] = "?";
        const shellinst::WebAddresses web = shellinst::ReadWebAddresses();
        {
            // The inner block ends the wait cursor before the message windows open.
            platform::WaitCursor wait;
            upd_initUpdCheck(this, apptools::kUpdateAppKey, apptools::CRegManager().getLanguage());
            local = shellinst::ReadVersionId();
            result = upd_lookForUpdate(web.updateInfo.c_str(), local.c_str(), server, sizeof server);
        }
        // A check asked for by the user is answered whatever the result, even if the versions
        // agree.
        upd_showMessageForm(local.c_str(), server, web.updatePage.c_str());
        // Only a failed check leads to the offer to change the connection settings.
        if (result == UPD_CHECK_FAILED &&
            platform::hostServices().messageBox(utf8(FLocalization->text(9)), "",
                                                platform::MessageButtons::YesNo,
                                                platform::MessageIcon::None) == platform::MessageAnswer::Yes)
            upd_showConnectionCfg();
    } catch (const std::exception&) {
        // the update check never stops the shell
    }
}

void TMainframe::actAboutExecute() {
    TImpressum dialog(nullptr, FLocalization.get());
    dialog.cbUpdateAtProgStart->setChecked(apptools::CRegManager().getUpdateAtProgStart());
    dialog.exec();
    // Stored whichever way the dialog was closed, as the result of exec is not looked at.
    // TntFormShow reads the same setting.
    apptools::CRegManager().setUpdateAtProgStart(dialog.cbUpdateAtProgStart->isChecked());
}

void TMainframe::actManualExecute() {
    // The factory may return null, and then nothing opens. A module obtained here is given back
    // with release, not delete.
    if (IModule* manual = CreateManualDlg()) {
        manual->show(true);
        manual->release();
    }
}

void TMainframe::imgInetLinkClick() {
    platform::WaitCursor wait;
    shellinst::OpenWebAddress(shellinst::ReadWebAddresses().homepage);
}

// With no movie to start or stop, this and StopFlashLogo both leave the still picture visible.
void TMainframe::ShowFlashLogo() {
    imgFlashLogo->setVisible(true);
}

void TMainframe::StopFlashLogo() {
    FFlash = nullptr;
    imgFlashLogo->setVisible(true);
}

// ---- closing ---------------------------------------------------------------------------------

void TMainframe::closeWithoutQuestion() {
    // The flag must be cleared before close(), which reaches closeEvent at once.
    m_askOnClose = false;
    close();
}

// Only an explicit Yes allows the closing; any other answer keeps the window open.
bool TMainframe::TntFormCloseQuery() {
    return platform::hostServices().messageBox(
               utf8(FLocalization->text(19)), utf8(FLocalization->text(18)), platform::MessageButtons::YesNo,
               platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

void TMainframe::closeEvent(QCloseEvent* event) {
    // Every way of closing ends up here, including actClose. Ignoring the event keeps the window
    // open, and in that case no placement is saved.
    if (m_askOnClose && !TntFormCloseQuery()) {
        event->ignore();
        return;
    }
    platform::WaitCursor wait;
    apptools::CWinPosReg().saveWindowPos(this); // while the window is still shown
    event->accept();
}

TMainframe::~TMainframe() {
    Free_ProfworkLocalization();
    Free_ProfworkEditLocalization();
    // Modules are released before the localization and the database layer go, because
    // localization() and databaseLayer() hand out plain pointers that do not keep either alive.
    ReleaseModules();
    FLocalization.reset();
    delete FDBLayer;
    FDBLayer = nullptr;
    FModules.clear();
    // Cleared only if it still points to this form, so that another form registered since then is
    // not lost.
    if (Mainframe == this) Mainframe = nullptr;
}
