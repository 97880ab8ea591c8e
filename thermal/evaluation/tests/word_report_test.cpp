// The Word reports: a template as a word processor leaves it, filled from a calculated project,
// checked in its XML and, through LibreOffice and poppler, as the page a reader sees; the report
// file's name and safety; the shipped templates and the plain report.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <thread>

#include "outside/docx/docx_document.h"
#include "outside/docx/tests/support/zip_parts.h"
#include "platform/process.h"
#include "thermal/evaluation/tests/support/evaluation_view.h"
#include "thermal/evaluation/uf_psi.h"
#include "thermal/evaluation/uf_psi_auto.h"
#include "thermal/evaluation/word_report.h"
#include "thermal/model/Constants.h"
#include "thermal/model/solver/solver.h"
#include "thermal/model/tests/support/temp_folder.h"

using testing_support::Project;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode. A file that doesn't exist gives an empty string, not an
// error; the polling for the opener's log below relies on that.
std::string Bytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A 24-bit bitmap of one colour (r, g, b).
std::string Bmp(int w, int h, int r, int g, int b) {
    // Bitmap rows are padded to a multiple of four bytes: w = 10 needs 30 bytes and gets 32, w =
    // 200 needs 600 and gets no padding.
    const int row = (w * 3 + 3) / 4 * 4;
    // 54 bytes of headers (14 for the file, 40 for the image) come before the pixels. The zero
    // fill also serves as the row padding and as the value of the header fields not set below,
    // such as "no compression".
    std::string s(54 + row * h, '\0');
    // Header numbers are little-endian, so the lowest byte goes first whatever the machine's own
    // byte order is.
    auto put = [&s](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    };
    s[0] = 'B', s[1] = 'M';
    put(2, static_cast<uint32_t>(s.size()));
    // Offset of the pixels, size of the image header, width and height. A positive height means
    // the rows run from bottom to top, which makes no difference to a picture of one colour.
    put(10, 54), put(14, 40), put(18, w), put(22, h);
    // One plane and 24 bits per pixel. Both are 16-bit fields whose high byte stays zero, so
    // `put`, which writes four bytes, isn't used here.
    s[26] = 1, s[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The format stores a pixel as blue, green, red, the reverse of the parameter order.
            s[54 + y * row + x * 3] = static_cast<char>(b);
            s[54 + y * row + x * 3 + 1] = static_cast<char>(g);
            s[54 + y * row + x * 3 + 2] = static_cast<char>(r);
        }
    return s;
}

// A calculated wall: outside air, 40 mm of wood, inside air; the program folder a fresh folder
// with the fixture template as "Vorlagen\WordExport_Uf.docx" and a green "Uf.bmp".
struct Report {
    // Declared first, so the folder exists before the constructor body uses its path and is
    // destroyed after the project.
    TempFolder folder;
    // Three columns of 20, 30 and 20 mm and three rows of 10, 40 and 10 mm; the middle row is the
    // 40 mm of wood.
    Project p{{20, 30, 20}, {10, 40, 10}};
    int holz, aussen, innen;
    // `twoAirs`: the right-hand column of the wall lies between a second outside and inside air.
    explicit Report(bool twoAirs = false) {
        // These three calls set state outside this object, so each new Report sets it again.
        // Opening is switched off to keep a test run from starting a desktop application; a test
        // that needs it switches it on after construction.
        SetProgrammPfad(folder.Path());
        evaluation::SetReportOpening(false);
        evaluation::SetReportVersion("5.23");
        holz = p.Solid("Holz", 0.13);
        aussen = p.Air("aussen", 0.04, 0.0);
        innen = p.Air("innen", 0.13, 20.0);
        // The swatches must not be green: the page check counts strongly green pixels as the
        // picture, and grey with 128 in each channel fails its limit for red.
        for (int n : {holz, aussen, innen}) p.Material(n)->m_Farbe = 0x808080; // grey swatches
        // The arguments are first row, first column, last row, last column, so each call fills one
        // whole row of the wall.
        p.Paint(0, 0, 0, 2, aussen);
        p.Paint(1, 0, 1, 2, holz);
        p.Paint(2, 0, 2, 2, innen);
        if (twoAirs) {
            p.Paint(0, 2, 0, 2, p.Air("aussen 2", 0.08, 0.0));
            p.Paint(2, 2, 2, 2, p.Air("innen 2", 0.25, 20.0));
        }
        // The calculation comes after all painting, because the reports print its heat flow. An
        // area painted later would not be in the results.
        testing_support::RecordingEvaluationView view(p.doc);
        solver::OnStart(&p.doc, view);
        testing_support::RunHeat();
        fs::create_directories(folder.Path() + "Vorlagen");
        InstallTemplate(testing_support::ZipParts(testing_support::ReadFolderParts(TEST_DATA_DIR "/word_template"),
                                                  folder.Path() + "fixture.zip"));
        folder.Write("Uf.bmp", Bmp(200, 100, 0, 200, 0));
        // Sets just the path from which the report names are derived; no project file is written
        // here.
        p.doc.SetPathName(folder.Path() + "detail.f2d");
    }
    void InstallTemplate(const std::string& bytes, const char* name = "WordExport_Uf.docx") {
        folder.Write(std::string("Vorlagen/") + name, bytes);
    }
    // The dialog of a Uf run with b1 = 0.1234 m.
    bool UfReport(const std::string& vorlage = g_strWordExportUf, int modus = 1) {
        // `modus` decides the ending of the report's name, independently of the template: 1 gives
        // "_Uf.docx", 2 gives "_Psi.docx".
        CUFPSI dlg(&p.doc, 1, 1, 0.0, modus);
        dlg.OnInitDialog();
        // Entered in metres with a decimal point, as in the dialog; the report must show it as
        // 123,40 mm. The text is set after OnInitDialog, as a user types into an open dialog.
        dlg.m_Controls[CUFPSI::kB1].text = "0.1234";
        return evaluation::WordExportUfPsi(dlg, vorlage);
    }
    std::string Out(const char* ending) const { return folder.Path() + "detail" + ending; }
};

// Every placeholder name the reports know, in any case.
const std::regex kPlatzhalter(R"(\[(version|date|file|width|height|countx|county|te|ti|dt|rse1|rse2|rsi1|rsi2|l2d|q|check10077|lol|uol|lur|uur|psi|uf)\])",
                              std::regex::icase);

// Joins the text of all runs with nothing in between. A placeholder that the word processor split
// over several runs becomes whole again and can be searched for, and neighbouring table cells run
// together, "aussen" and "0,040" into "aussen0,040".
std::string BodyText(const std::string& xml) {
    std::string out;
    // After "w:t" there must be a space or the closing bracket, so that w:tbl, w:tr or w:tab don't
    // match. XML entities in the text stay as they are.
    static const std::regex t(R"(<w:t(?: [^>]*)?>([^<]*)</w:t>)");
    for (auto i = std::sregex_iterator(xml.begin(), xml.end(), t); i != std::sregex_iterator(); ++i) out += (*i)[1];
    return out;
}

// Splits PATH at colons. An unset PATH counts as empty and gives false, so the caller can fail
// with a message that names the package to install.
bool OnPath(const std::string& program) {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');)
        if (!dir.empty() && fs::exists(fs::path(dir) / program)) return true;
    return false;
}

// Converts a document with LibreOffice, as a reader's word processor opens it, into `format` in `dir`.
void LibreOfficeConvert(const std::string& document, const std::string& format, const std::string& dir) {
    // A failing ASSERT leaves just this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on without the converted file.
    ASSERT_TRUE(OnPath("soffice")) << "LibreOffice (soffice) is missing: scripts/deps.sh installs libreoffice-writer-nogui";
    // `dir` must end in a slash, since names are appended to it directly. This call creates `dir`
    // itself along with the home folder in it.
    fs::create_directories(dir + "home");
    // a private profile and home, so a run as root in CI needs no user set-up; a time limit
    const platform::ProcessRun run = platform::runProcessAndWait(
        "env", {"HOME=" + dir + "home", "SAL_USE_VCLPLUGIN=svp", "timeout", "300", "soffice",
                "-env:UserInstallation=file://" + dir + "profile", "--headless", "--norestore", "--nolockcheck",
                "--convert-to", format, "--outdir", dir, document});
    // A program that can't be started is told apart from one that fails. If the time limit of 300
    // seconds runs out, `timeout` ends with a code other than 0 and the next check catches it.
    ASSERT_TRUE(run.started) << run.error;
    ASSERT_EQ(run.exitCode, 0);
}

// A picture as three bytes per pixel, red, green, blue, row by row from the top. A width of 0
// means that it could not be read.
struct Ppm {
    int w = 0, h = 0;
    std::string rgb;
};
// Reads a binary PPM: the text header with "P6", width, height and highest value, then the raw
// pixels. A wrong header or too few bytes give an empty Ppm, which the caller detects by its
// width.
Ppm ReadPpm(const fs::path& file) {
    std::istringstream in(Bytes(file));
    Ppm p;
    std::string magic;
    int max = 0;
    in >> magic >> p.w >> p.h >> max;
    // Exactly one whitespace character separates the header from the pixels. Skipping more would
    // swallow pixel bytes that happen to have the value of a space or line break.
    in.get();
    p.rgb.assign(std::istreambuf_iterator<char>(in), {});
    if (magic != "P6" || p.rgb.size() < static_cast<size_t>(p.w) * p.h * 3) p = {};
    return p;
}

// Follows one report from the XML to the drawn page. The heat flow found in the XML text is kept
// in `q` and looked for again in the text of the PDF, so both must show the same number.
TEST(WordReport, TemplateIsFilledAcrossSplitRunsWithPictureAndTheAddedMaterialsTable) {
    Report r;
    ASSERT_TRUE(r.UfReport());
    ASSERT_TRUE(fs::exists(r.Out("_Uf.docx")));
    const docx::Document d = docx::Document::Open(r.Out("_Uf.docx"));
    const std::string xml = d.PartXml("word/document.xml");
    const std::string text = BodyText(xml);
    EXPECT_FALSE(std::regex_search(text, kPlatzhalter)) << text;
    // The joined text shows placeholders that were split over runs; the raw XML also shows those
    // outside text runs, for instance in attributes.
    EXPECT_FALSE(std::regex_search(xml, kPlatzhalter));
    // split, mixed-case and repeated placeholders; numbers with a decimal comma
    EXPECT_NE(text.find("Außen 0,00 °C, innen 20,00 °C, Rse 0,040"), std::string::npos) << text;
    EXPECT_NE(text.find("Raster 3 x 3, Q = "), std::string::npos);
    EXPECT_NE(text.find("b1 = 123,40 mm"), std::string::npos);
    EXPECT_EQ(text.find("Stand " + GetDatumText()) != std::string::npos, true);
    EXPECT_NE(text.find("Version 5.23"), std::string::npos);
    // The matches are iterators into `text`, so the lambda must capture it by reference; a
    // captured copy would be gone after the return and leave them dangling.
    const std::smatch q = [&text] {
        std::smatch m;
        std::regex_search(text, m, std::regex(R"(Q = (-?\d+,\d{3}) W/m, nochmals (-?\d+,\d{3}) W/m)"));
        return m;
    }();
    ASSERT_FALSE(q.empty()) << text;
    // The heat flow itself is not fixed here. What counts is that each repetition of the
    // placeholder is filled, and with the same value.
    EXPECT_EQ(q[1], q[2]);
    EXPECT_NE(text.find("Ende, Q = " + q[1].str()), std::string::npos);
    // the picture at "picture" (the bookmark's old text replaced), embedded with its relationship
    EXPECT_EQ(text.find("hier das Bild"), std::string::npos);
    // The bitmap goes into the document byte for byte, not converted to another format.
    EXPECT_EQ(d.PartXml("word/media/tarnix1.bmp"), Bytes(r.folder.Path() + "Uf.bmp"));
    const std::string rels = d.PartXml("word/_rels/document.xml.rels");
    EXPECT_NE(rels.find("Id=\"rIdTarnix1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                        "image\" Target=\"media/tarnix1.bmp\""),
              std::string::npos);
    EXPECT_NE(xml.find("r:embed=\"rIdTarnix1\""), std::string::npos);
    // the template's own table is left alone; the new one has seven columns of 15, 170, 60, 60, 60,
    // 60 and 50 points, two header rows and one row per material, values with decimal commas
    EXPECT_NE(xml.find("<w:gridCol w:w=\"4000\"/><w:gridCol w:w=\"4000\"/></w:tblGrid>"), std::string::npos);
    // Starts at the heading "Materialien" so that the template's own table before it is not taken
    // for the added one.
    const size_t tbl = xml.find("<w:tbl>", xml.find("Materialien"));
    ASSERT_NE(tbl, std::string::npos);
    const std::string table = xml.substr(tbl, xml.find("</w:tbl>", tbl) - tbl);
    // Word measures column widths in twentieths of a point: 15 points are 300, 170 are 3400, 60
    // are 1200 and 50 are 1000.
    EXPECT_NE(table.find("<w:tblGrid><w:gridCol w:w=\"300\"/><w:gridCol w:w=\"3400\"/><w:gridCol w:w=\"1200\"/>"
                         "<w:gridCol w:w=\"1200\"/><w:gridCol w:w=\"1200\"/><w:gridCol w:w=\"1200\"/>"
                         "<w:gridCol w:w=\"1000\"/></w:tblGrid>"),
              std::string::npos);
    int rows = 0;
    // `++at` steps past the start of the row just found; without it the search would find the same
    // row for ever. The full tag with its bracket keeps row properties (w:trPr) from being
    // counted.
    for (size_t at = 0; (at = table.find("<w:tr>", at)) != std::string::npos; ++at) ++rows;
    EXPECT_EQ(rows, 2 + 4); // the three materials and the reserved adiabatic one
    const std::string cells = BodyText(table);
    EXPECT_NE(cells.find("MaterialR(m²K/W)T (°C)Q(gesamt)(W/m)10077konform"), std::string::npos) << cells;
    // Three cells without separators: the name, R = 0,040 and T = 0,000.
    EXPECT_NE(cells.find("aussen0,0400,000"), std::string::npos) << cells;
    EXPECT_NE(cells.find("innen0,13020,000"), std::string::npos);
    EXPECT_NE(cells.find("MaterialL(W/mK)Mue10077konform"), std::string::npos);
    EXPECT_NE(cells.find("Holz0,13010"), std::string::npos);
    // The table has no other use for a full stop, so one here would be a number that missed the
    // change to a decimal comma.
    EXPECT_EQ(cells.find('.'), std::string::npos);
    // the adiabatic boundary by its name only: its resistance stands for infinity
    EXPECT_NE(cells.find("****ADIABAT****"), std::string::npos);
    // Ordinary cells run together as in "0,0400,000", where the commas keep the digit groups
    // short. Ten digits in a row can thus come from a huge resistance that was printed as a
    // number.
    EXPECT_FALSE(std::regex_search(cells, std::regex("\\d{10,}"))) << cells;

    // what a reader sees: LibreOffice makes a PDF of it, poppler reads the text and draws the page
    ASSERT_TRUE(OnPath("pdftotext") && OnPath("pdftoppm")) << "poppler-utils is missing: scripts/deps.sh installs it";
    const std::string dir = r.folder.Path() + "lo/";
    ASSERT_NO_FATAL_FAILURE(LibreOfficeConvert(r.Out("_Uf.docx"), "pdf", dir));
    const std::string pdf = dir + "detail_Uf.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    ASSERT_EQ(platform::runProcessAndWait("pdftotext", {"-layout", pdf, dir + "text.txt"}).exitCode, 0);
    const std::string seen = Bytes(dir + "text.txt");
    for (const std::string& s : {std::string("123,40"), std::string("20,00"), q[1].str(), std::string("Holz"),
                                 std::string("aussen"), std::string("0,130"), std::string("(W/mK)")})
        EXPECT_NE(seen.find(s), std::string::npos) << s << " in\n" << seen;
    EXPECT_FALSE(std::regex_search(seen, kPlatzhalter)) << seen;
    ASSERT_EQ(platform::runProcessAndWait("pdftoppm", {"-r", "48", "-f", "1", "-l", "1", pdf, dir + "page"}).exitCode, 0);
    fs::path page;
    // pdftoppm adds the page number and ".ppm" to the given name, so the file is found by its
    // ending. If there is none, `page` stays empty, ReadPpm returns an empty picture and the next
    // assertion fails.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".ppm") page = e.path();
    const Ppm img = ReadPpm(page);
    ASSERT_GT(img.w, 0);
    // the green picture stands as a 2:1 block of about 100 × 50 pixels at 48 dpi
    int n = 0, x0 = img.w, x1 = -1, y0 = img.h, y1 = -1;
    // Counts the green pixels and grows a box around them. The box starts inside out (x0 at the
    // width, x1 at -1), so the first hit sets all four sides.
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // Plain char may be signed, and a green of 200 would then read as -56 and fail the
            // comparison.
            const auto* px = reinterpret_cast<const unsigned char*>(&img.rgb[(static_cast<size_t>(y) * img.w + x) * 3]);
            // The bitmap's colour is (0, 200, 0); the limits leave room for what conversion and
            // drawing change in it.
            if (px[0] < 60 && px[1] > 150 && px[2] < 60) {
                ++n;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
    // 100 × 50 pixels make 5000, so up to a fifth may be lost at the edges.
    EXPECT_GT(n, 4000);
    EXPECT_NEAR(static_cast<double>(x1 - x0 + 1) / (y1 - y0 + 1), 2.0, 0.2);
    EXPECT_GT(n, 0.9 * (x1 - x0 + 1) * (y1 - y0 + 1)); // solid, where it stands
}

// The project's ending .f2d, in either case, is replaced by the report's ending, and just the last
// one: "a.b.f2d" becomes "a.b_Psi.docx". A dot in a folder name is no ending, with slashes as with
// backslashes. A path without a file name gives an empty result.
TEST(WordReport, ReportFileNames) {
    struct Case {
        const char* project;
        const char* ending;
        const char* report;
    } cases[] = {
        {"/p/detail.f2d", "_Uf.docx", "/p/detail_Uf.docx"},
        {"/p/detail.F2D", ".docx", "/p/detail.docx"},
        {"/p/a.b.f2d", "_Psi.docx", "/p/a.b_Psi.docx"},
        // never the project itself: without an ending the report's ending is appended
        {"/p/detail", ".docx", "/p/detail.docx"},
        {"/p.d/detail", ".docx", "/p.d/detail.docx"},
        {"C:\\p.d\\detail", "_Uf.docx", "C:\\p.d\\detail_Uf.docx"},
        {"", ".docx", ""},
        {"/p/", ".docx", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluation::ReportPath(c.project, c.ending), c.report) << c.project;
}

// The project here has no ending, the case in which a report could most easily get the project's
// own name. Its content is compared after the first report and again after the overwriting.
TEST(WordReport, ProjectFileIsNeverOverwrittenAndAnExistingReportOnlyAfterAsking) {
    Report r;
    const std::string projekt = r.folder.Write("detail", "PROJEKT");
    r.p.doc.SetPathName(projekt);
    ASSERT_TRUE(r.UfReport(g_strWordExportUf, 2)); // the name follows the dialog's mode
    EXPECT_EQ(Bytes(projekt), "PROJEKT");
    ASSERT_TRUE(fs::exists(projekt + "_Psi.docx"));
    const std::string first = Bytes(projekt + "_Psi.docx");

    r.p.host.messages.clear();
    r.p.host.answers = {platform::MessageAnswer::No};
    // A different picture makes a second report differ from the first. Without it, equal bytes
    // would not prove that the answer No kept the old file.
    r.folder.Write("Uf.bmp", Bmp(20, 10, 0, 0, 255));
    EXPECT_FALSE(r.UfReport(g_strWordExportUf, 2));
    ASSERT_EQ(r.p.host.messages.size(), 1u);
    EXPECT_NE(r.p.host.messages[0].find("existiert bereits"), std::string::npos);
    EXPECT_EQ(Bytes(projekt + "_Psi.docx"), first);

    r.p.host.answers = {platform::MessageAnswer::Yes};
    EXPECT_TRUE(r.UfReport(g_strWordExportUf, 2));
    // The counterpart to the check above: after Yes the new picture must have changed the file.
    EXPECT_NE(Bytes(projekt + "_Psi.docx"), first);
    EXPECT_EQ(Bytes(projekt), "PROJEKT");
}

// A missing picture is no failure: the report is written with a note in its place. The cases in
// the table are failures, which must return false, show a message and leave neither a report nor a
// partly written file.
TEST(WordReport, MissingPictureIsNotedAndFailuresLeaveNoReport) {
    {
        Report r;
        fs::remove(r.folder.Path() + "Uf.bmp");
        ASSERT_TRUE(r.UfReport());
        const docx::Document d = docx::Document::Open(r.Out("_Uf.docx"));
        const std::string xml = d.PartXml("word/document.xml");
        const size_t mark = xml.find("w:name=\"picture\"");
        EXPECT_NE(xml.find("Bild nicht gefunden: Uf.bmp", mark), std::string::npos);
        // If the first drawing in the whole document is also the first one after "Materialien", no
        // drawing stands at the bookmark.
        EXPECT_EQ(xml.find("<w:drawing>"), xml.find("<w:drawing>", xml.find("Materialien"))); // only the swatches
    }
    struct Case {
        const char* what;
        std::function<void(Report&)> prepare;
        const char* message;
    } cases[] = {
        {"template missing", [](Report& r) { fs::remove(r.folder.Path() + "Vorlagen/WordExport_Uf.docx"); },
         "/Vorlagen/WordExport_Uf.docx not found."}, // the path as a user reads it, one separator form
        {"template no document", [](Report& r) { r.InstallTemplate("kein Word-Dokument"); }, "Fehler beim Export nach Word"},
        {"report cannot be written", [](Report& r) { fs::create_directories(r.Out("_Uf.docx")); },
         "Fehler beim Export nach Word"},
    };
    for (const Case& c : cases) {
        Report r;
        c.prepare(r);
        r.p.host.messages.clear();
        EXPECT_FALSE(r.UfReport()) << c.what;
        ASSERT_FALSE(r.p.host.messages.empty()) << c.what;
        EXPECT_NE(r.p.host.messages.back().find(c.message), std::string::npos) << r.p.host.messages.back();
        // Asks for a regular file and not for mere existence, because the last case puts a folder
        // at this very path.
        EXPECT_FALSE(fs::is_regular_file(r.Out("_Uf.docx"))) << c.what;
        // Looks for leftovers named like the report with a further ending. The dot after "docx"
        // keeps the folder of the last case from matching.
        for (const auto& e : fs::directory_iterator(r.folder.Path()))
            EXPECT_EQ(e.path().filename().string().find("detail_Uf.docx."), std::string::npos) << e.path();
    }
}

TEST(WordReport, ShippedTemplatesGiveCompleteReportsAndTheGeneralOneFallsBackToThePlainReport) {
    Report r;
    for (const char* name : {"WordExport.docx", "WordExport_Uf.docx", "WordExport_Psi10077.docx", "WordExport_Psi.docx",
                             "WordExport_Ufauto.docx", "WordExport_Psiauto.docx"})
        fs::copy_file(fs::path(WORD_TEMPLATES_DIR) / name, r.folder.Path() + "Vorlagen/" + name,
                      fs::copy_options::overwrite_existing);
    // Stands in for the drawing view: the general report gets its picture from SaveViewPicture, so
    // this override writes a small bitmap to the path it is given. The stream is a temporary and
    // closes at the end of its statement, so the file is complete before true is returned.
    struct View : testing_support::RecordingEvaluationView {
        using RecordingEvaluationView::RecordingEvaluationView;
        bool SaveViewPicture(const std::string& path) override {
            std::ofstream(path, std::ios::binary) << Bmp(40, 20, 0, 200, 0);
            return true;
        }
    } view(r.p.doc);
    ASSERT_TRUE(evaluation::ExportToWord(r.p.doc, &view));
    // The mode stays 1, so this report is named "_Uf.docx" although its template is one for Psi.
    // That leaves "_Psi.docx" free for the automatic run below.
    ASSERT_TRUE(r.UfReport(g_strWordExportPsi10077));
    r.folder.Write("Psi.bmp", Bmp(30, 10, 0, 0, 200));
    CUfPsiAutoWerte w;
    // The report must show L2D = Q / dT, here 12 / 20 = 0,600, with the Q of 12 that is given as
    // QGlas.
    w.dT = 20, w.b1 = 0.19, w.Up1 = 0.9, w.LGesamt = 0.3, w.QPaneel = 10, w.QGlas = 12, w.Ug1 = 1.2;
    CUfpsi_auto auto_(&r.p.doc, w);
    auto_.OnInitDialog();
    ASSERT_TRUE(evaluation::WordExportUfPsiAuto(auto_, g_strWordExportPsiauto, 1));
    for (const char* ending : {".docx", "_Uf.docx", "_Psi.docx"}) {
        const docx::Document d = docx::Document::Open(r.Out(ending));
        const std::string text = BodyText(d.PartXml("word/document.xml"));
        EXPECT_FALSE(std::regex_search(text, kPlatzhalter)) << ending << ": " << text;
        EXPECT_NE(text.find("Holz"), std::string::npos) << ending;
        EXPECT_NE(d.PartXml("word/media/tarnix1.bmp"), "") << ending;
    }
    const std::string psi = BodyText(docx::Document::Open(r.Out("_Psi.docx")).PartXml("word/document.xml"));
    // The expected number is formatted from the dialog's own result, with the decimal point
    // changed to a comma, so the test follows the calculation instead of fixing a value.
    EXPECT_NE(psi.find("Uf = " + [&] {
                  std::string s = DoubleToString(3, auto_.Werte().Uf);
                  return s.replace(s.find('.'), 1, ",");
              }()),
              std::string::npos)
        << psi;
    EXPECT_NE(psi.find("L2D = 0,600 W/(mK), Q = 12,000 W/m"), std::string::npos) << psi;
    // Uf.bmp is still in the folder as well; this run must take Psi.bmp.
    EXPECT_EQ(docx::Document::Open(r.Out("_Psi.docx")).PartXml("word/media/tarnix1.bmp"), Bytes(r.folder.Path() + "Psi.bmp"));

    // without the template: the plain report under the same name
    fs::remove(r.folder.Path() + "Vorlagen/WordExport.docx");
    // With the earlier report still there, the export would also ask about overwriting it, and the
    // count of one message below would not hold.
    fs::remove(r.Out(".docx"));
    r.p.host.messages.clear();
    ASSERT_TRUE(evaluation::ExportToWord(r.p.doc, &view));
    ASSERT_EQ(r.p.host.messages.size(), 1u);
    EXPECT_NE(r.p.host.messages[0].find("WordExport.docx not found."), std::string::npos);
    const docx::Document plain = docx::Document::Open(r.Out(".docx"));
    const std::string text = BodyText(plain.PartXml("word/document.xml"));
    EXPECT_NE(text.find("Tarnix 5.23"), std::string::npos) << text;
    // The plain report keeps the decimal point and pads its columns with spaces, unlike the
    // reports from templates with their decimal commas.
    EXPECT_NE(text.find("Holz0.130   10      "), std::string::npos) << text;
    EXPECT_NE(plain.PartXml("word/media/tarnix1.bmp"), "");
}

// The shipped general report for the usual section, one air outside and one inside, and for a
// section with two of each, read back as text by LibreOffice: each boundary line gives its
// resistances after their unit, the second one only where there is one, and nothing dangles.
TEST(WordReport, ShippedTemplateReadsWellWithOneAndWithTwoAirsOnEachSide) {
    struct Case {
        bool twoAirs;
        const char* outside;
        const char* inside;
    } cases[] = {
        {false, "Außen: Te = 0,00 °C, Rse (m²K/W): 0,040", "Innen: Ti = 20,00 °C, Rsi (m²K/W): 0,130"},
        {true, "Außen: Te = 0,00 °C, Rse (m²K/W): 0,040   0,080", "Innen: Ti = 20,00 °C, Rsi (m²K/W): 0,130   0,250"},
    };
    for (const Case& c : cases) {
        // The second pair of airs has 0.08 and 0.25 as resistances; these are the additional
        // values expected in the second case.
        Report r(c.twoAirs);
        fs::copy_file(fs::path(WORD_TEMPLATES_DIR) / "WordExport.docx", r.folder.Path() + "Vorlagen/WordExport.docx");
        testing_support::RecordingEvaluationView view(r.p.doc);
        ASSERT_TRUE(evaluation::ExportToWord(r.p.doc, &view));
        const std::string dir = r.folder.Path() + "lo/";
        // The filter is told to write UTF-8, so that umlauts and units compare equal to the
        // strings in the table above.
        ASSERT_NO_FATAL_FAILURE(LibreOfficeConvert(r.Out(".docx"), "txt:Text (encoded):UTF8", dir));
        std::ifstream text(dir + "detail.txt");
        std::string outside, inside, all;
        for (std::string line; std::getline(text, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            // rfind with position 0 tests whether the line starts with the word. The whole line is
            // compared later, so a leftover label or separator for a second air that isn't there
            // would show.
            if (line.rfind("Außen:", 0) == 0) outside = line;
            if (line.rfind("Innen:", 0) == 0) inside = line;
            all += line + "\n";
        }
        EXPECT_EQ(outside, c.outside) << all;
        EXPECT_EQ(inside, c.inside) << all;
        EXPECT_FALSE(std::regex_search(all, kPlatzhalter)) << all;
    }
}

TEST(WordReport, FinishedReportAndTemplatesOpenWithTheDesktopApplication) {
    Report r;
    const std::string log = r.folder.Path() + "opened.txt";
    // Stands in for the desktop's opener: it appends the path it is given to the log, one per
    // line, and opens nothing.
    const std::string opener = r.folder.Write("opener.sh", "#!/bin/sh\necho \"$1\" >> '" + log + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    setenv("TARNIX_OPENER", opener.c_str(), 1);
    evaluation::SetReportOpening(true);
    ASSERT_TRUE(r.UfReport());
    EXPECT_TRUE(evaluation::OpenWordTemplate(g_strWordExportUf));
    r.p.host.messages.clear();
    // The fixture installs no template of this name, so the call must fail with a message and add
    // nothing to the log.
    EXPECT_FALSE(evaluation::OpenWordTemplate(g_strWordExportPsiauto));
    ASSERT_EQ(r.p.host.messages.size(), 1u);
    EXPECT_NE(r.p.host.messages[0].find("WordExport_Psiauto.docx not found."), std::string::npos);
    evaluation::SetReportOpening(false);
    // The log has one line per opened file, so the expected size is that of both paths with their
    // line breaks. The loop below waits for this size, at most 500 × 20 ms = 10 seconds.
    const std::string report = r.Out("_Uf.docx") + "\n", vorlage = r.folder.Path() + "Vorlagen/WordExport_Uf.docx\n";
    // the opener runs without being waited for
    for (int i = 0; i < 500 && Bytes(log).size() < report.size() + vorlage.size(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Collects the ended opener processes, which nobody waited for and which would otherwise
    // remain as zombies.
    platform::reapFinishedProcesses();
    const std::string opened = Bytes(log);
    // The exact size rules out a third opening. The two paths are searched for separately, since
    // the openers run side by side and may write in either order.
    EXPECT_EQ(opened.size(), report.size() + vorlage.size()) << opened;
    EXPECT_NE(opened.find(report), std::string::npos) << opened;
    EXPECT_NE(opened.find(vorlage), std::string::npos) << opened;
    unsetenv("TARNIX_OPENER");
}

// No program can open the finished report: the message says in German where it was written.
TEST(WordReport, ReportNoProgramCanOpenIsNamedInGerman) {
    Report r;
    setenv("TARNIX_OPENER", (r.folder.Path() + "no-such-opener").c_str(), 1);
    evaluation::SetReportOpening(true);
    r.p.host.messages.clear();
    // The report counts as a success even though nothing can open it: the file is written, and the
    // failed opening is reported just by the message.
    ASSERT_TRUE(r.UfReport());
    evaluation::SetReportOpening(false);
    unsetenv("TARNIX_OPENER");
    ASSERT_EQ(r.p.host.messages.size(), 1u);
    EXPECT_EQ(r.p.host.messages[0], "Der Bericht wurde geschrieben, aber kein Programm kann ihn öffnen:\n" + r.Out("_Uf.docx"));
    ASSERT_EQ(r.p.host.callsOf("messageBox").size(), 1u);
    EXPECT_EQ(r.p.host.callsOf("messageBox")[0].message.caption, "Tarnix");
}

} // namespace
