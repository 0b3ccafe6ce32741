/*
 * Serves the answer checking by passing its requests on to the parts of the page window; beyond
 * the pointers to those parts it keeps no state. Most calls go straight to one part, while the key
 * lookups also decide whether a key is missing or merely could not be looked for. File names are
 * built from the document's page name at each call, so they follow a page change.
 */
#include "viewer/answerwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "controls/picturebutton.h"
#include "core/contentpaths.h"
#include "core/courseoptions.h"
#include "core/editionconstants.h"
#include "core/globals.h"
#include "core/joinedarchive.h"
#include "core/skin.h"
#include "platform/winpath.h"
#include "viewer/objectpainter.h"
#include "viewer/pagecanvas.h"
#include "viewer/pagecontrols.h"
#include "viewer/pagedocument.h"
#include "viewer/pagepointer.h"
#include "viewer/pagepresenting.h"

namespace tamsel {

namespace {

// Upper bound, 16 MiB, on the bytes taken from a key, so a damaged or wrong file cannot fill the
// memory.
constexpr int64_t kLargestKey = 16 * 1024 * 1024;

KeyLookup readLoose(const QString& fileName, QByteArray* data) {
    const QString resolved = ResolveFilePath(fileName, false);
    if (resolved.isEmpty()) return KeyLookup::Unreadable;
    const QString path = winpath::toNative(resolved);
    // A missing file means "no key" only when its folder exists; without the folder the search
    // itself has failed.
    if (!QFileInfo(path).isFile())
        return QFileInfo(path).dir().exists() ? KeyLookup::Absent : KeyLookup::Unreadable;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return KeyLookup::Unreadable;
    *data = f.read(kLargestKey);
    return KeyLookup::Found;
}

}  // namespace

QString FormAnswerWindow::pageName() const {
    return m_parts.document->pageName();
}

const QVector<int>& FormAnswerWindow::pageLayers() const {
    return m_parts.document->layers();
}

void FormAnswerWindow::showAnswerLayer(bool shown) {
    m_parts.document->showAnswerLayer(shown);
}

void FormAnswerWindow::reloadObjects() {
    m_parts.presenter->reloadObjects();
}

QImage& FormAnswerWindow::pageBuffer() {
    return m_parts.canvas->buffer();
}

void FormAnswerWindow::drawIntoBuffer(PageObject& object) {
    ObjectPainter& painter = *m_parts.painter;
    // Draws into the same image that pageBuffer() hands out, so marks and redrawn boxes end up
    // together.
    painter.PrintAnObject(object, m_parts.canvas->buffer(), painter.bufferState());
}

QImage FormAnswerWindow::picture(const QString& name) {
    return LoadResourcePicture(name);
}

KeyLookup FormAnswerWindow::readKey(QByteArray* data) {
    const QString member = pageName() + QStringLiteral(".Can");
    if (edition().gDesignMode) return readLoose(member, data);
    const JoinedArchive archive = m_parts.document->objectArchive();
    // An index that cannot be read, or an archive without members, tells nothing of the key.
    // (The index is the one the page change reads its objects from, kept while its file is unchanged.)
    if (archive.recordCount() <= 0) return KeyLookup::Unreadable;
    // A name longer than 12 characters is also looked for by its first 12: "Lesson12A.Can" has 13
    // and is tried as "Lesson12A.Ca" too. The key is absent only when both searches fail.
    if (archive.find(member) < 0 && (member.size() <= 12 || archive.find(member.left(12)) < 0))
        return KeyLookup::Absent;
    return archive.read(member, data, kLargestKey) ? KeyLookup::Found : KeyLookup::Unreadable;
}

KeyLookup FormAnswerWindow::readProgramKey(QByteArray* data) {
    return readLoose(pageName() + QStringLiteral(".Can"), data);
}

QString FormAnswerWindow::learnerAnswersPath() {
    const QString path = ResolveFilePath(pageName() + QStringLiteral(".Cav"), false);
    // The empty path is kept out of the conversion so that it still means "none".
    return path.isEmpty() ? QString() : winpath::toNative(path);
}

AnswerRules FormAnswerWindow::rules() {
    // Read at each call, so a changed option applies to the next check.
    const CourseOptions& options = *m_parts.options;
    return {options.checkCaseSensitive(), options.checkAnswerWritingRule()};
}

bool FormAnswerWindow::showAnswerDown() const {
    // The skin may have made no such button; the toggle then counts as up.
    PictureButton* b = m_parts.controls->showAnswer;
    return b && b->isButtonDown();
}

void FormAnswerWindow::setShowAnswerDown(bool down) {
    if (PictureButton* b = m_parts.controls->showAnswer) {
        b->setIsButtonDown(down);
        if (!down) b->setValue(0);  // the up face
    }
}

void FormAnswerWindow::enableAnnotationTools() {
    // Entries may be null for tools the skin lacks.
    for (PictureButton* b : m_parts.controls->tools)
        if (b) b->setEnabled(true);
}

bool FormAnswerWindow::clickHandled() const {
    return m_parts.pointer->clickHandled();
}

}  // namespace tamsel
