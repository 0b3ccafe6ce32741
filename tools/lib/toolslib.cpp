// Writers shared by the developer tool, the sample builder and the tests
// (picture libraries, wave files, progress templates) live in this folder.
// They use Qt only, never the program's libraries: a writer that needs the
// program's own formats belongs in tools/corelib.
