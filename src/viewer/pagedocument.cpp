/*
 * Keeps the open page's objects, layers and defaults in memory and moves them to and from disk
 * through m_files, which finds the files by a locator: the caller's, or one made here that comes
 * back to the document for its archive. A page change calls beginChange, loadObjects and endChange
 * in that order; a reload starts with beginReload instead. Both raise one counter, which mutes the
 * edit signals until the matching endChange calls bring it back to zero. Outside a change, an edit
 * alters the list first and then signals the place and count it touched.
 */
#include "viewer/pagedocument.h"

#include <algorithm>

#include "core/contentpaths.h"
#include "core/globals.h"
#include "core/joinedarchiveplaces.h"
#include "core/messagebox.h"
#include "core/plainmessage.h"
#include "platform/boundedread.h"
#include "platform/winpath.h"

namespace tamsel {

namespace {

JoinedArchive openObjectArchive() {
    return openRememberedArchive(JoinedKind::CodFile, QStringLiteral("index.COX"),
                                 QStringLiteral("Joined.COD"));
}

// Learner files through the path manager; content members from the
// object-file archive of the program folder.
class ArchivePageLocator : public PageFileLocator {
public:
    explicit ArchivePageLocator(const PageDocument& document) : m_document(document) {}
    QString resolve(const QString& fileName) override {
        bool missing = false;
        return resolve(fileName, &missing);
    }
    QString resolveAsNamed(const QString& fileName) override {
        return ResolveFilePath(fileName, false).replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    QString resolveNamed(const QString& fileName, const QString& asNamed) override {
        bool missing = false;
        return resolveNamed(fileName, asNamed, &missing);
    }
    // An empty path returns before toNative runs, so missing has to be cleared first; it then
    // stays false for a name that did not resolve.
    QString resolve(const QString& fileName, bool* missing) override {
        *missing = false;
        const QString path = ResolveFilePath(fileName, false);
        return path.isEmpty() ? QString() : winpath::toNative(path, missing);
    }
    QString resolveNamed(const QString&, const QString& asNamed, bool* missing) override {
        *missing = false;
        return asNamed.isEmpty() ? QString() : winpath::toNative(asNamed, missing);
    }
    QString extractObjectMember(const QString& member, const QString& tempName) override {
        const QString out = winpath::toNative(startup().gTempFolder + tempName);
        return ExtractJoinedCodFile(member, out, QStringLiteral("index.COX"), QStringLiteral("Joined.COD"));
    }
    // Reading through the document rather than opening the archive here lets the loads of a page
    // change share the archive beginChange opened.
    bool readObjectMember(const QString& member, const QString&, QByteArray* data) override {
        return m_document.objectArchive().read(member, data, kLargestContentFile);
    }

private:
    const PageDocument& m_document;
};

}  // namespace

PageDocument::PageDocument(PageFileLocator* locator, QObject* parent) : QObject(parent) {
    if (!locator) {
        // The locator keeps a reference to this document. It is declared before m_files, so it is
        // destroyed after the PageFiles that was given it.
        m_ownLocator = std::make_unique<ArchivePageLocator>(*this);
        locator = m_ownLocator.get();
    }
    m_files = std::make_unique<PageFiles>(*locator);
    m_files->setReadOnlyWarning([this](const QString& path, bool designMode) {
        if (designMode) {
            // The author is told unless the ReadOnly box keeps the content read-only on purpose.
            if (!m_contentReadOnly) ShowPlainMessage(QStringLiteral("File Is Readonly and can't be save!"));
            return;
        }
        ShowMessage(QStringLiteral("File Is Readonly and can't be save!") + QStringLiteral("\n") +
                        winpath::fileName(path),
                    1);
    });
    m_files->setSaveFailureWarning([](const QString&, const QString& reason) {
        ShowMessage(QStringLiteral("Your work on this page could not be saved (%1).").arg(reason),
                    kButtonsOk);
    });
}

PageDocument::~PageDocument() = default;

void PageDocument::readDefaults() {
    m_files->readDefaults(m_defaults);
}

void PageDocument::writeDefaults() {
    m_files->writeDefaults(m_defaults);
}

void PageDocument::beginChange(const QString& pageName, bool resetLayers) {
    // Work whose last save failed gets one more try before it leaves the screen.
    saveAgainIfUnsaved(edition().gDesignMode);
    m_changeArchive = openObjectArchive().lookingOnce();
    // Clearing has to follow the retry above, which hands m_objects to m_files; an emptied list
    // would go out in its place.
    m_objects.clear();
    ++m_changes;
    if (resetLayers) m_layers = {PFCon, PFVar, PFCav};
    m_pageName = pageName;
}

void PageDocument::beginReload() {
    m_objects.clear();
    ++m_changes;
}

// Example: beginChange makes the counter 1 and a reload inside it 2; the first endChange leaves 1
// and stays silent, the second reaches 0 and emits. A call with no change running emits nothing
// and cannot take the counter below zero.
void PageDocument::endChange() {
    m_changeArchive.reset();
    // A change begun inside another (a reload while a message of the page
    // change waits) is told with the one around it.
    if (m_changes == 0 || --m_changes > 0) return;
    emit objectsChanged({ObjectChange::Loaded, 0, int(m_objects.size())});
}

// setLayers may have left fewer than two entries, so the standard three are restored before index
// 1 is written. The list on screen stays as it is until the next load.
void PageDocument::showAnswerLayer(bool shown) {
    if (m_layers.size() < 2) m_layers = {PFCon, PFVar, PFCav};
    m_layers[1] = shown ? PFCan : PFVar;
}

void PageDocument::changed(ObjectChange kind, int first, int count) {
    if (m_changes == 0) emit objectsChanged({kind, first, count});
}

// Emits nothing itself, so a load needs a begun change around it for the observers to hear of the
// new objects.
void PageDocument::loadObjects(const PageLoadOptions& options) {
    PageLoadResult read = m_files->load(m_pageName, m_layers, options);
    if (options.designMode) m_contentReadOnly = read.contentReadOnly;
    if (m_objects.isEmpty())
        m_objects = std::move(read.objects);  // a page change: no copy of every record
    else
        m_objects += read.objects;
}

// The signal carries the clamped position: two objects inserted at 9 into a list of 5 land at 5
// and 6 and are told as Inserted, 5, 2.
void PageDocument::insertObjects(int at, const QVector<PageObject>& objects) {
    if (objects.isEmpty()) return;
    at = std::clamp(at, 0, int(m_objects.size()));
    for (int k = 0; k < objects.size(); ++k) m_objects.insert(at + k, objects[k]);
    changed(ObjectChange::Inserted, at, int(objects.size()));
}

void PageDocument::replaceObject(int index, const PageObject& object) {
    if (index < 0 || index >= m_objects.size()) return;
    m_objects[index] = object;
    changed(ObjectChange::Replaced, index, 1);
}

// All or nothing: in a list of 5, two objects fit at 3 (3 + 2 = 5), while at 4 none is written.
void PageDocument::replaceRange(int first, const QVector<PageObject>& objects) {
    if (objects.isEmpty() || first < 0 || first + objects.size() > m_objects.size()) return;
    std::copy(objects.begin(), objects.end(), m_objects.begin() + first);
    changed(ObjectChange::Replaced, first, int(objects.size()));
}

void PageDocument::removeObject(int index) {
    if (index < 0 || index >= m_objects.size()) return;
    m_objects.remove(index);
    changed(ObjectChange::Removed, index, 1);
}

void PageDocument::replaceObjects(const QVector<PageObject>& objects) {
    m_objects = objects;
    changed(ObjectChange::Edited, 0, int(m_objects.size()));
}

// Growing to 31 first makes index 30 valid even before readDefaults has run. The change stays in
// memory until writeDefaults.
void PageDocument::setDefault(int type, const PageObject& object) {
    if (type < 0 || type > 30) return;
    if (m_defaults.size() < 31) m_defaults.resize(31);
    m_defaults[type] = object;
}

bool PageDocument::save(bool designMode) {
    return m_files->save(m_pageName, m_layers, m_objects, designMode);
}

void PageDocument::saveAgainIfUnsaved(bool designMode) {
    m_files->saveAgainIfUnsaved(m_objects, designMode);
}

JoinedArchive PageDocument::objectArchive() const {
    if (m_changeArchive) return *m_changeArchive;
    return openObjectArchive();
}

// The full name is tried first, then its first 12 characters if it is longer. J5U01L01.can has
// exactly 12, so it gets one lookup; a nine-character page name makes 13 and gets a second without
// the last letter. Only a find result above zero counts as found.
bool PageDocument::hasAnswerKey() const {
    const QString key = m_pageName + QStringLiteral(".can");
    const JoinedArchive keys = objectArchive();
    bool found = keys.find(key) > 0;
    if (!found && key.size() > 12) found = keys.find(key.left(12)) > 0;
    return found;
}

}  // namespace tamsel
