#include "viewer/pageobject.h"

#include "platform/recordio.h"

namespace tamsel {

namespace {
QString nulText(int size) {
    return QString(size, QChar(0));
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

QString GetObjectType(int32_t code) {
    static const char* const kNames[] = {
        "Sound",   "Movie",     "Text",    "Memo",     "Check Mark",   "Shape",   "Line",   "Box",
        "Picture", "HyperLink", "Record",  "Message",  "Sound HL",     "H L I",   "Script", "Role Play",
        "Select",  nullptr,     "TextBox", "CheckBox", "Message Text", "ShapeTip"};
    if (code < 0 || code >= int32_t(std::size(kNames)) || !kNames[code]) return QStringLiteral("Invalid");
    return QString::fromLatin1(kNames[code]);
}

PageObject::PageObject()
    : Text(nulText(kTextSize)),
      PicID(nulText(kPicSize)),
      PicMove(nulText(kPicSize)),
      PicDown(nulText(kPicSize)),
      Picmask(nulText(kPicSize)),
      Reserved(kReservedSize, '\0') {
    Font.FontName = nulText(kFontNameSize);
}

QString trimmed(const QString& field) {
    return trimBlanks(field);
}

PageObject PageObject::fromBytes(const QByteArray& data, int offset) {
    QByteArray record = data.mid(offset, kRecordSize);
    if (record.size() < kRecordSize) record.append(QByteArray(kRecordSize - record.size(), '\0'));
    RecordReader r(record);
    PageObject o;
    o.FileType = r.uint8();
    o.Type = r.uint8();
    o.Left = r.int32();
    o.Top = r.int32();
    o.Right = r.int32();
    o.bottom = r.int32();
    o.Text = r.rawText(kTextSize);
    o.PicID = r.rawText(kPicSize);
    o.PicMove = r.rawText(kPicSize);
    o.PicDown = r.rawText(kPicSize);
    o.Picmask = r.rawText(kPicSize);
    o.Font.FontName = r.rawText(kFontNameSize);
    o.Font.FontSize = r.int16();
    o.Font.FontUnderline = r.int16();
    o.Font.FontBold = r.int16();
    o.Font.FontItalic = r.int16();
    o.Lock = r.int16();
    o.Color = r.int32();
    o.BackColor = r.int32();
    o.Point.X = r.int32();
    o.Point.Y = r.int32();
    o.Solid = r.int16();
    o.Associate = r.int16();
    o.PersonajID = r.int16();
    o.Extra = r.int32();
    o.PopupMenu = r.int32();
    o.StartPos2 = r.int32();
    o.EndPos2 = r.int32();
    o.Reserved = r.bytes(kReservedSize);
    return o;
}

void PageObject::appendTo(QByteArray& out) const {
    RecordWriter w;
    w.uint8(FileType);
    w.uint8(Type);
    w.int32(Left);
    w.int32(Top);
    w.int32(Right);
    w.int32(bottom);
    w.text(Text, kTextSize);
    w.text(PicID, kPicSize);
    w.text(PicMove, kPicSize);
    w.text(PicDown, kPicSize);
    w.text(Picmask, kPicSize);
    w.text(Font.FontName, kFontNameSize);
    w.int16(Font.FontSize);
    w.int16(Font.FontUnderline);
    w.int16(Font.FontBold);
    w.int16(Font.FontItalic);
    w.int16(Lock);
    w.int32(Color);
    w.int32(BackColor);
    w.int32(Point.X);
    w.int32(Point.Y);
    w.int16(Solid);
    w.int16(Associate);
    w.int16(PersonajID);
    w.int32(Extra);
    w.int32(PopupMenu);
    w.int32(StartPos2);
    w.int32(EndPos2);
    QByteArray reserved = Reserved.left(kReservedSize);
    reserved.append(QByteArray(kReservedSize - reserved.size(), '\0'));
    w.bytes(reserved);
    out.append(w.data());
}

QByteArray PageObject::toBytes() const {
    QByteArray out;
    appendTo(out);
    return out;
}

void CopyObjectRecord(PageObject& destination, const PageObject& source) {
    const QByteArray keep = destination.Reserved;
    destination = source;
    destination.Reserved = keep;
}

QVector<PageObject> parsePageObjects(const QByteArray& data) {
    QVector<PageObject> list;
    const int count = data.size() / PageObject::kRecordSize;
    list.reserve(count);
    for (int i = 0; i < count; ++i) list.append(PageObject::fromBytes(data, i * PageObject::kRecordSize));
    return list;
}

QByteArray serializePageObjects(const QVector<PageObject>& objects) {
    QByteArray out;
    out.reserve(objects.size() * PageObject::kRecordSize);
    for (const PageObject& o : objects) o.appendTo(out);
    return out;
}

}  // namespace tamsel
