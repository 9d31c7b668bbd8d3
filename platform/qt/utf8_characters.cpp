// SPDX-License-Identifier: MIT
#include "qt/utf8_characters.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Every category but LC_CTYPE, by the names of their environment variables.
constexpr const char* OtherCategories[] = {"LC_NUMERIC",   "LC_TIME",        "LC_COLLATE",       "LC_MONETARY",
                                           "LC_MESSAGES",  "LC_PAPER",       "LC_NAME",          "LC_ADDRESS",
                                           "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

bool EncodesInUtf8()
{
    const char* const Codeset = ::nl_langinfo(CODESET);
    return ::strcasecmp(Codeset, "UTF-8") == 0 || ::strcasecmp(Codeset, "utf8") == 0;
}

} // namespace

void ChooseUtf8Characters()
{
    const std::string Before = std::setlocale(LC_ALL, nullptr);
    // An environment that names a locale the system lacks leaves Qt in "C" whatever is done here.
    if (!std::setlocale(LC_ALL, "")) return;
    const bool Utf8 = EncodesInUtf8();
    // The same language in UTF-8 (without the old encoding and variant, as in "de_DE.ISO-8859-1@euro").
    std::string Ctype = std::setlocale(LC_CTYPE, nullptr);
    Ctype = Ctype.substr(0, Ctype.find_first_of(".@")) + ".UTF-8";
    if (!Utf8 && !std::setlocale(LC_CTYPE, Ctype.c_str())) Ctype = "C.UTF-8";
    const bool Found = Utf8 || std::setlocale(LC_CTYPE, Ctype.c_str()) != nullptr;
    std::setlocale(LC_ALL, Before.c_str());
    if (Utf8 || !Found) return;

    // LC_ALL outranks LC_CTYPE: its value moves to each of the other categories.
    if (const char* const All = std::getenv("LC_ALL"); All && *All) {
        const std::string Value = All;
        for (const char* const Category : OtherCategories)
            ::setenv(Category, Value.c_str(), 1);
        ::unsetenv("LC_ALL");
    }
    ::setenv("LC_CTYPE", Ctype.c_str(), 1);
}
