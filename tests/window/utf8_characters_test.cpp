// SPDX-License-Identifier: MIT
// Qt finds its characters in UTF-8 whatever locale the program was started in, and every other
// category of the locale stays as the environment gave it.

#include "qt/utf8_characters.h"

#include <gtest/gtest.h>

#include <langinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct TLocaleCase {
    const char* Name;
    const char* LcAll; // nullptr: unset
    const char* Lang;
    const char* Ctype; // LC_CTYPE after setlocale(LC_ALL, "")
    const char* Messages;
};

} // namespace

TEST(Utf8Characters, QtFindsUtf8AndTheOtherCategoriesStay)
{
    const TLocaleCase Cases[] = {
        {"a bare environment", nullptr, nullptr, "C.UTF-8", "C"},       {"LANG=C", nullptr, "C", "C.UTF-8", "C"},
        {"LC_ALL=POSIX over LANG", "POSIX", "C.UTF-8", "C.UTF-8", "C"}, {"LC_ALL=C", "C", nullptr, "C.UTF-8", "C"},
        {"UTF-8 already", "C.UTF-8", nullptr, "C.UTF-8", "C.UTF-8"},
    };
    for (const TLocaleCase& Case : Cases) {
        // In a child: the environment and the locale are the process's own.
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            ::clearenv();
            if (Case.LcAll) ::setenv("LC_ALL", Case.LcAll, 1);
            if (Case.Lang) ::setenv("LANG", Case.Lang, 1);
            const std::string Before = std::setlocale(LC_ALL, nullptr);
            ChooseUtf8Characters();
            const bool Unchanged = Before == std::setlocale(LC_ALL, nullptr);
            // What Qt does first when it starts.
            if (!std::setlocale(LC_ALL, "")) ::_exit(10);
            const bool Utf8 = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;
            const bool Ctype = std::strcmp(std::setlocale(LC_CTYPE, nullptr), Case.Ctype) == 0;
            const bool Messages = std::strcmp(std::setlocale(LC_MESSAGES, nullptr), Case.Messages) == 0 &&
                                  std::strcmp(std::setlocale(LC_NUMERIC, nullptr), Case.Messages) == 0;
            ::_exit((Unchanged ? 0 : 1) | (Utf8 ? 0 : 2) | (Ctype ? 0 : 4) | (Messages ? 0 : 8));
        }
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFEXITED(Status)) << Case.Name;
        // 1: the process's locale changed; 2: not UTF-8; 4: another LC_CTYPE; 8: another category moved.
        EXPECT_EQ(WEXITSTATUS(Status), 0) << Case.Name;
    }
}
