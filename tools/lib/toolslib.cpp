// Writers shared by the developer tool, the sample builder and the tests
// (picture libraries, archives, page files) live in this folder.
