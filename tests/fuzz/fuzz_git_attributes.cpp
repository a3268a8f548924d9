// Any bytes as a repository's .gitattributes: --git-setup adds the
// levelsets' rule after them, as a line of its own, once: what was there
// stays to the byte, and a second set-up adds nothing.
#include "fuzz_check.h"
#include "levelset/git_attributes.h"

#include <QList>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray had(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray rule = GitAttributes::levelsetRule;
    const std::optional<QByteArray> added = GitAttributes::withRule(had, rule);
    if (!added) {
        FUZZ_CHECK(QByteArray(had).replace('\r', '\n').split('\n').contains(rule));
        return 0;
    }
    // Whatever ends the last line there (LF, CR LF or CR), the rule is a line of its own.
    FUZZ_CHECK(added->startsWith(had) && added->endsWith(rule + '\n'));
    const qsizetype ruleAt = added->size() - rule.size() - 1;
    FUZZ_CHECK(ruleAt == 0 || added->at(ruleAt - 1) == '\n' || added->at(ruleAt - 1) == '\r');
    FUZZ_CHECK(!GitAttributes::withRule(*added, rule));
    return 0;
}
