// What the game may know of the machine it runs on: a model, the system's name and version, and the language of
// the user's locale. None of it identifies the person or the machine.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The kernel and the processor, e.g. "Linux x86_64".
std::string deviceModel();

// The distribution's own name for itself, e.g. "Debian GNU/Linux 12 (bookworm)"; the kernel's release when the
// system does not say.
std::string deviceSystemVersion();

// A two- or three-letter language code, lower case, from LC_ALL, LC_MESSAGES or LANG, the first that is set; "en"
// for none, for "C" and for "POSIX".
std::string deviceLanguage();

// The parts of the above that read text, for the machine's own files and variables.
std::string languageOfLocale(std::string_view locale);
std::string prettyNameOfOsRelease(std::string_view osRelease);

} // namespace host
