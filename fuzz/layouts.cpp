/*
 * Maps the bytes of each binary format to the integers and spans worth mutating, and lists the
 * words of the text formats. The mutator calls a layout function again on data it may already have
 * changed, so positions taken from the input are checked against its size before they are
 * followed, and a walk that cannot go on returns what it has gathered. Simple tables go through
 * addFixedRecords; the others step from one length or offset to the next. The token lists are
 * independent of the layouts and are inserted or swapped as whole words.
 */
#include "layouts.h"

#include "core/joinedformat.h"
#include "core/shapingtables.h"
#include "dictionary/meaningindex.h"
#include "viewer/pageobject.h"
#include "rewrites.h"

#include <cstring>

namespace tamsel::fuzz {

// With records of 20 and 72 bytes, a 72-byte file is long, while 360 bytes, which both sizes
// divide, counts as short. A size neither divides is also short, and its tail is dropped.
InputLayout joinedIndexLayout(const QByteArray& d) {
    // Short records unless only the long size divides the file.
    const bool isLong = d.size() % joined::kRecordSize != 0 && d.size() % joined::kLongRecordSize == 0;
    const int name = isLong ? joined::kLongNameSize : joined::kNameSize;
    InputLayout l;
    addFixedRecords(l, d, 0, isLong ? joined::kLongRecordSize : joined::kRecordSize,
                    {{name, 4, FieldRole::Offset}, {name + 4, 4, FieldRole::Value}});
    return l;
}

namespace {

// A file offset for a relative virtual address, through the section table.
qsizetype fileOffsetOf(const QByteArray& d, quint32 rva, qsizetype sections, int count) {
    // Section headers are 40 bytes each. With va 0x1000, raw size 0x200 and file pointer 0x400,
    // the address 0x1010 maps to 0x410.
    for (int i = 0; i < count; ++i) {
        const qsizetype s = sections + 40 * i;
        if (s + 40 > d.size()) break;
        const quint32 va = readLe(d, s + 12, 4), raw = readLe(d, s + 16, 4), ptr = readLe(d, s + 20, 4);
        // The values are unsigned, so rva >= va has to be tested before the subtraction. Comparing
        // the difference with raw avoids va + raw wrapping past 32 bits. The offset returned may
        // still lie past the end of the input, so callers check it.
        if (rva >= va && rva - va < raw) return qsizetype(ptr) + (rva - va);
    }
    return -1;
}

void addBitmapHeader(InputLayout& l, const QByteArray& d, qsizetype at) {
    // This also takes the -1 that fileOffsetOf gives for an address in no section.
    if (at < 0 || at + 40 > d.size()) return;
    l.fields += {{at, 4, FieldRole::Length},       {at + 4, 4, FieldRole::Value},
                 {at + 8, 4, FieldRole::Value},        {at + 12, 2, FieldRole::Value},
                 {at + 14, 2, FieldRole::Value},       {at + 16, 4, FieldRole::Value},
                 {at + 20, 4, FieldRole::Length},      {at + 32, 4, FieldRole::Count}};
    l.records.append({at, 40});
}

// Walks one directory of the resource tree and calls itself for subdirectories. Offsets inside the
// tree count from base, the start of the resource data, not from the directory that holds them.
void addResourceDirectory(InputLayout& l, const QByteArray& d, qsizetype base, quint32 dir, quint32 baseRva,
                          qsizetype sections, int sectionCount, int depth) {
    const qsizetype at = base + dir;
    // A damaged entry can point back to its own directory, so the depth limit is what ends such a
    // loop. The field limit is tested only on entry, so directories already being walked may still
    // go past it.
    if (depth > 3 || at + 16 > d.size() || l.fields.size() > 4000) return;
    l.fields += {{at + 12, 2, FieldRole::Count}, {at + 14, 2, FieldRole::Count}};
    // Named and numbered entries follow each other in one array, hence the sum. Counts of 300 and
    // 10 are cut to 256.
    const int entries = std::min<int>(int(readLe(d, at + 12, 2) + readLe(d, at + 14, 2)), 256);
    for (int i = 0; i < entries; ++i) {
        const qsizetype e = at + 16 + 8 * i;
        if (e + 8 > d.size()) return;
        l.fields += {{e, 4, FieldRole::Offset}, {e + 4, 4, FieldRole::Offset}};
        l.records.append({e, 8});
        const quint32 target = readLe(d, e + 4, 4);
        // The high bit marks a subdirectory and the other 31 bits are its offset: 0x80000018 leads
        // to the directory at base + 0x18. Without the bit the offset leads to a 16-byte data
        // entry.
        if (target & 0x80000000u) {
            addResourceDirectory(l, d, base, target & 0x7FFFFFFFu, baseRva, sections, sectionCount, depth + 1);
        } else if (base + target + 16 <= d.size()) {
            const qsizetype leaf = base + target;
            l.fields += {{leaf, 4, FieldRole::Offset}, {leaf + 4, 4, FieldRole::Length}};
            l.records.append({leaf, 16});
            // Unlike the offsets above, a data entry holds a relative virtual address, so it has
            // to go through the section table. The resource's type is not looked at: whatever the
            // data is, its first 40 bytes are marked as a bitmap header.
            addBitmapHeader(l, d, fileOffsetOf(d, readLe(d, leaf, 4), sections, sectionCount));
        }
    }
}

}  // namespace

// Follows the headers in file order: the offset at 0x3C, the file header, the optional header, the
// section table, then the resource tree. Signatures are not compared, so an input with a changed
// signature still gets its layout.
InputLayout portableExecutableLayout(const QByteArray& d) {
    InputLayout l;
    if (d.size() < 0x40) return l;
    l.fields.append({0x3C, 4, FieldRole::Offset});
    const qsizetype pe = readLe(d, 0x3C, 4);
    // 24 bytes are the 4-byte signature and the 20-byte file header; the optional header starts
    // right after them.
    if (pe + 24 > d.size()) return l;
    l.fields += {{pe + 6, 2, FieldRole::Count}, {pe + 20, 2, FieldRole::Length}};
    const qsizetype optional = pe + 24;
    // 0x20B marks the 64-bit form, whose wider fields move the directory count from 92 to 108.
    const bool plus = readLe(d, optional, 2) == 0x20B;
    const qsizetype rvaCount = optional + (plus ? 108 : 92);
    const qsizetype directories = rvaCount + 4;
    // Directory entries are 8 bytes each and the resource one is the third, so it lies at 16 and
    // three entries need 24 bytes.
    if (directories + 24 <= d.size())
        l.fields += {{rvaCount, 4, FieldRole::Count}, {directories + 16, 4, FieldRole::Offset},
                     {directories + 20, 4, FieldRole::Length}};
    // The section table is found by the optional header's stated size, so a mutation of that
    // length moves every section record.
    const qsizetype sections = optional + readLe(d, pe + 20, 2);
    const int sectionCount = std::min<int>(int(readLe(d, pe + 6, 2)), 96);
    for (int i = 0; i < sectionCount; ++i) {
        const qsizetype s = sections + 40 * i;
        if (s + 40 > d.size()) break;
        l.records.append({s, 40});
        l.fields += {{s + 8, 4, FieldRole::Length}, {s + 12, 4, FieldRole::Offset},
                     {s + 16, 4, FieldRole::Length}, {s + 20, 4, FieldRole::Offset}};
    }
    // Tested again only here so that an input without room for the directories keeps its section
    // records.
    if (directories + 24 > d.size()) return l;
    const quint32 resourceRva = readLe(d, directories + 16, 4);
    const qsizetype resource = fileOffsetOf(d, resourceRva, sections, sectionCount);
    if (resource >= 0) addResourceDirectory(l, d, resource, 0, resourceRva, sections, sectionCount, 0);
    return l;
}

InputLayout shapingTablesLayout(const QByteArray& d) {
    InputLayout l;
    // letters .. special1, then two texts each after its 16-bit length.
    qsizetype at = 36 + 35 + 37 + 11 + 27 + 1 + 1 + 1 + 1;
    for (int k = 0; k < 2; ++k) {
        // a negative length of the text before can point before the file
        if (at < 0 || at + 2 > d.size()) return l;
        l.fields.append({at, 2, FieldRole::Length});
        // The length is signed: 0xFFFF is -1 and moves on by one byte only. Two empty texts take
        // the position from 150 to 154.
        at += 2 + qint16(readLe(d, at, 2));
    }
    at += 2;  // the mirror pair
    constexpr int kFamily = 37 + 37 + 36 + 36 + 17;
    // The second text's length has not been checked yet, so both bounds are tested here. A family
    // takes 163 bytes.
    for (int f = 0; f < kShapingFamilyCount && at >= 0 && at + kFamily <= d.size(); ++f, at += kFamily)
        l.records.append({at, kFamily});
    // Getting here means the first length was readable, so the input has at least 152 bytes and
    // this span fits.
    l.records.append({0, 36});  // the letters every lookup starts from
    return l;
}

InputLayout riffLayout(const QByteArray& d) {
    InputLayout l;
    if (d.size() < 12) return l;
    l.fields.append({4, 4, FieldRole::Length});
    qsizetype at = 12;
    for (int n = 0; at + 8 <= d.size() && n < 64; ++n) {
        const quint32 size = readLe(d, at + 4, 4);
        l.fields.append({at + 4, 4, FieldRole::Length});
        // Chunks are padded to an even size: one at 12 with size 5 ends at 12 + 8 + 5 + 1 = 26. A
        // size past the end is cut to the input, which makes that chunk the last record.
        const qsizetype end = std::min<qsizetype>(d.size(), at + 8 + qsizetype(size) + (size & 1));
        l.records.append({at, end - at});
        if (d.mid(at, 4) == "fmt " && at + 24 <= d.size())
            l.fields += {{at + 8, 2, FieldRole::Value},   {at + 10, 2, FieldRole::Count},
                         {at + 12, 4, FieldRole::Value},  {at + 16, 4, FieldRole::Value},
                         {at + 20, 2, FieldRole::Length}, {at + 22, 2, FieldRole::Value}};
        if (end <= at) break;
        at = end;
    }
    return l;
}

InputLayout pageObjectLayout(const QByteArray& d) {
    // Built once, with offsets relative to a record; addFixedRecords adds each record's start.
    // Fields of other kinds get no entry, though their bytes are still part of the record.
    static const QList<LayoutField> fields = [] {
        QList<LayoutField> list;
        for (const PageObjectField& f : pageObjectFields()) {
            if (f.kind == RecordFieldKind::Int16)
                list.append({f.offset, 2, FieldRole::Value});
            else if (f.kind == RecordFieldKind::Int32)
                list.append({f.offset, 4, FieldRole::Value});
            else if (f.kind == RecordFieldKind::UInt8)
                list.append({f.offset, 1, FieldRole::Value});
        }
        return list;
    }();
    InputLayout l;
    addFixedRecords(l, d, 0, PageObject::kRecordSize, fields, 64);
    return l;
}

InputLayout lengthPrefixedLayout(const QByteArray& d) {
    InputLayout l;
    qsizetype at = 0;
    for (int n = 0; at + 4 <= d.size() && n < 512; ++n) {
        l.fields.append({at, 4, FieldRole::Length});
        const qint32 length = qint32(readLe(d, at, 4));
        // The length that does not fit stays listed as a field, and at stays on it.
        if (length < 0 || at + 4 + length > d.size()) break;
        at += 4 + length;
    }
    // A name and its data make one entry.
    for (int i = 0; i + 1 < l.fields.size(); i += 2) {
        const qsizetype begin = l.fields[i].at;
        // Lengths 3 and 5 give fields at 0 and 7 and a final position of 16, so the entry is {0,
        // 16}. If the data's length did not fit, the record covers the name alone.
        const qsizetype end = i + 2 < l.fields.size() ? l.fields[i + 2].at : at;
        l.records.append({begin, end - begin});
    }
    return l;
}

InputLayout wordIndexLayout(const QByteArray& d) {
    InputLayout l;
    if (d.size() < 4) return l;
    l.fields.append({0, 4, FieldRole::Count});
    const qint64 count = qint32(readLe(d, 0, 4));
    // The table has one position more than there are entries, the last being the end of the last
    // entry: count 2 gives positions at 4, 8 and 12. Working in 64 bits keeps count + 1 from
    // overflowing, and a negative count gives an empty table.
    const qint64 table = std::clamp<qint64>(count + 1, 0, std::min<qint64>(4096, (d.size() - 4) / 4));
    for (qint64 k = 0; k < table; ++k) l.fields.append({4 + 4 * k, 4, FieldRole::Offset});
    for (qint64 k = 0; k + 1 < table; ++k) {
        const qsizetype from = readLe(d, 4 + 4 * k, 4), to = readLe(d, 8 + 4 * k, 4);
        // A pair out of order or past the end is skipped and the walk goes on, since each entry
        // has its own two positions.
        if (from < to && to <= d.size()) l.records.append({from, to - from});
    }
    return l;
}

InputLayout meaningIndexLayout(const QByteArray& d) {
    InputLayout l;
    addFixedRecords(l, d, 0, kMeaningRecordSize, {{kMeaningWordSize, 4, FieldRole::Offset}});
    return l;
}

InputLayout packerFolderLayout(const QByteArray& d) {
    // Input without the sign is laid out as page object records instead.
    if (!d.startsWith(kPackerFolderSign)) return pageObjectLayout(d);
    InputLayout l;
    qsizetype at = qsizetype(std::strlen(kPackerFolderSign));
    for (int n = 0; at + 4 <= d.size() && n < 128; ++n) {
        l.fields.append({at, 4, FieldRole::Length});
        const qint32 length = qint32(readLe(d, at, 4));
        if (length < 0 || at + 4 + length > d.size()) break;
        // Names and file bytes alternate, starting with a name at n = 0. The record leaves out the
        // length before it, so dropping or repeating it makes the stated length disagree with the
        // bytes.
        if (n % 2 == 1) l.records.append({at + 4, length});  // a file's bytes
        at += 4 + length;
    }
    return l;
}

InputLayout textLinesLayout(const QByteArray& d) {
    InputLayout l;
    addLines(l, d);
    return l;
}

// Besides whole section names there are single quotes and backslashes in several pairings, so that
// insertions can open or close a quoted value or an escape halfway.
QList<QByteArray> iniTokens() {
    return {"[", "]", "=", "\r\n", "\n", "\"", "\\", "\\\\", "/", ";", "#", "@", "%", "[General]",
            "software\\tamsellanguageprops\\21300", "runfromhard", "\\x", "\\0", "\"\"", "=\"", "\\\"",
            "[software\\tamsellanguageprops]", "\t", " "};
}

// Opening and closing tags are separate words, so one insertion unbalances the nesting, and the
// repeating mutation builds deep nesting from an opening tag.
QList<QByteArray> xmlTokens() {
    return {"<", ">", "</", "/>", "<?xml version=\"1.0\"?>", "<!--", "-->", "<![CDATA[", "]]>", "&amp;",
            "&lt;", "&#x41;", "&#1;", "&#xFFFF;", "&bogus;", "\"", "'", "=", "<Unit01>", "</Unit01>", "<L1>",
            "</L1>", "<Exercise1>", "</Exercise1>", "<!DOCTYPE a [<!ENTITY e \"x\">]>", "&e;", " a=\"1\"",
            "<GRAMMAR>", "</GRAMMAR>", "<RULE>", "</RULE>", "<P>", "</P>", "+", "\xEF\xBB\xBF", "\r\n"};
}

// Many words are halves, such as an attribute up to its opening quote, which join with whatever
// text follows the place they land in.
QList<QByteArray> htmlTokens() {
    return {"<html>", "</html>", "<body>", "</body>", "<p>", "</p>", "<br>", "<table>", "<tr>", "<td>",
            "</td>", "</tr>", "</table>", "<img src=\"", "\">", "<a href=\"", "</a>", "#", "NAME=\"",
            "<!--end-->", ".htm#", ".htm@", ".wav", "<font face=\"", "\" size=\"", "<meta charset=\"",
            "windows-1256", "utf-8", "\"/>", "<style>", "</style>", "{", "}", "background:url(", ")",
            "../", "file:///", "http://x/", "&nbsp;", "&#1575;", "<li>", "<ul>", "<ol>", "dir=\"rtl\"",
            "<span style=\"", "color:#", "width=\"", "height=\"", "100000", "-1", "\xEF\xBB\xBF",
            "\xFF\xFE", "<pre>", "<h1>", "<hr>", "<sub>", "<sup>", "\r\n"};
}

QList<QByteArray> cueTokens() {
    return {"\r\n", "\n", "\r", "\x1A", "\x1A\r\n", "00:00:01,000", "00:00:02,500", " --> ", "-->", ",", ":",
            ".", "99:59:59,999", "-1", "0", "1", "2147483647", "\t", " ", "\xC7\xE1\xD1",
            "/", "//", "///", "MovieTitle:", "movietitle : A/B", "+", "-", "+-", ".", "..", "0.5", "2.5", "-2.5",
            "1e9", "99999999999", "-99999999999", "1500/3000/", " 1500 / 3000 /Hello/\xD3\xE1\xC7\xE3",
            "\xDB", QByteArray(1, '\0'), "\xA0", "\xD9\xA1"};
}

QList<QByteArray> lineTokens() {
    // The NUL is built with an explicit size because a plain "\0" literal would convert to an
    // empty array.
    return {"\r\n", "\n", "\r", QByteArray(1, '\0'), "default", "..", "/", "\\", ":", "*", " ", "\t", "001", "999",
            "65535", "-1", "000", "\xC7\xE1", "\x1A"};
}

// Names that differ only in case or outer spaces are listed together, and the runs of 64 and 65
// bytes lie on either side of one length edge.
QList<QByteArray> userNameTokens() {
    return {"default", "DEFAULT", " default ", "Maryam", "maryam", ".tamsel-", ".tamsel-stage-abc",
            ".tamsel-aside-Sara", "Sara", ".", "..", "a:b", "a|b", "a?", "<x>", "\"q\"", "\x7F", "\x85",
            QByteArray(64, 'n'), QByteArray(65, 'n'), QByteArray(64, '\xC7'), "UNI", "Users.inf", "\xC3\xA9",
            "dll", "XML", "Far", "Linked", "Plain", " "};
}

}  // namespace tamsel::fuzz
