/*
 * Runs a page's texts through a modal spell check and hands the changed ones back. SpellCheckPage
 * collects check rows from the objects, a FrmSpellIt walks them, and the rows are then written
 * back to the same objects. Inside the dialog each step goes through m_run: start, change and
 * ignore move it on and pass the new state to display, which refills the widgets or ends the
 * dialog. change() reads its replacement from the Change To box alone, so a suggestion acts by
 * filling that box.
 */
#include "editing/frmspellit.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include "core/plainmessage.h"
#include "platform/spellchecker.h"
#include "viewer/pageeditinghost.h"

namespace tamsel {

namespace {

constexpr QSize kSize(460, 330);

// The row's text as the box shows it (line breaks as one character) and a
// position of the text in the box.
QString shownText(const QString& text) {
    QString t = text;
    return t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// A line break is two characters in the stored text but one in the box, so each CR LF pair lying
// wholly before the position takes one off. In "a\r\nbc" the b is at 3: the pair at 1 passes the
// test 2 < 3, and the result is 2, the place of b in "a\nbc".
int shownPosition(const QString& text, int position) {
    int crlf = 0;
    for (int i = 0; i + 1 < position && i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n')) ++crlf;
    return position - crlf;
}

QLabel* caption(const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// The rows and the checker are kept by reference, so both must outlive the dialog.
FrmSpellIt::FrmSpellIt(QVector<SpellCheckRow>& rows, SpellChecker& checker, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_rows(rows),
      m_checker(checker),
      m_run(rows, checker) {
    setObjectName(QStringLiteral("frmSpellIt"));
    setWindowTitle(QStringLiteral("Spell Check"));
    setModal(true);
    setFixedSize(kSize);

    m_rtfSpell = new QTextEdit(this);
    m_rtfSpell->setObjectName(QStringLiteral("rtfSpell"));
    m_rtfSpell->setReadOnly(true);
    m_rtfSpell->setAcceptRichText(false);
    m_rtfSpell->setFixedHeight(74);
    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo_0"));
    m_lblFind = new QLabel(this);
    m_lblFind->setObjectName(QStringLiteral("lblFind"));
    m_lblFind->setStyleSheet(QStringLiteral("color: #b01010; font-weight: bold;"));
    m_txtSpell = new QLineEdit(this);
    m_txtSpell->setObjectName(QStringLiteral("txtSpell"));
    m_lstCorrect = new QListWidget(this);
    m_lstCorrect->setObjectName(QStringLiteral("lstCorrect"));
    m_prgCount = new QProgressBar(this);
    m_prgCount->setObjectName(QStringLiteral("prgCount"));
    m_prgCount->setMinimum(1);
    // With no rows the maximum stays 1. A maximum of 0 would pull the minimum down with it, and Qt
    // draws a 0 to 0 range as a busy bar.
    m_prgCount->setMaximum(std::max(1, int(rows.size())));
    m_prgCount->setValue(1);
    m_prgCount->setFormat(QString());
    m_prgCount->setFixedHeight(16);

    m_cmdStart = new QPushButton(QStringLiteral("Start"), this);
    m_cmdChange = new QPushButton(QStringLiteral("Change"), this);
    m_cmdIgnore = new QPushButton(QStringLiteral("Ignore"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdStart->setObjectName(QStringLiteral("cmdStart"));
    m_cmdChange->setObjectName(QStringLiteral("cmdChange"));
    m_cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter in the Change To box therefore passes the word instead of replacing it.
    m_cmdIgnore->setDefault(true);
    m_cmdChange->setEnabled(false);
    m_cmdIgnore->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->addWidget(m_rtfSpell, 0, 0, 1, 2);
    grid->addWidget(m_lblInfo, 0, 2, Qt::AlignTop);
    grid->addWidget(caption("Not In Dictionary", this), 1, 0);
    grid->addWidget(m_lblFind, 2, 0);
    grid->addWidget(caption("Change To", this), 1, 1);
    grid->addWidget(m_txtSpell, 2, 1);
    grid->addWidget(caption("Suggestions", this), 3, 0, 1, 2);
    grid->addWidget(m_lstCorrect, 4, 0, 4, 2);
    grid->addWidget(m_cmdStart, 2, 2);
    grid->addWidget(m_cmdChange, 4, 2, Qt::AlignTop);
    grid->addWidget(m_cmdIgnore, 5, 2, Qt::AlignTop);
    grid->addWidget(m_cmdCancel, 7, 2, Qt::AlignBottom);
    grid->addWidget(m_prgCount, 8, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    connect(m_cmdStart, &QPushButton::clicked, this, &FrmSpellIt::start);
    connect(m_cmdChange, &QPushButton::clicked, this, &FrmSpellIt::change);
    connect(m_cmdIgnore, &QPushButton::clicked, this, &FrmSpellIt::ignore);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Text set by display or by a suggestion arrives here too, so neither has to switch the
    // buttons itself.
    connect(m_txtSpell, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_cmdChange->setEnabled(!t.isEmpty());
        m_cmdIgnore->setEnabled(!t.isEmpty());
    });
    // Both signals are needed: currentItemChanged covers the arrow keys, itemClicked covers a
    // click on the item that is already current, such as the first one after display.
    connect(m_lstCorrect, &QListWidget::itemClicked, this, &FrmSpellIt::suggestionClicked);
    connect(m_lstCorrect, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { suggestionClicked(item); });
    // change() takes the word from Change To, which the clicks leading up to this signal have
    // already filled from the item.
    connect(m_lstCorrect, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item && item->text() != QLatin1String(kNoSuggestion)) change();
    });
}

void FrmSpellIt::run() {
    if (!m_checker.isOpen()) {
        ShowPlainMessage(
            QStringLiteral("The spell checker needs the en_US dictionary of Hunspell "
                           "(the package hunspell-en-us)."));
        return;
    }
    // On a 1920 by 1080 screen at the origin the two centres are (959, 539) and (229, 164), so the
    // window goes to (730, 375). Without a screen the position is left to Qt.
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    exec();
}

void FrmSpellIt::start() {
    m_cmdStart->setEnabled(false);
    display(m_run.start());
}

void FrmSpellIt::change() {
    // A double click or a direct call does not pass through the button's enabled state, so empty
    // text is stopped here as well.
    if (m_txtSpell->text().isEmpty()) return;
    display(m_run.change(m_txtSpell->text()));
}

void FrmSpellIt::ignore() {
    display(m_run.ignore());
}

void FrmSpellIt::suggestionClicked(QListWidgetItem* item) {
    // The item is null when the list loses its current item, and the placeholder must not end up
    // as a replacement.
    if (item && item->text() != QLatin1String(kNoSuggestion)) m_txtSpell->setText(item->text());
}

void FrmSpellIt::display(SpellCheckRun::State state) {
    if (state == SpellCheckRun::State::Finished) {
        m_prgCount->setValue(m_prgCount->maximum());
        ShowPlainMessage(QStringLiteral("Finished"));
        accept();
        return;
    }
    const SpellCheckRow* row = m_run.row();
    if (!row) return;
    // QProgressBar ignores a value outside its range, so the row number is clamped for the bar;
    // the caption shows it as it is.
    m_prgCount->setValue(std::clamp(m_run.currentRow(), m_prgCount->minimum(), m_prgCount->maximum()));
    m_prgCount->setFormat(QStringLiteral("Text %1 of %2").arg(m_run.currentRow()).arg(m_run.rowCount()));
    m_lblInfo->setText(QString::number(row->type));
    m_rtfSpell->setPlainText(shownText(row->text));
    QTextCursor cursor = m_rtfSpell->textCursor();
    const int from = shownPosition(row->text, m_run.wordStart());
    cursor.setPosition(from);
    // The length is measured on the shown form too, so that it matches the converted start.
    cursor.setPosition(from + int(shownText(m_run.word()).size()), QTextCursor::KeepAnchor);
    // textCursor() returned a copy; the selection appears only once it is set back.
    m_rtfSpell->setTextCursor(cursor);
    m_lblFind->setText(m_run.word());

    // Filling the list would otherwise fire currentItemChanged and copy a suggestion into Change
    // To, which gets its text from m_run below.
    m_lstCorrect->blockSignals(true);
    m_lstCorrect->clear();
    if (m_run.suggestions().isEmpty()) {
        m_lstCorrect->addItem(QLatin1String(kNoSuggestion));
        m_lstCorrect->setEnabled(false);
    } else {
        m_lstCorrect->addItems(m_run.suggestions());
        m_lstCorrect->setEnabled(true);
        m_lstCorrect->setCurrentRow(0);
    }
    m_lstCorrect->blockSignals(false);
    m_txtSpell->setText(m_run.changeTo());
    m_txtSpell->selectAll();
    m_txtSpell->setFocus();
}

int SpellCheckPage(QVector<PageObject>& objects, SpellChecker& checker, QWidget* owner) {
    QVector<SpellCheckRow> rows = SpellCheckRun::collect(objects);
    {
        FrmSpellIt dialog(rows, checker, owner);
        dialog.run();
    }
    // How the dialog ended is not asked: replacements made before a Cancel are already in the rows
    // and are written back too.
    return SpellCheckRun::writeBack(rows, objects);
}

int runPageSpellCheck(PageEditingHost& host, QWidget* owner) {
    HunspellSpellChecker checker;
    // The check works on a copy, so the host's page stays as it was unless replaceObjects is
    // called.
    QVector<PageObject> list = host.objects();
    const int changed = SpellCheckPage(list, checker, owner);
    if (changed > 0) host.replaceObjects(list);
    return changed;
}

// F7 with a modifier is left to the caller. True means only that the key was used, even if no text
// changed.
bool spellCheckKey(const QKeyEvent* event, PageEditingHost& host, QWidget* owner) {
    if (event->key() != Qt::Key_F7 || event->modifiers() != Qt::NoModifier) return false;
    runPageSpellCheck(host, owner);
    return true;
}

}  // namespace tamsel
