#pragma once
// The steps of the start that belong to higher layers or that reach the
// course's disc: the edition's start procedure, the dictionary's not-found
// texts, the Persian shaping tables, what follows the opening of the
// edition's picture library, and the disc check before a message text is
// read. This default is the start without the higher layers: a minimal
// edition procedure (program folder, single instance, constants, launcher),
// the two tables read as usual, nothing after the library opens and no disc
// check. The executable installs its own (app/startwiring.cpp); tests
// install one that records or skips steps.
#include <cstdint>

namespace tamsel {

class StartSteps {
public:
    virtual ~StartSteps();
    // The procedure Main runs with gEditionId.
    virtual void startEdition(int16_t editionId);
    virtual void buildMeaningNotFoundTexts();
    virtual void loadShapingTables();
    // The start procedure has opened the edition's picture library.
    virtual void pictureLibraryOpened();
    // Looks for the course's disc before a message text is read, with the
    // given button set (a LocateCourseMedia result; kMediaCancelled: the
    // learner cancelled, the text is then empty).
    virtual int16_t checkCourseMedia(int16_t buttonSet);
};

}  // namespace tamsel
