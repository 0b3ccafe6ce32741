/*
 * Runs the full dictionary window: a search box, a word list, a page view and a meaning label. The
 * list widget holds at most kListLines lines, a slice of the word index that fillList reloads; the
 * scroll bar's value is the zero-based offset of that slice. Typing goes through searchChanged,
 * which moves the list and updates the meaning. A chosen line goes through lookUp and a clicked
 * entry link through linkClicked, and both hand their references to showReferences, which has the
 * page built and shown. The open method fills the window with a word or the start page, and exec
 * shows it as a modal window.
 */
#include "dictionary/formtamseldic.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include "controls/modalrun.h"
#include "controls/picturebutton.h"
#include "controls/scrollbar.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/skin.h"
#include "core/stringtable.h"
#include "dictionary/dictionarytext.h"
#include "dictionary/entrybrowser.h"
#include "dictionary/meaninglabel.h"
#include "dictionary/wordsoundplayer.h"
#include "platform/browserview.h"
#include "platform/logger.h"
#include "core/editiontraits.h"

namespace tamsel {
namespace {

// The pictures of the two skins.
struct DictionarySkin {
    const char* window;
    const char* closeUp;
    const char* closeDown;
    // Null in kNewSkin; skinPicture then returns an empty image.
    const char* closeMove;
    const char* track;
    const char* nextUp;
    const char* nextDown;
    const char* prevUp;
    const char* prevDown;
    const char* thumb;
};

constexpr DictionarySkin kNewSkin{"dictionary_backGround",         "dictionary_exit_Up",
                                  "dictionary_exit_down",          nullptr,
                                  "dictionary_Scroll_Back",        "dictionary_Scroll_Botton_Up",
                                  "dictionary_Scroll_Botton_Down", "dictionary_Scroll_Top_Up",
                                  "dictionary_Scroll_Top_Down",    "dictionary_Scroll_thumb"};
constexpr DictionarySkin kClassicSkin{"Dic_Back",
                                      "MainForm_Tools_Text_Exit_Up",
                                      "MainForm_Tools_Text_Exit_Down",
                                      "MainForm_Tools_Text_Exit_Move",
                                      "Help_Scroll_background",
                                      "Help_scroll_prev_Up",
                                      "Help_scroll_Prev_Down",
                                      "Help_scroll_Next_Up",
                                      "Help_scroll_Next_Down",
                                      "MainForm_Volume_Tumb"};

// Places of the controls (pixels), the same in both skins.
constexpr QRect kListPlace{13, 70, 193, 236};
constexpr QRect kSearchPlace{13, 31, 193, 17};
constexpr QRect kBrowserPlace{252, 70, 376, 236};
constexpr int kScrollLeft = 215;
constexpr QRect kMeaningPlace{164, 330, 440, 95};
constexpr QSize kDefaultSize{640, 440};
constexpr int kListTimerMs = 15;
// Fifteen twips make a pixel at 96 dots per inch; the integer division drops the remainder, giving
// 164 pixels.
constexpr int kEnglishOnlyShrink = 2470 / 15;  // 2,470 twips

QImage skinPicture(const char* name) {
    return name ? LoadResourcePicture(QString::fromLatin1(name)) : QImage();
}

bool newSkin() {
    return editionTraits().packSeries || newSkinStyle();
}

}  // namespace

FormTamselDic::FormTamselDic(std::shared_ptr<Dictionary> dictionary, std::shared_ptr<WordSoundPlayer> player,
                             QWidget* parent)
    : SkinnedForm(parent, Qt::Window | Qt::FramelessWindowHint),
      m_dictionary(std::move(dictionary)),
      m_player(std::move(player)) {
    setObjectName(QStringLiteral("FormTamselDic"));
    setWindowTitle(LoadResString(126));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("Picture2"));
    m_panel->setAutoFillBackground(true);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("TextSearch"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListEntry"));
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    m_scroll = new SkinScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    m_browser = new EntryBrowser(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    m_meaning = new MeaningLabel(this);
    m_close = new PictureButton(this);
    m_close->setObjectName(QStringLiteral("MyButton"));
    m_close->setToolTip(LoadResString(107));
    m_listTimer.setInterval(kListTimerMs);

    connect(m_search, &QLineEdit::textChanged, this, &FormTamselDic::searchChanged);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_list->count() == 0) return;
        m_list->setCurrentRow(0);
        chooseLine(0);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { chooseLine(m_list->row(item)); });
    connect(m_scroll, &SkinScrollBar::Change, this, &FormTamselDic::fillList);
    connect(m_browser, &BrowserView::beforeNavigate, this, &FormTamselDic::linkClicked);
    connect(m_close, &PictureButton::Click, this, &QWidget::close);
    connect(&m_listTimer, &QTimer::timeout, this, &FormTamselDic::listTimerTick);
    // Keys arrive at the list itself, mouse events at its viewport, so the filter is installed on
    // both.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    DebugTrace(QStringLiteral("Tamsel Dic :100"));
    m_dictionary->preparePictures();
    applySkin();
    DebugTrace(QStringLiteral("Tamsel Dic :104"));

    m_count = m_dictionary->listIndex().count();
    if (m_count == 0) logInfo(QStringLiteral("dictionary: the list index is missing or empty"));
    // applySkin has set the maximum to zero, so the real range comes after it. The maximum is the
    // offset at which the last page is just full: kListLines + 5 entries give 5, and an index that
    // fits in the list gives 0.
    m_scroll->setMin(0);
    m_scroll->setMax(std::max(0, m_count - kListLines));
    m_scroll->Init();
    fillList();

    if (picture().isNull()) resize(kDefaultSize);
    FitFormToPicture(this);
    // Placed once the form has its final width; the shrink below changes only the height.
    m_close->move(width() - m_close->width(), 0);
    if (edition().gEnglishOnly) {
        m_meaning->hide();
        resize(width(), height() - kEnglishOnlyShrink);
    }
    DebugTrace(QStringLiteral("Tamsel Dic :105"));
}

FormTamselDic::~FormTamselDic() = default;

void FormTamselDic::applySkin() {
    const bool fresh = newSkin();
    const DictionarySkin& skin = fresh ? kNewSkin : kClassicSkin;
    setPicture(skinPicture(skin.window));
    m_close->setPicture(skinPicture(skin.closeUp));
    m_close->setPictureDown(skinPicture(skin.closeDown));
    m_close->setPictureMove(skinPicture(skin.closeMove));
    m_scroll->setPicture(skinPicture(skin.track));
    m_scroll->setNextUpPic(skinPicture(skin.nextUp));
    m_scroll->setNextDownPic(skinPicture(skin.nextDown));
    m_scroll->setPrevUpPic(skinPicture(skin.prevUp));
    m_scroll->setPrevDownPic(skinPicture(skin.prevDown));
    m_scroll->setThumbPic(skinPicture(skin.thumb));

    QFont listFont(QStringLiteral("Times New Roman"));
    listFont.setPixelSize(15);
    listFont.setBold(true);
    m_list->setFont(listFont);
    m_list->setGeometry(kListPlace);
    m_list->setFrameShape(QFrame::NoFrame);
    QFont searchFont(QStringLiteral("Arial"));
    searchFont.setPixelSize(fresh ? 14 : 13);
    searchFont.setBold(true);
    m_search->setFont(searchFont);
    m_search->setGeometry(kSearchPlace);
    m_search->setTextMargins(0, 0, 0, 0);
    m_search->setStyleSheet(fresh ? QStringLiteral("QLineEdit { background: rgb(255,140,148); border: none; "
                                                   "padding: 0px; }")
                                  : QStringLiteral("QLineEdit { background: white; border: 1px solid "
                                                   "rgb(100,126,162); padding: 0px; }"));
    m_browser->setGeometry(kBrowserPlace);
    const int scrollWidth = m_scroll->picture().isNull() ? 18 : m_scroll->picture().width();
    m_scroll->setGeometry(kScrollLeft, kListPlace.top(), scrollWidth, kListPlace.height());
    m_meaning->setGeometry(kMeaningPlace);
    // The panel reaches behind both the list and the scroll bar: with the fallback bar width of 18
    // it is 4 + 193 + 4 + 18 + 13 = 232 pixels wide.
    m_panel->setGeometry(kListPlace.adjusted(-4, -4, 4 + scrollWidth + 13, 4));
    QPalette panel = m_panel->palette();
    panel.setColor(QPalette::Window, QColor(100, 126, 162));
    m_panel->setPalette(panel);
    m_panel->setVisible(!fresh);
    m_panel->lower();

    // The entry list shows its words over the skin's tiles (not in author mode).
    const QImage listBack =
        fresh && !edition().gDesignMode ? skinPicture("dictionary_ListBox_Back") : QImage();
    if (!m_listSkin.install(m_list, listBack)) m_listSkin.uninstall();

    m_scroll->setNavigationButtonFlag(true);
    m_scroll->setMax(0);
    m_scroll->Init();
    m_scroll->setValue(0);
    m_scroll->show();
}

void FormTamselDic::open(const std::optional<QString>& word) {
    DebugTrace(QStringLiteral("Tamsel Dic Activate:200"));
    if (word) {
        // With signals blocked, searchChanged runs exactly once, by the direct call; setText alone
        // would raise nothing if the box already held this word.
        const QSignalBlocker block(m_search);
        m_search->setText(*word);
        searchChanged(*word);
        QString w = *word;
        bool show = false;
        const Dictionary::Lookup lookup = m_dictionary->SearchaWord(w, &show);
        if (show) showReferences(lookup.references);
    } else {
        // Unless the box already holds the letter, this raises searchChanged, which moves the list
        // and the meaning to it; the selection lets the first key typed replace it.
        m_search->setText(QStringLiteral("A"));
        m_search->setSelection(0, 1);
        const QString start = m_dictionary->prepareStartPage();
        if (!start.isEmpty()) m_browser->navigate(start);
    }
    m_search->setFocus();
    DebugTrace(QStringLiteral("Tamsel Dic Activate:201"));
}

void FormTamselDic::exec() {
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    waitWhileShown(this);
}

QStringList FormTamselDic::listLines() const {
    QStringList lines;
    for (int i = 0; i < m_list->count(); ++i) lines << m_list->item(i)->text();
    return lines;
}

int FormTamselDic::lastLine() const {
    return std::max(0, m_list->count() - 1);
}

// Reloads the visible slice of the index at the scroll value. Index entries count from 1 and the
// scroll value from 0, so value 5 starts at entry 6. Clearing the list loses the chosen row, so it
// is saved first and restored by its position, not by its word.
void FormTamselDic::fillList() {
    const int row = m_list->currentRow();
    m_list->clear();
    if (m_count < 1) return;
    const int lines = std::min<int32_t>(kListLines, m_count);
    // The inner minimum keeps the last page full; the outer maximum covers an index shorter than
    // kListLines, where m_count - kListLines is negative.
    const int first = std::max<int32_t>(0, std::min<int32_t>(m_scroll->Value(), m_count - kListLines));
    const WordIndexFile& index = m_dictionary->listIndex();
    const int lineHeight = m_list->height() / kListLines;
    for (int k = first + 1; k <= first + lines; ++k) {
        auto* item = new QListWidgetItem(index.entry(k), m_list);
        item->setSizeHint(QSize(m_list->width(), lineHeight));
    }
    if (row >= 0) m_list->setCurrentRow(std::min(row, lastLine()));
}

void FormTamselDic::setListValue(int value) {
    m_scroll->setValue(value);
    // Called directly so the lines are up to date on return whether or not setValue raised Change;
    // listKey chooses a row right afterwards.
    fillList();
}

void FormTamselDic::searchChanged(const QString& text) {
    if (!m_suppressSearch) {
        // The entry number counts from 1 and the scroll value from 0: entry 41 gives value 40,
        // which puts entry 41 on the top line unless the last full page is reached first.
        if (text.isEmpty())
            setListValue(0);
        else
            setListValue(m_dictionary->listEntryFor(text) - 1);
    }
    m_meaning->setGlyphText(m_dictionary->GetWordMeaning(text));
}

// Builds one page from the references and shows it. When ShowHTML returns an empty path the view
// keeps its present page, while m_references already holds the new list.
void FormTamselDic::showReferences(const QList<EntryReference>& references) {
    m_references = references;
    const QString page = m_dictionary->ShowHTML(references);
    if (!page.isEmpty()) m_browser->navigate(page);
}

void FormTamselDic::lookUp(const QString& line) {
    QString word = line;
    bool show = false;
    const Dictionary::Lookup lookup = m_dictionary->SearchaWord(word, &show);
    if (show) showReferences(lookup.references);
    // The box takes the chosen line without searching, so the list does not scroll away under the
    // learner; a changed text still updates the meaning through searchChanged.
    m_suppressSearch = true;
    m_search->setText(line);
    m_suppressSearch = false;
}

void FormTamselDic::chooseLine(int row) {
    // The list gives row -1 when nothing is chosen; turning it away here lets listKey pass its row
    // on unchecked.
    if (row < 0 || row >= m_list->count()) return;
    lookUp(m_list->item(row)->text());
}

void FormTamselDic::linkClicked(const QString& url) {
    const EntryLink link = ParseEntryLink(url);
    if (link.kind == EntryLink::Sound) {
        if (m_player) m_player->stop();
        const QString sound = m_dictionary->extractSoundLink(link.soundName);
        if (!sound.isEmpty() && m_player) m_player->play(sound);
        // The author picks a word's sound for a dictionary line: the name is
        // handed to the caller inside the program, never through the clipboard.
        if (edition().gDesignMode) m_playedSound = link.clipboardText;
    } else if (link.kind == EntryLink::Entry) {
        const EntryReference reference = EntryReference::fromLink(link.pageAndAnchor);
        showReferences({reference});
        // The box, the list and the meaning follow to the linked word.
        const QString headword = m_dictionary->headwordOf(reference);
        // Unlike in lookUp, m_suppressSearch is not set here, so the list scrolls to the headword
        // as well; an empty headword leaves the box as it was.
        if (!headword.isEmpty()) m_search->setText(headword);
    }
    // The keyboard goes back to the box, its word selected, so the learner
    // types the next word at once (a click on a link gave it to the page).
    m_search->setFocus(Qt::OtherFocusReason);
    m_search->selectAll();
}

// Moves the choice as if the list held the whole index: inside the page Down and Up change only
// the row, at its edge they change the scroll value. Returning true keeps the list widget from
// handling the key a second time. With no row chosen, Down and Up both land on row 0, since select
// clamps.
bool FormTamselDic::listKey(int key) {
    const int row = m_list->currentRow();
    const int value = m_scroll->Value();
    const int min = m_scroll->Min(), max = m_scroll->Max();
    const int twelfth = kListLines - 1;
    auto select = [this](int r) { m_list->setCurrentRow(std::clamp(r, 0, lastLine())); };
    switch (key) {
        case Qt::Key_Down:
            if (row == twelfth && value < max) {
                setListValue(value + 1);
                select(twelfth);
            } else {
                select(row + 1);
            }
            return true;
        case Qt::Key_Up:
            if (row == 0 && value > min) {
                setListValue(value - 1);
                select(0);
            } else {
                select(row - 1);
            }
            return true;
        case Qt::Key_PageDown:
            if (m_list->count() > twelfth && row != twelfth) {
                select(twelfth);
            } else {
                // A page step is one line less than the page, so one line stays in view: if
                // kListLines were 12, value 30 would show entries 31 to 42 and go to 41, with
                // entry 42 now on top. With no more than one step left it goes to the maximum.
                setListValue(value < max && max - value > twelfth ? value + twelfth : max);
                select(twelfth);
            }
            return true;
        case Qt::Key_PageUp:
            if (row != 0) {
                select(0);
            } else {
                setListValue(value < kListLines ? min : value - twelfth);
                select(twelfth);
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseLine(row);
            return true;
        default:
            return false;
    }
}

// Scrolls while the button is held and the pointer is above or below the list, one line a tick, so
// at most about 66 lines a second at 15 ms. The timer is needed because a pointer held still sends
// no move events.
void FormTamselDic::listTimerTick() {
    if (!m_listHeld) {
        m_listTimer.stop();
        return;
    }
    const int value = m_scroll->Value();
    if (m_listPointerY < 0 && value > m_scroll->Min()) {
        setListValue(value - 1);
        m_list->setCurrentRow(0);
    } else if (m_listPointerY > m_list->height() && value < m_scroll->Max()) {
        setListValue(value + 1);
        m_list->setCurrentRow(lastLine());
    }
}

bool FormTamselDic::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (watched == m_list) return listKey(static_cast<QKeyEvent*>(event)->key());
            break;
        case QEvent::MouseButtonPress:
            // Qt keeps sending moves to the widget that got the press until the release, so the
            // position can lie outside its bounds, negative when above.
            m_listHeld = true;
            m_listPointerY = int(static_cast<QMouseEvent*>(event)->position().y());
            m_listTimer.start();
            break;
        case QEvent::MouseMove:
            m_listPointerY = int(static_cast<QMouseEvent*>(event)->position().y());
            break;
        case QEvent::MouseButtonRelease:
            m_listHeld = false;
            m_listTimer.stop();
            break;
        default:
            break;
    }
    // Mouse events are noted above and still handed to the base filter; a key for the list never
    // gets this far.
    return SkinnedForm::eventFilter(watched, event);
}

void FormTamselDic::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    SkinnedForm::keyPressEvent(event);
}

void FormTamselDic::closeEvent(QCloseEvent* event) {
    // A window closed with the button still held may get no release, and the timer would go on
    // ticking.
    m_listTimer.stop();
    event->accept();
}

}  // namespace tamsel
