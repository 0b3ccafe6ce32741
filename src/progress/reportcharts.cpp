/*
 * Turns the learner's progress document into bar charts, pie charts and legend figures, for one
 * unit or for the whole book, on exercises or on listening time. The drawing methods first gather
 * one row per page through exerciseRows or listeningRows, which build element paths and look them
 * up with find, and then write those rows or their sums per unit into the charts. Lookups share an
 * index in m_levels that is built on first use and never refreshed, so the document must stay
 * unchanged while a ReportCharts works on it. Pages and records are numbered from 1 and read until
 * the first gap.
 */
#include "progress/reportcharts.h"

#include <QColor>

#include <cstring>
#include <vector>

#include "progress/chart.h"
#include "progress/progressstore.h"

namespace tamsel {

namespace {

// Indexed by chart column less one: correct green, wrong red, unanswered yellow. The listening
// charts use the first two, so listened is green and not listened red.
constexpr QRgb kSeriesColors[] = {qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(255, 255, 0)};
const QColor kBackdrop(32, 69, 110);

// Pads to at least two digits as the document's unit names need: 3 gives "03", 12 stays "12".
QString twoDigits(int unit) {
    return QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0'));
}

// Limits a count to the 16-bit range before it is narrowed, so an overlong number in the file
// cannot wrap around: "40000" reads as 32767. A text without a leading number gives 0.
int32_t shortNumber(QStringView text) {
    return int32_t(std::clamp<qint64>(LeadingNumber(text), INT16_MIN, INT16_MAX));
}
// Reads the document's bytes directly, sparing a QString for each record; the limits must stay the
// same as in the overload above.
int32_t shortNumber(QUtf8StringView text) {
    return int32_t(std::clamp<qint64>(LeadingNumberUtf8(text), INT16_MIN, INT16_MAX));
}

// The zero defaults matter: a field that the record lacks keeps its 0.
struct ExerciseRecord {
    int32_t correct = 0, wrong = 0, unanswered = 0;
};

// "c,w,u": the text before the first comma, between the first two, after
// the second; from a QString or straight from the document's UTF-8 bytes.
template <typename View>
ExerciseRecord parseExercise(View text) {
    // Comparing single units is enough for UTF-8 too, since no byte of a multi-byte character
    // equals a comma.
    auto comma = [&](qsizetype from) {
        for (qsizetype i = from; i < text.size(); ++i)
            if (text[i] == u',') return i;
        return qsizetype(-1);
    };
    const qsizetype first = comma(0);
    // Without a first comma the search must not go on: comma(-1 + 1) would start again at 0.
    const qsizetype second = first < 0 ? -1 : comma(first + 1);
    ExerciseRecord r;
    // For "3,1,2" the commas are at 1 and 3, so the parts are "3", one character from 2 ("1") and
    // the rest from 4 ("2"). A text with no comma, such as "5", counts wholly as correct.
    r.correct = shortNumber(first < 0 ? text : text.first(first));
    if (first >= 0)
        r.wrong = shortNumber(second < 0 ? text.sliced(first + 1) : text.sliced(first + 1, second - first - 1));
    if (second >= 0) r.unanswered = shortNumber(text.sliced(second + 1));
    return r;
}

// Listened and duration seconds of one sound record.
std::pair<int32_t, int32_t> parseSound(const QString& record) {
    // The fields are name, clicked, listened and duration; value() gives an empty text for an
    // index past the end, so a short record reads as 0 rather than failing.
    const QStringList fields = (record + QLatin1Char(',')).split(QLatin1Char(','));
    const qint64 listenedMs = std::clamp<qint64>(LeadingNumber(fields.value(2)), 0, INT32_MAX);
    const qint64 durationMs = std::clamp<qint64>(LeadingNumber(fields.value(3)), 0, INT32_MAX);
    const int32_t duration = int32_t(durationMs / 1000);
    // Listening again can push the listened time past the duration. Capping it here keeps duration
    // minus listened from going negative in the charts: 12500 ms listened of 9900 ms gives 9 and 9
    // seconds.
    return {std::min(int32_t(listenedMs / 1000), duration), duration};
}

QString number(qint64 n) {
    return QString::number(n);
}

// Selects the cell and then fills it. The row stays selected afterwards, and the setRowLabel calls
// below rely on that, so they must follow the setCell of their row.
void setCell(Chart& c, int row, int column, const QString& text) {
    c.setRow(row);
    c.setColumn(column);
    c.setData(text);
}

// A fraction for the pie, or 0 when there is nothing to divide by.
QString fraction(qint64 part, qint64 total) {
    // Seventeen significant digits are enough for a double to survive the trip through text
    // unchanged.
    return total == 0 ? QStringLiteral("0") : QString::number(double(part) / double(total), 'g', 17);
}

// "<name>" case-folded, the key a level's elements are found by. Names are
// nearly always ASCII, folded here in one allocation (ASCII folds to lower
// case); any other goes through QString's folding.
QString foldedStep(QStringView name) {
    // The two extra places hold the angle brackets, which stay in the key because the path steps
    // it is compared with keep theirs: "Unit03" becomes "<unit03>".
    QString key(name.size() + 2, Qt::Uninitialized);
    QChar* out = key.data();
    *out++ = QLatin1Char('<');
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // The half-filled key is dropped and the whole name folded anew. The result must equal
        // what find gets from toCaseFolded on a step, or the lookup would miss the element.
        if (u >= 0x80) return (QLatin1Char('<') + name.toString() + QLatin1Char('>')).toCaseFolded();
        *out++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
    }
    *out = QLatin1Char('>');
    return key;
}

// The same for an element's own name, straight from its UTF-8 bytes.
QString foldedStep(const char* name) {
    const qsizetype size = qsizetype(std::strlen(name));
    QString key(size + 2, Qt::Uninitialized);
    QChar* out = key.data();
    *out++ = QLatin1Char('<');
    for (qsizetype i = 0; i < size; ++i) {
        const uchar u = uchar(name[i]);
        // A byte from 0x80 up belongs to a multi-byte character and cannot be folded alone, so the
        // name is decoded first.
        if (u >= 0x80) return foldedStep(QString::fromUtf8(name, size));
        *out++ = QLatin1Char(char(u >= 'A' && u <= 'Z' ? u + 32 : u));
    }
    *out = QLatin1Char('>');
    return key;
}

// Used by the XPath variant, which compares names in upper case instead of folded.
QString upperName(const XmlNode& n) {
    return n.nodeName().toUpper();
}

// What a page's record name is, from its case-folded characters: the title
// "p", "exercise<n>" or "exercisetotal<n>" (n written as QString::number
// writes it, from 1 to `most`), or none of them.
enum class RecordKind { None, Title, Exercise, Total };
// The number is meaningful for Exercise and Total; a title or an unrecognised name leaves it 0.
struct RecordName {
    RecordKind kind = RecordKind::None;
    int number = 0;
};

// Expects a name that is already case-folded, in UTF-8 bytes or UTF-16 units; the overload below
// does the folding.
template <typename Char>
RecordName recordName(const Char* name, qsizetype size, int most) {
    auto startsWith = [&](const char* word, qsizetype length) {
        if (size < length) return false;
        for (qsizetype i = 0; i < length; ++i)
            if (name[i] != Char(word[i])) return false;
        return true;
    };
    auto numbered = [&](qsizetype from, RecordKind kind) {
        // Refuses a missing number and a leading zero, so "exercise" and "exercise01" are no
        // records: a path built with "<Exercise1>" would not match them either.
        if (from >= size || name[from] == Char('0')) return RecordName{};
        qint64 n = 0;
        for (qsizetype i = from; i < size; ++i) {
            if (name[i] < Char('0') || name[i] > Char('9')) return RecordName{};
            n = n * 10 + (name[i] - Char('0'));
            // Leaving as soon as the limit is passed also keeps n from overflowing on a long run
            // of digits. With most = 5, "exercise12" stops at 12.
            if (n > most) return RecordName{};
        }
        return RecordName{kind, int(n)};
    };
    if (size == 1 && name[0] == Char('p')) return {RecordKind::Title, 0};
    // The longer word has to be tried first: "exercisetotal1" also starts with "exercise", and
    // would then fail on the "t" where a digit is expected.
    if (startsWith("exercisetotal", 13)) return numbered(13, RecordKind::Total);
    if (startsWith("exercise", 8)) return numbered(8, RecordKind::Exercise);
    return {};
}

// The same for an element's own name, straight from its UTF-8 bytes: ASCII
// names folded as they are read, any other through the full folding.
RecordName recordName(const char* name, int most) {
    const qsizetype size = qsizetype(std::strlen(name));
    char folded[32];
    // Full folding can turn a non-ASCII letter into an ASCII one, such as the long s into "s", so
    // these names cannot simply be dismissed.
    auto fully = [&] {
        const QString full = QString::fromUtf8(name, size).toCaseFolded();
        return recordName(full.utf16(), full.size(), most);
    };
    // The buffer has no terminator; the size is passed along instead, so a name of exactly 32
    // bytes still fits.
    if (size > qsizetype(sizeof folded)) return fully();
    for (qsizetype i = 0; i < size; ++i) {
        const uchar u = uchar(name[i]);
        if (u >= 0x80) return fully();
        folded[i] = char(u >= 'A' && u <= 'Z' ? u + 32 : u);
    }
    return recordName(folded, size, most);
}

// The text read() finds in an element: its first text child's.
bool ownText(pugi::xml_node element, QString* value) {
    // A null element means the page or its title is missing; the value is then left as it was.
    if (!element) return false;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata) {
            *value = QString::fromUtf8(child.value());
            return true;
        }
    return false;
}

// A page's title and records, each the element read() would find for its
// name: the first of that name, without regard to case, that has children.
// Indexed by their number less one; an index read() finds nothing for
// holds a null element.
struct PageRecords {
    pugi::xml_node title;
    std::vector<pugi::xml_node> exercises;
    std::vector<pugi::xml_node> totals;
};

// Sorts a page's children in two walks, a count and then the sorting. A null page gives empty
// records, which ends the page loop in exerciseRows.
PageRecords pageRecords(pugi::xml_node page) {
    PageRecords records;
    if (!page) return records;
    int children = 0;
    // The count becomes the upper limit for record numbers. With 4 children, "Exercise9" is
    // dropped, since records 1 to 9 cannot all be there; this also keeps a huge number in a name
    // from growing the vectors.
    for (pugi::xml_node child = page.first_child(); child; child = child.next_sibling()) ++children;
    // Reading goes from 1 up to the first record missing: no number past
    // the count of children is ever reached.
    auto keep = [](std::vector<pugi::xml_node>& list, int number, pugi::xml_node node) {
        // Records may stand in any order in the file: if number 3 comes first, places 1 and 2 are
        // filled with null elements until theirs turn up.
        if (list.size() < size_t(number)) list.resize(size_t(number));
        // The first of two records with the same number wins, as in level().
        if (!list[size_t(number - 1)]) list[size_t(number - 1)] = node;
    };
    for (pugi::xml_node child = page.first_child(); child; child = child.next_sibling()) {
        // An element without children is passed over before its name counts, so an empty
        // "<Exercise1/>" does not hide a filled one after it.
        if (!child.first_child()) continue;
        if (child.type() != pugi::node_element) continue;
        const RecordName name = recordName(child.name(), children);
        switch (name.kind) {
            case RecordKind::Title:
                if (!records.title) records.title = child;
                break;
            case RecordKind::Exercise:
                keep(records.exercises, name.number, child);
                break;
            case RecordKind::Total:
                keep(records.totals, name.number, child);
                break;
            case RecordKind::None:
                break;
        }
    }
    return records;
}

// Record n's text (from 1), as read() gives it, in the document's own UTF-8 bytes.
bool recordText(const std::vector<pugi::xml_node>& list, int number, QUtf8StringView* value) {
    // The number must be at least 1, since 0 would index before the start. The view handed out
    // points into the document's memory and is valid only as long as the tree is unchanged.
    if (size_t(number) > list.size() || !list[size_t(number - 1)]) return false;
    for (pugi::xml_node child = list[size_t(number - 1)].first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata) {
            *value = QUtf8StringView(child.value());
            return true;
        }
    return false;
}

}  // namespace

// SignedNumberText puts a blank before the number itself, so "Unit" and 3 give "Unit 3".
QString UnitCaption(const QString& word, int number) {
    return word + SignedNumberText(number);
}

ReportCharts::ReportCharts(const XmlDocument& doc, ReportScope scope)
    : m_nodes(doc.childNodes()), m_root(doc.documentElement()), m_scope(std::move(scope)) {}

// Builds the index of one element's children on the first request and keeps it under the element's
// address in the tree. Later changes to the children would go unnoticed.
const ReportCharts::Level& ReportCharts::level(pugi::xml_node parent) const {
    Level& l = m_levels[parent.internal_object()];
    if (l.built) return l;
    // Set before the walk, so an element with no usable children is also remembered and not walked
    // again.
    l.built = true;
    // What MSXmlAction's walk enters at this level for a step: the first
    // element of the name (without regard to case) that has children, and
    // the first text; the rest are never reached.
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        const XmlNode node(child);
        if (node.hasChildNodes()) {
            const QString key = foldedStep(child.name());
            // Only the first element of a name is kept. A second "<Unit03>" is never entered, even
            // when the first lacks the page that is asked for.
            if (!l.elements.contains(key)) l.elements.insert(key, child);
        } else if (!l.text && node.isText() && node.nodeName() == QLatin1String("#text")) {
            l.text = child;
        }
    }
    return l;
}

pugi::xml_node ReportCharts::find(const QString& path) const {
    // The same reading as MSXmlAction from the document's top, each level's
    // children looked up by name instead of walked: a chart reads every
    // record of a book, and a walk from the top for each made a report of
    // 10,000 results slow to open.
    if (m_nodes.isEmpty()) return {};
    // Starts at the document node above the top-level nodes, because the path's first step names
    // the root element itself.
    pugi::xml_node at = m_nodes.first().raw().parent();
    // "<Root><Unit03><L2>" takes three lookups, each in the index of the element found before. The
    // first step that is missing ends the search with a null node.
    for (const QString& step : SplitXmlPath(path)) {
        at = level(at).elements.value(step.toCaseFolded());
        if (!at) return {};
    }
    return at;
}

// False for a null node or an element without text of its own; the value is written only on
// success.
bool ReportCharts::textOf(pugi::xml_node at, QString* value) const {
    if (!at) return false;
    const pugi::xml_node text = level(at).text;
    if (!text) return false;
    *value = XmlNode(text).text();
    return true;
}

bool ReportCharts::read(const QString& path, QString* value) const {
    return textOf(find(path), value);
}

// With root tag "<Root>", unit 3, letter "L" and page 2 the path is "<Root><Unit03><L2>"; the unit
// is padded, the page is not.
QString ReportCharts::pagePath(int unit, const QString& letter, int page) const {
    return m_scope.rootTag + QStringLiteral("<Unit") + twoDigits(unit) + QStringLiteral("><") + letter +
           QString::number(page) + QLatin1Char('>');
}

// Gives one row per page that has exercises. With replaceUnworked, a record of three zeros takes
// its exercise's total as unanswered, so an untouched exercise shows as open items instead of
// nothing.
QList<AudioProgressRow> ReportCharts::exerciseRows(const QString& letter, int unit,
                                                   bool replaceUnworked) const {
    QList<AudioProgressRow> rows;
    QUtf8StringView text;
    for (int page = 1;; ++page) {
        // The page's element is found once and its children sorted out in
        // one walk: the same records as reading each one's whole path.
        const PageRecords records = pageRecords(find(pagePath(unit, letter, page)));
        QString title;
        // A page without a title ends the section, and this is the loop's only way out.
        if (!ownText(records.title, &title)) break;
        // A titled page without a first exercise gives no row, but the pages after it are still
        // read.
        if (!recordText(records.exercises, 1, &text)) continue;
        AudioProgressRow row;
        row.Title = title;
        row.UnitNumber = int16_t(unit);
        for (int m = 1; recordText(records.exercises, m, &text); ++m) {
            ExerciseRecord r = parseExercise(text);
            if (replaceUnworked && r.correct == 0 && r.wrong == 0 && r.unanswered == 0) {
                QUtf8StringView count;
                // For "0,0,0" and a total of 8 the row gains 8 unanswered. Without a total the
                // record stays at zero.
                if (recordText(records.totals, m, &count)) r.unanswered = shortNumber(count);
            }
            row.Correct += r.correct;
            row.Wrong += r.wrong;
            row.Unanswered += r.unanswered;
        }
        // Totals are counted on their own, up to the first one missing, however many exercise
        // records were read.
        for (int m = 1; recordText(records.totals, m, &text); ++m) row.Total += shortNumber(text);
        rows.append(row);
    }
    return rows;
}

// Draws one bar group per row and sums the rows for the pie and the legend. Without rows the bars
// are left cleared, and the pie's values and the legend keep what they held.
void ReportCharts::writeExerciseRows(const QList<AudioProgressRow>& rows, Chart& bars, Chart& pie,
                                     ReportLegend& legend) const {
    bars.clearData();
    bars.setColumnCount(3);
    bars.setBackdropColor(kBackdrop);
    if (!rows.isEmpty()) {
        bars.setRowCount(int(rows.size()));
        qint64 correct = 0, wrong = 0, total = 0, shown = 0;
        for (int r = 0; r < rows.size(); ++r) {
            const AudioProgressRow& row = rows[r];
            setCell(bars, r + 1, 1, number(row.Correct));
            setCell(bars, r + 1, 2, number(row.Wrong));
            setCell(bars, r + 1, 3, number(row.shownUnanswered()));
            bars.setRowLabel(row.Title);
            correct += row.Correct;
            wrong += row.Wrong;
            total += row.Total;
            shown += row.shownUnanswered();
        }
        SetBarTexts(bars, false);
        pie.setColumnCount(3);
        setCell(pie, 1, 1, fraction(correct, total));
        setCell(pie, 1, 2, fraction(wrong, total));
        // The remainder is taken from the total, not from the unanswered counts, so the slices add
        // up to the whole: 12 correct and 3 wrong of 20 give 0.6, 0.15 and 0.25.
        setCell(pie, 1, 3, fraction(total - wrong - correct, total));
        legend = {number(total), number(correct), number(wrong), number(shown)};
    }
    // Has to come after setColumnCount, because the colouring goes by the bars' column count.
    SetColumnColor(bars, pie);
}

// Rows come section by section in the order of the letters, pages ascending within each.
void ReportCharts::DrawchartUnitDetail(const QStringList& letters, int unit, Chart& bars, Chart& pie,
                                       ReportLegend& legend) const {
    QList<AudioProgressRow> rows;
    for (const QString& letter : letters) rows += exerciseRows(letter, unit, true);
    writeExerciseRows(rows, bars, pie, legend);
}

// Gathers the same kind of rows by walking the unit's children in document order. Unlike
// exerciseRows it does not stop at a gap in the page numbers or at a page without a title, and it
// leaves unworked records at zero.
void ReportCharts::DrawchartUnitDetailXPath(const QStringList& letters, int unit, Chart& bars, Chart& pie,
                                            ReportLegend& legend) const {
    QList<AudioProgressRow> rows;
    // Takes the angle brackets off: "<Root>" gives "Root". An empty tag gives an empty name, and
    // the loop below then ends without rows.
    const QString rootName = m_scope.rootTag.mid(1, m_scope.rootTag.size() - 2);
    for (const QString& letter : letters) {
        if (rootName.isEmpty() || m_root.isNull()) break;
        const QList<XmlNode> found =
            m_root.selectNodes(QStringLiteral("//") + rootName + QStringLiteral("//Unit") + twoDigits(unit));
        if (found.isEmpty()) continue;
        const QString prefix = letter.toUpper();
        for (const XmlNode& page : found.first().childNodes()) {
            // A page belongs to the section when its name begins with the letter, so "L1" and "L2"
            // both match "L".
            if (!page.isElement() || !page.hasChildNodes() || !upperName(page).startsWith(prefix)) continue;
            const QList<XmlNode> children = page.childNodes();
            const bool exercisePage = std::any_of(children.begin(), children.end(), [](const XmlNode& c) {
                return c.isElement() && upperName(c).left(8) == QLatin1String("EXERCISE");
            });
            if (!exercisePage) continue;
            AudioProgressRow row;
            row.UnitNumber = int16_t(unit);
            for (const XmlNode& child : children) {
                if (!child.isElement()) continue;
                const QString name = upperName(child);
                // The name less its last character, so that "EXERCISE7" and "EXERCISETOTAL7" can
                // be told apart by comparing the whole stem.
                const QString stem = name.left(name.size() - 1);
                if (name == QLatin1String("P")) {
                    row.Title = child.text();
                } else if (stem == QLatin1String("EXERCISE")) {
                    const ExerciseRecord r = parseExercise(QStringView(child.text()));
                    row.Correct += r.correct;
                    row.Wrong += r.wrong;
                    row.Unanswered += r.unanswered;
                } else if (stem == QLatin1String("EXERCISETOTAL")) {
                    row.Total += shortNumber(QStringView(child.text()));
                }
            }
            rows.append(row);
        }
    }
    writeExerciseRows(rows, bars, pie, legend);
}

// Sums the page rows by unit and draws one bar group for each unit that has anything to show.
void ReportCharts::Drawchart4unitsDetail(const QStringList& letters, Chart& bars, Chart& pie,
                                         ReportLegend& legend) const {
    QList<AudioProgressRow> rows;
    for (int u = m_scope.firstUnit; u <= m_scope.unitCount; ++u)
        for (const QString& letter : letters) rows += exerciseRows(letter, u, false);
    bars.clearData();
    bars.setColumnCount(3);
    if (!rows.isEmpty()) {
        bars.setRowCount(std::max(1, m_scope.tabCount()));
        int written = 0;
        qint64 correct = 0, wrong = 0, total = 0, shown = 0;
        for (int u = m_scope.firstUnit; u <= m_scope.unitCount; ++u) {
            qint64 c = 0, w = 0, t = 0, s = 0;
            for (const AudioProgressRow& row : rows) {
                if (row.UnitNumber != u) continue;
                c += row.Correct;
                w += row.Wrong;
                t += row.Total;
                s += row.shownUnanswered();
            }
            // Units with nothing but zeros take no chart row; written counts the rows really used,
            // so the bars stand without gaps.
            if (c == 0 && w == 0 && t == 0 && s == 0) continue;
            ++written;
            if (written > bars.rowCount()) bars.setRowCount(written);
            setCell(bars, written, 1, number(c));
            setCell(bars, written, 2, number(w));
            // A unit not worked on at all shows its total as unanswered: with c, w and s at 0 and
            // t at 12 the third bar is 12.
            setCell(bars, written, 3, number(s == 0 && w == 0 && c == 0 ? t : s));
            bars.setRowLabel(UnitCaption(QStringLiteral("Unit "), u));
            correct += c;
            wrong += w;
            total += t;
            shown += s;
        }
        // Cuts off the rows reserved above for units that were skipped.
        bars.setRowCount(written);
        pie.setColumnCount(3);
        setCell(pie, 1, 1, fraction(correct, total));
        setCell(pie, 1, 2, fraction(wrong, total));
        setCell(pie, 1, 3, fraction(total - wrong - correct, total));
        legend = {number(total), number(correct), number(wrong), number(shown)};
    }
    SetColumnColor(bars, pie);
}

// Draws the share of correct answers per unit as a whole percentage. Without data in any unit the
// chart is only cleared.
void ReportCharts::DrawchartProgressBar(const QStringList& letters, Chart& bars) const {
    QList<AudioProgressRow> perUnit;  // one row per unit with data
    for (int u = m_scope.firstUnit; u <= m_scope.unitCount; ++u) {
        AudioProgressRow sum;
        sum.UnitNumber = int16_t(u);
        bool any = false;
        for (const QString& letter : letters)
            for (const AudioProgressRow& row : exerciseRows(letter, u, false)) {
                sum.Correct += row.Correct;
                sum.Total += row.Total;
                any = true;
            }
        if (any) perUnit.append(sum);
    }
    bars.clearData();
    if (perUnit.isEmpty()) return;
    bars.setRowCount(std::max(1, m_scope.tabCount()));
    bars.setColumnCount(1);
    for (int r = 1; r <= bars.rowCount(); ++r) {
        qint64 correct = 0, total = 0;
        // Chart row r stands for unit firstUnit + r - 1; a unit without data finds no entry here
        // and gets "0".
        for (const AudioProgressRow& row : perUnit)
            if (row.UnitNumber == m_scope.firstUnit + r - 1) {
                correct += row.Correct;
                total += row.Total;
            }
        // The conversion cuts the decimals off: 2 correct of 3 gives 66. The test for 0 keeps a
        // unit without totals from being divided by zero.
        setCell(bars, r, 1,
                total == 0 ? QStringLiteral("0") : number(qint64(double(correct) / double(total) * 100)));
        bars.setRowLabel(UnitCaption(QStringLiteral("Unit"), r));
    }
}

// Gives one row per page with sound records, reusing the exercise row with other meanings: Wrong
// holds the seconds listened and Correct the full duration in seconds. The two listening charts
// depend on this.
QList<AudioProgressRow> ReportCharts::listeningRows(int unit) const {
    QList<AudioProgressRow> rows;
    QString text;
    for (const QString& letter : m_scope.letters) {
        for (int page = 1;; ++page) {
            const QString base = pagePath(unit, letter, page);
            QString title;
            // As with exercises, a missing title ends the section, while a page without a first
            // sound is merely skipped.
            if (!read(base + QStringLiteral("<P>"), &title)) break;
            if (!read(base + QStringLiteral("<Audio1>"), &text)) continue;
            AudioProgressRow row;
            row.Title = title;
            row.UnitNumber = int16_t(unit);
            for (int k = 1; read(base + QStringLiteral("<Audio%1>").arg(k), &text); ++k) {
                const auto [listened, duration] = parseSound(text);
                row.Wrong += listened;
                row.Correct += duration;
            }
            rows.append(row);
        }
    }
    return rows;
}

// Draws listened and remaining seconds per page. The pie is given plain seconds here, not
// fractions, and the legend's last figure is always "0" since nothing counts as unanswered.
void ReportCharts::DrawchartUnitDetailWave(int unit, Chart& bars, Chart& pie, ReportLegend& legend) const {
    const QList<AudioProgressRow> rows = listeningRows(unit);
    bars.clearData();
    bars.setColumnCount(2);
    bars.setBackdropColor(kBackdrop);
    if (!rows.isEmpty()) {
        bars.setRowCount(int(rows.size()));
        qint64 listened = 0, notListened = 0;
        for (int r = 0; r < rows.size(); ++r) {
            const AudioProgressRow& row = rows[r];
            setCell(bars, r + 1, 1, number(std::min(row.Wrong, row.Correct)));
            setCell(bars, r + 1, 2, number(row.Correct - row.Wrong));
            bars.setRowLabel(row.Title);
            listened += std::min(row.Wrong, row.Correct);
            notListened += row.Correct - row.Wrong;
        }
        pie.setColumnCount(2);
        setCell(pie, 1, 1, number(listened));
        setCell(pie, 1, 2, number(notListened));
        legend = {number(listened + notListened), number(listened), number(notListened), QStringLiteral("0")};
    }
    SetColumnColor(bars, pie);
}

// Draws listened and remaining seconds per unit. Unlike the chart of one unit, it fills the pie
// and the legend even without any data, with zeros.
void ReportCharts::Drawchart4unitsDetailWave(Chart& bars, Chart& pie, ReportLegend& legend) const {
    qint64 listened = 0, notListened = 0;
    int rowNumber = 0;
    bars.clearData();
    for (int u = m_scope.firstUnit; u <= m_scope.unitCount; ++u) {
        // Counted before the test for empty rows, so each unit keeps its own place: if the first
        // unit is 1 and only unit 3 has sounds, its bars stand in row 3.
        ++rowNumber;
        const QList<AudioProgressRow> rows = listeningRows(u);
        bars.setColumnCount(2);
        bars.setBackdropColor(kBackdrop);
        if (rows.isEmpty()) continue;
        qint64 unitListened = 0, unitDuration = 0;
        for (const AudioProgressRow& row : rows) {
            unitListened += row.Wrong;
            unitDuration += row.Correct;
        }
        bars.setRowCount(std::max(rowNumber, m_scope.tabCount()));
        setCell(bars, rowNumber, 1, number(unitListened));
        setCell(bars, rowNumber, 2, number(unitDuration - unitListened));
        bars.setRowLabel(UnitCaption(QStringLiteral("Unit "), u));
        listened += unitListened;
        notListened += unitDuration - unitListened;
    }
    legend = {number(listened + notListened), number(listened), number(notListened), QStringLiteral("0")};
    pie.setColumnCount(2);
    setCell(pie, 1, 1, number(listened));
    setCell(pie, 1, 2, number(notListened));
    SetColumnColor(bars, pie);
}

// Lists the letters of the sections that have at least one exercise page, in the order of the
// scope's letters and each once. A page finder, when given, decides alone; otherwise the progress
// document is searched.
QStringList ReportCharts::sectionsWithExercises(int unit) const {
    QStringList found;
    if (const ExercisePageFinder* pages = m_scope.exercisePages) {
        const QString unitCode = QStringLiteral("U") + twoDigits(unit);
        for (const QString& letter : m_scope.letters) {
            const int count = pages->pageCount(unitCode, letter);
            // The test on found ends the search at the section's first exercise page.
            for (int page = 1; page <= count && !found.contains(letter); ++page)
                if (pages->isExercisePage(unit, letter, page)) found << letter;
        }
        return found;
    }
    QString text;
    for (const QString& letter : m_scope.letters) {
        // Ends either when the letter has been found or at the first page without a title.
        for (int page = 1; !found.contains(letter); ++page) {
            const QString base = pagePath(unit, letter, page);
            if (!read(base + QStringLiteral("<P>"), &text)) break;
            if (read(base + QStringLiteral("<Exercise1>"), &text)) found << letter;
        }
    }
    return found;
}

// Joins the units' lists without repeats. The order is that of first appearance, so a letter that
// first turns up in a later unit comes last.
QStringList ReportCharts::sectionsWithExercisesInBook() const {
    QStringList found;
    for (int u = m_scope.firstUnit; u <= m_scope.unitCount; ++u)
        for (const QString& letter : sectionsWithExercises(u))
            if (!found.contains(letter)) found << letter;
    return found;
}

// Gives both charts the same colour for the same column, so the pie can be read with the bars'
// colours. Columns beyond the three colours keep theirs.
void SetColumnColor(Chart& bars, Chart& pie) {
    for (int i = 1; i <= bars.columnCount() && i <= int(std::size(kSeriesColors)); ++i) {
        bars.setSeriesColor(i, QColor(kSeriesColors[i - 1]));
        pie.setSeriesColor(i, QColor(kSeriesColors[i - 1]));
    }
}

// Percentages get a fixed axis from 0 to 100, which keeps charts comparable; plain counts have no
// natural upper end, so there the axis scales itself.
void SetBarTexts(Chart& bars, bool summary) {
    if (summary) {
        bars.setAxisRange(0, 100, 4);
        bars.setDataLabels(Chart::LabelPercent, QStringLiteral("0%"), 20, Qt::white);
    } else {
        bars.setAutoScale(true);
        bars.setDataLabels(Chart::LabelValue, {}, 20, Qt::white);
    }
}

}  // namespace tamsel
