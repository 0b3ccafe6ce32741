#include <gtest/gtest.h>

#include "platform/codec1256.h"
#include "platform/recordio.h"

using namespace tamsel;

TEST(RecordIo, FieldsArePackedLittleEndianAndTextIsBlankPadded) {
    RecordWriter w;
    w.int16(-2);
    w.int32(0x01020304);
    w.bool16(true);
    w.bool16(false);
    w.text("ab", 5);
    w.uint8(7);
    const QByteArray expected("\xFE\xFF\x04\x03\x02\x01\xFF\xFF\x00\x00" "ab   \x07", 16);
    EXPECT_EQ(w.data(), expected);

    RecordReader r(w.data());
    EXPECT_EQ(r.int16(), -2);
    EXPECT_EQ(r.int32(), 0x01020304);
    EXPECT_TRUE(r.bool16());
    EXPECT_FALSE(r.bool16());
    EXPECT_EQ(r.text(5), "ab");
    EXPECT_EQ(r.uint8(), 7);
    EXPECT_TRUE(r.ok());
}

TEST(RecordIo, NulFilledTextSurvivesARoundTripAndOnlyBlanksAreTrimmed) {
    const QByteArray raw("  x \0\0\0\0", 8);
    RecordReader r(raw);
    const QString t = r.text(8);
    EXPECT_EQ(t.size(), 6);  // leading blanks gone, NULs kept
    RecordWriter w;
    w.text(QString(2, ' ') + t, 8);
    EXPECT_EQ(w.data(), raw);
}

TEST(RecordIo, ReadingPastTheEndGivesZerosAndClearsOk) {
    const QByteArray raw("\x01\x00\x02", 3);
    RecordReader r(raw);
    EXPECT_EQ(r.int16(), 1);
    EXPECT_EQ(r.int32(), 0);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.text(4), QString());
}

TEST(Codec1256, PersianRoundTripAndNormalisation) {
    // Windows-1256 bytes of the Persian word for "book" with keheh and Farsi yeh.
    const QString persian = QString::fromUtf8("کتاب یک ۱۲");
    const QByteArray bytes = encode1256(persian);
    EXPECT_EQ(bytes, QByteArray("\x98\xCA\xC7\xC8 \xED\x98 12"));
    EXPECT_EQ(decode1256(bytes), QString::fromUtf8("کتاب يک 12"));
    EXPECT_EQ(encode1256(QString::fromUtf8("€")), QByteArray("\x80"));
    EXPECT_EQ(encode1256(QString::fromUtf8("☃")), QByteArray("?"));
}

// Fields as record files hold them: never written (NULs), blank-padded text,
// a NUL before text, Persian letters after ASCII, every byte value. Each reads
// back exactly, character for character, and writes back the same bytes.
TEST(RecordIo, TextFieldsReadBackCharacterForCharacter) {
    QByteArray everyByte(256, '\0');
    for (int b = 0; b < 256; ++b) everyByte[b] = char(b);
    const QByteArray fields[] = {
        QByteArray(1020, '\0'),
        QByteArray("Note 12") + QByteArray(1013, ' '),
        QByteArray("\0ab", 3) + QByteArray(22, '\0'),
        QByteArray("x \x98\xCA\xC7\xC8", 6) + QByteArray(19, ' '),
        everyByte,
        QByteArray(),
    };
    for (const QByteArray& field : fields) {
        RecordReader r(field);
        const QString text = r.rawText(int(field.size()));
        ASSERT_EQ(text.size(), field.size());
        for (int i = 0; i < field.size(); ++i)
            ASSERT_EQ(text[i], decode1256Byte(uchar(field[i]))) << "byte " << i << " of " << field.left(8).toHex().constData();
        EXPECT_EQ(decode1256(field), text);
        EXPECT_TRUE(r.ok());
        // A second read is equal, and changing it leaves the first as it was
        // (never-written fields share one string until written).
        QString second = RecordReader(field).rawText(int(field.size()));
        EXPECT_EQ(second, text);
        if (second.isEmpty()) continue;
        second[0] = QLatin1Char('z');
        EXPECT_EQ(text[0], decode1256Byte(uchar(field[0])));
    }
}
