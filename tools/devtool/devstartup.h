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
// The registry's root set, messages on stderr and edition 21 started on
// `program`; an error text for `command`, or an empty one.
QString startSampleTool(const QString& command, const QString& program, const QString& registry,
                        bool wide = true);
// Book `code` of edition 21 opened as the launcher opens it, its media found
// on the sample's discs; an error text for `command`, or an empty one.
QString openSampleBook(const QString& command, const QString& code);

}  // namespace tamsel::dev
