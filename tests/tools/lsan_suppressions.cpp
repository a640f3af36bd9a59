// Leaks inside Assimp that the importer cannot free: its STL reader loses its buffers when a
// file is broken, and the importer's tests read a broken file on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libassimp.so\n"; }
