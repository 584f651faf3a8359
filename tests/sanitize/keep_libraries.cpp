// Linked only into the test programs of the sanitizer build. Mesa unloads its driver when the last
// display closes; a leak found after that has no names in its stack and cannot be told apart from
// ours. Keeping every library loaded keeps the names, so the suppressions can match them.
extern "C" int dlclose(void*) { return 0; }
