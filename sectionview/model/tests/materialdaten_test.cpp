/*
 * Checks how material records and lists are turned into byte images and read back, and how a list
 * is searched. The imageOf helpers write an object or a hand-built parameter set to bytes, and
 * streamOf makes a stream of such bytes again; the tests change the bytes in between. An image
 * refused as a whole must leave its target as it was, whereas a bad record inside a good list
 * costs that record and the ones after it. Two images are also held as golden files.
 */
#include "sectionview/model/Materialdaten.h"

#include "sectionview/model/tests/golden.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string imageOf(const RpcReadWrite& object) {
    MemoryStream s;
    object.Write(s);
    return std::string(reinterpret_cast<const char*>(s.Memory()), static_cast<std::size_t>(s.GetSize()));
}

// Serialize is called twice: with no buffer it returns the length, then it fills a string of that
// length.
std::string imageOf(CRpcParams& params) {
    const int32_t length = params.Serialize(nullptr, 0);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    params.Serialize(reinterpret_cast<uint8_t*>(bytes.data()), length);
    return bytes;
}

MemoryStream streamOf(const std::string& bytes) {
    MemoryStream s;
    s.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Rewound so that a Read starts at the first byte written.
    s.SetPosition(0);
    return s;
}

// A record with nearly all fields set and distinct numbers, so that swapped fields show up. All
// its characters, the euro sign too, exist in Windows-1252; otherwise the round trip could not
// give back equal texts.
RSP_MATERIAL sample(int32_t id, const std::string& name, const std::string& keys) {
    RSP_MATERIAL m;
    m.id = id;
    m.value2 = id * 10;
    m.text3 = name;
    m.text4 = "Werkstoff \xC3\x9F\xE2\x82\xAC"; // ß€
    m.text5 = "";
    // The literal is split because a hex escape takes in all hex digits that follow it, and the
    // "e" would be one of them.
    m.string6 = name;
    m.string7 = "Gr\xC3\xB6\xC3\x9F" "e";
    m.string8 = "x";
    m.layerKeys = keys;
    m.string10 = "\xC3\x84\xC3\x96\xC3\x9C";
    m.real11 = 0.17;
    m.real12 = -1.5e-3;
    m.flag13 = 1;
    m.flag14 = 255;
    m.transparency = 30;
    m.roughness = 33;
    m.colorRed = 255;
    m.colorGreen = 128;
    m.colorBlue = 0;
    m.specularRed = 10;
    m.specularGreen = 20;
    m.specularBlue = 30;
    m.text23 = "Fl\xC3\xBC" "gel";
    m.real24 = 2.5;
    m.real25 = 1e10;
    return m;
}

std::vector<RSP_MATERIAL> samples() {
    return {sample(1, "PVC wei\xC3\x9F", "#PVC_OUTSIDE#PVC_INSIDE#"),
            sample(2, "Stahl verzinkt", "#STEEL_OUTSIDE#STEEL_INSIDE#"),
            sample(7, "Glas \xC3\xA4u\xC3\x9F" "en", "#GLAS_G#")};
}

TEST(Materialdaten, GoldenImageOfTheDefaultRecord) {
    const std::string image = imageOf(RSP_MATERIAL());
    // The directory starts at byte 20 and its 25 entries of 12 bytes end at 320, which leaves 87
    // bytes behind it.
    ASSERT_EQ(image.size(), 407u);
    expectGolden("default_material.img", image);
    // the directory: 25 entries in id order with the kinds and lengths of the fields
    const int32_t kinds[25] = {1, 1, 5, 5, 5, 4, 4, 4, 4, 4, 2, 2, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 5, 2, 2};
    for (int i = 0; i < 25; ++i) {
        // Three 32-bit numbers: the kind, the id and a third one that is left to the golden
        // comparison.
        int32_t entry[3];
        std::memcpy(entry, image.data() + 20 + 12 * i, 12);
        EXPECT_EQ(entry[0], kinds[i]);
        EXPECT_EQ(entry[1], i + 1);
    }
}

TEST(Materialdaten, GoldenImageAndRoundTripOfAList) {
    MATERIALDATEN table;
    table.Assign(samples());
    const std::string image = imageOf(table);
    expectGolden("material_list.img", image);
    // byte texts travel in Windows-1252: "PVC weiß" holds the byte DF
    EXPECT_NE(image.find("PVC wei\xDF"), std::string::npos);

    MATERIALDATEN back;
    // Five records stand in the target beforehand; three afterwards show that Read replaces the
    // list and does not append to it.
    back.m_items.resize(5);
    MemoryStream s = streamOf(image);
    ASSERT_TRUE(back.Read(s));
    ASSERT_EQ(back.m_items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(back.m_items[i] == table.m_items[i]) << i;
    EXPECT_EQ(back.m_items[0].text23, "Fl\xC3\xBCgel");
}

TEST(Materialdaten, RecordVersions) {
    const struct {
        // The limit lies between 1.4 and 1.5: a version of 1.5 is already refused.
        float version;
        bool read;
    } cases[] = {{1.0f, true}, {1.4f, true}, {1.5f, false}, {2.0f, false}};
    const std::string image = imageOf(sample(3, "a", "#A#"));
    for (const auto& c : cases) {
        std::string bytes = image;
        // The version is a float in bytes 4 to 7 of the image.
        std::memcpy(bytes.data() + 4, &c.version, 4);
        MemoryStream s = streamOf(bytes);
        RSP_MATERIAL r;
        // The 99 is a marker: it must survive a refused read and give way to the stored 3
        // otherwise.
        r.id = 99;
        EXPECT_EQ(r.Read(s), c.read) << c.version;
        EXPECT_EQ(r.id, c.read ? 3 : 99);

        MATERIALDATEN list;
        list.m_items.resize(2);
        MemoryStream ls = streamOf(bytes);
        // a record image is no list image, but its version decides first
        if (!c.read) {
            EXPECT_FALSE(list.Read(ls));
            EXPECT_EQ(list.m_items.size(), 2u);
        }
    }
}

TEST(Materialdaten, MissingIdsAndGaps) {
    // a record image that carries only id and layer keys: the rest becomes zero, real24 too
    CRpcParams params;
    params.SetVersion(1);
    // The value comes first, then the id of the field: id 1 is the record's id, id 9 its layer
    // keys.
    params.AddParam().SetInt(5, 1);
    params.AddParam().SetString("#X#", 9);
    const std::string bytes = imageOf(params);
    // The target starts out filled, so the zeros below prove that fields without an entry are
    // reset: colorRed goes from 255 to 0 and real24 from 2.5 to 0.
    RSP_MATERIAL r = sample(1, "n", "#Y#");
    MemoryStream s = streamOf(bytes);
    ASSERT_TRUE(r.Read(s));
    EXPECT_EQ(r.id, 5);
    EXPECT_EQ(r.layerKeys, "#X#");
    EXPECT_EQ(r.colorRed, 0);
    EXPECT_EQ(r.text3, "");
    EXPECT_EQ(r.real24, 0.0);

    // list ids 1, 2 and 4: two records
    const std::vector<RSP_MATERIAL> recs = samples();
    CRpcParams list;
    list.SetVersion(1);
    list.AddObject(recs[0], 1);
    list.AddObject(recs[1], 2);
    // With no id 3 in the image, the record under 4 does not count.
    list.AddObject(recs[2], 4);
    const std::string lb = imageOf(list);
    MATERIALDATEN table;
    MemoryStream ls = streamOf(lb);
    ASSERT_TRUE(table.Read(ls));
    EXPECT_EQ(table.m_items.size(), 2u);
}

TEST(Materialdaten, AFailedRecordLeavesTheLaterOnesDefault) {
    const std::vector<RSP_MATERIAL> recs = samples();
    MemoryStream broken;
    recs[1].Write(broken);
    std::string second(reinterpret_cast<const char*>(broken.Memory()), static_cast<std::size_t>(broken.GetSize()));
    const float two = 2.0f;
    // Version 2.0 makes this one record unreadable while the list around it stays well formed.
    std::memcpy(second.data() + 4, &two, 4);

    CRpcParams list;
    list.SetVersion(1);
    list.AddObject(recs[0], 1);
    // The spoiled bytes go in as plain data under id 2, where a good list has its second object.
    list.AddParam().SetData(static_cast<int32_t>(second.size()), second.data(), 2);
    list.AddObject(recs[2], 3);
    const std::string lb = imageOf(list);
    MATERIALDATEN table;
    MemoryStream ls = streamOf(lb);
    EXPECT_FALSE(table.Read(ls));
    // The list keeps its full length although Read fails. The third record is default even though
    // its own bytes are good, because nothing is read after the failed one.
    ASSERT_EQ(table.m_items.size(), 3u);
    EXPECT_TRUE(table.m_items[0] == recs[0]);
    EXPECT_TRUE(table.m_items[1] == RSP_MATERIAL());
    EXPECT_TRUE(table.m_items[2] == RSP_MATERIAL());
}

TEST(Materialdaten, MalformedImagesAreRefusedAndNothingIsLost) {
    MATERIALDATEN table;
    table.Assign(samples());
    const std::string image = imageOf(table);
    // In turn: an image cut to 11 bytes, one that lacks its last byte, and one whose first four
    // bytes are all FF.
    const std::string cases[] = {image.substr(0, 11), image.substr(0, image.size() - 1),
                                 std::string("\xFF\xFF\xFF\xFF", 4) + image.substr(4)};
    for (const std::string& bytes : cases) {
        MATERIALDATEN target;
        target.Assign({sample(9, "keep", "#K#")});
        MemoryStream s = streamOf(bytes);
        EXPECT_FALSE(target.Read(s));
        ASSERT_EQ(target.m_items.size(), 1u);
        EXPECT_EQ(target.m_items[0].id, 9);
        // The same bytes go to a single record, which must refuse them too and keep its id 9.
        RSP_MATERIAL r = sample(9, "keep", "#K#");
        MemoryStream rs = streamOf(bytes);
        EXPECT_FALSE(r.Read(rs));
        EXPECT_EQ(r.id, 9);
    }
}

TEST(Materialdaten, LookupByKeyAndId) {
    MATERIALDATEN table;
    std::vector<RSP_MATERIAL> recs(4);
    recs[0].id = 11;
    recs[0].layerKeys = "#GLAS_G#";
    recs[1].id = 12;
    recs[1].layerKeys = "#GLAS_G#PVC_OUTSIDE#";
    recs[2].id = 13;
    recs[2].layerKeys = "STEEL";
    // A second record with id 11: the look-up must return the first one's colorRed, 1, and not 77.
    recs[3].id = 11;
    recs[3].colorRed = 77;
    recs[0].colorRed = 1;
    recs[0].specularBlue = 8;
    table.Assign(recs);
    // Two records carry this key and the earlier one wins.
    EXPECT_EQ(table.FindIdByKey("GLAS_G"), 11);
    EXPECT_EQ(table.FindIdByKey("PVC_OUTSIDE"), 12);
    // A key matches as a whole between its "#" signs, with case: GLAS is not found within
    // #GLAS_G#, nor STEEL in a text without the signs.
    EXPECT_EQ(table.FindIdByKey("GLAS"), -1);
    EXPECT_EQ(table.FindIdByKey("glas_g"), -1);
    EXPECT_EQ(table.FindIdByKey("STEEL"), -1);

    // Filled with -1 so that a value which was not written can be told from a stored 0.
    int32_t v[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    ASSERT_TRUE(table.GetDisplayValues(11, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[7], 8);
    int32_t w[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_FALSE(table.GetDisplayValues(99, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7]));
    EXPECT_EQ(w[0], -1);
}

} // namespace
