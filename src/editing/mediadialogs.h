#pragma once
// The author's media and link dialogs by object type (Sound, Movie,
// HyperLink, Sound HL, H L I, Role Play), built for the page window's edit
// dispatch: one table row per dialog. A Sound HL object that is a script line
// (Associate 14) gets the script line dialog, any other the sound link
// dialog. Holds what these dialogs carry between uses for the page window's
// life (MediaDialogState) and the page window's services they use.
#include <memory>

#include "editing/mediadialogservices.h"
#include "viewer/pageobject.h"

class QWidget;

namespace tamsel {

class CommonDialogs;
class EditorDialog;

class MediaDialogs {
public:
    MediaDialogs();
    ~MediaDialogs();

    // The page window's services; the harmless defaults until set.
    void setServices(std::unique_ptr<MediaDialogServices> services);
    MediaDialogServices& services() { return *m_services; }
    MediaDialogState& state() { return m_state; }

    // The dialog of the type on working, not shown; nullptr for other types.
    EditorDialog* create(int type, PageObject& working, CommonDialogs& choices, QWidget* owner);

private:
    std::unique_ptr<MediaDialogServices> m_services;
    MediaDialogState m_state;
};

}  // namespace tamsel
