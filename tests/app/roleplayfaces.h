#pragma once
// The speaking windows' faces in the page window's picture library, so that
// their buttons stand where a person clicks them.
#include <gtest/gtest.h>

#include <QMap>

#include "../viewer/formmainfixture.h"
#include "testsupport.h"

namespace tamsel::test {

inline void installRolePlayFaces(const QString& program) {
    QMap<QString, QImage> pictures = pageWindowPictures();
    pictures["RolePlaybackground"] = solidImage(310, 370, QColor(30, 60, 110));
    for (const char* b : {"Start", "Exit", "Delete"})
        for (const char* state : {"Up", "Move", "Down", "Disable"})
            pictures[QString("RolePlay%1%2").arg(b, state)] = solidImage(90, 40);
    for (const char* b : {"Play", "Record"})
        for (const char* state : {"Up", "Down"})
            pictures[QString("RolePlay%1%2").arg(b, state)] = solidImage(60, 40);
    for (const char* n : {"SrexitUp", "SRexitdown", "SRexitMove"}) pictures[n] = solidImage(50, 40);
    FreePictureLibrary();
    ASSERT_TRUE(tools::writePictureLibraryFile(program + "Res/dll/Halbrek3.dll", pictures));
    ASSERT_TRUE(LoadPictureLibrary(program + "Res/dll/Halbrek3.dll"));
}

}  // namespace tamsel::test
