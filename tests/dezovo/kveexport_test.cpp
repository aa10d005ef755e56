// Export objects and the KXP format: a whole export (header section, an object block with a plain
// object and a placed object with header text, comment and payload, keyed records) written from
// code and read back against a hand-written golden file; the same file cut at every line; single
// object forms, frames of placed objects, record views and searches.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dezovo/kveexport.h"
#include "dezovo/kxpkeys.h"
#include "support/test_support.h"
#include "zqhost/cp850.h"
#include "zqhost/test_api.h"

namespace {

using zq_test::Input;
using zq_test::Output;

const std::string kGolden = std::string(ZQ_TEST_SOURCE_DIR) + "/golden/export.kxp";
const std::string kOpen = "\xAE", kClose = "\xAF";
std::string Q(const std::string &text) { return kOpen + text + kClose; }

// The host's current object as the golden header names it.
void Pin_Current_Object(zqhost::test::Session &s) {
    s.set_env("ZQHOST_APPNO", "771")
        .set_env("ZQHOST_OBJECT_ID", "42")
        .set_env("ZQHOST_OBJECT_FILER", "ZQ")
        .set_env("ZQHOST_OBJECT_BASIC", "B001")
        .set_env("ZQHOST_OBJECT_SUFFIX", "_01")
        .set_env("ZQHOST_OBJECT_PROGRAM", "ZQ-EC2")
        .set_env("ZQHOST_OBJECT_PROGRAMSTRING", "ZQ-EC2 - Bemessung")
        .set_env("ZQHOST_OBJECT_VERSION", "1.0");
}

std::string Digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + i % 10));
    return s;
}

// The placed member of the golden export: frame in its doubles (origin 1, 2, 3, unit axes, turned
// by 0.5 rad), header text, comment of 120 bytes (two chunks) and a record payload.
KxpObject *Make_Placed_Member() {
    KxpObject *o = New_KXP_Object(3, 2, 7, "Träger 1"_cp, 1, nullptr);
    EXPECT_NE(o, nullptr);
    Set_KveParam_Text(Dup_String_N("Oberer Gurt\nzweite Zeile", 30), &o->header);
    const double frame[14] = {0, 1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0.5};
    const char *const names[1] = {"Feld 2"};
    Put_KveParam_Values(&o->values, nullptr, nullptr, 0, nullptr, frame, nullptr, 14, nullptr, names, nullptr, 1,
                        nullptr);
    EXPECT_EQ(Set_KXP_Object_Comment(o, Digits(120).c_str()), 1);
    const KxpObjectRecord record = {{1, 2, 3, 4, 5}, {0.1, 2.5, -3, 1e-7, 0, 0, 0, 1234.5678}, "Bügel"_cp};
    EXPECT_EQ(Set_KXP_Object_Record(o, &record), 1);
    return o;
}

KxpKeyRecord *Make_Key_Record(std::vector<int> keys, std::vector<int> ints, std::vector<double> doubles,
                              std::vector<const char *> strings) {
    KxpKeyRecord *r = New_KXP_Key_Record();
    for (int i = 0; i < KXP_KEY_COUNT; ++i) r->keys[i] = keys[i];
    Put_KveParam_Values(&r->values, ints.data(), nullptr, static_cast<int>(ints.size()), nullptr, doubles.data(),
                        nullptr, static_cast<int>(doubles.size()), nullptr, strings.data(), nullptr,
                        static_cast<int>(strings.size()), nullptr);
    return r;
}

void Write_Golden_Export(FILE *f) {
    ASSERT_EQ(Write_KXP_Section(f, KXP_SECTION_HEADER), 1);
    ASSERT_EQ(Write_KXP_Header_Object(f, nullptr), 1);
    ASSERT_EQ(Write_KXP_Block_End(f, 1), 1);
    ASSERT_EQ(Write_KXP_Section(f, KXP_SECTION_OBJECTS), 1);
    KxpObject *bar = New_KXP_Object(0x20, 1, 5, "Stab", 0, nullptr);
    const int ints[2] = {1, 2};
    Put_KveParam_Values(&bar->values, ints, nullptr, 2, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0,
                        nullptr);
    ASSERT_EQ(Write_KXP_Object(f, bar), 1);
    KxpObject *member = Make_Placed_Member();
    ASSERT_EQ(Write_KXP_Object(f, member), 1);
    ASSERT_EQ(Write_KXP_Block_End(f, 2), 1);
    ASSERT_EQ(Write_KXP_Section(f, KXP_SECTION_PARAM), 1);
    KxpKeyRecord *local = Make_Key_Record({3, 1, -1, -1, -1, -1, 0}, {},
                                          {0.25, 0, -1.5, 0.1, 0, 0, -150.5, 12, 0, 0, 85.25, 0, 1}, {});
    KxpKeyRecord *timber = Make_Key_Record({3, 2, -1, -1, -1, -1, 2}, {7},
                                           {0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0.8}, {"LF 1"});
    ASSERT_EQ(Write_KXP_Key_Record(f, local), 1);
    ASSERT_EQ(Write_KXP_Key_Record(f, timber), 1);
    Free_KXP_Object(bar);
    Free_KXP_Object(member);
    Free_KXP_Key_Record(local);
    Free_KXP_Key_Record(timber);
}

// Reads an export the way a program of the family does and writes every item read again. Answers
// the number of items read whole (objects, block ends, keyed records) before the first failure.
int Read_And_Rewrite(FILE *in, FILE *out, std::vector<KxpObject *> *kept = nullptr) {
    int items = 0;
    auto keep_or_free = [kept](KxpObject *o) {
        if (kept != nullptr) kept->push_back(o);
        else Free_KXP_Object(o);
    };
    if (!Find_KXP_Section(in, KXP_SECTION_HEADER, 1)) return items;
    Write_KXP_Section(out, KXP_SECTION_HEADER);
    KxpObject *header = Read_KXP_Header_Object(in);
    if (header == nullptr) return items;
    ++items;
    Write_KXP_Header_Object(out, header);
    keep_or_free(header);
    for (int section : {KXP_SECTION_HEADER, KXP_SECTION_OBJECTS}) {
        if (section == KXP_SECTION_OBJECTS) {
            if (!Find_KXP_Section(in, section, 0)) return items;
            Write_KXP_Section(out, section);
        }
        for (;;) {
            KxpObject *o = Read_KXP_Object(in);
            if (o == nullptr) return items;
            ++items;
            const bool end = o->header.type == 1 && o->header.id == -1;
            if (end) Write_KXP_Block_End(out, o->header.number);
            else Write_KXP_Object(out, o);
            keep_or_free(o);
            if (end) break;
        }
    }
    if (!Find_KXP_Section(in, KXP_SECTION_PARAM, 0)) return items;
    Write_KXP_Section(out, KXP_SECTION_PARAM);
    KxpKeyRecord record;
    Init_KXP_Key_Record(&record);
    while (Read_KXP_Key_Record(in, nullptr, &record)) {
        ++items;
        Write_KXP_Key_Record(out, &record);
    }
    Free_KXP_Record_Values(&record);
    return items;
}

TEST(KxpExport, WrittenFromCodeMatchesTheGoldenFile) {
    zqhost::test::Session s;
    Pin_Current_Object(s);
    Output out;
    Write_Golden_Export(out.get());
    EXPECT_EQ(out.text(), zq_test::Read_File(kGolden));
}

TEST(KxpExport, GoldenFileReadsBackAndRewritesByteForByte) {
    const std::string golden = zq_test::Read_File(kGolden);
    ASSERT_FALSE(golden.empty());
    Input in(golden);
    Output out;
    std::vector<KxpObject *> objects;
    EXPECT_EQ(Read_And_Rewrite(in.get(), out.get(), &objects), 7);
    EXPECT_EQ(out.text(), golden);

    ASSERT_EQ(objects.size(), 5u);
    const KxpObject *header = objects[0];
    EXPECT_EQ(Get_KveParam_Int(&header->values, 1), 771);
    EXPECT_STREQ(Get_KveParam_String(&header->values, 4), "ZQ-EC2 - Bemessung");

    const KxpObject *member = objects[3];
    EXPECT_STREQ(member->header.name, "Träger 1"_cp);
    EXPECT_STREQ(member->header.comment, "Oberer Gurt\nzweite Zeile");
    EXPECT_EQ(std::string(Get_KXP_Object_Comment(member)), Digits(120));
    KxpObjectRecord record;
    ASSERT_EQ(Get_KXP_Object_Record(member, &record), 1);
    EXPECT_EQ(record.ints[4], 5);
    EXPECT_EQ(record.doubles[3], 1e-7);
    EXPECT_DOUBLE_EQ(record.doubles[7], 1234.568);   // seven significant digits in the file
    EXPECT_STREQ(record.text, "Bügel"_cp);
    EXPECT_EQ(Get_KXP_Object_Int(member, 3, 1), 2);
    EXPECT_EQ(Get_KXP_Object_Int(member, 4, 1), 0) << "another type asked";
    EXPECT_EQ(objects[4]->header.number, 2);

    KxpExport collection;
    for (KxpObject *o : objects) Ptrarr_Insert(&collection.objects, Ptrarr_Count(&collection.objects), o);
    EXPECT_EQ(Find_KXP_Object(3, 7, &collection), member);
    EXPECT_EQ(Find_KXP_Object(1, -1, &collection), objects[1]) << "the first block end";
    testing::internal::CaptureStdout();
    EXPECT_EQ(Find_KVEExportParam_Obj(KxpObjectKey{7, 0x20}, &collection), nullptr);
    EXPECT_EQ(Find_KVEExportParam_Obj(KxpObjectKey{5, 0x20}, &collection), objects[2]);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Find_KVEExportParam_Obj: (type=32, ID=7) nicht gefunden\n");
    Ptrarr_Free_Items(&collection.objects);
    for (KxpObject *o : objects) Free_KXP_Object(o);
}

TEST(KxpExport, FileCutAtEveryLineReadsTheWholeItemsOnly) {
    const std::string golden = zq_test::Read_File(kGolden);
    // Last line (1-based) of each item of the golden file: header object, block end 1, bar, placed
    // member, block end 2, the two keyed records.
    const int item_ends[] = {13, 17, 24, 44, 48, 55, 62};
    std::size_t cut = 0;
    for (int lines = 0;; ++lines) {
        int whole = 0;
        for (int end : item_ends) whole += end <= lines ? 1 : 0;
        Input in(golden.substr(0, cut));
        Output out;
        EXPECT_EQ(Read_And_Rewrite(in.get(), out.get()), whole) << "file cut after line " << lines;
        // What was read whole is written again exactly as it stood.
        EXPECT_EQ(golden.compare(0, out.text().size(), out.text()), 0) << "cut after line " << lines;
        if (cut == golden.size()) break;
        cut = golden.find('\n', cut) + 1;
    }
}

TEST(KxpObjectForm, PlainObjectWithAndWithoutComment) {
    KxpObject *o = New_KXP_Object(0x20, 1, 5, "Stab", 0, nullptr);
    const int ints[2] = {1, 2};
    Put_KveParam_Values(&o->values, ints, nullptr, 2, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0,
                        nullptr);
    Output plain;
    ASSERT_EQ(Write_KXP_Object(plain.get(), o), 1);
    EXPECT_EQ(plain.text(), "\n0x20 1 " + Q("Stab") + " 5 0\n0\n2 0 0\n 1 2\n");

    ASSERT_EQ(Set_KXP_Object_Comment(o, "Hinweis"), 1);
    Output with;
    ASSERT_EQ(Write_KXP_Object(with.get(), o), 1);
    EXPECT_EQ(with.text(),
              "\n0x20 1 " + Q("Stab") + " 5 0\n268435456\n2 0 0\n 1 2\nTXB7\n" + Q("Hinweis") + "\n#KXP_OBJECT_EOC\n");
    Input in(with.text());
    KxpObject *back = Read_KXP_Object(in.get());
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(Get_KXP_Object_Comment(back), "Hinweis");
    EXPECT_EQ(back->type, nullptr);

    // An empty comment is no comment.
    ASSERT_EQ(Set_KXP_Object_Comment(o, ""), 1);
    EXPECT_EQ(Get_KXP_Object_Comment(o), nullptr);
    Free_KXP_Object(o);
    Free_KXP_Object(back);
}

TEST(KxpObjectForm, PayloadWithoutValuesAndUnknownKinds) {
    KxpObject *o = New_KXP_Object(4, 3, 9, "Platte", 1, nullptr);
    ASSERT_NE(o, nullptr);
    Output out;
    ASSERT_EQ(Write_KXP_Object(out.get(), o), 1);
    EXPECT_EQ(out.text(), "\n0x4 3 " + Q("Platte") + " 9 0\n1\n0 0 0\n0\n\n#KXP_OBJECT_EOD\n");
    Input in(out.text());
    KxpObject *back = Read_KXP_Object(in.get());
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->payload, nullptr);
    EXPECT_EQ(static_cast<KxpPayload *>(back->payload)->flags, 0);
    EXPECT_EQ(static_cast<KxpPayload *>(back->payload)->values.n_int, 0);
    Free_KXP_Object(back);
    Free_KXP_Object(o);

    // A kind this library does not know: its data up to the end line are passed over.
    Input unknown("\n0x5 1 " + Q("X") + " 1 0\n7\n0 0 0\nwhatever\n 1 2 3\n\n#KXP_OBJECT_EOD\n\n0x6 1 " + Q("Y") +
                  " 2 0\n0\n0 0 0\n");
    KxpObject *first = Read_KXP_Object(unknown.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->payload, nullptr);
    KxpObject *second = Read_KXP_Object(unknown.get());
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->header.name, "Y");
    Free_KXP_Object(first);
    Free_KXP_Object(second);
}

TEST(KxpObjectForm, HeaderObjectAndSectionNames) {
    zqhost::test::Session s;
    Pin_Current_Object(s);
    s.set_env("ZQHOST_OBJECT_ID", "8");
    KxpObject *h = New_KXP_Header_Object();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->header.type, 2);
    EXPECT_STREQ(h->header.name, "KVEExportObject_Header");
    EXPECT_EQ(Get_KveParam_Int(&h->values, 2), 8);
    EXPECT_STREQ(Get_KveParam_String(&h->values, 5), "1.0");
    Free_KXP_Object(h);

    // Another object where the header is expected gives no header.
    Input in("\n0x20 1 " + Q("Stab") + " 5 0\n0\n0 0 0\n");
    EXPECT_EQ(Read_KXP_Header_Object(in.get()), nullptr);
    // A short header of an older writer is sized to 3 ints and 6 texts.
    Input old("\n0x2 1 " + Q("KVEExportObject_Header") + " 0 0\n0\n1 0 1\n 1\n" + Q("ZQ") + "\n");
    h = Read_KXP_Header_Object(old.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->values.n_int, 3);
    EXPECT_EQ(h->values.n_string, 6);
    EXPECT_EQ(Get_KveParam_String(&h->values, 5), nullptr);
    Free_KXP_Object(h);

    for (int index : {-1, 0, 5, 7}) EXPECT_STREQ(KXP_Section_Name(index), "#KXP_??????") << index;
    EXPECT_STREQ(KXP_Section_Name(2), "#KXP_EINWNCHW");
}

TEST(KxpPlacedObject, FramesByTypeAndMode) {
    KxpObject *member = Make_Placed_Member();
    const double c = std::cos(0.5), s = std::sin(0.5);
    struct Case {
        int mode, transpose;
        double want[12];
    };
    const Case cases[] = {
        {0, 0, {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {1, 0, {1, 2, 3, 1, 0, 0, 0, c, s, 0, -s, c}},     // axes turned about x
        {2, 0, {1, 2, 3, 1, 0, 0, 0, c, s, 0, -s, c}},     // only the angle stored
        {1, 1, {1, 2, 3, 1, 0, 0, 0, c, -s, 0, s, c}},     // axes as columns
    };
    for (const Case &k : cases) {
        double frame[12];
        ASSERT_EQ(Get_KXP_Coordinate_System(member, frame, k.mode, k.transpose), 1);
        for (int i = 0; i < 12; ++i) EXPECT_NEAR(frame[i], k.want[i], 1e-15) << "mode " << k.mode << " entry " << i;
    }
    // Mode 2 without a turn: the unit axes.
    member->values.doubles[13] = 0;
    double frame[12];
    Get_KXP_Coordinate_System(member, frame, 2, 0);
    const double unit[12] = {1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(frame[i], unit[i]);
    EXPECT_EQ(Get_KXP_Third_Int(member), 0);

    KxpObject *plate = New_KXP_Object(4, 1, 1, "Platte", 0, nullptr);
    const double direct[12] = {5, 6, 7, 0, 1, 0, -1, 0, 0, 0, 0, 1};
    const int ints[3] = {0, 0, 33};
    Put_KveParam_Values(&plate->values, ints, nullptr, 3, nullptr, direct, nullptr, 12, nullptr, nullptr, nullptr, 0,
                        nullptr);
    Get_KXP_Coordinate_System(plate, frame, 0, 0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(frame[i], direct[i]);
    EXPECT_EQ(Get_KXP_Third_Int(plate), 33);
    EXPECT_EQ(Get_KXP_Coordinate_System(nullptr, frame, 0, 0), 0);
    const double origin_unit[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(frame[i], origin_unit[i]);
    Free_KXP_Object(plate);
    Free_KXP_Object(member);
}

TEST(KxpPlacedObject, RecordViewOnlyForTypeThreeWithPayload) {
    KxpObject *member = Make_Placed_Member();
    ASSERT_EQ(Set_KXP_Object_Record(member, nullptr), 1);
    KxpObjectRecord record;
    ASSERT_EQ(Get_KXP_Object_Record(member, &record), 1);
    EXPECT_EQ(record.ints[0], 0);
    EXPECT_EQ(record.text, nullptr) << "values flag cleared: the record stays clear";
    const KxpPayload *p = static_cast<const KxpPayload *>(member->payload);
    EXPECT_EQ(p->flags & KXP_PAYLOAD_VALUES, 0);
    EXPECT_EQ(Get_KveParam_String(&p->values, 0), nullptr);

    KxpObject *plain = New_KXP_Object(3, 1, 1, "ohne", 0, nullptr);
    KxpObject *plate = New_KXP_Object(4, 1, 1, "Platte", 1, nullptr);
    const KxpObjectRecord r = {{1, 2, 3, 4, 5}, {}, "x"};
    EXPECT_EQ(Set_KXP_Object_Record(plain, &r), 0) << "no payload";
    EXPECT_EQ(Set_KXP_Object_Record(plate, &r), 0) << "not type 3";
    EXPECT_EQ(Get_KXP_Object_Record(plain, &record), 0);
    EXPECT_EQ(Get_KXP_Object_Record(plate, &record), 1);
    EXPECT_STREQ(Get_KXP_Object_String(plate, 4, 0), "");
    Free_KXP_Object(plain);
    Free_KXP_Object(plate);
    Free_KXP_Object(member);
}

}  // namespace
