// Device-independent bitmaps: exact header fields of 24- and 8-bit files, reading them back,
// failed writes, colour table sizes and the preview of the project file dialog.
#include "thermal/files/bitmap_dib.h"
#include "thermal/files/tests/project_fixture.h"

#include <cstring>

namespace tarnix::files::testing {
namespace {

// Builds the value from the highest byte down, so the file's little-endian order holds on any
// host. The cast to unsigned char keeps a byte such as 0xFF from being sign-extended over the
// upper bits. There is no range check: callers assert the file size before they read.
std::uint32_t U32(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint16_t U16(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// Pixels are 0xRRGGBB, row by row from the top, and the vector must hold w * h entries because
// nothing here checks it. For 3 x 2, entries 3 to 5 are the bottom row.
CPixelBitmap Bild(int w, int h, int bits, std::vector<std::uint32_t> pixel)
{
    CPixelBitmap b;
    b.m_Breite = w;
    b.m_Hoehe = h;
    b.m_BitsProPixel = bits;
    b.m_Pixel = std::move(pixel);
    return b;
}

using BitmapFiles = ProjectTest;

TEST_F(BitmapFiles, TwentyFourAndEightBitFilesHaveTheExactHeadersAndReadBack)
{
    struct Fall {
        int bits;
        std::uint32_t dateiGroesse, pixelOffset, bildGroesse;
    };
    // 3 x 2 pixels: rows of 9 bytes padded to 12 (24 bits) or 3 padded to 4 (8 bits, 256 colours).
    const Fall faelle[] = {{24, 14 + 40 + 24, 54, 24}, {8, 14 + 40 + 1024 + 8, 1078, 8}};
    // The position in this list is the index stored in 8-bit files: black 0, red 1, green 2, blue
    // 3, white 4.
    const CFarbPalette palette{{0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bits);
        CBitmapDIB dib(&palette);
        dib.m_Bitmap = Bild(3, 2, f.bits, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF0000});
        const std::string pfad = dir + "bild" + std::to_string(f.bits) + ".bmp";
        ASSERT_EQ(dib.SaveAsBmp(pfad), 1);
        const std::string b = readBytes(pfad);
        // Stops the test on a wrong length, since the fixed offsets below would otherwise read
        // past the end.
        ASSERT_EQ(b.size(), f.dateiGroesse);
        EXPECT_EQ(b.substr(0, 2), "BM");
        EXPECT_EQ(U32(b, 2), f.dateiGroesse);
        EXPECT_EQ(U32(b, 6), 0u); // both reserved words
        EXPECT_EQ(U32(b, 10), f.pixelOffset);
        EXPECT_EQ(U32(b, 14), 40u);
        EXPECT_EQ(U32(b, 18), 3u);
        EXPECT_EQ(U32(b, 22), 2u);
        EXPECT_EQ(U16(b, 26), 1u);
        EXPECT_EQ(U16(b, 28), f.bits);
        EXPECT_EQ(U32(b, 30), 0u);
        EXPECT_EQ(U32(b, 34), f.bildGroesse);
        // Resolution, colours used and important colours all stay 0, even though the 8-bit file
        // carries a colour table.
        for (std::size_t at : {38u, 42u, 46u, 50u}) EXPECT_EQ(U32(b, at), 0u) << at;
        if (f.bits == 24) {
            // Bottom row first, blue green red: the lower left pixel is white.
            EXPECT_EQ(b.substr(54, 3), "\xff\xff\xff");
            // 54 + 12 is the second stored row, which is the top of the picture, and its first
            // pixel is red. The explicit length is needed because the literal contains zero bytes.
            EXPECT_EQ(b.substr(66, 3), std::string("\0\0\xff", 3));
        } else {
            EXPECT_EQ(b.substr(54 + 4, 4), std::string("\0\0\xff\0", 4)); // entry 1: red
            // The fourth byte is the padding that fills the 3-byte row to 4.
            EXPECT_EQ(b.substr(1078, 4), std::string("\x04\x00\x01\0", 4)); // white, black, red
        }

        CFarbPalette gelesen;
        const auto zurueck = ReadBmpFile(b, &gelesen);
        ASSERT_TRUE(zurueck);
        // The 8-bit round trip is exact only because every colour used has its own palette entry.
        EXPECT_EQ(zurueck->m_Pixel, dib.m_Bitmap.m_Pixel);
        // Five colours were given, yet the table in the file is written with the full 256 entries.
        EXPECT_EQ(gelesen.m_Farben.size(), f.bits == 8 ? 256u : 0u);
    }
}

TEST_F(BitmapFiles, FailedAndShortWritesReportFailure)
{
    const auto block = CBitmapDIB::ToDib(nullptr, kBiRgb, 0, nullptr);
    EXPECT_FALSE(block);
    CPixelBitmap b = Bild(40, 40, 24, std::vector<std::uint32_t>(1600, 0x123456));
    EXPECT_FALSE(CBitmapDIB::ToDib(&b, 1, 0, nullptr)); // run-length compression is not written
    EXPECT_FALSE(CBitmapDIB::ToDib(&b, kBiRgb, 16, nullptr));
    const auto dib = CBitmapDIB::ToDib(&b, kBiRgb, 0, nullptr);
    ASSERT_TRUE(dib);
    EXPECT_EQ(CBitmapDIB::WriteBmpFile(dir + "fehlt/x.bmp", &*dib), 0);
    EXPECT_EQ(CBitmapDIB::WriteBmpFile(dir + "x.bmp", nullptr), 0);
    // A disk that is full: the write comes up short.
    EXPECT_EQ(CBitmapDIB::WriteBmpFile("/dev/full", &*dib), 0);
    std::vector<char> gross(100000, 'x');
    // Opening this device succeeds and only writing fails, so the error has to come from the write
    // itself. A failed write counts as 0, not as a partial length.
    std::FILE* voll = std::fopen("/dev/full", "wb");
    ASSERT_TRUE(voll);
    EXPECT_EQ(WriteInChunks(voll, gross.data(), gross.size()), 0u);
    std::fclose(voll);
    std::FILE* datei = std::fopen((dir + "chunks.bin").c_str(), "wb");
    EXPECT_EQ(WriteInChunks(datei, gross.data(), gross.size()), gross.size());
    std::fclose(datei);
    EXPECT_EQ(readBytes(dir + "chunks.bin").size(), gross.size());
}

TEST(BitmapDib, ColorTableSizes)
{
    struct Fall {
        std::uint32_t kopf;
        int bits;
        std::uint32_t benutzt, erwartet;
    };
    // A 40-byte header has 4 bytes per entry and a 12-byte header 3: 8 bits give 256 * 4 = 1024 or
    // 256 * 3 = 768. A nonzero used count replaces the full number, 16 * 4 = 64. Above 8 bits
    // there is no table.
    const Fall faelle[] = {{40, 1, 0, 8},   {40, 4, 0, 64},   {40, 8, 0, 1024}, {40, 8, 16, 64},
                           {40, 24, 0, 0},  {40, 32, 0, 0},   {40, 16, 0, 0},   {12, 8, 0, 768},
                           {12, 1, 0, 6},   {12, 24, 0, 0}};
    for (const Fall& f : faelle) {
        std::uint8_t k[40] = {};
        std::memcpy(k, &f.kopf, 4);
        if (f.kopf == 12) {
            // The bit count sits at offset 10 in the short header and at 14 in the long one; its
            // low byte is enough for these values.
            k[10] = static_cast<std::uint8_t>(f.bits);
        } else {
            k[14] = static_cast<std::uint8_t>(f.bits);
            std::memcpy(k + 32, &f.benutzt, 4);
        }
        EXPECT_EQ(CBitmapDIB::ColorTableSize(k, sizeof k), f.erwartet) << f.kopf << " " << f.bits;
    }
}

TEST(BitmapDib, DamagedFilesAreRefused)
{
    CPixelBitmap b = Bild(5, 3, 8, std::vector<std::uint32_t>(15, 0x00FF00));
    auto dib = CBitmapDIB::ToDib(&b, kBiRgb, 0, nullptr);
    ASSERT_TRUE(dib);
    // Puts a 14-byte file header before the block. Only the pixel offset is filled in below; the
    // size field stays 0 and the reader must still accept the file.
    std::string datei = "BM" + std::string(12, '\0') + std::string(dib->begin(), dib->end());
    const std::uint32_t offset = 14 + 40 + 1024;
    std::memcpy(datei.data() + 10, &offset, 4);
    ASSERT_TRUE(ReadBmpFile(datei));
    EXPECT_EQ(ReadBmpFile(datei)->GetPixel(4, 2), 0x00FF00u); // the standard palette's green
    // Rows of 5 bytes are padded to 8, so the missing byte is mere padding of the last stored row,
    // and the file is still refused.
    EXPECT_FALSE(ReadBmpFile(datei.substr(0, datei.size() - 1)));
    EXPECT_FALSE(ReadBmpFile("BX" + datei.substr(2)));
    EXPECT_FALSE(ReadBmpFile(""));
}

TEST_F(BitmapFiles, PreviewOfThePictureBesideTheProject)
{
    CBitmapDIB dib;
    dib.m_Bitmap = Bild(900, 400, 24, std::vector<std::uint32_t>(900 * 400, 0xFFFFFF));
    ASSERT_EQ(dib.SaveAsBmp(dir + "detail.bmp"), 1);
    // The project's content is irrelevant here: the preview comes from the .bmp of the same base
    // name, which leer.f2d lacks.
    writeBytes(dir + "detail.f2d", "x");
    writeBytes(dir + "leer.f2d", "x");

    CBmpFileDialog dlg(true, "", "", "Tarnix-Dateien (*.f2d)|*.f2d||");
    EXPECT_EQ(dlg.GetTemplateId(), 273);
    EXPECT_EQ(dlg.m_Titel, "Datei einfuegen");
    EXPECT_EQ(dlg.OkText(), "Einfuegen");
    EXPECT_TRUE(dlg.OnFileNameChange(dir, "detail.f2d"));
    ASSERT_TRUE(dlg.m_Vorschau);
    EXPECT_EQ(dlg.m_Vorschau->m_Breite, 900);
    EXPECT_FALSE(dlg.OnFileNameChange(dir, "leer.f2d"));
    // The preview of the earlier selection must not remain when the new one has no picture.
    EXPECT_FALSE(dlg.m_Vorschau);
    EXPECT_FALSE(dlg.OnFileNameChange(dir, ""));

    int w = 0, h = 0;
    // Both sides shrink by the same factor, 900 / 5 = 180 and 400 / 5 = 80; the smaller picture
    // below keeps its size.
    CBmpFileDialog::VorschauGroesse(900, 400, w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(180, 80));
    CBmpFileDialog::VorschauGroesse(179, 100, w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(179, 100));
}

} // namespace
} // namespace tarnix::files::testing
