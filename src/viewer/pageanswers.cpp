/*
 * Carries an answer from the editor into the page's object list and the learner's file, and marks
 * that file against the key. Opening a box scrolls it into view, commits the box open before,
 * copies the object and lays an editor over it; committing writes the text back through the host
 * and saves. The pre-check must run before the page is loaded and the post-check after it, since
 * the first may delete the learner's file and the second then builds a new one in the loaded list.
 * Learner and key objects are paired by their position among the answer objects, so both lists
 * must keep the same order.
 */
#include "viewer/pageanswers.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>
#include <utility>

#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/progressrecorder.h"
#include "platform/logger.h"
#include "viewer/objectpainter.h"
#include "viewer/pagefiles.h"
#include "viewer/pagehost.h"
#include "viewer/pagewindowrow.h"

namespace tamsel {

namespace {

constexpr int kDefaultMarkWidth = 20;

QVector<PageObject> answersIn(const QByteArray& file) {
    return answerObjects(parsePageObjects(file));
}

// An empty file also counts as read, so callers that need content test the data as well; on
// failure data is left as it was.
bool readFile(const QString& path, QByteArray* data) {
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
    *data = f.readAll();
    return true;
}

}  // namespace

// host and window are kept by reference and must outlive this object; the canvas is held weakly
// and may go first.
PageAnswers::PageAnswers(PageHost& host, AnswerWindow& window, QWidget* canvas)
    : m_host(host), m_window(window), m_canvas(canvas) {
    // While it is open the box is the page: a press elsewhere commits it first.
    if (canvas) canvas->installEventFilter(this);
}

void PageAnswers::makeBoxes() {
    if (m_boxesMade) return;
    // Set before anything else, so a listener of boxesMadeNow that asks for a box does not start a
    // second making. Without a canvas the one attempt is spent and both boxes stay null, which the
    // callers have to test.
    m_boxesMade = true;
    QWidget* canvas = m_canvas;
    if (!canvas) return;
    m_box = new QLineEdit(canvas);
    m_box->setObjectName(QStringLiteral("TextBox"));
    m_box->setFrame(false);
    m_box->setMaxLength(PageObject::kTextSize);
    m_box->hide();
    m_box->installEventFilter(this);
    // A multi-line box wraps its text; Enter still commits it.
    m_multiLine = new QPlainTextEdit(canvas);
    m_multiLine->setObjectName(QStringLiteral("TextBoxMultiLine"));
    m_multiLine->setFrameShape(QFrame::NoFrame);
    m_multiLine->setTabChangesFocus(false);
    m_multiLine->hide();
    m_multiLine->installEventFilter(this);
    // Qt asks the filter installed last first, so one that a listener installs now sees the keys
    // before this object does.
    emit boxesMadeNow(m_box, m_multiLine);
}

QLineEdit* PageAnswers::floatingBox() {
    makeBoxes();
    return m_box;
}

QPlainTextEdit* PageAnswers::multiLineBox() {
    makeBoxes();
    return m_multiLine;
}

PageAnswers::~PageAnswers() {
    // A box being deleted still sends events to itself and to the canvas:
    // they must not reach the filter of an object already being taken down.
    if (m_canvas) m_canvas->removeEventFilter(this);
    // The canvas is the parent of both boxes: if it was deleted first, these pointers are already
    // null and nothing is deleted twice.
    if (m_box) {
        m_box->removeEventFilter(this);
        delete m_box.data();
    }
    if (m_multiLine) {
        m_multiLine->removeEventFilter(this);
        delete m_multiLine.data();
    }
}

bool PageAnswers::eventFilter(QObject* watched, QEvent* event) {
    // Only presses and keys matter here; the events of a widget being taken
    // down never reach the comparisons below.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    if (watched == m_canvas && event->type() == QEvent::MouseButtonPress) {
        // The press is not swallowed: after the commit the canvas still handles it, with the
        // answer already in the object.
        commitOpenBox();
        return false;
    }
    if ((watched != m_box && watched != m_multiLine) || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Swallowed even when there is no next box, so Tab neither moves the focus by Qt's own
        // rule nor types a tab into the multi-line box.
        ActiveNextControl();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter is swallowed whether or not it commits, so it never adds a line to the multi-line
        // box.
        if (m_answerBoxOpen && !m_window.clickHandled()) SetTextBoxToObject();
        return true;
    }
    return false;
}

// Finds the key's text by counting text boxes only: for a page list of text box, check box, text
// box, index 2 is the second text box and gets the text of the key's second one. A negative index,
// an unread key or a shorter key gives an empty string.
QString PageAnswers::GetTextBoxpossibleAnswers(int box) {
    const QVector<PageObject>& list = m_host.objects();
    int ordinal = 0;
    for (int i = 0; i <= box && i < list.size(); ++i)
        if (list[i].Type == OTTextbox) ++ordinal;
    QByteArray key;
    if (ordinal == 0 || m_window.readProgramKey(&key) != KeyLookup::Found) return {};
    int seen = 0;
    for (const PageObject& o : parsePageObjects(key))
        if (o.Type == OTTextbox && ++seen == ordinal) return o.Text;
    return {};
}

void PageAnswers::TextBoxmakeActive(int objId) {
    // Where no key reaches the page's controls (outside author mode in an
    // edition that checks no answers) a box only shows its text: opening it
    // would take the keyboard and select the text, then drop every key.
    if (!edition().gDesignMode && !edition().gHasAnswerCheck) return;
    const QVector<PageObject>& list = m_host.objects();
    if (objId < 0 || objId >= list.size() || list[objId].Type != OTTextbox) return;
    // Into view: the bottom first, then the top.
    const PageObject target = list[objId];
    // With a view 400 high at scroll 0, a box from 500 to 540 needs 540 - 400 = 140. A box from
    // 500 to 1000 would first give 600, then its Top pulls the value back to 500, so the start of
    // a box taller than the view is what shows. The clamp keeps the result within the scroll
    // range.
    const ScrollState v = m_host.verticalScroll();
    const int height = m_host.viewportSize().height();
    int value = v.value;
    if (value + height < target.bottom) value = target.bottom - height;
    if (target.Top < value) value = target.Top;
    value = std::clamp(value, 0, std::max(0, v.maximum));
    if (value != v.value) m_host.setScrollValues(scrollH(m_host), value);
    commitOpenBox();
    // The commit has replaced and saved objects through the host, so the index is tested again and
    // the object copied afresh.
    if (objId >= m_host.objects().size()) return;
    // Set only after the commit, which resets the edited index to -1 and the working copy's Type
    // to 0.
    m_editedAnswerBox = objId;
    m_currentObject = m_host.objects()[objId];
    ActiveTextBox();
}

// Lays the editor out from m_currentObject alone, so TextBoxmakeActive must have filled it and the
// edited index first; after a commit its Type is 0 and the call does nothing.
void PageAnswers::ActiveTextBox() {
    if (m_currentObject.Type != OTTextbox) return;
    makeBoxes();
    if (!m_box || !m_multiLine) return;
    const PageObject& o = m_currentObject;
    QString text = fieldText(o.Text);
    text.remove(QLatin1String("//"));
    // Page coordinates less the scroll offsets give the place on the canvas: Top 500 at scroll 140
    // lies at 360.
    const QRect place(o.Left - scrollH(m_host), o.Top - scrollV(m_host), std::abs(o.Right - o.Left),
                      o.bottom - o.Top);
    const Qt::Alignment horizontal = o.PersonajID == 1   ? Qt::AlignRight
                                     : o.PersonajID == 2 ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
    const Qt::LayoutDirection direction =
        pageWindowRow().traits().persianText ? Qt::RightToLeft : Qt::LeftToRight;
    QWidget* editor = nullptr;
    // For a text box Solid chooses the multi-line editor; for a check box the same field holds the
    // tick. The other editor is hidden, and m_inMultiLine tells the commit which of the two to
    // read.
    if (o.Solid) {
        m_box->hide();
        m_multiLine->setGeometry(place);
        m_multiLine->setFont(objectFont(o));
        m_multiLine->setLayoutDirection(direction);
        m_multiLine->setPlainText(text);
        QTextOption option = m_multiLine->document()->defaultTextOption();
        option.setAlignment(horizontal);
        m_multiLine->document()->setDefaultTextOption(option);
        m_multiLine->selectAll();
        editor = m_multiLine;
        m_inMultiLine = true;
    } else {
        m_multiLine->hide();
        m_box->setGeometry(place);
        m_box->setFont(objectFont(o));
        m_box->setAlignment(horizontal | Qt::AlignVCenter);
        m_box->setLayoutDirection(direction);
        m_box->setText(text);
        m_box->selectAll();
        editor = m_box;
        m_inMultiLine = false;
    }
    m_answerBoxOpen = true;
    editor->setEnabled(true);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

// Wraps by the remainder: in the order 4, 1, 7 the box after 7 is at (2 + 1) % 3 = 0, object 4. An
// empty order gives position -1 and returns before the division; a lone box is committed and
// opened again.
void PageAnswers::ActiveNextControl() {
    const QVector<int> order = textBoxTabOrder(m_host.objects(), false);
    const int at = int(order.indexOf(m_editedAnswerBox));
    if (at < 0) return;
    TextBoxmakeActive(order[(at + 1) % order.size()]);
}

void PageAnswers::SetTextBoxToObject() {
    if (!m_answerBoxOpen) return;
    QString typed;
    if (m_multiLine && m_inMultiLine)
        typed = m_multiLine->toPlainText();
    else if (m_box)
        typed = m_box->text();
    // The multi-line editor has no length limit of its own, so the cut is made here for both.
    typed = typed.trimmed().left(PageObject::kTextSize);
    const int edited = std::exchange(m_editedAnswerBox, -1);
    if (m_box) m_box->hide();
    if (m_multiLine) m_multiLine->hide();
    // The box counts as closed before the host is called, so a commitOpenBox reached from one of
    // the calls below finds nothing to commit twice.
    m_answerBoxOpen = false;
    m_currentObject.Type = 0;
    const QVector<PageObject>& list = m_host.objects();
    if (edited >= 0 && edited < list.size() && list[edited].Type == OTTextbox) {
        PageObject answered = list[edited];
        answered.Text = typed;
        m_host.replaceObject(edited, answered);
    } else {
        // The box outlived its object: the page is shown as it is, without the box.
        m_host.refreshViewport();
    }
    m_host.saveObjects();
}

void PageAnswers::commitOpenBox() {
    if (m_answerBoxOpen) SetTextBoxToObject();
}

void PageAnswers::pageLeaving() {
    // Has to come while the old list is still in place: the edited index would otherwise point at
    // an object of the next page.
    commitOpenBox();
    m_editedAnswerBox = -1;
    m_clickedCheckBox = -1;
    if (m_box) m_box->hide();
    if (m_multiLine) m_multiLine->hide();
}

void PageAnswers::SetCheckBoxToObject(int index) {
    const QVector<PageObject>& list = m_host.objects();
    if (index < 0 || index >= list.size() || list[index].Type != OTCheckBox) return;
    m_clickedCheckBox = index;
    // The box and the rest of its group (same trimmed Text) change as one edit.
    const QString group = fieldText(list[index].Text);
    // Finds the smallest run of the list that holds the whole group. With the group at 3, 5 and 9
    // and a click on 5, seven objects from 3 on are copied and the clicked one is changed[2];
    // objects in between go back unaltered.
    int first = index, last = index;
    for (int i = 0; i < list.size(); ++i)
        if (list[i].Type == OTCheckBox && fieldText(list[i].Text) == group) {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    QVector<PageObject> changed = list.mid(first, last - first + 1);
    // A reference into changed, so the list must not grow before the last write through it.
    PageObject& ticked = changed[index - first];
    // In a group the clicked box ends ticked even if it was ticked before; only a box without
    // partners toggles.
    if (first != last) {
        for (PageObject& o : changed)
            if (o.Type == OTCheckBox && fieldText(o.Text) == group) o.Solid = 0;
        ticked.Solid = -1;
    } else {
        ticked.Solid = ticked.Solid ? 0 : -1;
    }
    m_currentObject.Type = 0;
    m_host.replaceRange(first, changed);
    m_host.saveObjects();
}

// Pairs the answers by position and looks at Left alone: a corrected Text or a new Top in the key
// keeps the learner's answers, while a Left changed from 40 to 41 makes them start again.
bool PageAnswers::CompareCavandCanFile(const QByteArray& can, const QByteArray& cav) {
    const QVector<PageObject> key = answersIn(can), learner = answersIn(cav);
    if (key.size() != learner.size()) return false;
    for (int i = 0; i < key.size(); ++i)
        if (key[i].Left != learner[i].Left) return false;
    return true;
}

// Keeps the key's order, on which the later pairing by position rests, and appends the blank
// copies after the page's own objects. Calling it when learner objects are already in the list
// would add a second set.
void PageAnswers::CreateCavFile(const QByteArray& key) {
    QVector<PageObject> answers;
    for (const PageObject& k : parsePageObjects(key)) {
        if (k.Type != OTTextbox && k.Type != OTCheckBox) continue;
        PageObject copy = k;
        // This type marks the copy as the learner's; clearAnswers empties only objects that carry
        // it.
        copy.FileType = PFCav;
        if (k.Type == OTTextbox) {
            copy.Text = QString();
            copy.Color = edition().gAnswerTextColor;
        } else {
            copy.Solid = 0;
        }
        answers.append(copy);
    }
    m_host.insertObjects(int(m_host.objects().size()), answers);
    m_host.saveObjects();
}

void PageAnswers::answerFilePreCheck() {
    if (!edition().gHasAnswerCheck) return;
    const QString cav = m_window.learnerAnswersPath();
    if (edition().gDesignMode) {
        CheckTextBoxAnswerCavFile();
        return;
    }
    QByteArray key, learner;
    // Both files must have been read before they are compared, so a key that is absent or
    // unreadable deletes nothing here.
    if (m_window.readKey(&key) != KeyLookup::Found || !readFile(cav, &learner)) return;
    if (!CompareCavandCanFile(key, learner)) {
        logInfo(QStringLiteral("%1: the answer key changed; the learner's answers start again").arg(cav));
        QFile::remove(cav);
    }
}

void PageAnswers::answerFilePostCheck() {
    if (!edition().gHasAnswerCheck || m_window.pageLayers().value(1) != PFVar) return;
    const QString cav = m_window.learnerAnswersPath();
    QByteArray key;
    const KeyLookup found = m_window.readKey(&key);
    if (found == KeyLookup::Unreadable) {
        // Nothing is known about the key: the learner's answers stay as they are.
        logWarning(
            QStringLiteral("page %1: the answer key could not be looked for").arg(m_window.pageName()));
        return;
    }
    if (found == KeyLookup::Absent) {
        if (!cav.isEmpty() && QFile::exists(cav)) QFile::remove(cav);
        return;
    }
    QByteArray learner;
    // An empty learner's file is treated like a missing one. A file with content is left alone, as
    // the pre-check has already compared it.
    if (!readFile(cav, &learner) || learner.isEmpty()) CreateCavFile(key);
}

// Does nothing outside author mode, so callers may use it without testing the mode; in author mode
// it drops the learner's file and the text left in the editors.
void PageAnswers::CheckTextBoxAnswerCavFile() {
    if (!edition().gDesignMode || !edition().gHasAnswerCheck) return;
    const QString cav = m_window.learnerAnswersPath();
    if (!cav.isEmpty() && QFile::exists(cav)) QFile::remove(cav);
    if (m_box) m_box->clear();
    if (m_multiLine) m_multiLine->clear();
}

void PageAnswers::CheckCorrectAnswer_Click() {
    // Committed before the layer changes, while the edited index still refers to the learner's
    // objects.
    if (!m_window.clickHandled()) commitOpenBox();
    const bool down = m_window.showAnswerDown();
    m_window.showAnswerLayer(down);
    if (!down)
        m_window.enableAnnotationTools();
    else
        CheckTextBoxAnswerCavFile();
    m_editedAnswerBox = -1;
    m_window.reloadObjects();
    // Marking follows the reload and is for learners only; author mode shows the key without
    // marks.
    if (down && !edition().gDesignMode && edition().gHasAnswerCheck) Command2_Click();
}

void PageAnswers::DisableCorrectanswer() {
    if (!m_window.showAnswerDown()) return;
    m_window.showAnswerLayer(false);
    m_window.setShowAnswerDown(false);
    // Without add mode only the layer and the button change here, and the object list stays as it
    // is.
    if (m_window.addModeArmed()) m_window.reloadObjects();
}

void PageAnswers::Command2_Click() {
    CheckPageAnswers(-1);
}

// The mask of the right mark gives the width for both kinds of mark.
int PageAnswers::markWidth() {
    const QImage mask = m_window.picture(QLatin1String(kAnswerTrue) + QStringLiteral("Mask"));
    return mask.isNull() ? kDefaultMarkWidth : mask.width();
}

// With an index that has a partner in the key it returns the key's text and draws nothing. With
// -1, or an index without a partner, it marks the whole page and returns an empty string, but only
// -1 lets the results be saved.
QString PageAnswers::CheckPageAnswers(int mouseMoveOnObject) {
    QByteArray keyFile;
    m_window.readKey(&keyFile);
    const QVector<PageObject> key = answersIn(keyFile);
    if (mouseMoveOnObject >= 0) {
        const QVector<PageObject>& list = m_host.objects();
        // Text boxes and check boxes count together here, unlike in GetTextBoxpossibleAnswers: in
        // a list of text box, check box, text box, index 2 has ordinal 3 and takes key[2].
        int ordinal = 0;
        for (int i = 0; i <= mouseMoveOnObject && i < list.size(); ++i)
            if (list[i].Type == OTTextbox || list[i].Type == OTCheckBox) ++ordinal;
        if (ordinal >= 1 && ordinal <= key.size()) {
            QString text = fieldText(key[ordinal - 1].Text);
            return text.remove(QLatin1String("//"));
        }
    }
    QByteArray learnerFile;
    if (!readFile(m_window.learnerAnswersPath(), &learnerFile) || learnerFile.isEmpty()) {
        m_host.refreshViewport();
        return {};
    }
    // The answers come from the learner's file, not from the page's list, so an open box has to be
    // committed and saved before marking.
    m_lastMarking = markAnswers(key, answersIn(learnerFile), m_window.rules(), markWidth());
    // The boxes are drawn first so that the marks lie on top of them.
    for (PageObject box : m_lastMarking.boxes) m_window.drawIntoBuffer(box);
    for (const AnswerMark& mark : m_lastMarking.marks) PrintTrueOrFalse(mark.picture, mark.x, mark.y);
    if (mouseMoveOnObject < 0 && !edition().gProgressRootTag.isEmpty() && !m_lastMarking.results.isEmpty())
        if (ProgressRecorder* progress = m_window.progress())
            progress->SaveExerciseResults(m_lastMarking.results);
    m_host.refreshViewport();
    return {};
}

void PageAnswers::PrintTrueOrFalse(const QString& picName, int x, int y) {
    QImage& buffer = m_window.pageBuffer();
    if (buffer.isNull()) return;
    const QImage mask = m_window.picture(picName + QStringLiteral("Mask"));
    QPainter p(&buffer);
    if (!mask.isNull()) {
        // AND with the mask keeps the page where the mask is white and blackens it where the mask
        // is black; OR then puts the picture into the blackened part. Where the mask is white the
        // picture must be black, or it would alter the page.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(x, y, mask.convertToFormat(buffer.format()));
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(x, y, m_window.picture(picName).convertToFormat(buffer.format()));
        return;
    }
    const bool right = picName.contains(QLatin1String("TRUE"), Qt::CaseInsensitive);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pointsToPixels(right ? 20 : 17));
    font.setBold(true);
    p.setFont(font);
    p.setPen(windowsColor(right ? 65280 : 255));
    // drawText places the baseline, so the ascent is added to make y the top edge, as it is for
    // the pictures.
    p.drawText(QPoint(x, y + QFontMetrics(font).ascent()),
               wingdingsToUnicode(QString(QChar(right ? 0xFC : 0xFB))));
}

QStringList PageAnswers::clearAnswers(QVector<PageObject>& objects) {
    QStringList keys, seen;
    for (PageObject& o : objects) {
        if (o.Type != OTTextbox && o.Type != OTCheckBox) continue;
        if (o.FileType == PFCav) {
            // The text becomes a full field of blanks rather than an empty string.
            if (o.Type == OTTextbox)
                o.Text = QString(PageObject::kTextSize, QLatin1Char(' '));
            else
                o.Solid = 0;
        }
        const QString key = fieldText(o.PicID);
        // Keys are taken from the key's objects too and compared without regard to case: Ex1
        // followed by EX1 returns only Ex1, the first spelling met.
        if (!seen.contains(key.toUpper())) {
            seen << key.toUpper();
            keys << key;
        }
    }
    return keys;
}

}  // namespace tamsel
