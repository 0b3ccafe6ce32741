#pragma once
// The progress report window (FormProgressCheck in the pack series,
// FormProgressCheck2 elsewhere): unit tabs, an all-units tab and a summary
// tab on top; section tabs and a "Sounds" tab below them; the bar chart, the
// pie of its totals, the legend with the totals and the learner's profile.
//
// The window reads the current user's progress document once when it loads
// and never writes it; the document's backup of that load is written once
// the window is on screen. An import (the hidden "Load Data File" command) shows
// an ".apc" export instead and takes the root tag from the imported
// document; the edition's root tag is restored when the window goes, so the
// import never outlives the window.
#include <QDialog>
#include <QPointer>

#include <memory>

#include "platform/xmldocument.h"
#include "progress/chart.h"
#include "progress/progressstore.h"
#include "progress/reportcharts.h"

class QLabel;
class QPushButton;
class QWidget;

namespace tamsel {

class FileChooser;

class FormProgressCheck : public QDialog {
    Q_OBJECT
public:
    // Pack: the edition-10 pack series (four unit tabs, section charts by tag
    // paths); Course: every other course (one tab per unit, XPath section charts).
    enum class Variant { Pack, Course };
    // pressedPartTag: the letter of the page window's pressed part tab, or
    // empty; unitCode: the unit the learner is in ("U03"), whose tab opens.
    FormProgressCheck(Variant variant, FileChooser& chooser, const QString& pressedPartTag,
                      const QString& unitCode, QWidget* parent = nullptr);
    ~FormProgressCheck() override;

    // Form_Load: loads the document, builds the tabs, presses the current unit's tab.
    void load();
    // The course's answer keys, which tell the section tabs (not owned).
    void setExercisePageFinder(const ExercisePageFinder* finder) { m_exercisePages = finder; }

    void CmdTabMain_Click(int index);
    void CmdTab_Click(int index);
    void CmdLoadXMLDateFile_Click();

    int unitTabCount() const { return m_tabCount; }
    int currentUnitTab() const { return m_currentUnitTab; }
    int currentSectionTab() const { return m_currentSectionTab; }
    QList<QPushButton*> unitTabs() const { return m_unitTabs; }
    QList<QPushButton*> sectionTabs() const { return m_sectionTabs; }
    const Chart& bars() const { return m_bars; }
    const Chart& pie() const { return m_pie; }
    QWidget* pieView() const { return m_pieView; }
    QLabel* legendLabel(int n) const { return m_legendTexts[n - 1]; }  // Label1 to Label4
    const ReportLegend& legend() const { return m_legend; }
    QWidget* profileBox() const { return m_profileBox; }
    QLabel* profileValue(int n) const {
        return m_profileValues[n];
    }  // user, name, family, e-mail, tel, mobile
    QPushButton* importButton() const { return m_import; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The document's backup is written once the window has been painted.
    void paintEvent(QPaintEvent* event) override;

private:
    void showProfileValue(QLabel* label, const QString& value);
    void buildWindow();
    void buildUnitTabs();
    void fitUnitTabs();
    // The section tab to press: `section`, or the Sounds tab when the unit has no exercise section.
    int firstShownSection(int section) const;
    void SetControls();
    void FillInfo();
    void SetTabButton(const QStringList& letters);
    void clearSectionTabs();
    void LegendVisible(bool visible);
    void SetLegends(bool exercise);
    void showLegendValues();
    ReportCharts charts() const;
    QPushButton* makeTab(QWidget* parent, const QString& caption, bool unitRow);

    Variant m_variant;
    FileChooser& m_chooser;
    const ExercisePageFinder* m_exercisePages = nullptr;
    QString m_pressedPartTag;
    QString m_unitCode;
    XmlDocument m_doc;
    std::unique_ptr<ProgressReadAhead> m_readAhead;  // begun by the constructor, taken by load()
    PendingBackup m_backup;  // the load's, written after the first paint (or at the latest on close)
    bool m_backupScheduled = false;
    QString m_savedRootTag;
    bool m_rootSaved = false;
    int m_first = 1;
    int m_tabCount = 0;
    int m_currentUnitTab = 0;
    int m_currentSectionTab = 1;

    Chart m_bars;
    Chart m_pie{Chart::Pie2d};
    ReportLegend m_legend;
    QList<QPushButton*> m_unitTabs;
    QList<QPushButton*> m_sectionTabs;
    QWidget* m_barView = nullptr;
    QWidget* m_pieView = nullptr;
    QWidget* m_legendBox = nullptr;
    QLabel* m_legendTexts[4] = {};
    QLabel* m_legendValues[4] = {};  // total, correct, wrong, unsolved
    QWidget* m_legendSquares[3] = {};
    QWidget* m_profileBox = nullptr;
    QLabel* m_profileValues[6] = {};
    QPushButton* m_import = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace tamsel
