// The validation examples of the installed suite, opened, calculated and evaluated through the
// program's own commands as a user does it: the example menu, the cavity rule the label names,
// Start, then the manual (U&f / Psi) and the automatic (panel) evaluation on a marked cell. And
// tarnix_beispiel, the unattended run of one example.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "platform/numbers.h"
#include "platform/winpath.h"
#include "thermal/data/validation_examples.h"
#include "thermal/evaluation/evaluation_state.h"
#include "thermal/evaluation/uf_psi.h"
#include "thermal/evaluation/uf_psi_auto.h"
#include "thermal/materials/material_access.h"
#include "thermal/model/CellMatrices.h"
#include "thermal/model/Constants.h"
#include "thermal/model/KelDoc.h"
#include "thermal/model/Material.h"
#include "thermal/model/Options.h"
#include "thermal/model/solver/solver.h"
#include "thermal/ui/app/command_ids.h"
#include "thermal/ui/app/evaluation_commands.h"
#include "thermal/ui/app/main_frame.h"
#include "thermal/ui/app/tests/app_fixture.h"
#include "thermal/ui/dialogs/qt/tests/modal_script.h"
#include "thermal/ui/render/view_geometry.h"
#include "thermal/ui/render/view_renderer.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPanel = "Daemmplatte 0,035";
constexpr const char* kGlass = "Glas (Kalk-Natron)";

double Number(QWidget* window, int id) {
    auto* edit = window->findChild<QLineEdit*>(QString::number(id));
    EXPECT_NE(edit, nullptr) << id;
    return edit ? platform::parseDouble(edit->text().toStdString()).value_or(-1.0) : -1.0;
}

// A private copy of the installed examples and material database is the program folder, so that
// what the evaluations write beside the project and the program stays in a temporary folder.
struct ShippedExamples : AppFixture {
    void SetUp() override {
        modal_script::TestApplication();
        folder = fs::temp_directory_path() / ("shipped_examples_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(fs::path(SUITE_DIR) / "Beispiele", folder / "Beispiele", fs::copy_options::recursive);
        fs::copy_file(fs::path(SUITE_DIR) / "MATERIAL.DAT", folder / "MATERIAL.DAT");
        SetProgrammPfad(folder.string() + "/");
        SetProfilePath((folder / "tarnix2.ini").string());
        OpenApp();
        g_FeuchteRechnen = 0;
        // the program's default rule, with its menu check as the start-up sets it
        g_RechnenAlt = 1;
        app->Frame()->SetMenuCheck(cmd::Algorithmus10077, true);
        app->Frame()->SetMenuCheck(cmd::Algorithmus2004, false);
        app->View()->OnInitialUpdate();
    }
    void TearDown() override {
        if (g_pKontrolle) g_pKontrolle->OnCancel();
        for (QWidget* w : {OpenUfPsiWindow(), OpenUfPsiAutoWindow()})
            if (w) w->close();
        CloseApp();
        g_UfPsiAutoOffen = g_UfPsiDialogOffen = 0;
        fs::remove_all(folder);
    }

    // Opens example n from the menu, switches to the cavity rule its label names and calculates it.
    const shipped::Example& OpenAndCalculate(int n) {
        Command(cmd::Beispiel1 + n - 1);
        CKelDoc& doc = *app->Document();
        const shipped::Example* e = shipped::FindExample(doc.GetPathName());
        EXPECT_NE(e, nullptr) << doc.GetPathName();
        EXPECT_EQ(doc.m_Texte.GetSize(), 1);
        const int rule = shipped::CavityRuleOfLabel(doc.m_Texte.GetAt(0)->m_Text);
        EXPECT_NE(rule, -1) << doc.m_Texte.GetAt(0)->m_Text;
        // the two menu items toggle between the rules
        if (g_RechnenAlt != rule) Command(rule == 1 ? cmd::Algorithmus10077 : cmd::Algorithmus2004);
        EXPECT_EQ(g_RechnenAlt, rule);
        EXPECT_EQ(app->Frame()->AlgorithmText(), shipped::CavityRuleText(rule));
        Command(cmd::Start);
        EXPECT_EQ(g_heatRunFlag, 1) << Messages();
        while (g_heatRunFlag) RechneSchritt();
        if (g_pKontrolle) g_pKontrolle->OnCancel();
        EXPECT_FALSE(solver::LastHeatRunFailed());
        return *e;
    }
    void Command(int id) { app->Frame()->OnCommand(id); }
    std::string Messages() const {
        std::string all;
        for (const auto& c : host.callsOf("messageBox")) all += c.message.text + "\n";
        return all;
    }
    // Marks the first cell of the material (from the top) in the column just right of x mm.
    void Mark(const char* material, double xMM) {
        CKelDoc& doc = *app->Document();
        const int column = doc.m_SpaltenKoord.FindeZelle(static_cast<int>(std::lround(xMM * 100)) + 1);
        const int k = materials::FindName(g_ProjectMaterials, material);
        ASSERT_GE(k, 0) << material;
        const int number = g_ProjectMaterials.GetAt(k)->m_Nummer;
        for (int row = 0; row < doc.m_ZeilenKoord.GetZellenAnzahl(); ++row)
            if (g_CellMaterial[row][column] == number) {
                doc.m_SelSpalten.RemoveAll();
                doc.m_SelZeilen.RemoveAll();
                doc.m_SelSpalten.Add(static_cast<uint16_t>(column - g_firstColumn));
                doc.m_SelZeilen.Add(static_cast<uint16_t>(row - g_firstRow));
                return;
            }
        FAIL() << material << " not in the column at " << xMM;
    }
    // The manual dialog at the marked cell: solved for `radio` with the given U values typed in.
    double Manual(int command, int radio, const std::map<int, double>& typed, int result) {
        Command(command);
        QWidget* w = OpenUfPsiWindow();
        if (!w) {
            ADD_FAILURE() << "no Uf/psi window";
            return -1;
        }
        w->findChild<QRadioButton*>(QString::number(radio))->click();
        for (const auto& [id, value] : typed)
            w->findChild<QLineEdit*>(QString::number(id))->setText(QString::fromStdString(platform::formatC("%.6f", value)));
        w->findChild<QPushButton*>(QString::number(CUFPSI::kBerechnen))->click();
        const double v = Number(w, result);
        w->close();
        return v;
    }
    double Automatic(int command, int result) {
        Command(command);
        QWidget* w = OpenUfPsiAutoWindow();
        if (!w) {
            ADD_FAILURE() << "no automatic window: " << Messages();
            return -1;
        }
        const double v = Number(w, result);
        w->close();
        return v;
    }
    double ManualUf(const shipped::Example& e) {
        Mark(kPanel, e.bf);
        return Manual(cmd::Uf10077, CUFPSI::kRadioUObenLinks, {{CUFPSI::kU2, shipped::PanelU(e.dp)}}, CUFPSI::kU1);
    }
    double AutomaticUf(const shipped::Example& e) {
        Mark(kPanel, e.bf);
        return Automatic(cmd::UfAutomatisch, CUfpsi_auto::kUf);
    }

    fs::path folder;
};

// Uf of every example with a panel, by hand (the cut at the frame width, Up of the panel typed in)
// and by the automatic evaluation (the panel replaced and measured): both agree within 1 %, and
// on the standard's exact sections both meet the reference.
TEST_F(ShippedExamples, UfByHandAndAutomaticallyAgreeAndMeetTheReference) {
    for (int n : {1, 3, 4, 6}) {
        const shipped::Example& e = OpenAndCalculate(n);
        ASSERT_GT(e.dp, 0) << e.fileName;
        const double manual = ManualUf(e);
        const double automatic = AutomaticUf(e);
        std::printf("%s: Uf manual %.4f, automatic %.4f (ref %.2f)\n", e.fileName.c_str(), manual, automatic,
                    e.resultRef);
        EXPECT_NEAR(automatic, manual, 0.01 * manual) << e.fileName;
        if (e.exact) {
            EXPECT_NEAR(manual, e.resultRef, e.resultTol) << e.fileName;
            EXPECT_NEAR(automatic, e.resultRef, e.resultTol) << e.fileName;
        }
        // the project the user opened is back after the automatic run
        EXPECT_EQ(platform::toNativeSeparators(app->Document()->GetPathName()),
                  folder.string() + "/" + platform::toNativeSeparators(e.fileName));
    }
}

// psi of the glazed D.4: by hand with Uf of D.4 and Ug 1.3, and automatically.
TEST_F(ShippedExamples, PsiOfTheGlazedSectionByHandAndAutomatically) {
    const double uf = ManualUf(OpenAndCalculate(6));
    const shipped::Example& e = OpenAndCalculate(7);
    Mark(kGlass, e.bf);
    const double manual = Manual(cmd::Psi10077, CUFPSI::kRadioPsi, {{CUFPSI::kU1, uf}, {CUFPSI::kU2, 1.3}}, CUFPSI::kPsi);
    Mark(kGlass, e.bf + 50);
    const double automatic = Automatic(cmd::PsiAutomatisch, CUfpsi_auto::kPsi);
    std::printf("psi manual %.5f, automatic %.5f\n", manual, automatic);
    EXPECT_NEAR(manual, e.resultRef, e.resultTol);
    EXPECT_NEAR(automatic, e.resultRef, e.resultTol);
}

// An example opens with the whole section in the window, the legend and the isotherms on.
TEST_F(ShippedExamples, OpensFittedWithLegendAndIsotherms) {
    for (int n = 1; n <= 7; ++n) {
        g_showScale = g_showIsotherms = 0;
        Command(cmd::Beispiel1 + n - 1);
        const CKelDoc& doc = *app->Document();
        EXPECT_EQ(g_showScale, 1) << n;
        EXPECT_EQ(g_showIsotherms, 1) << n;
        EXPECT_EQ(g_firstColumn, 0);
        EXPECT_EQ(g_firstRow, 0);
        const double w = doc.m_SpaltenKoord.GetAbstandMM(0, doc.m_SpaltenKoord.GetZellenAnzahl()) * 100.0 / g_zoomPercent;
        const double h = doc.m_ZeilenKoord.GetAbstandMM(0, doc.m_ZeilenKoord.GetZellenAnzahl()) * 100.0 / g_zoomPercent;
        const double freeW = app->View()->width() - 24, freeH = app->View()->height() - 24;
        EXPECT_LE(w, freeW) << n;
        EXPECT_LE(h, freeH) << n;
        EXPECT_GT(std::max(w / freeW, h / freeH), 0.9) << n;
    }
}

// An example opens with its label shown, readable: below the section on a white ground (not on
// the coloured boundary air), clear of the rulers and whole in the window, so that the cavity rule
// at its end can be read; the same after the calculation.
TEST_F(ShippedExamples, OpensWithItsLabelReadable) {
    app->View()->resize(1000, 600);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        g_showLabels = 0;
        Command(cmd::Beispiel1 + n - 1);
        EXPECT_EQ(g_showLabels, 1);
        for (const bool calculated : {false, true}) {
            if (calculated) OpenAndCalculate(n);
            CKelDoc& doc = *app->Document();
            app->View()->UpdatePixelGrid();
            CViewRenderer renderer(doc);
            renderer.SetClientSize(app->View()->width(), app->View()->height());
            renderer.SetRecording(true);
            const QImage image = renderer.RenderImage();
            const std::vector<DrawItem> labels = renderer.Items("label");
            ASSERT_EQ(labels.size(), 1u);
            const DrawItem& label = labels.front();
            EXPECT_EQ(label.text, doc.m_Texte.GetAt(0)->m_Text);
            const QRect box = label.rect;
            EXPECT_GE(box.left(), 24 + 2) << "under the left ruler";
            EXPECT_GE(box.top(), 24 + 2) << "under the top ruler";
            EXPECT_LE(box.right(), image.width() - 1) << "cut at the window's edge";
            EXPECT_LE(box.bottom(), image.height() - 1);
            const int rows = doc.m_ZeilenKoord.GetZellenAnzahl();
            const int bottom = ViewMapping::Current(image.width(), image.height())
                                   .ToPixelY(doc.m_ZeilenKoord.GetKoordAt(rows));
            ASSERT_NE(bottom, -1);
            EXPECT_GT(box.top(), bottom) << "on the section";
            // dark text on white: every pixel of the box is grey, none of a boundary air's colour
            int dark = 0, coloured = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40)
                        ++coloured;
                    else if (c.lightness() < 100)
                        ++dark;
                }
            EXPECT_EQ(coloured, 0);
            EXPECT_GT(dark, 50);
        }
    }
}

// tarnix_beispiel of the installed suite: the rule it calculates under, Uf (panel) or psi
// (glazing, with Uf of the panel example of its frame) inside the reference tolerance for the exact
// sections, and no reference beside a section put together from sizes.
TEST(ExampleRun, PrintsUfOrPsiUnderTheLabelledRule) {
    // a private copy of the installed suite: the program writes its side files beside itself
    const fs::path home = fs::temp_directory_path() / ("example_run_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path suite = home / "suite";
    fs::copy(SUITE_DIR, suite, fs::copy_options::recursive);
    struct Case {
        const char* file;
        bool reference;
        const char* value; // what is printed and compared
    };
    for (const Case c : {Case{"10077_D2_Holz_Alu", true, "Uf"}, Case{"10077_D4_Holz", true, "Uf"},
                         Case{"10077_D1_Alu", false, "Uf"}, Case{"10077_D4_Holz_glas", true, "psi"}}) {
        const fs::path project = suite / "Beispiele/1_Beispiele_Tarnix/10077_2_Validierung" /
                                 (std::string(c.file) + ".f2d");
        const std::string command = "env HOME=" + home.string() + " XDG_CONFIG_HOME=" + home.string() +
                                    "/config XDG_DATA_HOME=" + home.string() + "/data QT_QPA_PLATFORM=offscreen '" +
                                    (suite / "tarnix_beispiel").string() + "' '" + project.string() + "' '" +
                                    (home / "bild.bmp").string() + "' 2>&1";
        std::string out;
        if (FILE* p = ::popen(command.c_str(), "r")) {
            std::array<char, 512> buf{};
            while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
            EXPECT_EQ(::pclose(p), 0) << out;
        }
        EXPECT_NE(out.find("Hohlraumalgorithmus: 10077-2 (2004)"), std::string::npos) << out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, std::regex(std::string(c.value) + " = ([0-9.]+)"))) << out;
        EXPECT_EQ(out.find("(Referenz EN ISO 10077-2: ") != std::string::npos, c.reference) << out;
        const shipped::Example* e = shipped::FindExample(project.string());
        ASSERT_NE(e, nullptr);
        if (c.reference) {
            EXPECT_NEAR(std::stod(m[1].str()), e->resultRef, e->resultTol) << out;
        }
        if (e->dp == 0) EXPECT_NE(out.find("(Referenz EN ISO 10077-2: 0.084 ± 0.004)"), std::string::npos) << out;
    }
    fs::remove_all(home);
}

} // namespace

