// The byte layout of the save file. Every file already written must keep reading back, so the
// expected bytes are built here from the wire rules, independently of the serializer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include <google/protobuf/util/message_differencer.h>

#include "data/save/PlayerSaveFile.h"

namespace {

using Record = coinpusher::save::PlayerSave;

/// Hand encoder of the wire format.
class Wire {
public:
    // Emits seven bits per byte, lowest group first, with the top bit set on each byte that has a
    // successor. The loop tests at the end so that 0 still yields one 00 byte. For example, 300
    // leaves 0x2C in the low group and 2 above it, giving ac 02.
    Wire& Varint(std::uint64_t value) {
        do {
            std::uint8_t byte = value & 0x7F;
            value >>= 7;
            // The value is already shifted here, so this asks whether another byte follows.
            // Testing before the shift would flag the last byte as well.
            if (value != 0)
                byte |= 0x80;
            m_bytes.push_back(static_cast<char>(byte));
        } while (value != 0);
        return *this;
    }
    // The field number sits above three bits of wire type and the sum goes out as a varint, so
    // fields from 16 up need more than one tag byte. Field 71 with type 0 is 568, written b8 04.
    Wire& Tag(int field, int wireType) { return Varint((static_cast<std::uint64_t>(field) << 3) | wireType); }
    // Taking int64 sign-extends a negative int32 before the unsigned cast, so -45 costs ten bytes,
    // as protobuf requires of a negative int32.
    Wire& Int(int field, std::int64_t value) {
        return Tag(field, 0).Varint(static_cast<std::uint64_t>(value));
    }
    // Has no value parameter because a false bool is a default, and defaults are left out of the
    // encoding.
    Wire& Bool(int field) { return Int(field, 1); }
    // Copies the raw bits and emits them lowest byte first by shifting, so the result does not
    // depend on the byte order of the host. 1.0f is 0x3F800000 and becomes 00 00 80 3f.
    Wire& Float(int field, float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Tag(field, 5);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>(bits >> (8 * i)));
        return *this;
    }
    // Same scheme as Float, but fixed 64-bit values carry wire type 1 and take eight bytes.
    Wire& Double(int field, double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, 8);
        Tag(field, 1);
        for (int i = 0; i < 8; ++i)
            m_bytes.push_back(static_cast<char>(bits >> (8 * i)));
        return *this;
    }
    // The length counts bytes, not characters, and is itself a varint.
    Wire& Text(int field, const std::string& text) {
        Tag(field, 2).Varint(text.size());
        m_bytes += text;
        return *this;
    }
    // A nested message is framed exactly like text. The inner bytes are copied now, so the inner
    // Wire must be complete before this call.
    Wire& Message(int field, const Wire& inner) { return Text(field, inner.bytes()); }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// On the wire a map is a repeated message with the key in field 1 and the value in field 2. Both
// are written unconditionally here, whatever their value.
Wire Entry(const std::string& key, std::int64_t value) {
    return Wire().Text(1, key).Int(2, value);
}
// Covers maps keyed by an integer or an enum, whose key is a plain varint.
Wire Entry(std::int64_t key, std::int64_t value) {
    return Wire().Int(1, key).Int(2, value);
}

/// A record with every field set to a value that is written (one entry per map).
Record FullRecord() {
    // Many values repeat their own field number, such as 14 in field 14, so two swapped fields
    // show up in the bytes. Maps hold a single entry because protobuf does not promise an order
    // among entries, and the comparison is byte for byte.
    Record r;
    r.set_isfirsttimeinit(true);
    r.set_primarycurrencyamount(-45);
    r.set_premiumcurrencyamount(300);
    r.set_coinwallstate(3);
    r.set_coinwallremainingtime(12.5f);
    r.set_coinwallnormalizedtime(-0.25f);
    r.set_shakepoints(7);
    r.set_playerxp(1234);
    r.set_playerlevel(9);
    r.set_playerprevlevelxp(1000);
    r.set_playernextlevelxp(2000);
    r.set_lastregencalculationtime("-8586237736854775808");
    r.set_spinwheelspins(1);
    r.set_questtokens(14);
    r.set_spinwheelprizes(15);
    r.set_specialdropcounter(2);
    r.set_premiumcoincooldown(17);
    r.set_dropgiantcount(18);
    r.set_coinshowercount(19);
    r.set_raisewallcount(20);
    r.set_viplevel(2);
    r.set_vippoints(22);
    r.set_dashpoints(23);
    r.set_isdashpointfirststageclaimed(true);
    r.set_isdashpointsecondstageclaimed(true);
    r.set_daynumber(26);
    r.set_upgradepoints(27);
    (*r.mutable_int_save_data())["int.key"] = -2;
    (*r.mutable_float_save_data())["fx"] = 1.5f;
    (*r.mutable_double_save_data())["d"] = 2.25;
    (*r.mutable_string_save_data())["logoff_time"] = "5248820354427387904";
    auto* chest = r.add_chestrewardsdata();
    chest->set_key("chest_1");
    chest->add_value("coin:10");
    chest->add_value("prize:1005");
    (*r.mutable_pendingrewardplayerresource())[3] = 50;
    (*r.mutable_pendingrewardcoin())["1005"] = 34;
    (*r.mutable_pendingrewardprize())["2001"] = 35;
    // Too large for 32 bits, so a field narrowed to int32 would fail the comparison.
    r.set_freecoinstarttime(638400000000000000LL);
    r.set_isfreecoinclaimed(true);
    (*r.mutable_playerupgradelevel())[11] = 4;
    (*r.mutable_collectedprize())["p"] = 39;
    r.set_prizequestindex(40);
    auto* quest = r.add_prizequestconfig();
    quest->set_prizequesttype(coinpusher::save::PrizeQuestConfig::TimeLimited);
    quest->set_iconid("icon");
    (*quest->mutable_questtargets())["t"] = 5;
    quest->set_currentstate(coinpusher::save::PrizeQuestConfig::AvailableToClaim);
    quest->set_queststarttime(-5);
    quest->set_duration(60);
    quest->set_index(7);
    quest->set_deliverystarttime(8);
    r.set_savingpiglevel(42);
    r.set_savedcoinamount(43);
    r.set_sfxon(true);
    r.set_vibrationon(true);
    r.set_bonuscounter(46);
    r.set_firsttimecollectprize(true);
    r.set_skillcoincollected(true);
    r.set_skillbuttonunlocked(true);
    r.set_rateclicked(true);
    r.set_payedwithrealmoney(true);
    r.set_slotmachinespins(52);
    r.set_slotspintimes(53);
    r.set_badgstars(54);
    r.set_isbadgstarsfirststageclaimed(true);
    r.set_isbadgstarssecondstageclaimed(true);
    r.set_currentbasebadgestarscount(57);
    r.set_isfirstbadgespawned(true);
    r.set_dailyplayduration(59);
    // Two elements, one negative, pin both the order of a repeated field and the ten-byte form
    // inside it.
    r.add_prizetospawn(3);
    r.add_prizetospawn(-1);
    r.set_musicon(true);
    r.set_version("6.9_B");
    auto* reward = r.add_leveluprewards();
    reward->set_rewardtype(coinpusher::save::LevelUpRewardInfo::Badge);
    reward->set_rewardid("badge_3");
    reward->set_rewardamount(2);
    (*r.mutable_playerupgradelevelnogc())[26] = 6;
    (*r.mutable_pendingrewardkey())["k"] = 69;
    (*r.mutable_pendingrewardbadge())["b"] = 70;
    r.add_pendingcommands(4);
    r.add_pendingcommands(1);
    return r;
}

std::string ExpectedFullRecordBytes() {
    // Fields are appended in ascending number, the order in which the serializer is expected to
    // write them, whatever the order of the setters in FullRecord. A new field belongs at its
    // numeric place here as well as in FullRecord.
    Wire w;
    w.Bool(1).Int(2, -45).Int(3, 300).Int(4, 3).Float(5, 12.5f).Float(6, -0.25f);
    w.Int(7, 7).Int(8, 1234).Int(9, 9).Int(10, 1000).Int(11, 2000);
    w.Text(12, "-8586237736854775808");
    w.Int(13, 1).Int(14, 14).Int(15, 15).Int(16, 2).Int(17, 17).Int(18, 18).Int(19, 19).Int(20, 20);
    w.Int(21, 2).Int(22, 22).Int(23, 23).Bool(24).Bool(25).Int(26, 26).Int(27, 27);
    w.Message(28, Entry("int.key", -2));
    w.Message(29, Wire().Text(1, "fx").Float(2, 1.5f));
    w.Message(30, Wire().Text(1, "d").Double(2, 2.25));
    w.Message(31, Wire().Text(1, "logoff_time").Text(2, "5248820354427387904"));
    // Field 2 appears twice because the chest's value is a repeated string, and each element gets
    // its own tag and length.
    w.Message(32, Wire().Text(1, "chest_1").Text(2, "coin:10").Text(2, "prize:1005"));
    w.Message(33, Entry(3, 50));
    w.Message(34, Entry("1005", 34));
    w.Message(35, Entry("2001", 35));
    w.Int(36, 638400000000000000LL).Bool(37);
    w.Message(38, Entry(11, 4));
    w.Message(39, Entry("p", 39));
    w.Int(40, 40);
    // Enums travel as plain numbers: TimeLimited is 1 in field 1 and AvailableToClaim is 2 in
    // field 4. Renumbering either one would change the meaning of existing files.
    w.Message(41, Wire()
                      .Int(1, 1)
                      .Text(2, "icon")
                      .Message(3, Entry("t", 5))
                      .Int(4, 2)
                      .Int(5, -5)
                      .Int(6, 60)
                      .Int(7, 7)
                      .Int(8, 8));
    w.Int(42, 42).Int(43, 43).Bool(44).Bool(45).Int(46, 46).Bool(47).Bool(48).Bool(49).Bool(50).Bool(51);
    w.Int(52, 52).Int(53, 53).Int(54, 54).Bool(55).Bool(56).Int(57, 57).Bool(58).Int(59, 59);
    w.Int(60, 3).Int(60, -1);  // unpacked: one tag per element
    w.Bool(64).Text(65, "6.9_B");
    // The reward type Badge is written as 5.
    w.Message(67, Wire().Int(1, 5).Text(2, "badge_3").Int(3, 2));
    w.Message(68, Entry(26, 6));
    w.Message(69, Entry("k", 69));
    w.Message(70, Entry("b", 70));
    w.Int(71, 4).Int(71, 1);
    return w.bytes();
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Reading as unsigned char matters: where char is signed, a byte such as 0xb8 would be
    // negative and index outside the digits. Each byte also gets a trailing space, which is why
    // the expected literals end in one.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

TEST(PlayerSaveFormat, EveryFieldEncodesAsTheWireRulesSay) {
    std::string bytes;
    ASSERT_TRUE(PlayerSaveFile::Encode(FullRecord(), bytes));
    // Compared as hex so that a mismatch prints readable bytes instead of binary text.
    EXPECT_EQ(Hex(bytes), Hex(ExpectedFullRecordBytes()));
}

// Covers the reading direction without using the encoder. A mistake made alike in writing and
// reading would survive a round trip, but not this test paired with the previous one.
TEST(PlayerSaveFormat, GoldenBytesDecodeToTheSameRecord) {
    Record decoded;
    ASSERT_TRUE(decoded.ParseFromString(ExpectedFullRecordBytes()));
    // This covers the whole record; the checks below repeat a few telling values so that a failure
    // names the field.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(decoded, FullRecord()));
    EXPECT_EQ(decoded.primarycurrencyamount(), -45);
    EXPECT_FLOAT_EQ(decoded.coinwallnormalizedtime(), -0.25f);
    EXPECT_EQ(decoded.freecoinstarttime(), 638400000000000000LL);
    // The size is asserted first because indexing past the end of a repeated field is not allowed.
    ASSERT_EQ(decoded.prizetospawn_size(), 2);
    EXPECT_EQ(decoded.prizetospawn(1), -1);
    ASSERT_EQ(decoded.chestrewardsdata_size(), 1);
    EXPECT_EQ(decoded.chestrewardsdata(0).value(1), "prize:1005");
    EXPECT_EQ(decoded.playerupgradelevelnogc().at(26), 6);
    EXPECT_EQ(decoded.leveluprewards_size(), 1);
}

// The expected bytes are typed out rather than built with Wire, so an error in Wire itself cannot
// hide.
TEST(PlayerSaveFormat, LiteralBytesOfSmallRecords) {
    struct Case {
        const char* name;
        Record record;
        std::string hex;
    };
    Record negative;
    negative.set_primarycurrencyamount(-1);
    Record unpacked;
    unpacked.add_pendingcommands(1);
    unpacked.add_pendingcommands(2);
    // Field 33 with type 2 is 266, so the tag is 8a 02. Length 4 follows, then 08 05 for the key
    // and 10 01 for the value.
    Record enumKeyed;
    (*enumKeyed.mutable_pendingrewardplayerresource())[5] = 1;
    // Field 5 with type 5 gives the single tag byte 2d. Field 65 with type 2 is 522, giving 8a 04,
    // then length 5 and the characters.
    Record floatAndText;
    floatAndText.set_coinwallremainingtime(1.0f);
    floatAndText.set_version("6.9_A");
    const Case cases[] = {
        {"negative int32 is ten bytes", negative, "10 ff ff ff ff ff ff ff ff ff 01 "},
        {"unpacked list repeats the tag", unpacked, "b8 04 01 b8 04 02 "},
        {"enum-keyed map writes the number", enumKeyed, "8a 02 04 08 05 10 01 "},
        {"float is fixed 32, text is length-delimited", floatAndText,
         "2d 00 00 80 3f 8a 04 05 36 2e 39 5f 41 "},
        {"defaults write nothing", Record(), ""},
    };
    for (const Case& c : cases) {
        std::string bytes;
        ASSERT_TRUE(PlayerSaveFile::Encode(c.record, bytes));
        EXPECT_EQ(Hex(bytes), c.hex) << c.name;
    }
}

// Protobuf parsers accept a repeated number field in either form, whichever one the schema selects
// for writing. The input here is ba 04 02 03 04: one tag and one length for both elements.
TEST(PlayerSaveFormat, PackedListsWrittenByOtherEncodersStillRead) {
    // 71 packed: tag (71 << 3 | 2), length 2, elements 3 and 4.
    const std::string packed = Wire().Tag(71, 2).Varint(2).Varint(3).Varint(4).bytes();
    Record decoded;
    ASSERT_TRUE(decoded.ParseFromString(packed));
    ASSERT_EQ(decoded.pendingcommands_size(), 2);
    EXPECT_EQ(decoded.pendingcommands(1), 4);
}

}  // namespace
