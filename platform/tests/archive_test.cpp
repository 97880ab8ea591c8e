/*
 * Pins the archive's byte format from both sides: values go through ArchiveWriter, the bytes are
 * compared with literal hex, and ArchiveReader must give the values back. Reads have to follow the
 * order of the writes, since scalars carry no type mark. Other tests hand the reader made-up or
 * shortened bytes and expect ArchiveTruncated or ArchiveFormatError. The object tests rest on one
 * numbering shared by classes and objects, which writer and reader each build up as tags pass.
 */
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace platform;

namespace {
// Gives n bytes as 3n - 1 characters, with no space at the end; StringLengthPrefixes counts bytes
// back from that length. The loop variable is unsigned so that a byte such as 0xE4 gives the
// indexes 14 and 4 instead of a negative one.
std::string hexOf(std::string_view b) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : b) {
        if (!s.empty()) s += ' ';
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}
} // namespace

TEST(Archive, ScalarsAreLittleEndian) {
    ArchiveWriter w;
    w.writeInt8(-2);
    w.writeUInt16(0x1234);
    w.writeInt16(-1);
    w.writeInt32(-2);
    w.writeUInt32(0xA1B2C3D4);
    w.writeInt64(-3);
    w.writeFloat(1.0f);
    w.writeDouble(-2.5);
    // The values lie back to back without padding, 33 bytes in all. 1.0f is 0x3F800000 and -2.5 is
    // 0xC004000000000000, both stored low byte first.
    EXPECT_EQ(hexOf(w.bytes()), "FE 34 12 FF FF FE FF FF FF D4 C3 B2 A1 FD FF FF FF FF FF FF FF 00 00 80 3F "
                                "00 00 00 00 00 00 04 C0");
    ArchiveReader r(w.bytes());
    EXPECT_EQ(r.readInt8(), -2);
    EXPECT_EQ(r.readUInt16(), 0x1234);
    EXPECT_EQ(r.readInt16(), -1);
    EXPECT_EQ(r.readInt32(), -2);
    EXPECT_EQ(r.readUInt32(), 0xA1B2C3D4u);
    EXPECT_EQ(r.readInt64(), -3);
    EXPECT_EQ(r.readFloat(), 1.0f);
    EXPECT_EQ(r.readDouble(), -2.5);
    EXPECT_TRUE(r.atEnd());
}

TEST(Archive, StringLengthPrefixes) {
    struct Case {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FF FF 00"},
        {0xFFFD, "FF FD FF"},
        {0xFFFE, "FF FF FF FE FF 00 00"}, // a word of 0xFFFE would mean a wide string
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const auto& c : cases) {
        const std::string text(c.length, 'a');
        ArchiveWriter w;
        w.writeString(text);
        // Turns the hex text back into a byte count: "FF FF 00" has 8 characters, and (8 + 1) / 3
        // is 3.
        const std::size_t prefixLen = (c.prefix.size() + 1) / 3;
        EXPECT_EQ(hexOf(std::string_view(w.bytes()).substr(0, prefixLen)), c.prefix) << c.length;
        EXPECT_EQ(w.bytes().size(), prefixLen + c.length);
        ArchiveReader r(w.bytes());
        EXPECT_EQ(r.readString(), text);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Archive, StringsAreWindows1252AndWideFormReads) {
    ArchiveWriter w;
    w.writeString("Wärme €");
    w.writeString("λ");
    // The length counts code page bytes, not UTF-8 bytes: "Wärme €" takes 10 bytes in UTF-8 but is
    // stored as 7. The λ becomes a single '?' (3F).
    EXPECT_EQ(hexOf(w.bytes()), "07 57 E4 72 6D 65 20 80 01 3F");
    // wide form: FF FEFF, then the length prefix again, in UTF-16 units
    const std::string wide("\xFF\xFE\xFF\x03\x41\x00\xE4\x00\xBB\x03", 10);
    ArchiveReader r(wide);
    EXPECT_EQ(r.readString(), "Aä?"); // λ has no place in the program's code page
    // After the wide marker FF FE FF comes the longer length form: FF, then the word 0x0100, so
    // 256 units or 512 bytes follow. The loop sets the low byte of each unit.
    std::string longWide("\xFF\xFE\xFF\xFF\x00\x01", 6);
    longWide += std::string(2 * 256, '\0');
    for (std::size_t i = 0; i < 256; ++i) longWide[6 + 2 * i] = 'x';
    ArchiveReader r2(longWide);
    EXPECT_EQ(r2.readString(), std::string(256, 'x'));
}

TEST(Archive, Counts) {
    for (std::uint32_t n : {0u, 0xFFFEu, 0xFFFFu, 100000u}) {
        ArchiveWriter w;
        w.writeCount(n);
        // Unlike a string length, 0xFFFE still fits the short form here. From 0xFFFF on, the count
        // takes 6 bytes.
        EXPECT_EQ(w.bytes().size(), n < 0xFFFF ? 2u : 6u);
        ArchiveReader r(w.bytes());
        EXPECT_EQ(r.readCount(), n);
    }
}

TEST(Archive, EveryTruncationIsReported) {
    ArchiveWriter w;
    w.writeInt32(7);
    w.writeString(std::string(300, 'b'));
    w.writeDouble(1.5);
    int a = 0;
    ASSERT_TRUE(w.writeObjectTag(&a, {"CMaterial", 2}));
    w.writeCount(70000);
    const std::string full = w.bytes();
    // Stops before the full length, so each input lacks at least the last byte and one of the five
    // reads must throw.
    for (std::size_t n = 0; n < full.size(); ++n) {
        ArchiveReader r(std::string_view(full).substr(0, n));
        EXPECT_THROW(
            {
                r.readInt32();
                r.readString();
                r.readDouble();
                r.readObjectTag();
                r.readCount();
            },
            ArchiveTruncated)
            << n;
        // A failed read must not leave the position beyond the data it was given.
        EXPECT_LE(r.position(), n);
    }
    // a length far beyond the data is refused before anything is allocated
    ArchiveReader huge(std::string_view("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7));
    // The prefix runs through the byte and word escapes to the 32-bit length 0x7FFFFFFF, with no
    // text behind it.
    EXPECT_THROW(huge.readString(), ArchiveTruncated);
    ArchiveReader huge64(std::string_view("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x80\x00\x00\x00\x00", 15));
    // A 32-bit length of 0xFFFFFFFF leads on to a 64-bit one, here 0x80000000. That is refused as
    // a format error, not as missing data.
    EXPECT_THROW(huge64.readString(), ArchiveFormatError);
    std::string small64("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x02\x00\x00\x00\x00\x00\x00\x00xy", 17);
    // The 64-bit form itself is valid: with a length of 2 it reads like any other string.
    EXPECT_EQ(ArchiveReader(small64).readString(), "xy");
    char buf[4];
    ArchiveReader shortBytes("abc");
    EXPECT_THROW(shortBytes.readBytes(buf, 4), ArchiveTruncated);
}

TEST(Archive, ObjectTagsAndClassIndexes) {
    int a = 0, b = 0, c = 0;
    ArchiveWriter w;
    ASSERT_TRUE(w.writeObjectTag(&a, {"X", 1}));
    w.writeUInt8(0xAA);
    ASSERT_TRUE(w.writeObjectTag(&b, {"X", 1}));
    w.writeUInt8(0xBB);
    // False means that no object body is to follow: the tag was a reference to an object already
    // written, or null.
    EXPECT_FALSE(w.writeObjectTag(&a, {"X", 1}));
    EXPECT_FALSE(w.writeObjectTag(nullptr, {}));
    ASSERT_TRUE(w.writeObjectTag(&c, {"Y", 2}));
    // FF FF brings a new class with schema 1, name length 1 and "X"; the class takes index 1 and a
    // takes 2. For b, 01 80 is class 1 with the bit 0x8000 set, and b takes 3. Then 02 00 refers
    // back to a and 00 00 is null. Class Y takes 4, so c gets 5.
    EXPECT_EQ(hexOf(w.bytes()), "FF FF 01 00 01 00 58 AA 01 80 BB 02 00 00 00 FF FF 02 00 01 00 59");

    ArchiveReader r(w.bytes());
    using K = ArchiveObjectTag::Kind;
    ArchiveObjectTag t = r.readObjectTag();
    EXPECT_EQ(t.kind, K::New);
    EXPECT_EQ(t.index, 2u);
    EXPECT_EQ(t.cls, (ArchiveClass{"X", 1}));
    // The reader knows an object's index before the object exists, so the caller must register the
    // address before a later reference can be resolved with object().
    r.setObject(t.index, &a);
    EXPECT_EQ(r.readUInt8(), 0xAA);
    t = r.readObjectTag();
    EXPECT_EQ(t.kind, K::New);
    EXPECT_EQ(t.index, 3u);
    EXPECT_EQ(t.cls.name, "X");
    r.readUInt8();
    t = r.readObjectTag();
    EXPECT_EQ(t.kind, K::Reference);
    EXPECT_EQ(r.object(t.index), &a);
    EXPECT_EQ(t.cls.name, "X");
    EXPECT_EQ(r.readObjectTag().kind, K::Null);
    t = r.readObjectTag();
    EXPECT_EQ(t.kind, K::New);
    EXPECT_EQ(t.cls, (ArchiveClass{"Y", 2}));
    EXPECT_EQ(t.index, 5u);
    EXPECT_TRUE(r.atEnd());
}

TEST(Archive, BigIndexes) {
    std::vector<int> objs(0x8000);
    ArchiveWriter w;
    // The objects are told apart by address, so the vector has its full size from the start and
    // does not move.
    for (int& o : objs) w.writeObjectTag(&o, {"CZelle", 1}); // class 1, objects 2 .. 0x8001
    const std::size_t mark = w.bytes().size();
    w.writeObjectTag(&objs.back(), {"CZelle", 1});
    int extra = 0, extra2 = 0;
    w.writeObjectTag(&extra, {"CNeu", 1});  // class 0x8002, object 0x8003
    w.writeObjectTag(&extra2, {"CNeu", 1}); // big class reference
    // Index 0x8001 would collide with the class bit of a 16-bit tag, so the word 0x7FFF announces
    // a 32-bit index.
    EXPECT_EQ(hexOf(std::string_view(w.bytes()).substr(mark, 6)), "FF 7F 01 80 00 00");
    // In the 32-bit form the class bit moves to the top: class 0x8002 is written as 0x80008002.
    EXPECT_EQ(hexOf(std::string_view(w.bytes()).substr(w.bytes().size() - 6)), "FF 7F 02 80 00 80");

    ArchiveReader r(w.bytes());
    // Each tag must be read even though its result is dropped, because reading is what advances
    // the reader's numbering.
    for (std::size_t i = 0; i < objs.size(); ++i) r.readObjectTag();
    const ArchiveObjectTag ref = r.readObjectTag();
    EXPECT_EQ(ref.kind, ArchiveObjectTag::Kind::Reference);
    EXPECT_EQ(ref.index, 0x8001u);
    EXPECT_EQ(r.readObjectTag().index, 0x8003u);
    const ArchiveObjectTag last = r.readObjectTag();
    EXPECT_EQ(last.kind, ArchiveObjectTag::Kind::New);
    EXPECT_EQ(last.cls.name, "CNeu");
}

TEST(Archive, NonsenseTagsAreFormatErrors) {
    const std::string cases[] = {
        std::string("\x05\x00", 2),                           // object never stored
        std::string("\x01\x80", 2),                           // class never stored
        std::string("\x00\x80", 2),                           // class index 0
        std::string("\xFF\xFF\x01\x00\x40\x00", 6),           // class name of 64 bytes
        std::string("\xFF\xFF\x01\x00\x01\x00X\x01\x00", 9),  // index 1 is a class, not an object
        std::string("\xFF\x7F\x09\x00\x00\x80", 6),           // big class tag, class never stored
    };
    for (const auto& c : cases) {
        ArchiveReader r(c);
        // The second read is for the input whose first tag is valid: it defines class X as 1 and
        // an object as 2, and only then does the tag 01 00 point at the class.
        EXPECT_THROW(
            {
                r.readObjectTag();
                r.readObjectTag();
            },
            ArchiveFormatError)
            << hexOf(c);
    }
    ArchiveWriter w;
    int o = 0;
    // The writer keeps to the reader's limit, so it cannot produce a class name that the reader
    // would refuse.
    EXPECT_THROW(w.writeObjectTag(&o, {std::string(64, 'C'), 1}), ArchiveFormatError);
}
