/*
 * Turns clicks and menu choices on the page's sound objects into playback, and passes script lines
 * on to the speaking, pronunciation and dictionary windows. A click enters at SoundObjectAction(),
 * which closes the old sound and either speaks a word line or lets
 * PlaySoundWhenClickOnScriptObject() fetch the file and start it. The menu path is
 * SetPopupMenuItems(), then popUpMenu(), then PopupMenuEvent(), all working on CurrentObject. Both
 * paths record in the audio bar's state which sound is being listened to. Author mode takes loose
 * files; otherwise clips are extracted from the course archive under fixed temporary names, so a
 * later clip of the same name takes the place of the earlier one.
 */
#include "viewer/scriptlines.h"

#include <QFileInfo>
#include <QMenu>

#include <cmath>

#include "core/contentpaths.h"
#include "core/editionconstants.h"
#include "core/fileservices.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/learnerrecording.h"
#include "core/messagebox.h"
#include "core/editiontraits.h"
#include "platform/logger.h"
#include "platform/winpath.h"
#include "viewer/pagewindowrow.h"
#include "viewer/worddictionary.h"

namespace tamsel {

namespace {

int32_t wholeMs(const QString& text) {
    bool ok = false;
    const double v = trimmed(text).remove(QChar(0)).toDouble(&ok);
    return ok ? int32_t(std::lround(v)) : 0;
}

// A stored file name without its 4-character extension: the archive member.
QString memberOf(const QString& fileName) {
    const QString name = trimmed(fileName);
    // A name of four characters or fewer gives an empty member. Without the max, a negative count
    // would make left() return the whole name.
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

QString withoutSlashes(const QString& text) {
    return QString(text).remove(QStringLiteral("//"));
}

// Takes what follows the first "//", so "A//B//C" gives "B//C". Text without the separator has no
// English part and gives an empty string, while persianPart() then returns the whole text.
QString englishPart(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral("//"));
    return at < 0 ? QString() : text.mid(at + 2).trimmed();
}

QString persianPart(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral("//"));
    return (at < 0 ? text : text.left(at)).trimmed();
}

}  // namespace

ScriptLines::ScriptLines(AudioBar& bar, AudioBarPage& page, SoundFiles& files)
    : m_bar(bar), m_page(page), m_files(files) {}

// Checks the index, so -1 (no object) gives null. The pointer leads into the page's own list and
// is good only until that list changes.
const PageObject* ScriptLines::line(int index) const {
    const QVector<PageObject>& objects = m_page.objects();
    return index >= 0 && index < objects.size() ? &objects[index] : nullptr;
}

// Builds the path from the sound name and the rounded start time, so changing a line's start makes
// it look for a different recording. Whether the file exists is left to the caller.
QString ScriptLines::learnerRecording(const PageObject& line) {
    return learnerRecordingPath(line.PicID, wholeMs(line.PicDown));
}

// --- Sound click ---------------------------------------------------------------------------------

int ScriptLines::SoundObjectAction(int index, int shift) {
    const PageObject* o = line(index);
    if (!o) return 0;
    // This is an equality, not a bit test: if shift holds any further bit, the click counts as a
    // plain one.
    const bool ctrl = shift == 2;
    // The option may have changed since the last sound: the new back-end is used at once.
    m_bar.applyPlaybackOption();
    // The old sound is closed before the next is fetched, because course clips for clicks are all
    // extracted to the same Temp134~2.wav.
    m_bar.closeSound();
    AudioBarState& s = m_bar.state();
    if (!o->isScriptLine()) {
        s.gPlayingSoundName = trimmed(o->Text);
    } else {
        m_bar.FillAudioRect(index, 0);
        // A word line is spoken instead of played as a span, and the early return leaves
        // LastPlayedObject as it was. With Ctrl held it goes on like an ordinary line.
        if (o->Solid == -1 && !ctrl) {
            speakWordLine(*o);
            return 2;
        }
        s.gPlayingSoundName = trimmed(o->PicID);
    }
    LastPlayedObject = index;
    bool flagMediaPlayer = false;
    PlaySoundWhenClickOnScriptObject(index, flagMediaPlayer, shift);
    // Comes after the start because the range is taken from the sound that is now open.
    m_bar.setRangeForOpenSound();
    if (!m_bar.usesMci()) return 1;
    s.gAudioButton = 1;
    return 0;
}

// The edition's row decides how a word line sounds. Three of the actions finish inside the switch;
// only SpokenWords breaks out of it to the dictionary loop below.
void ScriptLines::speakWordLine(const PageObject& o) {
    switch (pageWindowRow().wordLine) {
        case WordLineAction::DictionaryWindow:
            // PicID joins its words with "*", so "good*morning" is looked up as "good morning".
            if (m_windows)
                m_windows->showDictionary(trimmed(o.PicID).replace(QLatin1Char('*'), QLatin1Char(' ')));
            return;
        case WordLineAction::AuthorSound:
            if (edition().gDesignMode) {
                const QString sound = m_files.authorSound(trimmed(o.PicID));
                if (sound.isEmpty()) return tellSoundMissing(trimmed(o.PicID));
                m_bar.PlayaFile(sound, "0", "0", false);
            }
            return;
        case WordLineAction::Pronounce:
            if (m_windows) m_windows->PronounceWord(withoutSlashes(o.Text), true);
            return;
        case WordLineAction::SpokenWords:
            break;
    }
    if (!m_dictionary) {
        logInfo(QStringLiteral("word line: the dictionary is not available"));
        return;
    }
    // Each word in turn from the meaning dictionary, on the page's own
    // device, waiting for it to end while window events go on.
    for (const QString& word : trimmed(o.PicID).split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        // A word without a sound is skipped and the following words are still spoken.
        const QString sound = m_dictionary->wordSound(word.trimmed());
        if (!sound.isEmpty()) m_bar.PlayWordSoundWaiting(sound);
    }
}

// A sound the course does not hold: the click says so instead of staying silent.
void ScriptLines::tellSoundMissing(const QString& name) {
    ShowMessage(QStringLiteral("File Not Found:") + name, kButtonsOk);
}

// Fetches the object's sound and starts it on the back-end in use. A script line plays from
// PicDown to PicMove; a plain sound takes its file from Text and its start from BackColor.
// flagMediaPlayer becomes true only where the media player was given a file. A missing file is
// reported and ends the call before the listening state changes.
void ScriptLines::PlaySoundWhenClickOnScriptObject(int index, bool& flagMediaPlayer, int shift) {
    const PageObject* found = line(index);
    if (!found) return;
    // A copy, so the values used below stay the same even if the page's object list changes during
    // the calls.
    const PageObject o = *found;
    AudioBarState& s = m_bar.state();
    WaveAudioDevice& mci = m_bar.mci();
    MediaPlayerControl& player = m_bar.player();
    const bool mciMode = m_bar.usesMci();
    const bool scriptLine = o.isScriptLine();
    const bool design = edition().gDesignMode;
    if (!mciMode && !design) flagMediaPlayer = false;

    if (design) {
        if (shift == 2) return;  // a Ctrl-click selects
        LastPlayedObject = index;
        s.gHighlightedLines = {0};
    }

    if (scriptLine) {
        // A false answer ends the click here, before a file is fetched or a device opened.
        if (!secondMediaRelease()) return;
        const QString file =
            design ? m_files.authorSound(trimmed(o.PicID))
                   : m_files.extractMediaClip(memberOf(o.PicID), QStringLiteral("Temp134~2.wav"));
        const int32_t from = wholeMs(o.PicDown);
        const int32_t to = wholeMs(o.PicMove);
        if (file.isEmpty()) return tellSoundMissing(trimmed(o.PicID));
        s.gListenedSoundName = trimmed(o.PicID);
        s.gListenStartMs = from;
        s.gPlayingSoundFile = file;
        if (mciMode) {
            mci.setFileName(file);
            mci.setCommand(QStringLiteral("open"));
            // (a sound that cannot be opened has said why in the log)
            if (mci.Mode() == WaveAudioDevice::ModeNotOpen) return;
            // From and To are set after the open and before Play, since they bound that Play
            // command: "1200" and "3400" play the stretch from 1200 to 3400 ms.
            mci.setFrom(from);
            mci.setTo(to);
            mci.setCommand(QStringLiteral("Play"));
        } else {
            player.setURL(file);
            // The player counts in seconds, so 1500 ms becomes 1.5. It is given no end of its own;
            // the bar receives the end in milliseconds and watches for it.
            player.setCurrentPosition(from / 1000.0);
            m_bar.setSpanEnd(to);
            flagMediaPlayer = true;
        }
        // Reached only after the sound was handed to a device, so a missing file or a failed open
        // is not recorded as a click.
        if (m_progress) m_progress->SaveSoundClicked(o.PicID);
        return;
    }

    if (!design) CurrentObject = index;
    const QString file = design ? m_files.authorSound(trimmed(o.Text))
                                : m_files.extractMediaClip(memberOf(o.Text), QStringLiteral("Temp134~2.wav"));
    if (file.isEmpty()) return tellSoundMissing(trimmed(o.Text));
    s.gPlayingSoundFile = file;
    if (mciMode) {
        mci.setFileName(file);
        mci.setCommand(QStringLiteral("open"));
        int32_t listenStart = 0;
        // Only Persian authoring with both values above 0 plays a stretch of a plain sound:
        // BackColor 2000 and Extra 5000 play from 2000 to 5000 ms.
        if (design && pageWindowRow().traits().persianAuthoring && o.BackColor > 0 && o.Extra > 0) {
            mci.setFrom(o.BackColor);
            mci.setTo(o.Extra);
            listenStart = o.Extra;
        } else if (!design || o.BackColor > 0) {
            // The sound starts at its start time and plays to the end of the file.
            mci.setTo(o.BackColor);
            // Seek takes its target from To, so To holds the start position here and not an end:
            // BackColor 2000 moves the device to 2000 ms.
            mci.setCommand(QStringLiteral("Seek"));
            listenStart = o.BackColor;
        }
        s.gListenStartMs = listenStart;
        s.gListenedSoundName = trimmed(o.Text);
        // No Play command is given in this branch; the start is left to the bar's button, pressed
        // once the position and the listening state are set.
        m_bar.pressAudioButton(0);
    } else {
        player.setURL(file);
        if (design && o.BackColor > 0) player.setCurrentPosition(o.BackColor / 1000.0);
        m_bar.pressAudioButton(0);
        flagMediaPlayer = true;
        s.gListenStartMs = o.BackColor;
        s.gListenedSoundName = trimmed(o.Text);
    }
    if (m_progress) m_progress->SaveSoundClicked(o.Text);
}

// --- The "Sound Scripts" menu ------------------------------------------------------------------

void ScriptLines::SetPopupMenuItems(int16_t dictMode) {
    // Each item goes back to hidden and enabled, so nothing remains from the menu of the line
    // before.
    for (MenuItemState& item : m_items) item = {};
    if (dictMode == -1) {
        // The word menu shows exactly the items that PopupMenuEvent() handles for a line with
        // Solid -1.
        m_items[1].visible = m_items[4].visible = m_items[5].visible = true;
        return;
    }
    for (int i = 1; i <= 4; ++i) m_items[i].visible = true;
    const PageObject* o = line(CurrentObject);
    if (!o) {
        m_items[2].enabled = false;
        return;
    }
    m_bar.state().gListenedSoundName = trimmed(o->PicID);
    const QString recording = learnerRecording(*o);
    // "Play My Voice" can be chosen only when the learner's recording of this very line is on
    // disk.
    m_items[2].enabled = !recording.isEmpty() && FileExists(recording);
}

ScriptLines::MenuItemState ScriptLines::menuItem(int index) const {
    // The array has eight slots so that menu numbers 1 to 7 index it directly. Other numbers give
    // a default item, which is hidden.
    return index >= 1 && index <= 7 ? m_items[index] : MenuItemState{};
}

SpeakingRequest ScriptLines::lineRequest(const PageObject& o) {
    SpeakingRequest r;
    r.currentSoundFile = trimmed(o.PicID);
    r.sentenceFrom = wholeMs(o.PicDown);
    r.sentenceTo = wholeMs(o.PicMove);
    return r;
}

QString ScriptLines::lineSound(const PageObject& o, const QString& tempName) {
    const QString file = edition().gDesignMode ? m_files.authorSound(trimmed(o.PicID))
                                               : m_files.extractMediaClip(memberOf(o.PicID), tempName);
    return file.trimmed();
}

// Runs one menu item on CurrentObject. Word lines and sentence lines share item numbers but act
// differently: item 4 has a word's sound made by PronounceWord(), while for a sentence it uses the
// line's own clip. Numbers without a case do nothing.
void ScriptLines::PopupMenuEvent(int index) {
    const PageObject* found = line(CurrentObject);
    if (!found) return;
    const PageObject o = *found;
    SpeakingRequest h = lineRequest(o);
    // The line's sound is the one a sound ending now is counted for.
    m_bar.state().gListenedSoundName = h.currentSoundFile;
    if (o.Solid == -1) {
        switch (index) {
            case 1:
                if (m_windows) m_windows->PronounceWord(withoutSlashes(o.Text), true);
                break;
            case 4:
                h.sentenceSoundFile =
                    m_windows ? m_windows->PronounceWord(withoutSlashes(o.Text), false) : QString();
                // The line's span belongs to the dialogue's file, not to the single word's sound,
                // so it is cleared along with the dialogue's file name.
                h.sentenceFrom = h.sentenceTo = 0;
                h.currentSoundFile = QStringLiteral("temp1298.wav");
                m_bar.state().gListenedSoundName = h.currentSoundFile;
                h.sentenceText = withoutSlashes(o.Text).trimmed();
                if (m_windows) m_windows->showPronunciation(h);
                break;
            case 5:
                if (m_windows) m_windows->showDictionary(withoutSlashes(o.Text).trimmed());
                break;
            default:
                break;
        }
        return;
    }
    switch (index) {
        case 1: {
            m_bar.closeSound();
            m_bar.highlightSpan(h.sentenceFrom, h.sentenceTo);
            bool flagMediaPlayer = false;
            m_bar.state().gPlayingSoundName = trimmed(o.PicID);
            // Shift is passed as 0 because in author mode a 2 would count as a Ctrl-click and play
            // nothing.
            PlaySoundWhenClickOnScriptObject(CurrentObject, flagMediaPlayer, 0);
            break;
        }
        case 2:
            // Copying the page buffer removes older marks, so only this line is highlighted during
            // the recording; the second copy removes that mark after PlayaFile() returns.
            m_page.refreshFromBuffer();
            m_bar.highlightSpan(h.sentenceFrom, h.sentenceTo);
            m_bar.PlayaFile(learnerRecording(o), "0", "0", true);
            m_page.refreshFromBuffer();
            break;
        case 3:
        case 4:
            m_bar.closeSound();
            // Without "//" there is no English sentence to practise, so neither window opens,
            // though the old sound has already been closed.
            if (!o.Text.contains(QStringLiteral("//"))) break;
            h.sentenceText = englishPart(o.Text);
            // For a text "P//E", item 4 passes on "E" as the sentence and "P" as
            // pronounceSentence; item 3 passes on "E" alone.
            if (index == 4) h.pronounceSentence = persianPart(o.Text);
            // This temporary name differs from the click's Temp134~2.wav, so the window's clip
            // does not replace the one last clicked.
            h.sentenceSoundFile = lineSound(o, QStringLiteral("Temp134~3.wav"));
            if (index == 3) {
                // The speaking window listens for the sentences of the line's whole dialogue.
                if (m_windows) m_windows->showSpeaking(h);
            } else if (m_windows) {
                m_windows->showPronunciation(h);
            }
            if (!m_windows) logInfo(QStringLiteral("sound scripts: the speaking windows are not available"));
            break;
        default:
            break;
    }
}

// Reads the states left by SetPopupMenuItems(), which must therefore have run for the current
// line. Nothing happens if no item is visible or the menu is dismissed.
void ScriptLines::popUpMenu(QWidget* parent, const QPoint& globalPos) {
    QMenu menu(QStringLiteral("Sound Scripts"), parent);
    for (const MenuItem& item : kMenuItems) {
        const MenuItemState st = menuItem(item.index);
        if (!st.visible) continue;
        QAction* a = menu.addAction(QString::fromLatin1(item.caption));
        a->setEnabled(st.enabled);
        // The action carries its menu number, because hidden items are left out and its position
        // would not identify it.
        a->setData(item.index);
    }
    if (menu.isEmpty()) return;
    // Moves the menu left by half its width: a 200 pixel wide menu at x 500 opens at 400.
    if (QAction* chosen = menu.exec(globalPos - QPoint(menu.sizeHint().width() / 2, 0)))
        PopupMenuEvent(chosen->data().toInt());
}

// --- Course sound files -------------------------------------------------------------------------

QString CourseSoundFiles::extractMediaClip(const QString& memberName, const QString& tempName) {
    const StartupState& s = startup();
    const QString out = winpath::toNative(s.gTempFolder + tempName);
    const QString path = ExtractJoinedClip(memberName, out, s.gJoinedIndexName, s.gJoinedDataName);
    // The failure is logged here and the empty path goes back to the caller, which decides whether
    // to tell the user.
    if (path.isEmpty()) logWarning(QStringLiteral("sound \"%1\" is not in the course media").arg(memberName));
    return path;
}

QString CourseSoundFiles::authorSound(const QString& fileName) {
    const QString path = ResolveFilePath(fileName, true, kWavCourse);
    if (path.isEmpty()) return {};
    // The resolver names where the author's file belongs, there or not.
    const QString native = winpath::toNative(path);
    return QFileInfo::exists(native) ? native : QString();
}

}  // namespace tamsel
