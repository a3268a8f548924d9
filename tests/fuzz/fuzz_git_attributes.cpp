// Any bytes as a repository's .gitattributes or .gitignore: --git-setup
// adds a line after them, as a line of its own: what was there stays to the
// byte; a rule that names levelsets is found in what it made, and a line
// added is there once.
#include "fuzz_check.h"
#include "levelset/git_attributes.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray had(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray rule = GitAttributes::levelsetRule;
    const QByteArray added = GitAttributes::withLine(had, rule);
    // Whatever ends the last line there (LF, CR LF or CR), the rule is a line of its own.
    FUZZ_CHECK(added.startsWith(had) && added.endsWith(rule + '\n'));
    const qsizetype ruleAt = added.size() - rule.size() - 1;
    FUZZ_CHECK(ruleAt == 0 || added.at(ruleAt - 1) == '\n' || added.at(ruleAt - 1) == '\r');
    FUZZ_CHECK(GitAttributes::hasLine(added, rule) && GitAttributes::levelsetLine(added));
    if (const std::optional<QByteArray> named = GitAttributes::levelsetLine(had))
        FUZZ_CHECK(named->contains("diff=quarnix") && named->contains("merge=quarnix"));
    return 0;
}
