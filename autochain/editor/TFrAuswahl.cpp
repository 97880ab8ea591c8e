#include "autochain/editor/TFrAuswahl.h"

#include "autochain/common/AssignmentEditing.h"
#include "autochain/editor/CellEditors.h"
#include "platform/host_services.h"
#include "platform/numbers.h"
#include "platform/winpath.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 6;
constexpr int kRowHeight = 20;
const char* const kCaptions[kColumns] = {"Layer", "Farbe", "Material", "lambda/Rsi", "Oberflächenemission",
                                         "Feststoff/Luft/Gas"};
const int kWidths[kColumns] = {168, 72, 151, 69, 105, 92};

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

// The version label ends the program like the abort button.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), m_onClick(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

QTableWidgetItem* captionItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

void setCell(QTableWidget* t, int row, int col, const std::string& text) {
    if (QTableWidgetItem* item = t->item(row, col)) item->setText(q(text));
    else t->setItem(row, col, new QTableWidgetItem(q(text)));
}

std::string cell(const QTableWidget* t, int row, int col) {
    const QTableWidgetItem* item = t->item(row, col);
    return item ? s(item->text()) : std::string();
}

} // namespace

TFrAuswahl::TFrAuswahl(QStringList args, std::string programFolder, QWidget* parent)
    : QDialog(parent), m_args(std::move(args)), m_programFolder(std::move(programFolder)) {
    buildControls();
}

void TFrAuswahl::buildControls() {
    setWindowTitle(QStringLiteral("TarnixAuto Editor"));
    setFixedSize(792, 573);

    auto field = [&](const char* text) {
        auto* e = new QLineEdit(QString::fromUtf8(text), this);
        e->setFixedWidth(70);
        return e;
    };
    aussenx = field("0");
    ausseny = field("0");
    innenx = field("0");
    inneny = field("0");
    EaussenLuftTemp = field("0");
    EinnenLuftTemp = field("0");
    ERse = field("0.04");
    ERsi1 = field("0.13");
    ERsi2 = field("0.25");
    ERsi2->setVisible(false);

    auto* air = new QGroupBox(QStringLiteral("Außen-/Innenluft"), this);
    auto* ag = new QGridLayout(air);
    ag->addWidget(new QLabel(QStringLiteral("x-Koord.[mm]")), 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("y-Koord.[mm]")), 0, 2);
    ag->addWidget(new QLabel(QStringLiteral("Temperatur [C°]")), 0, 3);
    ag->addWidget(new QLabel(QStringLiteral("Übergangswiderstände [m²K/W]")), 0, 4, 1, 2);
    ag->addWidget(new QLabel(QStringLiteral("Außenluft:")), 1, 0);
    ag->addWidget(aussenx, 1, 1);
    ag->addWidget(ausseny, 1, 2);
    ag->addWidget(EaussenLuftTemp, 1, 3);
    ag->addWidget(new QLabel(QStringLiteral("Rse")), 1, 4);
    ag->addWidget(ERse, 1, 5);
    ag->addWidget(new QLabel(QStringLiteral("Innenluft:")), 2, 0);
    ag->addWidget(innenx, 2, 1);
    ag->addWidget(inneny, 2, 2);
    ag->addWidget(EinnenLuftTemp, 2, 3);
    ag->addWidget(new QLabel(QStringLiteral("Rsi")), 2, 4);
    ag->addWidget(ERsi1, 2, 5);
    ag->addWidget(ERsi2, 2, 6);
    // where the points are measured from: the converter's frame is not the CAD drawing's origin
    lKoordinaten = new QLabel(QString::fromUtf8(kPointOriginNote), air);
    lKoordinaten->setWordWrap(true);
    ag->addWidget(lKoordinaten, 3, 0, 1, 7);

    Grid = new QTableWidget(1, kColumns, this);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    Grid->setShowGrid(true);
    Grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < kColumns; ++c) {
        Grid->setColumnWidth(c, kWidths[c]);
        Grid->setItem(0, c, captionItem(QString::fromUtf8(kCaptions[c])));
    }
    CMaterial = new ComboCellEditor(this);
    MaskEditCellEditor2 = new MaskCellEditor(3, 3, this);
    MaskEditCellEditor1 = new MaskCellEditor(1, 3, this);
    Typ = new ComboCellEditor(this);
    Typ->setItems({QStringLiteral("Feststoff"), QStringLiteral("Luft"), QStringLiteral("Gas")});
    Grid->setItemDelegateForColumn(2, CMaterial);
    Grid->setItemDelegateForColumn(3, MaskEditCellEditor2);
    Grid->setItemDelegateForColumn(4, MaskEditCellEditor1);
    Grid->setItemDelegateForColumn(5, Typ);
    connect(Grid, &QTableWidget::cellClicked, this, [this] { GridClick(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { GridClick(); });

    btNachOben = new QPushButton(QStringLiteral("▲"), this);
    btNachUnten = new QPushButton(QStringLiteral("▼"), this);
    connect(btNachOben, &QPushButton::clicked, this, [this] { btNachObenClick(); });
    connect(btNachUnten, &QPushButton::clicked, this, [this] { btNachUntenClick(); });

    SGoft = new QTableWidget(5, 2, this);
    SGoft->horizontalHeader()->hide();
    SGoft->verticalHeader()->hide();
    SGoft->verticalHeader()->setDefaultSectionSize(kRowHeight);
    SGoft->setColumnWidth(0, 100);
    SGoft->setColumnWidth(1, 100);

    Tabs = new QTabWidget(this);
    auto* layerPage = new QWidget;
    auto* lp = new QHBoxLayout(layerPage);
    lp->addWidget(Grid);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(btNachOben);
    arrows->addWidget(btNachUnten);
    arrows->addStretch();
    lp->addLayout(arrows);
    Tabs->addTab(layerPage, QStringLiteral("&Layer"));
    auto* oftPage = new QWidget;
    (new QHBoxLayout(oftPage))->addWidget(SGoft);
    Tabs->addTab(oftPage, QStringLiteral("OFT-Koordinaten"));

    auto* opened = new QGroupBox(QStringLiteral("Geöffnete DXF-Datei "), this);
    auto* og = new QHBoxLayout(opened);
    aktuellesDXF = new QPlainTextEdit(opened);
    aktuellesDXF->setReadOnly(true);
    aktuellesDXF->setFrameShape(QFrame::NoFrame);
    aktuellesDXF->setFixedHeight(40);
    og->addWidget(aktuellesDXF);
    Version = new ClickLabel(QStringLiteral("v1.7"), [this] { BtAbbrechenClick(); }, opened);
    og->addWidget(Version);

    BtOK = new QPushButton(QStringLiteral("OK"), this);
    BtAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BtAktualisieren = new QPushButton(QStringLiteral("&Aktualisieren"), this);
    connect(BtOK, &QPushButton::clicked, this, [this] { BtOKClick(); });
    connect(BtAbbrechen, &QPushButton::clicked, this, [this] { BtAbbrechenClick(); });
    connect(BtAktualisieren, &QPushButton::clicked, this, [this] { BtAktualisierenClick(); });
    BtOK->setAutoDefault(false);
    BtAbbrechen->setAutoDefault(false);
    BtAktualisieren->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtAktualisieren);
    buttons->addStretch();
    buttons->addWidget(BtOK);
    buttons->addWidget(BtAbbrechen);

    auto* main = new QVBoxLayout(this);
    main->addWidget(air);
    main->addWidget(Tabs, 1);
    main->addWidget(opened);
    main->addLayout(buttons);
}

void TFrAuswahl::message(const std::string& text) {
    m_lastMessage = text;
    platform::hostServices().messageBox(text, "TarnixAutoEditor", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Warning);
}

void TFrAuswahl::end(Outcome outcome) {
    m_outcome = outcome;
    hide();
    emit ended();
}

// ---- start ----

void TFrAuswahl::FormShow() {
    InitPaths();
    if (FDxfFile.empty()) { // the open dialog was cancelled: nothing to edit
        end(Outcome::Aborted);
        return;
    }
    aktuellesDXF->setPlainText(q(FDxfFile));
    ReadMaterials();
    QStringList choices;
    for (const std::string& name : chain::materialChoices(FMaterials)) choices << q(name);
    CMaterial->setItems(choices);
    ReadStoredAssignment();
    ReadLayerList();
    if (Grid->rowCount() > 1) SelectRow(1);
    UpdateMoveButtons();
    if (!FAutoMode) return;
    if (checksPass() && WriteAssignment()) {
        RenameFrameFiles();
        end(Outcome::Written);
        return;
    }
    m_autoCheckFailed = true;
}

void TFrAuswahl::InitPaths() {
    FAutoMode = m_args.size() >= 2 && m_args[1] == QLatin1String("1");
    if (!m_args.isEmpty() && !m_args[0].isEmpty())
        FDxfFile = s(m_args[0]);
    else
        FDxfFile = s(QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("DXF (*.dxf)")));
    if (!FDxfFile.empty()) {
        // a bare name would send the profile functions to the Windows folder
        std::error_code ec;
        const fs::path abs = fs::absolute(platform::toNativeSeparators(FDxfFile), ec);
        if (!ec) FDxfFile = abs.string();
    }
    FDrawingIni = chain::drawingIniPath(FDxfFile);
    const chain::ChainPaths paths{m_programFolder};
    FMaterialIni = paths.materialIni();
    FAssignIni = paths.assignIni();
    FLayersIni = paths.layersIni();
    FStoredKeys.clear();
}

void TFrAuswahl::ReadMaterials() { FMaterials = chain::readMaterialList(FMaterialIni); }

void TFrAuswahl::ReadStoredAssignment() {
    Grid->setRowCount(1);
    SGoft->clearContents();
    SGoft->setRowCount(5);
    SGoft->setItem(0, 0, captionItem(QStringLiteral("X")));
    SGoft->setItem(0, 1, captionItem(QStringLiteral("Y")));

    chain::StoredAssignment stored;
    if (!chain::readStoredAssignment(FDrawingIni, stored)) return;
    setLayerRows(stored.rows);
    for (const chain::AssignmentRow& row : stored.rows) FStoredKeys.push_back(chain::layerKey(row.layer, row.color));
    FLayerCount = static_cast<int>(stored.rows.size());
    innenx->setText(q(stored.air.innenx));
    inneny->setText(q(stored.air.inneny));
    aussenx->setText(q(stored.air.aussenx));
    ausseny->setText(q(stored.air.ausseny));
    EinnenLuftTemp->setText(q(stored.tempInnen));
    EaussenLuftTemp->setText(q(stored.tempAussen));
    if (!stored.points.empty()) {
        SGoft->setRowCount(1 + static_cast<int>(stored.points.size()));
        for (std::size_t i = 0; i < stored.points.size(); ++i) {
            setCell(SGoft, static_cast<int>(i) + 1, 0, stored.points[i].x);
            setCell(SGoft, static_cast<int>(i) + 1, 1, stored.points[i].y);
        }
    }
}

void TFrAuswahl::ReadLayerList() {
    const std::vector<chain::LayerListEntry> list = chain::readLayerList(FLayersIni);
    m_layerListFound = !list.empty();
    const chain::LayerMerge merge = chain::mergeLayerList(list, FStoredKeys);
    FLayerCount = merge.layerCount;
    if (std::any_of(list.begin(), list.end(), [](const auto& e) { return chain::isFrameLayer(e.layer); }))
        FFrameColor = merge.frameColor;
    m_layerKeys = merge.layerKeys;
    std::vector<chain::AssignmentRow> rows = layerRows();
    rows.insert(rows.end(), merge.appended.begin(), merge.appended.end());
    setLayerRows(rows);
}

// ---- checks and writing ----

bool TFrAuswahl::AllRowsFilled() const {
    // the caption row passes through its captions
    for (const chain::AssignmentRow& row : layerRows())
        if (!chain::rowComplete(row)) return false;
    return true;
}

bool TFrAuswahl::checksPass() {
    for (QLineEdit* e : {aussenx, ausseny, innenx, inneny}) {
        const std::optional<double> v = platform::parseDouble(s(e->text()), true);
        if (!v) {
            message(platform::formatC("'%s' ist kein gültiger Gleitkommawert", s(e->text()).c_str()));
            return false;
        }
        if (*v < 0.0) {
            message("Die Koordinaten für Innen-/Aussenluft dürfen nicht negativ sein !");
            return false;
        }
    }
    if (!AllRowsFilled()) {
        message("Es sind noch nicht alle Layer/Farb-Kombinationen mit korrekten Werten gefüllt!");
        return false;
    }
    return true;
}

bool TFrAuswahl::WriteAssignment() {
    if (!m_layerListFound) {
        message("Die Layerliste " + platform::toNativeSeparators(FLayersIni) + " fehlt oder ist leer. Die Zuordnung wird nicht geschrieben.");
        return false;
    }
    const std::vector<chain::AssignmentRow> rows = layerRows();
    const chain::AirPoints air{s(aussenx->text()), s(ausseny->text()), s(innenx->text()), s(inneny->text())};

    chain::AssignmentFile a;
    a.frameColor = FFrameColor;
    for (const chain::AssignmentRow& row : rows)
        if (chain::isCurrentRow(row, m_layerKeys)) a.rows.push_back(row);
    a.air = air;
    a.tempAussen = s(EaussenLuftTemp->text());
    a.tempInnen = s(EinnenLuftTemp->text());
    a.rse = s(ERse->text());
    a.rsi1 = s(ERsi1->text());
    a.rsi2 = s(ERsi2->text());
    a.points = pointRows();
    if (!chain::writeAssignmentFile(FAssignIni, a)) {
        message("Die Datei " + platform::toNativeSeparators(FAssignIni) + " kann nicht geschrieben werden.");
        return false;
    }

    // every row stays stored, also those the current drawing no longer has
    chain::StoredAssignment stored;
    stored.rows = rows;
    stored.air = air;
    stored.tempAussen = a.tempAussen;
    stored.tempInnen = a.tempInnen;
    stored.points = a.points;
    if (!chain::writeStoredAssignment(FDrawingIni, stored)) {
        message("Die Datei " + FDrawingIni + " kann nicht geschrieben werden.");
        return false;
    }
    return true;
}

void TFrAuswahl::BtOKClick() {
    if (!checksPass()) return;
    hide();
    if (WriteAssignment()) {
        end(Outcome::Written);
        return;
    }
    show(); // the user may correct the fault or abort
}

void TFrAuswahl::BtAbbrechenClick() { end(Outcome::Aborted); }

std::vector<std::string> TFrAuswahl::ListFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path folder = platform::resolvePath(chain::ChainPaths{m_programFolder}.workFolder());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (chain::renamedFrameFile(name) != name) out.push_back(it->path().string());
    }
    return out;
}

void TFrAuswahl::RenameFrameFiles() {
    for (const std::string& file : ListFiles()) {
        const fs::path from(file);
        const fs::path to = from.parent_path() / chain::renamedFrameFile(from.filename().string());
        // as on Windows, an existing target stays and the rename fails (ignored)
        std::error_code ec;
        if (fs::exists(platform::resolvePath(to.string()), ec)) continue;
        fs::rename(from, to, ec);
    }
}

// ---- table editing ----

void TFrAuswahl::BtAktualisierenClick() {
    for (int r = 1; r < Grid->rowCount(); ++r) {
        const std::string material = cell(Grid, r, 2);
        if (material == " ") continue;
        const chain::TMaterial* m = chain::findMaterial(FMaterials, material);
        if (!m) continue;
        if (!m->Leitfaehigkeit.empty()) setCell(Grid, r, 3, m->Leitfaehigkeit);
        if (!m->Emission.empty()) setCell(Grid, r, 4, m->Emission);
        if (!m->Typ.empty()) setCell(Grid, r, 5, m->Typ);
    }
}

void TFrAuswahl::btNachObenClick() {
    const int cur = Grid->currentRow();
    if (cur >= 1 && cur - 1 >= 1) SwapRows(cur, cur - 1);
    UpdateMoveButtons();
}

void TFrAuswahl::btNachUntenClick() {
    const int cur = Grid->currentRow();
    if (cur >= 1 && cur + 1 < Grid->rowCount()) SwapRows(cur, cur + 1);
    UpdateMoveButtons();
}

void TFrAuswahl::SwapRows(int from, int to) {
    Grid->setFocus();
    for (int c = 0; c < kColumns; ++c) {
        const std::string a = cell(Grid, from, c);
        setCell(Grid, from, c, cell(Grid, to, c));
        setCell(Grid, to, c, a);
    }
    SelectRow(to);
}

void TFrAuswahl::UpdateMoveButtons() {
    const int cur = Grid->currentRow();
    btNachOben->setEnabled(cur >= 2);
    btNachUnten->setEnabled(cur >= 1 && cur < Grid->rowCount() - 1);
}

void TFrAuswahl::SelectRow(int row) {
    if (row < 1 || row >= Grid->rowCount()) return;
    Grid->clearSelection();
    Grid->setCurrentCell(row, 0);
    Grid->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, kColumns - 1), true);
    Grid->setFocus();
}

void TFrAuswahl::GridClick() {
    if (Grid->currentColumn() == 0) SelectRow(Grid->currentRow());
    UpdateMoveButtons();
}

// ---- data exchange ----

std::vector<chain::AssignmentRow> TFrAuswahl::layerRows() const {
    std::vector<chain::AssignmentRow> rows;
    for (int r = 1; r < Grid->rowCount(); ++r)
        rows.push_back({cell(Grid, r, 0), cell(Grid, r, 1), cell(Grid, r, 2), cell(Grid, r, 3), cell(Grid, r, 4),
                        cell(Grid, r, 5)});
    return rows;
}

void TFrAuswahl::setLayerRows(const std::vector<chain::AssignmentRow>& rows) {
    Grid->setRowCount(1 + static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const chain::AssignmentRow& row = rows[i];
        int c = 0;
        for (const std::string* text : {&row.layer, &row.color, &row.material, &row.lambda, &row.emission, &row.type})
            setCell(Grid, r, c++, *text);
    }
}

std::vector<chain::SurfacePoint> TFrAuswahl::pointRows() const {
    std::vector<chain::SurfacePoint> points;
    for (int r = 1; r < SGoft->rowCount(); ++r) points.push_back({cell(SGoft, r, 0), cell(SGoft, r, 1)});
    return points;
}
