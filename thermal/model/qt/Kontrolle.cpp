/*
 * Shows a running calculation in a modeless window: its parameters, a bar chart of the convergence
 * and buttons to interrupt, continue or close. A run starts with InitRechenlauf, reports every
 * step through NeuerSchritt and ends with RechnungBeendet; each updates m_State first and then the
 * widgets from it and the global solver settings. The frame and bars are kept in the image
 * m_Chart, while paintEvent lays the current figures and the footer over it. Parameters can be
 * edited only while the run is interrupted, and OnFortsetzen hands them to m_State.
 */
#include "thermal/model/qt/Kontrolle.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "platform/host_services.h"
#include "platform/numbers.h"
#include "thermal/model/Localisation.h"
#include "thermal/model/Options.h"
#include "thermal/model/qt/QtLocalisation.h"
#include "thermal/model/solver/solver.h"

namespace {

// 352 × 199 dialog units of "MS Sans Serif" 8.
constexpr int kClientWidth = 528;
constexpr int kClientHeight = 324;
// The lowest input field ends at y 108, so the chart begins just beneath the controls.
constexpr int kChartTop = 110;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Text whose top left corner is at (x, y), as the window's text output places it.
void TextAt(QPainter& p, int x, int y, const QString& text) {
    // With clipping off, the rectangle only anchors the text; longer or taller text is still drawn
    // in full.
    p.drawText(QRect(x, y, 600, 14), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// Sized in pixels because the chart's layout is in fixed pixels; the fixed-width face keeps the
// blank-padded scale labels aligned.
QFont ChartFont() {
    QFont f("Courier New");
    f.setPixelSize(10);
    f.setWeight(QFont::DemiBold);
    return f;
}

} // namespace

// The order at the end matters: the widgets and the image must exist before DrawChartFrame and
// OnInitDialog use them. The window then shows itself, so creating it is enough.
CKONTROLLE::CKONTROLLE(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Rechnung ueberwachen");
    setFixedSize(kClientWidth, kClientHeight);
    setModal(false);
    auto label = [this](const char* text, int x, int y, int w) {
        auto* l = new QLabel(text, this);
        l->setGeometry(x, y, w, 16);
        return l;
    };
    auto edit = [this](int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setGeometry(x, y, w, 18);
        return e;
    };
    m_pTitel = label("WAERMESTROMBERECHNUNG", 10, 6, 300);
    label("Relaxfaktor :", 10, 27, 100);
    m_pRelax = edit(112, 26, 50);
    m_pRelaxScroll = new QScrollBar(Qt::Vertical, this);
    m_pRelaxScroll->setGeometry(164, 26, 16, 18);
    // The bar serves as a pair of arrows: resting at 0 in the range -1 to 1, it has room for one
    // step either way.
    m_pRelaxScroll->setRange(-1, 1);
    m_pAutorelax = new QCheckBox("Autorelax", this);
    m_pAutorelax->setGeometry(192, 26, 100, 18);
    label("Rechenschritte :", 10, 49, 100);
    m_pSchritte = edit(112, 48, 50);
    m_pAenderungText = label("Konvergenzforderung Temperaturaenderung  :", 10, 71, 290);
    m_pAenderung = edit(300, 70, 60);
    m_pAenderungEinheit = label("mK", 364, 71, 30);
    m_pBilanzText = label("Konvergenzforderung Waermestromaenderung :", 10, 91, 290);
    m_pBilanz = edit(300, 90, 60);
    m_pBilanzEinheit = label("%", 364, 91, 30);
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // escape before it.
    m_pSchliessen = new QPushButton("Schlie\xC3\x9F"
                                    "en",
                                    this);
    m_pUnterbrechen = new QPushButton("Unterbrechen", this);
    m_pFortsetzen = new QPushButton("Fortsetzen", this);
    m_pUnterbrechen->setGeometry(420, 8, 100, 24);
    m_pFortsetzen->setGeometry(420, 38, 100, 24);
    m_pSchliessen->setGeometry(420, 68, 100, 24);
    for (QPushButton* b : {m_pSchliessen, m_pUnterbrechen, m_pFortsetzen})
        b->setDefault(true);

    connect(m_pUnterbrechen, &QPushButton::clicked, this, [this] { OnUnterbrechen(); });
    connect(m_pFortsetzen, &QPushButton::clicked, this, [this] { OnFortsetzen(); });
    connect(m_pSchliessen, &QPushButton::clicked, this, [this] { OnSchliessen(); });
    connect(m_pAutorelax, &QCheckBox::clicked, this, [this] { OnAutorelax(); });
    connect(m_pRelaxScroll, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepSub)
            OnVScroll(true);
        else if (action == QAbstractSlider::SliderSingleStepAdd)
            OnVScroll(false);
        // At this signal Qt has moved the slider position but not yet taken over the value.
        // Resetting the position keeps the value at 0, so the next click works in either
        // direction.
        m_pRelaxScroll->setSliderPosition(0);
    });

    // The image is as large as the client area, so chart coordinates are the same in the image and
    // in the window.
    m_Chart = QImage(kClientWidth, kClientHeight, QImage::Format_RGB32);
    m_Chart.fill(palette().color(QPalette::Window));
    DrawChartFrame();
    OnInitDialog();
    show();
}

// The globals are cleared only if they still refer to this window; after OnCancel another monitor
// may already be registered.
CKONTROLLE::~CKONTROLLE() {
    if (g_pKontrolle == this) {
        g_pKontrolle = nullptr;
        g_monitorOpen = 0;
    }
}

// All chart positions derive from the client size: the frame runs from (5,110) to (523,319), the
// axes from x 45 to 513. The zero line y0 lies at 110 + 209/2 = 214, the outer lines yt and yb at
// 123 and 306, and yUpper and yLower at 168 and 260, about halfway between.
CKONTROLLE::Geometry CKONTROLLE::ChartGeometry() const {
    Geometry g;
    g.left = 5;
    g.top = kChartTop;
    g.right = kClientWidth - 5;
    g.bottom = kClientHeight - 5;
    g.x0 = g.left + 40;
    g.xr = g.right - 10;
    g.yt = g.top + 13;
    g.y0 = g.top + (g.bottom - g.top) / 2;
    g.yUpper = g.top + 13 + ((g.bottom - g.top) / 2 - 13) / 2;
    g.yLower = g.y0 + (g.bottom - g.y0 - 13) / 2;
    g.yb = g.bottom - 13;
    return g;
}

// Paints over the whole chart and so erases the bars too; a caller that wants to keep them must
// call DrawHistory afterwards.
void CKONTROLLE::DrawChartFrame() {
    const Geometry g = ChartGeometry();
    QPainter p(&m_Chart);
    p.fillRect(QRect(QPoint(g.left, g.top), QPoint(g.right, g.bottom)), Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(QRect(QPoint(g.left, g.top), QPoint(g.right, g.bottom)));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    for (int y : {g.yt, g.yUpper, g.yLower, g.yb, (g.yt + g.yUpper) / 2, (g.yUpper + g.y0) / 2,
                  (g.y0 + g.yLower) / 2, (g.yLower + g.yb) / 2})
        p.drawLine(g.x0, y, g.xr, y);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(g.x0, g.yt, g.x0, g.yb);
    p.drawLine(g.x0, g.y0, g.xr, g.y0);
    p.setFont(ChartFont());
    TextAt(p, g.xr, g.y0, "k");
    const bool vapour = m_State.vapourMarker != 0 || g_vapourRunFlag;
    const char* heat[8] = {" 100%", "  10%", "   1%", " 0.1%", "-0.1%", "  -1%", " -10%", "-100%"};
    const char* pa[8] = {" 100", "  10", "   1", " 0.1", "-0.1", "  -1", " -10", "-100"};
    // One label height for each dotted line, from top to bottom in the order of the two text
    // tables; the offsets centre the text roughly on its line.
    const int ys[8] = {g.yt - 6,
                       (g.yt + g.yUpper) / 2 - 6,
                       g.yUpper - 6,
                       (g.yUpper + g.y0) / 2 - 6,
                       (g.y0 + g.yLower) / 2 - 8,
                       g.yLower - 8,
                       (g.yLower + g.yb) / 2 - 8,
                       g.yb - 8};
    for (int k = 0; k < 8; ++k)
        TextAt(p, g.left + 2, ys[k], vapour ? pa[k] : heat[k]);
    if (vapour) TextAt(p, g.left + 31, g.yt - 11, "[Pa]");
}

// Each step takes three pixels, so step 1 stands at x 48 and step 156 at the right edge 513; later
// ones are not drawn. The height is truncated before doubling: 12.7 gives 24 pixels. A height
// below 1 draws nothing.
void CKONTROLLE::DrawBar(int step, double height, bool up, bool pressure) {
    const Geometry g = ChartGeometry();
    const int x = g.x0 + 3 * step;
    if (x > g.xr) return;
    const int len = 2 * static_cast<int>(height);
    QPainter p(&m_Chart);
    p.setPen(QPen(pressure ? Qt::blue : Qt::red, 2, Qt::SolidLine, Qt::FlatCap));
    if (len > 0) p.drawLine(x, g.y0, x, up ? g.y0 - len : g.y0 + len);
}

// Rebuilds the bars from the solver's recorded values, whose first step has index 1. It stops
// after step 134, even if the run has gone on longer.
void CKONTROLLE::DrawHistory() {
    for (int i = 1; i <= m_State.stepCount && i < 135; ++i) {
        const bool vapour = m_State.vapourMarker != 0;
        const double v = vapour ? solver::g_VerlaufAenderung[i] : solver::g_VerlaufBilanz[i];
        const double h = vapour ? solver::ConvergenceBarPressure(v) : solver::ConvergenceBarHeatFlow(v);
        DrawBar(i, h, v >= 0, vapour);
    }
}

// Runs at construction, at the start of a run and after every step, so it must stay repeatable. It
// overwrites the fields with the global settings in display units: a temperature limit of 0.001 is
// shown as 1.000 mK, a heat flow limit of 0.01 as 1.000 %.
bool CKONTROLLE::OnInitDialog() {
    const bool vapour = g_vapourRunFlag != 0;
    if (vapour) {
        m_pAenderungText->setText(Q(TranslateCompound("Konvergenzforderung Partialdruckaenderung  :")));
        m_pAenderungEinheit->setText("Pa");
        m_pTitel->setText(Q(TranslateCompound("DIFFUSION")));
        m_pBilanzText->hide();
        m_pBilanzEinheit->hide();
        m_pBilanz->hide();
        m_pAenderung->setText(Q(platform::formatC("%-8.4f", g_epsilon_p)));
        m_pBilanz->setText(Q(platform::formatC("%-8.3f", g_epsilon_g * 100.0)));
    } else {
        m_pAenderung->setText(Q(platform::formatC("%-8.3f", g_epsilon_t * 1000.0)));
        m_pBilanz->setText(Q(platform::formatC("%-8.3f", g_epsilon_q * 100.0)));
    }
    m_pRelax->setText(Q(platform::formatC("%4.2f", g_relax)));
    m_pSchritte->setText(Q(platform::formatC("%-6d", g_tempschleif)));
    // The fields stay locked until SetRunning(false) opens them on an interruption.
    for (QLineEdit* e : {m_pRelax, m_pSchritte, m_pAenderung, m_pBilanz})
        e->setEnabled(false);
    if (g_autorelax) m_pAutorelax->setChecked(true);
    // The flag works once: it is reset here, and the redraw wipes the bars of the previous chart.
    if (m_State.chartRestarted) {
        m_State.chartRestarted = false;
        DrawChartFrame();
    }
    if (g_batchRunFlag) {
        m_pSchliessen->hide();
        m_pUnterbrechen->hide();
        m_pFortsetzen->hide();
    }
    TranslateDialog(this);
    update();
    return true;
}

// Storing reads the widgets into m_Felder; the other direction only fetches the state's fields and
// leaves the widgets alone. All four entries are parsed before the first is stored, so a bad one
// leaves m_Felder unchanged. Values are kept in the units displayed, without conversion.
bool CKONTROLLE::DoDataExchange(bool speichern) {
    if (!speichern) {
        m_Felder = m_State.CurrentFields();
        return true;
    }
    // The fields are filled with blank-padded numbers, so "1.000   " has to be trimmed to "1.000"
    // before parsing.
    auto text = [](QLineEdit* e) { return e->text().left(8).trimmed().toStdString(); };
    const auto sweeps = platform::parseInteger(text(m_pSchritte));
    const auto relax = platform::parseDouble(text(m_pRelax));
    const auto change = platform::parseDouble(text(m_pAenderung));
    const auto flow = platform::parseDouble(text(m_pBilanz));
    if (!sweeps) {
        platform::hostServices().messageBox("Please enter an integer.", "");
        return false;
    }
    if (!relax || !change || !flow) {
        platform::hostServices().messageBox("Please enter a number.", "");
        return false;
    }
    m_Felder.sweeps = static_cast<int>(*sweeps);
    m_Felder.relax = *relax;
    m_Felder.changeLimit = *change;
    m_Felder.flowLimit = *flow;
    return true;
}

// Interrupting is possible only during a run; continuing, closing and editing only outside one.
void CKONTROLLE::SetRunning(bool running) {
    m_pFortsetzen->setEnabled(!running);
    m_pSchliessen->setEnabled(!running);
    m_pUnterbrechen->setEnabled(running);
    for (QLineEdit* e : {m_pRelax, m_pSchritte, m_pAenderung, m_pBilanz})
        e->setEnabled(!running);
}

// The state is reset first, because OnInitDialog then acts on its chartRestarted flag.
void CKONTROLLE::InitRechenlauf() {
    m_State.InitRechenlauf();
    SetRunning(true);
    m_pUnterbrechen->setFocus();
    m_Footer.clear();
    OnInitDialog();
}

void CKONTROLLE::NeuerSchritt(double span, double imbalance) {
    m_State.NeuerSchritt(span, imbalance);
    // Must come before DrawBar: if it redraws the frame, a bar drawn earlier would be erased.
    OnInitDialog();
    const bool vapour = m_State.vapourMarker != 0;
    DrawBar(m_State.stepCount, vapour ? m_State.pressureBar : m_State.heatBar,
            vapour ? m_State.pressureBarSign : m_State.heatBarSign, vapour);
    m_Footer = Q(platform::formatC(TranslateFormat("*** %3d. LAUF ***").c_str(), g_Rechenlauf));
    // Paints immediately instead of queueing as update() does, so the step becomes visible even if
    // the calculation does not return to the event loop.
    repaint();
}

// Fortsetzen is not enabled here, so after a run that was not interrupted, closing is the only
// button left.
void CKONTROLLE::RechnungBeendet() {
    m_State.RechnungBeendet();
    m_pSchliessen->setEnabled(true);
    m_pUnterbrechen->setEnabled(false);
    m_Footer = Q(platform::formatC(TranslateFormat("*** BERECHNUNG IST BEENDET (%3d. Lauf) ***").c_str(),
                                   g_calc_laufAnz));
    m_pSchliessen->setFocus();
    update();
}

void CKONTROLLE::paintEvent(QPaintEvent*) {
    const Geometry g = ChartGeometry();
    QPainter p(this);
    // Copies only the part below the controls. What follows is drawn on the window and not into
    // m_Chart, so changing figures never pile up in the image.
    p.drawImage(QPoint(0, kChartTop), m_Chart, QRect(0, kChartTop, kClientWidth, kClientHeight - kChartTop));
    p.setFont(ChartFont());
    const int y = g.yt - 10;
    p.fillRect(QRect(g.x0 + 2, g.top + 1, g.xr - g.x0 - 2, 11), Qt::white);
    p.setPen(Qt::black);
    TextAt(p, g.xr - 400, y, Q(platform::formatC("k: %-5d", g_sweepCount)));
    TextAt(p, g.xr - 350, y,
           g_autorelax ? Q(platform::formatC("autorelax: %-4.2f", g_relax))
                       : Q(platform::formatC(TranslateFormat("relax: %-13.2f").c_str(), g_relax)));
    p.setPen(Qt::blue);
    if (m_State.vapourMarker)
        TextAt(p, g.xr - 240, y, Q(platform::formatC("dp: %-15.4f", m_State.lastSpanText)));
    else
        TextAt(p, g.xr - 240, y, Q(platform::formatC("dt: %-10.3f", m_State.lastSpanText * 1000.0)));
    p.setPen(Qt::red);
    // Uses the same bound of 135 as DrawHistory before indexing the recorded values; from that
    // step on the figure is left out.
    if (!m_State.vapourMarker && m_State.stepCount < 135)
        TextAt(p, g.xr - 90, y,
               Q(platform::formatC("dq: %-8.3f", solver::g_VerlaufBilanz[m_State.stepCount] * 100.0)));
    // The closing message is longer than the one during a run, so it starts further left, at x 130
    // instead of 195.
    const bool ended = !m_State.running && g_Rechenlauf > g_calc_laufAnz;
    p.fillRect(QRect(g.x0 + 80, g.yb - 10, 330, 10), Qt::white);
    TextAt(p, ended ? g.x0 + 85 : g.x0 + 150, g.yb - 10, m_Footer);
}

// Rebuilds the chart from the recorded values; the frame goes first because it would cover the
// bars.
void CKONTROLLE::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    DrawChartFrame();
    DrawHistory();
    update();
}

void CKONTROLLE::OnUnterbrechen() {
    m_State.Unterbrechen();
    SetRunning(false);
    m_pFortsetzen->setFocus();
}

// If an entry does not parse or the state refuses the values, a message appears and the run stays
// interrupted, with the fields open for correction.
void CKONTROLLE::OnFortsetzen() {
    if (!DoDataExchange(true)) return;
    const char* error = nullptr;
    if (!m_State.Fortsetzen(m_Felder, &error)) {
        platform::hostServices().messageBox(error ? error : "", "");
        return;
    }
    SetRunning(true);
    m_pUnterbrechen->setFocus();
}

// The field is refilled from g_relax, which is read after the state has handled the click.
void CKONTROLLE::OnVScroll(bool up) {
    m_State.ScrollRelax(up);
    m_pRelax->setText(Q(platform::formatC("%4.2f", g_relax)));
}

void CKONTROLLE::OnAutorelax() {
    m_State.ToggleAutorelax();
}

void CKONTROLLE::OnSchliessen() {
    // OnCancel only schedules the deletion, so the parent can still be asked for afterwards.
    OnCancel();
    if (parentWidget()) parentWidget()->window()->update();
}

// The guard makes a second call harmless. The run flags and the global pointer are cleared at
// once, while the object itself goes through deleteLater, since the call may come from the click
// handler of one of its own buttons.
void CKONTROLLE::OnCancel() {
    if (m_Closed) return;
    m_Closed = true;
    g_monitorOpen = 0;
    g_heatRunFlag = 0;
    g_vapourRunFlag = 0;
    if (g_pKontrolle == this) g_pKontrolle = nullptr;
    hide();
    deleteLater();
}
