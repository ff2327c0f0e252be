#pragma once
// Files the game writes and files it finds damaged. Every file the game keeps is replaced whole:
// written to a temporary file beside it ("<file>.tmp-<process>-<n>"), synced, then renamed over
// the old one, so a crash or a power cut leaves either the old or the new file, never a part of one.
#include <filesystem>
#include <string>
#include <string_view>

namespace booster::files {

// Replaces `file` by `text` as above (creating the folder when needed). Empty on success, else
// what went wrong ("No space left on device").
std::string writeAtomically(const std::filesystem::path& file, std::string_view text);

// Moves (or, with `keep`, copies) a damaged file to the first free "<file>.corrupt-N" (N from 1),
// so that no earlier copy is overwritten. Returns the new name; empty (with `error` set) when it
// could not be done.
std::filesystem::path setAside(const std::filesystem::path& file, bool keep, std::string& error);

// An XDG base folder: $variable when it is an absolute path (the XDG rules say a relative one is
// to be ignored), else $HOME/homeRelative; empty when neither is usable.
std::filesystem::path xdgHome(const char* variable, const char* homeRelative);

}  // namespace booster::files
