#include "viewer/pageobject.h"

#include "platform/codec1256.h"
#include "platform/recordio.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tamsel {

namespace {
// A fresh record's text fields and reserved bytes: zeros that are never
// written, shared without a count of users (a copy of a record costs no
// count for them: a page of notes copies and drops thousands of records);
// a field written is copied first, as any shared string is.
constexpr char16_t kNulChars[PageObject::kTextSize] = {};
constexpr char kZeroBytes[PageObject::kReservedSize] = {};
QString nulText(int size) {
    if (size <= PageObject::kTextSize)
        return QString::fromRawData(reinterpret_cast<const QChar*>(kNulChars), size);
    return QString(size, QChar(0));
}

QByteArray noReserved() {
    return QByteArray::fromRawData(kZeroBytes, PageObject::kReservedSize);
}

// The short texts a record file repeats (font names, the check mark's sign),
// decoded once and shared: a page of notes holds hundreds of each. A few
// recent ones are kept, found by their bytes.
class ShortTexts {
public:
    static constexpr int kLongest = 32;
    static QString take(ShortTexts* texts, const char* bytes, int size) {
        return texts && size <= kLongest ? texts->shared(bytes, size) : decode1256(bytes, size);
    }

private:
    QString shared(const char* bytes, int size) {
        const std::string_view key(bytes, size_t(size));
        Entry& e = m_entries[std::hash<std::string_view>()(key) % kEntries];
        if (e.size != size || std::memcmp(e.bytes, bytes, size_t(size)) != 0) {
            e.size = size;
            std::memcpy(e.bytes, bytes, size_t(size));
            e.text = decode1256(bytes, size);
        }
        return e.text;
    }

    static constexpr int kEntries = 64;
    struct Entry {
        int size = -1;
        char bytes[kLongest];
        QString text;
    };
    Entry m_entries[kEntries];
};

// A stored text field as held in memory: the used part only when the rest is
// blank padding (the writer pads with blanks again, so the record's bytes come
// back the same), else the whole field as stored. A learner's note of a few
// characters then decodes those few, not its 1,020 bytes.
QString storedText(RecordReader& r, const char* field, int size, ShortTexts* shortTexts) {
    int used = size;
    // Thirty-two bytes at a time while they are all blanks (most of a short
    // note's field), then eight, then one.
    constexpr uint64_t kBlanks = 0x2020202020202020ULL;
    while (used >= 32) {
        uint64_t four[4];
        std::memcpy(four, field + used - 32, sizeof four);
        if (((four[0] ^ kBlanks) | (four[1] ^ kBlanks) | (four[2] ^ kBlanks) | (four[3] ^ kBlanks)) != 0)
            break;
        used -= 32;
    }
    while (used >= 8) {
        uint64_t eight;
        std::memcpy(&eight, field + used - 8, sizeof eight);
        if (eight != kBlanks) break;
        used -= 8;
    }
    while (used > 0 && field[used - 1] == ' ') --used;
    if (used == size || used == 0) return r.rawText(size);  // all blanks: one shared string
    r.skip(size);
    return ShortTexts::take(shortTexts, field, used);
}
bool allZeros(const char* p, int size) {
    // Against a block of zeros: the library's compare takes a 1,020-byte
    // field (most of a note's record) many bytes at a time.
    static const char kZeros[PageObject::kTextSize] = {};
    if (size <= int(sizeof kZeros)) return std::memcmp(p, kZeros, size_t(size)) == 0;
    return std::all_of(p, p + size, [](char c) { return c == 0; });
}
}  // namespace

QString pageFileExtension(int kind) {
    switch (kind) {
        case PFCon:
            return QStringLiteral("Con");
        case PFVar:
            return QStringLiteral("var");
        case PFCan:
            return QStringLiteral("Can");
        case PFCav:
            return QStringLiteral("Cav");
        default:
            return {};
    }
}

namespace {
constexpr ObjectTypeRow kObjectTypes[] = {
    {OTSound, "Sound", true},
    {OTMovie, "Movie", true},
    {OTText, "Text", false},
    {OTMemo, "Memo", true},
    {OTCheckMark, "Check Mark", false},
    {otshape, "Shape", false},
    {otline, "Line", false},
    {OTBox, "Box", false},
    {OTPicture, "Picture", false},
    {OTHyperlink, "HyperLink", false},
    {OTRecord, "Record", true},
    {OTMessage, "Message", true},
    {OTSoundHyperlink, "Sound HL", false},
    {OTHyperlinkIcon, "H L I", true},
    {OTScript, "Script", false},
    {OTRolePlay, "Role Play", true},
    {OTSelectMode, "Select", false},
    {OTTextbox, "TextBox", false},
    {OTCheckBox, "CheckBox", false},
    {OTMessageText, "Message Text", true},
    {OTshapeTip, "ShapeTip", false},
};
}  // namespace

const ObjectTypeRow* objectTypeRow(int32_t code) {
    for (const ObjectTypeRow& row : kObjectTypes)
        if (row.type == code) return &row;
    return nullptr;
}

QString GetObjectType(int32_t code) {
    const ObjectTypeRow* row = objectTypeRow(code);
    return row ? QString::fromLatin1(row->name) : QStringLiteral("Invalid");
}

bool isIconObject(int32_t code) {
    const ObjectTypeRow* row = objectTypeRow(code);
    return row && row->icon;
}

PageObject::PageObject()
    : Text(nulText(kTextSize)),
      PicID(nulText(kPicSize)),
      PicMove(nulText(kPicSize)),
      PicDown(nulText(kPicSize)),
      Picmask(nulText(kPicSize)),
      Reserved(noReserved()) {
    Font.FontName = nulText(kFontNameSize);
    renewSerial(*this);
}

void renewSerial(PageObject& object) {
    // One user-interface thread builds records; the counter never wraps in a run.
    static uint64_t next = 0;
    object.Serial = ++next;
}

bool isUnwrittenField(const QString& field) {
    return reinterpret_cast<const char16_t*>(field.constData()) == kNulChars;
}

QString trimmed(const QString& field) {
    return trimBlanks(field);
}

namespace {

template <typename T>
constexpr RecordFieldKind kindOf() {
    if constexpr (std::is_same_v<T, uint8_t>)
        return RecordFieldKind::UInt8;
    else if constexpr (std::is_same_v<T, int16_t>)
        return RecordFieldKind::Int16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return RecordFieldKind::Int32;
    else if constexpr (std::is_same_v<T, QString>)
        return RecordFieldKind::Text;
    else {
        static_assert(std::is_same_v<T, QByteArray>, "a record field of a type the record cannot hold");
        return RecordFieldKind::Bytes;
    }
}

// The kind comes from the member's own type, so the two cannot disagree.
#define TAMSEL_OBJECT_FIELD(key, path, offset, size)                                                  \
    PageObjectField {                                                                                 \
        key, offset, size, kindOf<std::remove_cvref_t<decltype(std::declval<PageObject&>().path)>>(), \
            [](PageObject& o) -> PageObjectMember { return &o.path; },                                \
            [](const PageObject& o) -> PageObjectValue { return &o.path; }                            \
    }

constexpr PageObjectField kFields[] = {
    TAMSEL_OBJECT_FIELD("FileType", FileType, 0, 1),
    TAMSEL_OBJECT_FIELD("Type", Type, 1, 1),
    TAMSEL_OBJECT_FIELD("Left", Left, 2, 4),
    TAMSEL_OBJECT_FIELD("Top", Top, 6, 4),
    TAMSEL_OBJECT_FIELD("Right", Right, 10, 4),
    TAMSEL_OBJECT_FIELD("bottom", bottom, 14, 4),
    TAMSEL_OBJECT_FIELD("Text", Text, 18, PageObject::kTextSize),
    TAMSEL_OBJECT_FIELD("PicID", PicID, 1038, PageObject::kPicSize),
    TAMSEL_OBJECT_FIELD("PicMove", PicMove, 1063, PageObject::kPicSize),
    TAMSEL_OBJECT_FIELD("PicDown", PicDown, 1088, PageObject::kPicSize),
    TAMSEL_OBJECT_FIELD("Picmask", Picmask, 1113, PageObject::kPicSize),
    TAMSEL_OBJECT_FIELD("FontName", Font.FontName, 1138, PageObject::kFontNameSize),
    TAMSEL_OBJECT_FIELD("FontSize", Font.FontSize, 1168, 2),
    TAMSEL_OBJECT_FIELD("FontUnderline", Font.FontUnderline, 1170, 2),
    TAMSEL_OBJECT_FIELD("FontBold", Font.FontBold, 1172, 2),
    TAMSEL_OBJECT_FIELD("FontItalic", Font.FontItalic, 1174, 2),
    TAMSEL_OBJECT_FIELD("Lock", Lock, 1176, 2),
    TAMSEL_OBJECT_FIELD("Color", Color, 1178, 4),
    TAMSEL_OBJECT_FIELD("BackColor", BackColor, 1182, 4),
    TAMSEL_OBJECT_FIELD("PointX", Point.X, 1186, 4),
    TAMSEL_OBJECT_FIELD("PointY", Point.Y, 1190, 4),
    TAMSEL_OBJECT_FIELD("Solid", Solid, 1194, 2),
    TAMSEL_OBJECT_FIELD("Associate", Associate, 1196, 2),
    TAMSEL_OBJECT_FIELD("PersonajID", PersonajID, 1198, 2),
    TAMSEL_OBJECT_FIELD("Extra", Extra, 1200, 4),
    TAMSEL_OBJECT_FIELD("PopupMenu", PopupMenu, 1204, 4),
    TAMSEL_OBJECT_FIELD("StartPos2", StartPos2, 1208, 4),
    TAMSEL_OBJECT_FIELD("EndPos2", EndPos2, 1212, 4),
    TAMSEL_OBJECT_FIELD("Reserved", Reserved, 1216, PageObject::kReservedSize),
};
#undef TAMSEL_OBJECT_FIELD

constexpr int integerSize(RecordFieldKind kind) {
    return kind == RecordFieldKind::UInt8 ? 1 : kind == RecordFieldKind::Int16 ? 2 : 4;
}

// The offsets tile the record, and every integer field is as wide as its type.
constexpr bool fieldsTileTheRecord() {
    int next = 0;
    for (const PageObjectField& f : kFields) {
        if (f.offset != next) return false;
        const bool integer = f.kind != RecordFieldKind::Text && f.kind != RecordFieldKind::Bytes;
        if (integer && f.size != integerSize(f.kind)) return false;
        next += f.size;
    }
    return next == PageObject::kRecordSize;
}
static_assert(fieldsTileTheRecord());

}  // namespace

std::span<const PageObjectField> pageObjectFields() {
    return kFields;
}

namespace {

// Where each field of the table lies in a PageObject, in bytes from its
// start: found once, so a record's integers are read straight into place.
const std::array<int, std::size(kFields)>& memberOffsets() {
    static const std::array<int, std::size(kFields)> offsets = [] {
        std::array<int, std::size(kFields)> placed{};
        PageObject probe;
        const auto* start = reinterpret_cast<const char*>(&probe);
        for (size_t i = 0; i < std::size(kFields); ++i)
            placed[i] =
                std::visit([&](auto* member) { return int(reinterpret_cast<const char*>(member) - start); },
                           kFields[i].member(probe));
        return placed;
    }();
    return offsets;
}

PageObject readRecord(const QByteArray& data, int offset, ShortTexts* shortTexts) {
    constexpr int kRecordSize = PageObject::kRecordSize;
    // A whole record is read in place; a short one from a zero-padded copy.
    const bool whole = offset >= 0 && offset <= data.size() - kRecordSize;
    QByteArray padded;
    if (!whole) {
        padded = data.mid(offset, kRecordSize);
        padded.append(QByteArray(kRecordSize - padded.size(), '\0'));
    }
    const QByteArray& record = whole ? data : padded;
    const int start = whole ? offset : 0;
    RecordReader r(record);
    PageObject o;
    const char* const base = record.constData() + start;
    auto* const object = reinterpret_cast<char*>(&o);
    const auto& places = memberOffsets();
    for (size_t i = 0; i < std::size(kFields); ++i) {
        const PageObjectField& f = kFields[i];
        const char* const field = base + f.offset;
        char* const member = object + places[i];
        switch (f.kind) {
            case RecordFieldKind::UInt8:
                *reinterpret_cast<uint8_t*>(member) = uint8_t(*field);
                break;
            case RecordFieldKind::Int16:
                *reinterpret_cast<int16_t*>(member) = qFromLittleEndian<int16_t>(field);
                break;
            case RecordFieldKind::Int32:
                *reinterpret_cast<int32_t*>(member) = qFromLittleEndian<int32_t>(field);
                break;
            case RecordFieldKind::Text:
                // A field never written (zeros) reads as the fresh record
                // holds it: most of a learner's note is such fields.
                if (allZeros(field, f.size)) break;
                r.seek(start + f.offset);
                *reinterpret_cast<QString*>(member) = storedText(r, field, f.size, shortTexts);
                break;
            case RecordFieldKind::Bytes:
                if (allZeros(field, f.size)) break;  // the usual: never written, shared
                *reinterpret_cast<QByteArray*>(member) = QByteArray(field, f.size);
                break;
        }
    }
    return o;
}

}  // namespace

PageObject PageObject::fromBytes(const QByteArray& data, int offset) {
    return readRecord(data, offset, nullptr);
}

void PageObject::appendTo(QByteArray& out) const {
    RecordWriter w;
    for (const PageObjectField& f : kFields) {
        std::visit(
            [&](auto* member) {
                using T = std::remove_cv_t<std::remove_pointer_t<decltype(member)>>;
                if constexpr (std::is_same_v<T, uint8_t>)
                    w.uint8(*member);
                else if constexpr (std::is_same_v<T, int16_t>)
                    w.int16(*member);
                else if constexpr (std::is_same_v<T, int32_t>)
                    w.int32(*member);
                else if constexpr (std::is_same_v<T, QString>)
                    w.text(*member, f.size);
                else {
                    QByteArray bytes = member->left(f.size);
                    bytes.append(QByteArray(f.size - bytes.size(), '\0'));
                    w.bytes(bytes);
                }
            },
            f.value(*this));
    }
    out.append(w.data());
}

QByteArray PageObject::toBytes() const {
    QByteArray out;
    appendTo(out);
    return out;
}

void CopyObjectRecord(PageObject& destination, const PageObject& source) {
    const QByteArray keep = destination.Reserved;
    const uint64_t serial = destination.Serial;
    destination = source;
    destination.Reserved = keep;
    destination.Serial = serial;
}

class PageObjectReader::ShortTexts : public tamsel::ShortTexts {};

PageObjectReader::PageObjectReader() : m_shortTexts(std::make_unique<ShortTexts>()) {}
PageObjectReader::~PageObjectReader() = default;

PageObject PageObjectReader::read(const QByteArray& data, qsizetype offset) {
    return readRecord(data, int(offset), m_shortTexts.get());
}

QVector<PageObject> parsePageObjects(const QByteArray& data) {
    QVector<PageObject> list;
    const int count = data.size() / PageObject::kRecordSize;
    list.reserve(count);
    PageObjectReader reader;  // one for the records of one file
    for (int i = 0; i < count; ++i) list.append(reader.read(data, qsizetype(i) * PageObject::kRecordSize));
    return list;
}

QByteArray serializePageObjects(const QVector<PageObject>& objects) {
    QByteArray out;
    out.reserve(objects.size() * PageObject::kRecordSize);
    for (const PageObject& o : objects) o.appendTo(out);
    return out;
}

namespace {

// Signs of the symbol font that course pages use, and the glyph drawn for each.
struct SignGlyph {
    char16_t sign;
    char16_t glyph;
};
constexpr SignGlyph kWingdingsSigns[] = {
    {0xFC, 0x2714},   // check
    {0xFB, 0x2718},   // cross
    {0xFD, 0x2612},   // box with a cross
    {0xFE, 0x2611},   // box with a check
    {0xA8, 0x25FB},   // white square
    {0x6F, 0x25A1},   // white square (large)
    {0x6E, 0x25A0},   // black square
    {0x6C, 0x25CF},   // black circle
    {0xA1, 0x25CB},   // white circle
    {0x9F, 0x2022},   // bullet
    {0x77, 0x2B25},   // black diamond
    {0xAB, 0x2605},   // star
    {0x4A, 0x263A},   // smiling face
    {0x4C, 0x2639},   // frowning face
    {0x46, 0x261E},   // hand pointing right
    {0x45, 0x261C},   // hand pointing left
    {0xE8, 0x2794},   // arrow right
    {0xE7, 0x2B05},   // arrow left
    {0x21, 0x270F},   // pencil
    {0x22, 0x2702},   // scissors
    {0x3F, 0x270D},   // writing hand
    {0x75, 0x25C6},   // black diamond
    {0xA4, 0x25C9},   // circled dot
    {0xEC, 0x2B06},   // arrow up
    {0x649, 0x2B06},  // the same sign as a Persian text holds it (byte EC in Windows-1256)
};

}  // namespace

QString wingdingsToUnicode(const QString& text) {
    QString out;
    for (const QChar c : text) {
        QChar glyph = c;
        for (const SignGlyph& s : kWingdingsSigns)
            if (c.unicode() == s.sign) glyph = QChar(s.glyph);
        out += glyph;
    }
    return out;
}

void DeleteAnObject(QVector<PageObject>& objects) {
    objects.erase(
        std::remove_if(objects.begin(), objects.end(), [](const PageObject& o) { return o.isDeleted(); }),
        objects.end());
}

}  // namespace tamsel
