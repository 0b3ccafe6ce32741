// The report charts on the report template after results, clicks and
// listening time went through the progress store: the cells, labels, pie and
// legend of the unit, all-units, summary and listening views, the walk rules,
// and totals of 0.
#include "platform/xmldocument.h"
#include "progress/chart.h"
#include "progress/progressstore.h"
#include "progress/reportcharts.h"
#include "progressfixture.h"
#include "reporttemplate.h"

using namespace tamsel;

namespace {

const char kRootName[] = "MorrowgateBook1XmlFileVer1.0";

struct Cells {
    QString label;
    QVector<double> values;
    bool operator==(const Cells&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Cells& c) {
    os << '"' << c.label.toStdString() << "\" [";
    for (double v : c.values) os << v << ' ';
    return os << ']';
}

QVector<Cells> cellsOf(const Chart& c) {
    QVector<Cells> rows;
    for (int r = 1; r <= c.rowCount(); ++r) {
        Cells row{c.rowLabelAt(r), {}};
        for (int col = 1; col <= c.columnCount(); ++col) row.values << c.cell(r, col);
        rows << row;
    }
    return rows;
}

class ReportChartsTest : public test::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        useEdition(10, 7);  // "Book1.xml", clicks and listening recorded
        m_program.write("Res/default/Book1.xml", sample::reportTemplate(kRootName));
        m_scope = {QStringLiteral("<%1>").arg(kRootName), 1, 4, {"L", "S"}};
    }
    // Results of the learner through the store, as the page window sends them.
    void work() {
        m_unit = "U01";
        SaveExerciseResults(m_unit, {{"<L1><Exercise1>", 3, 1, 0}});
        AddListenedTime(m_unit, "hello.wav", 7000);  // longer than the sound's 5 s
        AddListenedTime(m_unit, "names.wav", 1999);  // 1 s
        AddListenedTime(m_unit, "intro.wav", 999);   // 0 s
        m_unit = "U04";
        SaveExerciseResults(m_unit, {{"<L1><Exercise1>", 5, 2, 1}});
    }
    void load() { ASSERT_TRUE(LoadXMLFile(m_doc, edition().gProgressFile)); }

    QString m_unit;  // the unit the learner is in
    XmlDocument m_doc;
    ReportScope m_scope;
    Chart m_bars, m_pie;
    ReportLegend m_legend;
};

TEST_F(ReportChartsTest, UnitSectionChartTagPathsAndXPath) {
    work();
    m_unit = "U01";
    ResetExerciseResults(m_unit, {"<L1><Exercise2>"});  // "0,0,0": the tag paths count its total of 2 unanswered
    load();
    const ReportCharts charts(m_doc, m_scope);

    charts.DrawchartUnitDetail({"L"}, 1, m_bars, m_pie, m_legend);
    EXPECT_EQ(cellsOf(m_bars), (QVector<Cells>{{"Greetings", {3, 1, 2}}, {"At the station", {0, 0, 5}}}));
    EXPECT_EQ(m_bars.columnCount(), 3);
    EXPECT_EQ(m_bars.backdropColor(), QColor(32, 69, 110));
    EXPECT_EQ(m_bars.seriesColor(1), QColor(0, 255, 0));
    EXPECT_EQ(m_bars.seriesColor(2), QColor(255, 0, 0));
    EXPECT_EQ(m_bars.seriesColor(3), QColor(255, 255, 0));
    EXPECT_EQ(m_bars.labelComponent(), Chart::LabelValue);
    EXPECT_DOUBLE_EQ(m_pie.cell(1, 1), 3.0 / 11);
    EXPECT_DOUBLE_EQ(m_pie.cell(1, 2), 1.0 / 11);
    EXPECT_DOUBLE_EQ(m_pie.cell(1, 3), 7.0 / 11);
    EXPECT_EQ(m_pie.seriesColor(3), QColor(255, 255, 0));
    EXPECT_EQ(m_legend.total, "11");
    EXPECT_EQ(m_legend.correct, "3");
    EXPECT_EQ(m_legend.wrong, "1");
    EXPECT_EQ(m_legend.unsolved, "7");

    // The XPath version does not replace a "0,0,0" record by its total.
    charts.DrawchartUnitDetailXPath({"L"}, 1, m_bars, m_pie, m_legend);
    EXPECT_EQ(cellsOf(m_bars), (QVector<Cells>{{"Greetings", {3, 1, 0}}, {"At the station", {0, 0, 5}}}));
    EXPECT_EQ(m_legend.unsolved, "5");

    // Unit 4: the tag paths stop at the missing L2; the XPath query finds L3 too.
    charts.DrawchartUnitDetail({"L"}, 4, m_bars, m_pie, m_legend);
    EXPECT_EQ(cellsOf(m_bars), (QVector<Cells>{{"Shopping", {5, 2, 1}}}));
    charts.DrawchartUnitDetailXPath({"L"}, 4, m_bars, m_pie, m_legend);
    EXPECT_EQ(cellsOf(m_bars), (QVector<Cells>{{"Shopping", {5, 2, 1}}, {"Orphan page", {0, 0, 2}}}));

    // A section whose first page has no exercise: S1 is skipped, S2 (Persian title) kept.
    charts.DrawchartUnitDetail({"S"}, 1, m_bars, m_pie, m_legend);
    EXPECT_EQ(cellsOf(m_bars), (QVector<Cells>{{sample::reportPersianTitle(), {0, 0, 3}}}));
}

TEST_F(ReportChartsTest, AllUnitsChartLeavesNoGapForAUnitWithoutData) {
    work();
    load();
    ReportCharts(m_doc, m_scope).Drawchart4unitsDetail({"L"}, m_bars, m_pie, m_legend);
    EXPECT_EQ(cellsOf(m_bars),
              (QVector<Cells>{{"Unit  1", {3, 1, 7}}, {"Unit  2", {0, 0, 16}}, {"Unit  4", {5, 2, 1}}}));
    EXPECT_EQ(m_legend.total, "35");
    EXPECT_EQ(m_legend.correct, "8");
    EXPECT_EQ(m_legend.wrong, "3");
    EXPECT_EQ(m_legend.unsolved, "24");
    EXPECT_DOUBLE_EQ(m_pie.cell(1, 1), 8.0 / 35);
    EXPECT_DOUBLE_EQ(m_pie.cell(1, 3), 24.0 / 35);
}

TEST_F(ReportChartsTest, SummaryIsThePercentageOfCorrectAnswersPerUnit) {
    work();
    load();
    SetBarTexts(m_bars, true);
    ReportCharts(m_doc, m_scope).DrawchartProgressBar({"L", "S"}, m_bars);
    // Unit 1: 3 of 14; unit 3 has no questions and stays at 0; unit 4: 5 of 8.
    EXPECT_EQ(cellsOf(m_bars),
              (QVector<Cells>{{"Unit 1", {21}}, {"Unit 2", {0}}, {"Unit 3", {0}}, {"Unit 4", {62}}}));
    EXPECT_FALSE(m_bars.autoScale());
    EXPECT_EQ(m_bars.axisMaximum(), 100);
    EXPECT_EQ(m_bars.labelText(4, 1), "62%");
}

TEST_F(ReportChartsTest, ListeningChartsCountWholeSecondsUpToTheDuration) {
    work();
    load();
    const ReportCharts charts(m_doc, m_scope);
    charts.DrawchartUnitDetailWave(1, m_bars, m_pie, m_legend);
    EXPECT_EQ(cellsOf(m_bars), (QVector<Cells>{{"Greetings", {6, 2}},
                                               {"Speaking: introductions", {0, 12}},
                                               {sample::reportPersianTitle(), {0, 6}}}));
    EXPECT_EQ(m_pie.columnCount(), 2);
    EXPECT_EQ(m_pie.cell(1, 1), 6);
    EXPECT_EQ(m_pie.cell(1, 2), 20);
    EXPECT_EQ(m_legend.total, "26");
    EXPECT_EQ(m_legend.correct, "6");
    EXPECT_EQ(m_legend.wrong, "20");
    EXPECT_EQ(m_legend.unsolved, "0");

    // Unit 3 has no sounds: its row stays empty and unit 4 keeps row 4.
    charts.Drawchart4unitsDetailWave(m_bars, m_pie, m_legend);
    EXPECT_EQ(
        cellsOf(m_bars),
        (QVector<Cells>{{"Unit  1", {6, 20}}, {"Unit  2", {0, 9}}, {"", {0, 0}}, {"Unit  4", {0, 15}}}));
    EXPECT_EQ(m_legend.total, "50");
    EXPECT_EQ(m_legend.wrong, "44");
}

TEST_F(ReportChartsTest, SectionsWithExercisePages) {
    load();
    const ReportCharts charts(m_doc, m_scope);
    EXPECT_EQ(charts.sectionsWithExercises(1), (QStringList{"L", "S"}));
    EXPECT_EQ(charts.sectionsWithExercises(3), QStringList{});
    EXPECT_EQ(charts.sectionsWithExercisesInBook(), (QStringList{"L", "S"}));
}

// With the course's answer keys at hand they decide the section tabs, not
// the document: a part counts from its first exercise page, in part order,
// and the book's list holds each part once, in order of first finding.
TEST_F(ReportChartsTest, SectionsFromTheAnswerKeys) {
    struct Keys : ExercisePageFinder {
        int pageCount(const QString& unitCode, const QString& letter) const override {
            asked << unitCode + letter;
            return letter == "G" ? 0 : 3;
        }
        bool isExercisePage(int unit, const QString& letter, int page) const override {
            return (unit == 1 && letter == "S" && page == 3) || (unit == 2 && letter == "L" && page == 1) ||
                   (unit == 2 && letter == "S" && page == 2);
        }
        mutable QStringList asked;
    } keys;
    load();
    m_scope.letters = {"L", "G", "S"};
    m_scope.exercisePages = &keys;
    const ReportCharts charts(m_doc, m_scope);
    EXPECT_EQ(charts.sectionsWithExercises(1), QStringList{"S"});  // the document's L1 results do not count
    EXPECT_EQ(keys.asked, (QStringList{"U01L", "U01G", "U01S"}));
    EXPECT_EQ(charts.sectionsWithExercises(3), QStringList{});
    EXPECT_EQ(charts.sectionsWithExercisesInBook(), (QStringList{"S", "L"}));
}

TEST_F(ReportChartsTest, TotalsOfZeroAndAMissingDocumentDrawEmptyCharts) {
    // Every question total 0: the pie divides by nothing and writes zeros.
    XmlDocument zero;
    ASSERT_TRUE(zero.loadBytes(QByteArray("<") + kRootName +
                               "><Unit01><L1><P>Empty</P><Exercise1>0,0,0</Exercise1>"
                               "<ExerciseTotal1>0</ExerciseTotal1></L1></Unit01></" +
                               kRootName + ">"));
    const ReportCharts charts(zero, m_scope);
    charts.DrawchartUnitDetail({"L"}, 1, m_bars, m_pie, m_legend);
    EXPECT_EQ(cellsOf(m_bars), (QVector<Cells>{{"Empty", {0, 0, 0}}}));
    EXPECT_EQ(cellsOf(m_pie), (QVector<Cells>{{"", {0, 0, 0}}}));
    EXPECT_EQ(m_legend.total, "0");
    charts.DrawchartProgressBar({"L"}, m_bars);
    EXPECT_EQ(m_bars.cell(1, 1), 0);

    // No document: nothing found, the legend keeps what it showed.
    XmlDocument none;
    m_legend.total = "9";
    const ReportCharts empty(none, m_scope);
    Chart bars, pie;
    empty.DrawchartUnitDetail({"L"}, 1, bars, pie, m_legend);
    empty.DrawchartUnitDetailXPath({"L"}, 1, bars, pie, m_legend);
    empty.Drawchart4unitsDetailWave(bars, pie, m_legend);
    EXPECT_EQ(cellsOf(bars), (QVector<Cells>{{"", {0, 0}}}));
    EXPECT_EQ(m_legend.total, "0");  // the all-units listening chart writes its zero sums
}

TEST(ReportCaption, SignedNumberFormat) {
    EXPECT_EQ(UnitCaption("Unit ", 3), "Unit  3");
    EXPECT_EQ(UnitCaption("Unit", -1), "Unit-1");
}

}  // namespace

// The rows read the records as the store's paths address them: names match
// without regard to case, only the first element of a name is entered (a
// second <L1> is never read), an element without text is not found (an
// empty <Exercise2/> ends the page's list) and text beside child elements
// does not stand for the page's title.
TEST(ReportChartRows, ReadTheRecordsAsTheStorePathsFindThem) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadBytes(
        "<Book><UNIT01>"
        "<l1><p>First</p><EXERCISE1>2,1,4</EXERCISE1><Exercise2/><Exercise3>9,9,9</Exercise3>"
        "<ExerciseTotal1>7</ExerciseTotal1></l1>"
        "<L1><P>Second of the name</P><Exercise1>5,5,5</Exercise1></L1>"
        "<L2>loose text<P>Page two</P><Exercise1>0,0,0</Exercise1><ExerciseTotal1>3</ExerciseTotal1></L2>"
        "<L3><P>Three</P><Exercise2>1,0,0</Exercise2><exercise1>2,0,0</exercise1><Exercise1>4,0,0</Exercise1>"
        "<Exercise01>8,0,0</Exercise01><Exercise3><b>16</b></Exercise3><Exercise4>32,0,0</Exercise4>"
        "<ExerciseTotal2>6</ExerciseTotal2><ExerciseTotal1>5</ExerciseTotal1></L3>"
        "</UNIT01></Book>"));
    const ReportCharts charts(doc, {QStringLiteral("<book>"), 1, 1, {"L"}});
    const QList<AudioProgressRow> rows = charts.exerciseRows("L", 1, true);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Title, "First");
    EXPECT_EQ(rows[0].Correct, 2);
    EXPECT_EQ(rows[0].Wrong, 1);
    EXPECT_EQ(rows[0].Unanswered, 4);
    EXPECT_EQ(rows[0].Total, 7);
    EXPECT_EQ(rows[1].Title, "Page two");
    EXPECT_EQ(rows[1].Unanswered, 3);  // unworked: its total
    // Records in any order, the first of a name read, "Exercise01" not the
    // first record, and a record without text of its own ends the list.
    EXPECT_EQ(rows[2].Correct, 3);
    EXPECT_EQ(rows[2].Total, 11);

    // Names beyond ASCII match without regard to case too.
    XmlDocument wide;
    ASSERT_TRUE(wide.loadBytes("<BÖOK><UNIT01><L1><P>Ä</P><ÜBUNG>x</ÜBUNG><Exercise1>1,2,3</Exercise1>"
                               "<Exercise2>\t4,+5,\u00e46</Exercise2>"
                               "<EXERCI\u017fETOTAL1>4</EXERCI\u017fETOTAL1></L1>"
                               "</UNIT01></BÖOK>"));
    const ReportCharts wideCharts(wide, {QStringLiteral("<böok>"), 1, 1, {"L"}});
    const QList<AudioProgressRow> wideRows = wideCharts.exerciseRows("L", 1, true);
    ASSERT_EQ(wideRows.size(), 1);
    EXPECT_EQ(wideRows[0].Title, QStringLiteral("Ä"));
    // Numbers after blanks and signs; a letter before the digits reads 0.
    EXPECT_EQ(wideRows[0].Correct, 5);
    EXPECT_EQ(wideRows[0].Wrong, 7);
    EXPECT_EQ(wideRows[0].Unanswered, 3);
    EXPECT_EQ(wideRows[0].Total, 4);  // the long s folds to "s"
}
