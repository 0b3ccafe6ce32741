#pragma once
// The start-up values the page window and its windows read, as edition 21's
// start procedure leaves them in hard-disk mode, for the developer tool's
// commands that open windows on a program folder (the sample course's).
#include <QString>

namespace tamsel::dev {

// On a 1,024-pixel screen (wide) or an 800-pixel one; false when the
// edition's picture library cannot be read.
bool startSampleEdition21(const QString& program, bool wide = true);
// Skinned messages go to stderr and are answered with their first button:
// nobody is there to press one.
void reportMessagesOnStderr();

}  // namespace tamsel::dev
