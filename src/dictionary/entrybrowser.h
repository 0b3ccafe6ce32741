#pragma once
// The full dictionary's page view: the program's HTML view, keeping each
// picture it has decoded for the window's life. The window's pages ("a.htm"
// and "Temp.htm") lie in the temporary folder beside the pictures it copied
// there when it opened, so every entry page shows the same few pictures
// (the pronunciation icon, rules); they are read and checked by the view
// once, not again for each page. Pictures are kept by the page's folder and
// their name, at most kKeptPictures of them.
#include <QHash>

#include "platform/browserview.h"

namespace tamsel {

class EntryBrowser : public BrowserView {
    Q_OBJECT
public:
    static constexpr int kKeptPictures = 64;

    using BrowserView::BrowserView;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHash<QString, QVariant> m_pictures;
};

}  // namespace tamsel
