#pragma once
// The charts of the progress report window, read from a progress document and
// written into a bar chart, a pie chart and the legend values; no widgets.
//
// The document is addressed as the progress store does: "<Root><Unit03><L2><P>",
// "<Exercise1>", "<ExerciseTotal1>", "<Audio1>". Pages of a section are walked
// from 1 while their title P exists; a page takes part when it also has
// Exercise1 (exercise charts) or Audio1 (listening charts). Exercise records
// are "correct,wrong,unanswered"; sound records "name,clicked,listened ms,
// duration ms", counted in whole seconds and never more listened than the
// sound lasts.
//
// Invariants: sums are kept in 32 bits; a division by a total of 0 writes 0
// into its cell instead of a value; every chart starts from cleared cells and
// row labels, so nothing of the view before shows through, and one whose walk
// finds nothing keeps its columns and colours and shows no bars.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/xmldocument.h"

namespace tamsel {

class Chart;

// One chart row: exercise counts of a page, or its listened and duration seconds.
struct AudioProgressRow {
    QString Title;
    int32_t Wrong = 0;       // wrong answers; listened seconds
    int32_t Correct = 0;     // correct answers; duration seconds
    int32_t Total = 0;       // number of questions
    int32_t Unanswered = 0;  // not answered
    int16_t UnitNumber = 0;
    // A page nobody has worked counts all its questions as not answered.
    int32_t shownUnanswered() const {
        return Correct == 0 && Wrong == 0 && Unanswered == 0 ? Total : Unanswered;
    }
};

// The four values of the legend box, as the labels show them.
struct ReportLegend {
    QString total;
    QString correct;
    QString wrong;
    QString unsolved;
};

// Which pages of a unit's part are exercise pages: those whose answer key
// holds a check box or an answer box with an exercise key. The course's
// files answer it (the program wires it); without one the progress
// document's own exercise records stand in.
class ExercisePageFinder {
public:
    virtual ~ExercisePageFinder() = default;
    // Pages of the part in the unit ("U03"), numbered from 1.
    virtual int pageCount(const QString& unitCode, const QString& letter) const = 0;
    virtual bool isExercisePage(int unit, const QString& letter, int page) const = 0;
};

// What the charts need of the book and the document.
struct ReportScope {
    QString rootTag;                                    // "<Root>"
    int firstUnit = 1;                                  // numeric value of gFirstUnit
    int unitCount = 1;                                  // the last unit
    QStringList letters;                                // part letters of gLessonParts, in table order
    int unitTabs = 0;                                   // unit tabs of the window; 0: one per unit
    const ExercisePageFinder* exercisePages = nullptr;  // not owned; may be null
    int tabCount() const { return unitTabs > 0 ? unitTabs : std::max(0, unitCount - firstUnit + 1); }
};

class ReportCharts {
public:
    ReportCharts(const XmlDocument& doc, ReportScope scope);

    // Exercise charts.
    void DrawchartUnitDetail(const QStringList& letters, int unit, Chart& bars, Chart& pie,
                             ReportLegend& legend) const;
    void DrawchartUnitDetailXPath(const QStringList& letters, int unit, Chart& bars, Chart& pie,
                                  ReportLegend& legend) const;
    void Drawchart4unitsDetail(const QStringList& letters, Chart& bars, Chart& pie,
                               ReportLegend& legend) const;
    void DrawchartProgressBar(const QStringList& letters, Chart& bars) const;
    // Listening charts, over every section of the book.
    void DrawchartUnitDetailWave(int unit, Chart& bars, Chart& pie, ReportLegend& legend) const;
    void Drawchart4unitsDetailWave(Chart& bars, Chart& pie, ReportLegend& legend) const;

    // The sections of a unit (or of the whole book, each once) with an exercise page.
    QStringList sectionsWithExercises(int unit) const;
    QStringList sectionsWithExercisesInBook() const;

    // The page rows the charts are built from.
    QList<AudioProgressRow> exerciseRows(const QString& letter, int unit, bool replaceUnworked) const;
    QList<AudioProgressRow> listeningRows(int unit) const;

    const ReportScope& scope() const { return m_scope; }

private:
    bool read(const QString& path, QString* value) const;
    // The element a path leads to (null when it leads nowhere); the text of
    // an element as read() gives it.
    pugi::xml_node find(const QString& path) const;
    bool textOf(pugi::xml_node at, QString* value) const;
    QString pagePath(int unit, const QString& letter, int page) const;
    void writeExerciseRows(const QList<AudioProgressRow>& rows, Chart& bars, Chart& pie,
                           ReportLegend& legend) const;

    // One level of the document as read() finds its steps there.
    struct Level {
        QHash<QString, pugi::xml_node> elements;  // by "<name>" case-folded
        pugi::xml_node text;
        bool built = false;
    };
    const Level& level(pugi::xml_node parent) const;

    QList<XmlNode> m_nodes;
    XmlNode m_root;
    ReportScope m_scope;
    mutable QHash<const void*, Level> m_levels;
};

// The chart settings the window makes around every chart.
void SetColumnColor(Chart& bars, Chart& pie);
void SetBarTexts(Chart& bars, bool summary);
// "Unit" + the number with a blank before it when not negative ("Unit " + 3 -> "Unit  3").
QString UnitCaption(const QString& word, int number);

}  // namespace tamsel
