#pragma once
// What the page's concerns (the objects' interaction, the answer window, the
// editing port) ask of the presenter: the page shown again, read again from
// its files, or written to them. The window hands them its presenter as
// this, so an edit's save goes straight to it and on to the document.

namespace tamsel {

class PagePresenting {
public:
    virtual ~PagePresenting() = default;
    // The canvas shown in the view at the scroll bars' offsets.
    virtual void show() = 0;
    // The list emptied, loaded again from the page's files, composed and shown.
    virtual void reloadObjects() = 0;
    // The page composed again from the same list: its drawing changed, not
    // the objects (the author's Info box). A change of the objects composes
    // through the document's verbs instead.
    virtual void recompose() = 0;
    // The document written to its files (nothing before the first page).
    virtual void save() = 0;
};

}  // namespace tamsel
