// The library revprobe: the language-file engine (linked in whole from tarnix_langfile and
// tarnix_langfile_qt, so that langFile and the global language functions are exported) and the
// update check beside this file.
