#pragma once
// One object placed on a book page (sound icon, script line, answer box, the
// learner's check mark, link, movie ...) and its 1,244-byte on-disk record.
//
// Layout (little-endian, packed): FileType u8 @0, Type u8 @1, Left/Top/Right/
// bottom i32 @2/6/10/14, Text 1020 @18, PicID 25 @1038, PicMove 25 @1063,
// PicDown 25 @1088, Picmask 25 @1113, FontName 30 @1138, FontSize/FontUnderline/
// FontBold/FontItalic i16 @1168..1174, Lock i16 @1176, Color i32 @1178,
// BackColor i32 @1182, Point X/Y i32 @1186/1190, Solid/Associate/PersonajID i16
// @1194/1196/1198, Extra/PopupMenu/StartPos2/EndPos2 i32 @1200..1212,
// Reserved 28 @1216.
//
// One table of fields (pageObjectFields()) gives each field's name, offset,
// size and kind; the reader, the writer and the developer tool's table all
// walk it, so they cannot drift apart.
//
// Text fields are held as stored (NULs included), less a tail of blank
// padding, which the writer puts back: reading and writing a record gives
// back the same bytes. Read their meaning with fieldText() (NULs and blank
// padding gone) or trimmed(). A fresh record is all zero with its text fields
// full of NULs.
#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>
#include <memory>
#include <span>
#include <variant>

// The one reading of a stored field's meaning (fieldText, isBlankField).
#include "platform/recordio.h"

namespace tamsel {

enum ObjectType : uint8_t {
    OTSound = 0,
    OTMovie = 1,
    OTText = 2,
    OTMemo = 3,
    OTCheckMark = 4,
    otshape = 5,
    otline = 6,
    OTBox = 7,
    OTPicture = 8,
    OTHyperlink = 9,
    OTRecord = 10,
    OTMessage = 11,
    OTSoundHyperlink = 12,
    OTHyperlinkIcon = 13,
    OTScript = 14,
    OTRolePlay = 15,
    OTSelectMode = 16,
    OTTextbox = 18,
    OTCheckBox = 19,
    OTMessageText = 20,
    OTshapeTip = 21,
};

enum PageFileKind : uint8_t {
    PFCon = 1,  // authored content
    PFVar = 2,  // the learner's own objects
    PFCan = 3,  // answer key
    PFCav = 4,  // the learner's answers
};

// "Con", "var", "Can", "Cav"; empty for other codes.
QString pageFileExtension(int kind);

// The object types as one table: each code's display name and whether it is
// an icon (drawn from its pictures, with a hover and a pressed picture).
struct ObjectTypeRow {
    ObjectType type;
    const char* name;
    bool icon;
};
// The row of a code; null for 17 and unknown codes.
const ObjectTypeRow* objectTypeRow(int32_t code);

// The display name of an object type; "Invalid" for 17 and unknown codes.
QString GetObjectType(int32_t code);
// Sound, movie, memo, record, message, hyperlink icon, role play and message text.
bool isIconObject(int32_t code);

struct ObjectFont {
    QString FontName;  // 30
    int16_t FontSize = 0;
    int16_t FontUnderline = 0;
    int16_t FontBold = 0;
    int16_t FontItalic = 0;
};

struct ObjectPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

struct PageObject {
    static constexpr int kRecordSize = 1244;
    static constexpr int kTextSize = 1020;
    static constexpr int kPicSize = 25;
    static constexpr int kFontNameSize = 30;
    static constexpr int kReservedSize = 28;

    PageObject();

    uint8_t FileType = 0;
    uint8_t Type = 0;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t bottom = 0;
    QString Text;
    QString PicID;
    QString PicMove;
    QString PicDown;
    QString Picmask;
    ObjectFont Font;
    int16_t Lock = 0;
    int32_t Color = 0;
    int32_t BackColor = 0;
    ObjectPoint Point;
    int16_t Solid = 0;
    int16_t Associate = 0;
    int16_t PersonajID = 0;
    int32_t Extra = 0;
    int32_t PopupMenu = 0;
    int32_t StartPos2 = 0;
    int32_t EndPos2 = 0;
    QByteArray Reserved;  // 28 bytes, never interpreted
    // Identity of the record in memory, never stored: fresh for every record
    // built or read, kept by copies and by CopyObjectRecord, so a window that
    // holds an object (the properties window's select box) finds it again
    // after the list was compacted, and knows when it is gone.
    uint64_t Serial = 0;

    bool isScriptLine() const { return Type == OTSoundHyperlink && Associate == OTScript; }
    bool isDeleted() const { return Lock == -1; }

    // Reads one record at offset; a short buffer gives zeros for the missing tail.
    static PageObject fromBytes(const QByteArray& data, int offset = 0);
    QByteArray toBytes() const;
    void appendTo(QByteArray& out) const;
};

// How a field is stored: little-endian integers, Windows-1256 text (kept
// untrimmed), or bytes never interpreted.
enum class RecordFieldKind : uint8_t { UInt8, Int16, Int32, Text, Bytes };

// The member of a PageObject a field is read into, and the one it is written from.
using PageObjectMember = std::variant<uint8_t*, int16_t*, int32_t*, QString*, QByteArray*>;
using PageObjectValue =
    std::variant<const uint8_t*, const int16_t*, const int32_t*, const QString*, const QByteArray*>;

struct PageObjectField {
    const char* key;  // the field's name (the developer tool's column)
    int offset;
    int size;  // bytes in the record
    RecordFieldKind kind;
    PageObjectMember (*member)(PageObject&);
    PageObjectValue (*value)(const PageObject&);
};

// Every field in record order; they tile the 1,244 bytes without gaps.
std::span<const PageObjectField> pageObjectFields();

// True when a text field is still the fresh record's NULs, never written
// (known without reading its characters).
bool isUnwrittenField(const QString& field);

// A stored text field without its surrounding blanks (NULs are kept).
QString trimmed(const QString& field);
// A text in the symbol font, as Unicode glyphs of DejaVu Sans (unknown signs kept).
QString wingdingsToUnicode(const QString& text);

// A new identity for a record that becomes a new object (a copy appended).
void renewSerial(PageObject& object);

// Copies every field but Reserved and Serial (which the destination keeps).
void CopyObjectRecord(PageObject& destination, const PageObject& source);

// Removes every record whose Lock is -1, keeping the order of the others.
void DeleteAnObject(QVector<PageObject>& objects);

// True when every name of the record that reaches a path stays inside its
// folder (the table of those names by type is the page files' loader's).
bool hasSafeFileNames(const PageObject& object);

// Reads a file's records one at a time, as its bytes come, sharing the short
// texts the file repeats (font names, the check mark's sign) between them.
class PageObjectReader {
public:
    PageObjectReader();
    ~PageObjectReader();
    PageObjectReader(const PageObjectReader&) = delete;
    PageObjectReader& operator=(const PageObjectReader&) = delete;
    // The whole record at offset of data.
    PageObject read(const QByteArray& data, qsizetype offset);

private:
    class ShortTexts;
    std::unique_ptr<ShortTexts> m_shortTexts;
};

// Whole records only: a trailing partial record is ignored.
QVector<PageObject> parsePageObjects(const QByteArray& data);
QByteArray serializePageObjects(const QVector<PageObject>& objects);

}  // namespace tamsel
