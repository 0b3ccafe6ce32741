#pragma once
// What the answers (PageAnswers) need of the page window beyond PageHost:
// the page's name and layers, reloading its objects, the page buffer to draw
// marks into, the edition's pictures, the answer key of the page, the
// learner's answer file, the comparison options, the progress store and the
// Show Answer toggle. FormAnswerWindow plays it on the page window's parts;
// tests fake it.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

#include "viewer/answermarking.h"
#include "viewer/pageobject.h"

namespace tamsel {

class CourseOptions;
class ObjectPainter;
class PageCanvas;
class PageControls;
class PageDocument;
class PagePointer;
class PagePresenting;
class PictureButton;
class ProgressRecorder;

// Whether a page's key was read, is known to be absent (its archive or
// folder was read and has no such member), or could not be looked for.
enum class KeyLookup { Found, Absent, Unreadable };

class AnswerWindow {
public:
    virtual ~AnswerWindow() = default;
    virtual QString pageName() const = 0;
    virtual const QVector<int>& pageLayers() const = 0;
    // Show Answer: the next reload reads the key's layer in place of the learner's, or back.
    virtual void showAnswerLayer(bool shown) = 0;
    // Empties the object list, loads it from the layers, composes and shows it.
    virtual void reloadObjects() = 0;
    virtual QImage& pageBuffer() = 0;
    // Draws one object into the page buffer (the page's own drawing state).
    virtual void drawIntoBuffer(PageObject& object) = 0;
    virtual QImage picture(const QString& name) = 0;
    // The page's ".Can": author mode the program folder's file, otherwise the
    // member of the object-file archive.
    virtual KeyLookup readKey(QByteArray* data) = 0;
    // The ".Can" file of the program's "Res\UNI\" folder, in every mode.
    virtual KeyLookup readProgramKey(QByteArray* data) = 0;
    // Native path of the page's ".Cav" in the user's folder ("" when none).
    virtual QString learnerAnswersPath() = 0;
    virtual AnswerRules rules() = 0;
    virtual ProgressRecorder* progress() = 0;
    virtual bool showAnswerDown() const = 0;
    virtual void setShowAnswerDown(bool down) = 0;
    // Show Answer going up enables every annotation tool again.
    virtual void enableAnnotationTools() {}
    // An annotation tool is armed (the next press inserts an object).
    virtual bool addModeArmed() const { return false; }
    // A press on a page object is in progress (until its release).
    virtual bool clickHandled() const = 0;
};

// The page window's parts FormAnswerWindow works on; each outlives it.
struct AnswerWindowParts {
    // The page: its name, layers and object-file archive.
    PageDocument* document = nullptr;
    // Empties the object list, loads it from the layers, composes and shows it.
    PagePresenting* presenter = nullptr;
    PageCanvas* canvas = nullptr;
    ObjectPainter* painter = nullptr;
    PagePointer* pointer = nullptr;
    CourseOptions* options = nullptr;
    // The Show Answer button and the annotation tools, as the skin made them (read when used).
    const PageControls* controls = nullptr;
};

class FormAnswerWindow : public AnswerWindow {
public:
    FormAnswerWindow(AnswerWindowParts parts, ProgressRecorder* progress)
        : m_parts(std::move(parts)), m_progress(progress) {}
    QString pageName() const override;
    const QVector<int>& pageLayers() const override;
    void showAnswerLayer(bool shown) override;
    void reloadObjects() override;
    QImage& pageBuffer() override;
    void drawIntoBuffer(PageObject& object) override;
    QImage picture(const QString& name) override;
    KeyLookup readKey(QByteArray* data) override;
    KeyLookup readProgramKey(QByteArray* data) override;
    QString learnerAnswersPath() override;
    AnswerRules rules() override;
    ProgressRecorder* progress() override { return m_progress; }
    bool showAnswerDown() const override;
    void setShowAnswerDown(bool down) override;
    void enableAnnotationTools() override;
    bool clickHandled() const override;

private:
    AnswerWindowParts m_parts;
    ProgressRecorder* m_progress;
};

}  // namespace tamsel
