#pragma once
// "Temp.htm", the entry page the full dictionary's browser shows: written
// for every lookup and read back by the browser right after, on the same
// thread, before anything is painted (so nothing reads it while it is being
// written). It outlives the window, holding the page last shown.
//
// The file is made afresh at the first write (an old one, or anything else
// under its name, removed first; made with O_EXCL, so a link planted under
// the name is never followed) and held open from then on: a later page is
// written over it in place and the file cut to the page's length (pwrite and
// ftruncate, no open, unlink or close per lookup). A page equal to the one
// the file holds is not written again. When the held file has lost its name
// (removed or replaced meanwhile), it is made afresh.
#include <QByteArray>
#include <QString>

namespace tamsel {

class EntryPageFile {
public:
    explicit EntryPageFile(QString nativePath);
    ~EntryPageFile();
    EntryPageFile(const EntryPageFile&) = delete;
    EntryPageFile& operator=(const EntryPageFile&) = delete;

    const QString& path() const { return m_path; }
    // Makes the file hold exactly the page; false (and a logged warning)
    // when it cannot.
    bool write(const QByteArray& page);

private:
    bool makeAfresh();
    void release();

    QString m_path;
    QByteArray m_encodedPath;
    int m_fd = -1;
    QByteArray m_held;  // what the file holds, when known
    bool m_heldKnown = false;
};

}  // namespace tamsel
