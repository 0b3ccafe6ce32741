#pragma once
// The open page as data: its object list, the per-type defaults new objects
// start from, the layers a load reads, its object files and the object-file
// archive of the program folder, with load and save. It knows no widget: the
// page window's canvas and view observe it (objectsChanged composes the page
// and shows it), and the page presenter drives its load on a page change.
//
// It is the only writer of its data: everyone else reads the list, the
// defaults and the layers as const, and changes them through the verbs below
// (insert, replace, remove objects, the whole list after a bulk edit, a
// default, the layers, the answer layer shown). Each verb tells its
// observers once which objects changed and how, so the page composes once
// per edit. A page change or a reload of the layers is one change too: the
// verbs called while it runs (the learner's answer file made from the key)
// tell nobody, and endChange() tells Loaded once for the whole list.
//
// Invariants: the layers are 1, 2, 4 (3 in place of 2 while the answers are
// shown); the defaults hold 31 records once read; the archive opened for a
// page change is the one every read of that change uses, until endChange();
// objectsChanged is emitted once per verb outside a change, once per change.
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

#include "core/joinedarchive.h"
#include "viewer/pagefiles.h"
#include "viewer/pageobject.h"

namespace tamsel {

// How the list changed: objects [first, first + count) were inserted,
// replaced or removed; Edited: anything in the list may have changed (a bulk
// edit); Loaded: the list was read from the page's files (a page change, the
// layers read again).
enum class ObjectChange { Inserted, Replaced, Removed, Edited, Loaded };
struct ObjectsChange {
    ObjectChange kind = ObjectChange::Edited;
    int first = 0;
    int count = 0;
};

class PageDocument : public QObject {
    Q_OBJECT
public:
    // locator: where the page files are; null: the program's own (the path
    // manager for the learner's files, the object-file archive for content).
    explicit PageDocument(PageFileLocator* locator = nullptr, QObject* parent = nullptr);
    ~PageDocument() override;

    // The page whose objects the list holds ("J5U01L01"; empty before the first).
    const QString& pageName() const { return m_pageName; }
    const QVector<PageObject>& objects() const { return m_objects; }
    const QVector<PageObject>& defaultObjects() const { return m_defaults; }
    const QVector<int>& layers() const { return m_layers; }

    // The edits. An index out of the list changes nothing (a dialog may have
    // outlived the object it edited); at is clamped into [0, size].
    void insertObjects(int at, const QVector<PageObject>& objects);
    void replaceObject(int index, const PageObject& object);
    // Objects [first, first + size) at once (a check box and its group);
    // nothing when the range leaves the list.
    void replaceRange(int first, const QVector<PageObject>& objects);
    void removeObject(int index);
    // A bulk edit (spell check, property changes, deletions): the whole list.
    void replaceObjects(const QVector<PageObject>& objects);
    // The record new objects of the type start from (types 0..30).
    void setDefault(int type, const PageObject& object);
    // The layers the next load reads (not a change of the list).
    void setLayers(const QVector<int>& layers) { m_layers = layers; }
    // Show Answer: the key's layer (3) in place of the learner's (2), or back.
    void showAnswerLayer(bool shown);
    // Author mode: a content file of the page has the read-only attribute
    // (as loaded, then as the author's ReadOnly box sets it). A save that
    // skips a read-only file tells the author only while this is false.
    bool contentReadOnly() const { return m_contentReadOnly; }
    void setContentReadOnly(bool readOnly) { m_contentReadOnly = readOnly; }

    // "param1.def" into and out of the defaults.
    void readDefaults();
    void writeDefaults();

    // A page change begins: work whose last save failed gets one more try,
    // the list empties, the object-file archive is opened
    // for the change's reads, and the next load is of pageName. resetLayers:
    // the layers go back to 1, 2, 4 (the author keeps the answer layer while
    // moving through the answer keys).
    void beginChange(const QString& pageName, bool resetLayers);
    // The same page read again by the layers (Show Answer): the list empties
    // and the change runs until endChange().
    void beginReload();
    // The archive of the change is let go and the observers are told once
    // (Loaded) of the list the change left.
    void endChange();
    // Reads the page's objects from its files onto the end of the list, by
    // the layers (beginChange emptied it, or they go on top); the observers
    // hear of them when the change ends, once the page is ready to compose.
    void loadObjects(const PageLoadOptions& options);
    // The bytes of the learner's notes on pageName the next loadObjects reads
    // from their file (0: none, or taken as kept).
    qint64 learnerNotesBytes(const QString& pageName, const PageLoadOptions& options) {
        return m_files->learnerLayerBytes(pageName, options);
    }
    // The composition draws the list: drawing an icon or a text sets its
    // drawn extent (Right, bottom), which the pointer's hit tests use. It is
    // the drawing of a change already told, so it tells nobody.
    void drawObjects(const std::function<void(QVector<PageObject>&)>& draw) { draw(m_objects); }

    // Writes the page's objects to its files; false when a file could not be written.
    bool save(bool designMode);
    // Before the page leaves the screen or the window goes: a page whose
    // last save failed is written again.
    void saveAgainIfUnsaved(bool designMode);

    // The object-file archive: the change's while one runs, else opened now.
    JoinedArchive objectArchive() const;
    // Whether the object-file archive holds the page's answer key (".can").
    bool hasAnswerKey() const;

    // The window that shows the document has begun to close: nothing runs on it any longer.
    void close() { m_closed = true; }
    bool closed() const { return m_closed; }

signals:
    // The list changed: the page is composed again and shown.
    void objectsChanged(tamsel::ObjectsChange change);

private:
    // Tells the observers, unless a change runs (its end tells them once).
    void changed(ObjectChange kind, int first, int count);

    std::unique_ptr<PageFileLocator> m_ownLocator;
    std::unique_ptr<PageFiles> m_files;
    QString m_pageName;
    QVector<PageObject> m_objects;
    QVector<PageObject> m_defaults;
    QVector<int> m_layers{PFCon, PFVar, PFCav};
    std::optional<JoinedArchive> m_changeArchive;  // while a page change runs (looking once)
    bool m_contentReadOnly = false;
    int m_changes = 0;  // changes begun (beginChange, beginReload) and not yet ended
    bool m_closed = false;
};

}  // namespace tamsel
