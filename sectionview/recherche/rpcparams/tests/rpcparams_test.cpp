/*
 * Checks the parameter list's binary image from both sides: values are written and read back, and
 * single fields of a good image are overwritten to see what the reader refuses. imageOf makes the
 * two Serialize calls in their required order, streamOf puts the bytes into a stream ready for
 * Deserialize, and put32 changes one field at a known offset. The offsets follow from the layout:
 * 20 fixed bytes, 12 for each directory entry, then the values. Other cases cover growth of the
 * array, copying of a single parameter and the stop on a bad index.
 */
#include "sectionview/recherche/rpcparams/Rpc_Params.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The size query must come first, because it builds the image that the second call copies out and
// releases. The parameters stay in the list, but each further image needs both calls again.
std::vector<uint8_t> imageOf(CRpcParams& params) {
    const int32_t length = params.Serialize(nullptr, 0);
    EXPECT_GT(length, 0);
    std::vector<uint8_t> image(static_cast<std::size_t>(length));
    EXPECT_EQ(params.Serialize(image.data(), length), length);
    return image;
}

MemoryStream streamOf(const std::vector<uint8_t>& bytes) {
    MemoryStream s;
    s.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Deserialize starts at the current position, so the stream has to stand on the first byte
    // again after the write.
    s.SetPosition(0);
    return s;
}

// Stores the lowest byte first whatever the host's byte order. The unsigned cast keeps the sign
// out of the shift: -4 is stored as FC FF FF FF. The caller must leave four bytes from the offset
// on.
void put32(std::vector<uint8_t>& image, std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        image[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST(RpcParams, ImageOfOneIntAndOfAnEmptyList) {
    CRpcParams params;
    params.SetVersion(1);
    params.AddParam().SetInt(7, 1);
    // The total 0x24 is 36 = 20 fixed + 12 directory + 4 value bytes, and 00 00 80 3F is 1.0f. The
    // second row holds kind 1, id 1, length 4 and then the value 7.
    const std::vector<uint8_t> expected = {
        0x24, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
        1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_EQ(imageOf(params), expected);

    CRpcParams empty;
    empty.SetVersion(1);
    const std::vector<uint8_t> image = imageOf(empty);
    const std::vector<uint8_t> expectedEmpty = {20, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0,
                                                0,  0, 0, 0, 0,    0,    0,    0};
    EXPECT_EQ(image, expectedEmpty);
}

TEST(RpcParams, RoundTripOfEveryKind) {
    CRpcParams params;
    params.SetVersion(1);
    params.SetUserValue(-3);
    params.AddParam().SetInt(-123456, 1);
    params.AddParam().SetDouble(3.25, 2);
    params.AddParam().SetByte(200, 3);
    params.AddParam().SetString("abc", 4);
    params.AddParam().SetWString(u"abc\u00e4", 5);
    params.AddParam().SetData(3, "\x01\x00\x02", 6);
    params.AddParam().SetInt(99, 1); // a second id 1: FindParam answers the first
    // Lengths count the terminator: three bytes and a zero make 4, while four code units and a
    // zero unit at two bytes each make 10.
    EXPECT_EQ(params.FindParam(4).GetLength(), 4);
    EXPECT_EQ(params.FindParam(5).GetLength(), 10);

    MemoryStream s = streamOf(imageOf(params));
    CRpcParams back;
    ASSERT_TRUE(back.Deserialize(s));
    EXPECT_EQ(s.Remaining(), 0);
    EXPECT_EQ(back.GetVersion(), 1);
    EXPECT_EQ(back.GetUserValue(), -3);
    EXPECT_EQ(back.GetCount(), 7);
    EXPECT_EQ(back.FindParam(1).GetInt(), -123456);
    EXPECT_EQ(back.FindParam(2).GetDouble(), 3.25);
    EXPECT_EQ(back.FindParam(3).GetByte(), 200);
    EXPECT_EQ(back.FindParam(4).GetString(), "abc");
    EXPECT_EQ(back.FindParam(5).GetType(), CParam::WString);
    EXPECT_EQ(back.FindParam(5).GetWString(), u"abc\u00e4");
    const uint8_t* data = nullptr;
    ASSERT_EQ(back.FindParam(6).GetData(data), 3);
    EXPECT_EQ(std::memcmp(data, "\x01\x00\x02", 3), 0);
    // GetString ends at the first zero byte, so the data 01 00 02 gives a string of one character
    // although its length is 3.
    EXPECT_EQ(back.FindParam(6).GetString(), std::string("\x01"));

    const CParam& missing = back.FindParam(42);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.GetInt(), 0);
    EXPECT_EQ(missing.GetDouble(), 0.0);
    EXPECT_EQ(missing.GetString(), "");
    EXPECT_EQ(missing.GetLength(), 0);
}

TEST(RpcParams, VersionIsRoundedHalvesUp) {
    // 1.5 goes up to 2 and -0.4 to 0, while 1e20 does not fit an int32_t and is held at the
    // largest one.
    const struct {
        float stored;
        int32_t read;
    } cases[] = {{1.0f, 1}, {1.4f, 1}, {1.5f, 2}, {2.0f, 2}, {-0.4f, 0}, {1e20f, 2147483647}};
    for (const auto& c : cases) {
        CRpcParams params;
        std::vector<uint8_t> image = imageOf(params);
        // The version is a float at offset 4. It is patched in directly because SetVersion takes
        // whole numbers and could not produce 1.4 or 1.5.
        std::memcpy(image.data() + 4, &c.stored, 4);
        MemoryStream s = streamOf(image);
        CRpcParams back;
        ASSERT_TRUE(back.Deserialize(s));
        EXPECT_EQ(back.GetVersion(), c.read) << c.stored;
    }
}

TEST(RpcParams, SerializeInTwoCalls) {
    CRpcParams params;
    params.AddParam().SetDouble(1.0, 1);
    uint8_t small[4];
    EXPECT_EQ(params.Serialize(small, 4), -2) << "no size query yet";
    EXPECT_EQ(params.GetLastError(), CRpcParams::NoImage);
    const int32_t length = params.Serialize(nullptr, 0);
    EXPECT_EQ(length, 20 + 12 + 8);
    // A buffer that is too small does not use up the image; the full copy below still succeeds
    // without a new size query.
    EXPECT_EQ(params.Serialize(small, 4), -1);
    EXPECT_EQ(params.GetLastError(), CRpcParams::BufferTooSmall);
    std::vector<uint8_t> buffer(static_cast<std::size_t>(length));
    EXPECT_EQ(params.Serialize(buffer.data(), length), length);
    EXPECT_EQ(params.Serialize(buffer.data(), length), -2) << "the image was released";
    params.Clear();
    EXPECT_EQ(params.GetLastError(), 0);
    EXPECT_EQ(params.GetCount(), 0);
}

TEST(RpcParams, CopyValueAndGrowth) {
    CParam d;
    d.SetDouble(2.5, 9);
    uint8_t four[4] = {1, 2, 3, 4};
    EXPECT_EQ(d.CopyValue(four, 4), -1);
    // The refused copy must not have written a part of the value.
    EXPECT_EQ(four[0], 1);
    EXPECT_EQ(d.CopyValue(nullptr, 0), 8);
    CParam none;
    // 17 is none of the kinds, so the value has no bytes and the copy returns 0, not an error.
    none.SetTypeAndId(17, 1);
    EXPECT_EQ(none.CopyValue(four, 4), 0);

    CRpcParams params;
    for (int i = 0; i < 128; ++i)
        params.AddParam().SetInt(i * 3, i);
    // The list starts with capacity 0 and grows by 128, so 128 parameters fill it exactly and the
    // next one brings 256. The loop below proves that the earlier values survived the growth.
    EXPECT_EQ(params.GetCapacity(), 128u);
    params.AddParam().SetInt(-1, 128);
    EXPECT_EQ(params.GetCapacity(), 256u);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(params.FindParam(i).GetInt(), i * 3);
    EXPECT_EQ(params.FindParam(128).GetInt(), -1);
}

TEST(RpcParams, CopyKeepsTheTargetsValidity) {
    CParam source;
    source.SetString("xy", 4);
    CParam target;
    target.SetValid(false);
    target = source;
    EXPECT_FALSE(target.IsValid());
    EXPECT_EQ(target.GetString(), "xy");
    source.Reset();
    EXPECT_EQ(target.GetString(), "xy") << "own copy of the data";
}

TEST(RpcParamsDeathTest, IndexBeyondTheCountStops) {
    RPC_Array array(4, 4);
    array.Append(CParam());
    // One element is stored but there is room for four: the count decides, not the capacity, and
    // index 1 is the first one beyond it.
    EXPECT_DEATH(array.GetAt(1), "NULL != m_pData && uiIndex < m_uiCount");
}

// Images whose numbers do not fit each other or the bytes at hand are refused without reading past
// them; the list then holds no parameter and the stream stays where it was.
TEST(RpcParams, RefusesMalformedImages) {
    CRpcParams good;
    good.SetVersion(1);
    good.AddParam().SetString("abc", 1);
    good.AddParam().SetInt(5, 2);
    // Directory entries start at 20 and 32, so their lengths lie at 28 and 40; the values follow
    // at 44 and 48.
    const std::vector<uint8_t> image = imageOf(good); // 20 + 24 + 4 + 4 = 52 bytes
    ASSERT_EQ(image.size(), 52u);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t error;
    };
    std::vector<Case> cases;
    auto with = [&](const char* name, std::size_t at, int32_t v, int32_t error) {
        Case c{name, image, error};
        put32(c.bytes, at, v);
        cases.push_back(c);
    };
    cases.push_back({"shorter than a header", {image.begin(), image.begin() + 11}, CRpcParams::BadImage});
    cases.push_back({"cut off", {image.begin(), image.end() - 1}, CRpcParams::BadImage});
    with("negative total", 0, -1, CRpcParams::NegativeLength);
    with("total below the fixed part", 0, 19, CRpcParams::BadImage);
    with("total beyond the bytes", 0, 53, CRpcParams::BadImage);
    with("huge total", 0, 0x7FFFFFFF, CRpcParams::BadImage);
    with("negative count", 16, -1, CRpcParams::NegativeCount);
    // Three entries would need 20 + 36 = 56 bytes, more than the 52 of the whole image.
    with("count beyond the directory", 16, 3, CRpcParams::BadImage);
    with("huge count", 16, 0x7FFFFFFF, CRpcParams::BadImage);
    with("negative value length", 28, -4, CRpcParams::BadImage);
    with("value length beyond the image", 28, 8, CRpcParams::BadImage);
    with("huge value length", 28, 0x7FFFFFFF, CRpcParams::BadImage);
    // With 3 in place of 4 the parts add up to 51. Every value would still lie inside the image,
    // yet the sum has to match the total exactly.
    with("lengths short of the total", 40, 3, CRpcParams::BadImage);
    with("version not a number", 4, 0x7FC00000, CRpcParams::BadImage);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // exactly sized, so that a read past the end shows under the address sanitizer
        MemoryStream s = streamOf(c.bytes);
        CRpcParams params;
        params.SetVersion(7);
        EXPECT_FALSE(params.Deserialize(s));
        EXPECT_EQ(params.GetLastError(), c.error);
        EXPECT_EQ(params.GetCount(), 0);
        EXPECT_EQ(s.GetPosition(), 0);
        // A negative total is refused before the stored version is taken over, so the 7 set above
        // remains. The other refusals are not checked for this.
        if (c.error == CRpcParams::NegativeLength) {
            EXPECT_EQ(params.GetVersion(), 7);
        }
    }
}

TEST(RpcParams, ReadsImagesOneAfterAnother) {
    CRpcParams a;
    a.AddParam().SetInt(1, 1);
    CRpcParams b;
    b.AddParam().SetInt(2, 1);
    std::vector<uint8_t> both = imageOf(a);
    const std::vector<uint8_t> second = imageOf(b);
    // Nothing separates the images. The second is found only if the first read stops exactly at
    // its own total, here 36.
    both.insert(both.end(), second.begin(), second.end());
    MemoryStream s = streamOf(both);
    CRpcParams first;
    ASSERT_TRUE(first.Deserialize(s));
    CRpcParams next;
    ASSERT_TRUE(next.Deserialize(s));
    EXPECT_EQ(first.FindParam(1).GetInt(), 1);
    EXPECT_EQ(next.FindParam(1).GetInt(), 2);
}

} // namespace
